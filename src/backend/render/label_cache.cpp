/*
 * Turns texts into textures and keeps them from frame to frame. A lookup that misses opens or
 * reuses a font, renders the text in white and stores the result; each lookup marks its entry as
 * used, and endFrame drops the unmarked ones. The caller therefore has to call endFrame once per
 * drawn frame, after the last get, and must not hold a returned texture past the frame that drops
 * it.
 */
#include "backend/render/label_cache.h"

#include <algorithm>

#include "platform/log.h"

namespace vantor {

LabelCache::LabelCache(SDL_Renderer* renderer, Log& log, std::string fontFile)
    : renderer_(renderer), log_(log), fontFile_(std::move(fontFile)), ttfReady_(TTF_Init() == 0) {}

LabelCache::~LabelCache() {
    // Fonts must be closed before TTF_Quit, which ends the library they belong to.
    labels_.clear();
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* LabelCache::font(int pixelSize) {
    // A null font is remembered as well, so a size that failed is not opened again on every call.
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    // The 33rd size closes all the open fonts. Labels already made are unaffected, since they hold
    // textures and not fonts.
    if (fonts_.size() >= 32) {  // sizes that animate would otherwise keep every font open
        for (auto& [size, f] : fonts_)
            if (f) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = ttfReady_ ? TTF_OpenFont(fontFile_.c_str(), pixelSize) : nullptr;
    if (!f && !warned_) {
        warned_ = true;
        log_.warning("labels: font " + fontFile_ + " cannot be opened (" + TTF_GetError() + "); texts are not drawn");
    }
    return fonts_[pixelSize] = f;
}

LabelCache::Label LabelCache::get(const std::string& text, int pixelSize, int wrapWidth, Align align) {
    if (text.empty() || pixelSize < 1) return {};
    pixelSize = std::min(pixelSize, 1024);
    wrapWidth = std::max(wrapWidth, 1);
    // The numbers come first and the text last, so spaces or digits in the text cannot make two
    // different requests share a key.
    std::string key = std::to_string(pixelSize) + ' ' + std::to_string(wrapWidth) + ' ' +
                      std::to_string(static_cast<int>(align)) + ' ' + text;
    auto it = labels_.find(key);
    if (it == labels_.end()) {
        // Only a miss asks the deadline. Nothing is stored on a refusal, so a later frame tries
        // again.
        if (deadline_ && !deadline_->allows()) return {};
        Entry entry;
        if (TTF_Font* f = font(pixelSize)) {
            // Alignment is a setting of the font, which labels of the same size share, so it is
            // set before each rendering.
            TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_CENTER);
            SurfacePtr s(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth)));
            if (s) {
                entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
                entry.width = s->w;
                entry.height = s->h;
                if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            }
        }
        // A failed rendering is stored too, as an entry without a texture, and is not retried
        // while the label stays in use.
        it = labels_.emplace(std::move(key), std::move(entry)).first;
    }
    it->second.used = true;
    return {it->second.texture.get(), it->second.width, it->second.height};
}

void LabelCache::endFrame() {
    std::erase_if(labels_, [](auto& kv) { return !kv.second.used; });
    for (auto& [key, entry] : labels_) entry.used = false;
}

}  // namespace vantor
