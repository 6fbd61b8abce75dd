/*
 * Puts the Quick Pick Center and the 3 and 4 sheet on their pages and connects them, with the draw
 * listing, to the main window's commands. Clicks arrive through handlers set in the constructor,
 * often several commands to one method, told apart by the sender's tag. Button states are worked
 * out again from the sheets after each change. CurrentGame.JobTag names the job in progress,
 * wheelLocked_ blocks the commands during a 3 or 4 wheel, and calculatedMode marks a run whose
 * pages are shown on the ticket sheet.
 */
#include "mainwindow/ui/DigitPages.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/Pick34Page.h"
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"
#include "analysis/DrawFilter.h"
#include "analysis/ui/FilterDlg.h"
#include "mainwindow/ui/QuickPickPage.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "mainwindow/ui/performance/SheetCommands.h"
#include "panels/ui/P3P4Panel.h"
#include "panels/ui/TenNumPanel.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"
#include "slipprint/ui/ListingPrint.h"
#include "slipprint/ui/SlipPrinting.h"
#include "wheels/CombinationsThread.h"
#include "wheels/ui/Pick34Sheet.h"
#include "wheels/ui/QuickPickCenter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <exception>

using namespace sheet_commands;

namespace {
const QString PrintErrorCaption = QStringLiteral("Error");

// The 3 and 4 page's commands that run All_3_and_4_Clicks.
constexpr Cmd Pick34Commands[] = {Cmd::N33,        Cmd::N43,        Cmd::N34,          Cmd::N44,       Cmd::N36,
                                  Cmd::N46,        Cmd::WheelGroup1, Cmd::N35,         Cmd::N45,       Cmd::WheelGroup2,
                                  Cmd::LeftSide1,  Cmd::Rightside1, Cmd::BothSides1,   Cmd::MnTaken3,  Cmd::MnTaken4,
                                  Cmd::TBClearP3,  Cmd::tbPrintP3,  Cmd::TBClearLastP3, Cmd::tbCombP3, Cmd::tbPrintBoth,
                                  Cmd::tbCombP4,   Cmd::TBClearP4,  Cmd::tbPrintP4,    Cmd::TBClearLastP4};

// The combinations of the complete/partial table, in table order.
QStringList CombinationLines()
{
    // The list is also the error report: no data module, no COMBS field or a failing table all
    // give an empty one.
    QStringList lines;
    if (!DataModule2)
        return lines;
    Table& table = *DataModule2->TblComb;
    try {
        // A table opened here stays open afterwards.
        if (!table.Active())
            table.Open();
        const int combs = table.FieldIndex(QStringLiteral("COMBS"));
        if (combs < 0)
            return lines;
        const int count = table.RecordCount();
        lines.reserve(count);
        for (int row = 0; row < count; ++row)
            lines << table.ValueAt(row, combs).toString();
    } catch (const std::exception&) {
        // Rows read before the failure are dropped, so no partial list is taken for a full one.
        lines.clear();
    }
    return lines;
}
}

