#pragma once
#include "platform/action_list.h"
#include "platform/component.h"

namespace vantor {

// A clickable control: a click runs its action list while it is interactable.
class Button : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    ActionList& onClick() { return onClick_; }

    unsigned pointerEvents() const override { return kPointerClick; }
    void OnPointerClick() override {
        if (interactable_) onClick_.run();
    }

    ActionList onClick_;
    bool interactable_ = true;
};

}  // namespace vantor
