/*
 * Appends rows at the end of a table's record store and makes them part of the table only on
 * commit. The constructor notes the store's slot count, so row i of the batch lies in slot first_
 * + i. AddRow or EditRow picks the current slot, and the setters write to it directly or through a
 * scratch record that put moves over. Commit sorts and checks the new slots, and only then joins
 * them to the indexes, the natural order and the view. Rollback releases their heap entries and
 * cuts the store back. Either one closes the batch for good and gives back the controls that the
 * constructor disabled.
 */
#include "data/table/TableBatch.h"

#include "data/table/FieldValues.h"
#include "data/table/FilterExpression.h"
#include "data/table/TableIndex.h"

#include <algorithm>
#include <limits>

using namespace tablestore;

namespace {
// Every byte or-ed together, eight at a step and with no branch a byte: rows come by the million.
bool isAscii(const char* text, int length)
{
    quint64 any = 0;
    int k = 0;
    for (; k + 8 <= length; k += 8) {
        quint64 w;
        // Copied through memcpy because text + k need not be aligned for a quint64.
        std::memcpy(&w, text + k, 8);
        any |= w;
    }
    // The last bytes, seven at most, all fall on the lowest byte of the word: a length of 13 takes
    // one step of eight and five single bytes.
    for (; k < length; ++k)
        any |= static_cast<unsigned char>(text[k]);
    // The mask keeps the top bit of each byte. 0x41 or-ed with 0xE9 gives 0xE9, whose top bit is
    // set, so the text is not ASCII.
    return (any & 0x8080808080808080ull) == 0;
}

// Puts n bytes of ASCII text into an inline String slot after its length byte; false for no text (the field is
// then empty).
bool writeInline(quint8* slot, const char* text, int n)
{
    // Callers hand the result to setPresent, so an empty text is stored as a field without a
    // value.
    if (n == 0)
        return false;
    // The first byte of the slot also tells inline text from a heap entry (HeapMark), so n must be
    // a length that fits a byte and differs from that mark. Callers cut the text to the field's
    // size first.
    slot[0] = quint8(n);
    // Eight bytes a step, not a call for a text of a few bytes: a call interleaved with the reading of a file
    // costs more than the copy.
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, text + i, 8);
        std::memcpy(slot + 1 + i, &w, 8);
    }
    for (; i < n; ++i)
        slot[1 + i] = quint8(text[i]);
    return true;
}
}

// The checks come before anything is altered: when a constructor throws, its destructor does not
// run, and nothing would then enable the controls again or clear batchOpen_.
TableBatch::TableBatch(Table& table) : t_(table)
{
    t_.checkActive();
    t_.checkNotBatch();
    t_.CheckBrowseMode();
    t_.DisableControls();
    t_.batchOpen_ = true;
    first_ = t_.store_.count();
    fieldCount_ = t_.layout_.count();
    // The rows the indexes can still take, as Table::checkIndexEntries counts them, known once for the batch.
    if (const quint64 indexes = t_.indexes_.size(); indexes > 0) {
        // Every row costs one entry in each index. With a limit of 1000 entries, four indexes and
        // 200 live rows, 1000 / 4 - 200 = 50 rows may be added. A table already at the limit gets
        // 0 instead of an unsigned wrap, and one without indexes keeps the default, which is no
        // limit here.
        const quint64 most = TableLimits::MaxIndexEntries / indexes;
        rowsAllowed_ = most > t_.liveCount_ ? most - t_.liveCount_ : 0;
    }
}

// A batch left by an exception or an early return drops its rows here. After Commit or Rollback
// open_ is false and nothing is left to do.
TableBatch::~TableBatch()
{
    if (open_)
        Rollback();
}

