#include "analysis/DrawStatistics.h"

#include "analysis/AnalysisOptions.h"
#include "analysis/ChartSeries.h"
#include "analysis/PeriodicLists.h"
#include "analysis/Predictions.h"
#include "analysis/SkipTable.h"
#include "analysis/TopRanking.h"
#include "common/DrawWording.h"
#include "common/NumbersText.h"
#include "common/platform/UserPrompt.h"

#include <algorithm>

namespace {
// Labelled bars of the two histograms: every fifth number, and 1 in a game from 1.
bool labelledBar(int n) { return n % 5 == 0 || (n == 1 && CurrentGame.MinValue > 0); }

int askWrongNumber(const QString& dateText, int recordNumber)
{
    Beep();
    const QString text = QStringLiteral("There is a wrong number in the database of draws!\n"
                                        "Please, correct the draw of ") +
                         dateText + QStringLiteral("\nLine #: ") + QString::number(recordNumber) +
                         QStringLiteral("\nContinue ?");
    switch (Prompt().ask(MsgKind::Error, QStringLiteral("Error"), text, mbYes | mbNo | mbYesToAll, mbYes)) {
    case mbYes:
        return WrongNumberYes;
    case mbYesToAll:
        return WrongNumberYesToAll;
    default:
        return WrongNumberNo;
    }
}

void histogramBars(ChartSeries& series, const AnalysisRun& run, const std::vector<int>& values, unsigned labelled,
                   unsigned other)
{
    series.Clear();
    for (int n = run.Low; n <= run.High; ++n) {
        const double v = values[static_cast<size_t>(n)];
        if (labelledBar(n))
            series.Add(v, NumberLabel(n), labelled);
        else
            series.Add(v, QStringLiteral(" "), other);
    }
}
}

void PrepareAnalysis(AnalysisRun& run)
{
    ReadTopMax();
    for (TopList* list : {&TopHotList, &TopColdList, &TopDueList, &TopPerFreqList, &TopPerPatList, &TopPredList,
                          &TopCommonList})
        ClearTopList(*list);
    NoGraphCounts.fill(0);
    std::fill(run.DrawGaps.begin(), run.DrawGaps.end(), 0);
    NumberScores.assign(static_cast<size_t>(run.High) + 1, 0.0f);
    ExtraPercent.fill(0);
    StatisticalPercent.fill(0);
    ReadGraphPercentages();
    if (CurrentGame.UseGraphPriority)
        LoadPriorityValues();
    Chart1Series[7].Clear();
    CurrentGame.DrawCount = CurrentGame.AnalysisRunning
                                ? std::min(std::max(DrawWindowCount, 0), run.RecordCount())
                                : run.RecordCount();
    CurrentGame.DrawCountText = DrawCountText(CurrentGame.DrawCount);
    VornNumbers = std::make_unique<TSmallIntArray>();
    VornCoreNumbers = std::make_unique<TSmallIntArray>();
    VornCommonNumbers = std::make_unique<TSmallIntArray>();
}

