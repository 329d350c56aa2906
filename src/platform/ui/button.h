#pragma once
#include "platform/action_list.h"
#include "platform/component.h"

namespace vantor {

// A clickable control: a click runs its action list while it is interactable. A control that
// should answer the moment the finger lands (a toy's handle or trigger) puts its calls in
// onPress instead, which runs on the pointer down.
class Button : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    ActionList& onClick() { return onClick_; }
    ActionList& onPress() { return onPress_; }

    unsigned pointerEvents() const override { return kPointerClick | (onPress_.empty() ? 0u : unsigned{kPointerDown}); }
    void OnPointerDown() override {
        if (interactable_) onPress_.run();
    }
    void OnPointerClick() override {
        if (interactable_) onClick_.run();
    }

    ActionList onClick_;
    ActionList onPress_;
    bool interactable_ = true;
};

}  // namespace vantor
