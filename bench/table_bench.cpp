// The in-memory table against SQLite on a million combination rows (COMBS 17 characters, ROW, B, HIT):
// batch append, save to a file, load from the file, filter HIT = '3'. SQLite gets the same work: a file database,
// one transaction, prepared statements, ROW as its integer key; loading reads every row into memory.
// Targets: the table at least twice as fast on append + save and on load, at most 64 bytes per row.
#include "data/table/Table.h"
#include "data/table/TableBatch.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 1000000;

struct Row {
    char combs[18];
    char bonus[3];
    char hit[5];
};

std::vector<Row>& rows()
{
    static std::vector<Row> r = [] {
        std::vector<Row> out(Rows);
        int c[6] = {1, 2, 3, 4, 5, 6};
        for (int i = 0; i < Rows; ++i) {
            std::snprintf(out[i].combs, sizeof out[i].combs, "%02d,%02d,%02d,%02d,%02d,%02d", c[0], c[1], c[2], c[3],
                          c[4], c[5]);
            std::snprintf(out[i].bonus, sizeof out[i].bonus, "%02d", i % 26 + 1);
            const int hits = int((static_cast<long long>(i) * 7919) % 7);
            if (hits == 4)
                std::snprintf(out[i].hit, sizeof out[i].hit, "3+1");
            else
                std::snprintf(out[i].hit, sizeof out[i].hit, "%d", hits);
            // next 6-of-49 combination in lexicographic order
            int k = 5;
            while (k > 0 && c[k] == 49 - 5 + k)
                --k;
            ++c[k];
            for (int j = k + 1; j < 6; ++j)
                c[j] = c[j - 1] + 1;
        }
        return out;
    }();
    return r;
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}
QString tableFile() { return folder().path() + "/CompCombs.cds"; }
std::string sqliteFile() { return (folder().path() + "/CompCombs.sqlite").toStdString(); }

std::map<std::string, double> best;   // operation -> fastest seconds
double bytesPerRow = 0;

void record(benchmark::State& state, const std::string& name, double seconds)
{
    state.SetIterationTime(seconds);
    auto it = best.find(name);
    if (it == best.end() || seconds < it->second)
        best[name] = seconds;
}

template <typename F> double timed(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

size_t heapInUse()
{
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

void makeCombTable(Table& t)
{
    t.AddFieldDef("COMBS", FieldType::String, 17);
    t.AddFieldDef("B", FieldType::String, 2);
    t.AddFieldDef("HIT", FieldType::String, 4);
    t.AddFieldDef("ROW", FieldType::Integer);
    t.AddIndex("ROW", "ROW", ixPrimary | ixUnique);
    t.CreateDataSet();
    t.SetIndexName("ROW");
}

void appendAll(Table& t)
{
    TableBatch batch(t);
    const auto& r = rows();
    for (int i = 0; i < Rows; ++i) {
        batch.AddRow();
        batch.SetLatin1(0, r[i].combs, 17);
        batch.SetLatin1(1, r[i].bonus, 2);
        batch.SetLatin1(2, r[i].hit, int(std::strlen(r[i].hit)));
        batch.SetInteger(3, i + 1);
    }
    batch.Commit();
}

void BM_Table_Append(benchmark::State& state)
{
    rows();
    for (auto _ : state) {
        const size_t before = heapInUse();
        Table t;
        makeCombTable(t);
        record(state, "table append", timed([&] { appendAll(t); }));
        if (t.RecordCount() != Rows)
            state.SkipWithError("wrong row count");
        bytesPerRow = double(heapInUse() - before) / Rows;
    }
}

void BM_Table_Save(benchmark::State& state)
{
    Table t;
    makeCombTable(t);
    appendAll(t);
    for (auto _ : state)
        record(state, "table save", timed([&] { t.SaveToFile(tableFile()); }));
}

void BM_Table_Load(benchmark::State& state)
{
    for (auto _ : state) {
        Table t;
        record(state, "table load", timed([&] {
                   t.LoadFromFile(tableFile());
                   t.SetIndexName("ROW");
               }));
        if (t.RecordCount() != Rows)
            state.SkipWithError("wrong row count");
    }
}

void BM_Table_Filter(benchmark::State& state)
{
    Table t;
    t.LoadFromFile(tableFile());
    t.SetIndexName("ROW");
    int found = 0;
    for (auto _ : state) {
        t.SetFiltered(false);
        record(state, "table filter", timed([&] {
                   t.SetFilter("HIT = '3'");
                   t.SetFiltered(true);
                   found = t.RecordCount();
               }));
    }
    state.counters["rows"] = found;
}

void check(int rc, sqlite3* db, benchmark::State& state)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        state.SkipWithError(sqlite3_errmsg(db));
}

void BM_SQLite_AppendAndSave(benchmark::State& state)
{
    rows();
    for (auto _ : state) {
        QFile::remove(QString::fromStdString(sqliteFile()));
        QFile::remove(QString::fromStdString(sqliteFile() + "-journal"));
        sqlite3* db = nullptr;
        sqlite3_open(sqliteFile().c_str(), &db);
        check(sqlite3_exec(db, "CREATE TABLE combs (COMBS TEXT, B TEXT, HIT TEXT, ROW INTEGER PRIMARY KEY)", nullptr,
                           nullptr, nullptr),
              db, state);
        record(state, "sqlite append+save", timed([&] {
                   sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
                   sqlite3_stmt* st = nullptr;
                   sqlite3_prepare_v2(db, "INSERT INTO combs (COMBS, B, HIT, ROW) VALUES (?, ?, ?, ?)", -1, &st,
                                      nullptr);
                   const auto& r = rows();
                   for (int i = 0; i < Rows; ++i) {
                       sqlite3_bind_text(st, 1, r[i].combs, 17, SQLITE_STATIC);
                       sqlite3_bind_text(st, 2, r[i].bonus, 2, SQLITE_STATIC);
                       sqlite3_bind_text(st, 3, r[i].hit, -1, SQLITE_STATIC);
                       sqlite3_bind_int(st, 4, i + 1);
                       check(sqlite3_step(st), db, state);
                       sqlite3_reset(st);
                   }
                   sqlite3_finalize(st);
                   check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, state);
               }));
        sqlite3_close(db);
    }
}

