/*
 * Renders the world into a memory surface with SDL's software renderer and can save that picture
 * as a PNG. The constructor builds a chain from surface to renderer to caches to scene, and if the
 * renderer cannot start it leaves the rest null and records why. Later calls test those pointers:
 * draw returns null and capture passes the recorded reason on. The surface is reused, so each draw
 * overwrites the picture returned before.
 */
#include "backend/render/offscreen_screen.h"

#include <SDL_image.h>

#include "backend/render/advert_overlay.h"
#include "platform/assets/asset_store.h"
#include "platform/output_file.h"
#include "platform/world.h"

namespace vantor {

namespace {

// The PNG encoder writes into memory, and the file is written by us: SDL's file writer passes
// over a failed write (a full disk) and reports success with a short file.
bool encodePng(SDL_Surface* picture, std::string& bytes) {
    // Only write and close are filled in, so this stream serves a writer that goes straight
    // through without seeking or reading. The string must outlive it.
    SDL_RWops* out = SDL_AllocRW();
    if (!out) return false;
    out->hidden.unknown.data1 = &bytes;
    out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // The count of items, not bytes, is what SDL expects back; a smaller number would mean a
        // failed write.
        return count;
    };
    out->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    };
    // The last argument has SDL_image close the stream when done, which frees it through the close
    // function above.
    return IMG_SavePNG_RW(picture, out, 1) == 0;
}

}  // namespace

OffscreenScreen::OffscreenScreen(int width, int height, const AssetStore& assets, Log& log)
    : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
    // The renderer draws straight into the surface's pixels, so the surface has to outlive it.
    if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!renderer_) {
        failure_ = std::string("the software renderer cannot start: ") + SDL_GetError();
        return;
    }
    // The scene renderer is given both caches, so they are built before it.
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
    // Without a renderer there is nothing to load into; the empty list then does not mean the
    // pictures are good, and failure() holds the reason.
    if (!sprites_) return problems;
    for (auto& [name, entry] : assets.sprites())
        if (std::string p = sprites_->load(name); !p.empty()) problems.push_back(p);
    return problems;
}

const SDL_Surface* OffscreenScreen::draw(const World& world, const AdvertOverlay* advert) {
    if (!scene_) return nullptr;
    scene_->draw(world, surface_->w, surface_->h);
    if (advert && advert->showing()) advert->draw(renderer_.get(), *labels_, surface_->w, surface_->h, world.canvas().width());
    // SDL may queue drawing commands, so they are flushed before anyone reads the surface's
    // pixels.
    SDL_RenderFlush(renderer_.get());
    return surface_.get();
}

bool OffscreenScreen::capture(const World& world, const AdvertOverlay* advert, const std::filesystem::path& file, std::string& why) {
    if (!draw(world, advert)) return why = failure_, false;
    std::string png;
    // Encoding finishes in memory first, so an encoder failure returns before the file is touched.
    if (!encodePng(surface_.get(), png)) return why = std::string("cannot be made (") + IMG_GetError() + ")", false;
    return writeWholeFile(file, png, why);
}

}  // namespace vantor
