#pragma once
#include "analysis/ChartSeries.h"
#include "analysis/DrawStatistics.h"
#include "analysis/DrawWindow.h"
#include "common/NumberList.h"

#include <functional>

class Table;

// The analysis on the tables of the data module.

// The draw window: every record of the draws table's current view (the range the draw filter set), oldest
// first, read through the draw text routines for the game's shape (with none given, the open game's). The cursor
// ends on the last record.
DrawWindow ReadDrawWindow(Table& draws, const GameShape& shape);
DrawWindow ReadDrawWindow(Table& draws);

// What the main window does for a run.
struct AnalysisHooks {
    std::function<void()> applyDrawFilter;    // sets the filter's range on the draws table
    std::function<void()> showLastDrawDate;   // called with the draws table on its last record
    std::function<void()> startGroupings;     // starts the groupings thread on the window (GroupingsStarter)
};

// The whole run on the open game's draws table: opens it, applies the draw filter when one is on, reads the
// window with its controls disabled, runs the analysis with or without the bonus numbers, and puts the table
// back on the record it was on (on the wrong draw after the answer No; on the last record when the remembered
// one is gone; on the first when there was none).
void AnalyseDraws(Table& draws, bool includeBonus, const AnalysisHooks& hooks = {});

// The panel's hits over the draws table's range; the table is left on its last record.
void CheckPanelPerformance(const TSmallIntArray& panelNumbers, Table& draws);

// The panel's hits over a combination table (opened when closed; none gives an empty histogram): each row's
// COMBS numbers (field 0), with its bonus B when the game's bonus numbers are not Powerball-style.
void PerformanceAgainstCombinations(const TSmallIntArray& panelNumbers, ChartSeries& series, Table* combinations);
