/*
 * Works out where an object lies on the canvas and whether a point falls inside it. placementOf
 * climbs to the root first, then builds each level from its parent's size, growth and map, so
 * nothing is cached and a moved ancestor shows at the next call. An object without a rectangle
 * hands its parent's growth on unchanged.
 */
#include "platform/ui/layout.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/ui/anchor.h"
#include "platform/ui/canvas_shape.h"
#include "platform/world.h"

namespace vantor {

Placement canvasPlacement(const CanvasShape& canvas) {
    Placement out;
    out.width = canvas.width();
    out.height = canvas.height();
    out.grownWidth = out.width - kCanvasWidth;
    out.grownHeight = out.height - kCanvasHeight;
    return out;
}

Placement placementOf(const Object& object) {
    const Object* p = object.parent();
    Placement parent = p ? placementOf(*p) : canvasPlacement(object.world().canvas());
    Placement out;
    out.grownWidth = parent.grownWidth;
    out.grownHeight = parent.grownHeight;
    Rect r{0, 0, parent.width, parent.height};
    Rect inside = r;  // what the object's children lay out in
    float fit = 1;
    if (const auto& written = object.rect()) {
        r = inside = anchoredRect(*written, object.anchor(), parent.grownWidth, parent.grownHeight);
        out.grownWidth = r.w - written->w;
        out.grownHeight = r.h - written->h;
        // A rectangle that shrinks to fit keeps its written size inside, scaled about the centre
        // of the rectangle its anchors gave it.
        if (object.shrinksToFit()) {
            inside = *written;
            if (written->w > 0 && written->h > 0) {
                // A 200x100 rectangle whose anchors gave it 100x100 gets min(1, 0.5, 1) = 0.5, so
                // it draws as 100x50, centred.
                fit = std::min({1.f, r.w / written->w, r.h / written->h});
                // Children lay out in the written size, so their anchors must see no growth.
                out.grownWidth = out.grownHeight = 0;
            }
        }
    }
    out.width = inside.w;
    out.height = inside.h;
    const Transform& t = object.transform();
    Vec3 pos = t.localPosition();
    Vec3 s = t.localScale();
    // Read from the right: the centre goes to the origin, is scaled and turned there, then moves
    // to its place in the parent.
    Affine local = Affine::translate(r.x + pos.x + r.w / 2, r.y + pos.y + r.h / 2) * Affine::rotate(zAngle(t.localRotation())) *
                   Affine::scale(s.x * fit, s.y * fit) * Affine::translate(-out.width / 2, -out.height / 2);
    out.toCanvas = parent.toCanvas * local;
    return out;
}

bool contains(const Placement& p, float x, float y) {
    Affine inv;
    // A map that cannot be inverted contains no point.
    if (!p.toCanvas.invert(inv)) return false;
    float lx, ly;
    inv.apply(x, y, lx, ly);
    return lx >= 0 && ly >= 0 && lx < p.width && ly < p.height;
}

}  // namespace vantor
