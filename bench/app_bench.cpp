// The whole program on the shipped scenes: cold start, peak memory, and the cost of a frame while
// the finale, the beeping loop, a summon and a gun sequence all run at once.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <filesystem>

#include "app/paths.h"
#include "backend/ads/ad_settings.h"
#include "backend/ads/simulated_ads.h"
#include "budget.h"
#include "changed_pixels.h"
#include "child_run.h"
#include "scratch_dir.h"
#include "tap_to_sample.h"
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

// The children's settings and standard error live in a directory this run made, never in a
// system path: the title scene writes its settings at start.
bench::ScratchDir& scratch() {
    static bench::ScratchDir dir;
    return dir;
}

// Starts vantor-sim with `args`, its output dropped and its standard error kept in the scratch
// directory for the report; `env` names variables the child sets first.
pid_t spawnSim(const std::vector<std::string>& args, const std::vector<std::pair<const char*, const char*>>& env = {}) {
    std::string sim = VANTOR_SIM_PATH;
    std::vector<std::string> argv{sim};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--settings", scratch().file("settings.json").string()});
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    std::string err = scratch().file("child.err").string();
    pid_t pid = fork();
    if (pid == 0) {
        int out = ::open("/dev/null", O_WRONLY);
        int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(errFd, 2);
        for (auto& [name, value] : env) setenv(name, value, 1);
        execv(raw[0], raw.data());
        _exit(127);
    }
    return pid;
}

// Why a child did not end well, from its wait status and the last line it wrote to stderr.
std::string childFailure(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    std::ifstream in(scratch().file("child.err"));
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) last = line;
    std::string how = WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status)) : "died of signal " + std::to_string(WTERMSIG(status));
    return "vantor-sim " + how + (last.empty() ? "" : ": " + last);
}

// vantor-sim headless on the main scene through its first frame (--until 0) and out again,
// teardown included, fork to exit, with no trace; the scene's load is seen in its trace once.
bench::MainSceneStart& mainSceneStart() {
    static bench::MainSceneStart start(scratch());
    return start;
}