DigitPages::DigitPages(TForm1& form)
    : QObject(&form)
    , form_(form)
{
    center_ = new TQuickPickCenter;
    form.quickPickPage()->setContent(center_);
    // The widgets are filed under their FormControl ids, by which the window finds them, for
    // example as keys in the resize layout.
    form.setControl(FormControl::TicketSheet1, center_->TicketSheet1());
    connect(center_->TicketSheet1(), &TTicketSheet::OnClick, this, &DigitPages::TicketSheet1Click);

    sheet_ = new TPick34Sheet;
    form.pick34Page()->setContent(sheet_);
    form.setControl(FormControl::P3Memo, sheet_->P3Memo());
    form.setControl(FormControl::P4Memo, sheet_->P4Memo());
    form.setControl(FormControl::P3P4Panel1, sheet_->P3P4Panel1());
    form.setControl(FormControl::P3P4Panel2, sheet_->P3P4Panel2());
    form.setControl(FormControl::P3Label, sheet_->P3Label());
    form.setControl(FormControl::P4Label, sheet_->P4Label());
    form.setControl(FormControl::P3StatusLabel, sheet_->P3StatusLabel());
    form.setControl(FormControl::P4StatusLabel, sheet_->P4StatusLabel());
    form.setControl(FormControl::TenNumPanel1, sheet_->TenNumPanel1());
    form.setControl(FormControl::EdP34WheelGrp, sheet_->EdP34WheelGrp());
    form.setControl(FormControl::TenNumLabel, sheet_->TenNumLabel());
    form.setControl(FormControl::WheelGrpLabel, sheet_->WheelGrpLabel());
    connect(sheet_, &TPick34Sheet::stateChanged, this, &DigitPages::updatePick34Commands);
    // Undoes what All_3_and_4_Clicks set when the wheel started: the lock on the commands and the
    // job tag.
    connect(sheet_, &TPick34Sheet::wheelDone, this, [this] {
        EnableWheelUI(true);
        CurrentGame.JobTag.clear();
    });

    form.setCommandHandler({Cmd::MnPrintTickets, Cmd::tbPrintPanels}, [this](QObject*) { tbPrintPanelsClick(); });
    // The numbers of both pages share this handler, and the sender's tag says which of them to
    // print.
    form.setCommandHandler({Cmd::Paper2, Cmd::tbPrintPnlsNum, Cmd::Paper1, Cmd::tbPrintNum},
                           [this](QObject* sender) { PrintNumbersOnPaper(Tag(sender)); });
    form.setCommandHandler({Cmd::mnCalcNum, Cmd::tbSmart}, [this](QObject*) { tbSmartClick(); });
    form.setCommandHandler({Cmd::MnQuickAll, Cmd::QuickAllButton}, [this](QObject*) { QuickButtonClick(); });
    form.setCommandHandler({Cmd::MnClearAll, Cmd::ClearAllButton}, [this](QObject*) { ClearButtonClick(); });
    // The handler keeps no id, since the tag of the clicked item or button carries the choice.
    for (Cmd id : Pick34Commands)
        form.setCommandHandler({id}, [this](QObject* sender) { All_3_and_4_Clicks(Tag(sender)); });
    form.setCommandHandler({Cmd::MnPrintDrawings, Cmd::tbPrintDrawings}, [this](QObject*) { tbPrintDrawingsClick(); });
    // Not among Pick34Commands: stopping goes straight to the sheet, past the tag switch.
    form.setCommandHandler({Cmd::tbWheelTerm}, [this](QObject*) { sheet_->tbWheelTermClick(); });

    if (CompleteSystems* systems = form.completeSystems()) {
        // A calculated run hands its pages over through this callback, which overwrites the picks
        // on the ticket sheet.
        systems->showCalculatedPage = [this](const TSmallIntArray& numbers, const QString& statusText) {
            center_->TicketSheet1()->SetPicks(numbers);
            form_.setStatusText(1, statusText);
        };
    }
    // Both are called once by hand, as no signal has come yet and the buttons need their first
    // state.
    TicketSheet1Click();
    updatePick34Commands();
}

// --- Quick Pick Center -----------------------------------------------------------------------------------------

void DigitPages::TicketSheet1Click()
{
    // The print commands follow the sheet: one pick is enough to enable them, none disables them.
    const bool any = !center_->TicketSheet1()->Picks().IsEmpty();
    for (Cmd id : {Cmd::tbPrintPanels, Cmd::MnPrintPanels, Cmd::MnPrintTickets, Cmd::Paper2, Cmd::tbPrintPnlsNum})
        enable(form_, id, any);
}

// Ends a calculated run before the ticket sheet is changed by hand. It does nothing unless
// combinations are running in calculated mode, so an ordinary system run goes on undisturbed.
void DigitPages::endCalculatedRun(bool touchPauseButtons)
{
    CompleteSystems* systems = form_.completeSystems();
    if (!systems || !CurrentGame.CombinationsRunning || !systems->calculatedMode)
        return;
    systems->calculatedMode = false;
    if (TCombinationsThread* run = systems->CombThread(); run && !run->hasEnded()) {
        // The stop mark and the cancellation come before resume(), so a paused run wakes up with
        // both already in place.
        systems->slipRun().PrintStopped = true;
        run->cancel();
        run->resume();
    }
    if (touchPauseButtons) {
        show(form_, Cmd::TBStopComb, true);
        show(form_, Cmd::TBGoComb, false);
    }
    form_.ShowDrawCount();
}

void DigitPages::QuickButtonClick()
{
    // First the run, then the picks: a run still going could write its next page over the new
    // ones.
    endCalculatedRun(true);
    center_->TicketSheet1()->QuickPickAll();
}

