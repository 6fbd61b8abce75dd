#pragma once
#include "analysis/AnalysisRun.h"

#include <QString>

// Weights of the top lists that hold a number: Top Hot 2, Top Cold 1, Top OverDue 3, Top Per. Frequency 5,
// Top Per. Pattern 4.
int NumberWeight(int number);

// Weights, Top Predictions and the suggested numbers VornCoreNumbers, VornCommonNumbers and VornNumbers.
void MustPlayNumbers(AnalysisRun& run);

// NoGraphCounts is indexed by number - MinValue, so a game from 0 keeps a counter for 0; -1 outside it.
int NoGraphIndex(int number);
int NoGraphCountOf(int number);

// Every number, lowest first, that the last run found in none of the five ranked lists, each followed by ",".
QString NoGraphNumbersText();
