/*
 * Changes an image's sprite, colour and touch flag, emitting an event only when the value differs,
 * and binds those fields by name.
 */
#include "platform/ui/image.h"

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void Image::setSprite(const Sprite& s) {
    if (s == sprite_) return;
    sprite_ = s;
    // A sprite whose none() holds is reported as "none" instead of by its name.
    world().emit("image.sprite", object(), s.none() ? "none" : s.name);
}

void Image::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    world().emitWith("image.color", object(), [&] { return fmt::color(c); });
}

void Image::setTouch(bool on) {
    if (on == touch_) return;
    touch_ = on;
    world().emit("image.touch", object(), on ? "on" : "off");
}

VANTOR_BUILTIN_COMPONENT(Image) {
    bind.field("sprite", &Image::sprite_).field("color", &Image::color_).field("touch", &Image::touch_);
}

}  // namespace vantor
