#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"
#include "data/DatasetUtils.h"

#include <QDialog>
#include <vector>

class QTableWidget;
class QTableWidgetItem;
class QTimer;
class QWidget;
class NumberMapping;
class Table;

// "Number Replacement": every number used in a combination table with its frequency and a replacement typed next
// to it (a second grid for the Powerball-style bonus numbers of B). OK rewrites the table in place and maps the
// standard and variable numbers of the board the system was built from.
class TfrmReplacer : public QDialog {
    Q_OBJECT
public:
    // `sorted`: the numbers listed ascending, else in the order first seen.
    TfrmReplacer(Table& table, const GameShape& shape, bool sorted, QWidget* parent = nullptr);

    QTableWidget* SGridReplacer() const { return grid_; }
    QTableWidget* SGridReplacer2() const { return bonusGrid_; }
    QWidget* pnlReplacer2() const { return bonusPanel_; }
    // The delayed check of edited cells (500 ms, single shot); Timer1Timer runs it at once.
    QTimer* Timer1() const { return timer_; }
    void Timer1Timer();

    // The pairs old -> new of a grid: rows whose replacement is not empty and differs from the number.
    NumberMapping mappingOf(const QTableWidget* grid) const;

    // OK: refuses (with the row named) a mapping under which a row would hold a number twice; else rewrites the
    // table and maps the board's numbers. True when the dialog may close.
    bool ApplyReplacements(TSmallIntArray& standard, TSmallIntArray& variable);

    void accept() override;
    // The board's numbers that OK maps (set by ReplaceNumbers).
    void setPanelNumbers(TSmallIntArray* standard, TSmallIntArray* variable);
    // Rows of the table rewritten by OK.
    int rowsChanged() const { return rowsChanged_; }

protected:
    void showEvent(QShowEvent* event) override;   // FormShow

private:
    struct PendingEdit {
        QTableWidget* grid;
        int row;
    };
    void fill(QTableWidget* grid, const TSmallIntArray& numbers, const QList<NumberCount>& counts);
    void cellChanged(QTableWidget* grid, QTableWidgetItem* item);
    void check(const PendingEdit& edit);

    Table& table_;
    GameShape shape_;
    QTableWidget* grid_ = nullptr;
    QTableWidget* bonusGrid_ = nullptr;
    QWidget* bonusPanel_ = nullptr;
    QTimer* timer_ = nullptr;
    std::vector<PendingEdit> pending_;
    bool checking_ = false;
    TSmallIntArray* standard_ = nullptr;
    TSmallIntArray* variable_ = nullptr;
    int rowsChanged_ = 0;
};

// Opens the dialog over the table; on OK the table is rewritten and `standard` / `variable` (the board's numbers)
// mapped. True when anything was replaced. The abbreviated tab:
//   TSmallIntArray s = panel.Picks(), v = panel.VarPicks();
//   if (ReplaceNumbers(this, *DataModule2->TblAbbr, ShapeOf(CurrentGame), s, v, sorted)) {
//       panel.SetPicks(s); panel.SetVarPicks(v); }
bool ReplaceNumbers(QWidget* parent, Table& table, const GameShape& shape, TSmallIntArray& standard,
                    TSmallIntArray& variable, bool sorted);
