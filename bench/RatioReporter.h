#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace sparvo::bench {

// The usual console table, then named comparisons of one benchmark against a baseline measured
// in the same run: "label: X against Y, ratio Z".
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Comparison {
        std::string label;
        std::string measured;
        std::string baseline;
        double itemsPerIteration = 1;  // the measured figure is shown per item
        double baselineItemsPerIteration = 1;
        double goal = 0;  // the largest ratio the game aims for; 0 when none is set
    };

    explicit RatioReporter(std::vector<Comparison> comparisons)
        : comparisons_(std::move(comparisons)) {}

    // A ratio is taken from the median of repetitions when there are any, else from the run.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || run.iterations == 0)) continue;
            const std::string name = run.run_name.str();
            if (!median && medians_.count(name)) continue;
            if (median) medians_.insert(name);
            const double ns =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Found by the plain function name, or by the full name with its arguments.
            nsPerIteration_[run.run_name.function_name] = ns;
            nsPerIteration_[name] = ns;
        }
    }

    void Summarize() const {
        std::printf("\n");
        for (const Comparison& c : comparisons_) {
            auto measured = nsPerIteration_.find(c.measured);
            auto baseline = nsPerIteration_.find(c.baseline);
            if (measured == nsPerIteration_.end() || baseline == nsPerIteration_.end()) continue;
            const double m = measured->second / c.itemsPerIteration;
            const double b = baseline->second / c.baselineItemsPerIteration;
            const bool micro = b >= 1000;
            const char* unit = micro ? "us" : "ns";
            const double scale = micro ? 1000 : 1;
            std::printf("%s: %.2f %s against %.2f %s, ratio %.2fx%s\n", c.label.c_str(), m / scale,
                        unit, b / scale, unit, m / b, GoalText(c.goal, m / b).c_str());
        }
    }

    // A benchmark's time per iteration, from its median when it was repeated; 0 when it did not
    // run.
    double NsPerIteration(const std::string& name) const {
        auto found = nsPerIteration_.find(name);
        return found == nsPerIteration_.end() ? 0 : found->second;
    }

    // " (goal <= 1.30x, met)" beside a ratio.
    static std::string GoalText(double goal, double ratio) {
        if (goal <= 0) return "";
        char text[48];
        std::snprintf(text, sizeof text, " (goal <= %.2fx, %s)", goal,
                      ratio <= goal ? "met" : "NOT MET");
        return text;
    }

private:
    std::vector<Comparison> comparisons_;
    std::map<std::string, double> nsPerIteration_;
    std::set<std::string> medians_;
};

// Runs the registered benchmarks with the comparisons printed after them; only errors are
// logged, so the game's own messages do not break up the table.
inline int RunWithRatios(int argc, char** argv,
                         std::vector<RatioReporter::Comparison> comparisons) {
    Log::SetMinimumLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summarize();
    benchmark::Shutdown();
    return 0;
}

}  // namespace sparvo::bench
