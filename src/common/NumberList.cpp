/*
 * Stores 16-bit numbers in the object's own buffer while they fit and in an owned heap block once
 * they don't. Whether data_ points at the inline buffer is the mark of ownership, so each step
 * that changes data_ must free the old block or hand it on. Additions in order are copied straight
 * to the end; a value out of order in a sorted list goes through a binary search and a shift.
 * Those searches rely on ascending order whenever sorted_ is set.
 */
#include "common/NumberList.h"

#include <algorithm>
#include <cstring>

TSmallIntArray::TSmallIntArray(std::initializer_list<int> values)
{
    // The loop writes to data_ without a capacity check, so the room must be there first.
    Reserve(static_cast<int>(values.size()));
    for (int x : values)
        data_[size_++] = static_cast<value_type>(x);
}

TSmallIntArray::TSmallIntArray(const TSmallIntArray& o)
    : sorted_(o.sorted_)
    , duplicates_(o.duplicates_)
{
    assign(o.data_, o.size_);
}

TSmallIntArray& TSmallIntArray::operator=(const TSmallIntArray& o)
{
    if (this != &o) {
        // Storage comes before the switches: if the allocation throws, this list is still as it
        // was.
        assign(o.data_, o.size_);
        sorted_ = o.sorted_;
        duplicates_ = o.duplicates_;
    }
    return *this;
}

TSmallIntArray& TSmallIntArray::operator=(TSmallIntArray&& o) noexcept
{
    if (this == &o)
        return *this;
    if (o.isInline()) {
        // Fits: this list's storage holds at least InlineCapacity values.
        std::memcpy(data_, o.inline_, sizeof(value_type) * static_cast<size_t>(o.size_));
    } else {
        if (!isInline())
            delete[] data_;
        data_ = o.data_;
        capacity_ = o.capacity_;
        // Points the source back at its own buffer, so that its destructor does not free the block
        // taken over here.
        o.data_ = o.inline_;
        o.capacity_ = InlineCapacity;
    }
    size_ = o.size_;
    o.size_ = 0;
    sorted_ = o.sorted_;
    duplicates_ = o.duplicates_;
    return *this;
}

void TSmallIntArray::assign(const value_type* values, int count)
{
    Reserve(count);
    if (count > 0)
        std::memcpy(data_, values, sizeof(value_type) * static_cast<size_t>(count));
    size_ = count;
}

void TSmallIntArray::reallocate(int capacity)
{
    // Allocated before the old block is touched, so a failed allocation leaves the list intact.
    value_type* fresh = new value_type[static_cast<size_t>(capacity)];
    if (size_ > 0)
        std::memcpy(fresh, data_, sizeof(value_type) * static_cast<size_t>(size_));
    if (!isInline())
        delete[] data_;
    data_ = fresh;
    capacity_ = capacity;
}

void TSmallIntArray::grow(int need)
{
    // A full inline list of 23 that needs 24 gets 46; one that needs 60 at once gets 60.
    reallocate(std::max(need, 2 * capacity_));
}

void TSmallIntArray::AddRange(const value_type* values, int count)
{
    if (count <= 0)
        return;
    // Values that all rise above the last one held are what Add appends one after the other; counted without
    // an exit from the loop, which the compiler can then do several at a time.
    bool append = !sorted_;
    if (sorted_) {
        int rising = 0;
        for (int i = 1; i < count; ++i)
            rising += values[i - 1] < values[i] ? 1 : 0;
        // With 12 held last, 15, 20, 31 gives rising = 2 = count - 1 and 12 < 15, so the run is
        // appended. An equal neighbour such as 15, 15 fails the test and goes through Add, which
        // applies the duplicate policy.
        append = rising == count - 1 && (size_ == 0 || data_[size_ - 1] < values[0]);
    }
    if (!append) {
        for (int i = 0; i < count; ++i)
            Add(values[i]);
        return;
    }
    if (size_ + count > capacity_)
        grow(size_ + count);
    std::memcpy(data_ + size_, values, sizeof(value_type) * static_cast<size_t>(count));
    size_ += count;
}

void TSmallIntArray::SetSorted(bool sorted)
{
    if (sorted && !sorted_)
        std::stable_sort(data_, data_ + size_);
    sorted_ = sorted;
}

int TSmallIntArray::insertSorted(value_type x)
{
    value_type* const end = data_ + size_;
    value_type* it = std::lower_bound(data_, end, x);
    if (it != end && *it == x) {
        if (Duplicates() == TDuplicates::dupIgnore)
            return -1;
        if (Duplicates() == TDuplicates::dupError)
            throw DuplicateNumberError();
        // An accepted duplicate goes behind its equals: 7 into 3, 7, 7, 9 lands at index 3.
        it = std::upper_bound(it, end, x);
    }
    // Taken as an index before growing, because grow may free the block `it` points into.
    const int pos = static_cast<int>(it - data_);
    if (size_ == capacity_)
        grow(size_ + 1);
    std::memmove(data_ + pos + 1, data_ + pos, sizeof(value_type) * static_cast<size_t>(size_ - pos));
    data_[pos] = x;
    ++size_;
    return pos;
}

void TSmallIntArray::Delete(int i)
{
    // The index must lie in 0 to size_ - 1; it is not checked. Deleting the last value moves
    // nothing.
    std::memmove(data_ + i, data_ + i + 1, sizeof(value_type) * static_cast<size_t>(size_ - i - 1));
    --size_;
}

int TSmallIntArray::IndexOf(int value) const
{
    const value_type* const first = data_;
    const value_type* const end = first + size_;
    if (sorted_) {
        const value_type* it = std::lower_bound(first, end, static_cast<value_type>(value));
        return (it != end && *it == value) ? static_cast<int>(it - first) : -1;
    }
    const value_type* it = std::find(first, end, static_cast<value_type>(value));
    return it == end ? -1 : static_cast<int>(it - first);
}

bool TSmallIntArray::operator==(const TSmallIntArray& o) const
{
    // Order counts and the sort switch and policy do not: 1, 2 differs from 2, 1.
    return size_ == o.size_ && std::equal(data_, data_ + size_, o.data_);
}
