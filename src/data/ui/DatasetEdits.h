#pragma once
#include "common/GameShape.h"
#include "data/TableCommit.h"

#include <QDialog>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QTableView;
class QToolButton;
class Table;
class DrawRowsModel;

// What the row editor knows of the open game (copies taken by the host).
struct DrawRowsEditing {
    QString gameName;
    QString drawDateFormat = QStringLiteral("mm/dd/yy");
    GameShape shape;   // checks typed values; DrawsPerDay > 1 shows the time of the dates
};

// "Delete / Edit Rows": deletes one or many selected rows of the draws table with an undo of the deletions,
// and, with "Allow editing", lets the cells be corrected in place (each typed value checked as the game
// requires). Every change of the rows is told through rowsChanged, after which the host updates the linked game
// (and, after a delete or an undo, asks about refreshing the graphs).
class TFrmDatasetEdits : public QDialog {
    Q_OBJECT
public:
    TFrmDatasetEdits(Table& table, const DrawRowsEditing& game, QWidget* parent = nullptr);
    ~TFrmDatasetEdits() override;

    // The deleted rows kept for Undo, in the order deleted; every value in its own field.
    const std::vector<RowValues>& UndoRows() const { return undoRows_; }

    QTableView* DBGrid1 = nullptr;
    QCheckBox* cbxAllowEdits = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
    QToolButton* navFirst = nullptr;
    QToolButton* navPrior = nullptr;
    QToolButton* navNext = nullptr;
    QToolButton* navLast = nullptr;
    QToolButton* navEdit = nullptr;
    QToolButton* navPost = nullptr;
    QToolButton* navCancel = nullptr;
    QMenuBar* menuBar = nullptr;
    QMenu* mnFile = nullptr;
    QAction* mnSelectAll = nullptr;
    QAction* mnSelectUp = nullptr;
    QAction* mnSelectDown = nullptr;
    QAction* mnInvert = nullptr;
    QAction* mnDeselect = nullptr;
    QAction* mnUndo = nullptr;
    QAction* mnClose = nullptr;

signals:
    // Rows were deleted or restored (true), or a cell was corrected (false).
    void rowsChanged(bool deletedOrRestored);

public slots:
    void btnDeleteClick();
    void mnUndoClick();
    void cbxAllowEditsClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    enum class Pick { All, Up, Down, Invert, None };
    void select(Pick pick);
    int currentRow() const;
    QList<int> selectedRows() const;
    void placeAtRightOfParent();
    void setDateColumnFormat(bool withTime);
    void sizeColumns();

    Table& table_;
    DrawRowsEditing game_;
    DrawRowsModel* model_ = nullptr;
    std::vector<RowValues> undoRows_;
    QString dateFormatBefore_;
    int dateWidthBefore_ = 0;
};

// Runs the row editor modally on the table when it is open; `rowsChanged` runs after every change of the rows
// (with true after a delete or an undo, false after a corrected cell).
void EditDrawRows(Table& table, const DrawRowsEditing& game, QWidget* parent,
                  const std::function<void(bool deletedOrRestored)>& rowsChanged);
