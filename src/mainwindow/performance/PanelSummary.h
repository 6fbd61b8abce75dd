#pragma once
#include "common/NumberList.h"

#include <QString>

struct TGame;

// What the Performance page shows about the picks of its panel.

// heading + " - (Sum: " sum "), (" odd " odd / " even " even)".
QString PicksSumText(const QString& heading, const TSmallIntArray& picks);

// The picks form one draw of the game (they may be entered as a draw): pick size = numbers drawn = standard
// count (and variable count = bonus count in a game with bonus numbers), or pick size < numbers drawn with
// pick size standard and numbers drawn - pick size variable numbers.
bool PicksFormOneDraw(const TGame& game, int standardCount, int variableCount);

// The hits chart against the top graphs can be drawn for these picks (games without bonus numbers, unless
// any number may stand in the chart).
bool HitsChartFits(const TGame& game, int variableCount);
