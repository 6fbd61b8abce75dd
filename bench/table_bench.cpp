// The in-memory table against SQLite on a million combination rows (COMBS 17 characters, B, HIT, ROW): batch
// append and save to a file, load the file into memory, filter HIT = '3'; and the heap each keeps per row.
// SQLite does the same work the plainest fast way: a file database with default settings, ROW as its integer key,
// one transaction, prepared statements, texts bound and read in place into fixed buffers of reserved storage.
// Targets: the table at least twice as fast on append + save and three times as fast on load, at most 64 bytes
// kept per row.
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "support/BenchTargets.h"
#include "support/HeapMeter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Rows = 1000000;

// One combination row: the source of both appends, and what the SQLite load keeps of each row.
struct Row {
    char combs[18];
    char bonus[3];
    char hit[5];
    int row;
};

std::vector<Row> source;
int expectedHits = 0;   // rows with HIT = '3'

void makeSource()
{
    source.assign(Rows, Row{});
    int c[6] = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < Rows; ++i) {
        Row& r = source[size_t(i)];
        std::snprintf(r.combs, sizeof r.combs, "%02d,%02d,%02d,%02d,%02d,%02d", c[0], c[1], c[2], c[3], c[4], c[5]);
        std::snprintf(r.bonus, sizeof r.bonus, "%02d", i % 26 + 1);
        const int hits = int((static_cast<long long>(i) * 7919) % 7);
        if (hits == 4)
            std::snprintf(r.hit, sizeof r.hit, "3+1");
        else
            std::snprintf(r.hit, sizeof r.hit, "%d", hits);
        expectedHits += std::strcmp(r.hit, "3") == 0;
        r.row = i + 1;
        // the next 6-of-49 combination in lexicographic order
        int k = 5;
        while (k > 0 && c[k] == 49 - 5 + k)
            --k;
        ++c[k];
        for (int j = k + 1; j < 6; ++j)
            c[j] = c[j - 1] + 1;
    }
}

QTemporaryDir* folder = nullptr;
// Loads and filters read files written once before the runs; the append benchmarks write files of their own.
QString loadTableFile() { return folder->filePath("Load.cds"); }
QString savedTableFile() { return folder->filePath("Saved.cds"); }
std::string loadSqliteFile() { return folder->filePath("load.sqlite").toStdString(); }
std::string savedSqliteFile() { return folder->filePath("saved.sqlite").toStdString(); }

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// ---- The table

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
    for (const Row& r : source) {
        batch.AddRow();
        batch.SetLatin1(0, r.combs, 17);
        batch.SetLatin1(1, r.bonus, 2);
        batch.SetLatin1(2, r.hit, int(std::strlen(r.hit)));
        batch.SetInteger(3, r.row);
    }
    batch.Commit();
}

void loadTable(Table& t)
{
    t.LoadFromFile(loadTableFile());
    t.SetIndexName("ROW");
}

void TableAppendAndSave(benchmark::State& state)
{
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto t = std::make_unique<Table>();
        makeCombTable(*t);
        appendAll(*t);
        t->SaveToFile(savedTableFile());
        state.SetIterationTime(secondsSince(t0));
        if (t->RecordCount() != Rows)
            state.SkipWithError("wrong row count");
    }
}

void TableLoad(benchmark::State& state)
{
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto t = std::make_unique<Table>();
        loadTable(*t);
        state.SetIterationTime(secondsSince(t0));
        if (t->RecordCount() != Rows)
            state.SkipWithError("wrong row count");
    }
}

void TableFilter(benchmark::State& state)
{
    Table t;
    loadTable(t);
    for (auto _ : state) {
        t.SetFiltered(false);
        const auto t0 = Clock::now();
        t.SetFilter("HIT = '3'");
        t.SetFiltered(true);
        const int found = t.RecordCount();
        state.SetIterationTime(secondsSince(t0));
        if (found != expectedHits)
            state.SkipWithError("wrong filtered row count");
    }
}

// ---- SQLite

bool ok(int rc) { return rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW; }

// Writes every source row to a new database in one transaction with one prepared statement.
std::string sqliteStore(sqlite3* db)
{
    if (!ok(sqlite3_exec(db, "CREATE TABLE combs (COMBS TEXT, B TEXT, HIT TEXT, ROW INTEGER PRIMARY KEY)", nullptr,
                         nullptr, nullptr)) ||
        !ok(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr)))
        return sqlite3_errmsg(db);
    sqlite3_stmt* st = nullptr;
    if (!ok(sqlite3_prepare_v2(db, "INSERT INTO combs (COMBS, B, HIT, ROW) VALUES (?, ?, ?, ?)", -1, &st, nullptr)))
        return sqlite3_errmsg(db);
    for (const Row& r : source) {
        sqlite3_bind_text(st, 1, r.combs, 17, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, r.bonus, 2, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, r.hit, -1, SQLITE_STATIC);
        sqlite3_bind_int(st, 4, r.row);
        if (sqlite3_step(st) != SQLITE_DONE) {
            sqlite3_finalize(st);
            return sqlite3_errmsg(db);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (!ok(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)))
        return sqlite3_errmsg(db);
    return {};
}

