/*
 * Lays out table records as packed bytes, stores them in chunks and reads, compares and edits
 * their fields. RecordLayout::build fixes the place of each slot, and the other functions find
 * fields through that layout, so a record must be read with the layout it was written with. An
 * edit goes through RecordBuffer: numbers and short texts go straight into its bytes, other values
 * wait in its pending list. The comparing functions take a RecordRef, in which a pending text wins
 * over the slot, so edited and stored records compare alike.
 */
#include "data/table/RecordStore.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace tablestore {

// Slots follow the header in field order without padding, so values may be unaligned and are read
// by load(). Integer, String of 10, Memo: header 1 byte, slots at 1, 5 and 16, width 20.
RecordLayout RecordLayout::build(const QList<FieldDef>& defs)
{
    RecordLayout l;
    const int n = int(defs.size());
    // One bit per field plus the live bit, rounded up to bytes: 7 fields take (7 + 8) / 8 = 1
    // byte, 8 fields take 2.
    l.headerBytes = quint32((n + 1 + 7) / 8);
    quint32 offset = l.headerBytes;
    for (const FieldDef& d : defs) {
        FieldLayout f;
        f.type = d.type;
        f.size = d.size;
        f.offset = offset;
        switch (d.type) {
        case FieldType::Boolean: f.bytes = 1; break;
        case FieldType::SmallInt: f.bytes = 2; break;
        case FieldType::Integer: f.bytes = 4; break;
        case FieldType::Float:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime: f.bytes = 8; break;
        case FieldType::String:
            if (d.size <= InlineMaxSize) {
                f.kind = SlotKind::Inline;
                // At least 4, since a text too long in UTF-8 leaves a 4-byte heap index after the
                // length byte. A String of 2 thus gets a slot of 5 bytes.
                f.cap = quint32(std::max(d.size, 4));
                f.bytes = 1 + f.cap;
            } else {
                f.kind = SlotKind::Heap;
                f.bytes = 4;
            }
            break;
        case FieldType::Memo:
        case FieldType::Blob:
            f.kind = SlotKind::Heap;
            f.bytes = 4;
            break;
        }
        offset += f.bytes;
        l.fields.push_back(f);
    }
    l.width = offset;
    return l;
}

// Takes the index released last before it lengthens the list. The index stays valid until it is
// released.
quint32 Heap::add(QByteArray value)
{
    if (!free_.empty()) {
        const quint32 i = free_.back();
        free_.pop_back();
        values_[i] = std::move(value);
        return i;
    }
    values_.push_back(std::move(value));
    return quint32(values_.size() - 1);
}

// The list never shrinks here, as records hold indices into it. Release an index once per add:
// listed twice, it would be given to two values.
void Heap::release(quint32 index)
{
    if (index >= values_.size())
        return;
    values_[index] = QByteArray();
    free_.push_back(index);
}

void Heap::clear()
{
    values_.clear();
    free_.clear();
}

void RecordStore::reset(quint32 width)
{
    width_ = std::max<quint32>(width, 1);
    count_ = 0;
    chunks_.clear();
}

// May move the bytes of the chunk it grows, so pointers from at() into that chunk must be fetched
// again. Other chunks stay where they are.
quint32 RecordStore::allocate()
{
    if (count_ >= TableLimits::MaxRecords)
        throw TableError(QStringLiteral("Too many records"));
    const quint32 slot = count_;
    const size_t chunk = slot >> ChunkShift;
    if (chunk >= chunks_.size())
        chunks_.emplace_back();
    std::vector<quint8>& c = chunks_[chunk];
    // Bytes up to the end of the new row: slot 16385 at width 20 is row 1 of chunk 1 and needs 2 *
    // 20 = 40.
    const size_t need = size_t((slot & (ChunkRows - 1)) + 1) * width_;
    if (c.size() < need) {
        if (c.capacity() < need) {
            const size_t full = size_t(ChunkRows) * width_;
            c.reserve(std::min(full, std::max(need, c.capacity() * 2)));
        }
        // Zeroed up to the capacity at once, not a row at a time; the slots beyond the count stay zero (nothing
        // writes there, and truncate() drops them from the chunk), so a slot taken within the chunk is zero.
        c.resize(c.capacity(), 0);
    }
    ++count_;
    return slot;
}

