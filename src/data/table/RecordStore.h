#pragma once
#include "data/table/TableTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// Packed record storage of a table. A record is a fixed number of bytes: a bit header (bit i set: field i holds
// a value; bit n set: the record lives), then one slot per field. Numbers and dates sit in their slots. A text
// of a String field of at most 64 characters sits inline after a length byte when its UTF-8 fits; otherwise
// (length byte 255), and for wider strings, memos and blobs, it goes to the heap of byte arrays and the slot
// holds the heap index. Records live in chunks, so a million rows never need one huge block nor a copy of it
// when growing.
namespace tablestore {

constexpr quint32 NoSlot = 0xFFFFFFFFu;
constexpr quint8 HeapMark = 255;
// Strings of up to this size sit inline; wider ones go to the heap, so that a record stays small.
constexpr int InlineMaxSize = 64;

enum class SlotKind : quint8 { Fixed, Inline, Heap };

struct FieldLayout {
    FieldType type = FieldType::String;
    int size = 0;           // String: characters
    quint32 offset = 0;     // of the slot in the record
    quint32 bytes = 0;      // slot size
    SlotKind kind = SlotKind::Fixed;
    quint32 cap = 0;        // Inline: bytes that fit after the length byte
};

struct RecordLayout {
    std::vector<FieldLayout> fields;
    quint32 headerBytes = 0;
    quint32 width = 0;

    static RecordLayout build(const QList<FieldDef>& defs);
    int count() const { return int(fields.size()); }

    bool present(const quint8* rec, int f) const { return rec[f >> 3] & (1u << (f & 7)); }
    void setPresent(quint8* rec, int f, bool on) const
    {
        if (on)
            rec[f >> 3] |= quint8(1u << (f & 7));
        else
            rec[f >> 3] &= quint8(~(1u << (f & 7)));
    }
    bool live(const quint8* rec) const { return present(rec, count()); }
    void setLive(quint8* rec, bool on) const { setPresent(rec, count(), on); }
};

template <typename T> inline T load(const quint8* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}
template <typename T> inline void store(quint8* p, T v) { std::memcpy(p, &v, sizeof(T)); }

// Byte arrays of heap values with a free list.
class Heap {
public:
    quint32 add(QByteArray value);
    void set(quint32 index, QByteArray value) { values_[index] = std::move(value); }
    void release(quint32 index);
    const QByteArray& at(quint32 index) const { return values_[index]; }
    void clear();
    size_t size() const { return values_.size(); }

private:
    std::vector<QByteArray> values_;
    std::vector<quint32> free_;
};

// Chunked fixed-width records, addressed by slot number.
class RecordStore {
public:
    static constexpr int ChunkShift = 14;
    static constexpr quint32 ChunkRows = 1u << ChunkShift;

    void reset(quint32 width);
    quint32 width() const { return width_; }
    quint32 count() const { return count_; }
    quint8* at(quint32 slot) { return chunks_[slot >> ChunkShift].data() + size_t(slot & (ChunkRows - 1)) * width_; }
    const quint8* at(quint32 slot) const
    {
        return chunks_[slot >> ChunkShift].data() + size_t(slot & (ChunkRows - 1)) * width_;
    }
    // A new zeroed slot at the end (its record is neither live nor holds values).
    quint32 allocate();
    // Adds n zeroed slots at the end.
    void grow(quint32 n);
    // Makes room for n more slots, so that allocating them copies nothing.
    void reserve(quint32 n);
    void truncate(quint32 newCount);
    size_t bytesReserved() const;

private:
    quint32 width_ = 0;
    quint32 count_ = 0;
    std::vector<std::vector<quint8>> chunks_;
};

// A record to read: its bytes, the heap its slots point into, and (for a record being edited) values set
// since the edit began that take precedence over the slots.
struct RecordRef {
    const quint8* rec = nullptr;
    const Heap* heap = nullptr;
    const std::vector<std::optional<QByteArray>>* pending = nullptr;
};

// The bytes of a text, memo or blob value (UTF-8 for text); empty when null. Inline: column passes read a million
// of them.
inline QByteArrayView bytesOf(const RecordLayout& layout, const RecordRef& r, int f)
{
    if (r.pending && (*r.pending)[size_t(f)])
        return QByteArrayView(*(*r.pending)[size_t(f)]);
    if (!layout.present(r.rec, f))
        return {};
    const FieldLayout& fl = layout.fields[size_t(f)];
    const quint8* p = r.rec + fl.offset;
    if (fl.kind == SlotKind::Inline && p[0] != HeapMark)
        return QByteArrayView(reinterpret_cast<const char*>(p + 1), p[0]);
    const quint32 idx = load<quint32>(fl.kind == SlotKind::Inline ? p + 1 : p);
    if (!r.heap || idx >= r.heap->size())
        return {};
    return QByteArrayView(r.heap->at(idx));
}
qint64 integerOf(const RecordLayout& layout, const RecordRef& r, int f);   // SmallInt, Integer, Boolean, dates
double floatOf(const RecordLayout& layout, const RecordRef& r, int f);

// Compares field f of two records: nulls first, then by value; case-insensitive for texts when asked.
int compareField(const RecordLayout& layout, int f, const RecordRef& a, const RecordRef& b, bool caseInsensitive);
// True when text b starts with text a (partial keys and 'abc*' filters).
bool textStartsWith(QByteArrayView text, QByteArrayView prefix, bool caseInsensitive);
int compareText(QByteArrayView a, QByteArrayView b, bool caseInsensitive);

// A record being built or edited: its bytes plus the heap values not yet stored.
struct RecordBuffer {
    std::vector<quint8> bytes;
    std::vector<std::optional<QByteArray>> pending;

    void reset(const RecordLayout& layout);
    void copyFrom(const RecordLayout& layout, const quint8* rec);
    RecordRef ref(const Heap* heap) const { return RecordRef{bytes.data(), heap, &pending}; }

    void setNull(const RecordLayout& layout, int f);
    void setInteger(const RecordLayout& layout, int f, qint64 v);   // caller checked the range
    void setFloat(const RecordLayout& layout, int f, double v);
    // Text of a String field is cut to its size in characters; bytes of a Blob are kept as they are.
    void setBytes(const RecordLayout& layout, int f, QByteArrayView utf8);
};

// Cuts UTF-8 text to at most `chars` characters (UTF-16 units, as QString counts them).
QByteArray truncateUtf8(QByteArrayView utf8, int chars);

}   // namespace tablestore
