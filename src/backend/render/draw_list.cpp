/*
 * Flattens the world's object tree into the list of things to draw. The held button is looked up
 * once, then each root is walked depth first, parents before children, and the list is finally
 * sorted by draw order. Entries point at live components, so the list must not outlive them.
 */
#include "backend/render/draw_list.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace vantor {

namespace {

// The control a held pointer presses: the first object from the pressed one up with an
// interactable button, as the press's click would reach it.
const Button* heldControl(const World& world) {
    // The nearest button that is not destroyed ends the climb: if it is not interactable the
    // result is null, even when a button further up could be pressed.
    for (const Object* o = world.input().pressed(); o; o = o->parent())
        if (const Button* b = o->getComponent<Button>(); b && !b->destroyed()) return b->interactable() ? b : nullptr;
    return nullptr;
}

void collect(const Object& object, std::vector<Drawable>& out, const Button* held) {
    // Returning before the children are visited hides the whole subtree.
    if (!object.activeSelf() || object.destroyed()) return;
    bool placed = false;
    Placement placement;
    auto add = [&](Drawable::Kind kind, const Component& c, int order) {
        // The placement is worked out on the first drawable component and shared by the object's
        // others; objects that draw nothing skip the work.
        if (!placed) placement = placementOf(object), placed = true;
        out.push_back({kind, &c, placement, order});
    };
    for (auto& c : object.components()) {
        if (c->destroyed()) continue;
        if (dynamic_cast<const Image*>(c.get())) add(Drawable::Kind::Image, *c, 0);
        else if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) add(Drawable::Kind::Sprite, *c, s->order());
        else if (dynamic_cast<const Text*>(c.get())) add(Drawable::Kind::Label, *c, 0);
        else if (dynamic_cast<const Slider*>(c.get())) add(Drawable::Kind::SliderKnob, *c, 0);
    }
    for (auto& child : object.children()) collect(*child, out, held);
    // Added after the children, so that among equal orders the shade falls on top of them.
    if (held && &held->object() == &object) out.push_back({Drawable::Kind::PressShade, held, placed ? placement : placementOf(object), 0});
}

}  // namespace

std::vector<Drawable> collectDrawables(const World& world) {
    std::vector<Drawable> out;
    const Button* held = heldControl(world);
    for (auto& root : world.roots()) collect(*root, out, held);
    // Stability keeps the tree order among equals: orders 0, 5, 0, -1 come out as -1, 0, 0, 5 with
    // the two zeros unswapped.
    std::stable_sort(out.begin(), out.end(), [](const Drawable& a, const Drawable& b) { return a.order < b.order; });
    return out;
}

}  // namespace vantor
