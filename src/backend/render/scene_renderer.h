#pragma once
#include <SDL.h>

#include <vector>

#include "backend/render/draw_list.h"
#include "backend/render/quad_painter.h"

namespace vantor {

class LabelCache;
class SpriteTextures;
class World;

// Draws a world's canvas into an SDL renderer's output of any size, fitted (bars only where the
// output's shape lies outside the canvas's widths): images (their
// sprite tinted by their colour, or their rectangle filled with it), sprite renderers and text
// labels, in draw order, under their world transforms. The window and headless screenshots
// both draw through this.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, SpriteTextures& sprites, LabelCache& labels)
        : renderer_(renderer), sprites_(sprites), labels_(labels), painter_(renderer) {}

    void draw(const World& world, int outputWidth, int outputHeight);
    // Draws drawables already collected from a world; with `only`, only inside that part of
    // the output, leaving the rest as it was.
    void draw(const std::vector<Drawable>& drawables, int outputWidth, int outputHeight, float canvasWidth, const SDL_Rect* only = nullptr);

    // The colour around the canvas and under everything drawn on it.
    static constexpr SDL_Color kBars{0, 0, 0, 255};
    static constexpr SDL_Color kCanvas{24, 24, 28, 255};

private:
    SDL_Renderer* renderer_;
    SpriteTextures& sprites_;
    LabelCache& labels_;
    QuadPainter painter_;
};

}  // namespace vantor
