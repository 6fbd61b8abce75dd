/*
 * Keeps a whole table of records in memory and moves a cursor over a sorted, ranged or filtered
 * view of them. Records live in numbered slots of a store, longer texts in a separate heap; the
 * natural order, the index orders and the view are lists of slot numbers, so sorting and filtering
 * move no record. Edits collect in one buffer and reach the slot, the orders and the view when
 * posted. A deletion clears the record's live flag and leaves a hole in the view; both are swept
 * out later. Operations that move the cursor or change the data first settle a pending edit.
 * Loading prepares the new contents and indexes aside before it replaces the old ones.
 */
#include "data/table/Table.h"

#include "common/platform/AppFolder.h"
#include "data/table/CdsFile.h"
#include "data/table/FieldValues.h"
#include "data/table/FilterExpression.h"
#include "data/table/TableIndex.h"

#include <QFileInfo>
#include <algorithm>
#include <new>

using namespace tablestore;

namespace {
// Stands in view_ where a row was deleted. It shares the value of NoSlot, so a hole read as a
// bookmark or as a slot to keep counts as no record.
constexpr quint32 Hole = NoSlot;

// Throws TableError, the type that Close, installContents and compileFilter catch in order to
// carry on. [[noreturn]] tells the compiler that no value is needed after a call.
[[noreturn]] void fail(const QString& message) { throw TableError(message); }
}   // namespace

// Names are trimmed and blank parts dropped, so " A; ;B " gives A and B. Order and duplicates are
// kept.
QStringList SplitFieldNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

QString FieldTypeName(FieldType type)
{
    // Without a default label a compiler can warn about a type that has no case here. The return
    // after the switch serves values outside the enumeration.
    switch (type) {
    case FieldType::String: return QStringLiteral("String");
    case FieldType::SmallInt: return QStringLiteral("SmallInt");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Boolean: return QStringLiteral("Boolean");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::Time: return QStringLiteral("Time");
    case FieldType::DateTime: return QStringLiteral("DateTime");
    case FieldType::Memo: return QStringLiteral("Memo");
    case FieldType::Blob: return QStringLiteral("Blob");
    }
    return QStringLiteral("Unknown");
}

Table::Table(QObject* parent) : QObject(parent) {}

// Close may write the file and may throw. An exception that left a destructor would end the
// program, so it is swallowed here; a caller who needs to hear of a failed save calls Close first.
Table::~Table()
{
    try {
        Close();
    } catch (...) {
    }
}

// ---------------------------------------------------------------- definitions

void Table::AddFieldDef(const QString& name, FieldType type, int size, bool required)
{
    if (Active())
        fail(QStringLiteral("Cannot change the fields of an open table"));
    // Only a String field keeps its size; for the other types the given size is replaced by 0.
    FieldDef d{name.trimmed(), type, type == FieldType::String ? size : 0, required};
    // The new definition is validated together with the others on a copy, so a refused field
    // leaves fieldDefs_ as it was.
    QList<FieldDef> all = fieldDefs_;
    all << d;
    cdsfile::validateDefinitions(all, {});
    fieldDefs_ = all;
}

void Table::ClearFieldDefs()
{
    if (Active())
        fail(QStringLiteral("Cannot change the fields of an open table"));
    fieldDefs_.clear();
    // Index definitions refer to fields by name, so they go with the fields, and so does the
    // selected index.
    indexDefs_.clear();
    indexName_.clear();
    indexFieldNames_.clear();
}

