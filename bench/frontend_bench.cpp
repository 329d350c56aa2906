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
        for (auto _ : state) {
            scene.draw(world, 1280, 720);
            SDL_RenderFlush(renderer.get());
        }
    }
    state.counters["sprites"] = kSprites;
}
BENCHMARK(DrawFrameOf500Sprites)->Unit(benchmark::kMicrosecond);

// A tap at a random moment within a frame on a button that plays a beep; the latency runs from
// the tap's moment to the first loud sample the loopback mixes. Frames at 120 fps are mixed as
// the headless renderer does, frame by frame.
void TouchToSound(benchmark::State& state) {
    constexpr int kFps = 120, kRate = 48000;
    std::string why;
    auto context = AlContext::openLoopback(kRate, why);
    if (!context) return state.SkipWithError(why.c_str());
    AlContext& mixer = *context;
    World world;
    AssetStore assets(assetRoot(), generatedRoot(), std::nullopt, world.log());
    OpenALAudio audio(std::move(context), assets, world.log());
    if (!audio.load("ui/beep").empty()) return state.SkipWithError("ui/beep is not built");
    world.setAudio(&audio);
    Object& button = world.createRoot("Button");
    button.setRect(Rect{0, 0, 200, 200});
    button.addComponent<Image>();
    auto& player = button.addComponent<AudioSource>();
    player.clip_ = Clip{"ui/beep"};
    auto& b = button.addComponent<Button>();
    b.onClick().addListener([&player] { player.Play(); });
    world.activate(button);

    std::mt19937 rng(3);
    std::vector<std::int16_t> chunk;
    std::int64_t frame = 0, mixed = 0;
    double worst = 0;
    for (auto _ : state) {
        player.Stop();
        Micros tap = frameTime(frame, kFps) + std::uniform_int_distribution<Micros>(1, 1'000'000 / kFps)(rng);
        bool tapped = false;
        std::int64_t heard = -1;
        world.inputStep = [&] {
            if (!tapped && world.now() >= tap) tapped = true, world.input().tapAt(100, 100);
        };
        while (heard < 0 && frame < 1'000'000) {
            world.runFrame(frameTime(frame, kFps));
            std::int64_t until = frameTime(++frame, kFps) * kRate / 1'000'000;
            chunk.assign(static_cast<std::size_t>(until - mixed) * 2, 0);
            mixer.render(chunk.data(), static_cast<int>(until - mixed));
            for (std::size_t i = 0; tapped && heard < 0 && i < chunk.size(); ++i)
                if (std::abs(chunk[i]) > 1000) heard = mixed + static_cast<std::int64_t>(i / 2);
            mixed = until;
        }
        worst = std::max(worst, (static_cast<double>(heard) / kRate - static_cast<double>(tap) / 1e6) * 1000);
    }
    world.inputStep = nullptr;
    world.setAudio(nullptr);
    state.counters["worst_ms"] = worst;
}
BENCHMARK(TouchToSound)->Iterations(200)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool kBudgets = [] {
    bench::budgets()["DrawFrameOf500Sprites"] = {8000, ""};
    // One frame at 120 fps plus one 5 ms mixing period of the speakers.
    bench::budgets()["TouchToSound"] = {1000.0 / 120 + 5, "worst_ms", "ms"};
    return true;
}();

}  // namespace
}  // namespace vantor

VANTOR_BENCH_MAIN()
