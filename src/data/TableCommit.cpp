#include "data/TableCommit.h"

#include "data/table/ControlsOff.h"
#include "data/table/TableBatch.h"

namespace {

void addRows(Table& t, const std::vector<RowValues>& rows)
{
    if (rows.empty())
        return;
    TableBatch batch(t);
    const int fields = t.FieldCount();
    for (const RowValues& r : rows) {
        batch.AddRow();
        const int n = std::min(fields, int(r.size()));
        for (int f = 0; f < n; ++f)
            if (r[size_t(f)].isValid())
                batch.SetValue(f, r[size_t(f)]);
    }
    batch.Commit();   // all rows or none
}

void writeRow(Table& t, const RowValues& values, bool keepUnset)
{
    const int n = std::min(t.FieldCount(), int(values.size()));
    for (int f = 0; f < n; ++f) {
        const QVariant& v = values[size_t(f)];
        if (v.isValid())
            t.Fields(f).SetValue(v);
        else if (!keepUnset)
            t.Fields(f).Clear();
    }
}

RowValues currentRow(Table& t)
{
    RowValues row(static_cast<size_t>(t.FieldCount()));
    for (int f = 0; f < t.FieldCount(); ++f)
        row[size_t(f)] = t.Fields(f).Value();
    return row;
}

// Removes the last `count` rows in the order of appending: the rows a batch added. Filter and index are set
// aside meanwhile and put back (a range cannot be: changing the index ends it).
void removeAppended(Table& t, size_t count)
{
    if (count == 0)
        return;
    const bool filtered = t.Filtered();
    const QString index = t.IndexName();
    const QString indexFields = t.IndexFieldNames();
    t.Cancel();
    if (filtered)
        t.SetFiltered(false);
    t.SetIndexName(QString());
    for (size_t i = 0; i < count && t.RecordCount() > 0; ++i) {
        t.Last();
        t.Delete();
    }
    if (!indexFields.isEmpty())
        t.SetIndexFieldNames(indexFields);
    else
        t.SetIndexName(index);
    if (filtered)
        t.SetFiltered(true);
}

void saveIfFiled(Table& t)
{
    if (!t.FileName().isEmpty())
        t.SaveToFile();
}

// What a rewrite changed, to put back: whole rows as they were, or the texts of one column.
struct Undo {
    struct Column {
        int field = -1;
        std::vector<Bookmark> records;
        PackedTexts before;
    };
    std::vector<RowUpdate> rows;
    std::vector<Column> columns;
};

// A String field that no index holds and nothing requires: its texts can be written where the records are.
bool textColumn(const Table& table, int field)
{
    if (field < 0 || field >= table.FieldCount())
        return false;
    const FieldDef& def = table.FieldDefs()[field];
    return def.type == FieldType::String && !def.required && !table.FieldIndexed(field);
}

// True when every update only gives texts to String fields that no index holds, nothing requires and no filter or
// range reads: the records can be written where they are, without moving in the view or in any order.
bool textsOnly(Table& table, const std::vector<RowUpdate>& updates, std::vector<int>& fields)
{
    if (table.Filtered() || table.RangeActive())
        return false;
    std::vector<char> used(size_t(table.FieldCount()), 0);
    for (const RowUpdate& u : updates) {
        if (!table.BookmarkValid(u.record))
            return false;   // the edit cycle tells which
        for (size_t f = 0; f < u.values.size(); ++f) {
            if (!u.values[f].isValid())
                continue;
            if (f >= used.size() || u.values[f].metaType().id() != QMetaType::QString)
                return false;
            if (!used[f]) {
                if (!textColumn(table, int(f)))
                    return false;
                used[f] = 1;
            }
        }
    }
    for (size_t f = 0; f < used.size(); ++f)
        if (used[f])
            fields.push_back(int(f));
    return true;
}

// Writes the columns straight into the records, noting the texts before in `undo`.
void writeColumns(Table& table, const std::vector<TextColumnUpdate>& columns, std::vector<Undo::Column>& undo)
{
    for (const TextColumnUpdate& c : columns) {
        Undo::Column column{c.field, c.records, {}};
        column.before.reserve(c.records.size(), qsizetype(c.records.size()) * 24);
        table.SetTextsOfRecords(c.field, c.records, c.texts, &column.before);
        undo.push_back(std::move(column));
    }
}

// Writes the texts of the updates a column at a time, straight into the records.
void writeTexts(Table& table, const std::vector<RowUpdate>& updates, const std::vector<int>& fields,
                std::vector<Undo::Column>& undo)
{
    std::vector<TextColumnUpdate> columns;
    for (int f : fields) {
        TextColumnUpdate column{f, {}, {}};
        column.records.reserve(updates.size());
        column.texts.reserve(updates.size(), qsizetype(updates.size()) * 24);
        for (const RowUpdate& u : updates) {
            if (size_t(f) >= u.values.size() || !u.values[size_t(f)].isValid())
                continue;
            column.records.push_back(u.record);
            // textsOnly saw a QString in every value given.
            column.texts.add(QStringView(*static_cast<const QString*>(u.values[size_t(f)].constData())));
        }
        columns.push_back(std::move(column));
    }
    writeColumns(table, columns, undo);
}

// Rewrites the rows of `updates`, noting in `undo` what each rewrite changed. The cursor ends on the last row.
void rewriteRows(Table& table, const std::vector<RowUpdate>& updates, Undo& undo)
{
    std::vector<int> fields;
    if (!updates.empty() && textsOnly(table, updates, fields)) {
        writeTexts(table, updates, fields, undo.columns);
        table.GotoBookmark(updates.back().record);
        return;
    }
    undo.rows.reserve(updates.size());
    for (const RowUpdate& u : updates) {
        table.GotoBookmark(u.record);
        RowUpdate before{u.record, currentRow(table)};
        table.Edit();
        writeRow(table, u.values, true);
        table.Post();
        undo.rows.push_back(std::move(before));
    }
}

// Puts back what a failed commit changed in memory: the `appended` rows it added and the rewrites in `undo`.
void putBack(Table& table, size_t appended, const Undo& undo)
{
    try {
        table.Cancel();
        removeAppended(table, appended);
        for (auto it = undo.columns.rbegin(); it != undo.columns.rend(); ++it) {
            // Backwards, so that a record given twice ends with its first text before.
            std::vector<Bookmark> records(it->records.rbegin(), it->records.rend());
            PackedTexts texts;
            for (size_t i = it->before.size(); i-- > 0;)
                texts.add(it->before.at(i));
            table.SetTextsOfRecords(it->field, records, texts);
        }
        for (auto it = undo.rows.rbegin(); it != undo.rows.rend(); ++it) {
            table.GotoBookmark(it->record);
            table.Edit();
            writeRow(table, it->values, false);
            table.Post();
        }
    } catch (const std::exception&) {
        // What could not be put back stays in memory only: the file on disk still holds the old rows.
    }
}

// Deletes the rows of the view; the whole table at once when the view shows every row.
void deleteView(Table& t, const std::vector<Bookmark>& rows)
{
    if (!t.Filtered() && !t.RangeActive()) {
        t.EmptyDataSet();
        return;
    }
    for (Bookmark b : rows) {
        t.GotoBookmark(b);
        t.Delete();
    }
}

}   // namespace

