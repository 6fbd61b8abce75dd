// The combination filter and its neighbours, each against the plainest fast way to do the same work:
// - the filtering of 1,000,000 rows of 8 numbers (8 of 49) answered All, every test on, half the rows failing,
//   timed as a user meets it (the failure report replaces the earlier one), against a plain loop that does the
//   same work: the same tests on each COMBS text, the same 500,000 failure lines written to a file with the same
//   flush (sent on to the disk every 4 MB, fsync, then renamed over the earlier one), and the failing rows dropped
//   from an array: at most 1.5 times;
// - the table filter HIT >= '3' AND ROW > '100' over 1,000,000 rows against a plain loop over the same two
//   fields held in arrays: at most 2 times;
// - 1,000,000 quick picks of 8 in 5 groups against as many RandomDistinctNumbers(8, 1, 49): at most 2 times.
// All on one thread. The table has no file here: the one-step removal saves a filed table, and a save is timed by
// the table's own benchmark.
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "common/platform/Launcher.h"
#include "common/platform/Random.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "support/BenchTargets.h"
#include "wheels/CombinationFilter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
constexpr int Rows = 1000000;
QString reportFolder;

class QuietLauncher final : public Launcher {
public:
    bool openDocument(const QString&) override { return true; }
    bool startProgram(const QString&, const QStringList&) override { return true; }
};

void setGame()
{
    InitialiseGameState();
    TGame& g = CurrentGame;
    g.GameName = QStringLiteral("Lotto 8");
    g.Selection = 8;
    g.NumsDrawn = 8;
    g.MinValue = 1;
    g.MaxNumber = 49;
    g.NumberFormat = QStringLiteral("%.2d");
    g.GameLoaded = true;
}

GroupGrid groups()
{
    return GroupGridOf(DefaultGroupSetup(5, 1, 49), {2, 2, 2, 1, 1});
}

// Sum, groups, odd/even (both ranges) and runs all on, AND throughout.
SysFilterCriteria criteria()
{
    SysFilterCriteria c;
    c.k = 8;
    c.shape = ShapeOf(CurrentGame);
    c.useSums = true;
    c.sumMin = 140;
    c.sumMax = 260;
    c.useGroups = true;
    c.groups = groups();
    c.useOddEven = true;
    c.bothRanges = true;
    c.oddEven = {2, 6, 2, 6};
    c.removeConsecutive = true;
    c.consecutiveLimit = 3;
    return c;
}

// Every other row passes: random combinations, kept when their verdict is the one wanted.
std::vector<std::string> filterRows()
{
    const SysFilterCriteria c = criteria();
    std::vector<std::string> rows;
    rows.reserve(Rows);
    SeedRandom(5);
    while (int(rows.size()) < Rows) {
        const bool wantPass = rows.size() % 2 == 0;
        const TSmallIntArray pick = wantPass ? GetQuickPickNumbersbyGroups(8, c.groups) : RandomDistinctNumbers(8, 1, 49);
        if (pick.Count() == 8 && CombinationPassesFilter(c, pick, 1) == wantPass)
            rows.push_back(NumbersToText(pick).toStdString());
    }
    return rows;
}

const std::vector<std::string>& combsTexts()
{
    static const std::vector<std::string> rows = filterRows();
    return rows;
}

// COMBS, B, HIT, ROW as the combination tables hold them.
void fill(Table& t, const std::vector<std::string>& combs)
{
    t.ClearFieldDefs();
    t.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 23);
    t.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    t.AddFieldDef(QStringLiteral("HIT"), FieldType::String, 4);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    TableBatch batch(t);
    batch.Reserve(int(combs.size()));
    for (size_t i = 0; i < combs.size(); ++i) {
        batch.AddRow();
        batch.SetLatin1(0, combs[i].data(), int(combs[i].size()));
        const char* hit = i % 3 == 0 ? "3+1" : (i % 3 == 1 ? "2" : "4");
        batch.SetLatin1(2, hit, int(std::strlen(hit)));
        batch.SetInteger(3, qint64(i + 1));
    }
    batch.Commit();
}

// The plain loop's criteria, the same as criteria() (checked before it runs): sum 140..260, from the five groups
// 1-10, 11-20, 21-30, 31-40 and 41-49 exactly 2, 2, 2, 1 and 1 numbers, 2..6 odd and 2..6 even, no run of 3.
constexpr int SumMin = 140, SumMax = 260;
constexpr int GroupMax[5] = {10, 20, 30, 40, 49};
constexpr int GroupWant[5] = {2, 2, 2, 1, 1};
constexpr int OddMin = 2, OddMax = 6, EvenMin = 2, EvenMax = 6, RunLimit = 3;
// The group of each number 0..63 (the rows hold 1..49).
constexpr std::array<unsigned char, 64> GroupOf = [] {
    std::array<unsigned char, 64> of{};
    for (int v = 0, g = 0; v < 64; ++v) {
        while (g < 4 && v > GroupMax[g])
            ++g;
        of[size_t(v)] = static_cast<unsigned char>(g);
    }
    return of;
}();

