#pragma once
#include "platform/component.h"

namespace vantor {

// Shows the no-connection badge in every frame in which the internet is not reachable.
class InternetChecker : public Component {
public:
    InternetChecker() { enableTick(); }

    ObjectRef Check;

    void Update() override;
};

}  // namespace vantor
