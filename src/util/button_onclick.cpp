/*
 * Offers the click actions of targetButton as a bound operation, running them within the call
 * itself.
 */
#include "util/button_onclick.h"

#include "platform/registry.h"

namespace vantor::util {

void ButtonOnclick::TriggerButtonOnClick() {
    if (targetButton.exists()) targetButton->onClick().run();
}

VANTOR_COMPONENT(ButtonOnclick) {
    bind.field("targetButton", &ButtonOnclick::targetButton, true);
    bind.op("TriggerButtonOnClick", &ButtonOnclick::TriggerButtonOnClick);
}

}  // namespace vantor::util