bool plainCriteriaAreTheProgramsOnes()
{
    const SysFilterCriteria c = criteria();
    if (c.sumMin != SumMin || c.sumMax != SumMax || c.groups.count() != 5 || c.oddEven.minOdd != OddMin ||
        c.oddEven.maxOdd != OddMax || c.oddEven.minEven != EvenMin || c.oddEven.maxEven != EvenMax ||
        c.consecutiveLimit != RunLimit || !c.bothRanges || c.allowOverlap || c.groupsOr || c.oddEvenOr)
        return false;
    for (int g = 0; g < 5; ++g)
        if (c.groups.groups[size_t(g)].min != (g ? GroupMax[g - 1] + 1 : 1) ||
            c.groups.groups[size_t(g)].max != GroupMax[g] || c.groups.demands[size_t(g)] != GroupWant[g])
            return false;
    return true;
}

char* putText(char* out, const char* text, size_t n)
{
    std::memcpy(out, text, n);
    return out + n;
}
template <size_t N> char* put(char* out, const char (&literal)[N]) { return putText(out, literal, N - 1); }
char* putInt(char* out, int v) { return std::to_chars(out, out + 12, v).ptr; }

// The filtering done the plain way: each text read with std::from_chars, the tests in order (a later one only
// while the row still passes), one failure line for the test that failed, the lines written a block at a time
// into a temporary file (sent on to the disk every 4 MB, as the program's writer does) that is flushed with fsync
// and renamed over `path`, and the failing rows dropped from the array. Returns the rows kept, or -1 when the file
// could not be written.
// A COMBS text as the table's field holds it: at most 23 bytes.
struct PlainComb {
    char text[23];
    unsigned char size;
};

std::vector<PlainComb> plainCombs()
{
    std::vector<PlainComb> rows;
    rows.reserve(combsTexts().size());
    for (const std::string& t : combsTexts()) {
        PlainComb& c = rows.emplace_back();
        c.size = static_cast<unsigned char>(std::min(t.size(), sizeof c.text));
        std::memcpy(c.text, t.data(), c.size);
    }
    return rows;
}

long plainFilter(std::vector<PlainComb>& rows, const std::string& path)
{
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return -1;
    constexpr size_t Block = size_t(1) << 18;
    std::vector<char> buffer(Block + 512);
    char* const begin = buffer.data();
    char* out = put(begin, "Numbers that did not pass the filter: \r\n");
    out = static_cast<char*>(std::memset(out, '=', 52)) + 52;
    out = put(out, "\r\n");
    bool ok = true;
    constexpr off_t SendAhead = off_t(4) << 20;
    off_t written = 0, sent = 0;
    size_t kept = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PlainComb& comb = rows[i];
        int v[32];
        int n = 0;
        for (const char *p = comb.text, *end = p + comb.size; p < end && n < 32; ++p)
            p = std::from_chars(p, end, v[n++]).ptr;
        int sum = 0, odd = 0, run = 1, longest = n > 0 ? 1 : 0;
        int held[5] = {};
        for (int k = 0; k < n; ++k) {
            sum += v[k];
            odd += v[k] & 1;
            ++held[GroupOf[size_t(std::clamp(v[k], 0, 63))]];
            if (k > 0) {
                run = v[k] == v[k - 1] + 1 ? run + 1 : 1;
                longest = std::max(longest, run);
            }
        }
        char* line = out;
        auto frame = [&] {
            line = put(line, "Row: ");
            line = putInt(line, int(i + 1));
            line = put(line, " [");
            line = putText(line, comb.text, comb.size);
            return put(line, "] : ");
        };
        if (sum < SumMin || sum > SumMax) {
            line = put(frame(), "Failed on Sum!  [Sum = ");
            line = putInt(line, sum);
        } else if (!std::equal(held, held + 5, GroupWant)) {
            line = put(frame(), "Failed on Groups!  [Count by Group = ");
            for (int g = 0; g < 5; ++g) {
                if (g)
                    *line++ = ',';
                *line++ = char('0' + held[g] / 10);
                *line++ = char('0' + held[g] % 10);
            }
        } else if (odd < OddMin || odd > OddMax || n - odd < EvenMin || n - odd > EvenMax) {
            line = put(frame(), "Failed on Odd/Even!  [Odd = ");
            line = putInt(line, odd);
            line = put(line, ", Even = ");
            line = putInt(line, n - odd);
        } else if (longest >= RunLimit) {
            line = put(frame(), "Failed on Consecutives!  [Consec. Numbers = ");
            line = putInt(line, longest);
        } else {
            rows[kept++] = comb;
            continue;
        }
        out = put(line, "]\r\n");
        if (size_t(out - begin) >= Block) {
            ok = ok && ::write(fd, begin, size_t(out - begin)) == out - begin;
            written += out - begin;
            out = begin;
            if (written - sent >= SendAhead) {   // the disk starts on what is written while the rest is made
                ::sync_file_range(fd, sent, written - sent, SYNC_FILE_RANGE_WRITE);
                sent = written;
            }
        }
    }
    rows.resize(kept);
    ok = ok && ::write(fd, begin, size_t(out - begin)) == out - begin;
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
    const std::string folder = path.substr(0, path.rfind('/'));
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return ok ? long(kept) : -1;
}

