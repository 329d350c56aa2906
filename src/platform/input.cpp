/*
 * Finds the object under a canvas point, or takes one named by the caller, and offers each event
 * to it and then to its ancestors. The point-based calls only hit test and then hand over to the
 * object-based ones. The press is held between down and up as a handle, so a target destroyed in
 * the meantime no longer compares equal.
 */
#include "platform/input.h"

#include "platform/component.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"
#include "platform/world.h"

namespace vantor {

bool PointerInput::takesTouches(const Object& o) {
    if (!o.activeInHierarchy()) return false;
    const Image* img = o.getComponent<Image>();
    return img && img->touch();
}

namespace {
// Depth first in draw order; later siblings draw on top, so the last hit found is the topmost.
void hitWalk(const Object& o, float x, float y, const Object*& best) {
    // Returning here prunes the whole subtree. A child outside its parent's rectangle is still
    // tested.
    if (!o.activeSelf() || o.destroyed()) return;
    if (const Image* img = o.getComponent<Image>(); img && img->touch() && contains(placementOf(o), x, y)) best = &o;
    for (auto& c : o.children()) hitWalk(*c, x, y, best);
}
}  // namespace

Object* PointerInput::hitTest(float x, float y) const {
    const Object* best = nullptr;
    for (auto& r : world_.roots()) hitWalk(*r, x, y, best);
    return const_cast<Object*>(best);
}

// An event goes to the first object, from the target up, with a component that answers it.
void PointerInput::send(Object& target, unsigned event) {
    for (Object* o = &target; o; o = o->parent()) {
        bool handled = false;
        // Indexed, with the size read anew each pass, because a handler may add components and
        // reallocate the vector.
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            if (c.destroyed() || !(c.pointerEvents() & event)) continue;
            handled = true;
            world_.guarded([&] {
                if (event == kPointerDown) c.OnPointerDown();
                if (event == kPointerUp) c.OnPointerUp();
                if (event == kPointerClick) c.OnPointerClick();
            });
        }
        if (handled) return;
    }
}

void PointerInput::down(Object& target) {
    pressed_ = target.handle();
    send(target, kPointerDown);
}

void PointerInput::up(Object& target) {
    // Compared and cleared before any handler runs, so a press begun inside a handler is not wiped
    // afterwards.
    bool same = pressed_.get() == &target;
    pressed_ = ObjectRef();
    send(target, kPointerUp);
    if (same && !target.destroyed()) send(target, kPointerClick);
}

void PointerInput::click(Object& target) {
    // The down handlers may destroy the target, and then it gets neither up nor click.
    ObjectRef keep = target.handle();
    down(target);
    if (keep.exists()) up(target);
}

void PointerInput::downAt(float x, float y) {
    if (Object* o = hitTest(x, y)) down(*o);
    else pressed_ = ObjectRef();
}

void PointerInput::upAt(float x, float y) {
    if (Object* o = hitTest(x, y)) up(*o);
    else pressed_ = ObjectRef();
}

void PointerInput::tapAt(float x, float y) {
    if (Object* o = hitTest(x, y)) click(*o);
}

}  // namespace vantor