// Called once checkRow has found a fault. It tests again in order of cause, so a closed batch is
// reported before a missing row, and the field number is blamed only when both are in order.
void TableBatch::failRow(int field) const
{
    if (!open_)
        throw TableError(QStringLiteral("The batch is closed"));
    if (current_ == NoSlot)
        throw TableError(QStringLiteral("AddRow must come before the values of a row"));
    throw TableError(QStringLiteral("Field number %1 out of range").arg(field));
}

void TableBatch::Reserve(qint64 rows)
{
    if (!open_ || rows <= 0)
        return;
    // No more than the table may hold (AddRow refuses the rest).
    const size_t indexes = std::max<size_t>(1, t_.indexes_.size());
    // Slots of the store count against the record limit, whether their rows are live or not, so
    // the room left is measured from count().
    const quint64 most = std::min<quint64>(TableLimits::MaxRecords - t_.store_.count(),
                                           TableLimits::MaxIndexEntries / indexes);
    const quint32 n = quint32(std::min<quint64>(quint64(rows), most));
    t_.store_.reserve(n);
    // The orders of the rows grow at least by doubling, as their appends would have them grow.
    auto reserve = [n](std::vector<quint32>& v) {
        // With 1000 entries in a full vector and n = 10, this asks for 2000 places and not 1010,
        // so a run of small batches does not copy the whole vector each time.
        if (const size_t need = v.size() + n; v.capacity() < need)
            v.reserve(std::max(need, 2 * v.capacity()));
    };
    reserve(t_.natural_);
    for (IndexState* ix : t_.allIndexes())
        reserve(ix->order);
    reserve(t_.view_);
}

void TableBatch::AddRow()
{
    if (!open_)
        throw TableError(QStringLiteral("The batch is closed"));
    // liveCount_ does not include the rows of an open batch, so they are added here, plus one for
    // the row asked for. The comparison with rowsAllowed_ keeps this call out of the usual path.
    if (rows_ >= rowsAllowed_)
        t_.checkIndexEntries(quint64(t_.liveCount_) + rows_ + 1, int(t_.indexes_.size()));
    // Slots are handed out one after another from first_. EditRow, LastRow, Commit and Rollback
    // all compute slots from first_ and rows_ and depend on that.
    current_ = t_.store_.allocate();
    t_.layout_.setLive(t_.store_.at(current_), true);
    ++rows_;
}

void TableBatch::EditRow(int index)
{
    if (!open_)
        throw TableError(QStringLiteral("The batch is closed"));
    if (index < 0 || quint32(index) >= rows_)
        throw TableError(QStringLiteral("Row %1 of the batch does not exist").arg(index));
    // With first_ at 500, row 3 of the batch is slot 503. A later AddRow moves on to the new row,
    // whichever row was being edited.
    current_ = first_ + quint32(index);
}

// Moves field `field` of the scratch record (the row with one value assigned) into the row.
void TableBatch::put(int field, RecordBuffer& scratch)
{
    const RecordLayout& L = t_.layout_;
    const FieldLayout& fl = L.fields[size_t(field)];
    quint8* rec = t_.store_.at(current_);
    // The old value's heap entry is released before the slot is overwritten, since the slot holds
    // its number. A Heap slot is that number alone; an inline slot has one only behind HeapMark.
    // Presence is tested first, because the bytes of an absent field mean nothing.
    if (fl.kind != SlotKind::Fixed && L.present(rec, field)) {
        const quint8* p = rec + fl.offset;
        if (fl.kind == SlotKind::Heap)
            t_.heap_.release(load<quint32>(p));
        else if (p[0] == HeapMark)
            t_.heap_.release(load<quint32>(p + 1));
    }
    quint8* s = scratch.bytes.data();
    // A value kept outside the slot waits in pending. It moves to the table's heap, and its number
    // goes into the scratch slot, so that the copy below carries it over like any other value.
    if (auto& pending = scratch.pending[size_t(field)]) {
        const quint32 idx = t_.heap_.add(std::move(*pending));
        pending.reset();
        if (fl.kind == SlotKind::Heap) {
            store<quint32>(s + fl.offset, idx);
        } else {
            s[fl.offset] = HeapMark;
            store<quint32>(s + fl.offset + 1, idx);
        }
    }
    std::memcpy(rec + fl.offset, s + fl.offset, fl.bytes);
    // Presence is kept apart from the field's own bytes, so it is carried over separately.
    L.setPresent(rec, field, L.present(s, field));
}

