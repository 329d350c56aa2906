#pragma once
#include <SDL.h>

#include "platform/math.h"

namespace vantor {

// Draws a w x h rectangle of local space, mapped to the output by `toOutput`: the texture
// stretched over it, or, without one, the rectangle filled, both modulated by `color` and
// blended by its alpha. Axis-aligned rectangles take SDL's blitting path; turned, sheared or
// mirrored ones are drawn as two textured triangles.
void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Affine& toOutput, float w, float h, SDL_Color color);

}  // namespace vantor
