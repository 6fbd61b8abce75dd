#pragma once
#include "data/table/Table.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>
#include <vector>

// The grid model over a table: one row per record of the table's view, one column per visible field (label as
// header). It follows the table's control notices, so it repaints once after work done with controls disabled
// and shows a steady picture meanwhile. Selected rows are kept as bookmarks, so a selection survives sorting,
// filtering and deletes of other rows.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SelectedRole = Qt::UserRole + 1;   // bool: the row is selected
    static constexpr int IsNullRole = Qt::UserRole + 2;     // bool: the cell holds no value

    explicit TableModel(Table* table, QObject* parent = nullptr);

    Table* table() const { return table_; }
    int fieldOfColumn(int column) const;   // the table's field number shown in a column; -1 when none
    int columnOfField(int field) const;    // -1 when hidden
    int currentRow() const;                // the table's cursor as a row; -1 without a current record
    void setCurrentRow(int row);           // moves the table's cursor

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Multi-row selection.
    void setRowSelected(int row, bool selected);
    bool isRowSelected(int row) const;
    void selectAll();
    void clearSelection();
    QList<Bookmark> selectedBookmarks() const;   // those still in the table's view
    bool isSelected(Bookmark bookmark) const { return selected_.contains(bookmark); }
    void deselect(Bookmark bookmark) { selected_.remove(bookmark); }
    int selectedCount() const { return int(selectedBookmarks().size()); }

signals:
    void currentRowChanged(int row);

private:
    void refresh();
    void rowChanged(int row);
    void rowInserted(int row);

    QPointer<Table> table_;
    std::vector<int> columns_;   // field numbers of the visible fields
    int rows_ = 0;
    QSet<Bookmark> selected_;
};
