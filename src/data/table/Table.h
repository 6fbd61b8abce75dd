#pragma once
#include "data/table/Field.h"
#include "data/table/RecordStore.h"
#include "data/table/TableTypes.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class FilterProgram;
class TableBatch;
namespace tablestore {
struct IndexState;
}

// The in-memory table that every dataset of the program stands on (games, draws, combinations, reports,
// stored systems). Main thread only.
//
// Definitions: field and index definitions are given while the table is closed, then CreateDataSet makes an
// empty table, or Open/LoadFromFile reads a ".cds" file (which brings its own definitions).
// Cursor: the current view is the records of the selected index (or the natural order of appending) inside the
// range and the filter; RecNo counts from 1 in that view.
// Edit cycle: Append/Insert/Edit fill a record buffer through the fields; Post checks every unique index and
// stores it, or raises TableError and changes nothing (the table stays in its edit state); moving the cursor
// posts a modified record first.
// Signals: the dataset events afterOpen ... afterScroll always fire; the controls* signals are what grids
// follow and are held back while controls are disabled, then sent once.
class Table : public QObject {
    Q_OBJECT
public:
    explicit Table(QObject* parent = nullptr);
    ~Table() override;   // closes (saving to FileName when modified); errors are dropped

    // ---- Definitions
    const QList<FieldDef>& FieldDefs() const { return fieldDefs_; }
    const QList<IndexDef>& IndexDefs() const { return indexDefs_; }
    // Field definitions change only while closed. Names are unique ignoring case.
    void AddFieldDef(const QString& name, FieldType type, int size = 0, bool required = false);
    void ClearFieldDefs();   // fields and indexes
    // Adds an index definition; on an open table the index is built at once (a unique index over duplicate
    // values raises TableError and is not added).
    void AddIndex(const QString& name, const QString& fields, IndexOptions options = 0,
                  const QString& descFields = QString());
    void DeleteIndex(const QString& name);
    void ClearIndexDefs();
    // Makes an empty open table from the definitions.
    void CreateDataSet();

