#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class Table;
class TableModel;

// A read-only grid over any table, with First / Prior / Next / Last and the record count. The table stays bound
// until Close.
class TfrmShowDset : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowDset(Table& table, QWidget* parent = nullptr);

    QTableView* grdStat = nullptr;
    QToolButton* btnFirst = nullptr;
    QToolButton* btnPrior = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnLast = nullptr;
    QLabel* lblCount = nullptr;
    QPushButton* btnClose = nullptr;

    TableModel* model() const { return dsStat_; }

public slots:
    // Unbinds the grid from the table and closes.
    void CloseClick();

private:
    void move(void (*step)(Table&));
    void showCurrent();

    Table& table_;
    TableModel* dsStat_ = nullptr;
};

// Shows the table in the viewer (modal) from its first record, with its record count + " Records".
void ShowDataset(Table& table, QWidget* parent = nullptr);