void ColdStartOneFrameAndExit(benchmark::State& state) {
    for (auto _ : state) {
        bench::ChildRun r = mainSceneStart().run();
        if (std::string why = mainSceneStart().checkLoaded(r); !why.empty()) return state.SkipWithError(why.c_str());
        state.SetIterationTime(r.seconds);
    }
}
BENCHMARK(ColdStartOneFrameAndExit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void PeakMemoryHeadless(benchmark::State& state) {
    long peak = 0;
    for (auto _ : state) {
        bench::ChildRun r = mainSceneStart().run();
        if (std::string why = mainSceneStart().checkLoaded(r); !why.empty()) return state.SkipWithError(why.c_str());
        peak = std::max(peak, r.maxRssKb);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(PeakMemoryHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

// The window on SDL's offscreen driver with every default asset loaded, for a few seconds; with
// the renderer SDL picks (on a machine without a GPU that is OpenGL through Mesa's software
// rasterizer), and with SDL's own software renderer. The window must still be running when it is
// asked to quit, and must then quit cleanly: one that failed at once would be small.
void peakMemoryWindowed(benchmark::State& state, const char* renderDriver) {
    long peak = 0;
    for (auto _ : state) {
        std::vector<std::pair<const char*, const char*>> env{{"SDL_VIDEODRIVER", "offscreen"}};
        if (renderDriver) env.emplace_back("SDL_RENDER_DRIVER", renderDriver);
        pid_t pid = spawnSim({}, env);
        if (pid < 0) return state.SkipWithError("cannot run vantor-sim");
        ::sleep(4);
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            return state.SkipWithError(("the window ended before it was asked to quit: " + childFailure(status)).c_str());
        ::kill(pid, SIGTERM);  // the window takes it as a request to quit
        wait4(pid, &status, 0, &usage);
        if (std::string why = childFailure(status); !why.empty()) return state.SkipWithError(why.c_str());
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
        world.input().click(object("Canvas/Menu/Device_Vantor_Crest_Pad"));
        for (int h = 1; h <= 9; ++h) call("Logic", "VantorCrestPad", "Modern" + std::to_string(h) + "_Active");
        call("Logic", "VantorCrestPad", "FinalValorRiderAcrive");    // the finale (14.15 s)
        call("Logic", "VantorCrestPad", "StartPiPiPiLoop");          // and the beeping loop again
        call("Logic", "VantorCrestPad", "Modern4_Active");           // a hero selected in finale mode
        call("Logic", "VantorCrestPad", "VantorFuntionSummoning");   // and summoned
        object("Canvas/Stage/Device/Fit/Ostrel/OstrelDriver/Cards/Modern1_Card").SetActive(true);
        object("Canvas/Stage/Device/Fit/Ostrel/OstrelDriver/Cards/FAR_Modern1_Card").SetActive(true);
        call("Logic", "OstrelCard", "Driver");
        if (world.pendingRoutines() == 0) throw std::runtime_error("nothing is running");
    }
    // Everything the benchmark drives must be there: a missing piece would time an idle frame.
    Object& object(const std::string& path) {
        Object* o = world.find(path);
        if (!o) throw std::runtime_error("the main scene has no " + path);
        return *o;
    }
    void call(const std::string& path, const std::string& type, const std::string& operation) {
        for (auto& c : object(path).components()) {
            const ClassInfo* cls = Registry::instance().of(*c);
            if (!cls || cls->name != type) continue;
            const OpInfo* op = cls->op(operation);
            if (!op) throw std::runtime_error(type + " has no operation " + operation);
            op->invoke(*c, {});
            return;
        }
        throw std::runtime_error(path + " has no " + type);
    }
    void step() { world.runFrame(frameTime(frame++, 120)); }
};

// The busy world, or nothing with the benchmark failed and the reason given.
std::unique_ptr<BusyMain> busyMain(benchmark::State& state) {
    try {
        return std::make_unique<BusyMain>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

void SteadyFrameWhileEverythingRuns(benchmark::State& state) {
    auto busy = busyMain(state);
    if (!busy) return;
    std::uint64_t woke = busy->world.wakeups();
    for (auto _ : state) busy->step();
    if (busy->world.wakeups() == woke) return state.SkipWithError("no routine or delayed call woke in the timed frames");
    // 240 frames are well inside the finale and the gun's answer: their routines still wait.
    if (busy->world.pendingRoutines() == 0) return state.SkipWithError("the sequences ended before the frames were timed");
    state.counters["routines"] = static_cast<double>(busy->world.pendingRoutines());
}
// 240 frames: two seconds, well inside the finale and the gun's answer.
BENCHMARK(SteadyFrameWhileEverythingRuns)->Iterations(240)->Unit(benchmark::kMicrosecond);

// The same busy frame, drawn as headless screenshots and the software renderer draw it.
void SteadyFrameDrawnInSoftware(benchmark::State& state) {
    auto busyWorld = busyMain(state);
    if (!busyWorld) return;
    BusyMain& busy = *busyWorld;
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    SpriteTextures sprites(renderer.get(), busy.assets, busy.world.log());
    LabelCache labels(renderer.get(), busy.world.log());
    SceneRenderer scene(renderer.get(), sprites, labels);
    busy.world.renderStep = [&] {
        scene.draw(busy.world, 1280, 720);
        SDL_RenderFlush(renderer.get());
    };
    // Every picture as shipped: placeholders for missing ones would be drawn faster.
    for (auto& [name, entry] : busy.assets.sprites())
        if (std::string problem = sprites.load(name); !problem.empty()) return state.SkipWithError(problem.c_str());
    for (int warm = 0; warm < 12; ++warm) busy.step();  // every look drawn once
    for (auto _ : state) busy.step();
    // The main scene's background fills the canvas: a frame that leaves pixels as they were drew
    // less than it was timed for.
    auto drawn = bench::pixelsChangedBy(surface.get(), [&] { busy.step(); });
    busy.world.renderStep = nullptr;
    if (std::string why = bench::lessThanAFullFrame(drawn, 1280, 720); !why.empty()) return state.SkipWithError(why.c_str());
    state.counters["pixels_changed"] = static_cast<double>(drawn.changed);
}
BENCHMARK(SteadyFrameDrawnInSoftware)->Iterations(240)->Unit(benchmark::kMicrosecond);

// A finger landing on the belt's handle of the shipped main scene, at a random moment within a
// frame, to the first loud sample of its set sound in the offline mix (see tap_to_sample.h).
void TapToFirstMixedSampleOnTheBelt(benchmark::State& state) {
    constexpr int kFps = 120, kRate = 48000;
    std::string why;
    auto context = AlContext::openLoopback(kRate, why);
    if (!context) return state.SkipWithError(why.c_str());
    AlContext& mixer = *context;
    auto busyWorld = busyMain(state);
    if (!busyWorld) return;
    BusyMain& busy = *busyWorld;
    OpenALAudio audio(std::move(context), busy.assets, busy.world.log());
    if (std::string problem = audio.load("belt/set"); !problem.empty()) return state.SkipWithError(problem.c_str());
    busy.world.setAudio(&audio);
    struct Detach {
        World& w;
        ~Detach() { w.setAudio(nullptr); }
    } detach{busy.world};
    Object& handle = busy.object("Canvas/Stage/Device/Fit/Vantor/VantorDriver/Handle");
    busy.world.input().click(busy.object("Canvas/Menu/Device_Vantor"));
    float hx, hy;
    Placement p = placementOf(handle);
    p.toCanvas.apply(p.width / 2, p.height / 2, hx, hy);

    std::mt19937 rng(5);
    bench::TapToSample latency(busy.world, mixer, kFps, kRate);
    double worst = 0;
    for (auto _ : state) {
        for (int quiet = 0; quiet < 30; ++quiet) busy.step();  // the last press's sound has ended
        Micros at = frameTime(busy.frame, kFps) + std::uniform_int_distribution<Micros>(1, 1'000'000 / kFps)(rng);
        // From the finger landing: the handle acts on the press, and the finger lifts later.
        auto ms = latency.measure([&] { busy.step(); }, busy.frame, at, [&] { busy.world.input().downAt(hx, hy); }, why);
        busy.world.input().upAt(hx, hy);
        if (!ms) return state.SkipWithError(why.c_str());
        worst = std::max(worst, *ms);
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(TapToFirstMixedSampleOnTheBelt)->Iterations(100)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kBudgets = [] {
    // The tap waits for the next frame at 120 fps; the sound starts in that frame's slice.
    bench::budgets()["TapToFirstMixedSampleOnTheBelt"] = {bench::kTapBudgetMs, "worst_ms", "ms"};
    bench::budgets()["SteadyFrameDrawnInSoftware"] = {8'000, ""};
    bench::budgets()["ColdStartOneFrameAndExit"] = {100'000, ""};
    bench::budgets()["PeakMemoryHeadless"] = {60, "peak_MB", "MB"};
    bench::budgets()["PeakMemoryWindowed"] = {150, "peak_MB", "MB"};
    bench::budgets()["PeakMemoryWindowedSoftware"] = {150, "peak_MB", "MB"};
    bench::budgets()["SteadyFrameWhileEverythingRuns"] = {500, ""};
    return true;
}();

}  // namespace
}  // namespace vantor

VANTOR_BENCH_MAIN()
