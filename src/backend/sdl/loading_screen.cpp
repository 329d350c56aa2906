/*
 * Paints one complete frame of the bar, border first and fill last, and presents it at once, so it
 * needs no frame loop around it.
 */
#include "backend/sdl/loading_screen.h"

#include "backend/render/letterbox.h"
#include "backend/render/quad.h"
#include "backend/sdl/game_window.h"

namespace vantor {

void drawLoadingBar(GameWindow& window, std::size_t done, std::size_t total) {
    SDL_Renderer* r = window.renderer();
    int w = 0, h = 0;
    window.outputSize(w, h);
    Affine view = Letterbox::fit(w, h).canvasToOutput();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Nothing to load counts as finished. With 3 of 4 done the fraction is 0.75 and the fill 900
    // units wide.
    float fraction = total ? static_cast<float>(done) / static_cast<float>(total) : 1.f;
    const float x = 360, y = 520, bw = 1200, bh = 40;
    drawQuad(r, nullptr, view * Affine::translate(x - 4, y - 4), bw + 8, bh + 8, {90, 90, 100, 255});
    drawQuad(r, nullptr, view * Affine::translate(x, y), bw, bh, {20, 20, 24, 255});
    drawQuad(r, nullptr, view * Affine::translate(x, y), bw * fraction, bh, {80, 160, 255, 255});
    SDL_RenderPresent(r);
}

}  // namespace vantor