void TableBatch::SetNull(int field)
{
    checkRow(field);
    // A scratch record just reset holds no value, so put releases what the field had and marks it
    // absent.
    scratch_.reset(t_.layout_);
    put(field, scratch_);
}

void TableBatch::SetInteger(int field, qint64 value)
{
    checkRow(field);
    const RecordLayout& L = t_.layout_;
    const FieldLayout& fl = L.fields[size_t(field)];
    // An Integer slot is 32 bits wide. A value such as 3000000000, and fields of other types, go
    // through assignInteger.
    if (fl.type == FieldType::Integer && value >= std::numeric_limits<qint32>::min() &&
        value <= std::numeric_limits<qint32>::max()) {
        quint8* rec = t_.store_.at(current_);
        store<qint32>(rec + fl.offset, qint32(value));
        L.setPresent(rec, field, true);
        return;
    }
    // The setters share one scratch record; the reset keeps a value left by an earlier call from
    // being taken for this one.
    scratch_.reset(L);
    assignInteger(L, scratch_, field, value, t_.fieldDefs_[field].name);
    put(field, scratch_);
}

void TableBatch::SetFloat(int field, double value)
{
    checkRow(field);
    scratch_.reset(t_.layout_);
    assignFloat(t_.layout_, scratch_, field, value, t_.fieldDefs_[field].name);
    put(field, scratch_);
}

void TableBatch::SetBoolean(int field, bool value)
{
    checkRow(field);
    scratch_.reset(t_.layout_);
    assignBoolean(t_.layout_, scratch_, field, value, t_.fieldDefs_[field].name);
    put(field, scratch_);
}

void TableBatch::SetDateTime(int field, DateTime value)
{
    checkRow(field);
    // A date-time field takes the value as it is (draw dates, a row each): straight into its slot.
    const RecordLayout& L = t_.layout_;
    const FieldLayout& fl = L.fields[size_t(field)];
    // A value out of range, or a field of another type, takes the general path through
    // assignDateTime.
    if (fl.type == FieldType::DateTime && value.inRange()) {
        quint8* rec = t_.store_.at(current_);
        store<qint64>(rec + fl.offset, value.ms());
        L.setPresent(rec, field, true);
        return;
    }
    scratch_.reset(t_.layout_);
    assignDateTime(t_.layout_, scratch_, field, value, t_.fieldDefs_[field].name);
    put(field, scratch_);
}

void TableBatch::SetText(int field, QStringView text)
{
    checkRow(field);
    // Plain ASCII text (numbers texts, millions of generated rows) goes straight into the slot, as SetLatin1 puts
    // it; anything else through the field's own conversion.
    const FieldLayout& fl = t_.layout_.fields[size_t(field)];
    // The size test also guards the local buffer, which holds InlineMaxSize characters.
    if (fl.type == FieldType::String && fl.kind == SlotKind::Inline && text.size() <= InlineMaxSize) {
        char bytes[InlineMaxSize];
        const int n = int(text.size());
        char16_t any = 0;
        for (int i = 0; i < n; ++i) {
            const char16_t c = text.utf16()[i];
            // Narrowing to char loses the high byte, so the full characters are or-ed as well:
            // U+0141 would become 'A', but any is then at least 0x141 and the bytes are not used.
            any |= c;
            bytes[i] = char(c);
        }
        // SetLatin1 and SetText call each other but cannot loop: what is passed on here is ASCII
        // for an inline String field, which putAscii accepts.
        if (any < 0x80) {
            SetLatin1(field, bytes, n);
            return;
        }
    }
    scratch_.reset(t_.layout_);
    assignText(t_.layout_, scratch_, field, text.toString(), t_.fieldDefs_[field].name);
    put(field, scratch_);
}