struct LoadedRow {
    std::string combs, bonus, hit;
    int row;
};

void BM_SQLite_Load(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<LoadedRow> loaded;
        record(state, "sqlite load", timed([&] {
                   sqlite3* db = nullptr;
                   sqlite3_open(sqliteFile().c_str(), &db);
                   sqlite3_stmt* st = nullptr;
                   sqlite3_prepare_v2(db, "SELECT COMBS, B, HIT, ROW FROM combs ORDER BY ROW", -1, &st, nullptr);
                   while (sqlite3_step(st) == SQLITE_ROW) {
                       loaded.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                         reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                         reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                         sqlite3_column_int(st, 3)});
                   }
                   sqlite3_finalize(st);
                   sqlite3_close(db);
               }));
        if (loaded.size() != size_t(Rows))
            state.SkipWithError("wrong row count");
    }
}

void BM_SQLite_Filter(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(sqliteFile().c_str(), &db);
    int found = 0;
    for (auto _ : state) {
        std::vector<int> ids;
        record(state, "sqlite filter", timed([&] {
                   sqlite3_stmt* st = nullptr;
                   sqlite3_prepare_v2(db, "SELECT ROW FROM combs WHERE HIT = '3' ORDER BY ROW", -1, &st, nullptr);
                   while (sqlite3_step(st) == SQLITE_ROW)
                       ids.push_back(sqlite3_column_int(st, 0));
                   sqlite3_finalize(st);
               }));
        found = int(ids.size());
    }
    sqlite3_close(db);
    state.counters["rows"] = found;
}

}   // namespace

BENCHMARK(BM_Table_Append)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_Save)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_Load)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table_Filter)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_AppendAndSave)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_Load)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_Filter)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto ms = [](const char* k) { return best.count(k) ? best[k] * 1000.0 : 0.0; };
    const double tableAppendSave = ms("table append") + ms("table save");
    std::printf("\nTable vs SQLite, %d combination rows (best of the runs):\n", Rows);
    auto ratio = [](double sqlite, double table) { return table > 0 ? sqlite / table : 0.0; };
    std::printf("  append + save: table %8.1f ms (append %.1f, save %.1f)  SQLite %8.1f ms  ratio %.2fx (target >= 2)\n",
                tableAppendSave, ms("table append"), ms("table save"), ms("sqlite append+save"),
                ratio(ms("sqlite append+save"), tableAppendSave));
    std::printf("  load:          table %8.1f ms  SQLite %8.1f ms  ratio %.2fx (target >= 2)\n", ms("table load"),
                ms("sqlite load"), ratio(ms("sqlite load"), ms("table load")));
    std::printf("  filter HIT='3': table %7.1f ms  SQLite %8.1f ms  ratio %.2fx\n", ms("table filter"),
                ms("sqlite filter"), ratio(ms("sqlite filter"), ms("table filter")));
    std::printf("  memory: %.1f bytes per row (target <= 64)\n", bytesPerRow);
    return 0;
}
