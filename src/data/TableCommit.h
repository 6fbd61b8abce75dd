#pragma once
#include "data/table/Table.h"

#include <QVariant>
#include <functional>
#include <vector>

class TableBatch;

// Many row changes of a table made as one step: every change is made and the table is saved to its file (when
// it has one), or none is. Any failure, in memory or on disk, puts back what the table held and raises
// TableError, so an import or a replacement never leaves half its rows behind. Main thread.

// The values of one row in field order; an invalid QVariant is an empty field (in an update: left as it is).
using RowValues = std::vector<QVariant>;

struct RowUpdate {
    Bookmark record;
    RowValues values;
};

// Rewrites existing rows and adds new ones.
void CommitRowChanges(Table& table, const std::vector<RowUpdate>& updates, const std::vector<RowValues>& inserts);
// The same with the new rows written straight into the batch by `fill`, which adds exactly `count` rows (many
// rows without a value object per field).
void CommitRowChanges(Table& table, const std::vector<RowUpdate>& updates, size_t count,
                      const std::function<void(TableBatch&)>& fill);

// The same with the new rows already in `batch`, open on the table (rows written as they were read): the batch
// is committed and the rows rewritten, or nothing changes; the batch is closed either way.
void CommitRowChanges(Table& table, const std::vector<RowUpdate>& updates, TableBatch& batch);

// New texts for one String field of many rows (UTF-8; an empty text leaves the field without a value).
struct TextColumnUpdate {
    int field = -1;
    std::vector<Bookmark> records;
    PackedTexts texts;
};

// Rewrites those texts as one step, all or nothing as CommitRowChanges: straight into the records when every field
// is a String field that no index holds and nothing requires, and no filter or range reads the view; else through
// each row's edit cycle. The cursor ends on the last record of the last column.
void CommitTextColumns(Table& table, const std::vector<TextColumnUpdate>& columns);

// Replaces the rows of the table's current view by `rows`; rows hidden by a filter or a range stay.
void ReplaceViewRows(Table& table, const std::vector<RowValues>& rows);

// The values of every row of the current view, in view order.
std::vector<RowValues> ViewRows(Table& table);

// Removes the rows of the current view at the given positions (from 0, ascending) as one step: every row is
// removed and the table saved to its file (when it has one), or the rows are put back (at the end of the
// order of appending) and TableError raised.
void RemoveViewRows(Table& table, const std::vector<int>& rows);