    // ---- Opening, files
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& fileName);
    // Open reads FileName (through the case-insensitive lookup); a table without a file name opens empty from its
    // definitions. Close saves to FileName when the data changed since it was read or saved.
    void Open();
    void Close();
    bool Active() const { return state_ != TableState::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }
    // Replaces definitions and data with the file's and opens the table. A bad file raises TableError and leaves
    // the table as it was.
    void LoadFromFile(const QString& fileName = QString());
    // Writes the table (posting a pending edit first) to a temporary file renamed over the old one.
    void SaveToFile(const QString& fileName = QString());
    // The record count of a ".cds" file, read from its header alone. Raises TableError for a bad header.
    static quint32 FileRecordCount(const QString& fileName);
    bool ChangedSinceSave() const { return changed_; }
    // Rows are being appended (an import): the table may be read but not changed or saved until the batch ends.
    bool BatchOpen() const { return batchOpen_; }

    // ---- Fields
    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int index);
    Field& FieldByName(const QString& name);   // raises TableError "Field 'X' not found"
    Field* FindField(const QString& name);     // nullptr when absent
    int FieldIndex(const QString& name) const;   // -1 when absent; names compared ignoring case

    // ---- Cursor
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);   // returns the distance moved
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const;   // records in the current view; 0 when closed
    int RecNo() const;         // 1-based position in the view; 0 when there is no current record
    void SetRecNo(int recNo);
    Bookmark GetBookmark() const;
    bool BookmarkValid(Bookmark bookmark) const;   // the record lives and is in the current view
    void GotoBookmark(Bookmark bookmark);          // raises TableError when it is not in the view

    // ---- Editing
    TableState State() const { return state_; }
    bool Modified() const { return modified_; }
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Deletes the rows of the view at the given positions (from 0, ascending, each once) as one change: one
    // afterDelete, one change notice. The cursor ends where deleting them one by one would leave it. A position
    // outside the view raises TableError and deletes nothing.
    void DeleteRows(const std::vector<int>& rows);
    void EmptyDataSet();
    // Posts a modified pending edit, cancels an unmodified one.
    void CheckBrowseMode();

    // ---- Indexes, keys, ranges
    QString IndexName() const { return indexName_; }
    void SetIndexName(const QString& name);   // empty: natural order
    QString IndexFieldNames() const { return indexFieldNames_; }
    void SetIndexFieldNames(const QString& fields);   // "A;B": a temporary ascending index
    // Exact match on the first fields of the current index; moves there when found.
    bool FindKey(const QVariantList& values);
    // Moves to the first record whose key is at or after the values (the last record when none is).
    void FindNearest(const QVariantList& values);
    // First record of the view whose fields ("A;B") equal the values; moves there when found.
    bool Locate(const QString& fields, const QVariantList& values, LocateOptions options = 0);
    // Limits the view to keys from start to end inclusive (in index order) on the first fields of the current
    // index. Changing the index cancels the range.
    void SetRange(const QVariantList& start, const QVariantList& end);
    void CancelRange();
    bool RangeActive() const { return rangeOn_; }

    // ---- Filters: comparisons = <> < <= > >=, AND, OR, NOT, parentheses, NULL, 'abc*' prefix match.
    QString Filter() const { return filterText_; }
    // Raises TableError for an expression that does not parse or names an unknown field; the old filter stays.
    void SetFilter(const QString& expression);
    bool Filtered() const { return filtered_; }
    void SetFiltered(bool on);

    // ---- Controls
    void DisableControls();
    void EnableControls();   // the last enable sends one change notice when anything changed meanwhile
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // ---- Random access to the view for grids (rows from 0); the cursor does not move.
    Bookmark BookmarkAt(int row) const;
    QVariant ValueAt(int row, int field) const;
    QString DisplayTextAt(int row, int field) const;
    bool IsNullAt(int row, int field) const;

    // ---- Column passes over many rows (a hit check writes a short text into every row of the view), a block of
    // rows of the current view at a time (rows from 0): no edit cycle, no signal per row.
    // The stored bytes (UTF-8; empty when null) of a text field for `count` rows from `first`, into `out`; returns
    // how many rows there were. The views stay valid until the table changes.
    int TextBytesOfRows(int field, int first, int count, QByteArrayView* out) const;
    // Stores plain ASCII texts (each cut to the field's size; empty stores null) into a String field that no
    // index holds, for `count` rows from `first`. The view stays as it is, also under a filter on that field.
    // Raises TableError while a record is being edited or a batch is open, for rows outside the view and for an
    // indexed or non-String field; then nothing is stored.
    void SetAsciiOfRows(int field, int first, int count, const QByteArrayView* texts);
    // Stores texts (UTF-8, each cut to the field's size; empty stores null) into a String field that no index
    // holds, in the given records (a record may come again: the last text stays); `before` (when given) gets each
    // record's text as it was, so that storing those in reverse order puts everything back. No edit cycle: the view
    // and the cursor stay, also under a filter; one afterPost follows. Raises TableError while a record is being
    // edited or a batch is open, for a record that does not live and for an indexed or non-String field; then
    // nothing is stored.
    void SetTextsOfRecords(int field, const std::vector<Bookmark>& records, const PackedTexts& texts,
                           PackedTexts* before = nullptr);
    // True when an index of the table (also the one of IndexFieldNames) holds the field.
    bool FieldIndexed(int field) const;

    // Bytes held for the records and their orders; the measure that benchmarks report per row.
    size_t MemoryUsed() const;

signals:
    void afterOpen();
    void afterClose();
    void afterPost();
    void afterDelete();
    void afterCancel();
    void afterScroll();
    // For grids: rows, order or columns changed (refresh everything) / the value of one row changed / one new
    // record stands at this row of the view (an insert, and nothing else changed) / the current record moved.
    // Held back while controls are disabled; a single insert meanwhile is still told as one.
    void controlsChanged();
    void controlsRowChanged(int row);
    void controlsRowInserted(int row);
    void controlsCursorMoved();

