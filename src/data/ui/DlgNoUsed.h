#pragma once
#include "common/NumberList.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class Table;

// "Numbers found in the system": the numbers a combination table uses, with how often each occurs.
class TDlgNoUsed : public QDialog {
    Q_OBJECT
public:
    explicit TDlgNoUsed(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* cbxAddToPanel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

// The number panel the found numbers go to: its standard picks, its variable picks and how to set them.
struct NumberPanelPicks {
    std::function<TSmallIntArray()> picks;
    std::function<TSmallIntArray()> varPicks;
    std::function<void(const TSmallIntArray&)> setVarPicks;
};
// A panel's picks through its Picks / VarPicks / SetVarPicks (TTicketPanel and its model).
template <class Panel>
NumberPanelPicks PanelPicksOf(Panel& panel)
{
    return {[&panel] { return panel.Picks(); }, [&panel] { return panel.VarPicks(); },
            [&panel](const TSmallIntArray& list) { panel.SetVarPicks(list); }};
}

// Shows the numbers of the table's COMBS texts (ascending when `sorted`; with limit > 0 the walk stops after the
// first row holding that many numbers) and their frequencies. OK with "Add Number to the Number-Panel" checked
// adds them to the panel's variable numbers, leaving out its standard picks. True when numbers were added.
bool ShowNumbersUsed(Table& dataset, const NumberPanelPicks& panel, bool sorted, int limit, QWidget* parent = nullptr);
