#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "backend/render/draw_list.h"

namespace vantor {

// The part of the output a frame must draw again: the box, in output pixels, around every
// drawable that came, went, moved or changed its look since the last frame drawn. Everything
// outside it is on the output already, so a renderer whose output keeps its pixels (SDL's
// software renderer) draws and presents only that part: a moving light costs its own size, not
// the whole screen.
class DirtyRegion {
public:
    // Compares a frame's drawables with the last ones. Empty when nothing changed; the whole
    // output when most of it changed, when drawables swapped places in the drawing order, or
    // when the output is new.
    SDL_Rect update(const std::vector<Drawable>& drawables, int outputWidth, int outputHeight, float canvasWidth);
    // The next frame draws everything.
    void forget() { items_.clear(), known_ = false; }

private:
    struct Item {
        const Component* component;
        std::uint64_t look;
        SDL_Rect box;
    };
    std::vector<Item> items_;
    int width_ = 0, height_ = 0;
    bool known_ = false;
};

}  // namespace vantor
