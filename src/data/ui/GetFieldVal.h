#pragma once
#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;
class Table;
class TableModel;

// "Get Value...": the values of one field of a table file, with an incremental search; OK or a double-click
// in the grid picks the current row's value.
class TdlgGetVal : public QDialog {
    Q_OBJECT
public:
    // Opens its own table on the file and shows only `field`; raises TableError when the file cannot be read
    // or has no such field.
    TdlgGetVal(const QString& tableFile, const QString& field, QWidget* parent = nullptr);
    ~TdlgGetVal() override;

    // The current row's text; "NULL" for an empty value of a field that is neither text nor binary.
    QString ChosenValue() const;
    void edSearchValChange();
    Table& table() { return *table_; }

    QLineEdit* edSearchVal = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    std::unique_ptr<Table> table_;
    TableModel* model_ = nullptr;
    QString field_;
};

// Runs the picker on `table` (a file; inside `database` when relative) for `field`. `value` is emptied first
// and holds the chosen value on true. The database, table and field names go to the debug log. Errors while
// the file is opened are raised (TableError).
bool PickFieldValue(const QString& database, const QString& table, const QString& field, QString& value,
                    Table* dataset = nullptr, QWidget* parent = nullptr);
