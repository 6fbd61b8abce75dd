// The import of draws from a file, the clipboard window and the grids' pop-up menu.
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"

#include "common/GameRecord.h"
#include "data/ClipboardLines.h"
#include "data/DataModule.h"
#include "data/GameSession.h"
#include "data/table/Table.h"
#include "data/ui/ClipboardForm.h"
#include "data/ui/HttpGetForm.h"
#include "data/ui/ImportDrawsForm.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/ui/DrawSelect.h"

#include <QMenu>
#include <QTabWidget>
#include <QTableView>

namespace {
// Positions of tabs in PageControl1, which have to match the order of its pages.
constexpr int PerformancePageIndex = 1;
constexpr int DrawMaintenancePageIndex = 3;
}

void DrawMaintenance::mnImportDrawsFileClick()
{
    Table* t = draws();
    if (!CurrentGame.GameLoaded || !t)
        return;
    TfrmImportDraws dlg(*t, ShapeOf(CurrentGame), &form_);
    dlg.exec();
    // The dialog's own flag decides, not the result of exec, so draws that were stored count
    // however the dialog was closed. Without new draws the table, counts and dates are left as
    // they are.
    if (!dlg.drawsUpdated())
        return;
    TableOnButtonClick();
    drawsEdited(true);
    form_.ShowDrawCount();
    form_.ShowLastDrawDate();
}

void DrawMaintenance::mnUpdDrawsInternetClick()
{
    if (!DataModule2)
        return;
    THttpGetForm dlg(*DataModule2, &form_);
    // Both signals are connected before exec because they are handled while the dialog is still
    // open. The dialog lives on the stack, so the connections end with this method.
    connect(&dlg, &THttpGetForm::drawsStored, this, [this](const QString& game) { SyncLinkedGameBonus(game); });
    connect(&dlg, &THttpGetForm::openGameDrawsChanged, this, [this] {
        // The merge lifted the draws' range to see every stored date: the stored filter goes back on.
        TableOnButtonClick();
        GameSession::instance().notifyDrawsChanged();
        QAction* refresh = form_.command(Cmd::mnRefreshGraphs);
        if (refresh->isEnabled())
            refresh->trigger();
        form_.ShowDrawCount();
        form_.ShowLastDrawDate();
    });
    dlg.exec();
}

// The open page picks the table: on the performance page the abbreviated one when its page is
// active, else the combinations if the first inner tab is open; on the maintenance page the draws.
// Elsewhere nothing happens. Only changed draws need the displays brought up to date.
void DrawMaintenance::mnClipBoardCombsClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    const ClipboardGame game = ClipboardGameOf(CurrentGame, GetDrawDateFormat());
    const int page = form_.PageControl1()->currentIndex();
    if (page == PerformancePageIndex) {
        if (!DataModule2)
            return;
        if (CurrentGame.AbbrPageActive)
            EditCombinationsAsText(*DataModule2->TblAbbr, game, &form_);
        else if (form_.PageControl2()->currentIndex() == 0)
            EditCombinationsAsText(*DataModule2->TblComb, game, &form_);
    } else if (page == DrawMaintenancePageIndex) {
        Table* t = draws();
        if (t && EditDrawsAsText(*t, game, &form_)) {
            TableOnButtonClick();
            drawsEdited(true);
            form_.ShowDrawCount();
            form_.ShowLastDrawDate();
        }
    }
}

void DrawMaintenance::PopMenTxtPopup(int gridTag)
{
    TForm1& f = form_;
    const bool drawsGrid = gridTag == 2;
    // The tag records which grid opened the menu, 2 for the draws grid and 1 for another.
    // mnGetNumDrawsClick and mnGetNumGridClick read it later from their sender, so it must be set
    // before the menu is shown.
    SetTag(f.command(Cmd::mnGetNumDraws), drawsGrid ? 2 : 1);
    SetTag(f.command(Cmd::mnGetNumGrid), drawsGrid ? 2 : 1);
    f.command(Cmd::mnCheckNumbers)->setVisible(!drawsGrid);
    f.command(Cmd::mnGetTopNums)->setVisible(!drawsGrid);
    f.command(Cmd::mnNumbersUsed)->setVisible(!drawsGrid);
    f.command(Cmd::mnEditRows)->setVisible(drawsGrid);
    f.command(Cmd::ImportDrawsfromafile1)->setVisible(drawsGrid);
    if (drawsGrid) {
        f.command(Cmd::mnPBOptions2)->setVisible(false);
        f.command(Cmd::mnClipBoardCombs)->setVisible(true);
        // The commands below depend on complete systems and the performance page, so the draws
        // grid leaves here, after setting the two visibilities they share.
        return;
    }
    f.enableCommand(Cmd::mnCheckNumbers, f.completeSystems()->CombsFileCount() > 0);
    f.command(Cmd::mnPBOptions2)->setVisible(CurrentGame.BonusIsPB);
    const bool performance = f.PageControl1()->currentIndex() == PerformancePageIndex;
    f.command(Cmd::mnClipBoardCombs)
        ->setVisible(performance && (f.PageControl2()->currentIndex() == 0 || CurrentGame.AbbrPageActive));
}

void DrawMaintenance::openGridPopup(const QPoint& pos)
{
    // The menu is prepared first, as popup shows it with the states its commands have at that
    // moment. The position counts from the viewport, not from the grid's frame with its headers.
    PopMenTxtPopup(Tag(grid_));
    form_.PopMenTxt()->popup(grid_->viewport()->mapToGlobal(pos));
}

void DrawMaintenance::mnGetNumDrawsClick(QObject* sender)
{
    Table* t = draws();
    if (!CurrentGame.GameLoaded || !t)
        return;
    // Tag 2 sends the chosen draw to the ticket panel of this page, another tag to that of the
    // complete systems.
    if (Tag(sender) == 2)
        SelectDrawToPanel(&form_, *t, *ticketPanel2_, false);
    else
        SelectDrawToPanel(&form_, *t, *form_.completeSystems()->TicketPanel1(), true);
}

void DrawMaintenance::mnGetNumGridClick(QObject* sender)
{
    if (!CurrentGame.GameLoaded)
        return;
    // From the draws grid this command does the same as mnGetNumDraws; from another grid it offers
    // the stored combinations.
    if (Tag(sender) == 2) {
        mnGetNumDrawsClick(sender);
        return;
    }
    if (DataModule2)
        SelectCombinationToPanel(&form_, *DataModule2->TblComb, *form_.completeSystems()->TicketPanel1(), true);
}
