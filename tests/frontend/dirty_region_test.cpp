// Drawing only what changed must leave the same pixels as drawing everything: frames drawn in
// part over the last one are compared with frames drawn whole, after every kind of change.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/paths.h"
#include "backend/render/dirty_region.h"
#include "backend/render/label_cache.h"
#include "backend/render/scene_renderer.h"
#include "backend/render/sdl_handles.h"
#include "backend/render/sprite_textures.h"
#include "platform/assets/asset_store.h"
#include "platform/ui/layout_sizes.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/fixture.h"

namespace vantor {
namespace {

constexpr int kW = 960, kH = 600;

// An output and what draws into it.
struct Output {
    // Members are initialised in declaration order, whatever this list says: the renderer needs
    // the surface, and the scene needs the renderer, sprites and labels. Destruction runs in
    // reverse, so the surface and renderer outlast what was built on them.
    explicit Output(const AssetStore& assets, Log& log)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())),
          sprites(renderer.get(), assets, log),
          labels(renderer.get(), log),
          scene(renderer.get(), sprites, labels) {}
    SurfacePtr surface;
    RendererPtr renderer;
    SpriteTextures sprites;
    LabelCache labels;
    SceneRenderer scene;
    std::uint32_t at(int x, int y) const {
        // The pitch is in bytes, so dividing by 4 gives the pixels per row: with a pitch of 3840,
        // pixel (5, 2) is at index 2 * 960 + 5 = 1925. The mask drops alpha, leaving only colour
        // to compare.
        return static_cast<const std::uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffffu;
    }
};

TEST(DirtyRegionTest, APartDrawnOverTheLastFrameEqualsTheWholeFrameDrawn) {
    test::TestWorld tw;
    tw.load(test::readFile(test::testFile("frontend/fixtures/screen.json")));
    AssetStore assets(assetRoot(), generatedRoot(), std::nullopt, tw.world.log());
    // Each output has its own sprites and labels because an SDL texture belongs to the renderer
    // that created it.
    Output part(assets, tw.world.log()), whole(assets, tw.world.log());
    DirtyRegion dirty;
    auto frame = [&](bool& wasPart) {
        auto drawables = collectDrawables(tw.world);
        SDL_Rect area = dirty.update(drawables, kW, kH, kCanvasWidth);
        // False covers two cases, an area of the full window and an empty one; both pass a null
        // area to the draw below.
        wasPart = area.w > 0 && !(area.w == kW && area.h == kH);
        part.scene.draw(drawables, kW, kH, kCanvasWidth, wasPart ? &area : nullptr);
        // SDL may batch draw commands, so they are flushed before the surface's pixels are read
        // directly.
        SDL_RenderFlush(part.renderer.get());
        whole.scene.draw(drawables, kW, kH, kCanvasWidth);
        SDL_RenderFlush(whole.renderer.get());
    };
    bool wasPart = false;
    frame(wasPart);
    EXPECT_FALSE(wasPart) << "the first frame is drawn whole";

    // The changes pile up: each is applied to the scene the earlier ones left, and drawn over the
    // pixels already there.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"shown", [&] { tw.world.find("Badge")->SetActive(true); }},
        {"hidden", [&] { tw.world.find("Red")->SetActive(false); }},
        {"recoloured", [&] { tw.world.find("Plain")->getComponent<Image>()->color_ = Color{0, 0.5f, 1, 1}; }},
        {"moved", [&] { tw.world.find("Under")->transform().setLocalPosition({-40, 30, 0}); }},
        {"turned", [&] { tw.world.find("Turned")->transform().setLocalRotation(fromZAngle(0.3f)); }},
        {"text changed", [&] { tw.world.find("Label")->getComponent<Text>()->text = "HI"; }},
        {"translucent over others", [&] { tw.world.find("Glass")->transform().setLocalPosition({60, 0, 0}); }},
    };
    for (auto& c : changes) {
        c.apply();
        frame(wasPart);
        EXPECT_TRUE(wasPart) << c.what << ": a small change is drawn in part";
        int differing = 0;
        // The whole window is compared, not just the redrawn area, so a changed pixel that the
        // area missed counts too.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differing += part.at(x, y) != whole.at(x, y);
        EXPECT_EQ(differing, 0) << c.what;
    }
    frame(wasPart);
    EXPECT_FALSE(wasPart) << "nothing changed: nothing to draw";
}

}  // namespace
}  // namespace vantor