std::vector<RowValues> ViewRows(Table& table)
{
    std::vector<RowValues> rows;
    if (!table.Active())
        return rows;
    const int count = table.RecordCount();
    const int fields = table.FieldCount();
    rows.reserve(size_t(count));
    for (int r = 0; r < count; ++r) {
        RowValues row(static_cast<size_t>(fields));
        for (int f = 0; f < fields; ++f)
            row[size_t(f)] = table.ValueAt(r, f);
        rows.push_back(std::move(row));
    }
    return rows;
}

void CommitRowChanges(Table& table, const std::vector<RowUpdate>& updates, const std::vector<RowValues>& inserts)
{
    CommitRowChanges(table, updates, inserts.size(), [&](TableBatch& batch) {
        const int fields = table.FieldCount();
        for (const RowValues& r : inserts) {
            batch.AddRow();
            const int n = std::min(fields, int(r.size()));
            for (int f = 0; f < n; ++f)
                if (r[size_t(f)].isValid())
                    batch.SetValue(f, r[size_t(f)]);
        }
    });
}

void CommitRowChanges(Table& table, const std::vector<RowUpdate>& updates, size_t count,
                      const std::function<void(TableBatch&)>& fill)
{
    ControlsOff off(table);
    table.CheckBrowseMode();
    Undo undo;
    bool added = false;
    try {
        rewriteRows(table, updates, undo);
        if (count > 0) {
            TableBatch batch(table);
            batch.Reserve(int(std::min<size_t>(count, size_t(TableLimits::MaxRecords))));
            fill(batch);
            if (size_t(batch.Count()) != count)
                throw TableError(QStringLiteral("%1 rows were to be added, not %2").arg(count).arg(batch.Count()));
            batch.Commit();   // all rows or none
        }
        added = true;
        saveIfFiled(table);
    } catch (const std::exception& e) {
        const QString reason = QString::fromStdString(e.what());
        putBack(table, added ? count : 0, undo);
        throw TableError(reason);
    }
}

