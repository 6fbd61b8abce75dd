/*
 * Opens a Paradox table from a copy in memory and decodes its records field by field through
 * pxlib. open() checks the header, the fields and the record counts against each other before it
 * accepts a table; readRecord() then fills one record buffer, and cell() decodes fields out of it,
 * with value() as a copying layer on top. The state pxlib needs (the stream, the blocks it
 * allocated, its first error message) lives in a Doc, and a UseState must make that state the
 * thread's active one around pxlib calls, because the memory and error callbacks find it through
 * activeState.
 */
#include "migrate/ParadoxTable.h"

#include "common/platform/AppFolder.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

extern "C" {
#include <paradox.h>
}

namespace {
// Days from 0001-01-01 (pxlib's day 1) to the day serial's 1899-12-30.
constexpr long ParadoxDayOfSerialZero = 693594;
constexpr double MsPerDay = 86400000.0;

// The file in memory, read by pxlib through a stdio cookie. Every read and seek spends one unit of the budget;
// once it is spent, reads and seeks fail.
struct MemoryStream {
    QByteArray data;
    qint64 pos = 0;
    qint64 budget = 0;
};

ssize_t streamRead(void* cookie, char* buffer, size_t size)
{
    auto* s = static_cast<MemoryStream*>(cookie);
    if (--s->budget < 0)
        return -1;
    // streamSeek() accepts positions past the end, so this also keeps the subtraction below from
    // going negative. Returning 0 is how a stream reports its end.
    if (s->pos >= s->data.size())
        return 0;
    const size_t n = std::min<size_t>(size, size_t(s->data.size() - s->pos));
    std::memcpy(buffer, s->data.constData() + s->pos, n);
    s->pos += qint64(n);
    return ssize_t(n);
}

int streamSeek(void* cookie, off64_t* offset, int whence)
{
    auto* s = static_cast<MemoryStream*>(cookie);
    if (--s->budget < 0)
        return -1;
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = s->pos;
    else if (whence == SEEK_END)
        base = s->data.size();
    // Only a position before the start is refused. The new position has to be written back through
    // the pointer, as fopencookie() expects of its seek function.
    const qint64 target = base + *offset;
    if (target < 0)
        return -1;
    s->pos = target;
    *offset = target;
    return 0;
}

// Nothing to release: the bytes belong to the PxState, which outlives the FILE.
int streamClose(void*) { return 0; }

// pxlib frees some blocks twice after a failed open. Its memory goes through these calls, which free only what
// they handed out and still hold, so a second free does nothing; what is left when the document goes is freed.
// The document being worked on is the thread's active state (pxlib allocates before a document exists).
struct PxState {
    MemoryStream stream;
    std::unordered_set<void*> live;
    QString lastError;
    // Frees the blocks pxlib never gave back, for instance after an open that failed halfway.
    ~PxState()
    {
        for (void* p : live)
            std::free(p);
    }
};

thread_local PxState* activeState = nullptr;

// Puts the earlier state back when it goes out of scope, so uses can nest. In open() it is
// declared after the Doc and therefore ends first; the Doc's destructor then sets up its own.
class UseState {
public:
    explicit UseState(PxState* s) : previous_(activeState) { activeState = s; }
    ~UseState() { activeState = previous_; }

private:
    PxState* previous_;
};

void* pxMalloc(pxdoc_t*, size_t size, const char*)
{
    // malloc(0) may return null, which would look like a lack of memory, so at least one byte is
    // requested.
    void* p = std::malloc(size ? size : 1);
    if (p && activeState)
        activeState->live.insert(p);
    return p;
}

void* pxRealloc(pxdoc_t*, void* mem, size_t size, const char*)
{
    // A block that is no longer held must not reach realloc(); it is refused as if memory had run
    // out.
    if (mem && activeState && !activeState->live.count(mem))
        return nullptr;
    // When realloc() fails the old block is still valid, so it stays in the live set and is freed
    // later.
    void* p = std::realloc(mem, size ? size : 1);
    if (!p)
        return nullptr;
    if (activeState) {
        if (mem)
            activeState->live.erase(mem);
        activeState->live.insert(p);
    }
    return p;
}

void pxFree(pxdoc_t*, void* mem)
{
    // erase() returns 0 for a block already released, which turns a second free into nothing.
    // Without an active state nothing is freed at all, so px->free() needs a UseState around it
    // too.
    if (mem && activeState && activeState->live.erase(mem))
        std::free(mem);
}

void pxError(pxdoc_t*, int, const char* message, void*)
{
    // Keeps the first message, since later ones tend to be consequences of it. Callers have to
    // clear lastError before an operation whose message they want.
    if (activeState && activeState->lastError.isEmpty())
        activeState->lastError = QString::fromLocal8Bit(message);
}

// Several pxlib kinds share one type here, so code that needs the exact storage, such as cell(),
// switches on pxType instead.
FieldType fieldTypeOf(int pxType)
{
    switch (pxType) {
    case pxfAlpha: return FieldType::String;
    case pxfDate: return FieldType::Date;
    case pxfShort: return FieldType::SmallInt;
    case pxfLong:
    case pxfAutoInc: return FieldType::Integer;
    case pxfCurrency:
    case pxfNumber:
    case pxfBCD: return FieldType::Float;
    case pxfLogical: return FieldType::Boolean;
    case pxfMemoBLOb:
    case pxfFmtMemoBLOb: return FieldType::Memo;
    case pxfTime: return FieldType::Time;
    case pxfTimestamp: return FieldType::DateTime;
    default: return FieldType::Blob;   // bytes, blobs, graphics, OLE
    }
}

// Needed beside fieldTypeOf(), which turns any unknown code into Blob; open() uses this to refuse
// a damaged field entry.
bool knownType(int pxType)
{
    switch (pxType) {
    case pxfAlpha: case pxfDate: case pxfShort: case pxfLong: case pxfCurrency: case pxfNumber: case pxfLogical:
    case pxfMemoBLOb: case pxfBLOb: case pxfFmtMemoBLOb: case pxfOLE: case pxfGraphic: case pxfTime:
    case pxfTimestamp: case pxfAutoInc: case pxfBCD: case pxfBytes:
        return true;
    default:
        return false;
    }
}
}   // namespace

