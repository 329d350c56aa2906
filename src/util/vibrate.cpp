/*
 * Buzzes the phone, at once or after a delay, and flips stored settings. The setting is read when
 * the buzz is due, so switching it off also silences a buzz already waiting.
 */
#include "util/vibrate.h"

#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace vantor::util {

void Vibrate::Buzz() {
    bool on = world().settings().getInt(kSettingKey, 1) != 0;
    world().emitWith("haptic.vibrate", object(), [&] { return std::to_string(milliseconds) + (on ? "" : " off"); });
    if (on) world().app().vibrate(milliseconds);
}

void Vibrate::OnEnable() {
    if (!onShow) return;
    if (delay <= 0) return Buzz();
    // With showings 1 and 2 both waiting, only the routine holding 2 still matches showings_ when
    // it wakes.
    BuzzLater(++showings_);
}

// Only the latest showing's buzz comes, and only while the object still shows.
Routine Vibrate::BuzzLater(std::uint64_t showing) {
    co_await wait(delay);
    if (showing == showings_ && isActiveAndEnabled()) Buzz();
}

void SettingSwitch::Start() { show(world().settings().getInt(key, fallback) != 0); }

void SettingSwitch::Flip() {
    // Any nonzero value counts as on: a stored 5 flips to 0, and the next flip stores 1.
    bool on = world().settings().getInt(key, fallback) == 0;
    world().settings().setInt(key, on ? 1 : 0);
    show(on);
}

void SettingSwitch::show(bool on) {
    if (Text* t = label.get()) t->text = on ? onText : offText;
}

VANTOR_COMPONENT(Vibrate) {
    bind.field("milliseconds", &Vibrate::milliseconds).field("onShow", &Vibrate::onShow).field("delay", &Vibrate::delay);
    bind.op("Buzz", &Vibrate::Buzz);
}

VANTOR_COMPONENT(SettingSwitch) {
    bind.field("key", &SettingSwitch::key).field("fallback", &SettingSwitch::fallback).field("label", &SettingSwitch::label);
    bind.field("onText", &SettingSwitch::onText).field("offText", &SettingSwitch::offText);
    bind.op("Flip", &SettingSwitch::Flip);
}

}  // namespace vantor::util
