/*
 * Changes a sprite's draw order and binds its fields by name.
 */
#include "platform/ui/sprite_renderer.h"

#include <string>

#include "platform/registry.h"
#include "platform/world.h"

namespace vantor {

void SpriteRenderer::setOrder(int order) {
    // Setting the order it already has leaves no trace line.
    if (order == order_) return;
    order_ = order;
    world().emitWith("sprite.order", object(), [&] { return std::to_string(order); });
}

VANTOR_BUILTIN_COMPONENT(SpriteRenderer) {
    bind.field("sprite", &SpriteRenderer::sprite_).field("color", &SpriteRenderer::color_).field("order", &SpriteRenderer::order_);
}

}  // namespace vantor
