/*
 * Finds the part of the output that differs from the previous frame by comparing each drawable's
 * look and pixel box with those remembered under the same component. Changed, new and vanished
 * drawables grow one area, which is then clipped to the output. Each update replaces the
 * remembered items, so a caller has to draw what it returns: a skipped area is not reported again
 * unless it changes once more.
 */
#include "backend/render/dirty_region.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "backend/render/letterbox.h"
#include "backend/render/picture_signature.h"
#include "platform/ui/text.h"

namespace vantor {

namespace {

// Where a drawable can leave pixels: its placed rectangle's box, widened for filtering at the
// edges and, for a text, by its size, since a label may stand out of its rectangle.
SDL_Rect boxOf(const Drawable& d, const Affine& view) {
    Affine m = view * d.placement.toCanvas;
    float w = d.placement.width, h = d.placement.height;
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // The extremes start inverted so that the first corner sets them; all four corners count
    // because a rotated rectangle may have its extremes at any of them.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& c : corners) {
        float x, y;
        m.apply(c[0], c[1], x, y);
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    float margin = 2;
    // The root of the determinant is the transform's mean scale: a size 40 text at scale 0.5 adds
    // 20 pixels to the margin of 2.
    if (d.kind == Drawable::Kind::Label)
        margin += static_cast<const Text&>(*d.component).size * std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    int left = static_cast<int>(std::floor(x0 - margin)), top = static_cast<int>(std::floor(y0 - margin));
    return {left, top, static_cast<int>(std::ceil(x1 + margin)) - left, static_cast<int>(std::ceil(y1 + margin)) - top};
}

void grow(SDL_Rect& area, const SDL_Rect& box) {
    // An empty area is replaced, not united, so its origin at 0, 0 never stretches the result.
    if (area.w <= 0 || area.h <= 0) area = box;
    else SDL_UnionRect(&area, &box, &area);
}

}  // namespace

SDL_Rect DirtyRegion::update(const std::vector<Drawable>& drawables, int outputWidth, int outputHeight, float canvasWidth) {
    const SDL_Rect whole{0, 0, outputWidth, outputHeight};
    Affine view = Letterbox::fit(outputWidth, outputHeight, canvasWidth).canvasToOutput();
    std::unordered_map<const Component*, std::size_t> before;
    before.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) before.emplace(items_[i].component, i);

    std::vector<Item> now;
    now.reserve(drawables.size());
    std::vector<bool> kept(items_.size(), false);
    SDL_Rect area{0, 0, 0, 0};
    bool inOrder = true;
    std::size_t lastIndex = 0;
    for (const Drawable& d : drawables) {
        PictureSignature look;
        look.drawable(d);
        Item item{d.component, look.value(), boxOf(d, view)};
        auto it = before.find(d.component);
        if (it == before.end()) {
            grow(area, item.box);
        } else {
            const Item& old = items_[it->second];
            kept[it->second] = true;
            // Drawables found in both frames must keep their relative order. Old indices arriving
            // as 0, 2, 1 show a swap, which changes overlaps without changing any look; 0, 2 alone
            // is only a removal.
            if (it->second < lastIndex) inOrder = false;
            lastIndex = it->second;
            // The look includes the placement, so a move lands here too. The old box has to be
            // wiped and the new one painted.
            if (old.look != item.look) grow(area, old.box), grow(area, item.box);
        }
        now.push_back(item);
    }
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!kept[i]) grow(area, items_[i].box);
    bool fresh = !known_ || outputWidth != width_ || outputHeight != height_;
    // The new state is stored before the early returns, so the next comparison starts from this
    // frame whichever rectangle is returned.
    items_ = std::move(now);
    width_ = outputWidth, height_ = outputHeight, known_ = true;
    if (fresh || !inOrder) return whole;
    SDL_Rect clipped;
    // Nothing changed, or all changes lie outside the output.
    if (!SDL_IntersectRect(&area, &whole, &clipped)) return {0, 0, 0, 0};
    // Past about half the output, one pass over all of it is as cheap.
    if (static_cast<long>(clipped.w) * clipped.h * 2 > static_cast<long>(outputWidth) * outputHeight) return whole;
    return clipped;
}

}  // namespace vantor
