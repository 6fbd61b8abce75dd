/*
 * Runs the registered benchmarks and turns their timings into one printed row per target. The
 * reporter collects samples by benchmark name while the library runs, and passes the same runs on
 * to the console. Once the run is over, each target looks up its measured and baseline medians
 * there, divides them and compares the ratio with its limit. A figure of -1 stands for "not
 * measured" all the way from the median lookup to the row, where it becomes a dash.
 */
#include "support/BenchTargets.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>

namespace bench {
namespace {

// Takes its own copy because it sorts. An even count averages the middle two: {3, 1, 10, 2} sorts
// to 1, 2, 3, 10 and gives 2.5.
double medianOf(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What one benchmark measured over its repetitions: the real time per iteration of each, and its counters.
struct Samples {
    // One entry per repetition, in seconds per iteration whatever unit the benchmark prints in.
    std::vector<double> seconds;
    std::map<std::string, std::vector<double>> counters;
    // The library's own median, for runs whose repetitions were not shown (--benchmark_*_aggregates_only).
    double medianSeconds = -1;
    std::map<std::string, double> medianCounters;
    std::string error;
};

// Keeps every repetition of every benchmark, then hands the medians to the targets.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    // Counters in columns; colours only on a terminal, not in a log.
    MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    // Files runs under the name without any aggregate suffix, so repetitions and the library's
    // median of one benchmark share an entry. The entry is made before the error check, so a
    // failed benchmark is still found and its message can reach the row.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            Samples& s = samples[run.run_name.str()];
            if (run.error_occurred) {
                s.error = run.error_message;
                continue;
            }
            // Guards the division below.
            if (run.iterations <= 0)
                continue;
            const double seconds = run.real_accumulated_time / double(run.iterations);
            if (run.run_type == Run::RT_Iteration) {
                s.seconds.push_back(seconds);
                for (const auto& [name, counter] : run.counters)
                    s.counters[name].push_back(counter.value);
            } else if (run.aggregate_name == "median") {
                s.medianSeconds = seconds;
                for (const auto& [name, counter] : run.counters)
                    s.medianCounters[name] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The samples of a benchmark by its whole name, else of the one benchmark whose name begins with it.
    const Samples* find(const std::string& name) const
    {
        if (name.empty())
            return nullptr;
        if (const auto it = samples.find(name); it != samples.end())
            return &it->second;
        // The name must be followed by '/', so "TableLoad" finds "TableLoad/manual_time" but would
        // not find "TableLoadAll/manual_time". A second match gives null instead of picking one by
        // map order.
        const Samples* found = nullptr;
        for (const auto& [full, s] : samples) {
            if (full.size() > name.size() && full.compare(0, name.size(), name) == 0 && full[name.size()] == '/') {
                if (found)
                    return nullptr;   // ambiguous
                found = &s;
            }
        }
        return found;
    }

    // The median time per iteration, or of the counter when one is named; -1 when not measured.
    double median(const std::string& name, const std::string& counter, std::string* error) const
    {
        const Samples* s = find(name);
        if (!s)
            return -1;
        if (!s->error.empty() && error)
            *error = s->error;
        // Medians of the kept repetitions come first; the library's own stands in when no
        // repetition was seen.
        if (counter.empty())
            return s->seconds.empty() ? s->medianSeconds : medianOf(s->seconds);
        if (const auto it = s->counters.find(counter); it != s->counters.end())
            return medianOf(it->second);
        if (const auto it = s->medianCounters.find(counter); it != s->medianCounters.end())
            return it->second;
        return -1;
    }

    std::map<std::string, Samples> samples;
};

// Compares 23 characters, the flag's length without its "=value", so a match means the caller
// chose a count.
bool hasRepetitionsFlag(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0)
            return true;
    return false;
}

std::string programName(const char* argv0)
{
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

struct Row {
    std::string value;
    std::string atMost;
    std::string met;
};

// An empty baseline counts as 1.0, which leaves the measured counter itself as the value. The test
// b <= 0 catches both a missing baseline (-1) and a division by zero.
Row rowOf(const Target& t, const MedianReporter& reporter)
{
    char number[32];
    Row row;
    if (t.atMost > 0) {
        std::snprintf(number, sizeof number, "%.2f", t.atMost);
        row.atMost = number;
    } else {
        row.atMost = "-";
    }
    std::string error;
    const double m = reporter.median(t.measured, t.counter, &error);
    const double b = t.baseline.empty() ? 1.0 : reporter.median(t.baseline, t.counter, &error);
    if (m < 0 || b <= 0) {
        row.value = "-";
        row.met = error.empty() ? "not measured" : "error: " + error;
        return row;
    }
    const double value = m / b;
    std::snprintf(number, sizeof number, "%.2f", value);
    row.value = number;
    // Judged on the unrounded ratio: 0.504 against a limit of 0.5 prints as 0.50 and still says
    // NO.
    row.met = t.atMost <= 0 ? "-" : (value <= t.atMost ? "yes" : "NO");
    return row;
}

}

int RunBenchmarks(int argc, char** argv, const std::vector<Target>& targets)
{
    // A copy with room to grow, as argv itself cannot take the extra flags. The library wants
    // writable char pointers, hence the static arrays instead of literals.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char noAggregates[] = "--benchmark_report_aggregates_only=false";
    if (!hasRepetitionsFlag(argc, argv)) {
        args.push_back(repetitions);
        args.push_back(noAggregates);
    }
    // Counted before the closing null is added, so that the null ends the list as in argv without
    // being an argument. Initialize then removes the flags it knows and lowers n, and whatever is
    // left counts as unrecognized.
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data()))
        return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The first column is at least 40 wide and grows to the longest label; printf's * needs it as
    // an int.
    size_t width = 40;
    for (const Target& t : targets)
        width = std::max(width, t.label.size());
    const int w = int(width);
    FILE* table = nullptr;
    // Opened for appending so that several programs can add to one table. If it cannot be opened,
    // the rows are just printed.
    if (const char* path = std::getenv("DRAVIK_BENCH_TABLE"); path && *path)
        table = std::fopen(path, "a");
    const std::string program = programName(argv[0]);
    std::printf("\n%-*s %8s %8s  %s\n", w, "target (median of the repetitions)", "median", "at most", "met");
    for (const Target& t : targets) {
        const Row row = rowOf(t, reporter);
        std::printf("%-*s %8s %8s  %s\n", w, t.label.c_str(), row.value.c_str(), row.atMost.c_str(), row.met.c_str());
        if (table)
            std::fprintf(table, "%s\t%s\t%s\t%s\t%s\n", program.c_str(), t.label.c_str(), row.value.c_str(),
                         row.atMost.c_str(), row.met.c_str());
    }
    if (table)
        std::fclose(table);
    return 0;
}

}
