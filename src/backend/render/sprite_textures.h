#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "backend/render/sdl_handles.h"

namespace vantor {

class AssetStore;
class Log;

// The sprites' pictures as textures of one renderer, each decoded once. A sprite whose picture
// cannot be had draws as a checkered placeholder.
class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer* renderer, const AssetStore& assets, Log& log);

    // Decodes a sprite now; returns what is wrong with its shipped picture, or nothing.
    std::string load(const std::string& name);
    // A sprite's texture, decoded on first use (a problem then is a warning); never null.
    SDL_Texture* get(const std::string& name);

private:
    SDL_Renderer* renderer_;
    const AssetStore& assets_;
    Log& log_;
    std::map<std::string, TexturePtr> textures_;  // null: no picture, the placeholder stands in
    TexturePtr placeholder_;
};

}  // namespace vantor