void DigitPages::ClearButtonClick()
{
    endCalculatedRun(false);
    center_->TicketSheet1()->ClearAll();
}

void DigitPages::tbPrintPanelsClick()
{
    // The picks are copied before the printer dialog opens, so what was checked for being empty is
    // also what gets printed.
    const TSmallIntArray picks = center_->TicketSheet1()->Picks();
    if (picks.IsEmpty())
        return;
    if (ConfirmPrinter(SlipPrinterDevice(), &form_, printDialog, CurrentGame.GameName + QStringLiteral(" tickets")))
        PrintTicketSheet(picks);
}

bool DigitPages::printListing(const ListingPages& pages, bool fixedPitch, const QString& documentName)
{
    return PrintListingWithDialog(&form_, pages, fixedPitch, printDialog, documentName);
}

// Tag 22 prints the boards of the Quick Pick Center. Other tags print the Performance panel's
// picks as a heading, followed by the combinations table.
void DigitPages::PrintNumbersOnPaper(int tag)
{
    if (!CurrentGame.GameLoaded)
        return;
    if (tag == 22) {
        const QStringList boards = center_->boardLines();
        if (boards.isEmpty())
            return;
        PrintSheetOnPaper(&form_, CurrentGame.GameName, boards, printDialog);
        return;
    }
    CompleteSystems* systems = form_.completeSystems();
    if (!systems)
        return;
    TTicketPanel* panel = systems->TicketPanel1();
    const QString crlf = QStringLiteral("\r\n");
    // For 7 standard and 2 variable picks the heading has a blank line, "  7 Standard Numbers :
    // ...", "  2 Variable Numbers : ...", another blank line and "  Combinations: ".
    const QString title = crlf + QStringLiteral("  ") + QString::number(panel->Picks().Count()) +
                          QStringLiteral(" Standard Numbers : ") + panel->PicksAsString() + crlf +
                          QStringLiteral("  ") + QString::number(panel->VarPicks().Count()) +
                          QStringLiteral(" Variable Numbers : ") + panel->VarPicksAsString() + crlf + crlf +
                          QStringLiteral("  Combinations: ") + crlf;
    // If the table cannot be read the list is empty, and the heading is still passed on.
    const QStringList lines = CombinationLines();
    PrintLinesOnPaper(&form_, title, 6, lines, printDialog);
}

// Keeps exactly one of the two buttons in view. tbSmartClick passes true after pausing a run and
// false after starting or resuming one.
void DigitPages::ShowStopGoButtons(bool on)
{
    show(form_, Cmd::TBStopComb, on);
    show(form_, Cmd::TBGoComb, !on);
}

// One button drives the whole calculated run. With no live run it starts one, while one is running
// it pauses it, and while one is paused it goes on to the next page or, after the last, finishes.
void DigitPages::tbSmartClick()
{
    CompleteSystems* systems = form_.completeSystems();
    if (!CurrentGame.GameLoaded || !systems)
        return;
    if (CurrentGame.DrawCount <= 0) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("There no draws in the database to calculate"));
        return;
    }
    // Mode and job tag are set before the run is looked up, so they hold for a new run from its
    // start.
    systems->calculatedMode = true;
    CurrentGame.JobTag = QStringLiteral("Calculated");
    systems->slipRun().PrintingSlips = false;
    TCombinationsThread* run = systems->CombThread();
    if (run && !run->hasEnded()) {
        if (run->isPaused()) {
            SlipRun& slips = systems->slipRun();
            // With 30 panels in total, a pause at 20 resumes the run, while a pause at 30 ends it.
            if (slips.SlipPanelsPrinted >= slips.SlipPanelsTotal) {
                // The last page was shown: the run ends and the boards are emptied.
                form_.setStatusText(1, QStringLiteral("Finished"));
                center_->TicketSheet1()->ClearAll();
                systems->calculatedMode = false;
                // As in endCalculatedRun, the paused thread is marked and cancelled before it is
                // resumed, so it wakes only to end.
                slips.PrintStopped = true;
                run->cancel();
                run->resume();
                form_.ShowDrawCount();
                // Written again so that "Finished" stands last, whatever ShowDrawCount puts in the
                // status bar.
                form_.setStatusText(1, QStringLiteral("Finished"));
            } else {
                run->resume();
                ShowStopGoButtons(false);
            }
        } else {
            run->pause();
            ShowStopGoButtons(true);
        }
    } else {
        enable(form_, Cmd::tbPreSelectedWheel, false);
        enable(form_, Cmd::tbRandomSys, true);
        // The pre-selected wheel has to be chosen before CombButtonClick starts the run, which
        // gets tbSmart as its argument.
        systems->tbPreSelectedWheelClick();
        systems->CombButtonClick(command(form_, Cmd::tbSmart));
        enable(form_, Cmd::TBGoComb, false);
        ShowStopGoButtons(false);
    }
    // The menu item copies the button's enabled state on each path that gets this far, so menu and
    // tool bar agree.
    enable(form_, Cmd::MnStopGoComb, enabled(form_, Cmd::TBGoComb));
}

