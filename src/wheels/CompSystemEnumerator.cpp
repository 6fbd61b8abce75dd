#include "wheels/CompSystemEnumerator.h"

#include "common/Combinatorics.h"

#include <algorithm>
#include <limits>
#include <vector>

CompSystemEnumerator::CompSystemEnumerator(const TSmallIntArray& standard, const TSmallIntArray& variable,
                                           int pickSize, bool keepDuplicates, std::optional<int> digitLowest)
    : digitLowest_(digitLowest),
      standard_(standard),
      variable_(variable),
      combination_(TSmallIntArray::sortedList(keepDuplicates ? TDuplicates::dupAccept : TDuplicates::dupIgnore))
{
    k_ = pickSize - standard_.Count();
    n_ = k_ == 0 ? 0 : variable_.Count();
    const std::uint64_t count = CombinationCount(n_, k_);
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
    total_ = static_cast<qint64>(count > most ? most : count);
    done_ = k_ < 0 || k_ > MaxVariableDepth || n_ < k_;
    if (digitLowest_)
        total_ = digitTotal();
    sortedStandard_.assign(standard_.begin(), standard_.end());
    std::sort(sortedStandard_.begin(), sortedStandard_.end());
    variableRising_ = std::is_sorted(variable_.begin(), variable_.end(), std::less_equal<>());
    merged_.resize(sortedStandard_.size() + size_t(std::max(k_, 0)));
}

qint64 CompSystemEnumerator::digitTotal() const
{
    if (k_ < 0 || k_ > MaxVariableDepth || n_ < k_)
        return 0;
    // The standard numbers fill their columns, one each; k variables come from k other columns, one each.
    std::vector<int> perColumn;
    auto count = [&perColumn](int column) -> int& {
        if (column >= int(perColumn.size()))
            perColumn.resize(size_t(column) + 1, 0);
        return perColumn[size_t(column)];
    };
    std::vector<bool> taken;
    for (int v : standard_) {
        const int c = columnOf(v);
        if (c < 0)
            return 0;
        if (c >= int(taken.size()))
            taken.resize(size_t(c) + 1, false);
        if (taken[size_t(c)])
            return 0;
        taken[size_t(c)] = true;
    }
    for (int j = 0; j < n_; ++j) {
        const int c = columnOf(variable_[j]);
        if (c >= 0 && !(c < int(taken.size()) && taken[size_t(c)]))
            ++count(c);
    }
    // Ways to take one number from each of k different columns: the k-th elementary symmetric sum of the counts.
    std::vector<long double> ways(size_t(k_) + 1, 0);
    ways[0] = 1;
    for (int inColumn : perColumn)
        for (int j = k_; j >= 1; --j)
            ways[size_t(j)] += ways[size_t(j) - 1] * inColumn;
    constexpr auto most = static_cast<long double>(std::numeric_limits<qint64>::max());
    return ways[size_t(k_)] >= most ? std::numeric_limits<qint64>::max() : static_cast<qint64>(ways[size_t(k_)]);
}

bool CompSystemEnumerator::columnsHoldOneEach() const
{
    std::array<bool, 64> seen{};
    for (int v : combination_) {
        const int c = columnOf(v);
        if (c < 0 || c >= int(seen.size()) || seen[size_t(c)])
            return false;
        seen[size_t(c)] = true;
    }
    return true;
}

bool CompSystemEnumerator::nextBuilt()
{
    while (advance())
        if (!digitLowest_ || columnsHoldOneEach()) {
            ++running_;
            return true;
        }
    return false;
}

bool CompSystemEnumerator::advance()
{
    if (done_)
        return false;
    int from = 0;   // the first position that moved
    if (!started_) {
        started_ = true;
        for (int j = 0; j < k_; ++j)
            positions_[j] = j;
    } else {
        // The rightmost position that can still move moves one on; the ones after it follow it closely.
        int j = k_ - 1;
        while (j >= 0 && positions_[j] == n_ - k_ + j)
            --j;
        if (j < 0) {
            done_ = true;
            return false;
        }
        ++positions_[j];
        for (int i = j + 1; i < k_; ++i)
            positions_[i] = positions_[i - 1] + 1;
        from = j;
    }
    if (k_ == 0)
        done_ = true;   // the one combination of the standard numbers alone

    if (inPlace_) {
        for (int j = from; j < k_; ++j)
            combination_.SetItem(j, variable_[positions_[j]]);
        return true;
    }
    for (int j = from; j < k_; ++j)
        chosen_[j] = TSmallIntArray::value_type(variable_[positions_[j]]);
    // The list holds the same numbers whatever order they are added in: they go in as ordered runs where they
    // can, which it takes at once.
    combination_.Clear();
    if (sortedStandard_.empty()) {
        combination_.AddRange(chosen_.data(), k_);
        // A complete system from numbers in order: the row is its chosen numbers, and from now on only those
        // that moved change.
        inPlace_ = variableRising_ && !digitLowest_ && k_ > 0 && combination_.Count() == k_;
    } else if (variableRising_) {
        const auto end = std::merge(chosen_.begin(), chosen_.begin() + k_, sortedStandard_.begin(),
                                    sortedStandard_.end(), merged_.begin());
        combination_.AddRange(merged_.data(), int(end - merged_.begin()));
    } else {
        combination_.AddRange(chosen_.data(), k_);
        combination_.AddRange(sortedStandard_.data(), int(sortedStandard_.size()));
    }
    return true;
}
