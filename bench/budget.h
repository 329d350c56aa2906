#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace vantor::bench {

// Each benchmark is held to a budget: the figure is printed beside it, and the program exits
// non-zero when one is over, so `make bench` says plainly whether the program is fast enough.
inline std::map<std::string, double>& budgets() {
    static std::map<std::string, double> b;  // benchmark name -> budget in microseconds
    return b;
}

class BudgetReporter : public benchmark::ConsoleReporter {
public:
    bool over = false;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& r : runs) {
            std::string name = r.benchmark_name();
            auto it = budgets().find(name.substr(0, name.find('/')));
            if (it == budgets().end() || r.run_type != Run::RT_Iteration) continue;
            double us = r.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            bool ok = us <= it->second;
            over |= !ok;
            std::printf("  %-40s %10.1f us   budget %10.1f us   %s\n", name.c_str(), us, it->second, ok ? "within" : "OVER");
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
