#pragma once
#include "panels/PanelFill.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QTableView;
class TTicketPanel;
class Table;
class TableModel;

// The chooser of a draw or a combination row for a number board: a read-only grid of the table, OK and Cancel,
// a line with the sum and odd/even count of the row under the cursor, and (where the caller offers it) "Place
// numbers on Number-Panel During Selection", which puts every row stepped onto on the board at once.
class TFrmDrawSelect : public QDialog {
    Q_OBJECT
public:
    enum class Rows { Draws, Combinations };
    TFrmDrawSelect(Table& table, Rows rows, TTicketPanel& board, bool offerLivePlacing, QWidget* parent = nullptr);

    // The numbers of a grid row as the board takes them.
    PanelNumbers numbersOfRow(int row) const;
    // The row under the cursor went on the information line (and on the board with the check box ticked).
    void rowChosen(int row);
    // OK: the current row onto the board; false without one.
    bool putCurrentRow();

    QTableView* DBGDraws() const { return grid_; }
    QCheckBox* ckBNumToTPnl() const { return live_; }
    QLabel* pnlSumInfo() const { return info_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Table& table_;
    Rows rows_;
    TTicketPanel& board_;
    TableModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QCheckBox* live_ = nullptr;
    QLabel* info_ = nullptr;
};

// A draw of the draws table onto the board (caption "Draw" + DrawWordSuffix + "s of " + the game); true when one
// was put there. Nothing happens while the table is closed.
bool SelectDrawToPanel(QWidget* caller, Table& draws, TTicketPanel& board, bool offerLivePlacing);
// A row of a combination table onto the board (caption "Numbers").
bool SelectCombinationToPanel(QWidget* caller, Table& table, TTicketPanel& board, bool offerLivePlacing);
