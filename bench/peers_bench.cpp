// Our engine beside two others on the same machine, each doing the same work: Godot 3 (Debian's
// godot3-server) and LOVE 11 (Debian's love, LuaJIT), with the small projects in bench/peers/.
// - A frame of 100 sliders, 10,000 ticking components that copy their slider's value into their
//   scale, and 1,000 routines that wait 0.05 s in a loop, at 120 frames a second.
// - Start-up: our main scene, process start to first frame, beside an empty project of each.
// Prints every figure, then the ratios, each held to its goal.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "budget.h"
#include "scratch_dir.h"
#include "platform/ui/slider.h"
#include "platform/world.h"
#include "util/scale_slider_bar.h"

namespace vantor {
namespace {

// --- ours, in process

// A component that only runs a timed routine, for the frame's 1,000 routines.
class Pulser : public Component {
public:
    Routine Pulse() {
        for (;;) co_await wait(0.05);
    }
};

void OursFrameOfTenThousandScaleBars(benchmark::State& state) {
    World world;
    for (int g = 0; g < 100; ++g) {
        Object& group = world.createRoot("G" + std::to_string(g));
        Slider& slider = group.addComponent<Slider>();
        slider.value_ = 0.5f;
        for (int i = 0; i < 100; ++i) {
            Object& bar = group.addChild("B" + std::to_string(i));
            bar.addComponent<util::ScaleSliderBar>().ScaleSlider = slider.handle<Slider>();
            if (i % 10 == 0) bar.addComponent<Pulser>().Pulse();
        }
    }
    std::int64_t frame = 0;
    world.runFrame(0);
    for (auto _ : state) world.runFrame(frameTime(++frame, 120));
    state.counters["routines"] = static_cast<double>(world.pendingRoutines());
}
BENCHMARK(OursFrameOfTenThousandScaleBars)->Unit(benchmark::kMicrosecond);

// --- other programs

struct ChildRun {
    double seconds = 0;  // process start to exit
    std::string out;     // what it wrote to standard output
    bool ok = false;
};

// Runs a program to its end, its standard output captured, its errors dropped, in a scratch
// directory of its own for anything it stores.
ChildRun runChild(const std::vector<std::string>& argv) {
    static const bench::ScratchDir scratchDir;  // removed when the run ends
    static const std::string scratch = scratchDir.path().string();
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(pipeFds[0]);
        ::setenv("XDG_RUNTIME_DIR", scratch.c_str(), 1);
        ::setenv("XDG_DATA_HOME", scratch.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
        ::setenv("HOME", scratch.c_str(), 1);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ChildRun run;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) run.out.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The "frame_us N" line a peer's frame project prints.
std::optional<double> frameMicros(const std::string& out) {
    auto at = out.find("frame_us ");
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(out.c_str() + at + 9, nullptr);
}

std::string peer(const char* project) { return std::string(VANTOR_PEERS_DIR) + "/" + project; }

void peerFrame(benchmark::State& state, std::vector<std::string> argv) {
    for (auto _ : state) {
        auto us = frameMicros(runChild(argv).out);
        if (!us) return state.SkipWithError(("no figure from " + argv[0] + " (is it installed? make bench installs it)").c_str());
        state.SetIterationTime(*us / 1e6);
    }
}
void GodotFrameOfTenThousandScaleBars(benchmark::State& state) {
    peerFrame(state, {"godot3-server", "--fixed-fps", "120", "--path", peer("godot-frame")});
}
void LoveFrameOfTenThousandScaleBars(benchmark::State& state) { peerFrame(state, {"love", peer("love-frame")}); }
BENCHMARK(GodotFrameOfTenThousandScaleBars)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(LoveFrameOfTenThousandScaleBars)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

void startUp(benchmark::State& state, std::vector<std::string> argv) {
    for (auto _ : state) {
        ChildRun run = runChild(argv);
        if (!run.ok) return state.SkipWithError((argv[0] + " did not run to its end").c_str());
        state.SetIterationTime(run.seconds);
    }
}
void OursMainSceneToFirstFrame(benchmark::State& state) {
    static const bench::ScratchDir dir;
    static const std::string settings = dir.file("settings.json").string();
    startUp(state, {VANTOR_SIM_PATH, "--headless", "--scene", "Main", "--until", "0", "--settings", settings});
}
void GodotEmptyProjectToFirstFrame(benchmark::State& state) { startUp(state, {"godot3-server", "--path", peer("godot-empty")}); }
void LoveEmptyProjectToFirstFrame(benchmark::State& state) { startUp(state, {"love", peer("love-empty")}); }
BENCHMARK(OursMainSceneToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(GodotEmptyProjectToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(LoveEmptyProjectToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// --- the ratios

// Keeps each benchmark's figure (microseconds) for the ratios.
class FigureReporter : public bench::BudgetReporter {
public:
    std::map<std::string, double> figures;
    void ReportRuns(const std::vector<Run>& runs) override {
        BudgetReporter::ReportRuns(runs);
        for (auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                figures[r.benchmark_name().substr(0, r.benchmark_name().find('/'))] =
                    r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
    }
};

struct Ratio {
    const char* what;
    const char* peer;
    const char* ours;
    double atLeast;  // peer / ours must reach this
};
constexpr Ratio kRatios[] = {
    {"frame: Godot / ours", "GodotFrameOfTenThousandScaleBars", "OursFrameOfTenThousandScaleBars", 20},
    {"frame: LOVE / ours", "LoveFrameOfTenThousandScaleBars", "OursFrameOfTenThousandScaleBars", 3},
    {"start: empty LOVE project / our main scene", "LoveEmptyProjectToFirstFrame", "OursMainSceneToFirstFrame", 1},
    {"start: empty Godot project / our main scene", "GodotEmptyProjectToFirstFrame", "OursMainSceneToFirstFrame", 1},
};

bool reportRatios(const std::map<std::string, double>& figures) {
    bool ok = true;
    std::printf("\n  %-45s %10s %10s %8s %8s\n", "ratio", "peer", "ours", "ratio", "goal");
    for (auto& r : kRatios) {
        auto p = figures.find(r.peer), o = figures.find(r.ours);
        if (p == figures.end() || o == figures.end()) {
            std::printf("  %-45s %s\n", r.what, "not measured  OVER");
            ok = false;
            continue;
        }
        double ratio = p->second / o->second;
        bool within = ratio >= r.atLeast;
        ok &= within;
        std::printf("  %-45s %8.1f us %8.1f us %7.1fx >= %5.1fx  %s\n", r.what, p->second, o->second, ratio, r.atLeast,
                    within ? "within" : "OVER");
    }
    return ok;
}

[[maybe_unused]] const bool kBudgets = [] {
    bench::budgets()["OursFrameOfTenThousandScaleBars"] = {40, ""};
    // The rest are held by the ratios below.
    for (const char* name : {"GodotFrameOfTenThousandScaleBars", "LoveFrameOfTenThousandScaleBars", "OursMainSceneToFirstFrame",
                             "GodotEmptyProjectToFirstFrame", "LoveEmptyProjectToFirstFrame"})
        bench::heldElsewhere().insert(name);
    return true;
}();

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    vantor::FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool ratiosOk = vantor::reportRatios(reporter.figures);
    return reporter.over || !ratiosOk ? 1 : 0;
}
