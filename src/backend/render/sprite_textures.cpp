/*
 * Turns sprite names into textures and keeps a running total of their bytes. A lookup that misses
 * goes through the decoder, which records an entry whether or not a picture came out, so later
 * lookups find an answer without touching the files. Each lookup stamps its entry with the current
 * frame number, and the end of the frame uses those stamps to choose what to drop.
 */
#include "backend/render/sprite_textures.h"

#include <SDL_image.h>

#include "backend/assets/asset_limits.h"
#include "backend/assets/asset_loading.h"
#include "platform/input_file.h"
#include "platform/assets/asset_store.h"
#include "platform/log.h"

namespace vantor {

namespace {

TexturePtr checkerTexture(SDL_Renderer* renderer) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    // The pitch is in bytes, so a quarter of it steps one row of 32-bit pixels. Squares are 4
    // pixels wide: (5, 1) gives 1 + 0, odd, magenta; (5, 6) gives 1 + 1, even, dark grey.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) px[y * (s->pitch / 4) + x] = ((x / 4 + y / 4) % 2) ? 0xffff00ffu : 0xff202020u;
    TexturePtr t(SDL_CreateTextureFromSurface(renderer, s.get()));
    if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, const AssetStore& assets, Log& log, std::size_t budgetBytes)
    : renderer_(renderer), assets_(assets), log_(log), budget_(budgetBytes), placeholder_(checkerTexture(renderer)) {}

std::string SpriteTextures::load(const std::string& name) {
    if (textures_.count(name)) return {};
    AssetDecoder<SDL_Texture*> decode = [this](const std::filesystem::path& file, std::string& why) -> std::optional<SDL_Texture*> {
        // Read within the limit and checked from its header before it is decoded.
        std::string bytes;
        if (!readInputFile(file, kPictureBudgetBytes, bytes, why)) return std::nullopt;
        if (auto refused = pictureRefusal(bytes)) return why = *refused, std::nullopt;
        // SDL reads straight from `bytes` without copying, so the string must outlive this call;
        // the final 1 closes the stream even on failure.
        SurfacePtr surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
        if (!surface) return why = IMG_GetError(), std::nullopt;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
        if (!texture) return why = SDL_GetError(), std::nullopt;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    };
    std::string problem;
    auto texture = loadAsset("sprite", name, assets_.spriteSources(name), decode, log_, problem);
    // A failed decode leaves a null texture with zero bytes, so its problem is reported once and
    // not at every draw.
    Entry& entry = textures_[name];
    entry.texture.reset(texture.value_or(nullptr));
    entry.drawnIn = frame_;
    int w = 0, h = 0;
    if (entry.texture && SDL_QueryTexture(entry.texture.get(), nullptr, nullptr, &w, &h) == 0)
        entry.bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    bytes_ += entry.bytes;
    return problem;
}

SDL_Texture* SpriteTextures::get(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) {
        // Leaves no entry behind, so the name still counts as untried.
        if (deadline_ && !deadline_->allows()) return placeholder_.get();
        if (std::string problem = load(name); !problem.empty()) log_.warning(problem + "; drawn as a placeholder");
        it = textures_.find(name);
    }
    it->second.drawnIn = frame_;
    return it->second.texture ? it->second.texture.get() : placeholder_.get();
}

void SpriteTextures::endFrame() {
    if (bytes_ > budget_) {
        std::multimap<std::uint64_t, std::map<std::string, Entry>::iterator> byAge;
        // Entries without bytes stay: dropping them would free nothing and forget the failure.
        for (auto it = textures_.begin(); it != textures_.end(); ++it)
            if (it->second.bytes && it->second.drawnIn != frame_) byAge.emplace(it->second.drawnIn, it);
        for (auto& [age, it] : byAge) {
            if (bytes_ <= budget_) break;
            bytes_ -= it->second.bytes;
            textures_.erase(it);
        }
    }
    // Advanced last, since the stamps above are compared with the frame just drawn.
    ++frame_;
}

}  // namespace vantor