bool TableBatch::putAscii(int field, const char* text, int length)
{
    const RecordLayout& L = t_.layout_;
    const FieldLayout& fl = L.fields[size_t(field)];
    // Every reason to decline is tested before the row is touched, so the caller can still take
    // the slower path.
    if (length < 0 || fl.type != FieldType::String || fl.kind != SlotKind::Inline || !isAscii(text, length))
        return false;
    quint8* rec = t_.store_.at(current_);
    quint8* p = rec + fl.offset;
    if (L.present(rec, field) && p[0] == HeapMark)
        t_.heap_.release(load<quint32>(p + 1));
    // ASCII has one byte a character, so cutting by bytes cuts by characters: 25 characters in a
    // field of size 20 keep the first 20. Empty text leaves the field absent.
    L.setPresent(rec, field, writeInline(p, text, std::min(length, fl.size)));
    return true;
}

void TableBatch::SetLatin1(int field, const char* text, int length)
{
    checkRow(field);
    // A length of -1 is declined by putAscii, and QString::fromLatin1 then reads up to the
    // terminating zero.
    if (!putAscii(field, text, length))
        SetText(field, QString::fromLatin1(text, length));
}

void TableBatch::SetUtf8(int field, QByteArrayView text)
{
    checkRow(field);
    if (!putAscii(field, text.data(), int(text.size())))
        SetText(field, QString::fromUtf8(text));
}

void TableBatch::AddNumberedTexts(qsizetype count, int textField,
                                  const std::function<QByteArrayView(qsizetype)>& textOf, int numberField,
                                  qint64 firstNumber)
{
    const RecordLayout& L = t_.layout_;
    const auto inRange = [this](int field) { return field >= 0 && field < fieldCount_; };
    // The order of the tests matters: both field numbers are known to be in range before they
    // index the layout. The last number is firstNumber + count - 1, so 5 with a count of 3 ends at
    // 7.
    const bool direct = open_ && count > 0 && inRange(textField) && inRange(numberField) &&
                        textField != numberField && L.fields[size_t(textField)].type == FieldType::String &&
                        L.fields[size_t(textField)].kind == SlotKind::Inline &&
                        L.fields[size_t(numberField)].type == FieldType::Integer &&
                        firstNumber >= std::numeric_limits<qint32>::min() &&
                        firstNumber + count - 1 <= std::numeric_limits<qint32>::max() &&
                        quint64(rows_) + quint64(count) <= rowsAllowed_ &&
                        quint64(t_.store_.count()) + quint64(count) <= TableLimits::MaxRecords;
    // If a call throws midway, the rows added before it stay in the batch until Commit or
    // Rollback.
    if (!direct) {
        // Anything unusual (and every refusal) as the calls a row would meet it.
        for (qsizetype i = 0; i < count; ++i) {
            AddRow();
            SetUtf8(textField, textOf(i));
            SetInteger(numberField, firstNumber + i);
        }
        return;
    }
    // The slots come zeroed, all at once; each row is then written where it lies.
    const quint32 first = t_.store_.count();
    t_.store_.grow(quint32(count));
    // Counted before the rows are filled: should textOf throw, Rollback still covers every slot
    // that was grown.
    rows_ += quint32(count);
    const FieldLayout& text = L.fields[size_t(textField)];
    const quint32 numberOffset = L.fields[size_t(numberField)].offset;
    for (qsizetype i = 0; i < count; ++i) {
        // SetText below writes to the current row, so this must be set first. The last row stays
        // current afterwards.
        current_ = first + quint32(i);
        quint8* rec = t_.store_.at(current_);
        L.setLive(rec, true);
        store<qint32>(rec + numberOffset, qint32(firstNumber + i));
        L.setPresent(rec, numberField, true);
        // The view is used up within this turn, so textOf may reuse one buffer for all rows. The
        // slot is new, so no older heap entry needs releasing.
        const QByteArrayView t = textOf(i);
        const int length = int(t.size());
        if (isAscii(t.data(), length))
            L.setPresent(rec, textField, writeInline(rec + text.offset, t.data(), std::min(length, text.size)));
        else
            SetText(textField, QString::fromUtf8(t));
    }
}

