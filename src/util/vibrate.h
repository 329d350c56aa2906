#pragma once
#include <string>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui/text.h"

namespace vantor::util {

// A short buzz of the phone: Buzz() at once, or each time its object is shown when `onShow`,
// `delay` seconds after the showing. The stored setting "Vibration" (1 unless set) turns every
// buzz off at 0; a buzz is traced as haptic.vibrate with its milliseconds either way, and off.
class Vibrate : public Component {
public:
    int milliseconds = 40;
    bool onShow = false;
    float delay = 0;

    void Buzz();
    void OnEnable() override;

    static constexpr const char* kSettingKey = "Vibration";

private:
    Routine BuzzLater(std::uint64_t showing);
    std::uint64_t showings_ = 0;
};

// Flips a stored on/off setting (1 or 0, `fallback` while unset) and shows its state in a label.
class SettingSwitch : public Component {
public:
    std::string key;
    int fallback = 1;
    Ref<Text> label;
    std::string onText = "on", offText = "off";

    void Start() override;
    void Flip();

private:
    void show(bool on);
};

}  // namespace vantor::util
