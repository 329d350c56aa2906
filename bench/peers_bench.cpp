// Our engine beside two others on the same machine, each doing the same work: Godot 3 (Debian's
// godot3-server) and LOVE 11 (Debian's love, LuaJIT), with the small projects in bench/peers/,
// each written as its engine's best users would write it.
// - A frame of 100 sliders, 10,000 ticking components that copy their slider's value into their
//   scale, and 1,000 routines that wait 0.05 s in a loop, at 120 frames a second: still (the
//   sliders never move) and moving (every slider moves every frame, so every bar's scale is
//   written). The input that moves the sliders is left out of every engine's figure.
// - Start-up: our main scene, process start to exit after its first frame, beside an empty
//   project of each, in rounds of one run each.
// Every engine's work is checked: the frames it timed, the routines' wake-ups in them, the bars
// that follow their slider in a frame after every scale was spoiled, its exit status, and a
// figure no larger than the time the program was seen to run. Then the goals, as ratios.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "budget.h"
#include "child_run.h"
#include "platform/ui/slider.h"
#include "platform/world.h"
#include "util/scale_slider_bar.h"

namespace vantor {
namespace {

constexpr int kGroups = 100, kBarsPerGroup = 100, kBars = kGroups * kBarsPerGroup, kRoutines = kBars / 10;
constexpr int kFps = 120;
constexpr Micros kWait = 50'000;
constexpr int kPeerFrames = 1200;  // the frames a peer times, after 120 to warm up

// The wake-ups `routines` routines that wait kWait in a loop, begun at frame 0, make in frames
// first..last, on the frame clock: a wait resumes in the first frame at or past its due time.
std::uint64_t expectedWakeups(std::int64_t first, std::int64_t last, int routines) {
    std::uint64_t n = 0;
    Micros due = kWait;
    for (std::int64_t f = 1; f <= last; ++f)
        if (frameTime(f, kFps) >= due) {
            n += f >= first;
            due = frameTime(f, kFps) + kWait;
        }
    return n * static_cast<std::uint64_t>(routines);
}

// The slider's value in frame f when the sliders move: a different value every frame.
float movingValue(std::int64_t frame, int group) { return (frame + group) % 2 ? 0.75f : 0.25f; }

// --- ours, in process

// Runs a timed routine and counts its wake-ups, as the peers' routines do.
class Pulser : public Component {
public:
    Routine Pulse() {
        for (;;) {
            co_await wait(0.05);
            ++wakeups;
        }
    }
    std::uint64_t wakeups = 0;
};

struct ScaleBars {
    World world;
    std::vector<Slider*> sliders;
    std::vector<std::pair<Transform*, Slider*>> bars;
    std::vector<Pulser*> pulsers;
    std::int64_t frame = 0;

