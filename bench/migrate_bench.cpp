// The conversion of an older edition's draw tables: 50 Paradox tables of 10,000 draws each, read through pxlib and
// written as ".cds" tables (what the migration tool does for each one). Baseline: reading the same records
// through pxlib alone (open, every record, every field), one thread both. Target: at most 2 times the baseline.
#include "support/BenchTargets.h"

#include "migrate/Migration.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

extern "C" {
#include <paradox.h>
}

namespace {
constexpr int Tables = 50;
constexpr int Draws = 10000;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString oldFolder() { return folder().path() + QStringLiteral("/old/"); }
QString newFolder() { return folder().path() + QStringLiteral("/new/"); }

QString tablePath(int t) { return oldFolder() + QStringLiteral("DrawBase/Game %1.db").arg(t); }

// Draw tables as the older edition kept them: DATE (the key), DRAW (six numbers) and B.
void writeTables()
{
    QDir().mkpath(oldFolder() + QStringLiteral("DrawBase"));
    QDir().mkpath(newFolder());
    const long firstDay = PX_GregorianToSdn(1990, 1, 3) - 1721425;
    for (int t = 0; t < Tables; ++t) {
        pxdoc_t* doc = PX_new();
        auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, 3 * sizeof(pxfield_t), "fields"));
        const char* names[] = {"DATE", "DRAW", "B"};
        const char types[] = {pxfDate, pxfAlpha, pxfShort};
        const int lengths[] = {4, 17, 2};
        for (int i = 0; i < 3; ++i) {
            fields[i].px_fname = PX_strdup(doc, names[i]);
            fields[i].px_ftype = types[i];
            fields[i].px_flen = lengths[i];
            fields[i].px_fdc = 0;
        }
        PX_create_file(doc, fields, 3, tablePath(t).toLocal8Bit().constData(), pxfFileTypIndexDB);
        doc->px_head->px_primarykeyfields = 1;
        char record[23];
        char draw[18];
        for (int r = 0; r < Draws; ++r) {
            std::fill(std::begin(record), std::end(record), 0);
            PX_put_data_long(doc, record, 4, int(firstDay + r));
            const int n = 1 + (r * 7 + t) % 40;
            std::snprintf(draw, sizeof draw, "%02d %02d %02d %02d %02d %02d", n, n + 1, n + 3, n + 5, n + 7, n + 9);
            PX_put_data_alpha(doc, record + 4, 17, draw);
            if (r % 5)
                PX_put_data_short(doc, record + 21, 2, short(1 + r % 49));
            PX_put_record(doc, record);
        }
        PX_close(doc);
        PX_delete(doc);
    }
}

void Convert(benchmark::State& state)
{
    for (auto _ : state) {
        MigrationRun run(oldFolder(), newFolder());
        for (int t = 0; t < Tables; ++t)
            if (!run.ConvertTableToCds(tablePath(t)))
                state.SkipWithError("a table was not converted");
    }
}

// The same records through pxlib alone: each table opened, each record read and each field decoded.
void PxlibRead(benchmark::State& state)
{
    for (auto _ : state) {
        long sum = 0;
        for (int t = 0; t < Tables; ++t) {
            pxdoc_t* doc = PX_new();
            if (PX_open_file(doc, tablePath(t).toLocal8Bit().constData()) < 0) {
                state.SkipWithError("pxlib cannot open a table");
                PX_delete(doc);
                continue;
            }
            std::vector<char> record(PX_get_recordsize(doc));
            const int records = PX_get_num_records(doc);
            for (int r = 0; r < records; ++r) {
                PX_get_record(doc, r, record.data());
                long date = 0;
                char* draw = nullptr;
                short bonus = 0;
                if (PX_get_data_long(doc, record.data(), 4, &date) > 0)
                    sum += date;
                if (PX_get_data_alpha(doc, record.data() + 4, 17, &draw) > 0 && draw) {
                    sum += draw[0];
                    doc->free(doc, draw);
                }
                if (PX_get_data_short(doc, record.data() + 21, 2, &bonus) > 0)
                    sum += bonus;
            }
            PX_delete(doc);
        }
        benchmark::DoNotOptimize(sum);
    }
}
}   // namespace

BENCHMARK(Convert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PxlibRead)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("DRAVIK_HOME", folder().path().toUtf8());
    writeTables();
    return bench::RunBenchmarks(argc, argv,
                                {{"conversion of 50 Paradox draw tables of 10,000 rows / pxlib reading them",
                                  "Convert/iterations:3", "PxlibRead/iterations:3", 2.0}});
}
