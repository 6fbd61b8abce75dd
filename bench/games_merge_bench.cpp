// The merge of a games list into the games table, at 8,000 and 16,000 lines. The table starts with every other
// listed game (their slip layouts complete, so they stay as they are); the games between them are new, so each
// lands inside the name index, not at its end. The draws folder holds a draw file for every fourth game. Target: doubling the list at most 2.2 times the cost,
// i.e. the merge grows linearly. A plain hash-map merge of the same lines is timed beside it for scale.
#include "support/BenchTargets.h"

#include "common/platform/AppFolder.h"
#include "data/GamesTable.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <unordered_map>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString drawBase() { return folder().path() + "/DrawBase/"; }

QString gameName(int i) { return QStringLiteral("GAME %1").arg(i, 6, 10, QLatin1Char('0')); }

// One line as the games table writes it: every field in table order, ";"-separated.
QString listLine(int i)
{
    QStringList cells = {gameName(i), "49", "6", "6", "5", "1", "10", "5", "47", "1", "1", "1", "1",
                         "True", "False", "False", "False", "False", "", "", "", "False", "1", "False",
                         "1", "5", "5", "10", "12.5", "8.25", "4", "3.5", "5.1", "6.2", "40", "30", "", ""};
    return cells.join(';');
}

QString listFile(int lines)
{
    const QString path = folder().path() + QStringLiteral("/list%1.txt").arg(lines);
    if (!QFile::exists(path)) {
        QDir().mkpath(drawBase());
        QString text;
        for (int i = 0; i < lines; ++i) {
            text += listLine(i) + "\r\n";
            if (i % 4 == 0)
                QFile(drawBase() + gameName(i) + ".cds").open(QIODevice::WriteOnly);
        }
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }
    return path;
}

// The games table holding every other listed game.
void prepareTable(Table& t, int lines)
{
    DefineGameParams(t);
    t.CreateDataSet();
    {
        TableBatch batch(t);
        for (int i = 0; i < lines; i += 2) {
            QString rest = listLine(i);
            batch.AddRow();
            for (int f = 0; f < t.FieldCount(); ++f) {
                const QString token = NextQuotedToken(rest, ';');
                if (!token.isEmpty())
                    batch.SetText(f, token);
            }
        }
        batch.Commit();
    }
    t.SetIndexName("GAMENAME");
}

void GamesMerge(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const QString file = listFile(lines);
    for (auto _ : state) {
        Table t;
        prepareTable(t, lines);
        const auto t0 = std::chrono::steady_clock::now();
        const GameParamsMergeResult r = MergeGameParamsText(t, file, drawBase());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (r.added != lines - lines / 2 || t.RecordCount() != lines)
            state.SkipWithError("the merge did not add the new games");
    }
}

// The plainest merge of the same lines: split each line, look its name up in a hash map, add it when new.
void PlainMerge(benchmark::State& state)
{
    const int lines = int(state.range(0));
    const QString file = listFile(lines);
    for (auto _ : state) {
        std::unordered_map<std::string, std::vector<std::string>> games;
        for (int i = 0; i < lines; i += 2)
            games[gameName(i).toStdString()] = {};
        const auto t0 = std::chrono::steady_clock::now();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        const QList<QByteArray> all = f.readAll().split('\n');
        for (const QByteArray& line : all) {
            const QList<QByteArray> cells = line.trimmed().split(';');
            auto [it, added] = games.try_emplace(cells[0].toUpper().toStdString());
            if (added)
                for (const QByteArray& c : cells)
                    it->second.push_back(c.toStdString());
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(games.size());
    }
}

}   // namespace

BENCHMARK(GamesMerge)->Arg(8000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PlainMerge)->Arg(16000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qputenv("DRAVIK_HOME", folder().path().toUtf8());
    // The 8,000-line merge is the baseline of the 16,000-line one: the target is about how the merge grows.
    return bench::RunBenchmarks(argc, argv,
                                {{"games-list merge, 16,000 lines / 8,000 lines", "GamesMerge/16000/iterations:3/manual_time",
                                  "GamesMerge/8000/iterations:3/manual_time", 2.2},
                                 {"games-list merge, 16,000 lines / plain hash-map merge", "GamesMerge/16000/iterations:3/manual_time",
                                  "PlainMerge/16000/iterations:3/manual_time", 0}});
}