// The sum is taken in 64 bits, so a large n cannot wrap around and pass the limit.
void RecordStore::grow(quint32 n)
{
    if (quint64(count_) + n > TableLimits::MaxRecords)
        throw TableError(QStringLiteral("Too many records"));
    const quint64 target = quint64(count_) + n;
    while (quint64(chunks_.size()) << ChunkShift < target)
        chunks_.emplace_back();
    for (size_t c = size_t(count_ >> ChunkShift); c < chunks_.size(); ++c) {
        const quint64 rows = std::min<quint64>(ChunkRows, target - (quint64(c) << ChunkShift));
        const size_t bytes = size_t(rows) * width_;
        if (std::vector<quint8>& chunk = chunks_[c]; chunk.size() < bytes) {
            // At least doubled, as allocate() grows it: rows added a batch at a time copy a chunk only a few times.
            if (chunk.capacity() < bytes)
                chunk.reserve(std::min(size_t(ChunkRows) * width_, std::max(bytes, 2 * chunk.capacity())));
            chunk.resize(bytes, 0);
        }
    }
    count_ = quint32(target);
}

// Changes capacity only, not the count, and cuts a request beyond the limit instead of raising.
// With 20000 slots and n = 20000, chunk 1 gets room for all 16384 rows and chunk 2 for 40000 -
// 32768 = 7232.
void RecordStore::reserve(quint32 n)
{
    const quint64 target = std::min<quint64>(quint64(count_) + n, TableLimits::MaxRecords);
    for (quint64 first = quint64(count_ >> ChunkShift) << ChunkShift; first < target; first += ChunkRows) {
        const size_t c = size_t(first >> ChunkShift);
        if (c >= chunks_.size())
            chunks_.emplace_back();
        const size_t bytes = size_t(std::min<quint64>(ChunkRows, target - first)) * width_;
        // At least doubled, as allocate() grows it: rows reserved a few at a time copy a chunk only a few times.
        if (const size_t capacity = chunks_[c].capacity(); capacity < bytes)
            chunks_[c].reserve(std::min(size_t(ChunkRows) * width_, std::max(bytes, 2 * capacity)));
    }
}

// Heap values of the dropped records are not released here; the store knows nothing of the heap.
void RecordStore::truncate(quint32 newCount)
{
    if (newCount >= count_)
        return;
    count_ = newCount;
    // Rounded up: 20000 slots need 2 chunks, the last cut to 20000 - 16384 = 3616 rows.
    const size_t chunksNeeded = size_t((quint64(newCount) + ChunkRows - 1) >> ChunkShift);
    chunks_.resize(chunksNeeded);
    if (chunksNeeded > 0) {
        const size_t rows = newCount - ((chunksNeeded - 1) << ChunkShift);
        chunks_.back().resize(rows * width_);
    }
}

// Counts capacity, used or not, but no heap values.
size_t RecordStore::bytesReserved() const
{
    size_t total = 0;
    for (const auto& c : chunks_)
        total += c.capacity();
    return total;
}

// Null gives 0, as do texts and blobs, so a caller that must tell null from 0 checks present()
// first. A Float loses its fraction: -2.9 gives -2.
qint64 integerOf(const RecordLayout& layout, const RecordRef& r, int f)
{
    const FieldLayout& fl = layout.fields[size_t(f)];
    if (!layout.present(r.rec, f))
        return 0;
    const quint8* p = r.rec + fl.offset;
    switch (fl.type) {
    case FieldType::Boolean: return p[0] ? 1 : 0;
    case FieldType::SmallInt: return load<qint16>(p);
    case FieldType::Integer: return load<qint32>(p);
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: return load<qint64>(p);
    case FieldType::Float: return qint64(load<double>(p));
    default: return 0;
    }
}

