#pragma once
#include <string>

#include "platform/object.h"

namespace vantor {

class World;

// Pointer down, up and click, delivered to the object under the pointer or named by a script.
// The press is remembered so an up on the same object also clicks it.
class PointerInput {
public:
    explicit PointerInput(World& world) : world_(world) {}

    // The topmost object at a canvas point that is active in hierarchy and whose image takes
    // touches; images whose touch flag is off let the pointer pass through.
    Object* hitTest(float x, float y) const;
    // Whether a script or a finger can reach the object at all.
    static bool takesTouches(const Object& object);

    void down(Object& target);
    void up(Object& target);
    void click(Object& target);        // down, up and click on the object, in one go
    void downAt(float x, float y);
    void upAt(float x, float y);
    void tapAt(float x, float y);
    void cancel() { pressed_ = ObjectRef(); }
    // The object a finger or the mouse holds down, from its press to its release or cancel.
    Object* pressed() const { return pressed_.get(); }

private:
    void send(Object& target, unsigned event);
    World& world_;
    ObjectRef pressed_;
};

}  // namespace vantor
