#pragma once
#include "analysis/ChartSeries.h"
#include "analysis/DrawWindow.h"
#include "common/NumberList.h"

#include <vector>

// Histogram of the panel's hits over every draw of the window (performance chart series 0): bars 0 .. T,
// T = NumsDrawn, plus Bonus unless the bonus is a Powerball-style number; the draws are read with their bonus
// numbers when AnalysisIncludesBonus is set and the bonus is not Powerball-style. A draw holding more hits
// than T counts at T.
void CheckPanelPerformance(const TSmallIntArray& panelNumbers, const DrawWindow& window);

// Histogram of the panel's hits over the rows of a combination table into the given series: bars 0 .. T,
// T = Selection, plus Bonus unless the bonus is Powerball-style; a row with more hits counts at T.
void PerformanceAgainstCombinations(const TSmallIntArray& panelNumbers,
                                    const std::vector<TSmallIntArray>& combinations, ChartSeries& series);
