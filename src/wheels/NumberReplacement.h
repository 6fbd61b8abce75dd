#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QString>
#include <array>

class Table;

// Old numbers and their new ones, as the replacement grids give them.
class NumberMapping {
public:
    NumberMapping() { to_.fill(-1); }
    // A pair old -> new; numbers outside 0..100 are ignored.
    void add(int from, int to);
    bool isEmpty() const { return count_ == 0; }
    int count() const { return count_; }
    // The new number of `v`, or `v` when it has no pair.
    int map(int v) const { return v >= 0 && v <= 100 && to_[size_t(v)] >= 0 ? to_[size_t(v)] : v; }

private:
    std::array<qint16, 101> to_;
    int count_ = 0;
};

// A replacement typed in a grid, kept inside lo..hi.
int ClampReplacement(int value, int lo, int hi);
// What a replacement may be: the game's numbers (digits 0..9 in digit games, whose tables hold digits), or for
// the bonus grid the Powerball-style range PBMinVal..PBMaxVal.
void ReplacementRange(const GameShape& shape, bool bonus, int& lo, int& hi);

// The list with each number that has a pair replaced in place (the order of the others kept, not sorted again).
TSmallIntArray MapNumbers(const TSmallIntArray& list, const NumberMapping& mapping);

// The standard and variable numbers of the board the system was built from, mapped; a list is set back only when
// it is not empty.
void ReplacePanelNumbers(TSmallIntArray& standard, TSmallIntArray& variable, const NumberMapping& mapping);

// The first row of the table (its position in the view, from 1) whose COMBS would hold a number twice under the
// mapping; 0 when none would. Digit games repeat digits and always give 0.
int FirstRowRepeatingNumber(Table& table, const NumberMapping& mapping, const GameShape& shape);

// Rewrites COMBS under `numbers` and B under `bonus` in every row of the table's view, in one step with the table
// saved to its file; rows keep their place and their order of numbers. Returns how many rows changed. Raises
// TableError (nothing changed) when the rows cannot be stored.
int ReplaceNumbersInTable(Table& table, const NumberMapping& numbers, const NumberMapping& bonus,
                          const GameShape& shape);
// The same with the check of FirstRowRepeatingNumber in the same pass: when a row would hold a number twice,
// nothing changes, `repeatingRow` gets that row (from 1) and 0 is returned; else `repeatingRow` is 0.
int ReplaceNumbersInTable(Table& table, const NumberMapping& numbers, const NumberMapping& bonus,
                          const GameShape& shape, int& repeatingRow);
