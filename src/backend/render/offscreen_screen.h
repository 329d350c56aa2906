#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/render/label_cache.h"
#include "backend/render/scene_renderer.h"
#include "backend/render/sdl_handles.h"
#include "backend/render/sprite_textures.h"

namespace vantor {

class AdvertOverlay;
class AssetStore;
class Log;
class World;

// The headless screen: SDL's software renderer drawing into a picture in memory, through the
// same scene renderer as the window, saved as PNG on request. It needs no display.
class OffscreenScreen {
public:
    OffscreenScreen(int width, int height, const AssetStore& assets, Log& log);
    ~OffscreenScreen();
    OffscreenScreen(const OffscreenScreen&) = delete;
    OffscreenScreen& operator=(const OffscreenScreen&) = delete;

    // Empty when the screen is ready, else why it cannot draw.
    const std::string& failure() const { return failure_; }
    // Decodes every sprite the assets name; returns the problems with shipped pictures.
    std::vector<std::string> preload(const AssetStore& assets);
    // Draws the world as it is now, with a shown advert's card over it, and writes the picture.
    bool capture(const World& world, const AdvertOverlay* advert, const std::filesystem::path& file, std::string& why);
    // Draws the world as it is now into the picture and returns it (ARGB8888); null when the
    // screen cannot draw.
    const SDL_Surface* draw(const World& world, const AdvertOverlay* advert);
    const SDL_Surface* picture() const { return surface_.get(); }

private:
    SurfacePtr surface_;
    RendererPtr renderer_;
    std::unique_ptr<SpriteTextures> sprites_;
    std::unique_ptr<LabelCache> labels_;
    std::unique_ptr<SceneRenderer> scene_;
    std::string failure_;
};

}  // namespace vantor
