#pragma once
#include "slipprint/BoxesToSkip.h"
#include "slipprint/SlipLayout.h"

#include <QString>
#include <vector>

// How a game's numbers map to the boxes of a panel.
struct NumberMapping {
    int MinValue = 1;
    int MaxNumber = 0;
    BoxOrder Order = BoxOrder::TopToBottom;
    int StartCol = 1;
    int StartRow = 1;
    int BoxesAcross = 0;
    int BoxesDown = 0;
    QList<SkipEntry> Skips;
};

// The first box a game's lowest number goes to: StartCol from 2 on, else StartRow from 2 on when the box order
// runs along the rows; 1 otherwise.
int FirstBoxOffset(int startCol, int startRow, BoxOrder order);

// Adds `offset` - 1 to every value in minValue .. maxNumber (the filler below stays).
void ApplyFirstBoxOffset(std::vector<int>& values, int offset, int minValue, int maxNumber);

// The box index (1-based, counted down the columns from the rightmost) of number n for a row-wise order;
// 0 when it lies beyond the panel's boxes.
int BoxIndexOfNumber(int n, int minValue, BoxOrder order, int boxesAcross, int boxesDown);

// The numbers of a slip turned into box indexes, in place of the numbers: first-box offset, boxes to skip,
// row-wise order, and number 0 to box 1 in a game from 0 with the column order. Values that are not a box of
// the panel (the filler among them) come out outside 1 .. boxes and mark nothing.
std::vector<int> NumbersToBoxes(const std::vector<int>& numbers, const NumberMapping& mapping);

// Writes a slip's values to the debug log: the caption, a rule, then every value "%.2d," (100 as 00 in a game
// up to 100) with a line break after every `perLine` values counted from the end.
void LogNumberArray(const QString& caption, const std::vector<int>& values, int perLine, bool hundredAsZero);
