#pragma once
#include "platform/assets/asset_names.h"
#include "platform/component.h"
#include "platform/math.h"

namespace vantor {

// Draws one sprite with an integer draw order: higher orders draw on top of lower ones.
class SpriteRenderer : public Component {
public:
    int order() const { return order_; }
    void setOrder(int order);
    const Sprite& sprite() const { return sprite_; }

    Sprite sprite_;
    Color color_;
    int order_ = 0;
};

}  // namespace vantor
