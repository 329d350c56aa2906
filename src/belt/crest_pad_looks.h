#pragma once
#include <string_view>

namespace vantor {

// What the belt controller asks of the variant switcher it is bound to when it brings the crest
// pad up: the pad's power-on sound (beside a belt, with the pad look the belt's look names, if
// any), the gun's look on the pad, and the pad's own controls. The
// belt's folder declares it, so the belt needs nothing of the switcher's; the switcher answers it.
class CrestPadLooks {
public:
    static constexpr std::string_view kSceneClass = "VantorAndOstrelChange";
    virtual void playCrestPadOn() = 0;
    virtual void putGunLookOnPad() = 0;
    virtual void showCrestPadControls() = 0;

protected:
    ~CrestPadLooks() = default;
};

}  // namespace vantor