private:
    friend class Field;
    friend class TableBatch;
    using IndexState = tablestore::IndexState;

    // field access for Field
    tablestore::RecordRef currentRef() const;   // rec == nullptr when there is no current record
    tablestore::RecordBuffer& editBuffer(int field);
    void checkActive() const;
    void checkNotBatch() const;
    void checkIndexEntries(quint64 records, int indexes) const;
    void fieldChanged(int field);
    void fieldPropertyChanged();

    void rebuildFields();
    void resetData();
    void openEmpty();
    void installContents(QList<FieldDef> fields, QList<IndexDef> indexes, tablestore::RecordLayout layout,
                         tablestore::RecordStore store, tablestore::Heap heap, quint32 count);
    std::unique_ptr<IndexState> makeIndex(const IndexDef& def) const;
    std::vector<quint32> liveSlots() const;   // natural order
    std::vector<IndexState*> allIndexes() const;
    void selectActive(IndexState* ix);
    void afterViewChange(quint32 keepSlot);
    int indexOfDef(const QString& name) const;
    void compileFilter();
    std::unique_ptr<FilterProgram> makeFilter(const QString& expression) const;
    tablestore::RecordRef slotRef(quint32 slot) const;
    bool slotLive(quint32 slot) const { return layout_.live(store_.at(slot)); }
    bool passesView(quint32 slot) const;   // range and filter
    void rebuildView();
    void compactView() const;
    qint64 viewPosOf(quint32 slot) const;
    qint64 nextLive(qint64 from) const;
    qint64 priorLive(qint64 from) const;
    quint32 slotAtRow(int row) const;
    void keyBuffer(const IndexState& ix, const QVariantList& values, tablestore::RecordBuffer& key,
                   int& count) const;

    void checkTextColumn(int field) const;
    void putText(quint8* rec, int field, QByteArrayView text);
    void checkUnique(const tablestore::RecordRef& candidate, quint32 self) const;
    void insertIntoOrder(IndexState& ix, quint32 slot);
    void removeFromOrder(IndexState& ix, quint32 slot, const tablestore::RecordRef& oldKey);
    qint64 viewInsertPos(quint32 slot) const;
    void storeBuffer(quint32 slot, bool isNew);
    void releaseHeapOf(quint32 slot);
    // After deleting records of the view up to this row: the cursor, the tidying, the notices.
    void deleted(qint64 last);
    void purgeTombstones();
    quint32 takeSlot();

    void scrolled();
    void changed(int row = -1);
    void inserted(int row);
    void setCursor(qint64 pos);

    QList<FieldDef> fieldDefs_;
    QList<IndexDef> indexDefs_;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Field>> retiredFields_;
    QHash<QString, int> fieldByName_;

    tablestore::RecordLayout layout_;
    tablestore::RecordStore store_;
    tablestore::Heap heap_;
    std::vector<quint32> natural_;
    std::vector<std::unique_ptr<IndexState>> indexes_;   // parallel to indexDefs_ while open
    std::unique_ptr<IndexState> fieldNamesIndex_;
    IndexState* active_ = nullptr;
    std::vector<quint32> free_;
    quint32 tombstones_ = 0;

    mutable std::vector<quint32> view_;
    mutable quint32 holes_ = 0;
    mutable qint64 pos_ = -1;
    mutable std::vector<quint32> inverse_;
    mutable bool inverseValid_ = false;
    bool bof_ = true;
    bool eof_ = true;

    bool rangeOn_ = false;
    int rangeStartFields_ = 0;
    int rangeEndFields_ = 0;
    tablestore::RecordBuffer rangeStart_;
    tablestore::RecordBuffer rangeEnd_;

    QString filterText_;
    bool filtered_ = false;
    std::unique_ptr<FilterProgram> filter_;

    TableState state_ = TableState::Inactive;
    tablestore::RecordBuffer buf_;
    quint32 editSlot_ = tablestore::NoSlot;
    bool modified_ = false;
    bool appending_ = false;
    quint32 insertBeforeSlot_ = tablestore::NoSlot;   // Insert: the record that was current
    quint32 liveCount_ = 0;

    QString fileName_;
    QString indexName_;
    QString indexFieldNames_;
    bool changed_ = false;
    int disableCount_ = 0;
    bool pendingChange_ = false;
    int pendingInsert_ = -1;   // the one row inserted while controls were off, when nothing else changed
    bool pendingCursor_ = false;
    bool batchOpen_ = false;
};
