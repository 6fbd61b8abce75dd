#pragma once
#include "data/ClipboardLines.h"

#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class Table;

// "Select/Copy Numbers": the rows of a combination table or of the draws table as text lines, to copy to the
// clipboard or to edit and paste; OK stores the edited lines in place of the rows (ClipboardLines.h), Cancel
// leaves the table alone.
class TFrmCombClpBoard : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Combinations, Draws };

    TFrmCombClpBoard(Table& table, Mode mode, const ClipboardGame& game, QWidget* parent = nullptr);

    // The result of OK (empty before).
    const ClipboardResult& result() const { return result_; }
    Mode mode() const { return mode_; }

    QPlainTextEdit* RedCombs = nullptr;
    QLabel* lblRowCount = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QMenu* pMenClipBoard = nullptr;
    QAction* mnCut = nullptr;
    QAction* mnCopy = nullptr;
    QAction* mnPaste = nullptr;
    QAction* mnSelectAll = nullptr;
    QAction* mnDelete = nullptr;

signals:
    // OK replaced the rows of the table.
    void rowsReplaced();

public slots:
    void OKBtnClick();
    void pMenClipBoardPopup();

private:
    void fill();
    void RedCombsChange();
    int lineCount() const;

    Table& table_;
    Mode mode_;
    ClipboardGame game_;
    ClipboardResult result_;
};

// Shows the rows of a combination table (complete, abbreviated or multi-system) as lines, modally. True when OK
// replaced the table's rows.
bool EditCombinationsAsText(Table& combs, const ClipboardGame& game, QWidget* parent = nullptr);
// The same for the draws table. True when OK replaced the draws: the host then updates the linked game's draws
// and refreshes the graphs.
bool EditDrawsAsText(Table& draws, const ClipboardGame& game, QWidget* parent = nullptr);
