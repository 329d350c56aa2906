#pragma once
#include "platform/component.h"
#include "platform/ui/button.h"

namespace vantor::util {

// Runs another button's click actions directly: no pointer event, and neither the button's
// interactable flag nor its visibility is consulted.
class ButtonOnclick : public Component {
public:
    Ref<Button> targetButton;  // may be unset: then nothing happens
    void TriggerButtonOnClick();
};

}  // namespace vantor::util