// --- Draw Maintenance ---------------------------------------------------------------------------------------------

void DigitPages::tbPrintDrawingsClick()
{
    Table* draws = DataModule2 ? DataModule2->TblGame : nullptr;
    // The order matters: the null test shields the calls on the table, and a closed table is not
    // asked whether it is empty.
    if (!CurrentGame.GameLoaded || !draws || !draws->Active() || draws->IsEmpty()) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), QStringLiteral("There are no draws to print!"));
        return;
    }
    PrintDrawList();
}

// Asks for a range of draws, lists them and prints the list. The clean-up stands after the catch
// block, so it runs whether the user accepts, cancels or the table throws a standard exception.
void DigitPages::PrintDrawList()
{
    DrawMaintenance* page = form_.drawMaintenance();
    Table* draws = DataModule2 ? DataModule2->TblGame : nullptr;
    if (!CurrentGame.GameLoaded || !page || !draws)
        return;
    TFilterDlg* range = page->FilterDlg();
    page->SetFilterButtons(true);
    CurrentGame.JobTag = QStringLiteral("PrintDraws");
    range->SetDrawsTable(draws);
    try {
        if (range->exec() == QDialog::Accepted) {
            // Read again after the dialog, because the filter may have been switched on or off
            // there.
            page->SetFilterButtons(page->filterOn());
            if (!draws->Active())
                draws->Open();
            if (page->filterOn())
                ApplyDrawFilter(*draws, range->Filter());
            const int date = draws->FieldIndex(QStringLiteral("DATE"));
            const int drawn = draws->FieldIndex(QStringLiteral("DRAW"));
            QStringList lines;
            // If either field is missing no lines are made, and nothing goes to the printer.
            if (date >= 0 && drawn >= 0) {
                const int count = draws->RecordCount();
                for (int row = 0; row < count; ++row) {
                    QStringList bonuses;
                    // The bonus numbers are the columns right after DRAW: with DRAW at 3 and a
                    // Bonus of 2, columns 4 and 5. The second test stops at the table's last
                    // column.
                    for (int k = 1; k <= CurrentGame.Bonus && drawn + k < draws->FieldCount(); ++k)
                        bonuses << draws->DisplayTextAt(row, drawn + k);
                    lines << DrawListLine(draws->DisplayTextAt(row, date), draws->DisplayTextAt(row, drawn),
                                          bonuses, CurrentGame.NumsDrawn);
                }
            }
            // Fixed pitch keeps the columns of the listing under each other. An empty range prints
            // nothing and gives no message.
            if (!lines.isEmpty())
                printListing({lines}, true, CurrentGame.GameName + QStringLiteral(" draws"));
        }
    } catch (const std::exception& e) {
        Beep();
        Prompt().message(MsgKind::Error, PrintErrorCaption, QString::fromUtf8(e.what()));
    }
    // Whatever happened: no range left on, the game's stored filter and the draws view back.
    range->ApplyStoredFilter(DrawFilter{});
    CurrentGame.RecentFilterOn = false;
    CurrentGame.DateFilterOn = false;
    page->SetFilterButtons(false);
    CurrentGame.JobTag.clear();
    // A range can be cancelled only on an open table, and opening it may be what failed.
    if (draws->Active())
        draws->CancelRange();
    // The game's own filter is loaded before the draws view is switched back on, so the view comes
    // up with it.
    form_.LoadGameFilterAndNumbers(nullptr, CurrentGame.GameName);
    page->TableOnButtonClick();
}

// --- 3 and 4 ------------------------------------------------------------------------------------------------------

