#pragma once
#include "data/table/RecordStore.h"

#include <algorithm>
#include <vector>

namespace tablestore {

// An index: its definition resolved to field numbers, and the slots of the records in key order (records deleted
// since the last purge stay in it, in place, until then).
struct IndexState {
    IndexDef def;
    std::vector<int> fields;
    std::vector<char> desc;
    bool caseInsensitive = false;
    bool unique = false;
    std::vector<quint32> order;

    int compare(const RecordLayout& layout, const RecordRef& a, const RecordRef& b, int n) const
    {
        for (int i = 0; i < n; ++i) {
            int c = compareField(layout, fields[size_t(i)], a, b, caseInsensitive);
            if (c != 0)
                return desc[size_t(i)] ? -c : c;
        }
        return 0;
    }
    int keyCount() const { return int(fields.size()); }

    // Orders `rowSlots` (given in natural order, so equal keys keep it) and checks uniqueness. A single field of
    // fixed width is ordered by a radix sort of its values, so that the cost grows with the records alone.
    void build(const RecordLayout& layout, const RecordStore& store, const Heap& heap, std::vector<quint32> rowSlots);

    // Orders `rows` (given in natural order, so equal keys keep it) as build does; with `findRepeats`, true when
    // two of them have the same key.
    bool orderRows(const RecordLayout& layout, const RecordStore& store, const Heap& heap, std::vector<quint32>& rows,
                   bool findRepeats) const;

    // Two indexes with the same ordering key hold the same order (uniqueness aside): the loader sorts once.
    QString orderingKey(const RecordLayout& layout) const;

    // Takes the order of an index with the same ordering key and checks uniqueness.
    void adoptOrder(const RecordLayout& layout, const RecordStore& store, const Heap& heap,
                    const std::vector<quint32>& sorted);

private:
    void checkUnique(const RecordLayout& layout, const RecordStore& store, const Heap& heap,
                     const std::vector<quint32>& sorted) const;
};

}   // namespace tablestore
