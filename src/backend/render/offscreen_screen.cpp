#include "backend/render/offscreen_screen.h"

#include <SDL_image.h>

#include "backend/render/advert_overlay.h"
#include "platform/assets/asset_store.h"

namespace vantor {

OffscreenScreen::OffscreenScreen(int width, int height, const AssetStore& assets, Log& log)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        failure_ = std::string("the software renderer cannot start: ") + SDL_GetError();
        return;
    }
    sprites_ = std::make_unique<SpriteTextures>(renderer_.get(), assets, log);
    labels_ = std::make_unique<LabelCache>(renderer_.get(), log);
    scene_ = std::make_unique<SceneRenderer>(renderer_.get(), *sprites_, *labels_);
}

OffscreenScreen::~OffscreenScreen() {
    // Textures belong to the renderer: free them first.
    scene_.reset();
    labels_.reset();
    sprites_.reset();
    renderer_.reset();
    surface_.reset();
    IMG_Quit();
}

std::vector<std::string> OffscreenScreen::preload(const AssetStore& assets) {
    std::vector<std::string> problems;
    if (!sprites_) return problems;
    for (auto& [name, entry] : assets.sprites())
        if (std::string p = sprites_->load(name); !p.empty()) problems.push_back(p);
    return problems;
}

const SDL_Surface* OffscreenScreen::draw(const World& world, const AdvertOverlay* advert) {
    if (!scene_) return nullptr;
    scene_->draw(world, surface_->w, surface_->h);
    if (advert && advert->showing()) advert->draw(renderer_.get(), *labels_, surface_->w, surface_->h);
    SDL_RenderFlush(renderer_.get());
    return surface_.get();
}

bool OffscreenScreen::capture(const World& world, const AdvertOverlay* advert, const std::filesystem::path& file, std::string& why) {
    if (!draw(world, advert)) return why = failure_, false;
    if (IMG_SavePNG(surface_.get(), file.c_str()) != 0) return why = std::string("cannot be written (") + IMG_GetError() + ")", false;
    return true;
}

}  // namespace vantor
