/*
 * Turns a table into the bytes of its file and back. serialize() lays down a header with its own
 * checksum, the field and index definitions, the records and a checksum of that body; parse()
 * reads them in the same order, checking as it goes. Writer and Reader hold the matching number
 * and text forms, so a change to one side needs the same change to the other. readFile() checks
 * size, header and limits before it loads the bytes for parse(), and writeFile() hands finished
 * bytes to atomicfile. Errors leave as TableError.
 */
#include "data/table/CdsFile.h"

#include "common/DateTime.h"
#include "common/platform/AtomicFile.h"
#include "data/table/Crc32.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace tablestore;

namespace cdsfile {
namespace {

const char Magic[8] = {'D', 'R', 'V', 'K', 'C', 'D', 'S', '\x1A'};

[[noreturn]] void corrupt(const QString& what)
{
    throw TableError(QStringLiteral("The table file is damaged or not a table file (%1)").arg(what));
}

// A range test: it holds only while the kinds from String to Blob are numbered without a gap.
bool validType(quint8 t) { return t >= quint8(FieldType::String) && t <= quint8(FieldType::Blob); }

// ---- writing

class Writer {
public:
    explicit Writer(qsizetype reserve) : buf_(std::max<qsizetype>(reserve, 64), Qt::Uninitialized), base_(buf_.data()) {}
    // Hands out room for n bytes and moves on. The pointer holds only until the next grab(), which
    // may move the buffer. With 64 bytes of which 60 are used, asking for 10 grows it to 128, the
    // larger of 70 and twice 64.
    char* grab(qsizetype n)
    {
        if (pos_ + n > buf_.size()) {
            buf_.resize(std::max(pos_ + n, buf_.size() * 2));
            base_ = buf_.data();
        }
        char* at = base_ + pos_;
        pos_ += n;
        return at;
    }
    template <typename T> void put(T v)
    {
        v = qToLittleEndian(v);
        std::memcpy(grab(sizeof(T)), &v, sizeof(T));
    }
    void putBytes(const void* p, qsizetype n)
    {
        if (n)
            std::memcpy(grab(n), p, size_t(n));
    }
    // Seven bits go into each byte, the lowest first, and the top bit says that more follow: 300
    // becomes AC 02 in hexadecimal. Five bytes are enough for 32 bits.
    void putVarint(quint32 v)
    {
        char tmp[5];
        int n = 0;
        do {
            quint8 b = v & 0x7F;
            v >>= 7;
            if (v)
                b |= 0x80;
            tmp[n++] = char(b);
        } while (v);
        putBytes(tmp, n);
    }
    void putText16(const QString& s)
    {
        const QByteArray u = s.toUtf8();
        put<quint16>(quint16(u.size()));
        putBytes(u.constData(), u.size());
    }
    // The bytes written; the writer is spent afterwards.
    QByteArray& finish()
    {
        buf_.truncate(pos_);
        return buf_;
    }

private:
    QByteArray buf_;
    char* base_;
    qsizetype pos_ = 0;
};

// ---- reading

class Reader {
public:
    // Only points into the bytes given, which have to outlive the reader and the pointers that
    // take() returns.
    explicit Reader(QByteArrayView d) : p_(reinterpret_cast<const quint8*>(d.data())), end_(p_ + d.size()) {}
    size_t left() const { return size_t(end_ - p_); }
    const quint8* take(size_t n, const char* what)
    {
        // The one bounds check of the reader: get(), varint() and name16() all fetch through here.
        // The count is compared with what is left rather than added to the pointer, so a huge
        // length cannot wrap round.
        if (n > left())
            corrupt(QStringLiteral("%1 runs past the end").arg(QLatin1String(what)));
        const quint8* at = p_;
        p_ += n;
        return at;
    }
    template <typename T> T get(const char* what)
    {
        T v;
        std::memcpy(&v, take(sizeof(T), what), sizeof(T));
        return qFromLittleEndian(v);
    }
    quint32 varint(const char* what)
    {
        quint32 v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const quint8 b = *take(1, what);
            // The fifth byte has room for the top four bits of a 32-bit number only. Its other
            // bits, the one for a further byte included, are refused, so no sixth byte is read.
            if (shift == 28 && (b & 0xF0))
                corrupt(QStringLiteral("%1 length too large").arg(QLatin1String(what)));
            v |= quint32(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
        corrupt(QStringLiteral("%1 length too large").arg(QLatin1String(what)));
    }
    // A name or list of names: valid UTF-8 that reads back to the same bytes, so that a loaded file saves the same.
    QString name16(const char* what)
    {
        const quint16 n = get<quint16>(what);
        const char* p = reinterpret_cast<const char*>(take(n, what));
        const QString text = QString::fromUtf8(p, n);
        if (text.toUtf8() != QByteArrayView(p, n))
            corrupt(QStringLiteral("%1 is not valid text").arg(QLatin1String(what)));
        return text;
    }

private:
    const quint8* p_;
    const quint8* end_;
};

}   // namespace

// Throws at the first rule broken. parse() runs it on the definitions of a file before a record
// layout is built from them.
void validateDefinitions(const QList<FieldDef>& fields, const QList<IndexDef>& indexes)
{
    if (fields.isEmpty())
        throw TableError(QStringLiteral("A table needs at least one field"));
    if (fields.size() > TableLimits::MaxFields)
        throw TableError(QStringLiteral("Too many fields (%1)").arg(fields.size()));
    // Names are looked up trimmed and ignoring case (upper-cased for fields, case-folded for indexes): each must
    // be found as it stands, and be told apart from every other name both ways.
    auto lookedUpAsWritten = [](const QString& name) {
        return !name.isEmpty() && name == name.trimmed() && name.size() <= TableLimits::MaxNameLength;
    };
    QSet<QString> names, foldedNames;
    for (const FieldDef& f : fields) {
        const QString key = f.name.toUpper();
        if (!lookedUpAsWritten(f.name) || f.name.contains(QLatin1Char(';')))
            throw TableError(QStringLiteral("Invalid field name '%1'").arg(f.name));
        // "Draw" and "DRAW" clash here. Each name is held in both forms because two names may
        // agree in one and differ in the other.
        if (names.contains(key) || foldedNames.contains(f.name.toCaseFolded()))
            throw TableError(QStringLiteral("Duplicate field name '%1'").arg(f.name));
        names.insert(key);
        foldedNames.insert(f.name.toCaseFolded());
        if (!validType(quint8(f.type)))
            throw TableError(QStringLiteral("Field '%1' has an unknown kind").arg(f.name));
        if (f.type == FieldType::String && (f.size < 1 || f.size > TableLimits::MaxStringSize))
            throw TableError(QStringLiteral("Field '%1' has an invalid size %2").arg(f.name).arg(f.size));
    }
    if (indexes.size() > TableLimits::MaxIndexes)
        throw TableError(QStringLiteral("Too many indexes (%1)").arg(indexes.size()));
    QSet<QString> indexNames, foldedIndexNames;
    for (const IndexDef& ix : indexes) {
        const QString key = ix.name.toUpper();
        if (!lookedUpAsWritten(ix.name))
            throw TableError(QStringLiteral("Invalid index name '%1'").arg(ix.name));
        if (indexNames.contains(key) || foldedIndexNames.contains(ix.name.toCaseFolded()))
            throw TableError(QStringLiteral("Duplicate index name '%1'").arg(ix.name));
        indexNames.insert(key);
        foldedIndexNames.insert(ix.name.toCaseFolded());
        if (ix.options & ~quint8(ixPrimary | ixUnique | ixDescending | ixCaseInsensitive))
            throw TableError(QStringLiteral("Index '%1' has unknown options").arg(ix.name));
        const QStringList used = SplitFieldNames(ix.fields);
        if (used.isEmpty())
            throw TableError(QStringLiteral("Index '%1' names no field").arg(ix.name));
        for (const QString& n : used + SplitFieldNames(ix.descFields)) {
            if (!names.contains(n.toUpper()))
                throw TableError(QStringLiteral("Index '%1' names the unknown field '%2'").arg(ix.name, n));
        }
        for (const QString& n : used) {
            for (const FieldDef& f : fields)
                if (f.name.compare(n, Qt::CaseInsensitive) == 0 && f.type == FieldType::Blob)
                    throw TableError(QStringLiteral("Index '%1' cannot use the blob field '%2'").arg(ix.name, n));
        }
    }
}

// The order of rowSlots is the order of the records in the file; slots not listed are not written.
// The definitions are taken as valid, since nothing here checks them.
QByteArray serialize(const QList<FieldDef>& fields, const QList<IndexDef>& indexes, const RecordLayout& layout,
                     const RecordStore& store, const Heap& heap, const std::vector<quint32>& rowSlots)
{
    const int nf = int(fields.size());
    // One bit per field, rounded up to whole bytes: 10 fields take 2 bytes.
    const quint32 presentBytes = quint32((nf + 7) / 8);
    const qsizetype estimate = HeaderSize + 4 + 256 + qsizetype(rowSlots.size()) * qsizetype(layout.width + 4);
    Writer w(estimate);
    w.grab(HeaderSize);   // filled at the end

    for (const FieldDef& f : fields) {
        w.put<quint8>(quint8(f.type));
        w.put<quint8>(f.required ? 1 : 0);
        w.put<quint16>(quint16(f.type == FieldType::String ? f.size : 0));
        w.putText16(f.name);
    }
    for (const IndexDef& ix : indexes) {
        w.putText16(ix.name);
        w.put<quint8>(ix.options);
        w.putText16(ix.fields);
        w.putText16(ix.descFields);
    }

    // The bits of the last presence byte that belong to a field: with 10 fields, 10 % 8 = 2 gives
    // binary 11, and with 8 or 16 the whole byte counts.
    const quint8 lastMask = quint8(nf % 8 == 0 ? 0xFF : (1u << (nf % 8)) - 1);
    for (quint32 slot : rowSlots) {
        const quint8* rec = store.at(slot);
        const RecordRef r{rec, &heap, nullptr};
        char* bits = w.grab(presentBytes);
        // A record starts with its presence bits, so they are copied as they stand; the spare bits
        // are then cleared, because parse() refuses a record that has one set.
        std::memcpy(bits, rec, presentBytes);
        bits[presentBytes - 1] = char(quint8(bits[presentBytes - 1]) & lastMask);
        for (int f = 0; f < nf; ++f) {
            if (!layout.present(rec, f))
                continue;
            const FieldLayout& fl = layout.fields[size_t(f)];
            const quint8* p = rec + fl.offset;
            switch (fl.type) {
            // Any non-zero byte is written as 1, the only true value parse() accepts.
            case FieldType::Boolean: w.put<quint8>(p[0] ? 1 : 0); break;
            case FieldType::SmallInt: w.put<qint16>(load<qint16>(p)); break;
            case FieldType::Integer: w.put<qint32>(load<qint32>(p)); break;
            // The bits of the number are moved without reading them as a number, so NaN and
            // negative zero come back as they were.
            case FieldType::Float: w.put<quint64>(load<quint64>(p)); break;
            case FieldType::Date:
            case FieldType::Time:
            case FieldType::DateTime: w.put<qint64>(load<qint64>(p)); break;
            default: {
                // Strings and blobs end up here. bytesOf() gets the heap through the RecordRef,
                // since a long value is not held in the record itself. A present value must not be
                // empty, as parse() refuses length 0.
                const QByteArrayView v = bytesOf(layout, r, f);
                w.putVarint(quint32(v.size()));
                w.putBytes(v.data(), v.size());
            }
            }
        }
    }

    QByteArray& out = w.finish();
    const quint64 bodySize = quint64(out.size() - HeaderSize);
    const quint32 bodyCrc = Crc32(out.constData() + HeaderSize, size_t(bodySize));
    {
        Writer h(HeaderSize);
        h.putBytes(Magic, 8);
        h.put<quint16>(FormatVersion);
        h.put<quint16>(quint16(HeaderSize));
        h.put<quint32>(quint32(nf));
        h.put<quint32>(quint32(indexes.size()));
        h.put<quint32>(quint32(rowSlots.size()));
        h.put<quint64>(bodySize);
        h.put<quint32>(0);
        // The first finish() gives the 36 bytes written so far (8+2+2+4+4+4+8+4) for the checksum;
        // put() then makes room again and adds it, and the second finish() gives the complete
        // header.
        h.put<quint32>(Crc32(h.finish().constData(), 36));
        std::memcpy(out.data(), h.finish().constData(), HeaderSize);
    }
    const quint32 le = qToLittleEndian(bodyCrc);
    out.append(reinterpret_cast<const char*>(&le), 4);
    return out;
}

namespace {
struct Header {
    quint32 fields = 0, indexes = 0, records = 0;
    quint64 body = 0;
};

Header parseHeader(QByteArrayView data)
{
    if (data.size() < HeaderSize)
        corrupt(QStringLiteral("the header is incomplete"));
    if (std::memcmp(data.data(), Magic, 8) != 0)
        corrupt(QStringLiteral("wrong magic"));
    Reader r(data.first(HeaderSize));
    r.take(8, "magic");
    const quint16 version = r.get<quint16>("version");
    const quint16 headerSize = r.get<quint16>("header");
    Header h;
    h.fields = r.get<quint32>("header");
    h.indexes = r.get<quint32>("header");
    h.records = r.get<quint32>("header");
    h.body = r.get<quint64>("header");
    const quint32 flags = r.get<quint32>("header");
    const quint32 crc = r.get<quint32>("header");
    // The checksum is tested before the version, so that a damaged version number is reported as
    // damage and not as another format.
    if (crc != Crc32(data.data(), 36))
        corrupt(QStringLiteral("header checksum"));
    if (version != FormatVersion)
        throw TableError(QStringLiteral("The table file has format version %1; this program reads version %2")
                             .arg(version).arg(FormatVersion));
    if (headerSize != HeaderSize || flags != 0)
        corrupt(QStringLiteral("header"));
    if (h.records > TableLimits::MaxRecords)
        corrupt(QStringLiteral("record count"));
    return h;
}

// What a file may ask of the loader, refused before anything is read or sized from it.
void checkLimits(const Header& h)
{
    if (h.indexes > quint32(TableLimits::MaxIndexes))
        throw TableError(QStringLiteral("The table has %1 indexes; a table may have at most %2")
                             .arg(h.indexes).arg(TableLimits::MaxIndexes));
    // The product is taken in 64 bits, as two 32-bit counts can pass what 32 bits hold.
    if (quint64(h.records) * h.indexes > TableLimits::MaxIndexEntries)
        throw TableError(QStringLiteral("The table has %1 records in %2 indexes; a table may have at most %3 records "
                                        "in all its indexes together")
                             .arg(h.records).arg(h.indexes).arg(TableLimits::MaxIndexEntries));
}

// Rounds up, so that a small amount does not read as 0 MB: 1 byte gives 1, 1048577 bytes give 2.
QString megabytes(quint64 bytes) { return QString::number((bytes + (1u << 20) - 1) >> 20); }
}   // namespace

// The memory one table may take: half of the machine's memory or half of the smaller process
// limit, whichever is less. With 8 GB of memory and a limit of 2 GB on the address space it is 1
// GB. Where none of them is known, the largest number stands, which refuses nothing.
quint64 MemoryBudget()
{
    quint64 budget = std::numeric_limits<quint64>::max();
#ifdef Q_OS_UNIX
    const long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
        budget = quint64(pages) * quint64(pageSize) / 2;
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        struct rlimit limit;
        if (::getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            budget = std::min<quint64>(budget, quint64(limit.rlim_cur) / 2);
    }
#endif
    return budget;
}

// Builds everything in a local Contents and moves it to out as the last step, so out is untouched
// when an error is thrown. The checks run ahead of the cost they guard: header, file size,
// checksum, limits, definitions, then the memory needed, and only then the records.
void parse(QByteArrayView data, Contents& out)
{
    const Header h = parseHeader(data);
    if (quint64(data.size()) != quint64(HeaderSize) + h.body + 4)
        corrupt(QStringLiteral("the file is %1 bytes, the header says %2")
                    .arg(data.size()).arg(quint64(HeaderSize) + h.body + 4));
    const QByteArrayView body = data.sliced(HeaderSize, qsizetype(h.body));
    quint32 storedCrc;
    std::memcpy(&storedCrc, data.data() + HeaderSize + h.body, 4);
    if (qFromLittleEndian(storedCrc) != Crc32(body.data(), size_t(body.size())))
        corrupt(QStringLiteral("checksum"));

    checkLimits(h);
    Reader r(body);
    // Each field definition takes at least 7 bytes and each index at least 7: check before sizing anything.
    if (h.fields == 0 || h.fields > quint32(TableLimits::MaxFields) || h.fields > r.left() / 7)
        corrupt(QStringLiteral("field count"));
    if (h.indexes > r.left() / 7)
        corrupt(QStringLiteral("index count"));

    QList<FieldDef> fields;
    for (quint32 i = 0; i < h.fields; ++i) {
        FieldDef f;
        const quint8 type = r.get<quint8>("field");
        const quint8 flags = r.get<quint8>("field");
        const quint16 size = r.get<quint16>("field");
        // Of the flags only the lowest bit is in use; a file with another one set is refused
        // instead of losing it at the next save.
        if (!validType(type) || (flags & ~1u))
            corrupt(QStringLiteral("field definition"));
        f.type = FieldType(type);
        f.required = flags & 1;
        f.size = f.type == FieldType::String ? size : 0;
        if (f.type != FieldType::String && size != 0)
            corrupt(QStringLiteral("field definition"));
        f.name = r.name16("field name");
        fields << f;
    }
    QList<IndexDef> indexes;
    for (quint32 i = 0; i < h.indexes; ++i) {
        IndexDef ix;
        ix.name = r.name16("index name");
        ix.options = r.get<quint8>("index");
        ix.fields = r.name16("index fields");
        ix.descFields = r.name16("index fields");
        indexes << ix;
    }
    try {
        validateDefinitions(fields, indexes);
    } catch (const TableError& e) {
        corrupt(e.message());
    }

    // The layout is not stored in the file but worked out from the fields, so offsets in memory
    // can change without touching the format.
    const RecordLayout layout = RecordLayout::build(fields);
    const int nf = int(fields.size());
    const quint32 presentBytes = quint32((nf + 7) / 8);
    // Even a record with no values takes its presence bytes, so with 2 of them 1000 bytes left can
    // hold at most 500 records.
    if (h.records > r.left() / presentBytes)
        corrupt(QStringLiteral("record count"));
    // Records of mostly empty fields are small on disk and wide in memory; refuse what no real table does.
    if (quint64(h.records) * layout.width > quint64(body.size()) * 64 + (quint64(64) << 20))
        corrupt(QStringLiteral("record count"));
    // The records, their natural order, view and indexes, and the sorting of one index, beside the file's bytes.
    const quint64 need = quint64(data.size()) + quint64(h.records) * (layout.width + 4 * (h.indexes + 3) + 20);
    // With a width of 100 and 2 indexes a record counts 100 + 4 * 5 + 20 = 140 bytes, so a million
    // records need 140 million bytes besides the file.
    if (need > MemoryBudget())
        throw TableError(QStringLiteral("Loading the table would take %1 MB of memory, more than the %2 MB a table may "
                                        "take").arg(megabytes(need), megabytes(MemoryBudget())));

    Contents c;
    c.fields = fields;
    c.indexes = indexes;
    c.layout = layout;
    c.store.reset(layout.width);
    c.store.grow(h.records);   // checked above against the bytes of the file
    const quint8 lastMask = quint8(nf % 8 == 0 ? 0xFF : (1u << (nf % 8)) - 1);
    for (quint32 n = 0; n < h.records; ++n) {
        const quint8* bits = r.take(presentBytes, "record");
        if (bits[presentBytes - 1] & ~lastMask)
            corrupt(QStringLiteral("record %1").arg(n + 1));
        // Slots are filled in file order, so record n of the file, counted from 0, is slot n.
        quint8* rec = c.store.at(n);
        std::memcpy(rec, bits, presentBytes);
        layout.setLive(rec, true);
        for (int f = 0; f < nf; ++f) {
            if (!layout.present(rec, f))
                continue;
            const FieldLayout& fl = layout.fields[size_t(f)];
            quint8* p = rec + fl.offset;
            switch (fl.type) {
            case FieldType::Boolean: {
                const quint8 b = r.get<quint8>("record");
                // Another value would be saved as 1 later, so the file would not come back the
                // same.
                if (b > 1)
                    corrupt(QStringLiteral("record %1").arg(n + 1));
                p[0] = b;
                break;
            }
            case FieldType::SmallInt: store<qint16>(p, r.get<qint16>("record")); break;
            case FieldType::Integer: store<qint32>(p, r.get<qint32>("record")); break;
            case FieldType::Float: store<quint64>(p, r.get<quint64>("record")); break;
            case FieldType::Date:
            case FieldType::Time:
            case FieldType::DateTime: {
                // A date must carry no time of day and a time no day: a Date of 1 ms past midnight
                // is refused.
                const qint64 ms = r.get<qint64>("record");
                const DateTime v = DateTime::fromMs(ms);
                if (!v.inRange() || (fl.type == FieldType::Date && v.msOfDay() != 0) ||
                    (fl.type == FieldType::Time && v.dayNumber() != 0))
                    corrupt(QStringLiteral("date in record %1").arg(n + 1));
                store<qint64>(p, ms);
                break;
            }
            default: {
                const quint32 len = r.varint("text");
                // One UTF-16 unit takes at most 3 bytes in UTF-8, so a field of size 10 holds at
                // most 30 bytes. Length 0 is refused for strings and blobs alike.
                if (len == 0 || (fl.type == FieldType::String && len > quint32(fl.size) * 3))
                    corrupt(QStringLiteral("text length in record %1").arg(n + 1));
                const quint8* bytes = r.take(len, "text");
                const QByteArrayView v(reinterpret_cast<const char*>(bytes), len);
                // Text does not decode to more units than it has bytes, so the units are counted
                // only when the bytes exceed the field's size: at size 10, six letters of 2 bytes
                // each pass, 12 plain letters do not.
                if (fl.type == FieldType::String && len > quint32(fl.size) &&
                    QString::fromUtf8(v).size() > fl.size)
                    corrupt(QStringLiteral("text longer than its field in record %1").arg(n + 1));
                // A short text goes into the record behind one length byte. A length that reaches
                // HeapMark could be taken for the mark, so such a text goes to the heap even if it
                // fits.
                if (fl.kind == SlotKind::Inline && len <= fl.cap && len < HeapMark) {
                    p[0] = quint8(len);
                    std::memcpy(p + 1, bytes, len);
                } else {
                    const quint32 idx = c.heap.add(v.toByteArray());
                    if (fl.kind == SlotKind::Inline) {
                        p[0] = HeapMark;
                        store<quint32>(p + 1, idx);
                    } else {
                        store<quint32>(p, idx);
                    }
                }
            }
            }
        }
    }
    // The body has to be used up exactly; leftover bytes mean that counts and records disagree.
    if (r.left() != 0)
        corrupt(QStringLiteral("%1 bytes after the last record").arg(r.left()));
    c.count = h.records;
    out = std::move(c);
}

void writeFile(const QString& path, const QByteArray& data)
{
    const QString error = atomicfile::WriteFile(path, data);
    if (!error.isEmpty())
        throw TableError(error);
}

void readFile(const QString& path, Contents& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TableError(QStringLiteral("Cannot open the file %1: %2").arg(path, file.errorString()));
    // The whole file is read at once: it must fit in memory with room to spare, and the header must hold before
    // its counts cost anything.
    const quint64 size = quint64(std::max<qint64>(file.size(), 0));
    if (size > MemoryBudget())
        throw TableError(QStringLiteral("Cannot open the file %1: it is %2 MB, more than the %3 MB of memory a table "
                                        "may take").arg(path, megabytes(size), megabytes(MemoryBudget())));
    try {
        const Header h = parseHeader(file.read(HeaderSize));
        if (size != quint64(HeaderSize) + h.body + 4)
            corrupt(QStringLiteral("the file is %1 bytes, the header says %2").arg(size).arg(quint64(HeaderSize) + h.body + 4));
        checkLimits(h);
    } catch (const TableError& e) {
        throw TableError(QStringLiteral("Cannot open the file %1: %2").arg(path, e.message()));
    }
    file.seek(0);
    const QByteArray data = file.readAll();
    // Fewer or more bytes than expected mean a failed read or a file changed in the meantime.
    if (quint64(data.size()) != size)
        throw TableError(QStringLiteral("Cannot read the file %1: %2").arg(path, file.errorString()));
    try {
        parse(data, out);
    } catch (const TableError& e) {
        throw TableError(QStringLiteral("Cannot open the file %1: %2").arg(path, e.message()));
    }
}

// Reads the header alone and compares the file's size with it. The body's checksum is not tested,
// so a count returned here does not promise that parse() will accept the file.
quint32 readRecordCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TableError(QStringLiteral("Cannot open the file %1: %2").arg(path, file.errorString()));
    const QByteArray head = file.read(HeaderSize);
    try {
        const Header h = parseHeader(head);
        if (quint64(file.size()) != quint64(HeaderSize) + h.body + 4)
            corrupt(QStringLiteral("file size"));
        return h.records;
    } catch (const TableError& e) {
        throw TableError(path + QStringLiteral(": ") + e.message());
    }
}

}   // namespace cdsfile
