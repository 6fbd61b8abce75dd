/*
 * Indexes the stored dates of a draws table by a millisecond key and gathers the rewrites of its
 * rows in memory. The constructor pairs each key with a position in storedRows_, where the row's
 * bookmark lies; rewrite() later turns that position into the row to update.
 */
#include "data/DrawMerge.h"

#include "common/DateTime.h"

namespace drawlines {

namespace {

qint64 keyOf(const QVariant& v, bool integerDates)
{
    if (integerDates)
        return DateTime().addDays(v.toLongLong()).ms();
    return v.value<DateTime>().ms();
}

}   // namespace

DrawMerge::DrawMerge(Table& draws, bool integerDates, size_t lines)
{
    const bool filtered = draws.Filtered();
    draws.CheckBrowseMode();
    if (filtered)
        draws.SetFiltered(false);
    const int count = draws.RecordCount();
    std::vector<std::pair<qint64, qint64>> keys;
    keys.reserve(size_t(count));
    storedRows_.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        // The size is read before the bookmark is pushed, so it is the index that bookmark gets.
        keys.emplace_back(keyOf(draws.ValueAt(r, 0), integerDates), qint64(storedRows_.size()));
        storedRows_.push_back(draws.BookmarkAt(r));
    }
    if (filtered)
        draws.SetFiltered(true);
    stored_.assign(std::move(keys));
    startedEmpty_ = stored_.empty();
    planned_.reserve(lines);
}

void DrawMerge::rewrite(qint64 key, const DrawPlace& place, RowValues values)
{
    const qint64 again = rewritten_.find(key);
    if (again >= 0) {
        RowValues& earlier = updates_[size_t(again)].values;
        // Rewriting fields 1 and 2 with (5, 7) and then (invalid, 9) leaves 5 and 9. Field 0, the
        // date, stays as it is.
        for (size_t f = 1; f < values.size() && f < earlier.size(); ++f)
            if (values[f].isValid())
                earlier[f] = values[f];
        return;
    }
    rewritten_.set(key, qint64(updates_.size()));
    // The place must name a stored row here: -1 would index outside storedRows_.
    updates_.push_back(RowUpdate{storedRows_[size_t(place.inTable)], std::move(values)});
}

}   // namespace drawlines
