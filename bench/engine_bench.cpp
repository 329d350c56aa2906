// Engine costs: one frame with many ticking components and live routines, and reading a large
// scene file up to its first frame.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "budget.h"
#include "scratch_dir.h"
#include "platform/registry.h"
#include "platform/scene/scene_files.h"
#include "platform/world.h"

namespace vantor {
namespace {

// Its tick does no more than add one, so a frame full of these mostly measures what the engine
// spends reaching each component.
class Spinner : public Component {
public:
    Spinner() { enableTick<Spinner>(); }
    void Update() override { ++ticks; }
    // Never finishes: at 120 frames a second each wait spans about six frames, so a started
    // routine stays pending for the whole run.
    Routine Pulse() {
        for (;;) co_await wait(0.05);
    }
    long ticks = 0;
};
VANTOR_COMPONENT(Spinner) {}

// 100 groups of 100 children give 10,000 tickers; every tenth child (j = 0, 10, ... 90) starts a
// routine, 10 per group and 1,000 in all.
void FrameWithTickersAndRoutines(benchmark::State& state) {
    World world;
    for (int i = 0; i < 100; ++i) {
        Object& group = world.createRoot("G" + std::to_string(i));
        for (int j = 0; j < 100; ++j) {
            Spinner& s = group.addChild("S" + std::to_string(j)).addComponent<Spinner>();
            if (j % 10 == 0) s.Pulse();
        }
    }
    std::int64_t frame = 0;
    // Frame 0 runs untimed, so first-frame work stays out of the figure; the loop then goes on
    // from frame 1, keeping time moving forward.
    world.runFrame(0);
    for (auto _ : state) world.runFrame(frameTime(++frame, 120));
    state.counters["routines"] = static_cast<double>(world.pendingRoutines());
}
BENCHMARK(FrameWithTickersAndRoutines)->Unit(benchmark::kMicrosecond);

// A group and its 49 children make 50 objects, so 5000 gives 100 groups; a remainder below 50 is
// dropped.
std::filesystem::path writeBigScene(const bench::ScratchDir& dir, int objects) {
    auto file = dir.file("big-scene.json");
    std::ofstream out(file);
    out << R"({"name": "Big", "objects": [)";
    int groups = objects / 50;
    for (int g = 0; g < groups; ++g) {
        out << (g ? "," : "") << R"({"name": "G)" << g << R"(", "rect": [0, 0, 1920, 1080], "children": [)";
        for (int i = 0; i < 49; ++i) {
            out << (i ? "," : "") << R"({"name": "O)" << i << R"(", "rect": [)" << i * 10 << R"(, 0, 96, 96], "components": [)"
                << R"({"type": "Image", "color": [1, 0.5, 0.2, 1]}, {"type": "Button", "onClick": [)"
                << R"({"target": "G)" << g << "/O" << (i + 1) % 49 << R"(", "call": "SetActive", "arg": true}]}]})";
        }
        out << "]}";
    }
    out << "]}";
    return file;
}

void LoadBigSceneToFirstFrame(benchmark::State& state) {
    bench::ScratchDir dir;
    auto file = writeBigScene(dir, 5000);
    // The file is written once, but each pass builds and destroys its own world, so no pass starts
    // with objects already loaded.
    for (auto _ : state) {
        World world;
        SceneFiles scenes(file.parent_path(), nullptr);
        if (!scenes.loadFile(world, file)) state.SkipWithError("scene did not load");
        world.runFrame(0);
    }
}
BENCHMARK(LoadBigSceneToFirstFrame)->Unit(benchmark::kMillisecond);

// A million plain objects (a 38 MB file), read in a child process, whose peak memory is the figure:
// the reader's memory stays proportional to the file.
void PeakMemoryOfAMillionObjectScene(benchmark::State& state) {
    bench::ScratchDir dir;
    auto file = dir.file("million.json");
    {
        // The inner scope closes the stream, so the whole file is on disk before the child opens
        // it.
        std::ofstream out(file);
        out << R"({"name": "Million", "objects": [)";
        for (int g = 0; g < 1000; ++g) {
            out << (g ? "," : "") << R"({"name": "G)" << g << R"(", "children": [)";
            for (int i = 0; i < 1000; ++i) out << (i ? "," : "") << R"({"name": "O)" << i << R"(", "rect": [0, 0, 1, 1]})";
            out << "]}";
        }
        out << "]}";
    }
    long peakKb = 0;
    for (auto _ : state) {
        // A process's peak memory never falls, so a fresh child keeps earlier benchmarks' peaks
        // out of this figure.
        pid_t pid = ::fork();
        if (pid == 0) {
            World world;
            SceneFiles scenes(file.parent_path(), nullptr);
            bool ok = scenes.loadFile(world, file);
            world.runFrame(0);
            ::_exit(ok ? 0 : 1);
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the scene did not load");
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    // ru_maxrss is in kilobytes on Linux, so 614,400 reads as 600 here, while file_MB counts
    // millions of bytes.
    state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(PeakMemoryOfAMillionObjectScene)->Iterations(1)->Unit(benchmark::kMillisecond);

// Filled in during static initialisation, before main runs the reporter; the keys must match the
// benchmark function names.
[[maybe_unused]] const bool kBudgets = [] {
    bench::budgets()["FrameWithTickersAndRoutines"] = {40, ""};     // 10,000 ticking, 1,000 routines
    // An empty counter means time in microseconds whatever unit the benchmark prints, so this
    // limit is 10 ms.
    bench::budgets()["LoadBigSceneToFirstFrame"] = {10'000, ""};   // 5,000 objects
    // Proportional to the file: under 16 times its 38 MB (473 MB when it was set).
    bench::budgets()["PeakMemoryOfAMillionObjectScene"] = {600, "peak_MB", "MB"};
    return true;
}();

}  // namespace
}  // namespace vantor

VANTOR_BENCH_MAIN()
