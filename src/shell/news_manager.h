#pragma once
#include <string>

#include "platform/component.h"

namespace vantor {

// The news notice, shown once per app version: at every start until the user closes it, then
// again once for each new version.
class NewsManager : public Component {
public:
    static constexpr const char* kVersionKey = "GameVersion";
    static constexpr const char* kClosedKey = "IsClosed";

    ObjectRef targetObject;
    std::string gameVersion = "1.0";

    void Start() override;
    void CloseObject();
};

}  // namespace vantor
