#pragma once
#include <string>
#include <vector>

// Every benchmark program states its targets as "measured / baseline at most N" and hands its run to
// RunBenchmarks, which runs each benchmark with repetitions (5 unless --benchmark_repetitions says otherwise),
// takes the median real time per iteration of each, and prints one row per target: the ratio of the medians, the
// target and whether it is met. With DRAVIK_BENCH_TABLE set, the rows are also appended to that file, so that
// `make bench` can print one table for all programs at the end.
namespace bench {

struct Target {
    std::string label;      // what the ratio means, e.g. "analysis of 10,000 draws (6 of 49)"
    std::string measured;   // benchmark name as registered, e.g. "Analysis/SixOf49/real_time"
    std::string baseline;   // likewise
    double atMost = 0;      // the target ratio; 0 prints the ratio without a target
};

// Returns 0: a missed target is reported, not fatal; a target left out by --benchmark_filter shows "not measured".
int RunBenchmarks(int argc, char** argv, const std::vector<Target>& targets);

}
