#pragma once
#include <algorithm>

#include "platform/ui/layout_sizes.h"

namespace vantor {

// The widths a scene lets its canvas take. A scene that names none keeps the fixed 1920, fitted
// whole into any screen with bars where the screen's shape differs.
struct CanvasWidths {
    float min = kCanvasWidth, max = kCanvasWidth;
    friend bool operator==(const CanvasWidths&, const CanvasWidths&) = default;
};

// How wide the canvas is on the screen it is shown on: always 1080 tall, and as wide as the
// screen's shape makes it within the scene's widths (1440 at 4:3 to 2520 at 21:9 for a scene that
// allows them), so a phone of any landscape shape is filled without bars. Layout, hit testing and
// drawing all read the width from here, so they agree.
class CanvasShape {
public:
    void setWidths(CanvasWidths widths) { widths_ = widths; }
    const CanvasWidths& widths() const { return widths_; }
    // The screen's size in any unit (output pixels); an empty one leaves the shape as it was.
    void setScreen(float width, float height) {
        if (width > 0 && height > 0) screenWidth_ = width, screenHeight_ = height;
    }
    float screenWidth() const { return screenWidth_; }
    float screenHeight() const { return screenHeight_; }
    float width() const { return std::clamp(kCanvasHeight * screenWidth_ / screenHeight_, widths_.min, widths_.max); }
    float height() const { return kCanvasHeight; }

private:
    CanvasWidths widths_;
    float screenWidth_ = kCanvasWidth, screenHeight_ = kCanvasHeight;
};

}  // namespace vantor
