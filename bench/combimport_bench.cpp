// Combinations brought into the abbreviated table and numbers replaced throughout it, at 1,000,000 rows (6 of 49).
// - Import: a file of 1,000,000 ";"-lines read, checked and appended to the table in batches, against the
//   plainest reading of the same file (bytes decoded, split into lines and each line at its delimiters).
//   Target: at most 3 times the baseline.
// - Replacement: a swap of two numbers that changes every row of a 1,000,000-row table (the repeat check, every
//   row rewritten in one step, the table saved), against a loop that parses and re-formats each row's COMBS.
//   Target: at most 2 times the baseline.
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "common/OutsideText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "support/BenchGame.h"
#include "support/BenchTargets.h"
#include "support/ReadAndSplit.h"
#include "wheels/CombinationImport.h"
#include "wheels/NumberReplacement.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringTokenizer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {
constexpr int Rows = 1000000;
TDataModule2* module = nullptr;
QString importFile;

void setGame(const QString& folder)
{
    SetLottoSixOfFortyNine(folder);
}

// Random combinations written as people keep them: unpadded numbers in no order, joined by ";".
bool writeImportFile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    std::mt19937 random(49);
    QByteArray text;
    text.reserve(Rows * 20);
    for (int i = 0; i < Rows; ++i) {
        bool used[50] = {};
        for (int k = 0; k < 6; ++k) {
            int v = 0;
            do
                v = int(random() % 49) + 1;
            while (used[v]);
            used[v] = true;
            if (k > 0)
                text += ';';
            text += QByteArray::number(v);
        }
        text += "\r\n";
    }
    return f.write(text) == text.size();
}

void Import(benchmark::State& state)
{
    Table& table = *module->TblAbbr;
    const GameShape shape = ShapeOf(CurrentGame);
    for (auto _ : state) {
        state.PauseTiming();
        module->EmptyCombTable(table);
        state.ResumeTiming();
        QStringList lines;
        QString error;
        if (!ReadOutsideLines(importFile, lines, error)) {
            state.SkipWithError("the file cannot be read");
            return;
        }
        const ImportedRows rows = ReadImportedRows(lines, ImportDelimiter::fromText(QStringLiteral(";")), shape);
        const AppendOutcome outcome = AppendImportedRows(*module, table, rows, 5000);
        if (outcome.appended != Rows) {
            state.SkipWithError("not every row was imported");
            return;
        }
    }
}

void ReadAndSplit(benchmark::State& state)
{
    ReadAndSplitFile(state, importFile, u';');
}

// The table of the replacement (the complete systems' table): the import's rows with 1 or 49 put into each, so that swapping them changes all.
bool fillReplacementTable(Table& table)
{
    module->EmptyCombTable(table);
    QStringList lines;
    QString error;
    if (!ReadOutsideLines(importFile, lines, error))
        return false;
    const GameShape shape = ShapeOf(CurrentGame);
    QStringList rows;
    rows.reserve(lines.size());
    for (const QString& line : lines) {
        TSmallIntArray numbers = ParseNumberList(QString(line).replace(QLatin1Char(';'), QLatin1Char(',')), shape);
        if (!NumberInArray(1, numbers) && !NumberInArray(49, numbers)) {
            TSmallIntArray withOne = TSmallIntArray::sortedList();
            withOne.Add(1);
            for (int i = 1; i < numbers.Count(); ++i)
                withOne.Add(numbers[i]);
            numbers = withOne;
        }
        rows << NumbersToText(numbers, shape);
    }
    return module->AppendCombinations(table, rows) == Rows;
}

void Replacement(benchmark::State& state)
{
    Table& table = *module->TblComb;
    const GameShape shape = ShapeOf(CurrentGame);
    NumberMapping swap;
    swap.add(1, 49);
    swap.add(49, 1);
    for (auto _ : state) {
        int repeatingRow = 0;
        if (ReplaceNumbersInTable(table, swap, NumberMapping(), shape, repeatingRow) != Rows || repeatingRow != 0) {
            state.SkipWithError("the swap did not change every row");
            return;
        }
    }
}

void ParseAndFormat(benchmark::State& state)
{
    Table& table = *module->TblComb;
    const GameShape shape = ShapeOf(CurrentGame);
    const int field = table.FieldIndex(QStringLiteral("COMBS"));
    std::vector<QByteArrayView> texts(4096);
    for (auto _ : state) {
        qsizetype written = 0;
        for (int first = 0; first < Rows; first += 4096) {
            const int n = table.TextBytesOfRows(field, first, std::min(4096, Rows - first), texts.data());
            for (int i = 0; i < n; ++i) {
                const TSmallIntArray numbers = ParseNumberList(QString::fromLatin1(texts[size_t(i)]), shape);
                written += NumbersToText(numbers, shape).size();
            }
        }
        benchmark::DoNotOptimize(written);
    }
}

BENCHMARK(Import)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ReadAndSplit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Replacement)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(ParseAndFormat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("DRAVIK_HOME", dir.path().toLocal8Bit());
    setGame(dir.path());
    TDataModule2 dataModule;
    dataModule.LockFolder = dir.path() + QStringLiteral("/");
    module = &dataModule;
    importFile = dir.path() + QStringLiteral("/combinations.txt");
    if (!dataModule.DataModule2Create() || !dataModule.PrepareCombTable(*dataModule.TblAbbr) ||
        !writeImportFile(importFile)) {
        std::printf("the data module or the import file could not be made\n");
        return 1;
    }
    if (!dataModule.PrepareCombTable(*dataModule.TblComb) || !fillReplacementTable(*dataModule.TblComb)) {
        std::printf("the table of the replacement could not be filled\n");
        return 1;
    }
    const int result = bench::RunBenchmarks(
        argc, argv,
        {{"import of 1,000,000 lines (6 of 49)", "Import/iterations:1/real_time",
          "ReadAndSplit/iterations:1/real_time", 3.0},
         {"replacement over 1,000,000 rows", "Replacement/iterations:1/real_time",
          "ParseAndFormat/iterations:1/real_time", 2.0}});
    return result;
}
