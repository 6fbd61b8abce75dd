#pragma once
#include "common/NumberList.h"

#include <QtGlobal>
#include <array>
#include <optional>
#include <vector>

// The combinations of a complete or partial system: every combination of r numbers that holds all f standard
// numbers and k = r - f of the n variable numbers. The variable positions are chosen in lexicographic order
// (i1 < i2 < ... < ik, the last one moving fastest); each combination is an ascending list, duplicates dropped
// except in digit games, where a digit picked both as standard and as variable stays twice.
class CompSystemEnumerator {
public:
    // Deeper systems produce no combination.
    static constexpr int MaxVariableDepth = 21;

    // In a digit game (`digitLowest`: its lowest number, 0 or 1) the numbers are column numbers, ten to a column,
    // and a row holds one digit of each column: a combination with two numbers of one column is skipped, for its
    // digits would leave their columns.
    CompSystemEnumerator(const TSmallIntArray& standard, const TSmallIntArray& variable, int pickSize,
                         bool keepDuplicates, std::optional<int> digitLowest = std::nullopt);

    // C(n, k) with n taken as 0 when k = 0; 0 when k < 0; saturated at the largest qint64. In a digit game the
    // count of the rows that keep their digits in their columns.
    qint64 total() const { return total_; }
    int depth() const { return k_; }

    // Builds the next combination; false when there is none left.
    bool next()
    {
        // Most rows of a complete system move the last position alone: one number changes, in place.
        if (inPlace_ && positions_[size_t(k_ - 1)] < n_ - 1) {
            combination_.SetItem(k_ - 1, variable_[++positions_[size_t(k_ - 1)]]);
            ++running_;
            return true;
        }
        return nextBuilt();
    }
    const TSmallIntArray& combination() const { return combination_; }
    // 1 for the first combination.
    qint64 runningNumber() const { return running_; }

private:
    bool nextBuilt();
    bool advance();
    bool columnsHoldOneEach() const;
    int columnOf(int number) const { return (number - *digitLowest_) / 10; }
    qint64 digitTotal() const;

    std::optional<int> digitLowest_;
    TSmallIntArray standard_;
    TSmallIntArray variable_;
    TSmallIntArray combination_;
    std::array<int, MaxVariableDepth> positions_{};
    // The variable numbers at the positions, kept from one row to the next where the positions stay.
    std::array<TSmallIntArray::value_type, MaxVariableDepth> chosen_{};
    std::vector<TSmallIntArray::value_type> sortedStandard_;
    std::vector<TSmallIntArray::value_type> merged_;   // a row's numbers in order, before the list takes them
    bool variableRising_ = false;   // the variable numbers are in ascending order (chosen_ then is too)
    bool inPlace_ = false;          // the row is the chosen numbers, changed in place where positions move
    int k_ = 0;
    int n_ = 0;
    qint64 total_ = 0;
    qint64 running_ = 0;
    bool started_ = false;
    bool done_ = false;
};
