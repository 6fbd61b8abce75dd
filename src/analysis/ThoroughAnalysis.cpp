/*
 * Runs the back-test one draw at a time and turns the hits it gathers into shares. Start fixes the
 * plan and takes over the global DrawWindowCount; each Step analyses the draws up to a point,
 * tests the next draw against the result and redraws the pie; End saves the shares and gives
 * DrawWindowCount back. TopGraphHits carries the running hit counts between steps, so Start has to
 * zero it first. LoadStatHitPercentages later reads the saved shares back.
 */
#include "analysis/ThoroughAnalysis.h"

#include "analysis/ChartSeries.h"
#include "analysis/DrawTableAnalysis.h"
#include "analysis/HitChart.h"
#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/DatasetUtils.h"
#include "data/DrawFiles.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <algorithm>
#include <cmath>

namespace {
// Passed as the default when reading, so that a missing entry can be told from one stored empty.
const QString NoValue = QStringLiteral("NoVal");
constexpr int PieSlices = 7;   // the eighth share, Common, is not drawn
}

ThoroughPlan PlanThoroughAnalysis(int rows, int drawsToAnalyze)
{
    ThoroughPlan p;
    p.rows = rows > 0 ? rows : 0;
    // With 100 rows and 20 draws to analyse, N is 81 and rows 83 to 100 are tested in 18 steps.
    // With 200 draws to analyse, N is 50 and rows 52 to 100 are tested in 49 steps.
    p.firstEnd = drawsToAnalyze > p.rows ? p.rows / 2 : p.rows - drawsToAnalyze + 1;
    return p;
}

QString TooFewDrawsForThoroughText()
{
    return QStringLiteral("There must be at least 5 draw") + DrawWordSuffix + QStringLiteral("s in the database to ") +
           QStringLiteral("run the Statistical Analysis");
}

QString ThoroughDrawCountText(int analysed, int rows)
{
    return QString::number(analysed) + QStringLiteral(" of ") + DrawCountText(rows);
}

void SplitTestedDraw(const TSmallIntArray& draw, int selection, TSmallIntArray& standard, TSmallIntArray& variable)
{
    standard.Clear();
    variable.Clear();
    // A pick size above the numbers drawn takes the whole draw, as an equal one does.
    const int fixed = selection < draw.Count() ? std::max(selection, 0) : draw.Count();
    for (int i = 0; i < draw.Count(); ++i)
        (i < fixed ? standard : variable).Add(draw[i]);
}

double ThoroughShare(int k, int testedDraws, int numsDrawn)
{
    if (k < 0 || k >= static_cast<int>(TopGraphHits.size()) || testedDraws <= 0 || numsDrawn <= 0)
        return 0;
    // The product is formed in double, which avoids integer division and overflow: 30 hits over 50
    // tested draws of 6 numbers give 30 / 300 = 0.1.
    return static_cast<double>(TopGraphHits[static_cast<size_t>(k)]) /
           (static_cast<double>(testedDraws) * numsDrawn);
}

void FillThoroughPie(int testedDraws, int numsDrawn)
{
    ChartSeries& pie = Chart1Series[8];
    pie.Clear();
    for (int k = 0; k < PieSlices; ++k)
        pie.Add(ThoroughShare(k, testedDraws, numsDrawn), GraphNames[static_cast<size_t>(k)],
                GraphColours[static_cast<size_t>(k)]);
}

void SaveStatHitPercentages(const QString& gameName, int testedDraws, int numsDrawn)
{
    RegSettings reg;
    const auto section = GameSection(gameName);
    for (size_t k = 0; k < GraphNames.size(); ++k) {
        const double share = ThoroughShare(static_cast<int>(k), testedDraws, numsDrawn);
        const QString text = testedDraws > 0 && std::isfinite(share) ? QString::asprintf("%5.4f", share)
                                                                     : QStringLiteral("0");
        reg.WriteString(section, GraphNames[k], text);
    }
    reg.sync();
}

bool LoadStatHitPercentages()
{
    ChartSeries& pie = Chart1Series[8];
    pie.Clear();
    RegSettings reg;
    const auto section = GameSection(CurrentGame.GameName);
    bool stored = true;
    for (size_t k = 0; k < GraphNames.size(); ++k) {
        const QString text = reg.ReadString(section, GraphNames[k], NoValue);
        if (text == NoValue) {
            // The loop goes on, so the shares that are present still load; the missing one keeps
            // its previous StatisticalPercent and gets no slice.
            stored = false;
            continue;
        }
        // A value stored empty does not count as missing: the result can still be true, while this
        // share keeps its old value.
        if (text.isEmpty())
            continue;
        double v = 0;
        // Text that does not parse, or parses to an infinity or NaN, becomes 0.
        StatisticalPercent[k] = ParseDecimalText(text.trimmed(), v) && std::isfinite(v) ? v : 0.0;
        if (static_cast<int>(k) < PieSlices)
            pie.Add(StatisticalPercent[k], GraphNames[k], GraphColours[k]);
    }
    return stored;
}

