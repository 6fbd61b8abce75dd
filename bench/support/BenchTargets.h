#pragma once
#include <string>
#include <vector>

// Every benchmark program states its targets as "measured / baseline at most N" and hands its run to
// RunBenchmarks, which runs each benchmark with repetitions (5 unless --benchmark_repetitions says otherwise),
// takes the median real time per iteration of each, and prints one row per target: the ratio of the medians, the
// target and whether it is met. With DRAVIK_BENCH_TABLE set, the rows are also appended to that file (one line a
// row, fields separated by tabs: program, target, median, at most, met), so that `make bench` can print one table
// for all programs at the end.
namespace bench {

struct Target {
    std::string label;      // what the ratio means, e.g. "analysis of 10,000 draws (6 of 49)"
    std::string measured;   // benchmark name as registered, e.g. "Analysis/SixOf49/real_time"
    std::string baseline;   // likewise
    double atMost = 0;      // the target ratio; 0 prints the ratio without a target
    // When set, the median of this user counter (state.counters) stands for each side instead of its time; with
    // no baseline the row is the measured counter itself (e.g. bytes kept per row against a limit).
    std::string counter = {};
};

// A benchmark name may be given whole ("Table/Load/manual_time") or up to the part the library appends
// ("Table/Load"), when one benchmark alone starts so.
// Returns 0: a missed target is reported, not fatal; a target left out by --benchmark_filter shows "not measured".
// An argument that neither Qt nor the library knows returns 1 before anything runs.
int RunBenchmarks(int argc, char** argv, const std::vector<Target>& targets);

}
