#pragma once
#include "platform/component.h"

namespace vantor {

// The quit button's target.
class QuitApplication : public Component {
public:
    void QuitApp();
};

}  // namespace vantor
