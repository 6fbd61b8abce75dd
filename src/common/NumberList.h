#pragma once
#include <QtGlobal>
#include <cstdint>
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
class TSmallIntArray {
public:
    using value_type = std::int16_t;

    TSmallIntArray() = default;
    TSmallIntArray(std::initializer_list<int> values);   // unsorted, as given

    bool Sorted() const { return sorted_; }
    // Switching sorting on sorts the values held (duplicates kept, as they were accepted).
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }

    // Adds a value; returns its index, or -1 when a sorted list ignored a duplicate.
    // Throws DuplicateNumberError when a sorted list refuses duplicates.
    int Add(int value)
    {
        const auto x = static_cast<value_type>(value);
        // Values mostly come in order (numbers texts are ascending): no search, no move.
        if (!sorted_ || v_.empty() || v_.back() < x) {
            v_.push_back(x);
            return Count() - 1;
        }
        return insertSorted(x);
    }
    int Count() const { return static_cast<int>(v_.size()); }
    void Reserve(int n) { v_.reserve(static_cast<size_t>(n > 0 ? n : 0)); }
    bool IsEmpty() const { return v_.empty(); }
    int operator[](int i) const { return v_[static_cast<size_t>(i)]; }
    int Items(int i) const { return v_[static_cast<size_t>(i)]; }
    // Changes one value in place (the caller keeps a sorted list in order).
    void SetItem(int i, int value) { v_[static_cast<size_t>(i)] = static_cast<value_type>(value); }
    void Delete(int i) { v_.erase(v_.begin() + i); }
    void Clear() { v_.clear(); }
    int IndexOf(int value) const;
    bool Contains(int value) const { return IndexOf(value) >= 0; }

    const std::vector<value_type>& values() const { return v_; }
    std::vector<int> toVector() const { return {v_.begin(), v_.end()}; }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }

    bool operator==(const TSmallIntArray& o) const { return v_ == o.v_; }

    // A new list with the given sort switch and duplicate policy.
    static TSmallIntArray sortedList(TDuplicates d = TDuplicates::dupIgnore);

private:
    int insertSorted(value_type x);

    std::vector<value_type> v_;
    bool sorted_ = false;
    TDuplicates duplicates_ = TDuplicates::dupIgnore;
};
