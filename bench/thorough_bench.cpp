// The thorough statistical analysis of the real 6-of-49 history (3,622 draws, DrawsToAnalyze 1,000: 998 tested
// draws) against the plain analysis of the same draws table run over the same 998 windows. Every step of the
// back-test is one such analysis over a window of the history, so the ratio is what the back-test adds between
// its analyses: the tested draw, the hit chart, the pie, the combination row and the settings it keeps.
#include "analysis/DrawTableAnalysis.h"
#include "analysis/ThoroughAnalysis.h"
#include "common/DateTime.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"
#include "support/BenchTargets.h"

#include "../tests/support/RealDraws.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int DrawsToAnalyze = 1000;

Table draws;
Table combinations;

void openGame()
{
    CurrentGame.GameName = QStringLiteral("Lotto 649");
    CurrentGame.MinValue = 1;
    CurrentGame.MaxNumber = 49;
    CurrentGame.NumsDrawn = 6;
    CurrentGame.Selection = 6;
    CurrentGame.Bonus = 1;
    CurrentGame.DrawsToAnalyze = DrawsToAnalyze;
    CurrentGame.GameLoaded = true;
}

// The history as the draw file holds it: DATE, DRAW and the bonus B, oldest first. The draws keep their order;
// their dates are a day apart (the analysis reads the numbers).
bool loadHistory()
{
    const std::vector<test_support::RealDraw> history = test_support::Lotto649RealDraws();
    if (history.empty())
        return false;
    DefineDrawFields(draws, 6, false, 1);
    draws.CreateDataSet();
    draws.SetIndexName(QStringLiteral("DDATE"));
    int day = 0;
    for (const test_support::RealDraw& d : history) {
        draws.Append();
        draws.FieldByName(QStringLiteral("DATE")).SetAsDateTime(DateTime::encode(1982, 6, 12).addDays(day++));
        draws.FieldByName(QStringLiteral("DRAW")).SetAsString(NumbersToText(ParseNumberList(d.numbers.join(','))));
        draws.FieldByName(QStringLiteral("B")).SetAsString(NumberText(d.bonus.toInt()));
        draws.Post();
    }
    combinations.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    combinations.CreateDataSet();
    return draws.RecordCount() == 3622;
}

// Fair: the plain analysis that every step of the back-test repeats, over the same windows (the draws before each
// tested draw), as the back-test runs it: with the run flag set, which limits the window and leaves out the
// groupings.
void PlainAnalyses(benchmark::State& state)
{
    const ThoroughPlan plan = PlanThoroughAnalysis(draws.RecordCount(), CurrentGame.DrawsToAnalyze);
    const int saved = DrawWindowCount;
    int runs = 0;
    for (auto _ : state) {
        CurrentGame.AnalysisRunning = true;
        for (int end = plan.firstEnd; end < plan.firstEnd + plan.steps(); ++end, ++runs) {
            DrawWindowCount = end;
            AnalyseDraws(draws, false);
        }
        CurrentGame.AnalysisRunning = false;
        DrawWindowCount = saved;
        benchmark::DoNotOptimize(TopPredList.data());
    }
    if (runs != 998 * static_cast<int>(state.iterations()))
        state.SkipWithError("wrong number of windows");
}

void Thorough(benchmark::State& state)
{
    ThoroughAnalysis::Links links;
    links.emptyCombinations = [] { combinations.EmptyDataSet(); };
    links.appendCombination = [](const QString& text) {
        combinations.Append();
        combinations.Fields(0).SetAsString(text);
        combinations.Post();
    };
    int steps = 0;
    for (auto _ : state) {
        ThoroughAnalysis run(draws, false, false, links);
        run.Start();
        while (run.Step())
            ++steps;
        run.End();
        benchmark::DoNotOptimize(TopGraphHits.data());
    }
    if (steps != 998 * static_cast<int>(state.iterations()))
        state.SkipWithError("wrong number of tested draws");
}

BENCHMARK(PlainAnalyses)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(Thorough)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("DRAVIK_HOME", dir.path().toLocal8Bit());
    RegSettings::setDefaultFile(dir.filePath(QStringLiteral("settings.ini")));
    InitialiseGameState();
    openGame();
    if (!loadHistory()) {
        fprintf(stderr, "The 6-of-49 history could not be read.\n");
        return 1;
    }
    return bench::RunBenchmarks(argc, argv,
                                {{"thorough analysis of 3,622 draws (1,000 to analyse) / plain analyses of its 998 windows",
                                  "Thorough/iterations:1/real_time", "PlainAnalyses/iterations:1/real_time", 1.5}});
}
