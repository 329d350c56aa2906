#include "backend/render/quad_painter.h"

#include <algorithm>
#include <cmath>

#include "backend/render/quad.h"

namespace vantor {

namespace {

// Looks closer than this (in output pixels and shear) are the same look.
long quantise(float v) { return std::lround(v * 1024.f); }

constexpr std::size_t kMaxLooks = 4096;

}  // namespace

QuadPainter::QuadPainter(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!software_) return;
    // Translucent or turned fills are looks of a white texel, so they are made once as well.
    SurfacePtr texel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (texel) {
        SDL_FillRect(texel.get(), nullptr, 0xffffffffu);
        white_.reset(SDL_CreateTextureFromSurface(renderer, texel.get()));
    }
}

// A look's picture: the quad under the linear part of its map, scaled, turned and tinted once,
// its corner at whole pixels from the quad's origin.
QuadPainter::Look QuadPainter::makeLook(SDL_Texture* texture, const Affine& m, float w, float h, SDL_Color color) {
    Look look;
    // The quad's corners under the linear part of the map, and the box around them.
    Affine linear{m.a, m.b, m.c, m.d, 0, 0};
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) linear.apply(corners[i][0], corners[i][1], xs[i], ys[i]);
    float left = std::floor(*std::min_element(xs, xs + 4)), top = std::floor(*std::min_element(ys, ys + 4));
    int pw = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4) - left));
    int ph = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4) - top));
    if (pw <= 0 || ph <= 0 || pw > 8192 || ph > 8192) return look;

    TexturePtr picture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph));
    if (!picture) return look;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_Rect clip;
    SDL_bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderTarget(renderer_, picture.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Copied, not blended: the look holds the tinted texels themselves, alpha and all.
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    drawQuad(renderer_, texture, Affine::translate(-left, -top) * linear, w, h, color);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
    SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    look.picture = std::move(picture);
    look.left = left;
    look.top = top;
    return look;
}

void QuadPainter::draw(SDL_Texture* texture, const Affine& m, float w, float h, SDL_Color color) {
    if (color.a == 0 || w <= 0 || h <= 0) return;
    bool straight = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d > 0;
    if (!texture && (color.a < 255 || !straight)) texture = white_.get();
    if (!software_ || !texture) return drawQuad(renderer_, texture, m, w, h, color);
    // Every textured quad goes through a look, the first time it is drawn too and when the
    // looks are full: a picture scaled straight into place lands at a fraction of a pixel and
    // is cut by the frame's clip before it is scaled, so it would differ at its edges from the
    // same picture drawn as a look, and what a screenshot showed would depend on what was drawn
    // before it.
    Uint32 tint = (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) | color.a;
    Key key{texture, quantise(m.a), quantise(m.b), quantise(m.c), quantise(m.d), quantise(w), quantise(h), tint};
    auto found = looks_.find(key);
    Look once;
    Look* look = nullptr;
    if (found != looks_.end()) {
        look = &found->second;
    } else {
        once = makeLook(texture, m, w, h, color);
        if (!once.picture) return drawQuad(renderer_, texture, m, w, h, color);
        look = looks_.size() < kMaxLooks ? &(looks_[key] = std::move(once)) : &once;
    }
    look->used = true;
    int pw = 0, ph = 0;
    SDL_QueryTexture(look->picture.get(), nullptr, nullptr, &pw, &ph);
    SDL_Rect at{static_cast<int>(std::lround(m.e + look->left)), static_cast<int>(std::lround(m.f + look->top)), pw, ph};
    SDL_RenderCopy(renderer_, look->picture.get(), nullptr, &at);
}

void QuadPainter::endFrame() {
    std::erase_if(looks_, [](auto& kv) { return !kv.second.used; });
    for (auto& [key, look] : looks_) look.used = false;
}

}  // namespace vantor
