/*
 * Waking starts one routine and returns; UI is looked up only after the wait, so the object it
 * names at that moment is the one hidden.
 */
#include "util/awake_ui.h"

#include "platform/registry.h"

namespace vantor::util {

namespace {
constexpr float kSecondsAfterWaking = 4;
}

void AwakeUI::Awake() { RemoveAfterSeconds(kSecondsAfterWaking); }

Routine AwakeUI::RemoveAfterSeconds(float seconds) {
    co_await wait(seconds);
    if (UI.exists()) UI->SetActive(false);  // destroyed meanwhile: nothing left to hide
}

VANTOR_COMPONENT(AwakeUI) { bind.field("UI", &AwakeUI::UI); }

}  // namespace vantor::util
