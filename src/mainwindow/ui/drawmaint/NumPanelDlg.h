#pragma once
#include <QDialog>

class QAbstractButton;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class TTicketPanel;
class TableModel;

// The floating number panel of the draws grid: a stay-on-top board that writes a bonus number (or a playing
// card) into the selected bonus cell of the draws grid. Created once and shown, not modally, by a double click
// on a bonus cell; Close hides it.
class TNumPanelDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNumPanelDlg(QWidget* mainWindow);

    // The grid whose selected cell takes the numbers.
    void setGrid(QTableView* grid, TableModel* model);
    // Moves to the main window's top left corner and sets the board up for the open game.
    void prepare(bool flatButtons);

    QString CardRank;   // "", "A", "J", "Q" or "K"
    QString CardSuit;   // "", "H", "S", "D" or "C"

    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    TTicketPanel* TicketPanel3 = nullptr;
    QWidget* pnlCard = nullptr;
    QToolButton* rankButton(int i) const { return ranks_[i]; }   // 0..3: A J Q K
    QToolButton* suitButton(int i) const { return suits_[i]; }   // 0..3: H S D C
    QPushButton* btnInsert = nullptr;
    QPushButton* btnClose = nullptr;

signals:
    // A value was stored in the selected cell.
    void bonusInserted();

public slots:
    void btnInsertClick();

private:
    void enableInsert();
    void rankClicked(int i);
    void suitClicked(int i);
    void releaseCards();
    bool cardRowShown() const;

    QWidget* mainWindow_;
    QTableView* grid_ = nullptr;
    TableModel* model_ = nullptr;
    QToolButton* ranks_[4] = {};
    QToolButton* suits_[4] = {};
};
