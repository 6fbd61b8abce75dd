#include "common/NumberList.h"

#include <algorithm>

TSmallIntArray::TSmallIntArray(std::initializer_list<int> values)
{
    v_.reserve(values.size());
    for (int x : values)
        v_.push_back(static_cast<value_type>(x));
}

TSmallIntArray TSmallIntArray::sortedList(TDuplicates d)
{
    TSmallIntArray a;
    a.sorted_ = true;
    a.duplicates_ = d;
    return a;
}

void TSmallIntArray::SetSorted(bool sorted)
{
    if (sorted && !sorted_)
        std::stable_sort(v_.begin(), v_.end());
    sorted_ = sorted;
}

int TSmallIntArray::insertSorted(value_type x)
{
    auto it = std::lower_bound(v_.begin(), v_.end(), x);
    if (it != v_.end() && *it == x) {
        if (duplicates_ == TDuplicates::dupIgnore)
            return -1;
        if (duplicates_ == TDuplicates::dupError)
            throw DuplicateNumberError();
        it = std::upper_bound(it, v_.end(), x);
    }
    const auto pos = it - v_.begin();
    v_.insert(it, x);
    return static_cast<int>(pos);
}

int TSmallIntArray::IndexOf(int value) const
{
    if (sorted_) {
        const auto it = std::lower_bound(v_.begin(), v_.end(), static_cast<value_type>(value));
        return (it != v_.end() && *it == value) ? static_cast<int>(it - v_.begin()) : -1;
    }
    const auto it = std::find(v_.begin(), v_.end(), static_cast<value_type>(value));
    return it == v_.end() ? -1 : static_cast<int>(it - v_.begin());
}