struct ParadoxTable::Doc {
    PxState state;
    FILE* file = nullptr;
    pxdoc_t* px = nullptr;
    QByteArray record;
    char ioBuffer[256];
    char* held = nullptr;   // the last text handed out by cell()

    // The order matters: the held text is freed through px, so it goes before PX_delete(), and the
    // FILE is closed after pxlib has finished with it. The state is a member and is destroyed
    // after this body, so the stream is still there for fclose().
    ~Doc()
    {
        UseState use(&state);
        if (held && px)
            px->free(px, held);
        if (px)
            PX_delete(px);   // leaves the stream it was given open
        if (file)
            std::fclose(file);
    }
};

ParadoxTable::ParadoxTable() = default;
ParadoxTable::~ParadoxTable() = default;

void ParadoxTable::close()
{
    // error_ is left as it is, so a reason can still be read after closing.
    d_.reset();
    columns_.clear();
    keyFields_ = 0;
    recordCount_ = 0;
}

bool ParadoxTable::open(const QString& path)
{
    // The former table is dropped first, so a failed open leaves the object empty. From here d_,
    // the key count and the record count are set only at the very end, while columns_ fills up on
    // the way and is cleared by each later failure.
    close();
    error_.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("Cannot open the file: ") + file.errorString();
        return false;
    }
    auto doc = std::make_unique<Doc>();
    doc->state.stream.data = file.readAll();
    // readAll() returns whatever it got before an error, so a partial read shows up only here.
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("Cannot read the file: ") + file.errorString();
        return false;
    }
    const qint64 size = doc->state.stream.data.size();
    if (size == 0) {
        error_ = QStringLiteral("The file is empty");
        return false;
    }
    // pxlib reads every field the header claims before anything else can be checked, tens of thousands of them
    // for a damaged header: the count (2 bytes at 0x21) must fit the table limits and the header's field entries
    // (2 bytes each, from 0x58 on) the file.
    if (size >= 0x23) {
        const auto* header = reinterpret_cast<const uchar*>(doc->state.stream.data.constData());
        // The count is stored low byte first: bytes 05 00 mean 5 fields, which need at least 0x58
        // + 2 * 5 = 98 bytes of file. A file shorter than 0x23 bytes skips this check and is left
        // to pxlib.
        const int fields = header[0x21] | header[0x22] << 8;
        if (fields <= 0 || fields > TableLimits::MaxFields || 0x58 + 2 * qint64(fields) > size) {
            error_ = QStringLiteral("The table's header claims %1 fields").arg(fields);
            return false;
        }
    }
    // Must be in place before PX_new3(), whose allocations are recorded in the active state.
    UseState use(&doc->state);
    // Opening reads the header and walks the chain of data blocks: a few steps per block of at least 1 KB.
    doc->state.stream.budget = 16 * (size / 512 + 64);
    // With the budget above, a file of 1 MB may take 16 * (2048 + 64) = 33792 reads and seeks.
    cookie_io_functions_t io{streamRead, nullptr, streamSeek, streamClose};
    // The stream's address is handed out here. It stays valid when the Doc moves into d_, because
    // only the pointer moves and not the object.
    doc->file = fopencookie(&doc->state.stream, "r", io);
    if (!doc->file) {
        error_ = QStringLiteral("Cannot read the file");
        return false;
    }
    doc->px = PX_new3(pxError, pxMalloc, pxRealloc, pxFree, nullptr);
    if (!doc->px) {
        error_ = QStringLiteral("Out of memory");
        return false;
    }
    doc->px->warnings = px_false;
    if (PX_open_fp(doc->px, doc->file) < 0) {
        error_ = doc->state.lastError.isEmpty() ? QStringLiteral("Not a Paradox table") : doc->state.lastError;
        return false;
    }
    // Records are read one at a time from here on: a small buffer, so that each read does not refill a whole
    // page of it from memory.
    setvbuf(doc->file, doc->ioBuffer, _IOFBF, sizeof doc->ioBuffer);
    // The loop below indexes px_fields by px_numfields, and the record buffer is sized from
    // px_recordsize, so these are checked even though pxlib accepted the file.
    pxhead_t* head = doc->px->px_head;
    if (!head || head->px_numfields <= 0 || head->px_numfields > TableLimits::MaxFields || !head->px_fields ||
        head->px_recordsize <= 0) {
        error_ = QStringLiteral("The table's header is damaged");
        return false;
    }
    // Index files share the format and can get through PX_open_fp(), but their records are not the
    // table's data.
    if (head->px_filetype != pxfFileTypIndexDB && head->px_filetype != pxfFileTypNonIndexDB) {
        error_ = QStringLiteral("The file is not a table but an index");
        return false;
    }
    int offset = 0;
    // Offsets are the running sum of the lengths: an alpha field of 10 bytes, a long of 4 and a
    // number of 8 start at 0, 10 and 14 and end at 22.
    for (int i = 0; i < head->px_numfields; ++i) {
        const pxfield_t& f = head->px_fields[i];
        Column c;
        c.name = QString::fromLatin1(f.px_fname ? f.px_fname : "").trimmed();
        // Goes through unsigned char so that a code above 127 does not turn negative.
        c.pxType = static_cast<unsigned char>(f.px_ftype);
        c.pxLength = f.px_flen;
        c.offset = offset;
        c.type = fieldTypeOf(c.pxType);
        if (c.type == FieldType::String)
            c.size = std::max(1, c.pxLength);
        // columnIndex() sees only the columns added so far, so a second "NAME" after "Name" is
        // refused here. That keeps lookups by name unambiguous.
        if (c.name.isEmpty() || c.name.size() > TableLimits::MaxNameLength || !knownType(c.pxType) ||
            c.pxLength <= 0 || c.pxLength > TableLimits::MaxStringSize || columnIndex(c.name) >= 0) {
            error_ = QStringLiteral("The table's field %1 is damaged").arg(i + 1);
            columns_.clear();
            return false;
        }
        offset += c.pxLength;
        columns_ << c;
    }
    // cell() hands pxlib pointers into the record buffer at these offsets; a sum larger than the
    // record would lead past its end.
    if (offset != head->px_recordsize) {
        error_ = QStringLiteral("The table's record size does not match its fields");
        columns_.clear();
        return false;
    }
    const int records = PX_get_num_records(doc->px);
    // Multiplied in 64 bits, since a damaged count could overflow an int. With records of 22
    // bytes, a claim of 1000 needs a file of at least 22000.
    if (records < 0 || qint64(records) * head->px_recordsize > size) {
        error_ = QStringLiteral("The table claims more records than the file holds");
        columns_.clear();
        return false;
    }
    // Longer memos and blobs live in a file of their own beside the table.
    const bool hasBlobs = std::any_of(columns_.begin(), columns_.end(), [](const Column& c) {
        // Plain byte fields are typed Blob as well but lie wholly in the record, so they do not
        // call for a memo file.
        return c.type == FieldType::Memo || (c.type == FieldType::Blob && c.pxType != pxfBytes);
    });
    if (hasBlobs) {
        const QFileInfo info(path);
        const QString memo = ResolveDataPath(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".mb"));
        // A missing ".mb" file is no error, as short memos can lie in the record itself. One that
        // is there but refused by pxlib fails the open.
        if (QFileInfo(memo).isFile() && PX_set_blob_file(doc->px, QFile::encodeName(memo).constData()) < 0) {
            error_ = QStringLiteral("The table's memo file cannot be read");
            columns_.clear();
            return false;
        }
    }
    // pxlib counts the records of every data block while it opens the table; a header that says otherwise
    // belongs to a damaged table (pxlib would read the header's count, too few or from the wrong blocks).
    if (doc->px->px_indexdata && doc->px->px_indexdatalen > 0) {
        // Blocks of 20, 20 and 5 records add up to 45; a header that says 44 is refused.
        const auto* blocks = static_cast<const pxpindex_t*>(doc->px->px_indexdata);
        qint64 inBlocks = 0;
        for (int i = 0; i < doc->px->px_indexdatalen; ++i)
            inBlocks += blocks[i].numrecords;
        if (inBlocks != records) {
            error_ = QStringLiteral("The table is damaged: its blocks hold %1 records, its header says %2")
                         .arg(inBlocks)
                         .arg(records);
            columns_.clear();
            return false;
        }
    }
    // Limited to the columns that exist, so callers can take the first primaryKeyFields() columns
    // without a check of their own.
    keyFields_ = std::clamp(head->px_primarykeyfields, 0, int(columns_.size()));
    recordCount_ = records;
    doc->record.resize(head->px_recordsize);
    // Nothing below this can fail, so a Doc in d_ means that the whole table was accepted.
    d_ = std::move(doc);
    return true;
}

