/*
 * Walks the object trees depth first, lists the components that can be drawn, then sorts the list
 * by order. The list holds plain pointers to the world's components, so it is good only while they
 * live.
 */
#include "backend/render/draw_list.h"

#include <algorithm>

#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace vantor {

namespace {

void collect(const Object& object, std::vector<Drawable>& out) {
    // Returning here skips the children too, so an inactive parent hides its whole subtree.
    if (!object.activeSelf() || object.destroyed()) return;
    bool placed = false;
    Placement placement;
    auto add = [&](Drawable::Kind kind, const Component& c, int order) {
        // Worked out at the first drawable component and reused for the rest, so an object that
        // shows nothing costs no layout.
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
    for (auto& child : object.children()) collect(*child, out);
}

}  // namespace

std::vector<Drawable> collectDrawables(const World& world) {
    std::vector<Drawable> out;
    for (auto& root : world.roots()) collect(*root, out);
    // Orders 0, 2, 0, -1 for a, b, c, d come out as d, a, c, b; the stable sort keeps a below c.
    std::stable_sort(out.begin(), out.end(), [](const Drawable& a, const Drawable& b) { return a.order < b.order; });
    return out;
}

}  // namespace vantor