void DigitPages::All_3_and_4_Clicks(int tag)
{
    switch (tag) {
    case 34:
    case 44:
    case 69: {
        // Both lists go along in each case, and the tag picks the left, the right or both.
        PrintPick34Lists(&form_, tag, sheet_->lines(3), sheet_->lines(4), printDialog);
        break;
    }
    case 35:
    case 45: {
        // Tag 45 wheels 4 digits and tag 35 wheels 3.
        const int r = tag == 45 ? 4 : 3;
        // Leaving here still reaches the update at the end, which lets the pressed button come up
        // again.
        if (!sheet_->canWheel(r) || sheet_->wheelRunning())
            break;
        // The tag comes before the lock, because EnableWheelUI updates the commands and they read
        // it to decide which wheel button stays down.
        CurrentGame.JobTag = r == 4 ? QStringLiteral("tbCombP4") : QStringLiteral("tbCombP3");
        EnableWheelUI(false);
        sheet_->Clicks(tag);
        // The sheet may decline to start. No wheelDone can be counted on then, so lock and tag are
        // taken back at once.
        if (!sheet_->wheelRunning()) {   // refused
            EnableWheelUI(true);
            CurrentGame.JobTag.clear();
        }
        break;
    }
    default:
        sheet_->Clicks(tag);
        break;
    }
    // Runs after every tag, since clearing or adding picks changes what can be wheeled and
    // printed.
    updatePick34Commands();
}

void DigitPages::EnableWheelUI(bool on)
{
    // The lock covers the moment between this call and the start of the wheel, when wheelRunning()
    // is still false.
    wheelLocked_ = !on;
    for (Cmd id : {Cmd::Open1, Cmd::Reopen1})
        enable(form_, id, on);
    // The game's own commands come back only where they apply: a game open and no system running.
    const bool gameCommands = on && CurrentGame.GameLoaded && !CurrentGame.CombinationsRunning;
    for (Cmd id : {Cmd::UpdateGame1, Cmd::Delete1, Cmd::MnRename})
        enable(form_, id, gameCommands);
    updatePick34Commands();
}

void DigitPages::updatePrintButtons()
{
    const bool p3 = sheet_->canPrint(3);
    const bool p4 = sheet_->canPrint(4);
    enable(form_, Cmd::tbPrintP3, p3);
    enable(form_, Cmd::LeftSide1, p3);
    enable(form_, Cmd::tbPrintP4, p4);
    enable(form_, Cmd::Rightside1, p4);
    // Printing both sides needs something on each of them, so one empty side disables it.
    enable(form_, Cmd::tbPrintBoth, p3 && p4);
    enable(form_, Cmd::BothSides1, p3 && p4);
}

// Sets the page's commands from the sheet's state and the lock, so it can be called at any time
// and as often as needed.
void DigitPages::updatePick34Commands()
{
    const bool locked = sheet_->wheelRunning() || wheelLocked_;
    // Stopping is offered only during a wheel and only once: after a stop request it goes dark
    // until the next wheel.
    enable(form_, Cmd::tbWheelTerm, locked && !sheet_->stopRequested());
    // A wheel button is down exactly while its wheel runs (a press that starts none leaves it up).
    check(form_, Cmd::tbCombP3, locked && CurrentGame.JobTag == QStringLiteral("tbCombP3"));
    check(form_, Cmd::tbCombP4, locked && CurrentGame.JobTag == QStringLiteral("tbCombP4"));
    if (locked) {
        for (Cmd id : {Cmd::tbCombP3, Cmd::tbCombP4, Cmd::MnTaken3, Cmd::MnTaken4, Cmd::tbPrintP3, Cmd::tbPrintP4,
                       Cmd::tbPrintBoth, Cmd::LeftSide1, Cmd::Rightside1, Cmd::BothSides1})
            enable(form_, id, false);
        // Returns early, or the lines below would enable the commands again from the sheet's
        // contents.
        return;
    }
    enable(form_, Cmd::tbCombP3, sheet_->canWheel(3));
    enable(form_, Cmd::MnTaken3, sheet_->canWheel(3));
    enable(form_, Cmd::tbCombP4, sheet_->canWheel(4));
    enable(form_, Cmd::MnTaken4, sheet_->canWheel(4));
    // The print commands depend on finished lists and not on the picks, hence their own test.
    updatePrintButtons();
}

// The window is the object's QObject parent and deletes it, so the caller must not.
DigitPages* HostDigitPages(TForm1& form) { return new DigitPages(form); }
