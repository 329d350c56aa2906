// What a video of a replay costs: the whole program rendering the crest pad's 26-second road
// (the nine heroes, the finale's lights and a summon) to 1280x720 H.264 at 30 fps, and the same
// run with the pictures' encoder swapped for a reader that only drains the pipe, which is our
// share: drawing every frame and handing it over.
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "backend/video/child_process.h"
#include "budget.h"

namespace vantor {
namespace {

constexpr double kRoadSeconds = 26.0;

const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        char name[] = "/tmp/vantor-video-bench-XXXXXX";
        if (!::mkdtemp(name)) throw std::runtime_error("cannot make a scratch directory");
        return std::filesystem::path(name);
    }();
    return dir;
}

// A stand-in ffmpeg on PATH: it names the encoders and drains the pictures, and makes no video.
std::string drainingPath() {
    std::filesystem::path bin = scratch() / "drain";
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "ffmpeg") << "#!/bin/sh\ncase \"$*\" in\n  *-encoders*) echo ' V..... libx264 x'; echo ' A..... aac x';;\n"
                                     "  *pipe:0*) cat > /dev/null;;\n  *) exit 1;;\nesac\n";
    std::filesystem::permissions(bin / "ffmpeg", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    return bin.string() + ":" + (path ? path : "");
}

// Seconds the render took, or a negative number when it failed.
double renderRoad(bool realEncoder) {
    std::filesystem::path script = std::filesystem::path(VANTOR_ASSET_DIR).parent_path() / "tests/scenes/scripts/crestpad.script";
    ChildProcess sim;
    ChildProcess::Streams streams;
    streams.quietStdout = true;
    streams.stderrTo = scratch() / "render.log";
    std::string why, path = std::getenv("PATH") ? std::getenv("PATH") : "";
    if (!realEncoder) setenv("PATH", drainingPath().c_str(), 1);
    auto start = std::chrono::steady_clock::now();
    bool started = sim.start({VANTOR_SIM_PATH, "--headless", "--scene", "Main", "--script", script.string(), "--settings",
                              (scratch() / "settings.json").string(), "--record", (scratch() / "road.mp4").string()},
                             streams, why);
    setenv("PATH", path.c_str(), 1);
    int status = started ? sim.wait() : -1;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Without a real encoder the mux step fails by design, after every picture was drawn.
    bool ok = realEncoder ? status == 0 : status == 5;
    return ok ? seconds : -1;
}

void run(benchmark::State& state, bool realEncoder) {
    for (auto _ : state) {
        double seconds = renderRoad(realEncoder);
        if (seconds < 0) return state.SkipWithError("the render failed; see its log in the scratch folder");
        state.SetIterationTime(seconds);
        state.counters["x_realtime"] = kRoadSeconds / seconds;
    }
}

void RenderTheCrestPadRoad(benchmark::State& state) { run(state, true); }
void DrawAndPipeTheCrestPadRoad(benchmark::State& state) { run(state, false); }
BENCHMARK(RenderTheCrestPadRoad)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawAndPipeTheCrestPadRoad)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kBudgets = [] {
    // A video renders no slower than it plays; our share leaves the encoder most of the time.
    bench::budgets()["RenderTheCrestPadRoad"] = {kRoadSeconds * 1e6, ""};
    bench::budgets()["DrawAndPipeTheCrestPadRoad"] = {kRoadSeconds * 1e6 / 3, ""};
    return true;
}();

}  // namespace
}  // namespace vantor

VANTOR_BENCH_MAIN()
