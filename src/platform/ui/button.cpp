/*
 * Turns a button's response on or off and binds its fields by name.
 */
#include "platform/ui/button.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void Button::setInteractable(bool on) {
    // Setting the current state again returns before any event is emitted.
    if (on == interactable_) return;
    interactable_ = on;
    world().emitWith("button.interactable", object(), [&] { return fmt::boolean(on); });
}

VANTOR_BUILTIN_COMPONENT(Button) {
    bind.field("onClick", &Button::onClick_).field("onPress", &Button::onPress_).field("interactable", &Button::interactable_);
}

}  // namespace vantor
