#pragma once
#include "common/GameShape.h"
#include "panels/PanelFill.h"

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;
class TTicketPanel;

// "Select Top Graphs": one line per top list of the draw analysis with its numbers; the ticked lists' numbers
// become a board's variable picks, replacing them or added to them.
class TDlgGetTopNums : public QDialog {
    Q_OBJECT
public:
    TDlgGetTopNums(const TopLists& lists, int topMax, const GameShape& shape, QWidget* parent = nullptr);

    // The lines ticked, in line order.
    std::vector<int> tickedLines() const;
    bool addToPanel() const;

    QListWidget* lines() const { return lines_; }
    QCheckBox* ckAddNumbers() const { return add_; }
    QPushButton* allButton() const { return all_; }
    QPushButton* clearButton() const { return clear_; }

private:
    void tickAll(bool on);

    QListWidget* lines_ = nullptr;
    QCheckBox* add_ = nullptr;
    QPushButton* all_ = nullptr;
    QPushButton* clear_ = nullptr;
};

// The dialog for a board; on OK the ticked lists' numbers become its variable picks. True when they did.
bool TopNumbersToPanel(QWidget* caller, TTicketPanel& board, const TopLists& lists, int topMax, const GameShape& shape);
