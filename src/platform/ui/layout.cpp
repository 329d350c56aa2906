#include "platform/ui/layout.h"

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
    Rect r{0, 0, parent.width, parent.height};
    if (const auto& written = object.rect()) {
        r = anchoredRect(*written, object.anchor(), parent.grownWidth, parent.grownHeight);
        out.grownWidth = r.w - written->w;
        out.grownHeight = r.h - written->h;
    } else {
        out.grownWidth = parent.grownWidth;
        out.grownHeight = parent.grownHeight;
    }
    out.width = r.w;
    out.height = r.h;
    const Transform& t = object.transform();
    Vec3 pos = t.localPosition();
    Vec3 s = t.localScale();
    float cx = r.w / 2, cy = r.h / 2;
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
