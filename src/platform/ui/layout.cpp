/*
 * Places an object on the canvas by composing transforms from the topmost ancestor down, and tests
 * a point by mapping it back into the object's own rectangle.
 */
#include "platform/ui/layout.h"

#include "platform/object.h"

namespace vantor {

Placement placementOf(const Object& object) {
    Placement parent;
    if (const Object* p = object.parent()) parent = placementOf(*p);
    Placement out;
    Rect r = object.rect().value_or(Rect{0, 0, parent.width, parent.height});
    out.width = r.w;
    out.height = r.h;
    const Transform& t = object.transform();
    Vec3 pos = t.localPosition();
    Vec3 s = t.localScale();
    float cx = r.w / 2, cy = r.h / 2;
    // Read right to left: the centre goes to the origin, is scaled and turned there, then moves
    // into place, so a 100 wide rectangle at x 0 with scale 2 spans -50 to 150.
    Affine local = Affine::translate(r.x + pos.x + cx, r.y + pos.y + cy) * Affine::rotate(zAngle(t.localRotation())) *
                   Affine::scale(s.x, s.y) * Affine::translate(-cx, -cy);
    out.toCanvas = parent.toCanvas * local;
    return out;
}

bool contains(const Placement& p, float x, float y) {
    Affine inv;
    if (!p.toCanvas.invert(inv)) return false;
    float lx, ly;
    inv.apply(x, y, lx, ly);
    return lx >= 0 && ly >= 0 && lx < p.width && ly < p.height;
}

}  // namespace vantor
