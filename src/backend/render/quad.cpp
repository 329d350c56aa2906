/*
 * Draws one tinted rectangle, textured or plain, through an affine transform to output pixels.
 * Upright, unmirrored quads go to SDL's rectangle calls; rotated, sheared or flipped ones are
 * built from two triangles. The colour is passed afresh on each call, so nothing depends on the
 * tint an earlier one left.
 */
#include "backend/render/quad.h"

#include <cmath>

namespace vantor {

namespace {

// Over 1920 units this much slant moves an edge by about 0.02 pixels, too little to see.
constexpr float kStraight = 1e-5f;

// A mirrored quad has a negative scale, which would give the destination rectangle a negative
// size, so it counts as turned.
bool axisAligned(const Affine& m) { return std::fabs(m.b) < kStraight && std::fabs(m.c) < kStraight && m.a > 0 && m.d > 0; }

void drawStraight(SDL_Renderer* renderer, SDL_Texture* texture, const Affine& m, float w, float h, SDL_Color color) {
    SDL_FRect dst{m.e, m.f, m.a * w, m.d * h};
    if (texture) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    } else {
        // An opaque fill needs no blending, which is far cheaper in software.
        SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &dst);
    }
}

void drawTurned(SDL_Renderer* renderer, SDL_Texture* texture, const Affine& m, float w, float h, SDL_Color color) {
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        m.apply(corners[i][0], corners[i][1], v[i].position.x, v[i].position.y);
        v[i].color = color;
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    if (texture) {
        // The tint travels in the vertices here, so the texture's own modulation is set back to
        // neutral.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    // The two triangles share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
}

}  // namespace

void drawQuad(SDL_Renderer* renderer, SDL_Texture* texture, const Affine& toOutput, float w, float h, SDL_Color color) {
    if (color.a == 0 || w <= 0 || h <= 0) return;
    if (axisAligned(toOutput)) drawStraight(renderer, texture, toOutput, w, h, color);
    else drawTurned(renderer, texture, toOutput, w, h, color);
}

}  // namespace vantor
