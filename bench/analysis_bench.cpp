// The whole analysis of the draw window (statistics, skip table, periodic lists, predictions and suggested
// numbers) over 10,000 draws, from their numbers texts, against a baseline that only reads the numbers out of the
// same texts with std::from_chars. Each iteration does its work several times over, so that the short baseline
// lasts some milliseconds and its time is steady.
#include "analysis/DrawStatistics.h"
#include "analysis/DrawWindow.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "support/BenchTargets.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {
constexpr int Draws = 10000;

struct Game {
    int maxNumber;
    int drawn;
    int rounds;   // passes per iteration, on both sides
    QStringList texts;   // the DRAW field of every draw, oldest first
    QStringList dates;
    std::vector<std::string> bytes;   // the same texts as the draw file holds them
};

Game lotto{49, 6, 20, {}, {}, {}};
Game keno{80, 20, 5, {}, {}, {}};

void openGame(const Game& g)
{
    CurrentGame.GameName = QStringLiteral("Bench %1 of %2").arg(g.drawn).arg(g.maxNumber);
    CurrentGame.MinValue = 1;
    CurrentGame.MaxNumber = g.maxNumber;
    CurrentGame.NumsDrawn = g.drawn;
    CurrentGame.Selection = g.drawn;
    CurrentGame.GameLoaded = true;
}

// Random draws of a fixed seed, as the draw file stores them.
void makeDraws(Game& g, unsigned seed)
{
    openGame(g);
    std::mt19937 rng(seed);
    std::vector<int> pool(static_cast<size_t>(g.maxNumber));
    std::iota(pool.begin(), pool.end(), 1);
    for (int i = 0; i < Draws; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        TSmallIntArray draw = TSmallIntArray::sortedList();
        for (int k = 0; k < g.drawn; ++k)
            draw.Add(pool[static_cast<size_t>(k)]);
        g.texts << NumbersToText(draw);
        g.bytes.push_back(g.texts.back().toStdString());
        g.dates << QStringLiteral("day %1").arg(i + 1);
    }
}

// Fair: reading the numbers out of the same texts, the least any analysis of them does, by plain std::from_chars.
void Baseline(benchmark::State& state, const Game* g)
{
    const size_t expected = size_t(Draws) * size_t(g->drawn);
    for (auto _ : state) {
        for (int round = 0; round < g->rounds; ++round) {
            std::vector<std::int16_t> numbers;
            numbers.reserve(expected);
            for (const std::string& text : g->bytes) {
                const char* p = text.data();
                const char* const end = p + text.size();
                while (p < end) {
                    int v = 0;
                    p = std::from_chars(p, end, v).ptr + 1;   // past the comma
                    numbers.push_back(std::int16_t(v));
                }
            }
            benchmark::DoNotOptimize(numbers.data());
            if (numbers.size() != expected)
                state.SkipWithError("wrong number count");
        }
    }
}

void Analysis(benchmark::State& state, const Game* g)
{
    openGame(*g);
    const GameShape shape = ShapeOf(CurrentGame);   // as the draws table's reading takes it, once per window
    for (auto _ : state) {
        for (int round = 0; round < g->rounds; ++round) {
            DrawWindow window(g->dates);   // the dates shared, as the draws table's reading keeps them
            window.reserve(static_cast<size_t>(Draws), g->drawn);
            for (int i = 0; i < Draws; ++i)
                window.ReadNumbers(g->texts[i], QString(), shape);
            AnalyseDrawWindow(window, false);
            benchmark::DoNotOptimize(TopPredList.data());
        }
    }
}

BENCHMARK_CAPTURE(Baseline, SixOf49, &lotto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Analysis, SixOf49, &lotto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline, TwentyOf80, &keno)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Analysis, TwentyOf80, &keno)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("DRAVIK_HOME", dir.path().toLocal8Bit());
    RegSettings::setDefaultFile(dir.filePath(QStringLiteral("settings.ini")));
    InitialiseGameState();
    makeDraws(lotto, 649);
    makeDraws(keno, 2080);

    return bench::RunBenchmarks(argc, argv,
                                {{"analysis / from_chars parse, 10,000 draws of 6 of 49", "Analysis/SixOf49/real_time",
                                  "Baseline/SixOf49/real_time", 3.0},
                                 {"analysis / from_chars parse, 10,000 draws of 20 of 80",
                                  "Analysis/TwentyOf80/real_time", "Baseline/TwentyOf80/real_time", 3.0}});
}
