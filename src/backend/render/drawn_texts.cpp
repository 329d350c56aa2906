/*
 * Reports the texts of the next picture from the same draw list and letterbox mapping the drawing
 * code uses, without rendering anything. Each label's rectangle is carried to output pixels and
 * boxed there.
 */
#include "backend/render/drawn_texts.h"

#include <algorithm>
#include <cmath>

#include "backend/render/draw_list.h"
#include "backend/render/letterbox.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace vantor {

std::vector<DrawnText> drawnTexts(const World& world, int outputWidth, int outputHeight) {
    const Affine view = Letterbox::fit(outputWidth, outputHeight, world.canvas().width()).canvasToOutput();
    std::vector<DrawnText> out;
    for (const Drawable& d : collectDrawables(world)) {
        if (d.kind != Drawable::Kind::Label) continue;
        const auto& label = static_cast<const Text&>(*d.component);
        if (label.text.empty()) continue;
        // As the renderer sizes it: the label's size times output pixels per unit of its rect.
        Affine m = view * d.placement.toCanvas;
        // The root of the determinant is the mean scale, so size 40 at scale 0.5 gives 20 pixels.
        // The box starts inverted, ready for the first corner to set it.
        DrawnText t{label.text, label.size * std::sqrt(std::fabs(m.a * m.d - m.b * m.c)), 1e9f, 1e9f, -1e9f, -1e9f};
        // All four corners are mapped because under rotation two opposite ones would not bound the
        // rectangle.
        for (auto [x, y] : {std::pair{0.f, 0.f}, {d.placement.width, 0.f}, {0.f, d.placement.height}, {d.placement.width, d.placement.height}}) {
            float ox, oy;
            m.apply(x, y, ox, oy);
            t.left = std::min(t.left, ox), t.top = std::min(t.top, oy), t.right = std::max(t.right, ox), t.bottom = std::max(t.bottom, oy);
        }
        out.push_back(std::move(t));
    }
    return out;
}

}  // namespace vantor
