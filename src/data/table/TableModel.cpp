/*
 * Shows a table's current view to Qt item views. The table's signals lead to refresh, rowChanged
 * or rowInserted, which keep a snapshot of the visible fields and the row count; rowCount and
 * columnCount answer from it, while data reads the table itself and so checks the row against the
 * table again. Selection is kept by bookmark and not by row number, so it stays with its records
 * when rows move.
 */
#include "data/table/TableModel.h"

// A null table is accepted and gives an empty model. The closing refresh takes the first snapshot,
// as the table may already be open.
TableModel::TableModel(Table* table, QObject* parent) : QAbstractTableModel(parent), table_(table)
{
    if (table_) {
        connect(table_, &Table::controlsChanged, this, &TableModel::refresh);
        connect(table_, &Table::controlsRowChanged, this, &TableModel::rowChanged);
        connect(table_, &Table::controlsRowInserted, this, &TableModel::rowInserted);
        connect(table_, &Table::controlsCursorMoved, this, [this] { emit currentRowChanged(currentRow()); });
    }
    refresh();
}

void TableModel::refresh()
{
    // Columns and row count change only between the begin and end calls, as Qt requires of a model
    // reset.
    beginResetModel();
    columns_.clear();
    rows_ = 0;
    if (table_ && table_->Active()) {
        for (int f = 0; f < table_->FieldCount(); ++f)
            if (table_->Fields(f).Visible())
                columns_.push_back(f);
        rows_ = table_->RecordCount();
    } else {
        // The selection outlives a refresh of an open table and is dropped only when the table is
        // gone or closed.
        selected_.clear();
    }
    endResetModel();
}

void TableModel::rowChanged(int row)
{
    if (row < 0 || row >= rows_ || columns_.empty())
        return;
    // The whole row is announced, from the first to the last column, which is why a model without
    // columns returned above.
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void TableModel::rowInserted(int row)
{
    // One new row: the grid makes room for it alone instead of reading every row again.
    if (!table_ || !table_->Active() || row < 0 || row > rows_ || table_->RecordCount() != rows_ + 1) {
        refresh();
        return;
    }
    beginInsertRows(QModelIndex(), row, row);
    ++rows_;
    endInsertRows();
}

int TableModel::fieldOfColumn(int column) const
{
    // Hidden fields take no column: with fields 0, 2 and 3 visible, column 1 is field 2. Any other
    // column gives -1.
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)] : -1;
}

int TableModel::columnOfField(int field) const
{
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c] == field)
            return int(c);
    return -1;
}

int TableModel::currentRow() const
{
    if (!table_ || !table_->Active())
        return -1;
    // The table counts records from 1 and the model from 0, so record 5 is row 4.
    return table_->RecNo() - 1;
}

void TableModel::setCurrentRow(int row)
{
    if (table_ && table_->Active() && row >= 0 && row < table_->RecordCount())
        table_->SetRecNo(row + 1);
}

// A valid parent is a cell, and cells of a flat table have no children.
int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int TableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    // While the table's controls are disabled the model keeps its last shape; rows that went away read empty.
    if (!table_ || !table_->Active() || !index.isValid())
        return QVariant();
    const int field = fieldOfColumn(index.column());
    // The snapshot can have more rows than the table has now, so the row is checked before the
    // table is asked for it.
    if (field < 0 || index.row() >= table_->RecordCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return table_->DisplayTextAt(index.row(), field);
    case SelectedRole:
        return isRowSelected(index.row());
    case IsNullRole:
        return table_->IsNullAt(index.row(), field);
    case Qt::TextAlignmentRole: {
        const FieldType t = table_->Fields(field).DataType();
        if (t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::Float)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const int field = fieldOfColumn(section);
    // The columns may date from an earlier state of the table, so the field number is checked
    // before it is used.
    if (!table_ || field < 0 || field >= table_->FieldCount())
        return QVariant();
    return table_->Fields(field).DisplayLabel();
}

void TableModel::setRowSelected(int row, bool selected)
{
    if (!table_)
        return;
    const Bookmark b = table_->BookmarkAt(row);
    // A row that gives no bookmark cannot be selected, and nothing is announced.
    if (b.isNull())
        return;
    if (selected)
        selected_.insert(b);
    else
        selected_.remove(b);
    rowChanged(row);
}

bool TableModel::isRowSelected(int row) const
{
    // Views ask this for the cells they draw; with nothing selected no bookmark needs to be
    // fetched.
    if (!table_ || selected_.isEmpty())
        return false;
    return selected_.contains(table_->BookmarkAt(row));
}

void TableModel::selectAll()
{
    if (!table_)
        return;
    for (int r = 0; r < table_->RecordCount(); ++r)
        selected_.insert(table_->BookmarkAt(r));
    // The selection covers the table's records, but the change is announced for the rows the views
    // know, which are those of the snapshot.
    if (rows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
}

void TableModel::clearSelection()
{
    selected_.clear();
    if (rows_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
}

QList<Bookmark> TableModel::selectedBookmarks() const
{
    QList<Bookmark> out;
    if (!table_)
        return out;
    // Bookmarks of records that are gone may still be in the set; they are passed over here and
    // not removed. The result comes in the set's own order, not by row.
    for (const Bookmark& b : selected_)
        if (table_->BookmarkValid(b))
            out << b;
    return out;
}

// Compiled here, not with the other meta-objects of the data library: a program that needs only the table
// (the migration tool) then links no other unit of that library.
#include "moc_TableModel.cpp"
