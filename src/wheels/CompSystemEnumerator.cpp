#include "wheels/CompSystemEnumerator.h"

#include "common/Combinatorics.h"

#include <limits>

CompSystemEnumerator::CompSystemEnumerator(const TSmallIntArray& standard, const TSmallIntArray& variable,
                                           int pickSize, bool keepDuplicates)
    : standard_(standard),
      variable_(variable),
      combination_(TSmallIntArray::sortedList(keepDuplicates ? TDuplicates::dupAccept : TDuplicates::dupIgnore))
{
    k_ = pickSize - standard_.Count();
    n_ = k_ == 0 ? 0 : variable_.Count();
    const std::uint64_t count = CombinationCount(n_, k_);
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<qint64>::max());
    total_ = static_cast<qint64>(count > most ? most : count);
    done_ = k_ < 0 || k_ > MaxVariableDepth || n_ < k_;
}

bool CompSystemEnumerator::next()
{
    if (done_)
        return false;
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
    }
    if (k_ == 0)
        done_ = true;   // the one combination of the standard numbers alone

    ++running_;
    combination_.Clear();
    for (int j = 0; j < k_; ++j)
        combination_.Add(variable_[positions_[j]]);
    for (int v : standard_)
        combination_.Add(v);
    return true;
}
