#pragma once
#include "analysis/AnalysisRun.h"
#include "analysis/DrawWindow.h"

#include <functional>

// What the caller does with the draws table after a run.
struct AnalysisOutcome {
    int returnRecord = -1;   // window index of the draw the table returns to (the wrong draw after No), else -1
};

// The analysis run over the draw window (oldest first), with or without the bonus numbers: the set-up, then, when there
// are draws, the groupings start (`startGroupings`, when given, outside the thorough analysis) and the five steps, each
// on its own (a failing step is logged and the next one runs). Fills the top lists, the suggested numbers, the chart
// series and the skip grids; CurrentGame.DrawCount and DrawCountText tell the count. The caller shows the last draw
// date and the count.
AnalysisOutcome AnalyseDrawWindow(const DrawWindow& window, bool includeBonus,
                                  const std::function<void()>& startGroupings = {});

// The steps, for the run above.
void PrepareAnalysis(AnalysisRun& run);
// Histogram, Top Hot and Top Cold; false when the wrong-number question was answered No.
bool CreateHist(AnalysisRun& run);
// Overdue gaps and Top OverDue.
void CreateInvHist(AnalysisRun& run);
