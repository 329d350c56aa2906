#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "backend/assets/asset_limits.h"
#include "backend/render/load_deadline.h"
#include "backend/render/sdl_handles.h"

namespace vantor {

class AssetStore;
class Log;

// The sprites' pictures as textures of one renderer, decoded when first drawn. A sprite whose
// picture cannot be had draws as a checkered placeholder. The decoded pictures are held to a
// budget: past it, the pictures drawn longest ago give way at the end of a frame (never one the
// frame drew) and are decoded again when next drawn, so a session through every deck page and
// device holds only what recent screens show.
class SpriteTextures {
public:
    static constexpr std::size_t kDefaultBudgetBytes = kPictureBudgetBytes;
    SpriteTextures(SDL_Renderer* renderer, const AssetStore& assets, Log& log, std::size_t budgetBytes = kDefaultBudgetBytes);

    // Decodes a sprite now; returns what is wrong with its shipped picture, or nothing.
    std::string load(const std::string& name);
    // A sprite's texture, decoded on first use (a problem then is a warning); never null. It
    // stays valid until the next endFrame.
    SDL_Texture* get(const std::string& name);
    // Ends a frame: drops the pictures drawn longest ago while over the budget.
    void endFrame();
    std::size_t heldBytes() const { return bytes_; }
    // Pictures are decoded in get only while `deadline` allows (none: always); the others draw
    // as the placeholder until a later frame decodes them.
    void setDeadline(LoadDeadline* deadline) { deadline_ = deadline; }

private:
    struct Entry {
        TexturePtr texture;  // null: no picture, the placeholder stands in
        std::size_t bytes = 0;
        std::uint64_t drawnIn = 0;
    };
    SDL_Renderer* renderer_;
    const AssetStore& assets_;
    Log& log_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 1;
    std::map<std::string, Entry> textures_;
    TexturePtr placeholder_;
    LoadDeadline* deadline_ = nullptr;
};

}  // namespace vantor
