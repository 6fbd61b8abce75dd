#pragma once
#include "common/NumberList.h"

#include <QDialog>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class TTicketPanel;
class TypedNumberBoxes;

// A modal dialog that picks a set of numbers on a board of its own: the title, the board, "S&et All",
// "&Random", the count ("n Total Numbers"), the set as text, a note, OK and "&Cancel", and a row of its own
// options. The Powerball pool picks variable numbers (right click), the multi-system number set standard ones.
// Only OK changes anything.
class TPickSetDlg : public QDialog {
    Q_OBJECT
public:
    enum class Picks { Standard, Variable };
    TPickSetDlg(Picks picks, const TTicketPanel* mainPanel, QWidget* parent = nullptr);

    TSmallIntArray Set() const;
    void SetSet(const TSmallIntArray& set);

    QLabel* LblMain = nullptr;
    TTicketPanel* Panel = nullptr;
    QPushButton* SetAllBtn = nullptr;
    QPushButton* btnRandom = nullptr;
    QLabel* lblTot = nullptr;
    QLineEdit* MemDisplay = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    // The board takes the main board's columns, flat buttons and transposition (the game's when none).
    void setUpBoard(int lowest, int highest, const QString& hint);
    // Every number from the lowest to the highest.
    void SetAllBtnClick();
    // The row below the board where a dialog puts its own options.
    QGridLayout* options() const { return options_; }

private:
    void panelClick();

    Picks picks_;
    const TTicketPanel* mainPanel_;
    QGridLayout* options_ = nullptr;
    TypedNumberBoxes* typed_ = nullptr;
};
