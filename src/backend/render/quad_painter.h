#pragma once
#include <SDL.h>

#include <map>
#include <tuple>

#include "backend/render/sdl_handles.h"
#include "platform/math.h"

namespace vantor {

// Draws textured quads the fastest way the renderer allows. A hardware renderer takes them as
// they come. SDL's software renderer blends an unscaled, untinted picture many times faster
// than it scales, turns or tints one, so there each look of a picture (its size, turn, shear
// and tint in output pixels) is made once into a picture of its own and then only blended into
// place, frame after frame, wherever it moves, at whole pixels. Every picture is drawn so, the
// first time too, so a quad's pixels depend on the quad alone. Looks not drawn in a frame are
// dropped after it.
class QuadPainter {
public:
    explicit QuadPainter(SDL_Renderer* renderer);

    // As drawQuad: a w x h rectangle of local space mapped by `toOutput`, the texture stretched
    // over it (or the rectangle filled without one), tinted and blended by `color`.
    void draw(SDL_Texture* texture, const Affine& toOutput, float w, float h, SDL_Color color);
    void endFrame();
    std::size_t lookCount() const { return looks_.size(); }

private:
    struct Look {
        TexturePtr picture;
        float left = 0, top = 0;  // where the picture's corner lies from the quad's origin
        bool used = true;
    };
    using Key = std::tuple<SDL_Texture*, long, long, long, long, long, long, Uint32>;
    Look makeLook(SDL_Texture* texture, const Affine& toOutput, float w, float h, SDL_Color color);
    SDL_Renderer* renderer_;
    bool software_ = false;
    std::map<Key, Look> looks_;
    TexturePtr white_;
};

}  // namespace vantor
