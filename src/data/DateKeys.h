#pragma once
#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

// Draw dates (as milliseconds) with a number each, looked up once or twice for every line of a draw file: the
// draws of a day so far, the new row or the stored row of a date.
namespace drawlines {

// Dates to a number: an open-addressing table.
class DateMap {
public:
    void reserve(size_t n);
    // The value of the key, or -1.
    qint64 find(qint64 key) const
    {
        if (slots_.empty())
            return -1;
        for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.key == Empty)
                return -1;
            if (s.key == key)
                return s.value;
        }
    }
    // Sets the value of the key (added when new).
    void set(qint64 key, qint64 value)
    {
        if ((size_ + 1) * 2 > slots_.size())
            grow();
        for (size_t i = hash(key) & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.key == Empty) {
                s = Slot{key, value};
                ++size_;
                return;
            }
            if (s.key == key) {
                s.value = value;
                return;
            }
        }
    }

private:
    static constexpr qint64 Empty = std::numeric_limits<qint64>::min();   // no date is that early
    struct Slot {
        qint64 key = Empty;
        qint64 value = 0;
    };
    static size_t hash(qint64 key) { return size_t((quint64(key) * 0x9E3779B97F4A7C15ull) >> 17); }
    void grow();

    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t size_ = 0;
};

// Dates with a number each. Files list their draws in date order, oldest or newest first: then a new date lies
// beyond every date so far and is known new at once, and the rest is a search in a sorted list. Only dates in no
// order are hashed. Numbers that count the dates as they come (the rows of new draws) are not stored: a date's
// place is its number.
class DateIndex {
public:
    // The number of the date, or -1.
    qint64 find(qint64 key) const
    {
        if (order_ == Order::Hashed)
            return hash_.find(key);
        if (keys_.empty())
            return -1;
        const bool rising = order_ == Order::Rising;
        if (rising ? key > keys_.back() : key < keys_.back())
            return -1;
        const auto at = rising ? std::lower_bound(keys_.begin(), keys_.end(), key)
                               : std::lower_bound(keys_.begin(), keys_.end(), key, std::greater<qint64>());
        return (at != keys_.end() && *at == key) ? valueAt(size_t(at - keys_.begin())) : -1;
    }
    // Adds a date not yet present.
    void add(qint64 key, qint64 value)
    {
        if (order_ == Order::Hashed) {
            hash_.set(key, value);
            return;
        }
        if (keys_.size() == 1 && key < keys_.back())
            order_ = Order::Falling;
        const bool inOrder = keys_.empty() || (order_ == Order::Rising ? key > keys_.back() : key < keys_.back());
        if (!inOrder) {
            hashAll(key, value);
            return;
        }
        if (numbered_ && value != qint64(keys_.size()))
            numberAll();
        keys_.push_back(key);
        if (!numbered_)
            values_.push_back(value);
    }
    // Many dates at once, in any order (the dates stored before the import).
    void assign(std::vector<std::pair<qint64, qint64>> entries);
    void reserve(size_t n) { keys_.reserve(n); }
    bool empty() const { return order_ == Order::Hashed ? false : keys_.empty(); }

private:
    enum class Order { Rising, Falling, Hashed };
    qint64 valueAt(size_t i) const { return numbered_ ? qint64(i) : values_[i]; }
    // The dates so far hashed, and the new one with them: a date came out of order.
    void hashAll(qint64 key, qint64 value);
    // Every date so far given its place as its number: a number came that is not its date's place.
    void numberAll();

    Order order_ = Order::Rising;
    std::vector<qint64> keys_;
    std::vector<qint64> values_;   // empty while every number is its date's place
    bool numbered_ = true;         // every number is its date's place
    DateMap hash_;
};

}   // namespace drawlines