const QString& programReport()
{
    static const QString path = QDir(reportFolder).filePath(QStringLiteral("FilterFailures.txt"));
    return path;
}

std::string plainReport() { return QDir(reportFolder).filePath(QStringLiteral("PlainFailures.txt")).toStdString(); }

void PlainFilterAll(benchmark::State& state)
{
    if (!plainCriteriaAreTheProgramsOnes()) {
        state.SkipWithError("the plain loop's criteria are not the program's");
        return;
    }
    const std::vector<PlainComb> filled = plainCombs();
    for (auto _ : state) {
        std::vector<PlainComb> rows = filled;   // the other side fills its table untimed too
        QElapsedTimer clock;
        clock.start();
        const long kept = plainFilter(rows, plainReport());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (kept != Rows / 2) {
            state.SkipWithError("not half the rows were kept, or the file was not written");
            return;
        }
    }
    // The same lines: the program's report, once its run has made one, holds these bytes.
    QFile plain(QString::fromStdString(plainReport())), program(programReport());
    if (program.exists() && plain.open(QIODevice::ReadOnly) && program.open(QIODevice::ReadOnly) &&
        plain.readAll() != program.readAll())
        state.SkipWithError("the plain loop's lines are not the program's");
}

// Each run replaces the report of the run before, as a user's second filtering does.
void FilterAll(benchmark::State& state)
{
    const SysFilterCriteria c = criteria();
    const GameShape shape = ShapeOf(CurrentGame);
    for (auto _ : state) {
        Table table;   // a fresh table each time: the definitions of an open one cannot change
        fill(table, combsTexts());
        QElapsedTimer clock;
        clock.start();
        FilterFailureLines lines;
        lines.writeInto(reportFolder);   // as the filtering window does
        const FilterTableResult r =
            FilterCombinationRows(table, c, shape, [](const QString&) { return FilterAnswer::All; }, lines);
        WriteFilterFailures(reportFolder, lines);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (r.removed != Rows / 2 || table.RecordCount() != Rows / 2 || !QFile::exists(programReport())) {
            state.SkipWithError("not half the rows were removed, or no report");
            return;
        }
    }
}

struct HitRow {
    std::string hit;
    int row;
};

void PlainHitLoop(benchmark::State& state)
{
    std::vector<HitRow> rows;
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i)
        rows.push_back({i % 3 == 0 ? "3+1" : (i % 3 == 1 ? "2" : "4"), i + 1});
    for (auto _ : state) {
        int n = 0;
        for (const HitRow& r : rows)
            n += r.hit >= "3" && r.row > 100;
        benchmark::DoNotOptimize(n);
    }
}

void TableFilter(benchmark::State& state)
{
    Table table;
    fill(table, combsTexts());
    for (auto _ : state) {
        table.SetFilter(QStringLiteral("HIT >= '3' AND ROW > '100'"));
        table.SetFiltered(true);
        const int n = table.RecordCount();
        benchmark::DoNotOptimize(n);
        if (n != (Rows / 3) * 2 - 66) {
            state.SkipWithError("wrong count");
            return;
        }
        table.SetFiltered(false);
    }
}

void RandomDistinct(benchmark::State& state)
{
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < Rows; ++i)
            sum += RandomDistinctNumbers(8, 1, 49).Count();
        benchmark::DoNotOptimize(sum);
    }
}

void QuickPicksByGroups(benchmark::State& state)
{
    const GroupGrid grid = groups();
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < Rows; ++i)
            sum += GetQuickPickNumbersbyGroups(8, grid).Count();
        benchmark::DoNotOptimize(sum);
        if (sum != 8 * Rows) {
            state.SkipWithError("a short pick");
            return;
        }
    }
}

BENCHMARK(FilterAll)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PlainFilterAll)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(PlainHitLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(TableFilter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RandomDistinct)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(QuickPicksByGroups)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    reportFolder = dir.path();
    QuietLauncher launcher;
    SetLauncher(&launcher);
    setGame();
    const int result = bench::RunBenchmarks(
        argc, argv,
        {{"filter of 1,000,000 rows (8 of 49), All, half failing, replacing the report", "FilterAll/manual_time",
          "PlainFilterAll/manual_time", 1.5},
         {"table filter HIT >= '3' AND ROW > '100', 1,000,000 rows", "TableFilter/real_time",
          "PlainHitLoop/real_time", 2.0},
         {"1,000,000 quick picks of 8 in 5 groups", "QuickPicksByGroups/real_time", "RandomDistinct/real_time",
          2.0}});
    SetLauncher(nullptr);
    return result;
}
