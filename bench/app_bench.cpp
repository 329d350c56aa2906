// The whole program on the shipped scenes: cold start, peak memory, and the cost of a frame while
// the finale, the beeping loop, a summon and a gun sequence all run at once.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <filesystem>

#include "app/paths.h"
#include "backend/ads/ad_settings.h"
#include "backend/ads/simulated_ads.h"
#include "budget.h"
#include "platform/assets/asset_store.h"
#include "platform/input.h"
#include "platform/registry.h"
#include "platform/scene/scene_files.h"
#include "platform/world.h"
#include "backend/openal/al_context.h"
#include "backend/openal/openal_audio.h"
#include "backend/render/label_cache.h"
#include "platform/ui/layout.h"
#include "backend/render/scene_renderer.h"
#include "backend/render/sdl_handles.h"
#include "backend/render/sprite_textures.h"

namespace vantor {
namespace {

struct ChildRun {
    double seconds;
    long maxRssKb;
};

// The children's settings live in a directory this run made, never in a system path: the title
// scene writes its settings at start, and the writer replaces the file it is given.
const std::string& scratchSettings() {
    static const std::string path = [] {
        char dir[] = "/tmp/vantor-bench-XXXXXX";
        if (!::mkdtemp(dir)) throw std::runtime_error("cannot make a scratch directory");
        return std::string(dir) + "/settings.json";
    }();
    return path;
}

// Runs vantor-sim headless on the main scene up to its first frame and out again.
ChildRun runHeadlessToFirstFrame() {
    const std::string& settings = scratchSettings();
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::string sim = VANTOR_SIM_PATH;
        execl(sim.c_str(), sim.c_str(), "--headless", "--scene", "Main", "--until", "0", "--settings", settings.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {s, usage.ru_maxrss};
}

void ColdStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        ChildRun r = runHeadlessToFirstFrame();
        state.SetIterationTime(r.seconds);
    }
}
BENCHMARK(ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void PeakMemoryHeadless(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) peak = std::max(peak, runHeadlessToFirstFrame().maxRssKb);
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(PeakMemoryHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

// The window on SDL's offscreen driver with every default asset loaded, for a few seconds; with
// the renderer SDL picks (on a machine without a GPU that is OpenGL through Mesa's software
// rasterizer), and with SDL's own software renderer.
void peakMemoryWindowed(benchmark::State& state, const char* renderDriver) {
    long peak = 0;
    const std::string& settings = scratchSettings();
    for (auto _ : state) {
        pid_t pid = fork();
        if (pid == 0) {
            int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            if (renderDriver) setenv("SDL_RENDER_DRIVER", renderDriver, 1);
            std::string sim = VANTOR_SIM_PATH;
            execl(sim.c_str(), sim.c_str(), "--settings", settings.c_str(), nullptr);
            _exit(127);
        }
        ::sleep(4);
        ::kill(pid, SIGTERM);  // the window takes it as a request to quit
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        peak = std::max(peak, usage.ru_maxrss);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
void PeakMemoryWindowed(benchmark::State& state) { peakMemoryWindowed(state, nullptr); }
void PeakMemoryWindowedSoftware(benchmark::State& state) { peakMemoryWindowed(state, "software"); }
BENCHMARK(PeakMemoryWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemoryWindowedSoftware)->Iterations(1)->Unit(benchmark::kMillisecond);

// A world on the main scene with every long sequence of the devices running.
struct BusyMain {
    World world;
    StubAppServices app;
    AssetStore assets{assetRoot(), generatedRoot(), std::nullopt, world.log()};
    SceneFiles scenes{assetRoot() / "scenes", &assets};
    SimulatedAdService ads{world, loadAdSettings(adSettingsFile(assetRoot(), std::nullopt), world.log())};
    std::int64_t frame = 0;

    BusyMain() {
        world.setApp(&app);
        world.setAnimations(&assets);
        world.setScenes(&scenes);
        world.setAds(&ads);
        if (!scenes.loadByName(world, "Main")) throw std::runtime_error("the main scene does not load");
        step();
        // The crest pad on screen, so its lights animate while its sequences run.
        world.input().click(*world.find("Canvas/Menu/Device_Vantor_Crest_Pad"));
        call("Logic", "VantorCrestPad", [](Component& pad, const ClassInfo& c) {
            for (int h = 1; h <= 9; ++h) c.op("Modern" + std::to_string(h) + "_Active")->invoke(pad, {});
            c.op("FinalValorRiderAcrive")->invoke(pad, {});  // the finale (14.15 s)
            c.op("StartPiPiPiLoop")->invoke(pad, {});        // and the beeping loop again
            c.op("Modern4_Active")->invoke(pad, {});         // a hero selected in finale mode
            c.op("VantorFuntionSummoning")->invoke(pad, {}); // and summoned
        });
        world.find("Canvas/Stage/Device/Fit/Ostrel/OstrelDriver/Cards/Modern1_Card")->SetActive(true);
        world.find("Canvas/Stage/Device/Fit/Ostrel/OstrelDriver/Cards/FAR_Modern1_Card")->SetActive(true);
        call("Logic", "OstrelCard", [](Component& gun, const ClassInfo& c) { c.op("Driver")->invoke(gun, {}); });
    }
    template <class F>
    void call(const char* path, const char* type, F f) {
        for (auto& c : world.find(path)->components())
            if (Registry::instance().of(*c)->name == type) f(*c, *Registry::instance().of(*c));
    }
    void step() { world.runFrame(frameTime(frame++, 120)); }
};

void SteadyFrameWhileEverythingRuns(benchmark::State& state) {
    BusyMain busy;
    for (auto _ : state) busy.step();
    state.counters["routines"] = static_cast<double>(busy.world.pendingRoutines());
}
// 240 frames: two seconds, well inside the finale and the gun's answer.
BENCHMARK(SteadyFrameWhileEverythingRuns)->Iterations(240)->Unit(benchmark::kMicrosecond);

// The same busy frame, drawn as headless screenshots and the software renderer draw it.
void SteadyFrameDrawnInSoftware(benchmark::State& state) {
    BusyMain busy;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SpriteTextures sprites(renderer.get(), busy.assets, busy.world.log());
    LabelCache labels(renderer.get(), busy.world.log());
    SceneRenderer scene(renderer.get(), sprites, labels);
    busy.world.renderStep = [&] {
        scene.draw(busy.world, 1280, 720);
        SDL_RenderFlush(renderer.get());
    };
    for (int warm = 0; warm < 12; ++warm) busy.step();  // every look drawn once
    for (auto _ : state) busy.step();
    busy.world.renderStep = nullptr;
}
BENCHMARK(SteadyFrameDrawnInSoftware)->Iterations(240)->Unit(benchmark::kMicrosecond);

// Touch to sound on the shipped main scene: a tap on the belt's handle at a random moment within a
// frame, to the first loud sample of its set sound in the mixed output (OpenAL's loopback device,
// mixed frame by frame at 120 fps as the headless renderer does).
void TouchToSoundOnTheBelt(benchmark::State& state) {
    constexpr int kFps = 120, kRate = 48000;
    std::string why;
    auto context = AlContext::openLoopback(kRate, why);
    if (!context) return state.SkipWithError(why.c_str());
    AlContext& mixer = *context;
    BusyMain busy;
    OpenALAudio audio(std::move(context), busy.assets, busy.world.log());
    if (!audio.load("belt/set").empty()) return state.SkipWithError("belt/set is not built");
    busy.world.setAudio(&audio);
    Object& handle = *busy.world.find("Canvas/Stage/Device/Fit/Vantor/VantorDriver/Handle");
    busy.world.input().click(*busy.world.find("Canvas/Menu/Device_Vantor"));
    float hx, hy;
    Placement p = placementOf(handle);
    p.toCanvas.apply(p.width / 2, p.height / 2, hx, hy);

    std::mt19937 rng(5);
    std::vector<std::int16_t> chunk;
    std::int64_t mixed = frameTime(busy.frame, kFps) * kRate / 1'000'000;
    double worst = 0;
    for (auto _ : state) {
        for (int quiet = 0; quiet < 30; ++quiet) busy.step();  // the last press's sound has ended
        mixed = frameTime(busy.frame, kFps) * kRate / 1'000'000;
        Micros tap = frameTime(busy.frame, kFps) + std::uniform_int_distribution<Micros>(1, 1'000'000 / kFps)(rng);
        bool tapped = false;
        std::int64_t heard = -1;
        busy.world.inputStep = [&] {
            if (!tapped && busy.world.now() >= tap) tapped = true, busy.world.input().tapAt(hx, hy);
        };
        while (heard < 0 && busy.frame < 10'000'000) {
            busy.step();
            std::int64_t until = frameTime(busy.frame, kFps) * kRate / 1'000'000;
            chunk.assign(static_cast<std::size_t>(until - mixed) * 2, 0);
            mixer.render(chunk.data(), static_cast<int>(until - mixed));
            for (std::size_t i = 0; tapped && heard < 0 && i < chunk.size(); ++i)
                if (std::abs(chunk[i]) > 1000) heard = mixed + static_cast<std::int64_t>(i / 2);
            mixed = until;
        }
        busy.world.inputStep = nullptr;
        worst = std::max(worst, (static_cast<double>(heard) / kRate - static_cast<double>(tap) / 1e6) * 1000);
    }
    busy.world.setAudio(nullptr);
    state.counters["worst_ms"] = worst;
}
BENCHMARK(TouchToSoundOnTheBelt)->Iterations(100)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kBudgets = [] {
    // One frame at 120 fps plus one 5 ms mixing period of the speakers.
    bench::budgets()["TouchToSoundOnTheBelt"] = {1000.0 / 120 + 5, "worst_ms", "ms"};
    bench::budgets()["SteadyFrameDrawnInSoftware"] = {8'000, ""};
    bench::budgets()["ColdStartToFirstFrame"] = {100'000, ""};
    bench::budgets()["PeakMemoryHeadless"] = {60, "peak_MB", "MB"};
    bench::budgets()["PeakMemoryWindowed"] = {150, "peak_MB", "MB"};
    bench::budgets()["PeakMemoryWindowedSoftware"] = {150, "peak_MB", "MB"};
    bench::budgets()["SteadyFrameWhileEverythingRuns"] = {500, ""};
    return true;
}();

}  // namespace
}  // namespace vantor

VANTOR_BENCH_MAIN()