int ParadoxTable::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ParadoxTable::readRecord(int recNo)
{
    // Covers a closed table too. Records count from 0, but the messages count from 1.
    if (!d_ || recNo < 0 || recNo >= recordCount_) {
        error_ = QStringLiteral("Record %1 does not exist").arg(recNo + 1);
        return false;
    }
    UseState use(&d_->state);
    // Renewed for each record, so one that uses up its reads does not take them from the next.
    d_->state.stream.budget = 64;
    // pxError() keeps only the first message, so one left over from an earlier record would
    // otherwise be reported for this one.
    d_->state.lastError.clear();
    if (!PX_get_record(d_->px, recNo, d_->record.data())) {
        error_ = QStringLiteral("Record %1 cannot be read").arg(recNo + 1) +
                 (d_->state.lastError.isEmpty() ? QString() : QStringLiteral(": ") + d_->state.lastError);
        return false;
    }
    return true;
}

// The caller must have an open table, a successful readRecord() and a column index within range;
// none of these is checked here. In each case r is pxlib's answer: negative for a failure, 0 for
// null, positive for a value.
bool ParadoxTable::cell(int column, Cell& out, QString& why)
{
    out = Cell();
    const Column& c = columns_.at(column);
    UseState use(&d_->state);
    pxdoc_t* px = d_->px;
    // Ends the life of the text handed out by the previous call, which is why a Cell's data must
    // be used or copied before the next one.
    if (d_->held) {
        px->free(px, d_->held);
        d_->held = nullptr;
    }
    char* data = d_->record.data() + c.offset;
    const int len = c.pxLength;
    // The Doc keeps ownership of the block and the Cell only borrows it, so callers must not free
    // data.
    auto holdText = [&](char* text, int length, Cell::Kind kind) {
        d_->held = text;
        out.kind = kind;
        out.data = text;
        out.length = length;
    };
    int r = 0;
    switch (c.pxType) {
    case pxfAlpha: {
        char* text = nullptr;
        r = PX_get_data_alpha(px, data, len, &text);
        // The length stops at the first zero byte or at the field's width: "Ann" in a field of 10
        // gives 3, and a completely filled field gives 10.
        if (r > 0 && text)
            holdText(text, int(strnlen(text, size_t(len))), Cell::Text);
        break;
    }
    case pxfShort: {
        short v = 0;
        r = PX_get_data_short(px, data, len, &v);
        out.integer = v;
        out.kind = Cell::Integer;
        break;
    }
    case pxfLong:
    case pxfAutoInc: {
        long v = 0;
        r = PX_get_data_long(px, data, len, &v);
        out.integer = v;
        out.kind = Cell::Integer;
        break;
    }
    case pxfDate: {
        long v = 0;
        r = PX_get_data_long(px, data, len, &v);
        if (r > 0) {
            // Stored day 730120 becomes 730120 - 693594 = 36526, which is 2000-01-01. The range is
            // checked before the day is multiplied into milliseconds.
            const qint64 day = qint64(v) - ParadoxDayOfSerialZero;
            if (day < DateTime::MinDay || day > DateTime::MaxDay) {
                why = QStringLiteral("date out of range");
                return false;
            }
            out.moment = DateTime::fromMs(day * DateTime::MsPerDay);
            out.kind = Cell::Moment;
        }
        break;
    }
    case pxfTime: {
        long v = 0;
        r = PX_get_data_long(px, data, len, &v);
        if (r > 0) {
            // Milliseconds since midnight: 45000000 is 12:30, and 86399999 is the last value
            // accepted. The moment falls on day 0.
            if (v < 0 || v >= long(MsPerDay)) {
                why = QStringLiteral("time out of range");
                return false;
            }
            out.moment = DateTime::fromMs(v);
            out.kind = Cell::Moment;
        }
        break;
    }
    case pxfTimestamp: {
        double v = 0;
        r = PX_get_data_double(px, data, len, &v);
        if (r > 0) {
            // Splits milliseconds into whole days and a rest: 63082411200000 gives day 730120 and
            // 43200000 ms, so noon on 2000-01-01.
            const double days = std::floor(v / MsPerDay);
            const double day = days - ParadoxDayOfSerialZero;
            // The isfinite() test is needed beside the range: comparisons with NaN are false, so
            // NaN would pass, and converting it to an integer is undefined.
            if (!std::isfinite(v) || day < DateTime::MinDay || day > DateTime::MaxDay) {
                why = QStringLiteral("time stamp out of range");
                return false;
            }
            out.moment = DateTime::fromMs(qint64(day) * DateTime::MsPerDay + qint64(v - days * MsPerDay));
            out.kind = Cell::Moment;
        }
        break;
    }
    case pxfCurrency:
    case pxfNumber: {
        r = PX_get_data_double(px, data, len, &out.number);
        out.kind = Cell::Float;
        break;
    }
    case pxfBCD: {
        char* text = nullptr;
        // pxlib delivers this kind as text. Only the parsed number is kept, so the text is freed
        // at once instead of being held.
        r = PX_get_data_bcd(px, reinterpret_cast<unsigned char*>(data), c.pxLength, &text);
        if (r > 0 && text) {
            bool ok = false;
            out.number = QByteArray(text).toDouble(&ok);
            px->free(px, text);
            if (!ok) {
                why = QStringLiteral("number cannot be read");
                return false;
            }
            out.kind = Cell::Float;
        }
        break;
    }
    case pxfLogical: {
        char v = 0;
        r = PX_get_data_byte(px, data, len, &v);
        // Any stored value other than 0 counts as true and becomes 1.
        out.integer = v != 0;
        out.kind = Cell::Boolean;
        break;
    }
    case pxfBytes: {
        char* bytes = nullptr;
        r = PX_get_data_bytes(px, data, len, &bytes);
        // A byte field has a fixed width, so its length is the full field, zero bytes included.
        if (r > 0 && bytes)
            holdText(bytes, len, Cell::Bytes);
        break;
    }
    default: {
        // Memos and blobs: in the record, or in the table's ".mb" file.
        int mod = 0, size = 0;
        char* blob = nullptr;
        r = PX_get_data_blob(px, data, len, &mod, &size, &blob);
        // An empty memo or blob leaves the Cell as Null, so it cannot be told from one that was
        // never filled.
        if (r > 0 && blob && size > 0)
            holdText(blob, size, c.type == FieldType::Memo ? Cell::Text : Cell::Bytes);
        break;
    }
    }
    if (r < 0) {
        why = QStringLiteral("value cannot be read");
        return false;
    }
    // Some cases above set kind before looking at r, so a null number would otherwise come out as
    // 0 of its kind.
    if (r == 0)
        out = Cell();
    return true;
}

// Copies texts and bytes into the QVariant, so the result outlives the next cell() call, unlike a
// Cell. On failure out keeps its former value.
bool ParadoxTable::value(int column, QVariant& out, QString& why)
{
    Cell c;
    if (!cell(column, c, why))
        return false;
    switch (c.kind) {
    case Cell::Null: out = QVariant(); break;
    // Integer cells come from short and long fields, which Paradox stores in 2 and 4 bytes, so an
    // int holds them.
    case Cell::Integer: out = int(c.integer); break;
    case Cell::Float: out = c.number; break;
    case Cell::Boolean: out = c.integer != 0; break;
    case Cell::Moment: out = QVariant::fromValue(c.moment); break;
    case Cell::Text: out = QString::fromLatin1(c.data, c.length); break;
    case Cell::Bytes: out = QByteArray(c.data, c.length); break;
    }
    return true;
}
