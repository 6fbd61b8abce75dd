#pragma once
#include <QtGlobal>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <vector>

// What a sorted list does with a value it already holds.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

class DuplicateNumberError : public std::runtime_error {
public:
    DuplicateNumberError() : std::runtime_error("Duplicate number not allowed") {}
};

// The list of numbers every draw, combination, panel selection and suggested list travels as: 16-bit values
// with a sort switch. An unsorted list keeps every value in the order added; a sorted one inserts each value at
// its place and follows its duplicate policy.
//
// Lists of up to InlineCapacity values (every draw, combination and panel of the usual games) live inside the
// object: an analysis window or a table of combinations holds them by the ten thousand, and an allocation each
// would cost more than reading them. Longer lists move to the heap.
class TSmallIntArray {
public:
    using value_type = std::int16_t;
    // The object stays one cache line: pointer, count, capacity and switches, then the values.
    static constexpr int InlineCapacity = 23;

    TSmallIntArray() noexcept = default;
    TSmallIntArray(std::initializer_list<int> values);   // unsorted, as given
    TSmallIntArray(const TSmallIntArray& o);
    // Inline: a window of draws moves thousands of lists when it grows.
    TSmallIntArray(TSmallIntArray&& o) noexcept
        : size_(o.size_)
        , sorted_(o.sorted_)
        , duplicates_(o.duplicates_)
    {
        if (o.isInline()) {
            // The whole buffer, a fixed size: cheaper than a copy of just the values held.
            std::memcpy(inline_, o.inline_, sizeof inline_);
        } else {
            data_ = o.data_;
            capacity_ = o.capacity_;
            o.data_ = o.inline_;
            o.capacity_ = InlineCapacity;
        }
        o.size_ = 0;
    }
    TSmallIntArray& operator=(const TSmallIntArray& o);
    TSmallIntArray& operator=(TSmallIntArray&& o) noexcept;
    ~TSmallIntArray()
    {
        if (!isInline())
            delete[] data_;
    }

    bool Sorted() const { return sorted_; }
    // Switching sorting on sorts the values held (duplicates kept, as they were accepted).
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return static_cast<TDuplicates>(duplicates_); }
    void SetDuplicates(TDuplicates d) { duplicates_ = static_cast<std::uint8_t>(d); }

    // Adds a value; returns its index, or -1 when a sorted list ignored a duplicate.
    // Throws DuplicateNumberError when a sorted list refuses duplicates.
    int Add(int value)
    {
        const auto x = static_cast<value_type>(value);
        // Values mostly come in order (numbers texts are ascending): no search, no move.
        if (!sorted_ || size_ == 0 || data_[size_ - 1] < x) {
            if (size_ == capacity_)
                grow(size_ + 1);
            data_[size_] = x;
            return size_++;
        }
        return insertSorted(x);
    }
    // Adds the values in turn, exactly as Add would add each (a run already in order is appended at once).
    void AddRange(const value_type* values, int count);
    int Count() const { return size_; }
    void Reserve(int n)
    {
        if (n > capacity_)
            reallocate(n);
    }
    bool IsEmpty() const { return size_ == 0; }
    int operator[](int i) const { return data_[i]; }
    int Items(int i) const { return data_[i]; }
    // Changes one value in place (the caller keeps a sorted list in order).
    void SetItem(int i, int value) { data_[i] = static_cast<value_type>(value); }
    void Delete(int i);
    void Clear() { size_ = 0; }
    int IndexOf(int value) const;
    bool Contains(int value) const { return IndexOf(value) >= 0; }

    std::span<const value_type> values() const { return {data_, static_cast<size_t>(size_)}; }
    std::vector<int> toVector() const { return {begin(), end()}; }
    const value_type* begin() const { return data_; }
    const value_type* end() const { return data_ + size_; }

    bool operator==(const TSmallIntArray& o) const;

    // A new list with the given sort switch and duplicate policy.
    static TSmallIntArray sortedList(TDuplicates d = TDuplicates::dupIgnore)
    {
        TSmallIntArray a;
        a.sorted_ = true;
        a.SetDuplicates(d);
        return a;
    }

private:
    bool isInline() const { return data_ == inline_; }
    int insertSorted(value_type x);
    // Room for at least `need` values, growing by doubling.
    void grow(int need);
    // Moves the values to heap storage of exactly `capacity` values (more than the capacity now).
    void reallocate(int capacity);
    void assign(const value_type* values, int count);

    value_type* data_ = inline_;
    int size_ = 0;
    int capacity_ = InlineCapacity;
    bool sorted_ = false;
    std::uint8_t duplicates_ = static_cast<std::uint8_t>(TDuplicates::dupIgnore);   // a TDuplicates
    value_type inline_[InlineCapacity] = {};
};

static_assert(sizeof(TSmallIntArray) == 64, "a list is one cache line");