    ScaleBars() {
        for (int g = 0; g < kGroups; ++g) {
            Object& group = world.createRoot("G" + std::to_string(g));
            Slider& slider = group.addComponent<Slider>();
            slider.value_ = 0.5f;
            sliders.push_back(&slider);
            for (int i = 0; i < kBarsPerGroup; ++i) {
                Object& bar = group.addChild("B" + std::to_string(i));
                bar.addComponent<util::ScaleSliderBar>().ScaleSlider = slider.handle<Slider>();
                bars.emplace_back(&bar.transform(), &slider);
                if (i % 10 == 0) {
                    pulsers.push_back(&bar.addComponent<Pulser>());
                    pulsers.back()->Pulse();
                }
            }
        }
        world.runFrame(0);
    }
    void moveSliders() {
        for (int g = 0; g < kGroups; ++g) sliders[g]->SetValue(movingValue(frame + 1, g));
    }
    void step() { world.runFrame(frameTime(++frame, kFps)); }
    std::uint64_t wakeups() const {
        std::uint64_t n = 0;
        for (auto* p : pulsers) n += p->wakeups;
        return n;
    }
    // Bars whose scale follows their slider after one more frame in which every scale was spoiled.
    int barsFollowingAfterSpoiling(bool moving) {
        for (auto& [t, slider] : bars) t->setLocalScale({-1, -1, 0});
        if (moving) moveSliders();
        step();
        int n = 0;
        for (auto& [t, slider] : bars) n += t->localScale() == Vec3{slider->value(), slider->value(), 0};
        return n;
    }
};

// The input that moves the sliders comes before each frame's clock starts, as the peers' does.
void oursFrame(benchmark::State& state, bool moving) {
    ScaleBars s;
    for (int warm = 0; warm < 120; ++warm) {
        if (moving) s.moveSliders();
        s.step();
    }
    std::int64_t first = s.frame + 1;
    std::uint64_t before = s.wakeups();
    for (auto _ : state) {
        if (moving) s.moveSliders();
        auto start = std::chrono::steady_clock::now();
        s.step();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::uint64_t woke = s.wakeups() - before, expected = expectedWakeups(first, s.frame, kRoutines);
    if (woke != expected)
        return state.SkipWithError(("routines woke " + std::to_string(woke) + " times, not " + std::to_string(expected)).c_str());
    if (int n = s.barsFollowingAfterSpoiling(moving); n != kBars)
        return state.SkipWithError((std::to_string(n) + " bars of " + std::to_string(kBars) + " follow their slider").c_str());
    state.counters["wakeups"] = static_cast<double>(woke);
}
void OursFrameStill(benchmark::State& state) { oursFrame(state, false); }
void OursFrameMoving(benchmark::State& state) { oursFrame(state, true); }
BENCHMARK(OursFrameStill)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(OursFrameMoving)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.5);

// --- the peers

const bench::ScratchDir& scratch() {
    static const bench::ScratchDir dir;
    return dir;
}

std::string peer(const char* project) { return std::string(VANTOR_PEERS_DIR) + "/" + project; }

// A peer's line "frame_us X frames F wakeups W bars_followed B", each figure checked; the frame's
// microseconds, or nothing with the benchmark failed and why.
std::optional<double> peerFigure(benchmark::State& state, const bench::ChildRun& run, double wakeupSlack) {
    auto fail = [&](const std::string& why) {
        bool missing = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 127;
        state.SkipWithError((run.name + ": " + why + (missing ? " (is it installed? make bench installs it)" : "")).c_str());
        return std::nullopt;
    };
    if (!run.exitedZero()) return fail(run.failure().substr(run.name.size() + 1));
    std::smatch m;
    static const std::regex line(R"(frame_us ([0-9.]+) frames (\d+) wakeups (\d+) bars_followed (\d+))");
    if (!std::regex_search(run.out, m, line)) return fail("no figures in its output: " + run.out.substr(0, 200));
    double us = std::stod(m[1]), frames = std::stod(m[2]), woke = std::stod(m[3]), followed = std::stod(m[4]);
    double expected = static_cast<double>(expectedWakeups(121, 120 + kPeerFrames, kRoutines));
    if (frames != kPeerFrames) return fail("timed " + m[2].str() + " frames, not " + std::to_string(kPeerFrames));
    if (std::abs(woke - expected) > expected * wakeupSlack) return fail("routines woke " + m[3].str() + " times, not " + std::to_string(static_cast<long>(expected)));
    if (followed != kBars) return fail(m[4].str() + " bars of " + std::to_string(kBars) + " follow their slider");
    if (!(us > 0) || us * frames > run.seconds * 1e6)
        return fail("an impossible figure: " + m[1].str() + " us a frame over " + m[2].str() + " frames, in a run of " +
                    std::to_string(run.seconds) + " s");
    return us;
}

// Godot's timers tick by the frame's delta in floats: a wait may end a frame early or late, by
// less than one wake-up a routine in all.
void peerFrame(benchmark::State& state, std::vector<std::string> argv, bool moving, double wakeupSlack = 0,
               const std::string& layout = "") {
    for (auto _ : state) {
        auto run = bench::runChild(argv, scratch(), {{"VANTOR_PEER_MOVING", moving ? "1" : "0"}, {"VANTOR_PEER_LAYOUT", layout}});
        auto us = peerFigure(state, run, wakeupSlack);
        if (!us) return;
        state.SetIterationTime(*us / 1e6);
    }
}
const std::vector<std::string> kGodot{"godot3-server", "--fixed-fps", "120", "--path", peer("godot-frame")};
void GodotFrameStill(benchmark::State& state) { peerFrame(state, kGodot, false, 0.01); }
void GodotFrameMoving(benchmark::State& state) { peerFrame(state, kGodot, true, 0.01); }
void LoveTablesFrameStill(benchmark::State& state) { peerFrame(state, {"love", peer("love-frame")}, false, 0, "tables"); }
void LoveTablesFrameMoving(benchmark::State& state) { peerFrame(state, {"love", peer("love-frame")}, true, 0, "tables"); }
void LoveArraysFrameStill(benchmark::State& state) { peerFrame(state, {"love", peer("love-frame")}, false, 0, "arrays"); }
void LoveArraysFrameMoving(benchmark::State& state) { peerFrame(state, {"love", peer("love-frame")}, true, 0, "arrays"); }
BENCHMARK(GodotFrameStill)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(GodotFrameMoving)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(LoveTablesFrameStill)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(LoveTablesFrameMoving)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(LoveArraysFrameStill)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);
BENCHMARK(LoveArraysFrameMoving)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

// --- start-up

constexpr int kStartRounds = 10, kStartRoundsToWin = 9;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Rounds of our main scene, an empty LOVE project and an empty Godot project, each run once a
// round in turn (the one to go first changes each round), so a busy moment of the machine meets
// all three. The figure is ours; the counters are each one's median and the rounds in which ours
// was no slower than LOVE's.
void StartUpBesideEmptyPeers(benchmark::State& state) {
    bench::MainSceneStart ours(scratch());
    std::vector<double> oursMs, loveMs, godotMs;
    int wins = 0;
    for (auto _ : state) {
        double round[3] = {};
        for (int k = 0; k < 3; ++k) {
            int which = (k + static_cast<int>(oursMs.size())) % 3;
            bench::ChildRun run = which == 0   ? ours.run()
                                  : which == 1 ? bench::runChild({"love", peer("love-empty")}, scratch())
                                               : bench::runChild({"godot3-server", "--path", peer("godot-empty")}, scratch());
            std::string why = which == 0 ? ours.checkLoaded(run) : run.failure();
            if (!why.empty()) return state.SkipWithError(why.c_str());
            round[which] = run.seconds * 1e3;
        }
        oursMs.push_back(round[0]), loveMs.push_back(round[1]), godotMs.push_back(round[2]);
        wins += round[0] <= round[1];
        state.SetIterationTime(round[0] / 1e3);
    }
    state.counters["ours_ms"] = median(oursMs);
    state.counters["love_ms"] = median(loveMs);
    state.counters["godot_ms"] = median(godotMs);
    state.counters["rounds_won"] = wins;
}
BENCHMARK(StartUpBesideEmptyPeers)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kStartRounds);

