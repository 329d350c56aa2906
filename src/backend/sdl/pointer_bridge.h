#pragma once
#include "platform/handle.h"

namespace vantor {

class ScrollView;
class Slider;
class SwipeArea;
class World;

// Turns one pointer's press, moves and release at canvas points into the engine's pointer
// events, through hit testing. A press inside a scroll view that then moves further than a few
// pixels becomes a drag: the content follows the pointer, kept within the view, and the release
// clicks nothing. A press on a slider sets its value from where along the slider it lies, and
// so does every move until the release. A press in a swipe area that then runs far enough
// sideways is a swipe: the release clicks nothing and runs the area's list for its direction.
class PointerBridge {
public:
    explicit PointerBridge(World& world) : world_(world) {}

    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    bool dragging() const { return dragging_; }

    // How far a press may wander, in canvas pixels, and still be a tap.
    static constexpr float kDragThreshold = 12;

private:
    void scroll(float dx, float dy);
    void slide(float x, float y);
    World& world_;
    bool down_ = false;
    bool dragging_ = false;
    float startX_ = 0, startY_ = 0, lastX_ = 0, lastY_ = 0;
    Handle<ScrollView> view_;
    Handle<Slider> slider_;
    Handle<SwipeArea> swipe_;
    bool swiping_ = false;
};

}  // namespace vantor
