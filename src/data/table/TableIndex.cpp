/*
 * Puts record slots in key order and checks unique keys. A single key of fixed width is turned
 * into unsigned 64-bit numbers and radix sorted; any other key is compared field by field in a
 * stable sort. Both ways leave slots with equal keys in the order given, which callers rely on for
 * natural order. build and adoptOrder set the index's order only after the uniqueness check, so a
 * refused key leaves the old order in place.
 */
#include "data/table/TableIndex.h"

#include <bit>
#include <cmath>

namespace tablestore {
namespace {

bool fixedWidth(FieldType t) { return t != FieldType::String && t != FieldType::Memo && t != FieldType::Blob; }

// A stored value as an unsigned number that orders as compareField does: null first, then the values, NaN after
// every number, -0 equal to 0.
quint64 orderedKey(const RecordLayout& layout, const quint8* rec, int f)
{
    // Zero is kept for null, so every value below must give at least 1.
    if (!layout.present(rec, f))
        return 0;
    const FieldLayout& fl = layout.fields[size_t(f)];
    const quint8* p = rec + fl.offset;
    switch (fl.type) {
    case FieldType::Boolean: return p[0] ? 2 : 1;
    // Flipping the sign bit makes signed numbers order as unsigned ones, and adding 1 leaves 0
    // free: -1 becomes 0x8000000000000000 and 0 becomes 0x8000000000000001.
    case FieldType::SmallInt: return (quint64(qint64(load<qint16>(p))) ^ (quint64(1) << 63)) + 1;
    case FieldType::Integer: return (quint64(qint64(load<qint32>(p))) ^ (quint64(1) << 63)) + 1;
    case FieldType::Float: {
        double x = load<double>(p);
        if (std::isnan(x))
            return ~quint64(0);
        // The test holds for -0.0 too, and the assignment turns it into +0.0, so both get the same
        // key.
        if (x == 0)
            x = 0;
        const quint64 bits = std::bit_cast<quint64>(x);
        // Negative numbers have all bits inverted, so a larger magnitude orders lower: -2.0 gives
        // 0x3FFFFFFFFFFFFFFF and -1.0 gives 0x400FFFFFFFFFFFFF. Others get the top bit and come
        // after them: 1.0 gives 0xBFF0000000000000.
        return (bits >> 63) ? ~bits : (bits | (quint64(1) << 63));
    }
    default:   // dates: milliseconds within the years 1 to 9999
        return (quint64(load<qint64>(p)) ^ (quint64(1) << 63)) + 1;
    }
}

// Stable least-significant-digit radix sort of the slots by their keys; bytes that no key varies in are skipped.
void radixSort(std::vector<quint32>& rows, std::vector<quint64>& keys)
{
    quint64 any = 0, all = ~quint64(0);
    for (quint64 k : keys) {
        any |= k;
        all &= k;
    }
    // A bit varies when some key has it and not all do. Keys 5 and 7 give any = 7, all = 5 and
    // varying = 2, so only the lowest byte needs a pass.
    const quint64 varying = any ^ all;
    if (varying == 0)
        return;
    const size_t n = keys.size();
    std::vector<quint64> keys2(n);
    std::vector<quint32> rows2(n);
    for (int shift = 0; shift < 64; shift += 8) {
        if (((varying >> shift) & 0xFF) == 0)
            continue;
        size_t start[257] = {};
        // Counts go one place up, so that the sums below turn start[b] into the number of keys
        // with a smaller byte, the first place for b. Bytes 3, 1, 3 give start[1] = 0 and start[3]
        // = 1.
        for (quint64 k : keys)
            ++start[((k >> shift) & 0xFF) + 1];
        for (int b = 0; b < 256; ++b)
            start[b + 1] += start[b];
        // Going forward keeps keys with the same byte in their order; each pass depends on this to
        // preserve the work of the passes before it.
        for (size_t i = 0; i < n; ++i) {
            const size_t to = start[(keys[i] >> shift) & 0xFF]++;
            keys2[to] = keys[i];
            rows2[to] = rows[i];
        }
        keys.swap(keys2);
        rows.swap(rows2);
    }
}

}   // namespace

void IndexState::build(const RecordLayout& layout, const RecordStore& store, const Heap& heap,
                       std::vector<quint32> rowSlots)
{
    if (orderRows(layout, store, heap, rowSlots, unique))
        throw TableError(QStringLiteral("Key violation: two records have the same key in the unique index '%1'")
                             .arg(def.name));
    order = std::move(rowSlots);
}

bool IndexState::orderRows(const RecordLayout& layout, const RecordStore& store, const Heap& heap,
                           std::vector<quint32>& rows, bool findRepeats) const
{
    const int n = keyCount();
    if (n == 1 && fixedWidth(layout.fields[size_t(fields[0])].type)) {
        const int f = fields[0];
        const bool down = desc[0];
        // Rows mostly come in key order (a file of draws by date): checked on the way without keeping the keys,
        // which only a sort needs.
        bool inOrder = true;
        bool repeats = false;
        quint64 previous = rows.empty() ? 0 : orderedKey(layout, store.at(rows[0]), f);
        for (size_t i = 1; i < rows.size() && inOrder; ++i) {
            const quint64 k = orderedKey(layout, store.at(rows[i]), f);
            // Equal neighbours count as in order and are noted as repeats. Once the order breaks,
            // that note is dropped and repeats are looked for again after the sort.
            inOrder = down ? previous >= k : previous <= k;
            repeats = repeats || previous == k;
            previous = k;
        }
        if (inOrder)
            return findRepeats && repeats;
        std::vector<quint64> keys(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const quint64 k = orderedKey(layout, store.at(rows[i]), f);
            // Inverting the key reverses the order while the sort still runs upwards, so equal
            // keys keep their given order. Nulls then come last.
            keys[i] = down ? ~k : k;
        }
        if (!std::is_sorted(keys.begin(), keys.end()))
            radixSort(rows, keys);
        // After sorting, equal keys are neighbours. Nulls share the key 0, so two of them are a
        // repeat.
        if (findRepeats)
            for (size_t i = 1; i < keys.size(); ++i)
                if (keys[i - 1] == keys[i])
                    return true;
        return false;
    }
    auto ref = [&](quint32 s) { return RecordRef{store.at(s), &heap, nullptr}; };
    auto less = [&](quint32 a, quint32 b) { return compare(layout, ref(a), ref(b), n) < 0; };
    if (!std::is_sorted(rows.begin(), rows.end(), less))
        std::stable_sort(rows.begin(), rows.end(), less);
    if (findRepeats)
        for (size_t i = 1; i < rows.size(); ++i)
            if (compare(layout, ref(rows[i - 1]), ref(rows[i]), n) == 0)
                return true;
    return false;
}

QString IndexState::orderingKey(const RecordLayout& layout) const
{
    // A field named again adds nothing to the order; case matters only for texts.
    QString key;
    std::vector<int> seen;
    bool textual = false;
    // Fields 2, 5, 2 with 5 descending give "2a;5d;", and a final "i" if one of them is of
    // variable width and the index ignores case.
    for (size_t i = 0; i < fields.size(); ++i) {
        if (std::find(seen.begin(), seen.end(), fields[i]) != seen.end())
            continue;
        seen.push_back(fields[i]);
        key += QStringLiteral("%1%2;").arg(fields[i]).arg(desc[i] ? QLatin1Char('d') : QLatin1Char('a'));
        textual = textual || !fixedWidth(layout.fields[size_t(fields[i])].type);
    }
    if (textual && caseInsensitive)
        key += QLatin1Char('i');
    return key;
}

void IndexState::adoptOrder(const RecordLayout& layout, const RecordStore& store, const Heap& heap,
                            const std::vector<quint32>& sorted)
{
    // Only neighbours are compared, so sorted must already be in this index's key order.
    checkUnique(layout, store, heap, sorted);
    order = sorted;
}

void IndexState::checkUnique(const RecordLayout& layout, const RecordStore& store, const Heap& heap,
                             const std::vector<quint32>& sorted) const
{
    if (!unique)
        return;
    const int n = keyCount();
    for (size_t i = 1; i < sorted.size(); ++i)
        if (compare(layout, RecordRef{store.at(sorted[i - 1]), &heap, nullptr},
                    RecordRef{store.at(sorted[i]), &heap, nullptr}, n) == 0)
            throw TableError(QStringLiteral("Key violation: two records have the same key in the unique index '%1'")
                                 .arg(def.name));
}

}   // namespace tablestore
