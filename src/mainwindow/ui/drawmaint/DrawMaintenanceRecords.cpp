// The record buttons with their one-step undo, going to a row or a date, the grid's text size and the row editor.
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"

#include "common/DateTime.h"
#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawEntry.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/DatasetEdits.h"
#include "data/ui/GotoRow.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/MainWindow.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// Moves through the draws table, deletes and restores single draws, and changes how the grid shows
// them. A delete keeps the row's values in undoDraw_, and the undo button puts them back once,
// either as a new row or over a draw that has since taken the same date. Both paths end in
// drawsEdited, which queues the save and brings the linked game up to date. The jumps to a row or
// a date only move the cursor, while the row editor reports its changes through a callback to the
// same drawsEdited.
void DrawMaintenance::TableBtnClick(int tag)
{
    Table* t = draws();
    if (!t || !t->Active()) {
        matchLabel_->clear();
        return;
    }
    // Taken before the switch because a delete moves the cursor, and the position is wanted again
    // afterwards.
    const int recNo = t->RecNo();
    switch (tag) {
    case 1:
        t->First();
        break;
    case 2:
        t->Prior();
        break;
    case 6:
        t->Next();
        break;
    case 7:
        t->Last();
        break;
    case 3: {
        if (t->IsEmpty())
            break;
        Beep();
        const QString date = t->FieldByName(QStringLiteral("DATE")).DisplayText();
        if (Prompt().ask(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("Delete draw of : ") + date + QStringLiteral(" ?"), mbYesNo,
                         mbNo) != mbYes)
            break;
        // The values must be copied before Delete, as the row can't be read afterwards. They reach
        // undoDraw_ only once the delete has succeeded, so a failed delete leaves the earlier undo
        // in place.
        const RowValues kept = CurrentRowValues(*t);
        try {
            t->Delete();
        } catch (const std::exception& e) {
            Beep();
            Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                             QStringLiteral("Error deleting record: ") + QString::fromUtf8(e.what()));
            break;
        }
        undoDraw_ = kept;
        refreshGraphsIfWanted();
        // Passes false because refreshGraphsIfWanted has just asked its question; true would ask
        // it a second time.
        drawsEdited(false);
        // Deleting row 4 of 10 leaves 9 records, so the cursor returns to 4. Deleting row 10 of 10
        // fails the test, and the cursor stays where the delete left it.
        if (recNo > 0 && recNo <= t->RecordCount())
            t->SetRecNo(recNo);
        break;
    }
    case 5: {
        if (undoDraw_.empty())
            break;
        const int dateField = t->FieldIndex(QStringLiteral("DATE"));
        // A missing DATE field or a kept row that is too short gives an invalid date, which skips
        // the search and leads to the append below.
        const QVariant date = dateField >= 0 && size_t(dateField) < undoDraw_.size() ? undoDraw_[size_t(dateField)]
                                                                                     : QVariant();
        bool changed = false;
        try {
            if (date.isValid() && t->Locate(QStringLiteral("DATE"), {date})) {
                Beep();
                if (Prompt().ask(MsgKind::Warning, QStringLiteral("Warning"),
                                 QStringLiteral("Last deleted draw") + DrawWordSuffix +
                                     QStringLiteral(" has already been ") +
                                     QStringLiteral("replaced!  Continue and undo?"),
                                 mbYesNo, mbNo) == mbYes) {
                    t->Edit();
                    // Starts after DATE, since the row was found by that very date.
                    SetRowValues(*t, undoDraw_, dateField + 1);
                    t->Post();
                    changed = true;
                }
            } else {
                t->Append();
                SetRowValues(*t, undoDraw_);
                t->Post();
                changed = true;
            }
        } catch (const std::exception& e) {
            // A failure between Edit or Append and Post leaves the row half entered. Cancel ends
            // that state, and saveDraws writes only in Browse.
            if (t->State() != TableState::Browse)
                t->Cancel();
            Beep();
            Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                             QStringLiteral("The deleted draw could not be restored: ") + QString::fromUtf8(e.what()));
        }
        // The undo is used up here even if the user answered No or the restore failed.
        undoDraw_.clear();
        if (changed) {
            drawsEdited(false);
            refreshGraphsIfWanted();
        }
        break;
    }
    default:
        break;
    }
    matchLabel_->clear();
    // Every case that leaves the switch comes through here, so the undo button follows whether a
    // deleted draw is still held.
    recordButton(5)->setEnabled(!undoDraw_.empty());
}

void DrawMaintenance::GotoDatebtnClick()
{
    Table* t = draws();
    if (!t || !t->Active())
        return;
    if (t->IsEmpty()) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("There are no dates/draws in the database!"));
    } else {
        // The search goes by date, so the date index has to be in place first.
        EnsureDateIndex(*t);
        t->FindNearest({QVariant::fromValue(DateTime::fromDate(picker_->date()))});
    }
    matchLabel_->clear();
}

void DrawMaintenance::tbGotoRowClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    Table* t = draws();
    if (!t)
        return;
    try {
        // Unlike the jump to a date, this one opens a closed table itself; an error while opening
        // ends in the message below.
        if (!t->Active())
            OpenDrawDataset(*t);
        TFrmGoto dlg(*t, CurrentGame.GameName, &form_);
        if (dlg.exec() != QDialog::Accepted)
            return;
        form_.repaint();
        GotoDrawRow(*t, dlg.RowNumber());
        if (model_ && model_->currentRow() >= 0) {
            // Keeps the user's column. Without a current cell the column is -1, which becomes 0.
            const int column = std::max(0, grid_->currentIndex().column());
            grid_->setCurrentIndex(model_->index(model_->currentRow(), column));
        }
    } catch (const std::exception& e) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), QString::fromUtf8(e.what()));
    }
}

void DrawMaintenance::FontSizeSelection(QObject* sender)
{
    // The text sizes apply to the draws grid alone (the smaller ones are a choice made for it), until the window
    // lays itself out again.
    const int size = Tag(sender);
    if (size < 6)
        return;
    // Changing a copy of the present font keeps its family and style; only the size differs.
    QFont f = grid_->font();
    f.setPointSize(size);
    grid_->setFont(f);
}

void DrawMaintenance::mnEditRowsClick()
{
    Table* t = draws();
    if (!CurrentGame.GameLoaded || !t)
        return;
    DrawRowsEditing game;
    game.gameName = CurrentGame.GameName;
    game.drawDateFormat = GetDrawDateFormat();
    game.shape = ShapeOf(CurrentGame);
    // The flag from the editor becomes askRefresh, so the question about the graphs follows
    // deleted or restored rows, while other edits are just saved and announced.
    EditDrawRows(*t, game, &form_, [this](bool deletedOrRestored) { drawsEdited(deletedOrRestored); });
}
