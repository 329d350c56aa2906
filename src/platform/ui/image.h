#pragma once
#include "platform/assets/asset_names.h"
#include "platform/component.h"
#include "platform/math.h"

namespace vantor {

// A UI picture: its sprite tinted by its colour, or a rectangle filled with its colour when it
// has no sprite. Its touch flag decides whether it takes part in hit testing.
class Image : public Component {
public:
    const Sprite& sprite() const { return sprite_; }
    Color color() const { return color_; }
    bool touch() const { return touch_; }
    void setSprite(const Sprite& s);
    void setColor(Color c);
    void setTouch(bool on);
    // Untraced change, for animation tracks.
    void animateColor(Color c) { color_ = c; }
    void animateSprite(const Sprite& s) { sprite_ = s; }

    Sprite sprite_;
    Color color_;
    bool touch_ = true;
};

}  // namespace vantor
