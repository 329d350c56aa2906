#pragma once
#include <vector>

#include "platform/ui/layout.h"

namespace vantor {

class Component;
class World;

// One thing to draw and where it lies on the canvas.
struct Drawable {
    enum class Kind { Image, Sprite, Label, SliderKnob, PressShade };
    Kind kind;
    const Component* component;
    Placement placement;
    int order = 0;
};

// Everything visible, in the order it is drawn: objects active in hierarchy, in hierarchy order
// (a later sibling on top, children on top of their parent, an object's components in their
// order), then stably sorted by draw order: a sprite renderer's order lifts it above or below
// the rest, images and labels count as order 0. The control held down gets a shade over itself
// and everything in it (its component is the control's button).
std::vector<Drawable> collectDrawables(const World& world);

}  // namespace vantor
