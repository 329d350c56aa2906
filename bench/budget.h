#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace vantor::bench {

// Each benchmark is held to a budget: the figure is printed beside it, and the program exits
// non-zero when one is over, so `make bench` says plainly whether the program is fast enough.
// A budget on a benchmark's time per iteration (in microseconds), or on one of its counters.
struct Budget {
    double limit;
    std::string counter;  // empty: the time
    std::string unit = "us";
};

inline std::map<std::string, Budget>& budgets() {
    static std::map<std::string, Budget> b;  // benchmark name -> its budget
    return b;
}

class BudgetReporter : public benchmark::ConsoleReporter {
public:
    BudgetReporter() : ConsoleReporter(OO_Tabular) {}
    bool over = false;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& r : runs) {
            std::string name = r.benchmark_name();
            auto it = budgets().find(name.substr(0, name.find('/')));
            if (it == budgets().end() || r.run_type != Run::RT_Iteration) continue;
            const Budget& b = it->second;
            double figure = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (!b.counter.empty()) {
                auto c = r.counters.find(b.counter);
                if (c == r.counters.end()) continue;
                figure = c->second.value;
            }
            bool ok = figure <= b.limit;
            over |= !ok;
            std::printf("  %-40s %10.1f %-3s  budget %10.1f %-3s  %s\n", name.c_str(), figure, b.unit.c_str(), b.limit, b.unit.c_str(),
                        ok ? "within" : "OVER");
        }
    }
};

inline int runWithBudgets(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.over ? 1 : 0;
}

}  // namespace vantor::bench

#define VANTOR_BENCH_MAIN() \
    int main(int argc, char** argv) { return ::vantor::bench::runWithBudgets(argc, argv); }