// --- the goals

// Keeps each benchmark's figure (microseconds) and counters for the goals.
class FigureReporter : public bench::BudgetReporter {
public:
    std::map<std::string, double> figures;
    std::map<std::string, std::map<std::string, double>> counters;
    void ReportRuns(const std::vector<Run>& runs) override {
        BudgetReporter::ReportRuns(runs);
        for (auto& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            std::string name = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
            figures[name] = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (auto& [k, c] : r.counters) counters[name][k] = c.value;
        }
    }
};

struct Goal {
    const char* what;
    std::vector<const char*> peers;  // the best (fastest) of them
    const char* ours;
    double atLeast;  // peer / ours must reach this
    double mark;     // the mark beyond the goal, shown when there is one
};
const Goal kGoals[] = {
    {"frame, still: Godot / ours", {"GodotFrameStill"}, "OursFrameStill", 20, 0},
    {"frame, moving: Godot / ours", {"GodotFrameMoving"}, "OursFrameMoving", 20, 0},
    {"frame, still: LOVE's best / ours", {"LoveTablesFrameStill", "LoveArraysFrameStill"}, "OursFrameStill", 1, 3},
    {"frame, moving: LOVE's best / ours", {"LoveTablesFrameMoving", "LoveArraysFrameMoving"}, "OursFrameMoving", 1, 3},
};

