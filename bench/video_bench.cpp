// What a video of a replay costs: the whole program rendering the crest pad's 26-second road
// (the nine heroes, the finale's lights and a summon) to 1280x720 H.264 at 30 fps, and the same
// run with the pictures' encoder swapped for a reader that only counts what comes down the pipe,
// which is our share: drawing every frame and handing it over. The video is read back with
// ffprobe (its frames, length and size), and the counted bytes must be every frame's pictures.
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/video/child_process.h"
#include "budget.h"
#include "child_run.h"
#include "scratch_dir.h"

namespace vantor {
namespace {

constexpr double kRoadSeconds = 26.0;
constexpr int kWidth = 1280, kHeight = 720, kFps = 30;
constexpr long kFrames = static_cast<long>(kRoadSeconds * kFps);
constexpr long kFrameBytes = 4L * kWidth * kHeight;  // the pictures go down the pipe as BGRA

const bench::ScratchDir& scratch() {
    static const bench::ScratchDir dir;
    return dir;
}

// A stand-in ffmpeg on PATH: it names the encoders and counts the pictures' bytes into
// drained.bytes, and makes no video.
std::string drainingPath() {
    std::filesystem::path bin = scratch().file("drain");
    std::filesystem::create_directories(bin);
    std::ofstream(bin / "ffmpeg") << "#!/bin/sh\ncase \"$*\" in\n  *-encoders*) echo ' V..... libx264 x'; echo ' A..... aac x';;\n"
                                     "  *pipe:0*) wc -c > '" << scratch().file("drained.bytes").string() << "';;\n  *) exit 1;;\nesac\n";
    std::filesystem::permissions(bin / "ffmpeg", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    return bin.string() + ":" + (path ? path : "");
}

// Why the video is not the road's (frames, length and size as ffprobe reads them), or "".
std::string videoProblem(const std::filesystem::path& video) {
    bench::ChildRun probe = bench::runChild({"ffprobe", "-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                                             "stream=width,height,nb_read_frames:format=duration", "-of", "default=noprint_wrappers=1",
                                             video.string()},
                                            scratch());
    if (std::string why = probe.failure(); !why.empty()) return "ffprobe: " + why;
    std::istringstream in(probe.out);
    double width = 0, height = 0, frames = 0, duration = 0;
    for (std::string line; std::getline(in, line);) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        double v = std::atof(line.c_str() + eq + 1);
        if (key == "width") width = v;
        if (key == "height") height = v;
        if (key == "nb_read_frames") frames = v;
        if (key == "duration") duration = v;
    }
    if (width != kWidth || height != kHeight || std::abs(frames - kFrames) > 2 || std::abs(duration - kRoadSeconds) > 0.2)
        return "the video is " + std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height)) + ", " +
               std::to_string(static_cast<long>(frames)) + " frames, " + std::to_string(duration) + " s; the road is " +
               std::to_string(kWidth) + "x" + std::to_string(kHeight) + ", " + std::to_string(kFrames) + " frames, " +
               std::to_string(kRoadSeconds) + " s";
    return "";
}

// Why the pictures that came down the pipe are not every frame of the road, or "".
std::string drainedProblem() {
    std::ifstream in(scratch().file("drained.bytes"));
    long bytes = -1;
    if (!(in >> bytes)) return "nothing came down the pipe";
    long frames = bytes / kFrameBytes;
    if (bytes % kFrameBytes != 0 || std::abs(frames - kFrames) > 2)
        return std::to_string(bytes) + " bytes came down the pipe: " + std::to_string(frames) + " pictures of " + std::to_string(kWidth) +
               "x" + std::to_string(kHeight) + ", where the road has " + std::to_string(kFrames);
    return "";
}

// Seconds the render took, or the reason it failed in `why`.
double renderRoad(bool realEncoder, std::string& why) {
    std::filesystem::path script = std::filesystem::path(VANTOR_ASSET_DIR).parent_path() / "tests/scenes/scripts/crestpad.script";
    std::filesystem::path video = scratch().file("road.mp4");
    std::filesystem::remove(video);
    std::filesystem::remove(scratch().file("drained.bytes"));
    ChildProcess sim;
    ChildProcess::Streams streams;
    streams.quietStdout = true;
    streams.stderrTo = scratch().file("render.log");
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    if (!realEncoder) setenv("PATH", drainingPath().c_str(), 1);
    auto start = std::chrono::steady_clock::now();
    bool started = sim.start({VANTOR_SIM_PATH, "--headless", "--scene", "Main", "--script", script.string(), "--settings",
                              scratch().file("settings.json").string(), "--trace", "none", "--record", video.string()},
                             streams, why);
    setenv("PATH", path.c_str(), 1);
    int status = started ? sim.wait() : -1;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Without a real encoder the mux step fails by design, after every picture was handed over.
    if (status != (realEncoder ? 0 : 5)) {
        std::ifstream log(scratch().file("render.log"));
        std::string last;
        for (std::string line; std::getline(log, line);)
            if (!line.empty()) last = line;
        why = "the render exited " + std::to_string(status) + (last.empty() ? "" : ": " + last);
        return -1;
    }
    why = realEncoder ? videoProblem(video) : drainedProblem();
    return why.empty() ? seconds : -1;
}

void run(benchmark::State& state, bool realEncoder) {
    for (auto _ : state) {
        std::string why;
        double seconds = renderRoad(realEncoder, why);
        if (seconds < 0) return state.SkipWithError(why.c_str());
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
