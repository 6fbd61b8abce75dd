#pragma once
#include "common/DateTime.h"
#include "data/table/Table.h"

#include <QByteArrayView>
#include <QStringView>
#include <QVariant>
#include <functional>
#include <limits>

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

    // Makes room for this many more rows (optional: a batch of known size then grows its storage once). A batch
    // committed with no row makes room for the rows that later batches will bring.
    void Reserve(qint64 rows);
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
    // UTF-8 text (a generator's numbers texts): no conversion for ASCII.
    void SetUtf8(int field, QByteArrayView text);
    void SetValue(int field, const QVariant& value);
    // Adds `count` rows, row i with the UTF-8 text textOf(i) in `textField` and firstNumber + i in `numberField`,
    // every other field empty (generated rows and their running numbers): the rows that AddRow, SetUtf8 and
    // SetInteger make, without three calls a row.
    void AddNumberedTexts(qsizetype count, int textField, const std::function<QByteArrayView(qsizetype)>& textOf,
                          int numberField, qint64 firstNumber);

    int Count() const { return int(rows_); }
    // The row added last (null when none), as it is known once committed.
    Bookmark LastRow() const { return rows_ > 0 ? Bookmark{first_ + rows_ - 1} : Bookmark{}; }
    void Commit();
    void Rollback();

private:
    // A row is being filled and `field` is one of the table's; else TableError (from failRow).
    void checkRow(int field) const
    {
        if (!open_ || current_ == tablestore::NoSlot || field < 0 || field >= fieldCount_)
            failRow(field);
    }
    [[noreturn]] void failRow(int field) const;
    void put(int field, tablestore::RecordBuffer& scratch);
    // Plain ASCII into an inline String slot, as it is; false (nothing done) for any other text or field.
    bool putAscii(int field, const char* text, int length);

    Table& t_;
    quint32 first_ = 0;
    quint32 rows_ = 0;
    quint32 current_ = tablestore::NoSlot;
    bool open_ = true;
    int fieldCount_ = 0;
    quint64 rowsAllowed_ = std::numeric_limits<quint64>::max();
    tablestore::RecordBuffer scratch_;
};
