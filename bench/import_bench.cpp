// The draw import of a text file of 100,000 lines of a 6-of-49 game drawn twice a day, from 1900 on (date
// mm/dd/yyyy, six numbers of 49 and a bonus, "," between the fields), into an empty draws table, against plain
// code that reads the same file and splits it into its dates and numbers. Target: the import at most 2.5 times
// the baseline.
#include "common/DateTime.h"
#include "common/platform/RegSettings.h"
#include "data/DrawImport.h"
#include "data/table/Table.h"
#include "support/BenchTargets.h"

#include "../tests/data/DrawTestTables.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr int Lines = 100000;
constexpr int DrawsPerDay = 2;   // 50,000 days: the dates stay within the years a draw may have

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString drawFile() { return folder().filePath(QStringLiteral("draws.txt")); }

// Two draws a day from 1 January 1900 on, each line with its date, numbers in no particular order, as published
// files often are.
void writeDraws()
{
    std::mt19937 rng(123);
    std::string text;
    text.reserve(size_t(Lines) * 32);
    const DateTime first = DateTime::encode(1900, 1, 1);
    char line[64];
    for (int i = 0; i < Lines; ++i) {
        int y = 0, m = 0, d = 0;
        first.addDays(i / DrawsPerDay).decode(y, m, d);
        std::vector<int> pool(49);
        for (int k = 0; k < 49; ++k)
            pool[size_t(k)] = k + 1;
        std::shuffle(pool.begin(), pool.end(), rng);
        const int n = std::snprintf(line, sizeof line, "%02d/%02d/%04d,%d,%d,%d,%d,%d,%d,%d\r\n", m, d, y, pool[0],
                                    pool[1], pool[2], pool[3], pool[4], pool[5], pool[6]);
        text.append(line, size_t(n));
    }
    std::FILE* f = std::fopen(drawFile().toLocal8Bit().constData(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

GameShape game()
{
    GameShape shape = drawtest::lotto649();
    shape.DrawsPerDay = DrawsPerDay;
    return shape;
}

void Import(benchmark::State& state)
{
    DrawImportOptions options;
    options.delimiterText = QStringLiteral(",");
    options.dateFormat = QStringLiteral("mm/dd/yyyy");
    for (auto _ : state) {
        state.PauseTiming();
        auto table = drawtest::drawsTable(game());
        state.ResumeTiming();
        const DrawImportResult r = DrawImport(*table, game(), options).run(drawFile());
        if (r.inserted != Lines || table->RecordCount() != Lines)
            state.SkipWithError("not every draw was stored");
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

struct PlainDraw {
    int year, month, day;
    int numbers[7];
};

// The plainest fast way to read the same file: one read, lines and fields found by hand, numbers by
// std::from_chars into a vector of fixed records; the import must also check, sort, format and store them.
void Baseline(benchmark::State& state)
{
    const std::string path = drawFile().toLocal8Bit().toStdString();
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        std::fseek(f, 0, SEEK_END);
        const long size = std::ftell(f);
        std::fseek(f, 0, SEEK_SET);
        std::string text(size_t(size), '\0');
        if (std::fread(text.data(), 1, text.size(), f) != text.size())
            state.SkipWithError("short read");
        std::fclose(f);

        std::vector<PlainDraw> draws;
        draws.reserve(Lines);
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
            if (!eol)
                eol = end;
            const char* lineEnd = (eol > p && eol[-1] == '\r') ? eol - 1 : eol;
            PlainDraw d{};
            const char* q = p;
            q = std::from_chars(q, lineEnd, d.month).ptr + 1;
            q = std::from_chars(q, lineEnd, d.day).ptr + 1;
            q = std::from_chars(q, lineEnd, d.year).ptr;
            for (int k = 0; k < 7 && q < lineEnd; ++k)
                q = std::from_chars(q + 1, lineEnd, d.numbers[k]).ptr;
            draws.push_back(d);
            p = eol + 1;
        }
        if (draws.size() != size_t(Lines))
            state.SkipWithError("wrong line count");
        benchmark::DoNotOptimize(draws.data());
    }
}

BENCHMARK(Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Import)->Unit(benchmark::kMillisecond)->UseRealTime();

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("DRAVIK_HOME", folder().path().toLocal8Bit());
    RegSettings::setDefaultFile(folder().filePath(QStringLiteral("settings.ini")));
    DefaultFormatSettings() = FormatSettings();
    writeDraws();
    return bench::RunBenchmarks(argc, argv,
                                {{"import of 100,000 draw lines / read + split", "Import/real_time", "Baseline/real_time", 2.5}});
}