// Every engine's frame side by side, still and moving, in microseconds.
void reportSideBySide(const FigureReporter& r) {
    auto figure = [&](const std::string& name) {
        auto it = r.figures.find(name);
        return it == r.figures.end() ? std::string("-") : std::to_string(it->second).substr(0, std::to_string(it->second).find('.') + 2);
    };
    std::printf("\n  %-26s %12s %12s %12s %12s\n", "frame (us)", "ours", "Godot", "LOVE tables", "LOVE arrays");
    for (const char* motion : {"Still", "Moving"})
        std::printf("  %-26s %12s %12s %12s %12s\n", motion, figure(std::string("OursFrame") + motion).c_str(),
                    figure(std::string("GodotFrame") + motion).c_str(), figure(std::string("LoveTablesFrame") + motion).c_str(),
                    figure(std::string("LoveArraysFrame") + motion).c_str());
}

bool reportGoals(const FigureReporter& r) {
    reportSideBySide(r);
    bool ok = true;
    std::printf("\n  %-40s %12s %12s %8s %8s\n", "goal", "peer's best", "ours", "ratio", "goal");
    for (auto& g : kGoals) {
        std::optional<double> best;
        for (const char* p : g.peers)
            if (auto it = r.figures.find(p); it != r.figures.end()) best = std::min(best.value_or(it->second), it->second);
        auto o = r.figures.find(g.ours);
        if (!best || o == r.figures.end() || g.peers.size() != static_cast<std::size_t>(std::count_if(g.peers.begin(), g.peers.end(), [&](const char* p) { return r.figures.count(p) > 0; }))) {
            std::printf("  %-40s %s\n", g.what, "not measured  OVER");
            ok = false;
            continue;
        }
        double ratio = *best / o->second;
        bool within = ratio >= g.atLeast;
        ok &= within;
        std::printf("  %-40s %9.1f us %9.1f us %7.2fx >= %4.1fx  %s", g.what, *best, o->second, ratio, g.atLeast, within ? "within" : "OVER");
        if (g.mark > 0) std::printf("  (%.0fx mark: %s)", g.mark, ratio >= g.mark ? "reached" : "not reached");
        std::printf("\n");
    }
    auto s = r.counters.find("StartUpBesideEmptyPeers");
    if (s == r.counters.end()) {
        std::printf("  %-40s %s\n", "start-up: ours no slower than empty LOVE", "not measured  OVER");
        return false;
    }
    const auto& c = s->second;
    bool won = c.at("rounds_won") >= kStartRoundsToWin;
    std::printf("  %-40s %9.1f ms %9.1f ms %7.2fx   in %.0f of %d rounds (>= %d)  %s\n", "start-up: empty LOVE / ours (medians)",
                c.at("love_ms"), c.at("ours_ms"), c.at("love_ms") / c.at("ours_ms"), c.at("rounds_won"), kStartRounds, kStartRoundsToWin,
                won ? "within" : "OVER");
    std::printf("  %-40s %9.1f ms %9.1f ms %7.2fx\n", "start-up: empty Godot / ours (medians)", c.at("godot_ms"), c.at("ours_ms"),
                c.at("godot_ms") / c.at("ours_ms"));
    return ok && won;
}

[[maybe_unused]] const bool kBudgets = [] {
    bench::budgets()["OursFrameStill"] = {40, ""};
    bench::budgets()["OursFrameMoving"] = {40, ""};
    // The rest are held by the goals below.
    for (const char* name : {"GodotFrameStill", "GodotFrameMoving", "LoveTablesFrameStill", "LoveTablesFrameMoving", "LoveArraysFrameStill",
                             "LoveArraysFrameMoving", "StartUpBesideEmptyPeers"})
        bench::heldElsewhere().insert(name);
    return true;
}();

}  // namespace
}  // namespace vantor

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    vantor::FigureReporter reporter;
    std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "." || filter == "all") reporter.checkEveryBudgetRan();
    benchmark::Shutdown();
    bool goalsOk = vantor::reportGoals(reporter);
    if (ran == 0) std::printf("no benchmark ran\n");
    return reporter.over || !goalsOk || ran == 0 ? 1 : 0;
}
