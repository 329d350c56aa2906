// Engine costs: one frame with many ticking components and live routines, and reading a large
// scene file up to its first frame. Each counts what it did (ticks, wake-ups, objects and
// components read) and fails when that is not what it set out to do.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "budget.h"
#include "scene_count.h"
#include "scratch_dir.h"
#include "platform/registry.h"
#include "platform/scene/scene_files.h"
#include "platform/world.h"

namespace vantor {
namespace {

class Spinner : public Component {
public:
    Spinner() { enableTick<Spinner>(); }
    void Update() override { ++ticks; }
    Routine Pulse() {
        for (;;) {
            co_await wait(0.05);
            ++wakeups;
        }
    }
    long ticks = 0, wakeups = 0;
};
VANTOR_COMPONENT(Spinner) {}

// The wake-ups of a routine that waits 0.05 s in a loop from frame 0 through frame `last` at 120
// fps: each wait resumes in the first frame at or past its due time.
long expectedWakeups(std::int64_t last) {
    long n = 0;
    Micros due = 50'000;
    for (std::int64_t f = 1; f <= last; ++f)
        if (frameTime(f, 120) >= due) ++n, due = frameTime(f, 120) + 50'000;
    return n;
}

void FrameWithTickersAndRoutines(benchmark::State& state) {
    World world;
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 100; ++i) {
        Object& group = world.createRoot("G" + std::to_string(i));
        for (int j = 0; j < 100; ++j) {
            spinners.push_back(&group.addChild("S" + std::to_string(j)).addComponent<Spinner>());
            if (j % 10 == 0) spinners.back()->Pulse();
        }
    }
    std::int64_t frame = 0;
    world.runFrame(0);
    for (auto _ : state) world.runFrame(frameTime(++frame, 120));
    long ticks = 0, wakeups = 0;
    for (auto* s : spinners) ticks += s->ticks, wakeups += s->wakeups;
    const long frames = frame + 1, expectedTicks = frames * 10'000, expectedWakes = expectedWakeups(frame) * 1'000;
    if (ticks != expectedTicks)
        return state.SkipWithError(("ticked " + std::to_string(ticks) + " times, not " + std::to_string(expectedTicks)).c_str());
    if (wakeups != expectedWakes)
        return state.SkipWithError(("routines woke " + std::to_string(wakeups) + " times, not " + std::to_string(expectedWakes)).c_str());
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["wakeups"] = static_cast<double>(wakeups);
}
BENCHMARK(FrameWithTickersAndRoutines)->Unit(benchmark::kMicrosecond);

// A scene of `groups` groups of 49 objects with two components each.
constexpr int kBigGroups = 100, kBigObjects = kBigGroups * 50, kBigComponents = kBigGroups * 49 * 2;

std::filesystem::path writeBigScene(const bench::ScratchDir& dir) {
    auto file = dir.file("big-scene.json");
    std::ofstream out(file);
    out << R"({"name": "Big", "objects": [)";
    for (int g = 0; g < kBigGroups; ++g) {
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
    auto file = writeBigScene(dir);
    for (auto _ : state) {
        World world;
        SceneFiles scenes(file.parent_path(), nullptr);
        auto start = std::chrono::steady_clock::now();
        if (!scenes.loadFile(world, file)) return state.SkipWithError("scene did not load");
        world.runFrame(0);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        auto n = bench::SceneCount::of(world);
        if (n.objects != kBigObjects || n.components != kBigComponents)
            return state.SkipWithError(("read " + std::to_string(n.objects) + " objects and " + std::to_string(n.components) +
                                        " components of " + std::to_string(kBigObjects) + " and " + std::to_string(kBigComponents))
                                           .c_str());
    }
    state.counters["objects"] = kBigObjects;
}
BENCHMARK(LoadBigSceneToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// A million plain objects (a 38 MB file), read in a child process, whose peak memory is the figure:
// the reader's memory stays proportional to the file. The child exits 0 only when it holds every
// object of the file.
void PeakMemoryOfAMillionObjectScene(benchmark::State& state) {
    bench::ScratchDir dir;
    auto file = dir.file("million.json");
    {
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
        pid_t pid = ::fork();
        if (pid == 0) {
            World world;
            SceneFiles scenes(file.parent_path(), nullptr);
            bool ok = scenes.loadFile(world, file);
            world.runFrame(0);
            ::_exit(!ok ? 1 : bench::SceneCount::of(world).objects != 1'001'000 ? 2 : 0);
        }
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) == 1) return state.SkipWithError("the scene did not load");
        if (WEXITSTATUS(status) == 2) return state.SkipWithError("the scene loaded without all of its 1,001,000 objects");
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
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