// --- The run -----------------------------------------------------------------------------------------------

ThoroughAnalysis::ThoroughAnalysis(Table& draws, bool includeBonus, bool anyNumber, Links links)
    : draws_(draws)
    , includeBonus_(includeBonus)
    , anyNumber_(anyNumber)
    , links_(std::move(links))
{
}

ThoroughAnalysis::~ThoroughAnalysis()
{
    // Reached with a job still listed when End was not called. The job's callback captures this
    // object, so it must be finished before the object goes.
    if (jobId_ != 0) {
        JobRegistry::instance().finish(jobId_);
        DrawWindowCount = savedWindowCount_;
    }
}

ThoroughPlan ThoroughAnalysis::Plan()
{
    // The order matters: opening drops the filter's range, so the filter is applied afterwards,
    // and the records are counted last.
    OpenDrawDataset(draws_);
    if ((CurrentGame.RecentFilterOn || CurrentGame.DateFilterOn) && links_.applyDrawFilter)
        links_.applyDrawFilter();
    // The range the draw filter set is the draws the run reads; with the recent filter on it holds its N draws.
    plan_ = PlanThoroughAnalysis(draws_.RecordCount(), CurrentGame.DrawsToAnalyze);
    return plan_;
}

void ThoroughAnalysis::Start()
{
    // A second start during a run would save the run's own DrawWindowCount as the value to restore
    // and lose the first job's id.
    if (jobId_ != 0)
        return;
    Plan();
    if (links_.emptyCombinations)
        links_.emptyCombinations();
    TopGraphHits.fill(0);
    savedWindowCount_ = DrawWindowCount;
    end_ = plan_.firstEnd;
    DrawWindowCount = end_;
    done_ = 0;
    cancelled_ = aborted_ = false;
    // The callback just sets a flag, so a step in progress completes and the next one refuses to
    // run.
    jobId_ = JobRegistry::instance().add(JobRegistry::Kind::ThoroughAnalysis,
                                         QStringLiteral("Thorough statistical analysis"),
                                         [this] { aborted_ = true; });
}

bool ThoroughAnalysis::Step()
{
    if (jobId_ == 0 || cancelled_ || aborted_)
        return false;
    // Closing the program or deleting the game clears the flag to stop the run.
    if (!CurrentGame.AnalysisRunning) {
        aborted_ = true;
        return false;
    }
    // The window ends at row end_ + 1, and a further row must remain to be tested. With 100 rows
    // the last step starts at end_ = 98, analyses rows 1 to 99 and tests row 100.
    if (end_ + 1 >= plan_.rows)
        return false;

    AnalysisHooks hooks;
    hooks.applyDrawFilter = links_.applyDrawFilter;
    AnalyseDraws(draws_, includeBonus_, hooks);   // the window: records 1 .. N + 1 of the range
    // Advanced after the analysis, so that end_ + 1 below is the first row the analysis has not
    // seen.
    ++end_;
    DrawWindowCount = end_;
    ++done_;

    const int row = end_ + 1;
    if (draws_.RecordCount() >= row) {
        draws_.SetRecNo(row);
        const TSmallIntArray draw = ParseNumberList(CurrentDrawText(draws_, false));
        TSmallIntArray standard;
        TSmallIntArray variable;
        SplitTestedDraw(draw, CurrentGame.Selection, standard, variable);
        if (links_.showDraw)
            links_.showDraw(row, standard, variable);
        if (links_.appendCombination && !standard.IsEmpty())
            links_.appendCombination(NumbersToText(standard));
        // Has to follow AnalyseDraws, since the tested draw is compared with the top lists built
        // from the draws before it.
        HitsChart(standard, variable, anyNumber_);
    }
    FillThoroughPie(done_, CurrentGame.NumsDrawn);
    return true;
}

void ThoroughAnalysis::End()
{
    if (jobId_ == 0)
        return;
    const int id = jobId_;
    // Cleared before the job is finished, so Running() is already false during that call and a
    // repeated End returns at once.
    jobId_ = 0;
    JobRegistry::instance().finish(id);
    DrawWindowCount = savedWindowCount_;
    // After a cancel the shares cover just the draws tested so far. If no step was done, "0" is
    // written over each stored share.
    SaveStatHitPercentages(CurrentGame.GameName, done_, CurrentGame.NumsDrawn);
    if (links_.emptyCombinations)
        links_.emptyCombinations();
}