std::string writeSqliteFile(const std::string& name)
{
    QFile::remove(QString::fromStdString(name));
    QFile::remove(QString::fromStdString(name + "-journal"));
    sqlite3* db = nullptr;
    if (sqlite3_open(name.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open " + name;
    }
    std::string error = sqliteStore(db);
    sqlite3_close(db);
    return error;
}

void copyText(char* to, size_t size, sqlite3_stmt* st, int column)
{
    const size_t n = std::min(size_t(sqlite3_column_bytes(st, column)), size - 1);
    std::memcpy(to, sqlite3_column_text(st, column), n);
    to[n] = 0;
}

// Reads every row of the load file into `rows`, reserved beforehand for the count the table's file header also
// gives the table.
bool sqliteLoad(std::vector<Row>& rows)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(loadSqliteFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT COMBS, B, HIT, ROW FROM combs ORDER BY ROW", -1, &st, nullptr);
    rows.reserve(Rows);
    while (sqlite3_step(st) == SQLITE_ROW) {
        Row& r = rows.emplace_back();
        copyText(r.combs, sizeof r.combs, st, 0);
        copyText(r.bonus, sizeof r.bonus, st, 1);
        copyText(r.hit, sizeof r.hit, st, 2);
        r.row = sqlite3_column_int(st, 3);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return true;
}

// Fair: SQLite's fastest plain store of the same rows: one transaction, one prepared insert, texts bound in place.
void SQLiteAppendAndSave(benchmark::State& state)
{
    const std::string name = savedSqliteFile();
    for (auto _ : state) {
        QFile::remove(QString::fromStdString(name));
        const auto t0 = Clock::now();
        sqlite3* db = nullptr;
        sqlite3_open(name.c_str(), &db);
        const std::string error = sqliteStore(db);
        state.SetIterationTime(secondsSince(t0));
        sqlite3_close(db);
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
}

// Fair: every row read once into fixed buffers of storage reserved up front, no text copied twice.
void SQLiteLoad(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<Row> rows;
        const auto t0 = Clock::now();
        const bool opened = sqliteLoad(rows);
        state.SetIterationTime(secondsSince(t0));
        if (!opened || rows.size() != size_t(Rows))
            state.SkipWithError("wrong row count");
    }
}

// Fair: one prepared select over the open database, the matching ROWs collected into reserved storage.
void SQLiteFilter(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(loadSqliteFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::vector<int> ids;
    ids.reserve(Rows);
    for (auto _ : state) {
        ids.clear();
        const auto t0 = Clock::now();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT ROW FROM combs WHERE HIT = '3' ORDER BY ROW", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            ids.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        state.SetIterationTime(secondsSince(t0));
        if (ids.size() != size_t(expectedHits))
            state.SkipWithError("wrong filtered row count");
    }
    sqlite3_close(db);
}

// ---- Memory: heap bytes per row, kept once the step is done (while its result lives) and at the peak.

void perRow(benchmark::State& state, const bench::HeapMeter& meter)
{
    state.counters["kept_per_row"] = double(meter.current()) / Rows;
    state.counters["peak_per_row"] = double(meter.peak()) / Rows;
}

void MemoryTableAppend(benchmark::State& state)
{
    for (auto _ : state) {
        bench::HeapMeter meter;
        Table t;
        makeCombTable(t);
        appendAll(t);
        perRow(state, meter);
    }
}

void MemoryTableLoad(benchmark::State& state)
{
    for (auto _ : state) {
        bench::HeapMeter meter;
        Table t;
        loadTable(t);
        perRow(state, meter);
    }
}

void MemorySQLiteLoad(benchmark::State& state)
{
    for (auto _ : state) {
        bench::HeapMeter meter;
        std::vector<Row> rows;
        sqliteLoad(rows);
        perRow(state, meter);
    }
}

// SQLite keeping the same rows itself: an in-memory database.
void MemorySQLiteDatabase(benchmark::State& state)
{
    for (auto _ : state) {
        bench::HeapMeter meter;
        sqlite3* db = nullptr;
        sqlite3_open(":memory:", &db);
        const std::string error = sqliteStore(db);
        perRow(state, meter);
        sqlite3_close(db);
        if (!error.empty())
            state.SkipWithError(error.c_str());
    }
}

}   // namespace

BENCHMARK(TableAppendAndSave)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SQLiteAppendAndSave)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TableLoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SQLiteLoad)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TableFilter)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SQLiteFilter)->UseManualTime()->Unit(benchmark::kMillisecond);
// The heap counts are the same every run: one run each.
BENCHMARK(MemoryTableAppend)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryTableLoad)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MemorySQLiteLoad)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MemorySQLiteDatabase)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    makeSource();
    {
        Table t;
        makeCombTable(t);
        appendAll(t);
        t.SaveToFile(loadTableFile());
    }
    if (const std::string error = writeSqliteFile(loadSqliteFile()); !error.empty()) {
        std::printf("the SQLite file could not be written: %s\n", error.c_str());
        return 1;
    }

    const std::string rows = "1,000,000 rows";
    return bench::RunBenchmarks(
        argc, argv,
        {{"table append + save / SQLite insert + commit, " + rows, "TableAppendAndSave", "SQLiteAppendAndSave", 0.5},
         {"table load / SQLite read into reserved rows, " + rows, "TableLoad", "SQLiteLoad", 0.33},
         {"table filter HIT = '3' / SQLite select, " + rows, "TableFilter", "SQLiteFilter", 0},
         {"table: heap bytes kept per row after loading", "MemoryTableLoad", "", 64, "kept_per_row"},
         {"table: heap bytes per row at the peak of loading", "MemoryTableLoad", "", 0, "peak_per_row"},
         {"table: heap bytes kept per row after the batch append", "MemoryTableAppend", "", 64, "kept_per_row"},
         {"SQLite read into reserved rows: heap bytes kept per row", "MemorySQLiteLoad", "", 0, "kept_per_row"},
         {"SQLite read into reserved rows: peak heap bytes per row", "MemorySQLiteLoad", "", 0, "peak_per_row"},
         {"SQLite in-memory database: heap bytes per row", "MemorySQLiteDatabase", "", 0, "kept_per_row"}});
}
