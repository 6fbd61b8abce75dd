/*
 * Holds the rarer steps of the date lookup: enlarging the hash table, bulk loading, and switching
 * from implied to stored numbers or from sorted lists to hashing.
 */
#include "data/DateKeys.h"

namespace drawlines {

void DateMap::reserve(size_t n)
{
    size_t cap = 16;
    while (cap < n * 2)
        cap *= 2;
    // Drops every entry, so grow() must move the old slots out first.
    slots_.assign(cap, Slot{});
    mask_ = cap - 1;
    size_ = 0;
}

void DateMap::grow()
{
    std::vector<Slot> old = std::move(slots_);
    // Doubles the table: 32 old slots give 64.
    reserve(std::max<size_t>(16, old.size()));
    for (const Slot& s : old)
        if (s.key != Empty)
            set(s.key, s.value);
}

void DateIndex::assign(std::vector<std::pair<qint64, qint64>> entries)
{
    // Pairs sort by date, then number, so find() returns a repeated date's smallest number.
    std::sort(entries.begin(), entries.end());
    keys_.resize(entries.size());
    values_.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        keys_[i] = entries[i].first;
        values_[i] = entries[i].second;
    }
    numbered_ = false;
    order_ = Order::Rising;
}

void DateIndex::hashAll(qint64 key, qint64 value)
{
    hash_.reserve(keys_.size() * 2);
    // valueAt() reads the lists, so they are freed only afterwards.
    for (size_t i = 0; i < keys_.size(); ++i)
        hash_.set(keys_[i], valueAt(i));
    hash_.set(key, value);
    std::vector<qint64>().swap(keys_);
    std::vector<qint64>().swap(values_);
    order_ = Order::Hashed;
}

void DateIndex::numberAll()
{
    values_.resize(keys_.size());
    for (size_t i = 0; i < values_.size(); ++i)
        values_[i] = qint64(i);
    numbered_ = false;
}

}   // namespace drawlines