// Returns the position of the definition, or -1. While the table is open the same position is
// valid in indexes_, because both lists are filled, extended and shortened together.
int Table::indexOfDef(const QString& name) const
{
    for (int i = 0; i < indexDefs_.size(); ++i)
        if (indexDefs_[i].name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Turns a definition into an IndexState with field numbers and directions but no order yet; the
// caller has to build it or let it adopt an order. Names are resolved through fieldByName_ and
// fieldDefs_, so both must describe the same fields at the time of the call.
std::unique_ptr<Table::IndexState> Table::makeIndex(const IndexDef& def) const
{
    auto ix = std::make_unique<IndexState>();
    ix->def = def;
    ix->unique = def.isUnique();
    ix->caseInsensitive = def.options & ixCaseInsensitive;
    const QStringList desc = SplitFieldNames(def.descFields);
    for (const QString& name : SplitFieldNames(def.fields)) {
        const int f = FieldIndex(name);
        if (f < 0)
            fail(QStringLiteral("Index '%1': field '%2' not found").arg(def.name, name));
        if (fieldDefs_[f].type == FieldType::Blob)
            fail(QStringLiteral("Index '%1' cannot use the blob field '%2'").arg(def.name, name));
        ix->fields.push_back(f);
        // A field is descending when the whole index is, or when descFields names it. Fields "A;B"
        // with descFields "b" give fields for A and B and desc {false, true}. The two vectors stay
        // parallel.
        bool d = def.options & ixDescending;
        for (const QString& dn : desc)
            if (dn.compare(name, Qt::CaseInsensitive) == 0)
                d = true;
        ix->desc.push_back(d);
    }
    if (ix->fields.empty())
        fail(QStringLiteral("Index '%1' names no field").arg(def.name));
    return ix;
}

// Walks the natural order and leaves out deleted records that have not been purged yet. New
// indexes and saved files are made from this list, so neither takes in a dead record.
std::vector<quint32> Table::liveSlots() const
{
    std::vector<quint32> out;
    out.reserve(liveCount_);
    for (quint32 s : natural_)
        if (slotLive(s))
            out.push_back(s);
    return out;
}

// The pointers are borrowed: the table keeps ownership, and a pointer dies when its index is
// deleted or replaced. The temporary index made from field names comes last and is present only
// while one is selected.
std::vector<Table::IndexState*> Table::allIndexes() const
{
    std::vector<IndexState*> out;
    for (const auto& ix : indexes_)
        out.push_back(ix.get());
    if (fieldNamesIndex_)
        out.push_back(fieldNamesIndex_.get());
    return out;
}

void Table::AddIndex(const QString& name, const QString& fields, IndexOptions options, const QString& descFields)
{
    checkNotBatch();
    IndexDef def{name.trimmed(), fields, options, descFields};
    if (indexOfDef(def.name) >= 0)
        fail(QStringLiteral("An index named '%1' already exists").arg(def.name));
    // Validated on a copy, as for fields. indexDefs_ takes the new list at the very end, so a
    // refusal at any step leaves the definitions unchanged.
    QList<IndexDef> all = indexDefs_;
    all << def;
    cdsfile::validateDefinitions(fieldDefs_, all);
    if (Active()) {
        CheckBrowseMode();
        checkIndexEntries(liveCount_, int(all.size()));
        // Built completely before it joins indexes_. When the build throws, for instance on a
        // duplicate key in a unique index, the half-made index is discarded and the table is
        // untouched.
        auto ix = makeIndex(def);
        ix->build(layout_, store_, heap_, liveSlots());
        indexes_.push_back(std::move(ix));
        changed_ = true;
    }
    indexDefs_ = all;
}

void Table::DeleteIndex(const QString& name)
{
    checkNotBatch();
    const int i = indexOfDef(name);
    if (i < 0)
        fail(QStringLiteral("Index '%1' not found").arg(name));
    if (Active()) {
        CheckBrowseMode();
        // The view has to leave the index before the index is destroyed, or active_ would point to
        // freed memory. The view returns to natural order, and the cursor stays on its record
        // through the slot saved in keep.
        if (active_ == indexes_[size_t(i)].get()) {
            const quint32 keep = pos_ >= 0 ? view_[size_t(pos_)] : NoSlot;
            indexName_.clear();
            selectActive(nullptr);
            afterViewChange(keep);
        }
        indexes_.erase(indexes_.begin() + i);
        // On a closed table there is no order to drop, but a selection of this index must not
        // outlast its definition.
        changed_ = true;
    } else if (indexName_.compare(indexDefs_[i].name, Qt::CaseInsensitive) == 0) {
        indexName_.clear();
    }
    indexDefs_.removeAt(i);
}

void Table::ClearIndexDefs()
{
    // Goes through DeleteIndex so that a selected index is deselected properly. Each pass removes
    // the first definition or throws, so the loop ends.
    while (!indexDefs_.isEmpty())
        DeleteIndex(indexDefs_.first().name);
}

void Table::CreateDataSet()
{
    // Closing first stores unsaved changes of the old contents when the table has a file name.
    if (Active())
        Close();
    cdsfile::validateDefinitions(fieldDefs_, indexDefs_);
    RecordLayout layout = RecordLayout::build(fieldDefs_);
    RecordStore store;
    store.reset(layout.width);
    installContents(fieldDefs_, indexDefs_, std::move(layout), std::move(store), Heap(), 0);
    // Set after installContents, which clears the flag through resetData. Thanks to it Close
    // writes a new table to its file even when no record was added.
    changed_ = true;
}

// ---------------------------------------------------------------- opening and files

void Table::SetFileName(const QString& fileName)
{
    // The path is kept in internal form and resolved to a real one at each use, by Open,
    // LoadFromFile and SaveToFile.
    fileName_ = ToInternalPath(fileName);
}

void Table::Open()
{
    if (Active())
        return;
    if (fileName_.isEmpty())
        fail(QStringLiteral("The table has no file to open; create it first"));
    const QString path = ResolveDataPath(fileName_);
    // Checked here so that a missing file gets a message of its own, with the name as the table
    // holds it and not the resolved path.
    if (!QFileInfo::exists(path))
        fail(QStringLiteral("Cannot open the table: the file %1 does not exist").arg(fileName_));
    LoadFromFile(path);
}

// Settles the edit, saves, then frees the data, in that order. Without a file name the records are
// dropped unsaved.
void Table::Close()
{
    if (!Active())
        return;
    checkNotBatch();
    if (state_ == TableState::Edit || state_ == TableState::Insert) {
        try {
            CheckBrowseMode();
        } catch (const TableError&) {
            Cancel();   // an edit that cannot be stored never blocks closing
        }
    }
    // A failed save throws before resetData, so the table stays open and keeps its records for
    // another try.
    if (!fileName_.isEmpty() && changed_)
        SaveToFile(fileName_);
    resetData();
    // The state changes before the signals go out, so their receivers already find a closed table.
    state_ = TableState::Inactive;
    emit afterClose();
    changed();
}

// Brings the contents and the cursor to the state of a closed table. The definitions, the field
// objects, the selected index name, the filter text and filtered_ stay, so that the next opening
// can take them up again. clear() alone keeps a vector's memory, hence the shrink_to_fit calls on
// the large ones.
void Table::resetData()
{
    store_.reset(layout_.width);
    heap_.clear();
    natural_.clear();
    natural_.shrink_to_fit();
    indexes_.clear();
    fieldNamesIndex_.reset();
    // active_ points into the indexes destroyed just above.
    active_ = nullptr;
    free_.clear();
    tombstones_ = 0;
    liveCount_ = 0;
    view_.clear();
    view_.shrink_to_fit();
    inverse_.clear();
    inverse_.shrink_to_fit();
    inverseValid_ = false;
    holes_ = 0;
    pos_ = -1;
    bof_ = eof_ = true;
    rangeOn_ = false;
    filter_.reset();
    buf_ = RecordBuffer();
    editSlot_ = NoSlot;
    modified_ = false;
    changed_ = false;
}

void Table::LoadFromFile(const QString& fileName)
{
    checkNotBatch();
    const QString path = ResolveDataPath(fileName.isEmpty() ? fileName_ : ToInternalPath(fileName));
    if (path.isEmpty())
        fail(QStringLiteral("No file name given"));
    // A file that needs more memory than there is refuses to load like any other bad file.
    try {
        // The file is read completely into c before the table is touched, so an unreadable file
        // leaves both the records and a pending edit alone.
        cdsfile::Contents c;
        cdsfile::readFile(path, c);
        if (Active()) {
            // The edit belongs to records that are about to be replaced, so it is dropped instead
            // of posted.
            if (state_ == TableState::Edit || state_ == TableState::Insert)
                Cancel();
        }
        installContents(std::move(c.fields), std::move(c.indexes), std::move(c.layout), std::move(c.store),
                         std::move(c.heap), c.count);
    } catch (const std::bad_alloc&) {
        fail(QStringLiteral("Cannot open the file %1: there is not enough memory to load it").arg(path));
    }
    // The contents count as unchanged after a load, so closing straight away writes nothing.
    changed_ = false;
}

// Shared end of creating and loading. The count records must fill slots 0 to count - 1 of the
// given store, and all of them become live rows in that order. A failure while the indexes are
// built leaves the old table in place.
void Table::installContents(QList<FieldDef> fields, QList<IndexDef> indexes, RecordLayout layout, RecordStore store,
                            Heap heap, quint32 count)
{
    std::vector<quint32> natural(count);
    for (quint32 i = 0; i < count; ++i)
        natural[i] = i;
    // Build every index before anything of the table changes: a duplicate key refuses the whole load.
    std::vector<std::unique_ptr<IndexState>> built;
    {
        // makeIndex looks fields up in the members, so the new definitions are put in place for
        // the time of building. After the swap byName holds the old map, and the catch block swaps
        // it back.
        const QList<FieldDef> oldDefs = fieldDefs_;
        fieldDefs_ = fields;
        QHash<QString, int> byName;
        for (int i = 0; i < fields.size(); ++i)
            byName.insert(fields[i].name.toUpper(), i);
        std::swap(byName, fieldByName_);
        try {
            // Indexes that order alike are sorted once.
            QHash<QString, size_t> sortedBy;
            for (const IndexDef& def : indexes) {
                auto ix = makeIndex(def);
                // sortedBy maps an ordering key to a position in built. A second index with the
                // same key takes over the finished order through adoptOrder and spares a sort.
                const QString key = ix->orderingKey(layout);
                if (const auto it = sortedBy.constFind(key); it != sortedBy.cend()) {
                    ix->adoptOrder(layout, store, heap, built[*it]->order);
                } else {
                    ix->build(layout, store, heap, natural);
                    // built.size() is the position this index gets from the push_back below, so
                    // the entry has to be made before that call.
                    sortedBy.insert(key, built.size());
                }
                built.push_back(std::move(ix));
            }
        } catch (...) {
            fieldDefs_ = oldDefs;
            std::swap(byName, fieldByName_);
            throw;
        }
    }
    // Must run before the members are filled, since it would empty the new store, heap and orders
    // as well.
    resetData();
    indexDefs_ = std::move(indexes);
    layout_ = std::move(layout);
    store_ = std::move(store);
    heap_ = std::move(heap);
    natural_ = std::move(natural);
    indexes_ = std::move(built);
    liveCount_ = count;
    // The field objects must match the new definitions before compileFilter runs, because the
    // filter asks them for their display formats.
    rebuildFields();
    state_ = TableState::Browse;

    // The selected index and filter carry over when they still fit the table.
    IndexState* active = nullptr;
    // A selection by name comes first, one by field names second; setting either clears the other
    // when it is not empty. A name that no longer exists is forgotten, and the view falls back to
    // natural order.
    if (!indexName_.isEmpty()) {
        const int i = indexOfDef(indexName_);
        if (i >= 0)
            active = indexes_[size_t(i)].get();
        else
            indexName_.clear();
    } else if (!indexFieldNames_.isEmpty()) {
        try {
            // Made with options 0, so it is neither unique nor descending. A missing field throws
            // TableError, and the selection is then dropped without failing the load.
            fieldNamesIndex_ = makeIndex(IndexDef{QString(), indexFieldNames_, 0, QString()});
            fieldNamesIndex_->build(layout_, store_, heap_, natural_);
            active = fieldNamesIndex_.get();
        } catch (const TableError&) {
            fieldNamesIndex_.reset();
            indexFieldNames_.clear();
        }
    }
    active_ = active;
    compileFilter();
    rebuildView();
    // rebuildView leaves the cursor at -1, so the opening row is chosen here. In an empty view
    // both bof_ and eof_ end up true.
    pos_ = nextLive(0);
    bof_ = true;
    eof_ = pos_ < 0;
    emit afterOpen();
    changed();
    scrolled();
}

// Compiles against the layout, names and display formats the table has now, so a filter has to be
// made again when the fields change. An expression that does not fit throws TableError.
std::unique_ptr<FilterProgram> Table::makeFilter(const QString& expression) const
{
    FilterProgram::Context ctx;
    ctx.layout = &layout_;
    ctx.fieldIndex = [this](const QString& n) { return FieldIndex(n); };
    ctx.fieldName = [this](int f) { return fieldDefs_[f].name; };
    ctx.displayFormat = [this](int f) { return fields_[size_t(f)]->DisplayFormat(); };
    return FilterProgram::compile(expression, ctx);
}

void Table::compileFilter()
{
    filter_.reset();
    if (filterText_.trimmed().isEmpty())
        return;
    try {
        filter_ = makeFilter(filterText_);
    } catch (const TableError&) {
        // The text stays in filterText_, so SetFiltered can try it again later and then report the
        // error to its caller.
        filtered_ = false;   // an old filter that no longer fits the fields is dropped
    }
}

void Table::SaveToFile(const QString& fileName)
{
    checkActive();
    checkNotBatch();
    // A pending edit is posted first, or the file would lack it. A record that cannot be posted
    // stops the save.
    CheckBrowseMode();
    const QString given = fileName.isEmpty() ? fileName_ : ToInternalPath(fileName);
    if (given.isEmpty())
        fail(QStringLiteral("No file name given"));
    const QString path = ResolveDataPath(given);
    // Only live records are written, so deleted ones vanish from the file even before they are
    // purged from memory.
    const QByteArray data = cdsfile::serialize(fieldDefs_, indexDefs_, layout_, store_, heap_, liveSlots());
    cdsfile::writeFile(path, data);
    // A copy saved under another name leaves the table's own file out of date, so changed_ stays
    // set then. Both paths are resolved first, because one file can be given in different forms.
    if (fileName_.isEmpty() || ResolveDataPath(fileName_) == path)
        changed_ = false;
}

quint32 Table::FileRecordCount(const QString& fileName)
{
    return cdsfile::readRecordCount(ResolveDataPath(ToInternalPath(fileName)));
}

// ---------------------------------------------------------------- fields

void Table::rebuildFields()
{
    // Field objects are carried over by name, whatever their case, so references that callers hold
    // stay valid after a reload and now describe the new definition.
    std::vector<std::unique_ptr<Field>> old = std::move(fields_);
    fields_.clear();
    fieldByName_.clear();
    for (int i = 0; i < fieldDefs_.size(); ++i) {
        const FieldDef& d = fieldDefs_[i];
        std::unique_ptr<Field> f;
        // An object taken over leaves a null pointer behind in old, so it cannot be claimed a
        // second time.
        for (auto& o : old) {
            if (o && o->name_.compare(d.name, Qt::CaseInsensitive) == 0) {
                f = std::move(o);
                break;
            }
        }
        if (f) {
            f->index_ = i;
            f->name_ = d.name;
            f->type_ = d.type;
            f->size_ = d.size;
            f->required_ = d.required;
        } else {
            f.reset(new Field(this, i, d));
        }
        fieldByName_.insert(d.name.toUpper(), i);
        fields_.push_back(std::move(f));
    }
    for (auto& o : old) {
        if (o) {
            // A field that has vanished is kept alive with index -1 instead of being destroyed,
            // since callers may still hold a pointer to it.
            o->index_ = -1;
            retiredFields_.push_back(std::move(o));
        }
    }
}

Field& Table::Fields(int index)
{
    if (index < 0 || index >= FieldCount())
        fail(QStringLiteral("Field index %1 out of range").arg(index));
    return *fields_[size_t(index)];
}

// Names are compared without outer spaces and without regard to case. Returns -1 for an unknown
// name.
int Table::FieldIndex(const QString& name) const { return fieldByName_.value(name.trimmed().toUpper(), -1); }

// Returns null for an unknown name, where FieldByName throws. The table keeps ownership of the
// field.
Field* Table::FindField(const QString& name)
{
    const int i = FieldIndex(name);
    return i < 0 || i >= FieldCount() ? nullptr : fields_[size_t(i)].get();
}

Field& Table::FieldByName(const QString& name)
{
    Field* f = FindField(name);
    if (!f)
        fail(QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

void Table::checkActive() const
{
    if (!Active())
        fail(QStringLiteral("Cannot perform this operation on a closed table"));
}

void Table::checkIndexEntries(quint64 records, int indexes) const
{
    // What the program stores it must be able to load again.
    if (indexes > 0 && records * quint64(indexes) > TableLimits::MaxIndexEntries)
        fail(QStringLiteral("The table cannot hold %1 records with %2 indexes").arg(records).arg(indexes));
}

void Table::checkNotBatch() const
{
    if (batchOpen_)
        fail(QStringLiteral("Cannot change the table while a batch of rows is being appended"));
}

// Refers to the stored bytes without pending texts. The slot must be a real one, so holes have to
// be ruled out before the call.
RecordRef Table::slotRef(quint32 slot) const { return RecordRef{store_.at(slot), &heap_, nullptr}; }

// During an edit or insert this is the buffer, so fields read back what was just assigned. With no
// current record the reference is empty.
RecordRef Table::currentRef() const
{
    checkActive();
    if (state_ == TableState::Edit || state_ == TableState::Insert)
        return buf_.ref(&heap_);
    if (pos_ < 0 || pos_ >= qint64(view_.size()) || view_[size_t(pos_)] == Hole)
        return RecordRef{};
    return slotRef(view_[size_t(pos_)]);
}

// Writing to a field outside Edit or Insert is refused here, which keeps stored records from
// changing without Post.
RecordBuffer& Table::editBuffer(int)
{
    checkActive();
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        fail(QStringLiteral("The table is not in edit or insert mode"));
    return buf_;
}

void Table::fieldChanged(int)
{
    // The flag decides in CheckBrowseMode whether an edit is posted or dropped. A new record has
    // no row yet, so only an edited one is announced for redrawing.
    modified_ = true;
    if (state_ == TableState::Edit && pos_ >= 0)
        changed(int(pos_));
}

void Table::fieldPropertyChanged()
{
    if (Active())
        changed();
}

// ---------------------------------------------------------------- view and cursor

bool Table::passesView(quint32 slot) const
{
    // Applies to one record the same tests that rebuildView applies to the whole order: live,
    // inside the range, accepted by the filter. Both range ends belong to the range, as only keys
    // before the start or after the end are refused.
    if (!slotLive(slot))
        return false;
    const RecordRef r = slotRef(slot);
    if (rangeOn_ && active_) {
        if (active_->compare(layout_, r, rangeStart_.ref(&heap_), rangeStartFields_) < 0)
            return false;
        if (active_->compare(layout_, r, rangeEnd_.ref(&heap_), rangeEndFields_) > 0)
            return false;
    }
    if (filtered_ && filter_ && !filter_->matches(r))
        return false;
    return true;
}

// Fills view_ from the active index or the natural order and clears the holes. It leaves pos_ at
// -1 and does not touch bof_ and eof_, so the caller has to place the cursor afterwards.
void Table::rebuildView()
{
    const std::vector<quint32>& src = active_ ? active_->order : natural_;
    auto lo = src.begin(), hi = src.end();
    if (rangeOn_ && active_) {
        const IndexState& ix = *active_;
        const RecordRef start = rangeStart_.ref(&heap_), end = rangeEnd_.ref(&heap_);
        // The order is sorted by key, so two binary searches find the range. With first key values
        // 3, 5, 5, 8 and a range from 5 to 5, lo is position 1 and hi position 3, which takes both
        // fives.
        lo = std::lower_bound(src.begin(), src.end(), start, [&](quint32 s, const RecordRef& k) {
            return ix.compare(layout_, slotRef(s), k, rangeStartFields_) < 0;
        });
        // The search starts at lo, so hi cannot lie before it. A range whose end precedes its
        // start gives an empty view and not a negative length.
        hi = std::upper_bound(lo, src.end(), end, [&](const RecordRef& k, quint32 s) {
            return ix.compare(layout_, k, slotRef(s), rangeEndFields_) < 0;
        });
    }
    const bool filtering = filtered_ && filter_;
    if (tombstones_ == 0 && src.size() == liveCount_) {
        // No record was deleted since the orders were last purged: every slot of the order lives.
        if (filtering)
            filter_->keepMatching(store_, &heap_, src.data() + (lo - src.begin()), size_t(hi - lo), view_);
        else
            view_.assign(lo, hi);
    } else {
        // Dead slots are sorted out first, and the filter then works on view_ as both source and
        // target.
        view_.clear();
        view_.reserve(size_t(hi - lo));
        for (auto it = lo; it != hi; ++it)
            if (slotLive(*it))
                view_.push_back(*it);
        if (filtering)
            filter_->keepMatching(store_, &heap_, view_.data(), view_.size(), view_);
    }
    // Returns memory after the view has become much smaller: room for 1,000,000 rows with 1,000 in
    // use exceeds 6,096 and is given back. The fixed part spares small views the repeated
    // reallocation.
    if (view_.capacity() > 2 * view_.size() + 4096)
        view_.shrink_to_fit();
    holes_ = 0;
    inverseValid_ = false;
    pos_ = -1;
}

// Closes the gaps that deletions left, in place and in one pass. The view 7, Hole, 9, 4 with pos_
// 2 becomes 7, 9, 4 with pos_ 1. A cursor that stood on a hole becomes -1. It is const because
// reading methods need gapless rows too; the records on show do not change.
void Table::compactView() const
{
    if (holes_ == 0)
        return;
    size_t w = 0;
    qint64 newPos = -1;
    for (size_t r = 0; r < view_.size(); ++r) {
        if (view_[r] == Hole)
            continue;
        if (qint64(r) == pos_)
            newPos = qint64(w);
        view_[w++] = view_[r];
    }
    view_.resize(w);
    holes_ = 0;
    pos_ = newPos;
    inverseValid_ = false;
}

// Finds the row of a slot, or -1 when the view does not contain it. Below 256 rows a plain search
// will do; above that, a table from slot to row is built once and reused until the view changes.
qint64 Table::viewPosOf(quint32 slot) const
{
    compactView();
    if (view_.size() < 256) {
        for (size_t i = 0; i < view_.size(); ++i)
            if (view_[i] == slot)
                return qint64(i);
        return -1;
    }
    if (!inverseValid_) {
        // One entry for each slot of the store, not for each row. Code that inserts, removes or
        // moves rows of view_ must clear inverseValid_, or later look-ups would return old
        // positions.
        inverse_.assign(store_.count(), Hole);
        for (size_t i = 0; i < view_.size(); ++i)
            inverse_[view_[i]] = quint32(i);
        inverseValid_ = true;
    }
    if (slot >= inverse_.size() || inverse_[slot] == Hole)
        return -1;
    return inverse_[slot];
}

// The search includes from itself, so callers pass pos_ + 1 to move on. Returns -1 when only
// holes, or nothing, follow.
qint64 Table::nextLive(qint64 from) const
{
    for (qint64 i = std::max<qint64>(from, 0); i < qint64(view_.size()); ++i)
        if (view_[size_t(i)] != Hole)
            return i;
    return -1;
}

// The mirror of nextLive: from is included and cut to the last row, and -1 means that no live row
// lies there or before.
qint64 Table::priorLive(qint64 from) const
{
    for (qint64 i = std::min<qint64>(from, qint64(view_.size()) - 1); i >= 0; --i)
        if (view_[size_t(i)] != Hole)
            return i;
    return -1;
}

void Table::setCursor(qint64 pos)
{
    pos_ = pos;
    // On a real row both flags are cleared; without a row both are set.
    bof_ = eof_ = pos < 0;
}

// Rebuilds the view and keeps the cursor on the given record if it is still shown. Otherwise, and
// for NoSlot, the cursor goes to the first row.
void Table::afterViewChange(quint32 keepSlot)
{
    rebuildView();
    // One look-up in a fresh view: a search, not the inverse of a million rows.
    qint64 at = -1;
    if (keepSlot != NoSlot) {
        const auto it = std::find(view_.begin(), view_.end(), keepSlot);
        at = it == view_.end() ? -1 : qint64(it - view_.begin());
    }
    if (at >= 0) {
        setCursor(at);
    } else {
        pos_ = nextLive(0);
        bof_ = true;
        eof_ = pos_ < 0;
    }
    changed();
    scrolled();
}

void Table::scrolled()
{
    // afterScroll goes out even while controls are disabled; only the signal for the controls is
    // held back and sent once by EnableControls.
    emit afterScroll();
    if (disableCount_ > 0)
        pendingCursor_ = true;
    else
        emit controlsCursorMoved();
}

// A negative row stands for a change of everything. While controls are disabled any change is
// remembered as a full one, which also covers an insert noted earlier.
void Table::changed(int row)
{
    if (disableCount_ > 0) {
        pendingChange_ = true;
        pendingInsert_ = -1;
        return;
    }
    if (row < 0)
        emit controlsChanged();
    else
        emit controlsRowChanged(row);
}

void Table::inserted(int row)
{
    if (disableCount_ > 0) {
        // One insert alone can be told as one; anything more is a change of everything.
        if (!pendingChange_ && pendingInsert_ < 0) {
            pendingInsert_ = row;
        } else {
            pendingChange_ = true;
            pendingInsert_ = -1;
        }
        return;
    }
    emit controlsRowInserted(row);
}

int Table::RecordCount() const
{
    if (!Active())
        return 0;
    // Counts the rows of the view, so range and filter reduce it. Holes are subtracted, which
    // spares a compaction here.
    return int(view_.size() - holes_);
}

// Numbers rows from 1; 0 means there is no current record or a new one is being entered. Holes are
// removed first because they would be counted as rows.
int Table::RecNo() const
{
    if (!Active() || state_ == TableState::Insert)
        return 0;
    compactView();
    return pos_ < 0 ? 0 : int(pos_ + 1);
}

void Table::SetRecNo(int recNo)
{
    checkActive();
    // Posting can add, move or remove a row, so the edit is settled before the number is applied
    // to the view.
    CheckBrowseMode();
    compactView();
    if (view_.empty())
        return;
    // Out-of-range numbers go to the nearest end: with 10 rows, 0 selects the first and 25 the
    // tenth.
    const qint64 target = std::clamp<qint64>(recNo, 1, qint64(view_.size())) - 1;
    setCursor(target);
    scrolled();
}

void Table::First()
{
    checkActive();
    CheckBrowseMode();
    // Searches from the start instead of taking row 0, which may be a hole.
    pos_ = nextLive(0);
    bof_ = true;
    eof_ = pos_ < 0;
    scrolled();
}

void Table::Last()
{
    checkActive();
    CheckBrowseMode();
    pos_ = priorLive(qint64(view_.size()) - 1);
    eof_ = true;
    bof_ = pos_ < 0;
    scrolled();
}

void Table::Next()
{
    checkActive();
    CheckBrowseMode();
    const qint64 n = pos_ < 0 ? -1 : nextLive(pos_ + 1);
    // At the last row the cursor stays where it is, only eof_ is set and no scroll is announced. A
    // loop that steps until eof_ therefore handles the last record once.
    if (n < 0) {
        eof_ = true;
        return;
    }
    pos_ = n;
    bof_ = eof_ = false;
    scrolled();
}

void Table::Prior()
{
    checkActive();
    CheckBrowseMode();
    const qint64 p = pos_ < 0 ? -1 : priorLive(pos_ - 1);
    // As in Next, the cursor stays on the first row and bof_ reports the failed step.
    if (p < 0) {
        bof_ = true;
        return;
    }
    pos_ = p;
    bof_ = eof_ = false;
    scrolled();
}

int Table::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    // With the holes gone, the distance counts live rows only.
    compactView();
    if (view_.empty() || distance == 0)
        return 0;
    // With 10 rows, pos_ 7 and distance 5 the target is 12, cut to 9: the result is 2 and eof_ is
    // set. Landing exactly on the last row leaves eof_ false.
    const qint64 target = pos_ + distance;
    const qint64 clamped = std::clamp<qint64>(target, 0, qint64(view_.size()) - 1);
    const int moved = int(clamped - pos_);
    pos_ = clamped;
    bof_ = target < 0;
    eof_ = target >= qint64(view_.size());
    if (moved != 0)
        scrolled();
    return moved;
}

// A bookmark holds the slot, not the row, so it survives sorting and filtering. It stands for its
// record only as long as that record exists, because purged slots are given to new records.
Bookmark Table::GetBookmark() const
{
    if (!Active() || state_ == TableState::Insert || pos_ < 0 || view_[size_t(pos_)] == Hole)
        return Bookmark{};
    return Bookmark{view_[size_t(pos_)]};
}

bool Table::BookmarkValid(Bookmark bookmark) const
{
    // The slot is checked against the store before its live flag is read. A live record that the
    // range or filter hides counts as not valid too.
    if (!Active() || bookmark.isNull() || bookmark.slot >= store_.count() || !slotLive(bookmark.slot))
        return false;
    return viewPosOf(bookmark.slot) >= 0;
}

void Table::GotoBookmark(Bookmark bookmark)
{
    checkActive();
    // Runs before the look-up, since posting may move or hide the very record that is sought.
    CheckBrowseMode();
    if (bookmark.isNull() || bookmark.slot >= store_.count() || !slotLive(bookmark.slot))
        fail(QStringLiteral("Record not found"));
    const qint64 at = viewPosOf(bookmark.slot);
    if (at < 0)
        fail(QStringLiteral("Record not found"));
    setCursor(at);
    scrolled();
}

// Row numbers from outside count live rows, so holes are closed first. A row outside the view
// gives NoSlot, which the callers turn into an empty result.
quint32 Table::slotAtRow(int row) const
{
    if (!Active())
        return NoSlot;
    if (holes_ != 0)
        compactView();
    if (row < 0 || row >= int(view_.size()))
        return NoSlot;
    return view_[size_t(row)];
}

Bookmark Table::BookmarkAt(int row) const { return Bookmark{slotAtRow(row)}; }

QVariant Table::ValueAt(int row, int field) const
{
    const quint32 s = slotAtRow(row);
    if (s == NoSlot || field < 0 || field >= FieldCount())
        return QVariant();
    // The row being edited shows the buffer, so unposted input is visible; the other rows come
    // from the store.
    const RecordRef r = (state_ == TableState::Edit && editSlot_ == s) ? buf_.ref(&heap_) : slotRef(s);
    return variantOf(layout_, r, field);
}

QString Table::DisplayTextAt(int row, int field) const
{
    const quint32 s = slotAtRow(row);
    if (s == NoSlot || field < 0 || field >= FieldCount())
        return QString();
    const RecordRef r = (state_ == TableState::Edit && editSlot_ == s) ? buf_.ref(&heap_) : slotRef(s);
    return displayTextOf(layout_, r, field, fields_[size_t(field)]->DisplayFormat());
}

bool Table::IsNullAt(int row, int field) const
{
    const quint32 s = slotAtRow(row);
    if (s == NoSlot || field < 0 || field >= FieldCount())
        return true;
    return isNull(layout_, slotRef(s), field);
}

// Fills out with one view for each row and returns how many were written; out needs room for count
// entries. The texts are not copied, so the views hold only until the table or the edit buffer
// changes.
int Table::TextBytesOfRows(int field, int first, int count, QByteArrayView* out) const
{
    if (!Active() || field < 0 || field >= FieldCount() || first < 0 || count <= 0)
        return 0;
    if (holes_ != 0)
        compactView();
    // The number of rows is cut at the end of the view: 100 rows, first 95 and count 20 give 5. A
    // start beyond the end makes n negative, which the loop skips and the return turns into 0.
    const int n = int(std::min<qint64>(count, qint64(view_.size()) - first));
    const quint32 edited = state_ == TableState::Edit ? editSlot_ : NoSlot;
    const FieldLayout& fl = layout_.fields[size_t(field)];
    for (int i = 0; i < n; ++i) {
        const quint32 s = view_[size_t(first + i)];
        const quint8* rec = store_.at(s);
        // A short text sits in its slot: read there without the general lookup.
        if (fl.kind == SlotKind::Inline && s != edited && layout_.present(rec, field) && rec[fl.offset] != HeapMark)
            out[i] = QByteArrayView(reinterpret_cast<const char*>(rec + fl.offset + 1), rec[fl.offset]);
        else
            out[i] = bytesOf(layout_, s == edited ? buf_.ref(&heap_) : slotRef(s), field);
    }
    return std::max(n, 0);
}

// Conditions for the bulk writers below. They write straight into the records without moving index
// entries or checking unique keys, so the field must belong to no index, including the temporary
// one, and no edit may be open.
void Table::checkTextColumn(int field) const
{
    checkActive();
    checkNotBatch();
    if (state_ != TableState::Browse)
        fail(QStringLiteral("The table is in edit or insert mode"));
    if (field < 0 || field >= FieldCount() || layout_.fields[size_t(field)].type != FieldType::String)
        fail(QStringLiteral("Field number %1 is not a text field").arg(field));
    if (FieldIndexed(field))
        fail(QStringLiteral("Field '%1' is part of an index").arg(fieldDefs_[field].name));
}

bool Table::FieldIndexed(int field) const
{
    for (const IndexState* ix : allIndexes())
        if (std::find(ix->fields.begin(), ix->fields.end(), field) != ix->fields.end())
            return true;
    return false;
}

// Stores a text already cut to the field's size (empty: null) into a live record of a String field.
void Table::putText(quint8* rec, int field, QByteArrayView text)
{
    const FieldLayout& fl = layout_.fields[size_t(field)];
    quint8* p = rec + fl.offset;
    // The heap entry of the old text is released before its index is overwritten, after which
    // nothing would lead to it. A null field owns no entry, so its bytes are not interpreted.
    if (layout_.present(rec, field)) {
        if (fl.kind == SlotKind::Heap)
            heap_.release(load<quint32>(p));
        else if (p[0] == HeapMark)
            heap_.release(load<quint32>(p + 1));
    }
    const qsizetype n = text.size();
    if (n > 0) {
        // Inline needs room in the slot and a length below HeapMark, since the length byte could
        // not be told from the mark otherwise. Anything longer goes to the heap.
        if (fl.kind == SlotKind::Inline && n <= qsizetype(fl.cap) && n < HeapMark) {
            p[0] = quint8(n);
            std::memcpy(p + 1, text.data(), size_t(n));
        } else {
            const quint32 idx = heap_.add(text.toByteArray());
            if (fl.kind == SlotKind::Heap) {
                store<quint32>(p, idx);
            } else {
                p[0] = HeapMark;
                store<quint32>(p + 1, idx);
            }
        }
    }
    layout_.setPresent(rec, field, n > 0);
}

void Table::SetAsciiOfRows(int field, int first, int count, const QByteArrayView* texts)
{
    checkTextColumn(field);
    if (holes_ != 0)
        compactView();
    if (count <= 0)
        return;
    // The whole span is checked before the first write, so a wrong one changes nothing. The sum is
    // formed in 64 bits because first + count could overflow an int.
    if (first < 0 || qint64(first) + count > qint64(view_.size()))
        fail(QStringLiteral("Rows %1 to %2 are not in the table's view").arg(first).arg(qint64(first) + count - 1));

    const FieldLayout& fl = layout_.fields[size_t(field)];
    const qsizetype size = fl.size;
    for (int i = 0; i < count; ++i) {
        quint8* rec = store_.at(view_[size_t(first + i)]);
        // The cut counts bytes. That matches the field's size in characters because the callers
        // supply texts of one byte per character.
        const QByteArrayView text = texts[i].first(std::min(texts[i].size(), size));
        quint8* p = rec + fl.offset;
        // The common case in place: null or a short text over null or an inline text. A record that holds the
        // text already is not written (its memory stays clean).
        const bool present = layout_.present(rec, field);
        if (fl.kind == SlotKind::Inline && !(present && p[0] == HeapMark) && text.size() <= qsizetype(fl.cap) &&
            text.size() < HeapMark) {
            // Skips the row when nothing would change: the same text over a present one, or an
            // empty text over null.
            if (present ? text.size() > 0 && p[0] == text.size() && std::memcmp(p + 1, text.data(), size_t(p[0])) == 0
                        : text.isEmpty())
                continue;
            if (!text.isEmpty()) {
                p[0] = quint8(text.size());
                std::memcpy(p + 1, text.data(), size_t(text.size()));
            }
            layout_.setPresent(rec, field, !text.isEmpty());
        } else {
            // Handles what does not fit in place: a long text, or an old value whose heap entry
            // must be released.
            putText(rec, field, text);
        }
    }
    changed_ = true;
    // A single row is announced by its number, several as one change of everything.
    changed(count == 1 ? first : -1);
}

void Table::SetTextsOfRecords(int field, const std::vector<Bookmark>& records, const PackedTexts& texts,
                              PackedTexts* before)
{
    checkTextColumn(field);
    if (texts.size() != records.size())
        fail(QStringLiteral("%1 texts for %2 records").arg(texts.size()).arg(records.size()));
    // All records are checked before the first is written, so a missing one leaves the table
    // unchanged. They are found by slot and may be hidden by the filter or range.
    for (Bookmark b : records)
        if (b.isNull() || b.slot >= store_.count() || !slotLive(b.slot))
            fail(QStringLiteral("The record to change no longer exists"));
    if (records.empty())
        return;
    const int size = layout_.fields[size_t(field)].size;
    for (size_t i = 0; i < records.size(); ++i) {
        quint8* rec = store_.at(records[i].slot);
        // The old text is copied out before it is overwritten. before receives the texts in the
        // order of records, so the two lists match entry by entry.
        if (before)
            before->add(bytesOf(layout_, RecordRef{rec, &heap_, nullptr}, field));
        const QByteArrayView text = texts.at(i);
        // A text of no more bytes than the field has characters is never cut.
        if (text.size() <= size)
            putText(rec, field, text);
        else
            putText(rec, field, truncateUtf8(text, size));
    }
    changed_ = true;
    // Sent once for the whole call, however many records were changed.
    emit afterPost();
    changed();
}

// Texts are stored back to back in bytes_, with the end of each in ends_. Adding "AB" and "C" to
// an empty object gives the bytes ABC and the ends 2 and 3.
void PackedTexts::add(QStringView text)
{
    const qsizetype n = text.size();
    const char16_t* u = text.utf16();
    qsizetype i = 0;
    // A text below 0x80 throughout has the same bytes in UTF-8, so it is narrowed in place and no
    // temporary array is made. The first other character sends the whole text through toUtf8.
    while (i < n && u[i] < 0x80)
        ++i;
    if (i < n) {
        add(QByteArrayView(text.toUtf8()));
        return;
    }
    const size_t start = bytes_.size();
    bytes_.resize(start + size_t(n));
    char* out = bytes_.data() + start;
    for (qsizetype k = 0; k < n; ++k)
        out[k] = char(u[k]);
    ends_.push_back(bytes_.size());
}

// ---------------------------------------------------------------- editing

void Table::Append()
{
    checkActive();
    checkNotBatch();
    // The single buffer may hold another edit, which must be posted or dropped before the buffer
    // is reset.
    CheckBrowseMode();
    buf_.reset(layout_);
    editSlot_ = NoSlot;
    insertBeforeSlot_ = NoSlot;
    // Tells Post to put the record at the end of the natural order. Until then nothing is added to
    // the store or the view.
    appending_ = true;
    modified_ = false;
    state_ = TableState::Insert;
}

void Table::Insert()
{
    checkActive();
    checkNotBatch();
    CheckBrowseMode();
    buf_.reset(layout_);
    editSlot_ = NoSlot;
    // The place is remembered as a slot, because a row number could shift when the view is
    // compacted. Without a current record it is NoSlot, and the new record goes to the end.
    insertBeforeSlot_ = (pos_ >= 0 && view_[size_t(pos_)] != Hole) ? view_[size_t(pos_)] : NoSlot;
    appending_ = false;
    modified_ = false;
    state_ = TableState::Insert;
}

// An edit already under way goes on with its input intact. In an empty view there is nothing to
// edit, so a new record is started.
void Table::Edit()
{
    checkActive();
    checkNotBatch();
    if (state_ == TableState::Edit || state_ == TableState::Insert)
        return;
    if (RecordCount() == 0 || pos_ < 0) {
        Insert();
        return;
    }
    const quint32 s = view_[size_t(pos_)];
    // Changes go to this copy, so the stored record and its index entries stay valid until Post.
    buf_.copyFrom(layout_, store_.at(s));
    editSlot_ = s;
    modified_ = false;
    state_ = TableState::Edit;
}

// Does nothing outside Edit and Insert, so callers may use it without asking for the state.
void Table::Cancel()
{
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        return;
    const bool wasEdit = state_ == TableState::Edit;
    state_ = TableState::Browse;
    // Texts waiting for the heap are freed now. The fixed bytes of the buffer may stay, as the
    // next Append, Insert or Edit fills them anew.
    buf_.pending.assign(buf_.pending.size(), std::nullopt);
    editSlot_ = NoSlot;
    modified_ = false;
    emit afterCancel();
    // The edited row was showing the buffer and must be redrawn with the stored values. An
    // unposted insert had no row.
    if (wasEdit)
        changed(int(pos_));
}

// Ends an edit before another operation: changed input is posted, untouched input dropped. When
// Post refuses the record, its exception stops the calling operation and the table stays in edit
// mode.
void Table::CheckBrowseMode()
{
    checkActive();
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        return;
    if (modified_)
        Post();
    else
        Cancel();
}

// self is the edited record, which may keep its own key; for an insert it is NoSlot and excludes
// nothing.
void Table::checkUnique(const RecordRef& candidate, quint32 self) const
{
    for (const auto& ixp : indexes_) {
        const IndexState& ix = *ixp;
        if (!ix.unique)
            continue;
        const int n = ix.keyCount();
        auto lo = std::lower_bound(ix.order.begin(), ix.order.end(), candidate, [&](quint32 s, const RecordRef& k) {
            return ix.compare(layout_, slotRef(s), k, n) < 0;
        });
        // Several entries can share the key although the index is unique, because deleted records
        // stay in the order until a purge. The loop passes over them and over self, and fails on
        // the first other live record.
        for (auto it = lo; it != ix.order.end(); ++it) {
            if (ix.compare(layout_, slotRef(*it), candidate, n) != 0)
                break;
            if (*it != self && slotLive(*it))
                fail(QStringLiteral("Key violation: another record already has this key in the unique index '%1'")
                         .arg(ix.def.name));
        }
    }
}

// The record must be in the store already, since its key is read from there. Equal keys are placed
// after the existing ones, so ties keep the order in which they were posted.
void Table::insertIntoOrder(IndexState& ix, quint32 slot)
{
    const RecordRef r = slotRef(slot);
    const int n = ix.keyCount();
    auto at = std::upper_bound(ix.order.begin(), ix.order.end(), r, [&](const RecordRef& k, quint32 s) {
        return ix.compare(layout_, k, slotRef(s), n) < 0;
    });
    ix.order.insert(at, slot);
}

// Must run while the store still holds the old key; after an overwrite the order would no longer
// be sorted for the binary search.
void Table::removeFromOrder(IndexState& ix, quint32 slot, const RecordRef& oldKey)
{
    const int n = ix.keyCount();
    auto lo = std::lower_bound(ix.order.begin(), ix.order.end(), oldKey, [&](quint32 s, const RecordRef& k) {
        return ix.compare(layout_, slotRef(s), k, n) < 0;
    });
    for (auto it = lo; it != ix.order.end() && ix.compare(layout_, slotRef(*it), oldKey, n) == 0; ++it) {
        if (*it == slot) {
            ix.order.erase(it);
            return;
        }
    }
    // Falls back to a search by slot number when the key did not lead to the entry.
    auto it = std::find(ix.order.begin(), ix.order.end(), slot);
    if (it != ix.order.end())
        ix.order.erase(it);
}

// Slots freed by a purge are used up before the store grows.
quint32 Table::takeSlot()
{
    if (!free_.empty()) {
        const quint32 s = free_.back();
        free_.pop_back();
        return s;
    }
    return store_.allocate();
}

void Table::releaseHeapOf(quint32 slot)
{
    const quint8* rec = store_.at(slot);
    for (int f = 0; f < layout_.count(); ++f) {
        const FieldLayout& fl = layout_.fields[size_t(f)];
        // A null field owns no heap entry, whatever its bytes contain, so only present values are
        // released.
        if (fl.kind == SlotKind::Fixed || !layout_.present(rec, f))
            continue;
        const quint8* p = rec + fl.offset;
        if (fl.kind == SlotKind::Heap)
            heap_.release(load<quint32>(p));
        else if (p[0] == HeapMark)
            heap_.release(load<quint32>(p + 1));
    }
}

// Moves the buffer into the record and settles who owns which heap entry. isNew says that the
// slot's present bytes mean nothing, as in a fresh or reused slot.
void Table::storeBuffer(quint32 slot, bool isNew)
{
    quint8* rec = store_.at(slot);
    quint8* b = buf_.bytes.data();
    for (int f = 0; f < layout_.count(); ++f) {
        const FieldLayout& fl = layout_.fields[size_t(f)];
        if (fl.kind == SlotKind::Fixed)
            continue;
        // oldIdx is the heap entry the stored record owns now, newIdx the one it will own
        // afterwards; NoSlot means none.
        quint32 oldIdx = NoSlot;
        if (!isNew && layout_.present(rec, f)) {
            if (fl.kind == SlotKind::Heap)
                oldIdx = load<quint32>(rec + fl.offset);
            else if (rec[fl.offset] == HeapMark)
                oldIdx = load<quint32>(rec + fl.offset + 1);
        }
        quint32 newIdx = NoSlot;
        auto& pending = buf_.pending[size_t(f)];
        if (pending) {
            // A changed long text overwrites the entry the field already has, and a new entry is
            // made only where there was none. The index is then written into the buffer, which is
            // copied to the record below.
            newIdx = oldIdx != NoSlot ? oldIdx : heap_.add(QByteArray());
            heap_.set(newIdx, std::move(*pending));
            pending.reset();
            if (fl.kind == SlotKind::Heap) {
                store<quint32>(b + fl.offset, newIdx);
            } else {
                b[fl.offset] = HeapMark;
                store<quint32>(b + fl.offset + 1, newIdx);
            }
        } else if (layout_.present(b, f) && (fl.kind == SlotKind::Heap || b[fl.offset] == HeapMark)) {
            // An unchanged long text still has its old index in the buffer, so newIdx equals
            // oldIdx and nothing is released.
            newIdx = load<quint32>(fl.kind == SlotKind::Heap ? b + fl.offset : b + fl.offset + 1);
        }
        // The entry is given up when the value became null or short enough for its slot. A field
        // with entry 12 set to null has oldIdx 12 and newIdx NoSlot, so 12 is released.
        if (oldIdx != NoSlot && oldIdx != newIdx)
            heap_.release(oldIdx);
    }
    // The copy replaces the whole record, its live flag included, so the flag has to be set in the
    // buffer first.
    layout_.setLive(b, true);
    std::memcpy(rec, b, layout_.width);
}

// Finds the row for a stored record that is not in the view yet. Holes are closed first, because
// the binary search reads the record of every slot it meets.
qint64 Table::viewInsertPos(quint32 slot) const
{
    compactView();
    if (!active_) {
        // In natural order the row follows the place chosen by Insert. If the record to insert
        // before is not in the view, the new row goes to the end.
        if (appending_ || insertBeforeSlot_ == NoSlot)
            return qint64(view_.size());
        const qint64 at = viewPosOf(insertBeforeSlot_);
        return at < 0 ? qint64(view_.size()) : at;
    }
    const IndexState& ix = *active_;
    const RecordRef r = slotRef(slot);
    const int n = ix.keyCount();
    // The view follows the order of the active index and can be searched by key. Ties go last, as
    // in insertIntoOrder, so a later rebuild yields the same sequence.
    auto at = std::upper_bound(view_.begin(), view_.end(), r, [&](const RecordRef& k, quint32 s) {
        return ix.compare(layout_, k, slotRef(s), n) < 0;
    });
    return qint64(at - view_.begin());
}

// Stores the buffer as a new or changed record and brings the orders, the view and the cursor in
// line. Required fields, unique keys and the entry limit are checked before anything is altered,
// so after a refusal the table is still in edit mode with the input intact.
void Table::Post()
{
    checkActive();
    checkNotBatch();
    if (state_ != TableState::Edit && state_ != TableState::Insert)
        fail(QStringLiteral("The table is not in edit or insert mode"));
    const RecordRef candidate = buf_.ref(&heap_);
    for (int f = 0; f < layout_.count(); ++f)
        if (fieldDefs_[f].required && isNull(layout_, candidate, f))
            fail(QStringLiteral("Field '%1' must have a value").arg(fieldDefs_[f].name));
    checkUnique(candidate, editSlot_);
    if (state_ == TableState::Insert)
        checkIndexEntries(quint64(liveCount_) + 1, int(indexes_.size()));

    const std::vector<IndexState*> ixs = allIndexes();
    int insertedAt = -1;
    if (state_ == TableState::Insert) {
        const quint32 slot = takeSlot();
        // Storing comes before the index insertions and the view test, which read the record from
        // its slot.
        storeBuffer(slot, true);
        ++liveCount_;
        if (!appending_ && insertBeforeSlot_ != NoSlot) {
            auto it = std::find(natural_.begin(), natural_.end(), insertBeforeSlot_);
            natural_.insert(it, slot);
        } else {
            natural_.push_back(slot);
        }
        for (IndexState* ix : ixs)
            insertIntoOrder(*ix, slot);
        // A record outside the range or filter is stored but gets no row. The cursor then stays on
        // its record, or goes to the first row if it had none.
        if (passesView(slot)) {
            const qint64 at = viewInsertPos(slot);
            view_.insert(view_.begin() + at, slot);
            inverseValid_ = false;
            setCursor(at);
            insertedAt = int(at);
        } else {
            compactView();
            if (pos_ < 0 && !view_.empty())
                pos_ = 0;
            bof_ = eof_ = view_.empty();
        }
    } else {
        const quint32 slot = editSlot_;
        // old refers to the stored bytes, not to a copy, so it has to be used up before
        // storeBuffer overwrites them.
        const RecordRef old = slotRef(slot);
        std::vector<char> moved(ixs.size(), 0);
        for (size_t i = 0; i < ixs.size(); ++i) {
            // Only indexes whose key changed are touched. The entry is taken out under the old
            // key, the record is stored, and the entry is put back under the new key; the order of
            // these three steps matters.
            if (ixs[i]->compare(layout_, old, candidate, ixs[i]->keyCount()) != 0) {
                moved[i] = 1;
                removeFromOrder(*ixs[i], slot, old);
            }
        }
        bool activeMoved = false;
        for (size_t i = 0; i < ixs.size(); ++i)
            if (moved[i] && ixs[i] == active_)
                activeMoved = true;
        storeBuffer(slot, false);
        for (size_t i = 0; i < ixs.size(); ++i)
            if (moved[i])
                insertIntoOrder(*ixs[i], slot);
        // Without a new active key, a range or a filter the row can neither move nor vanish, and
        // the view stays as it is.
        if (activeMoved || rangeOn_ || (filtered_ && filter_)) {
            compactView();
            const qint64 was = (pos_ >= 0 && view_[size_t(pos_)] == slot) ? pos_ : viewPosOf(slot);
            if (was >= 0)
                view_.erase(view_.begin() + was);
            inverseValid_ = false;
            if (passesView(slot)) {
                // In natural order the row returns to its old place. A record that had no row has
                // was at -1, which is cut to row 0.
                const qint64 at = active_ ? viewInsertPos(slot) : std::clamp<qint64>(was, 0, qint64(view_.size()));
                view_.insert(view_.begin() + at, slot);
                setCursor(at);
            } else {
                // The record has left the view, and the cursor takes the row that moved up. If the
                // last of three rows left, was is 2 and the cursor goes to 1; in an emptied view
                // it becomes -1.
                const qint64 at = std::min<qint64>(was < 0 ? 0 : was, qint64(view_.size()) - 1);
                setCursor(at);
            }
        }
    }
    // The edit is closed before the signals go out, so receivers see the table in Browse state
    // with the new record.
    state_ = TableState::Browse;
    editSlot_ = NoSlot;
    modified_ = false;
    changed_ = true;
    emit afterPost();
    // A visible insert is reported as one row, which spares the controls a full refresh.
    if (insertedAt >= 0)
        inserted(insertedAt);
    else
        changed();
    scrolled();
}

// A record being entered is simply abandoned. A pending edit is dropped, not posted, as its record
// is about to go.
void Table::Delete()
{
    checkActive();
    checkNotBatch();
    if (state_ == TableState::Insert) {
        Cancel();
        return;
    }
    if (state_ == TableState::Edit)
        Cancel();
    if (pos_ < 0 || pos_ >= qint64(view_.size()) || view_[size_t(pos_)] == Hole)
        fail(QStringLiteral("Cannot delete: there is no current record"));
    const quint32 slot = view_[size_t(pos_)];
    // Only the live flag is cleared and the row replaced by a hole. Closing the gap at once would
    // move all later rows for every single deletion; the orders keep the slot until
    // purgeTombstones.
    layout_.setLive(store_.at(slot), false);
    --liveCount_;
    ++tombstones_;
    view_[size_t(pos_)] = Hole;
    ++holes_;
    inverseValid_ = false;
    deleted(pos_);
}

// Expects row numbers of the gapless view in strictly rising order. All of them are checked before
// the first record is deleted.
void Table::DeleteRows(const std::vector<int>& rows)
{
    checkActive();
    checkNotBatch();
    if (state_ != TableState::Browse)
        Cancel();
    compactView();
    int previous = -1;
    for (int r : rows) {
        // The comparison with previous refuses negative, repeated and unsorted rows alike.
        // Repeated rows would be subtracted twice from liveCount_.
        if (r <= previous || r >= int(view_.size()))
            fail(QStringLiteral("Cannot delete: row %1 is not in the view").arg(r + 1));
        previous = r;
    }
    if (rows.empty())
        return;
    for (size_t i = 0; i < rows.size(); ++i) {
#if defined(__GNUC__)
        // Half a million records are each touched once: the next ones are fetched meanwhile.
        constexpr size_t Ahead = 16;
        // The row ahead still holds a real slot, because rows rise strictly and only earlier ones
        // have been turned into holes.
        if (i + Ahead < rows.size())
            __builtin_prefetch(store_.at(view_[size_t(rows[i + Ahead])]), 1);
#endif
        quint32& slot = view_[size_t(rows[i])];
        layout_.setLive(store_.at(slot), false);
        slot = Hole;
    }
    const auto n = quint32(rows.size());
    liveCount_ -= n;
    tombstones_ += n;
    holes_ += n;
    inverseValid_ = false;
    deleted(rows.back());
}

// Common end of both deletions. last is the highest deleted row, and the holes and counters must
// be set before the call.
void Table::deleted(qint64 last)
{
    // The cursor goes to the next row, else to the one before.
    const qint64 next = nextLive(last + 1);
    // With five rows and rows 1 and 3 deleted, last is 3 and the cursor goes to 4. With 3 and 4
    // deleted no row follows, so it goes back to 2 and eof_ is set.
    if (next >= 0) {
        pos_ = next;
        bof_ = eof_ = false;
    } else {
        pos_ = priorLive(last - 1);
        eof_ = true;
        bof_ = pos_ < 0;
    }
    // Compaction waits until holes fill more than half of the view, so its cost is spread over
    // many deletions. With 3,000 rows that happens at the 1,501st hole.
    if (holes_ > 1024 && size_t(holes_) * 2 > view_.size())
        compactView();
    // Dead records are swept once they outnumber the live ones. The view needs no change for that,
    // since deleted rows are holes in it already.
    if (tombstones_ > 4096 && tombstones_ > liveCount_)
        purgeTombstones();
    changed_ = true;
    emit afterDelete();
    changed();
    scrolled();
}

// Makes the slots of deleted records available again. They must be gone from the natural order and
// all index orders before they reach free_, or a reused slot would be listed twice.
void Table::purgeTombstones()
{
    auto dead = [this](quint32 s) { return !slotLive(s); };
    std::vector<quint32> freed;
    for (quint32 s : natural_)
        if (dead(s))
            freed.push_back(s);
    natural_.erase(std::remove_if(natural_.begin(), natural_.end(), dead), natural_.end());
    for (IndexState* ix : allIndexes())
        ix->order.erase(std::remove_if(ix->order.begin(), ix->order.end(), dead), ix->order.end());
    for (quint32 s : freed) {
        // The heap entries are found through the record's bytes, so they are released before the
        // bytes are zeroed.
        releaseHeapOf(s);
        std::memset(store_.at(s), 0, layout_.width);
        free_.push_back(s);
    }
    tombstones_ = 0;
}

void Table::EmptyDataSet()
{
    checkActive();
    checkNotBatch();
    // A pending edit is dropped, since its record disappears with the others.
    Cancel();
    store_.reset(layout_.width);
    heap_.clear();
    natural_.clear();
    natural_.shrink_to_fit();
    // The index objects stay and only their orders are emptied, so active_ remains valid and new
    // records are sorted in as before. Range and filter settings also stay.
    for (IndexState* ix : allIndexes()) {
        ix->order.clear();
        ix->order.shrink_to_fit();
    }
    free_.clear();
    tombstones_ = 0;
    liveCount_ = 0;
    view_.clear();
    view_.shrink_to_fit();
    inverse_.clear();
    inverseValid_ = false;
    holes_ = 0;
    setCursor(-1);
    changed_ = true;
    changed();
    scrolled();
}

// ---------------------------------------------------------------- indexes, keys, ranges

void Table::selectActive(IndexState* ix)
{
    // The bounds of a range are keys of the former index, so the range ends with it. The view is
    // not rebuilt here; callers follow up with afterViewChange.
    active_ = ix;
    rangeOn_ = false;
}

void Table::SetIndexName(const QString& name)
{
    const QString n = name.trimmed();
    if (!Active()) {
        // On a closed table the name is only noted, and installContents resolves it at the next
        // opening. Index name and field names exclude each other.
        indexName_ = n;
        if (!n.isEmpty())
            indexFieldNames_.clear();
        return;
    }
    checkNotBatch();
    CheckBrowseMode();
    IndexState* ix = nullptr;
    if (!n.isEmpty()) {
        const int i = indexOfDef(n);
        if (i < 0)
            fail(QStringLiteral("Index '%1' not found").arg(n));
        ix = indexes_[size_t(i)].get();
        indexName_ = indexDefs_[i].name;
    } else {
        indexName_.clear();
    }
    // The current slot is read before the view changes, so the cursor can return to the same
    // record in the new order.
    const quint32 keep = GetBookmark().slot;
    indexFieldNames_.clear();
    fieldNamesIndex_.reset();
    selectActive(ix);
    afterViewChange(keep);
}

void Table::SetIndexFieldNames(const QString& fields)
{
    const QString f = SplitFieldNames(fields).join(QLatin1Char(';'));
    if (!Active()) {
        indexFieldNames_ = f;
        if (!f.isEmpty())
            indexName_.clear();
        return;
    }
    checkNotBatch();
    CheckBrowseMode();
    std::unique_ptr<IndexState> ix;
    if (!f.isEmpty()) {
        // This index lives outside indexDefs_, so it is not saved with the file. It is built
        // before the old selection is given up, and an unknown field leaves the sorting as it was.
        ix = makeIndex(IndexDef{QStringLiteral("(%1)").arg(f), f, 0, QString()});
        ix->build(layout_, store_, heap_, liveSlots());
    }
    const quint32 keep = GetBookmark().slot;
    indexName_.clear();
    indexFieldNames_ = f;
    // The assignment destroys the previous temporary index, and active_ may have pointed to it, so
    // selectActive follows directly.
    fieldNamesIndex_ = std::move(ix);
    selectActive(fieldNamesIndex_.get());
    afterViewChange(keep);
}

// Writes the values into the leading key fields of an empty buffer. Fewer values than key fields
// are allowed, and count tells the comparisons how many to use: for an index on A;B the single
// value 5 gives count 1 and matches on A alone.
void Table::keyBuffer(const IndexState& ix, const QVariantList& values, RecordBuffer& key, int& count) const
{
    if (values.size() > ix.keyCount())
        fail(QStringLiteral("Too many key values for the index '%1'").arg(ix.def.name));
    key.reset(layout_);
    count = int(values.size());
    for (int i = 0; i < count; ++i) {
        const int f = ix.fields[size_t(i)];
        assignVariant(layout_, key, f, values[i], fieldDefs_[f].name);
    }
}

// Moves to the first row whose leading key fields equal the values. If there is none, it returns
// false and the cursor stays.
bool Table::FindKey(const QVariantList& values)
{
    checkActive();
    CheckBrowseMode();
    if (!active_)
        fail(QStringLiteral("No index is selected"));
    RecordBuffer key;
    int n = 0;
    keyBuffer(*active_, values, key, n);
    // The binary search reads the record of each slot it meets, and a hole has none.
    compactView();
    const RecordRef k = key.ref(&heap_);
    const IndexState& ix = *active_;
    auto at = std::lower_bound(view_.begin(), view_.end(), k, [&](quint32 s, const RecordRef& kk) {
        return ix.compare(layout_, slotRef(s), kk, n) < 0;
    });
    if (at == view_.end() || ix.compare(layout_, slotRef(*at), k, n) != 0)
        return false;
    setCursor(at - view_.begin());
    scrolled();
    return true;
}

void Table::FindNearest(const QVariantList& values)
{
    checkActive();
    CheckBrowseMode();
    if (!active_)
        fail(QStringLiteral("No index is selected"));
    RecordBuffer key;
    int n = 0;
    keyBuffer(*active_, values, key, n);
    compactView();
    if (view_.empty())
        return;
    const RecordRef k = key.ref(&heap_);
    const IndexState& ix = *active_;
    auto at = std::lower_bound(view_.begin(), view_.end(), k, [&](quint32 s, const RecordRef& kk) {
        return ix.compare(layout_, slotRef(s), kk, n) < 0;
    });
    // A key behind all rows selects the last one. With ascending keys 10, 20 and 30, 15 leads to
    // 20 and 40 leads to 30.
    if (at == view_.end())
        --at;
    setCursor(at - view_.begin());
    scrolled();
}

// Looks through the view row by row from the top, so it needs no index and its time grows with the
// number of rows. Hidden records are not found, and a failed search leaves the cursor alone.
bool Table::Locate(const QString& fields, const QVariantList& values, LocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    const QStringList names = SplitFieldNames(fields);
    if (names.isEmpty() || names.size() != values.size())
        fail(QStringLiteral("Locate needs one value for each field"));
    std::vector<int> fs;
    RecordBuffer key;
    key.reset(layout_);
    for (int i = 0; i < names.size(); ++i) {
        const int f = FieldIndex(names[i]);
        if (f < 0)
            fail(QStringLiteral("Field '%1' not found").arg(names[i]));
        fs.push_back(f);
        assignVariant(layout_, key, f, values[i], fieldDefs_[f].name);
    }
    const bool ci = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    const RecordRef k = key.ref(&heap_);
    compactView();
    for (size_t row = 0; row < view_.size(); ++row) {
        const RecordRef r = slotRef(view_[row]);
        bool match = true;
        for (int f : fs) {
            const FieldType t = layout_.fields[size_t(f)].type;
            const bool textual = t == FieldType::String || t == FieldType::Memo;
            // The partial option compares beginnings for String and Memo fields only. A null
            // search value has no beginning to compare and takes the ordinary comparison, as do
            // fields of other types.
            if (partial && textual && !isNull(layout_, k, f)) {
                match = !isNull(layout_, r, f) && textStartsWith(bytesOf(layout_, r, f), bytesOf(layout_, k, f), ci);
            } else {
                match = compareField(layout_, f, r, k, ci && textual) == 0;
            }
            if (!match)
                break;
        }
        if (match) {
            setCursor(qint64(row));
            scrolled();
            return true;
        }
    }
    return false;
}

void Table::SetRange(const QVariantList& start, const QVariantList& end)
{
    checkActive();
    checkNotBatch();
    CheckBrowseMode();
    if (!active_)
        fail(QStringLiteral("No index is selected"));
    RecordBuffer s, e;
    int ns = 0, ne = 0;
    // Both keys are converted before any range member changes, so a value that does not fit leaves
    // the former range in force.
    keyBuffer(*active_, start, s, ns);
    keyBuffer(*active_, end, e, ne);
    rangeStart_ = std::move(s);
    rangeEnd_ = std::move(e);
    rangeStartFields_ = ns;
    rangeEndFields_ = ne;
    rangeOn_ = true;
    // The cursor goes to the first row of the range, even if the current record lies inside it.
    afterViewChange(NoSlot);
}

void Table::CancelRange()
{
    if (!rangeOn_)
        return;
    checkNotBatch();
    CheckBrowseMode();
    rangeOn_ = false;
    // The bookmark is taken before the rebuild, and since the view can only grow here, the current
    // record stays current.
    afterViewChange(GetBookmark().slot);
}

// ---------------------------------------------------------------- filters and controls

void Table::SetFilter(const QString& expression)
{
    if (!Active()) {
        filterText_ = expression;
        return;
    }
    checkNotBatch();
    CheckBrowseMode();
    std::unique_ptr<FilterProgram> program;
    if (!expression.trimmed().isEmpty()) {
        // Compiled before the members change, so a faulty expression throws and the old filter
        // stays in use.
        program = makeFilter(expression);
    }
    filterText_ = expression;
    filter_ = std::move(program);
    // While filtering is off the new filter does not affect the view, and the cursor stays.
    if (filtered_)
        afterViewChange(NoSlot);
}

void Table::SetFiltered(bool on)
{
    if (!Active()) {
        filtered_ = on;
        return;
    }
    checkNotBatch();
    CheckBrowseMode();
    // The text can be set without a compiled filter, for instance when compileFilter dropped it at
    // opening. It is compiled now, and an error reaches the caller before filtered_ changes.
    if (on && !filter_ && !filterText_.trimmed().isEmpty()) {
        filter_ = makeFilter(filterText_);
    }
    if (filtered_ == on)
        return;
    filtered_ = on;
    // Switching on goes to the first match. Switching off keeps the current record, which is still
    // part of the larger view.
    afterViewChange(on ? NoSlot : GetBookmark().slot);
}

// Calls nest: signals for the controls are held back until EnableControls has been called as many
// times.
void Table::DisableControls() { ++disableCount_; }

void Table::EnableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ > 0)
        return;
    // However much happened meanwhile, the controls get at most one signal about rows and then one
    // about the cursor, so they know the rows before they follow the cursor. Each flag is cleared
    // before its signal, so that a receiver which disables controls again starts afresh.
    if (pendingChange_) {
        pendingChange_ = false;
        pendingInsert_ = -1;
        emit controlsChanged();
    } else if (pendingInsert_ >= 0) {
        const int row = pendingInsert_;
        pendingInsert_ = -1;
        emit controlsRowInserted(row);
    }
    if (pendingCursor_) {
        pendingCursor_ = false;
        emit controlsCursorMoved();
    }
}

size_t Table::MemoryUsed() const
{
    size_t total = store_.bytesReserved();
    // The lists hold 32-bit slot numbers, four bytes each, and are counted by capacity, as
    // reserved memory is in use too. The heap is counted by its QByteArray objects, without the
    // characters they refer to.
    total += natural_.capacity() * 4 + view_.capacity() * 4 + inverse_.capacity() * 4 + free_.capacity() * 4;
    for (IndexState* ix : allIndexes())
        total += ix->order.capacity() * 4;
    total += heap_.size() * sizeof(QByteArray);
    return total;
}

// Compiled here, not with the other meta-objects of the data library: a program that needs only the table
// (the migration tool) then links no other unit of that library.
#include "moc_Table.cpp"
