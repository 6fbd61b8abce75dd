#pragma once
#include "common/DateTime.h"
#include "data/table/Table.h"

#include <QStringView>
#include <QVariant>

// Appends many rows to an open table in one step (generated combinations: millions of rows). Rows are written
// straight into the table's storage but stay out of its view until Commit, which checks every unique index and
// adds them all, or refuses them all (TableError) and leaves the table as it was. Controls are disabled while a
// batch is open and the grids hear of the new rows once. Nothing else may change the table meanwhile. Rows that
// were not committed when the batch ends are dropped. The dataset events (afterPost) do not fire for batch rows.
//
//   TableBatch batch(table);
//   const int combs = table.FieldIndex("COMBS"), row = table.FieldIndex("ROW");
//   for (...) { batch.AddRow(); batch.SetLatin1(combs, text, len); batch.SetInteger(row, n); }
//   batch.Commit();
class TableBatch {
public:
    explicit TableBatch(Table& table);
    ~TableBatch();
    TableBatch(const TableBatch&) = delete;
    TableBatch& operator=(const TableBatch&) = delete;

    // Makes room for this many more rows (optional: a batch of known size then grows its storage once).
    void Reserve(int rows);
    // Begins a row whose fields are all empty; the setters fill it (field numbers as Table::FieldIndex gives).
    void AddRow();
    // Makes row `index` of the batch (0-based, in the order added) the row that the setters fill again.
    void EditRow(int index);
    void SetNull(int field);
    void SetInteger(int field, qint64 value);
    void SetFloat(int field, double value);
    void SetBoolean(int field, bool value);
    void SetDateTime(int field, DateTime value);
    void SetText(int field, QStringView text);
    // Plain ASCII or Latin-1 text (numbers texts): no conversion for ASCII.
    void SetLatin1(int field, const char* text, int length);
    void SetValue(int field, const QVariant& value);

    int Count() const { return int(rows_); }
    // The row added last (null when none), as it is known once committed.
    Bookmark LastRow() const { return rows_ > 0 ? Bookmark{first_ + rows_ - 1} : Bookmark{}; }
    void Commit();
    void Rollback();

private:
    void checkRow(int field) const;
    void put(int field, tablestore::RecordBuffer& scratch);

    Table& t_;
    quint32 first_ = 0;
    quint32 rows_ = 0;
    quint32 current_ = tablestore::NoSlot;
    bool open_ = true;
    tablestore::RecordBuffer scratch_;
};