bool CreateHist(AnalysisRun& run)
{
    std::fill(run.Counts.begin(), run.Counts.end(), 0);
    const int high = run.High;
    int* const counts = run.Counts.data();
    if (run.AllInRange()) {
        // No question can come: every number counts.
        for (int n = 0; n <= high; ++n)
            counts[n] = static_cast<int>(run.RecordsHolding(n).size());
    } else {
        for (int r = 0; r < run.ReadCount(); ++r) {
            for (int v : run.Numbers(r)) {
                if (v >= 0 && v <= high) {
                    ++counts[v];
                    continue;
                }
                if (WrongNumberAnswer == WrongNumberYesToAll)
                    continue;
                WrongNumberAnswer = askWrongNumber(run.DateText(r), r + 1);
                if (WrongNumberAnswer == WrongNumberNo) {
                    // The histogram and the hot and cold lists stay missing; stale bars of the last run would lie.
                    run.ReturnRecord = r;
                    for (int s : {0, 2, 3})
                        Chart1Series[static_cast<size_t>(s)].Clear();
                    return false;
                }
                break;   // the rest of this draw is skipped
            }
        }
    }

    histogramBars(Chart1Series[0], run, run.Counts, ChartColour::clYellow, ChartColour::clRed);

    const int drawCount = CurrentGame.DrawCount;
    if (drawCount > 0)
        for (int n = 0; n <= run.High; ++n)
            NumberScores[static_cast<size_t>(n)] =
                static_cast<float>(static_cast<double>(run.Counts[static_cast<size_t>(n)]) / drawCount);

    ChartSeries& hot = Chart1Series[2];
    hot.Clear();
    const auto hotPicks = RankLargestAboveZero(run, run.Counts);
    if (drawCount > 0) {
        for (size_t k = 0; k < hotPicks.size(); ++k) {
            const int n = hotPicks[k];
            hot.Add(run.Counts[static_cast<size_t>(n)], NumberLabel(n), ChartColour::clRed);
            TopHotList[k] = n;
            RaiseScore(n, ExtraPercent[0]);
        }
    }

    // Cold starts from the first number not yet taken, so it fills whatever the counts are.
    ChartSeries& cold = Chart1Series[3];
    cold.Clear();
    const auto coldPicks = RankNumbers(run, run.Counts, true, 0, [](int v, int best) { return v < best; });
    for (size_t k = 0; k < coldPicks.size(); ++k) {
        const int n = coldPicks[k];
        cold.Add(run.Counts[static_cast<size_t>(n)], NumberLabel(n), ChartColour::clBlue);
        TopColdList[k] = n;
        RaiseScore(n, StatisticalPercent[1] + ExtraPercent[1]);
    }
    return true;
}

void CreateInvHist(AnalysisRun& run)
{
    // A number's gap is the count of draws, from the newest back, before the first draw that holds it: the draws
    // after the last one that holds it. Draws without numbers do not count.
    const int d = run.DrawsWithNumbers();
    for (int n = 0; n <= run.High; ++n) {
        const auto held = run.RecordsHolding(n);
        run.DrawGaps[static_cast<size_t>(n)] = held.empty() ? d : d - run.DrawPosition(held.back());
    }

    histogramBars(Chart1Series[1], run, run.DrawGaps, ChartColour::clRed, ChartColour::clYellow);

    ChartSeries& due = Chart1Series[4];
    due.Clear();
    const auto duePicks = RankLargestAboveZero(run, run.DrawGaps);
    if (CurrentGame.DrawCount > 0) {
        for (size_t k = 0; k < duePicks.size(); ++k) {
            const int n = duePicks[k];
            due.Add(run.DrawGaps[static_cast<size_t>(n)], NumberLabel(n), ChartColour::clYellow);
            TopDueList[k] = n;
            RaiseScore(n, StatisticalPercent[2] + ExtraPercent[2]);
        }
    }
}

AnalysisOutcome AnalyseDrawWindow(const DrawWindow& window, bool includeBonus,
                                  const std::function<void()>& startGroupings)
{
    AnalysisIncludesBonus = includeBonus;
    AnalysisRun run(window);
    struct Always {
        ~Always()
        {
            NumberScores.clear();
            Chart2Series[0].Clear();
            Chart2Series[1].Clear();
        }
    } always;

    PrepareAnalysis(run);
    if (CurrentGame.DrawCount > 0) {
        if (!CurrentGame.AnalysisRunning && startGroupings)
            startGroupings();
        GuardedStep(QStringLiteral("CreateHist"), [&] { CreateHist(run); });
        GuardedStep(QStringLiteral("CreateInvHist"), [&] { CreateInvHist(run); });
        GuardedStep(QStringLiteral("CreateOculoList"), [&] { CreateOculoList(run); });
        GuardedStep(QStringLiteral("CreatePeriodicList"), [&] { CreatePeriodicList(run); });
        GuardedStep(QStringLiteral("MustPlayNumbers"), [&] { MustPlayNumbers(run); });
    }
    return AnalysisOutcome{run.ReturnRecord};
}
