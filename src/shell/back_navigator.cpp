/*
 * Turns one back request into at most one click by running a button's handlers directly; missing,
 * inactive or non-interactable entries are skipped.
 */
#include "shell/back_navigator.h"

#include "platform/registry.h"

namespace vantor {

void BackNavigator::Back() {
    for (const Ref<Button>& button : CloseButtons) {
        if (!button.exists() || !button->isActiveAndEnabled() || !button->interactable()) continue;
        button->onClick().run();
        return;
    }
}

VANTOR_COMPONENT(BackNavigator) {
    bind.field("CloseButtons", &BackNavigator::CloseButtons);
    bind.op("Back", &BackNavigator::Back);
}

}  // namespace vantor