void CommitRowChanges(Table& table, const std::vector<RowUpdate>& updates, TableBatch& batch)
{
    const size_t count = size_t(batch.Count());
    const Bookmark last = batch.LastRow();
    Undo undo;
    bool added = false;
    try {
        // No row can be rewritten while the batch is open: its rows go in first. A rewrite changes no key.
        batch.Commit();   // all rows or none
        added = true;
        if (!updates.empty()) {
            ControlsOff off(table);
            // The cursor ends where adding the rows last would leave it: on the last new row when it is in view.
            const bool onNew = !last.isNull() && table.GetBookmark() == last;
            rewriteRows(table, updates, undo);
            if (onNew)
                table.GotoBookmark(last);
        }
        saveIfFiled(table);
    } catch (const std::exception& e) {
        const QString reason = QString::fromStdString(e.what());
        try {
            batch.Rollback();
        } catch (const std::exception&) {
        }
        putBack(table, added ? count : 0, undo);
        throw TableError(reason);
    }
}

void CommitTextColumns(Table& table, const std::vector<TextColumnUpdate>& columns)
{
    for (const TextColumnUpdate& c : columns) {
        if (c.field < 0 || c.field >= table.FieldCount())
            throw TableError(QStringLiteral("Field number %1 not found").arg(c.field));
        if (c.texts.size() != c.records.size())
            throw TableError(QStringLiteral("%1 texts for %2 records").arg(c.texts.size()).arg(c.records.size()));
    }
    bool direct = !table.Filtered() && !table.RangeActive();
    for (const TextColumnUpdate& c : columns) {
        direct = direct && textColumn(table, c.field);
        for (size_t i = 0; direct && i < c.records.size(); ++i)
            direct = table.BookmarkValid(c.records[i]);
    }
    if (!direct) {
        // Row by row, which tells what does not fit.
        std::vector<RowUpdate> updates;
        for (const TextColumnUpdate& c : columns) {
            for (size_t i = 0; i < c.records.size(); ++i) {
                RowValues values(size_t(c.field) + 1);
                values[size_t(c.field)] = QString::fromUtf8(c.texts.at(i));
                updates.push_back({c.records[i], std::move(values)});
            }
        }
        CommitRowChanges(table, updates, {});
        return;
    }
    ControlsOff off(table);
    table.CheckBrowseMode();
    Undo undo;
    try {
        writeColumns(table, columns, undo.columns);
        for (auto it = columns.rbegin(); it != columns.rend(); ++it) {
            if (!it->records.empty()) {
                table.GotoBookmark(it->records.back());
                break;
            }
        }
        saveIfFiled(table);
    } catch (const std::exception& e) {
        const QString reason = QString::fromStdString(e.what());
        putBack(table, 0, undo);
        throw TableError(reason);
    }
}

void ReplaceViewRows(Table& table, const std::vector<RowValues>& rows)
{
    ControlsOff off(table);
    table.CheckBrowseMode();
    std::vector<Bookmark> marks;
    const int count = table.RecordCount();
    marks.reserve(size_t(count));
    for (int r = 0; r < count; ++r)
        marks.push_back(table.BookmarkAt(r));
    const std::vector<RowValues> old = ViewRows(table);
    bool removed = false;
    bool added = false;
    try {
        deleteView(table, marks);
        removed = true;
        addRows(table, rows);
        added = true;
        saveIfFiled(table);
    } catch (const std::exception& e) {
        const QString reason = QString::fromStdString(e.what());
        try {
            table.Cancel();
            if (added)
                removeAppended(table, rows.size());
            if (removed)
                addRows(table, old);
        } catch (const std::exception&) {
        }
        throw TableError(reason);
    }
}

void RemoveViewRows(Table& table, const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    ControlsOff off(table);
    table.CheckBrowseMode();
    // Removing a row in memory cannot fail; only the save can, so the rows are kept for a table with a file.
    std::vector<RowValues> removed;
    if (!table.FileName().isEmpty()) {
        removed.reserve(rows.size());
        const int fields = table.FieldCount();
        for (int r : rows) {
            RowValues row(static_cast<size_t>(fields));
            for (int f = 0; f < fields; ++f)
                row[size_t(f)] = table.ValueAt(r, f);
            removed.push_back(std::move(row));
        }
    }
    size_t done = 0;
    try {
        table.DeleteRows(rows);   // all or none
        done = rows.size();
        saveIfFiled(table);
    } catch (const std::exception& e) {
        const QString reason = QString::fromStdString(e.what());
        try {
            table.Cancel();
            removed.resize(std::min(done, removed.size()));
            addRows(table, removed);
        } catch (const std::exception&) {
        }
        throw TableError(reason);
    }
}
