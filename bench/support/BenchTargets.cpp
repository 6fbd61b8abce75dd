#include "support/BenchTargets.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace bench {
namespace {

// Keeps the real time per iteration of every repetition of every benchmark.
class MedianReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                times[run.run_name.str()].push_back(run.real_accumulated_time / double(run.iterations));
        ConsoleReporter::ReportRuns(runs);
    }

    double median(const std::string& name) const
    {
        const auto it = times.find(name);
        if (it == times.end() || it->second.empty())
            return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> times;
};

bool hasRepetitionsFlag(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0)
            return true;
    return false;
}

}

int RunBenchmarks(int argc, char** argv, const std::vector<Target>& targets)
{
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char noAggregates[] = "--benchmark_report_aggregates_only=false";
    if (!hasRepetitionsFlag(argc, argv)) {
        args.push_back(repetitions);
        args.push_back(noAggregates);
    }
    int n = int(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&n, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    FILE* table = nullptr;
    if (const char* path = std::getenv("DRAVIK_BENCH_TABLE"); path && *path)
        table = std::fopen(path, "a");
    std::printf("\n%-60s %8s %8s  %s\n", "target (median ratio measured / baseline)", "ratio", "target", "met");
    for (const Target& t : targets) {
        const double m = reporter.median(t.measured);
        const double b = reporter.median(t.baseline);
        char row[256];
        if (m < 0 || b <= 0) {
            std::snprintf(row, sizeof row, "%-60s %8s %8.2f  %s", t.label.c_str(), "-", t.atMost, "not measured");
        } else {
            const double ratio = m / b;
            const char* met = t.atMost <= 0 ? "-" : (ratio <= t.atMost ? "yes" : "NO");
            if (t.atMost > 0)
                std::snprintf(row, sizeof row, "%-60s %8.2f %8.2f  %s", t.label.c_str(), ratio, t.atMost, met);
            else
                std::snprintf(row, sizeof row, "%-60s %8.2f %8s  %s", t.label.c_str(), ratio, "-", met);
        }
        std::printf("%s\n", row);
        if (table)
            std::fprintf(table, "%s\n", row);
    }
    if (table)
        std::fclose(table);
    return 0;
}

}
