/*
 * Draws the advert's card over a finished scene and turns presses on it into the card's callbacks.
 * Both paths share the rectangles written for the 1920-wide canvas: press moves the point back by
 * the centre shift, while draw moves the letterbox forward by it. The two shifts must stay equal,
 * or the boxes hit would drift from the boxes seen.
 */
#include "backend/render/advert_overlay.h"

#include "backend/render/label_cache.h"
#include "backend/render/letterbox.h"
#include "backend/render/quad.h"

namespace vantor {

namespace {

bool inside(const float (&r)[4], float x, float y) { return x >= r[0] && y >= r[1] && x < r[0] + r[2] && y < r[1] + r[3]; }

void fill(SDL_Renderer* renderer, const Letterbox& box, const float (&r)[4], SDL_Color color) {
    drawQuad(renderer, nullptr, box.canvasToOutput() * Affine::translate(r[0], r[1]), r[2], r[3], color);
}

void label(SDL_Renderer* renderer, LabelCache& labels, const Letterbox& box, const float (&r)[4], const std::string& text,
           float size, SDL_Color color) {
    // The text is rasterised in output pixels and its size divided back into canvas units, so the
    // quad's transform restores it: at scale 0.5, size 64 asks for a 32-pixel font.
    auto l = labels.get(text, static_cast<int>(size * box.scale), static_cast<int>(r[2] * box.scale), LabelCache::Align::Center);
    if (!l.texture) return;
    float w = l.width / box.scale, h = l.height / box.scale;
    drawQuad(renderer, l.texture, box.canvasToOutput() * Affine::translate(r[0] + (r[2] - w) / 2, r[1] + (r[3] - h) / 2), w, h, color);
}

}  // namespace

void AdvertOverlay::press(float x, float y, float canvasWidth) {
    // The shift depends on the canvas width alone, so a 1 by 1 output will do. On a 2400-wide
    // canvas it is 240: a press at 1850 becomes 1610, within the close box's 1580 to 1660.
    x -= Letterbox::fit(1, 1, canvasWidth).centreShift();
    // The close box lies inside the card, so it must be tested first.
    if (inside(kClose, x, y)) {
        if (card_.close) card_.close();
    } else if (inside(kCard, x, y)) {
        if (card_.click) card_.click();
    }
}

void AdvertOverlay::draw(SDL_Renderer* renderer, LabelCache& labels, int outputWidth, int outputHeight, float canvasWidth) const {
    Letterbox box = Letterbox::fit(outputWidth, outputHeight, canvasWidth);
    const float whole[4] = {0, 0, canvasWidth, kCanvasHeight};
    // The veil spans the canvas from 0, so it is drawn before the offset moves.
    fill(renderer, box, whole, {0, 0, 0, 200});
    // The card keeps to the canvas's centre.
    box.offsetX += box.centreShift() * box.scale;
    fill(renderer, box, kCard, {250, 250, 250, 255});
    label(renderer, labels, box, kCard, caption(), 64, {30, 30, 30, 255});
    fill(renderer, box, kClose, {60, 60, 60, 255});
    label(renderer, labels, box, kClose, "X", 48, {255, 255, 255, 255});
}

}  // namespace vantor