void TableBatch::SetValue(int field, const QVariant& value)
{
    checkRow(field);
    scratch_.reset(t_.layout_);
    assignVariant(t_.layout_, scratch_, field, value, t_.fieldDefs_[field].name);
    put(field, scratch_);
}

void TableBatch::Rollback()
{
    if (!open_)
        return;
    // Heap numbers are read from the slots, so the entries are released before the store is
    // truncated.
    for (quint32 s = first_; s < first_ + rows_; ++s)
        t_.releaseHeapOf(s);
    t_.store_.truncate(first_);
    rows_ = 0;
    current_ = NoSlot;
    open_ = false;
    t_.batchOpen_ = false;
    t_.EnableControls();
}

void TableBatch::Commit()
{
    if (!open_)
        throw TableError(QStringLiteral("The batch is closed"));
    // Nothing to sort or check, and the cursor and view stay as they are. Room made by Reserve is
    // kept.
    if (rows_ == 0) {
        open_ = false;
        t_.batchOpen_ = false;
        t_.EnableControls();
        return;
    }
    const RecordLayout& L = t_.layout_;
    std::vector<quint32> rowSlots(rows_);
    for (quint32 i = 0; i < rows_; ++i)
        rowSlots[i] = first_ + i;
    const auto ixs = t_.allIndexes();
    std::vector<std::vector<quint32>> sorted(ixs.size());
    std::vector<char> appendOnly(ixs.size(), 0);
    // All checks run in here, while indexes, natural order and view are still untouched, so a
    // refusal only has to drop the batch's own slots.
    try {
        for (int f = 0; f < L.count(); ++f) {
            if (!t_.fieldDefs_[f].required)
                continue;
            for (quint32 s : rowSlots)
                if (!L.present(t_.store_.at(s), f))
                    throw TableError(QStringLiteral("Field '%1' must have a value").arg(t_.fieldDefs_[f].name));
        }
        for (size_t i = 0; i < ixs.size(); ++i) {
            const IndexState& ix = *ixs[i];
            const int n = ix.keyCount();
            auto ref = [&](quint32 s) { return t_.slotRef(s); };
            // A copy in natural order, as orderRows needs for equal keys to keep the order in
            // which the rows were added.
            std::vector<quint32> v = rowSlots;
            if (ix.orderRows(L, t_.store_, t_.heap_, v, ix.unique))
                throw TableError(QStringLiteral("Key violation: two new rows have the same key in the "
                                                "unique index '%1'").arg(ix.def.name));
            // New keys all after the last existing one: nothing to search, a plain append.
            appendOnly[i] = ix.order.empty() || ix.compare(L, ref(ix.order.back()), ref(v.front()), n) < 0 ||
                            (!ix.unique && ix.compare(L, ref(ix.order.back()), ref(v.front()), n) == 0);
            if (ix.unique && !appendOnly[i]) {
                for (quint32 s : v)
                    t_.checkUnique(ref(s), s);
            }
            sorted[i] = std::move(v);
        }
    } catch (...) {
        // The batch is closed by this too: the caller gets the error and needs a new batch to try
        // again.
        Rollback();
        throw;
    }

    for (size_t i = 0; i < ixs.size(); ++i) {
        IndexState& ix = *ixs[i];
        // Taking over the vector would throw away room reserved earlier, so it is done only when
        // the index has too little.
        if (appendOnly[i] && ix.order.empty() && ix.order.capacity() < sorted[i].size()) {
            ix.order = std::move(sorted[i]);   // a first batch: no copy of a million rows (nor of room made ahead)
        } else if (appendOnly[i]) {
            ix.order.insert(ix.order.end(), sorted[i].begin(), sorted[i].end());
        } else {
            const int n = ix.keyCount();
            std::vector<quint32> merged;
            merged.reserve(ix.order.size() + sorted[i].size());
            // Both sides are sorted, so one pass is enough: 10, 30 and 20, 40 give 10, 20, 30, 40.
            // On equal keys std::merge takes from the first range, which keeps existing records
            // ahead of new ones.
            std::merge(ix.order.begin(), ix.order.end(), sorted[i].begin(), sorted[i].end(),
                       std::back_inserter(merged), [&](quint32 a, quint32 b) {
                           return ix.compare(L, t_.slotRef(a), t_.slotRef(b), n) < 0;
                       });
            ix.order = std::move(merged);
        }
        // Swapping with an empty vector gives the memory back at once, where clear would keep it
        // until the end of Commit.
        std::vector<quint32>().swap(sorted[i]);
    }
    if (t_.natural_.empty() && t_.natural_.capacity() < rowSlots.size())
        t_.natural_ = std::move(rowSlots);
    else
        t_.natural_.insert(t_.natural_.end(), rowSlots.begin(), rowSlots.end());
    t_.liveCount_ += rows_;
    t_.changed_ = true;

    // The view grows at its end when the new rows sort after everything; else it is rebuilt.
    bool tail = true;
    // Only the active index decides, as the view follows its order. Without one the view follows
    // the natural order, where new rows come last.
    for (size_t i = 0; i < ixs.size(); ++i)
        if (ixs[i] == t_.active_ && !appendOnly[i])
            tail = false;
    const quint32 lastSlot = first_ + rows_ - 1;
    if (tail && !t_.rangeOn_) {
        t_.compactView();
        const std::vector<quint32>& src = t_.active_ ? t_.active_->order : t_.natural_;
        // The new rows are the last rows_ entries: with 1200 entries and 200 new rows, reading
        // starts at 1000.
        const size_t from = src.size() - rows_;
        const bool filtering = t_.filtered_ && t_.filter_;
        // Batch after batch the view grows by doubling; an exact reserve here would copy it whole every batch.
        if (t_.view_.capacity() < t_.view_.size() + rows_)
            t_.view_.reserve(std::max(t_.view_.size() + rows_, 2 * t_.view_.capacity()));
        for (size_t k = from; k < src.size(); ++k)
            if (!filtering || t_.filter_->matches(t_.slotRef(src[k])))
                t_.view_.push_back(src[k]);
        t_.inverseValid_ = false;
    } else {
        // Rebuilding shifts positions, so the current record is remembered by its slot and looked
        // up again.
        const quint32 keep = t_.pos_ >= 0 ? t_.view_[size_t(t_.pos_)] : NoSlot;
        t_.rebuildView();
        t_.pos_ = keep == NoSlot ? -1 : t_.viewPosOf(keep);
    }
    // The row added last is often the last in the view; testing that first saves the lookup.
    const qint64 at = (!t_.view_.empty() && t_.view_.back() == lastSlot) ? qint64(t_.view_.size()) - 1
                                                                         : t_.viewPosOf(lastSlot);
    // The cursor goes to the row added last if the view shows it. Otherwise it stays where it was,
    // or goes to the first row when it had no position.
    if (at >= 0)
        t_.setCursor(at);
    else if (t_.pos_ < 0 && !t_.view_.empty())
        t_.setCursor(0);
    else
        t_.bof_ = t_.eof_ = t_.view_.empty();

    // The batch is closed before changed and scrolled run, so whatever they call finds no batch
    // open.
    rows_ = 0;
    current_ = NoSlot;
    open_ = false;
    t_.batchOpen_ = false;
    t_.changed();
    t_.scrolled();
    t_.EnableControls();
}
