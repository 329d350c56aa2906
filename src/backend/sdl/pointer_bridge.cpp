#include "backend/sdl/pointer_bridge.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/ui/layout.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/swipe_area.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace vantor {

namespace {

// The topmost active component of a type whose object's rectangle holds the point.
template <class C>
void findTopmost(Object& o, float x, float y, C*& best) {
    // An inactive or destroyed object hides its whole subtree. Later matches overwrite `best`, so
    // children win over parents and later siblings over earlier ones.
    if (!o.activeSelf() || o.destroyed()) return;
    if (auto* c = o.getComponent<C>(); c && !c->destroyed() && contains(placementOf(o), x, y)) best = c;
    for (auto& child : o.children()) findTopmost(*child, x, y, best);
}

template <class C>
Handle<C> topmostAt(World& world, float x, float y) {
    C* best = nullptr;
    for (auto& r : world.roots()) findTopmost(*r, x, y, best);
    return best ? best->template handle<C>() : Handle<C>();
}

// How far content may move along one axis: it stays covering the view, and content no larger
// than the view does not move at all.
float allowedShift(float offset, float delta, float contentStart, float contentSize, float viewSize) {
    if (contentSize <= viewSize) return 0;
    // Content 1000 long from 0 in a view of 400 may sit between -600 and 0: at -550, a delta of
    // -100 yields only -50. The return above keeps lowest below highest, as clamp requires.
    float lowest = viewSize - contentSize - contentStart, highest = -contentStart;
    return std::clamp(offset + delta, lowest, highest) - offset;
}

// Whether the press went to a control that answered it as the finger landed.
bool pressActed(World& world) {
    for (const Object* o = world.input().pressed(); o; o = o->parent())
        if (const Button* b = o->getComponent<Button>(); b && !b->destroyed()) return b->interactable() && !b->onPress_.empty();
    return false;
}

// The swipe area the press landed in: the first one from what the finger touched up, so a panel
// laid over an area (an open index) keeps its drags to itself.
Handle<SwipeArea> swipeAreaOfPress(World& world) {
    if (pressActed(world)) return {};
    for (Object* o = world.input().pressed(); o; o = o->parent())
        if (SwipeArea* area = o->getComponent<SwipeArea>(); area && !area->destroyed()) return area->handle<SwipeArea>();
    return {};
}

}  // namespace

void PointerBridge::press(float x, float y) {
    down_ = true;
    dragging_ = false;
    startX_ = lastX_ = x;
    startY_ = lastY_ = y;
    view_ = topmostAt<ScrollView>(world_, x, y);
    slider_ = topmostAt<Slider>(world_, x, y);
    swiping_ = false;
    world_.input().downAt(x, y);
    swipe_ = swipeAreaOfPress(world_);
    slide(x, y);
}

void PointerBridge::move(float x, float y) {
    if (!down_) return;
    if (slider_.exists()) return slide(x, y);
    float dx = x - startX_, dy = y - startY_;
    if (!swiping_ && !dragging_ && swipe_.exists() && std::fabs(dx) > SwipeArea::kDistance && std::fabs(dx) > SwipeArea::kSlant * std::fabs(dy)) {
        swiping_ = true;
        world_.input().cancel();  // a swipe is no tap: its release clicks nothing
    }
    if (swiping_) {
        lastX_ = x;
        lastY_ = y;
        return;
    }
    if (!dragging_ && view_.exists() && std::hypot(x - startX_, y - startY_) > kDragThreshold) {
        dragging_ = true;
        world_.input().cancel();  // a drag is no tap: its release clicks nothing
        scroll(x - startX_, y - startY_);
    } else if (dragging_) {
        scroll(x - lastX_, y - lastY_);
    }
    lastX_ = x;
    lastY_ = y;
}

void PointerBridge::release(float x, float y) {
    if (!down_) return;
    down_ = false;
    world_.input().upAt(x, y);
    if (SwipeArea* area = swipe_.get(); area && swiping_) world_.guarded([&] { (x < startX_ ? area->onSwipeLeft : area->onSwipeRight).run(); });
    swipe_ = Handle<SwipeArea>();
    swiping_ = false;
    dragging_ = false;
    view_ = Handle<ScrollView>();
    slider_ = Handle<Slider>();
}

void PointerBridge::slide(float x, float y) {
    Slider* slider = slider_.get();
    if (!slider) return;
    Placement placed = placementOf(slider->object());
    Affine toLocal;
    // A flattened slider has no inverse map, and a width of 0 would be divided by below.
    if (!placed.toCanvas.invert(toLocal) || placed.width <= 0) return;
    float lx, ly;
    toLocal.apply(x, y, lx, ly);
    // Past either end the value stays at that end; 150 along a width of 200 gives 0.75, or 7.5 in
    // a range of 0 to 10.
    float along = std::clamp(lx / placed.width, 0.f, 1.f);
    slider->SetValue(slider->min() + along * (slider->max() - slider->min()));
}

void PointerBridge::scroll(float dx, float dy) {
    ScrollView* view = view_.get();
    if (!view || view->object().children().empty()) return;
    Object& self = view->object();
    Object& content = *self.children().front();
    // Canvas pixels to the view's own units.
    Placement placed = placementOf(self);
    // The root of the determinant is the scale: doubled in both directions it is 2, so 30 canvas
    // pixels scroll 15 units.
    float unit = std::sqrt(std::fabs(placed.toCanvas.a * placed.toCanvas.d - placed.toCanvas.b * placed.toCanvas.c));
    if (unit <= 0) return;
    // Content without a rectangle counts as the size of the view, so allowedShift keeps it still.
    Rect r = content.rect().value_or(Rect{0, 0, placed.width, placed.height});
    Vec3 p = content.transform().localPosition();
    float sx = view->horizontal ? allowedShift(p.x, dx / unit, r.x, r.w, placed.width) : 0;
    float sy = view->vertical ? allowedShift(p.y, dy / unit, r.y, r.h, placed.height) : 0;
    if (sx != 0 || sy != 0) view->scrollBy(sx, sy);
}

}  // namespace vantor
