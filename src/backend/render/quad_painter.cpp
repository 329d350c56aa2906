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

QuadPainter::Look* QuadPainter::lookFor(SDL_Texture* texture, const Affine& m, float w, float h, SDL_Color color) {
    Uint32 tint = (Uint32(color.r) << 24) | (Uint32(color.g) << 16) | (Uint32(color.b) << 8) | color.a;
    Key key{texture, quantise(m.a), quantise(m.b), quantise(m.c), quantise(m.d), quantise(w), quantise(h), tint};
    auto found = looks_.find(key);
    if (found != looks_.end() && found->second.picture) {
        found->second.used = true;
        return &found->second;
    }
    if (looks_.size() >= kMaxLooks) return nullptr;
    // A plain picture drawn only once (a still screen's first frame) is cheaper drawn straight
    // than made into a look of its own: that costs a fresh picture the size of the quad. It
    // becomes a look when a later frame draws it again, as frames of an animation do.
    bool plain = m.b == 0 && m.c == 0 && color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    if (plain && found == looks_.end()) {
        looks_[key].used = true;
        return nullptr;
    }
    // The quad's corners under the linear part of the map, and the box around them.
    Affine linear{m.a, m.b, m.c, m.d, 0, 0};
    const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    float xs[4], ys[4];
    for (int i = 0; i < 4; ++i) linear.apply(corners[i][0], corners[i][1], xs[i], ys[i]);
    float left = std::floor(*std::min_element(xs, xs + 4)), top = std::floor(*std::min_element(ys, ys + 4));
    int pw = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4) - left));
    int ph = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4) - top));
    if (pw <= 0 || ph <= 0 || pw > 8192 || ph > 8192) return nullptr;

    TexturePtr picture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pw, ph));
    if (!picture) return nullptr;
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
    Look& look = looks_[key];
    look.used = true;
    look.picture = std::move(picture);
    look.left = left;
    look.top = top;
    return &look;
}

void QuadPainter::draw(SDL_Texture* texture, const Affine& m, float w, float h, SDL_Color color) {
    if (color.a == 0 || w <= 0 || h <= 0) return;
    bool straight = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d > 0;
    if (!texture && (color.a < 255 || !straight)) texture = white_.get();
    if (!software_ || !texture) return drawQuad(renderer_, texture, m, w, h, color);
    Look* look = lookFor(texture, m, w, h, color);
    if (!look) return drawQuad(renderer_, texture, m, w, h, color);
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
