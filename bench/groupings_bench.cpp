// The groupings over 10,000 draws from their numbers texts (the draws read, the worker's input made, then the
// worker's whole body: counts per group, even, odd and sum, rows handed over in batches, distributions,
// positional hits and the summary: its totals texts, and the position tables that the grids write when they show
// them), against parsing the same texts.
#include "analysis/Groupings.h"
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "support/BenchTargets.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <charconv>
#include <numeric>
#include <random>
#include <string>
#include <utility>

namespace {
constexpr int Draws = 10000;

struct Game {
    int maxNumber;
    int drawn;
    int groups;
    int rounds;   // passes per iteration on both sides, so that the short baseline lasts some milliseconds
    std::vector<std::string> texts;   // the DRAW field of every draw, oldest first
    QStringList drawTexts;            // the same texts as the draws table gives them
    GameShape shape;
};

Game lotto{49, 6, 5, 20, {}, {}, {}};
Game keno{80, 20, 10, 5, {}, {}, {}};

void makeDraws(Game& g, unsigned seed)
{
    CurrentGame.MinValue = 1;
    CurrentGame.MaxNumber = g.maxNumber;
    CurrentGame.NumsDrawn = g.drawn;
    CurrentGame.Selection = g.drawn;
    CurrentGame.GameName = QStringLiteral("Bench");
    std::mt19937 rng(seed);
    std::vector<int> pool(static_cast<size_t>(g.maxNumber));
    std::iota(pool.begin(), pool.end(), 1);
    for (int i = 0; i < Draws; ++i) {
        std::shuffle(pool.begin(), pool.end(), rng);
        TSmallIntArray draw = TSmallIntArray::sortedList();
        for (int k = 0; k < g.drawn; ++k)
            draw.Add(pool[static_cast<size_t>(k)]);
        const QString text = NumbersToText(draw);
        g.texts.push_back(text.toStdString());
        g.drawTexts << text;
    }
    g.shape = ShapeOf(CurrentGame);
}

// Fair: the plainest fast way to read every number of the same texts once, into one flat array; the groupings
// start from these texts too.
void Baseline(benchmark::State& state, const Game* g)
{
    std::vector<short> numbers;
    numbers.reserve(static_cast<size_t>(Draws * g->drawn));
    for (auto _ : state) {
        for (int round = 0; round < g->rounds; ++round) {
            numbers.clear();
            for (const std::string& t : g->texts) {
                const char* p = t.data();
                const char* end = p + t.size();
                while (p < end) {
                    int v = 0;
                    p = std::from_chars(p, end, v).ptr;
                    numbers.push_back(static_cast<short>(v));
                    if (p < end)
                        ++p;   // the comma
                }
            }
            benchmark::DoNotOptimize(numbers.data());
        }
    }
}

void Groupings(benchmark::State& state, const Game* g)
{
    const QString date = QStringLiteral("01/02/03");
    for (auto _ : state) {
        for (int round = 0; round < g->rounds; ++round) {
            DrawWindow window;
            window.reserve(size_t(Draws), g->drawn);
            for (const QString& text : g->drawTexts)
                window.Read(date, text, QString(), g->shape);
            const GroupingsInput input = MakeGroupingsInput(
                std::move(window), g->shape, DefaultGroupSetup(g->groups, 1, g->maxNumber), false, DisplayNumberFormat{});
            size_t rows = 0;
            const GroupingsResult r = RunGroupings(
                input, [] { return false; }, [&](std::vector<GroupingsRow>&& batch, int) { rows += batch.size(); });
            benchmark::DoNotOptimize(rows);
            benchmark::DoNotOptimize(r.summary.groupRows.data());
        }
    }
}

BENCHMARK_CAPTURE(Baseline, SixOf49, &lotto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Groupings, SixOf49, &lotto)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Baseline, TwentyOf80, &keno)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Groupings, TwentyOf80, &keno)->Unit(benchmark::kMillisecond)->UseRealTime();
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InitialiseGameState();
    makeDraws(lotto, 649);
    makeDraws(keno, 2080);
    return bench::RunBenchmarks(argc, argv,
                                {{"groupings of 10,000 draws, 6 of 49 in 5 groups", "Groupings/SixOf49/real_time",
                                  "Baseline/SixOf49/real_time", 2.0},
                                 {"groupings of 10,000 draws, 20 of 80 in 10 groups", "Groupings/TwentyOf80/real_time",
                                  "Baseline/TwentyOf80/real_time", 2.0}});
}