// Integers and dates beyond 2^53 are rounded to the nearest double.
double floatOf(const RecordLayout& layout, const RecordRef& r, int f)
{
    const FieldLayout& fl = layout.fields[size_t(f)];
    if (!layout.present(r.rec, f))
        return 0;
    if (fl.type == FieldType::Float)
        return load<double>(r.rec + fl.offset);
    return double(integerOf(layout, r, f));
}

static bool isAscii(QByteArrayView v)
{
    for (char c : v)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Lower case, as QString's case folding does, so that the ASCII path and the general one order alike.
static inline unsigned char foldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

int compareText(QByteArrayView a, QByteArrayView b, bool caseInsensitive)
{
    if (!caseInsensitive) {
        const qsizetype n = std::min(a.size(), b.size());
        // An empty view may have a null pointer, which memcmp must not get even for 0 bytes.
        const int c = n ? std::memcmp(a.data(), b.data(), size_t(n)) : 0;
        if (c != 0)
            return c < 0 ? -1 : 1;
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    // Plain ASCII, the cheap case, needs no QString. "Ab" against "aC" is decided at the second
    // byte, b before c.
    if (isAscii(a) && isAscii(b)) {
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const unsigned char x = foldAscii(static_cast<unsigned char>(a[i]));
            const unsigned char y = foldAscii(static_cast<unsigned char>(b[i]));
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    const int c = QString::compare(QString::fromUtf8(a), QString::fromUtf8(b), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool textStartsWith(QByteArrayView text, QByteArrayView prefix, bool caseInsensitive)
{
    if (!caseInsensitive)
        return text.size() >= prefix.size() && std::memcmp(text.data(), prefix.data(), size_t(prefix.size())) == 0;
    if (isAscii(text) && isAscii(prefix)) {
        if (text.size() < prefix.size())
            return false;
        for (qsizetype i = 0; i < prefix.size(); ++i)
            if (foldAscii(static_cast<unsigned char>(text[i])) != foldAscii(static_cast<unsigned char>(prefix[i])))
                return false;
        return true;
    }
    // Decoded before lengths are compared, since letters that differ only in case can take
    // different numbers of UTF-8 bytes.
    return QString::fromUtf8(text).startsWith(QString::fromUtf8(prefix), Qt::CaseInsensitive);
}

int compareField(const RecordLayout& layout, int f, const RecordRef& a, const RecordRef& b, bool caseInsensitive)
{
    const FieldLayout& fl = layout.fields[size_t(f)];
    const bool textual = fl.kind != SlotKind::Fixed;
    // A pending value counts as present whatever the header bit says, as bytesOf() reads it first.
    // Numbers are written to their slots, so for them the bit alone decides.
    const bool pa = (textual && a.pending && (*a.pending)[size_t(f)]) || layout.present(a.rec, f);
    const bool pb = (textual && b.pending && (*b.pending)[size_t(f)]) || layout.present(b.rec, f);
    if (!pa || !pb)
        return pa == pb ? 0 : (pa ? 1 : -1);
    switch (fl.type) {
    case FieldType::String:
    case FieldType::Memo:
        return compareText(bytesOf(layout, a, f), bytesOf(layout, b, f), caseInsensitive);
    case FieldType::Blob:
        // Blobs are no text, so the caller's case option is ignored.
        return compareText(bytesOf(layout, a, f), bytesOf(layout, b, f), false);
    case FieldType::Float: {
        const double x = load<double>(a.rec + fl.offset), y = load<double>(b.rec + fl.offset);
        if (std::isnan(x) || std::isnan(y))   // NaN after every number, so that orders stay strict
            return std::isnan(x) == std::isnan(y) ? 0 : (std::isnan(x) ? 1 : -1);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default: {
        const qint64 x = integerOf(layout, a, f), y = integerOf(layout, b, f);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
}

// With all header bits zero, each field is null and the record is not live.
void RecordBuffer::reset(const RecordLayout& layout)
{
    bytes.assign(layout.width, 0);
    pending.assign(layout.fields.size(), std::nullopt);
}

// Copies the live bit and the heap indices, not the heap values, so ref() must be given the heap
// of the source record.
void RecordBuffer::copyFrom(const RecordLayout& layout, const quint8* rec)
{
    bytes.assign(rec, rec + layout.width);
    pending.assign(layout.fields.size(), std::nullopt);
}

void RecordBuffer::setNull(const RecordLayout& layout, int f)
{
    layout.setPresent(bytes.data(), f, false);
    // A value left pending would still be returned by bytesOf(), which looks there before the
    // header bit.
    pending[size_t(f)].reset();
}

void RecordBuffer::setInteger(const RecordLayout& layout, int f, qint64 v)
{
    const FieldLayout& fl = layout.fields[size_t(f)];
    quint8* p = bytes.data() + fl.offset;
    switch (fl.type) {
    case FieldType::Boolean: p[0] = v ? 1 : 0; break;
    // The cast keeps the low 16 bits: an unchecked 70000 would be stored as 4464.
    case FieldType::SmallInt: store<qint16>(p, qint16(v)); break;
    case FieldType::Integer: store<qint32>(p, qint32(v)); break;
    case FieldType::Float: store<double>(p, double(v)); break;
    // Writes 8 bytes, so the field must be a date kind; the 4-byte slot of a memo would spill into
    // its neighbour.
    default: store<qint64>(p, v); break;
    }
    layout.setPresent(bytes.data(), f, true);
}

// Writes 8 bytes whatever the type, so f must be a Float field.
void RecordBuffer::setFloat(const RecordLayout& layout, int f, double v)
{
    const FieldLayout& fl = layout.fields[size_t(f)];
    store<double>(bytes.data() + fl.offset, v);
    layout.setPresent(bytes.data(), f, true);
}

QByteArray truncateUtf8(QByteArrayView utf8, int chars)
{
    // UTF-8 never takes fewer bytes than UTF-16 takes units, so a text with no more bytes than
    // `chars` fits without decoding.
    if (utf8.size() <= chars)
        return utf8.toByteArray();
    QString s = QString::fromUtf8(utf8);
    if (s.size() <= chars)
        return utf8.toByteArray();
    int cut = chars;
    // Half a surrogate pair is no character: "a" plus an emoji, cut to 2 units, becomes "a".
    if (cut > 0 && s.at(cut - 1).isHighSurrogate())
        --cut;
    s.truncate(cut);
    return s.toUtf8();
}

void RecordBuffer::setBytes(const RecordLayout& layout, int f, QByteArrayView utf8)
{
    const FieldLayout& fl = layout.fields[size_t(f)];
    // A copy, made before anything is written, so `utf8` may view this very buffer.
    QByteArray value = fl.type == FieldType::String ? truncateUtf8(utf8, fl.size) : utf8.toByteArray();
    layout.setPresent(bytes.data(), f, true);
    // The cap counts bytes, the field size characters: two euro signs fit a String of 3 but take 6
    // bytes against a cap of 4, so they go to pending.
    if (fl.kind == SlotKind::Inline && value.size() <= qsizetype(fl.cap) && value.size() < HeapMark) {
        quint8* p = bytes.data() + fl.offset;
        p[0] = quint8(value.size());
        if (!value.isEmpty())
            std::memcpy(p + 1, value.constData(), size_t(value.size()));
        // An older pending value would hide the inline one.
        pending[size_t(f)].reset();
        return;
    }
    // The slot keeps its old bytes, so until the value is stored in a heap the record must be read
    // through ref().
    pending[size_t(f)] = std::move(value);
}

}   // namespace tablestore
