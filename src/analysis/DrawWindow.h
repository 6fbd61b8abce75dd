#pragma once
#include "common/NumberList.h"

#include <QString>
#include <vector>

// One draw as the analysis reads it.
struct AnalysisDraw {
    QString dateText;        // the DATE field as the draws grid shows it
    TSmallIntArray numbers;  // the draw's main numbers (column numbers in digit games)
    TSmallIntArray bonus;    // its bonus numbers; empty without bonus numbers
};

// The draws every analysis reads: the open game's draws inside the draw filter, oldest first.
using DrawWindow = std::vector<AnalysisDraw>;

// A draw from its texts as the draw text routines give them: the numbers text without the bonus (column
// numbers in digit games) and the bonus text. A digit game reads only its columns, so it keeps no bonus.
AnalysisDraw ReadAnalysisDraw(const QString& dateText, const QString& drawText, const QString& bonusText);

// The numbers of a draw with or without its bonus numbers, as parsing the draw text with the bonus text
// appended gives them: sorted without duplicates, or in stored order in an unsorted game.
TSmallIntArray AnalysisNumbers(const AnalysisDraw& draw, bool withBonus);
