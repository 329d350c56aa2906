// Engine costs: one frame with many ticking components and live routines, and reading a large
// scene file up to its first frame.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "budget.h"
#include "platform/registry.h"
#include "platform/scene/scene_files.h"
#include "platform/world.h"

namespace vantor {
namespace {

class Spinner : public Component {
public:
    Spinner() { enableTick(); }
    void Update() override { ++ticks; }
    Routine Pulse() {
        for (;;) co_await wait(0.05);
    }
    long ticks = 0;
};
VANTOR_COMPONENT(Spinner) {}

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
    world.runFrame(0);
    for (auto _ : state) world.runFrame(frameTime(++frame, 120));
    state.counters["routines"] = static_cast<double>(world.pendingRoutines());
}
BENCHMARK(FrameWithTickersAndRoutines)->Unit(benchmark::kMicrosecond);

std::filesystem::path writeBigScene(int objects) {
    auto file = std::filesystem::temp_directory_path() / "vantor-bench-big-scene.json";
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
    auto file = writeBigScene(5000);
    for (auto _ : state) {
        World world;
        SceneFiles scenes(file.parent_path(), nullptr);
        if (!scenes.loadFile(world, file)) state.SkipWithError("scene did not load");
        world.runFrame(0);
    }
    std::filesystem::remove(file);
}
BENCHMARK(LoadBigSceneToFirstFrame)->Unit(benchmark::kMillisecond);

[[maybe_unused]] const bool kBudgets = [] {
    bench::budgets()["FrameWithTickersAndRoutines"] = {40, ""};     // 10,000 ticking, 1,000 routines
    bench::budgets()["LoadBigSceneToFirstFrame"] = {10'000, ""};   // 5,000 objects
    return true;
}();

}  // namespace
}  // namespace vantor

VANTOR_BENCH_MAIN()
