// The front end's budgets: drawing a busy frame with the software renderer, and the time from a
// touch to the first sound it makes in the mixed output.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "app/paths.h"
#include "backend/openal/al_context.h"
#include "backend/openal/openal_audio.h"
#include "backend/render/label_cache.h"
#include "backend/render/scene_renderer.h"
#include "backend/render/sdl_handles.h"
#include "backend/render/sprite_textures.h"
#include "budget.h"
#include "changed_pixels.h"
#include "tap_to_sample.h"
#include "platform/assets/asset_store.h"
#include "platform/audio/audio_source.h"
#include "platform/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/world.h"

namespace vantor {
namespace {

constexpr int kSprites = 500;

// 500 sprites of 100x100 canvas pixels scattered over the canvas (more than twice its area),
// a quarter of them turned and a third translucent, drawn at 1280x720 by the software renderer.
void DrawFrameOf500Sprites(benchmark::State& state) {
    World world;
    AssetStore assets(assetRoot(), generatedRoot(), std::nullopt, world.log());
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(0, 1800), y(0, 960), turn(-0.5f, 0.5f);
    Object& root = world.createRoot("Stage");
    for (int i = 0; i < kSprites; ++i) {
        Object& o = root.addChild("S" + std::to_string(i));
        o.setRect(Rect{x(rng), y(rng), 100, 100});
        if (i % 4 == 0) o.transform().loadLocal({}, fromZAngle(turn(rng)), {1, 1, 1});
        auto& image = o.addComponent<Image>();
        image.sprite_ = Sprite{i % 2 ? "ui/button" : "ui/led"};
        image.color_ = Color{1, 1, 1, i % 3 ? 1.f : 0.7f};
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    {
        SpriteTextures sprites(renderer.get(), assets, world.log());
        LabelCache labels(renderer.get(), world.log());
        SceneRenderer scene(renderer.get(), sprites, labels);
        // Placeholders would be drawn faster than the real pictures.
        for (const char* name : {"ui/button", "ui/led"})
            if (std::string problem = sprites.load(name); !problem.empty()) return state.SkipWithError(problem.c_str());
        auto draw = [&] {
            scene.draw(world, 1280, 720);
            SDL_RenderFlush(renderer.get());
        };
        for (auto _ : state) draw();
        // The sprites cover more than twice the canvas: a frame that leaves pixels as they were
        // drew less than it was timed for.
        auto drawn = bench::pixelsChangedBy(surface.get(), draw);
        if (std::string why = bench::lessThanAFullFrame(drawn, 1280, 720); !why.empty()) return state.SkipWithError(why.c_str());
        state.counters["pixels_changed"] = static_cast<double>(drawn.changed);
    }
    state.counters["sprites"] = kSprites;
}
BENCHMARK(DrawFrameOf500Sprites)->Unit(benchmark::kMicrosecond);

// A finger landing at a random moment within a frame on a button that plays a beep as it is
// pressed, to the first loud sample of the beep in the offline mix (see tap_to_sample.h).
void TapToFirstMixedSample(benchmark::State& state) {
    constexpr int kFps = 120, kRate = 48000;
    std::string why;
    auto context = AlContext::openLoopback(kRate, why);
    if (!context) return state.SkipWithError(why.c_str());
    AlContext& mixer = *context;
    World world;
    AssetStore assets(assetRoot(), generatedRoot(), std::nullopt, world.log());
    OpenALAudio audio(std::move(context), assets, world.log());
    if (std::string problem = audio.load("ui/beep"); !problem.empty()) return state.SkipWithError(problem.c_str());
    world.setAudio(&audio);
    struct Detach {
        World& w;
        ~Detach() { w.setAudio(nullptr); }
    } detach{world};
    Object& button = world.createRoot("Button");
    button.setRect(Rect{0, 0, 200, 200});
    button.addComponent<Image>();
    auto& player = button.addComponent<AudioSource>();
    player.clip_ = Clip{"ui/beep"};
    auto& b = button.addComponent<Button>();
    b.onPress().addListener([&player] { player.Play(); });
    world.activate(button);

    std::mt19937 rng(3);
    std::int64_t frame = 0;
    bench::TapToSample latency(world, mixer, kFps, kRate);
    double worst = 0;
    for (auto _ : state) {
        player.Stop();
        Micros at = frameTime(frame, kFps) + std::uniform_int_distribution<Micros>(1, 1'000'000 / kFps)(rng);
        auto ms = latency.measure([&] { world.runFrame(frameTime(frame++, kFps)); }, frame, at, [&] { world.input().downAt(100, 100); }, why);
        world.input().upAt(100, 100);
        if (!ms) return state.SkipWithError(why.c_str());
        worst = std::max(worst, *ms);
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(TapToFirstMixedSample)->Iterations(200)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool kBudgets = [] {
    bench::budgets()["DrawFrameOf500Sprites"] = {8000, ""};
    // The tap waits for the next frame at 120 fps; the sound starts in that frame's slice.
    bench::budgets()["TapToFirstMixedSample"] = {bench::kTapBudgetMs, "worst_ms", "ms"};
    return true;
}();

}  // namespace
}  // namespace vantor

VANTOR_BENCH_MAIN()
