#pragma once
#include "common/NumberList.h"

#include <QString>
#include <functional>

class Table;

// The thorough statistical analysis: a back-test over the draw history. For every tested draw the whole
// analysis runs on the draws before it (window: records 1 .. N + 1 of the draws table's range), and the hit
// chart counts how many of the tested draw's numbers each top list held (TopGraphHits). The shares are the
// ratios stored per game under the GraphNames values, read back by every later analysis as StatisticalPercent.

// Where the back-test starts for the `rows` draws of the range: N = rows div 2 when DrawsToAnalyze exceeds the
// rows, else rows - DrawsToAnalyze + 1. The tested rows are N + 2 .. rows (1-based), one step each.
struct ThoroughPlan {
    int rows = 0;
    int firstEnd = 0;   // N before the first step
    int steps() const { return rows - 1 - firstEnd > 0 ? rows - 1 - firstEnd : 0; }
    int firstTestedRow() const { return firstEnd + 2; }
};
ThoroughPlan PlanThoroughAnalysis(int rows, int drawsToAnalyze);

constexpr int ThoroughMinimumDraws = 5;
// "There must be at least 5 draw" + DrawWordSuffix + "s in the database to run the Statistical Analysis".
QString TooFewDrawsForThoroughText();
// The status bar's draw count while the back-test runs: the draws analysed of the draws it runs over
// ("3610 of 3621 drawings"), so that it never reads as the game's count.
QString ThoroughDrawCountText(int analysed, int rows);

// The picks a tested draw puts on the main panel: all its numbers as standard numbers when the pick size is at
// least the numbers drawn, else the first `selection` as standard numbers and the rest as variable numbers.
void SplitTestedDraw(const TSmallIntArray& draw, int selection, TSmallIntArray& standard, TSmallIntArray& variable);

// Share of list k: TopGraphHits[k] / (tested draws x numbers drawn); 0 without a tested draw.
double ThoroughShare(int k, int testedDraws, int numsDrawn);
// Chart1Series[8], the pie: seven slices (Top Hot .. From No Graph) of the shares, GraphNames labels and
// GraphColours.
void FillThoroughPie(int testedDraws, int numsDrawn);

// Writes the eight shares into the game's section under GraphNames, "%5.4f" with ".", "0" without a tested draw.
void SaveStatHitPercentages(const QString& gameName, int testedDraws, int numsDrawn);
// Reads the stored shares of the open game into StatisticalPercent and the pie (series 8; the eighth share,
// Common, is not drawn). False when any value is missing ("NoVal"): the analysis was never run for the game.
bool LoadStatHitPercentages();

// One back-test over the draws table as its range stands. Main thread; it registers with the job registry
// (Kind::ThoroughAnalysis, which keeps CurrentGame.AnalysisRunning set) from Start() to End(). The caller
// runs Step() once per event-loop turn, so the window stays responsive, and End() once Step() returns false.
class ThoroughAnalysis {
public:
    struct Links {
        // The combination table (TblComb): emptied at the start and the end, one row per tested draw.
        std::function<void()> emptyCombinations;
        std::function<void(const QString& numbersText)> appendCombination;
        // Sets the draw filter's range on the draws table again (opening the table for a run drops it); called
        // while the recent or the date filter is on.
        std::function<void()> applyDrawFilter;
        // The tested draw (1-based row of the range) as it goes on the main panel.
        std::function<void(int row, const TSmallIntArray& standard, const TSmallIntArray& variable)> showDraw;
    };

    // `anyNumber`: "&Any Number in Hit Chart" as the hit chart reads it.
    ThoroughAnalysis(Table& draws, bool includeBonus, bool anyNumber, Links links);
    ~ThoroughAnalysis();   // a run still listed is ended without saving
    ThoroughAnalysis(const ThoroughAnalysis&) = delete;
    ThoroughAnalysis& operator=(const ThoroughAnalysis&) = delete;

    // The plan for the draws table's range: the table opened and the draw filter applied.
    ThoroughPlan Plan();
    // Listed as running, TopGraphHits zeroed, DrawWindowCount := the first N.
    void Start();
    // One tested draw; false (doing nothing) when none is left or the run was cancelled.
    bool Step();
    // Listed no more; the ratios saved (also after a cancel), the combination table emptied, DrawWindowCount
    // back to what it was (it is the recent filter's N outside the run).
    void End();

    // The second click's cancel: the run ends before its next step.
    void Cancel() { cancelled_ = true; }
    // A cancel from outside (closing the program, another game): the job registry, or AnalysisRunning cleared.
    bool Aborted() const { return aborted_; }
    bool Cancelled() const { return cancelled_ || aborted_; }
    bool Running() const { return jobId_ != 0; }
    int Done() const { return done_; }
    int Total() const { return plan_.steps(); }
    // The draws of the range the back-test runs over.
    int Rows() const { return plan_.rows; }

private:
    Table& draws_;
    const bool includeBonus_;
    const bool anyNumber_;
    Links links_;
    ThoroughPlan plan_;
    int end_ = 0;   // N
    int done_ = 0;
    int savedWindowCount_ = 0;
    int jobId_ = 0;
    bool cancelled_ = false;
    bool aborted_ = false;
};
