#pragma once
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace vantor::bench {

// Each benchmark is held to a budget: the figure is printed beside it, and the program exits
// non-zero when one is over, so `make bench` says plainly whether the program is fast enough.
// A budget on a benchmark's time per iteration (in microseconds), or on one of its counters.
// A run fails just as plainly when it cannot give its figure: a benchmark that reports an error
// (SkipWithError), one without a budget, one whose counter is missing or not a number, and a
// budget whose benchmark never ran, and a figure of zero.
struct Budget {
    double limit;
    std::string counter;  // empty: the time
    std::string unit = "us";
};

inline std::map<std::string, Budget>& budgets() {
    static std::map<std::string, Budget> b;  // benchmark name -> its budget
    return b;
}

// Benchmarks whose figure is held by another check of their program (a ratio to a peer's figure,
// say) instead of a budget of its own: printed, and failed only on an error.
inline std::set<std::string>& heldElsewhere() {
    static std::set<std::string> names;
    return names;
}

class BudgetReporter : public benchmark::ConsoleReporter {
public:
    BudgetReporter() : ConsoleReporter(OO_Tabular) {}
    bool over = false;  // a figure over its budget, or a run that could not give its figure
    std::set<std::string> reported;  // names of the benchmarks that ran

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& r : runs) report(r);
    }

    // Budgets whose benchmark never ran; only a run of every benchmark can tell.
    void checkEveryBudgetRan() {
        for (auto& [name, budget] : budgets())
            if (!reported.count(name)) fail(name, "never ran");
    }

private:
    void fail(const std::string& name, const std::string& why) {
        over = true;
        std::printf("  %-40s FAILED: %s\n", name.c_str(), why.c_str());
    }

    void report(const Run& r) {
        std::string name = r.benchmark_name();
        std::string base = name.substr(0, name.find('/'));
        if (r.error_occurred) {
            reported.insert(base);  // it ran, and said why it has no figure
            return fail(name, "error: " + r.error_message);
        }
        if (r.run_type != Run::RT_Iteration) return;
        reported.insert(base);
        auto it = budgets().find(base);
        if (it == budgets().end() && heldElsewhere().count(base)) return;
        if (it == budgets().end()) return fail(name, "has no budget");
        const Budget& b = it->second;
        double figure = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
        if (!b.counter.empty()) {
            auto c = r.counters.find(b.counter);
            if (c == r.counters.end()) return fail(name, "counter " + b.counter + " is missing");
            figure = c->second.value;
        }
        if (!std::isfinite(figure)) return fail(name, "figure is not a number");
        if (figure <= 0) return fail(name, "a figure of zero: nothing was measured");
        bool ok = figure <= b.limit;
        over |= !ok;
        std::printf("  %-40s %10.1f %-3s  budget %10.1f %-3s  %s\n", name.c_str(), figure, b.unit.c_str(), b.limit, b.unit.c_str(),
                    ok ? "within" : "OVER");
    }
};

inline int runWithBudgets(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    BudgetReporter reporter;
    std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "." || filter == "all") reporter.checkEveryBudgetRan();
    if (ran == 0) {
        std::printf("no benchmark ran\n");
        reporter.over = true;
    }
    benchmark::Shutdown();
    return reporter.over ? 1 : 0;
}

}  // namespace vantor::bench

#define VANTOR_BENCH_MAIN() \
    int main(int argc, char** argv) { return ::vantor::bench::runWithBudgets(argc, argv); }
