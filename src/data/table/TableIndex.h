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

    // Orders `rowSlots` (given in natural order, so equal keys keep it) and checks uniqueness.
    void build(const RecordLayout& layout, const RecordStore& store, const Heap& heap, std::vector<quint32> rowSlots)
    {
        const int n = keyCount();
        auto ref = [&](quint32 s) { return RecordRef{store.at(s), &heap, nullptr}; };
        auto less = [&](quint32 a, quint32 b) { return compare(layout, ref(a), ref(b), n) < 0; };
        if (!std::is_sorted(rowSlots.begin(), rowSlots.end(), less))
            std::stable_sort(rowSlots.begin(), rowSlots.end(), less);
        if (unique) {
            for (size_t i = 1; i < rowSlots.size(); ++i)
                if (compare(layout, ref(rowSlots[i - 1]), ref(rowSlots[i]), n) == 0)
                    throw TableError(QStringLiteral("Key violation: two records have the same key in the unique index '%1'")
                             .arg(def.name));
        }
        order = std::move(rowSlots);
    }
};

}   // namespace tablestore
