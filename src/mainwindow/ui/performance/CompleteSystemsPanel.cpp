// The number panel of the sheet and the systems put on it; the grid's commands and the performance chart.
#include "mainwindow/ui/performance/CompleteSystems.h"

#include "analysis/DrawTableAnalysis.h"
#include "common/Combinatorics.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "common/DrawWording.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/performance/PanelSummary.h"
#include "wheels/SystemFileChoice.h"
#include "mainwindow/performance/SystemPicks.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/performance/PerformanceChart.h"
#include "mainwindow/ui/performance/SheetCommands.h"
#include "panels/ui/TicketPanel.h"
#include "common/IntegerDisplay.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/CountDisplay.h"
#include "wheels/SystemFile.h"
#include "wheels/TableSystemFile.h"
#include "wheels/ui/WheelSysOptionDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <exception>

using namespace sheet_commands;

namespace {
// The numbers on the board drive this code: each board click refreshes the texts, the system's
// size and the commands those picks allow, and redraws the performance chart while its button is
// down. Preset and random systems are put on the same board, and the transfer copies it to the
// draw entry panel. The table commands reach the combinations through combTable(), which also
// binds the grid to the data module, and CombMemoChange then sets the commands that need rows. A
// run in progress blocks clearing, saving and starting again.
constexpr int DrawMaintenancePageIndex = 3;
}

// --- The panel -------------------------------------------------------------------------------------------------

QString CompleteSystems::SystemSize(const TSmallIntArray& standard, const TSmallIntArray& variable) const
{
    const TGame& g = CurrentGame;
    // A digit game counts the rows that keep one digit a column, as its run makes them.
    if (g.IsP34Type)
        return QString::number(CompSystemEnumerator(standard, variable, g.Selection, true, g.MinValue).total());
    const int f = standard.Count();
    const int n = variable.Count();
    // Standard numbers stand in each combination, so the variable ones must fill the remaining
    // places. With a selection of 6, 2 standard and 3 variable numbers make 5 and no combination
    // can be formed.
    if (f + n < g.Selection)
        return QStringLiteral("0");
    // The variable numbers are chosen for the places the standard ones leave: a selection of 6
    // with 2 standard and 10 variable numbers gives 10 over 4, so 210. The count stays text, since
    // it can outgrow the built-in integers.
    return QString::fromStdString(BigCombinationCount(n, g.Selection - f).get_str());
}

QString CompleteSystems::SystemSizeText(const TSmallIntArray& standard, const TSmallIntArray& variable) const
{
    return IntegerDisplayText(SystemSize(standard, variable)) + QStringLiteral(" Combinations");
}

// Brings the sheet in line with the board. Besides answering clicks it is called by
// CombinationsDone, which relies on it to narrow the run and print commands to what the picks
// allow after enabling them all.
void CompleteSystems::TicketPanel1Click()
{
    const TSmallIntArray standard = ticketPanel1_->Picks();
    const TSmallIntArray variable = ticketPanel1_->VarPicks();
    const int f = standard.Count();
    const int n = variable.Count();
    edit1_->setText(ticketPanel1_->PicksAsString());
    edit1_->setCursorPosition(0);
    stdLabel_->setText(QString::number(f));
    edit2_->setText(ticketPanel1_->VarPicksAsString());
    edit2_->setCursorPosition(0);
    varLabel_->setText(QString::number(n));
    label1_->setText(PicksSumText(QStringLiteral("Standard (Fixed) Numbers"), standard));
    label2_->setText(PicksSumText(QStringLiteral("Variable Numbers"), variable));

    const TGame& g = CurrentGame;
    if (g.Bonus == 0 && !checked(form_, Cmd::mnAnyNumChart)) {
        enable(form_, Cmd::tbGraphHit2, HitsChartFits(g, n));
        // The menu item copies the state just given to the tool button, so the two cannot differ.
        enable(form_, Cmd::MnGraphHit2, enabled(form_, Cmd::tbGraphHit2));
    }
    const bool oneDraw = PicksFormOneDraw(g, f, n);
    for (Cmd id : {Cmd::tbTransferToDBM, Cmd::tbEnterDB3, Cmd::UpdateDatabase1, Cmd::mnEnterNumInDB})
        enable(form_, id, oneDraw);

    if (checked(form_, Cmd::tbCheckPerf))
        drawPerformanceChart();

    if (g.GameLoaded) {
        // The size is compared as text because SystemSize returns a decimal string; "0" means the
        // picks do not make a single combination, and then neither running nor printing is
        // offered.
        const bool some = SystemSize(standard, variable) != QLatin1String("0");
        totalCombLabel_->setText(SystemSizeText(standard, variable));
        // A second run cannot start while one goes on.
        const bool canRun = some && !running();
        for (Cmd id : {Cmd::tbPrintComb, Cmd::CombButton, Cmd::mnPrintComb, Cmd::MnCombButton, Cmd::tbPrintNum})
            enable(form_, id, canRun);
    }
}

void CompleteSystems::ClearP1ToolButtonClick(QObject* sender)
{
    if (Tag(sender) == 1)
        ticketPanel1_->ClearPanel();
}

void CompleteSystems::tbPreSelectedWheelClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    // The board is emptied before the suggestion is looked up, so a game without one is left with
    // an empty board, not with the former picks.
    ticketPanel1_->ClearPanel();
    const std::optional<SystemPicks> picks = SuggestedSystemOfGame(form_.wheelSysOptionDlg()->Choice());
    if (!picks)
        return;
    ticketPanel1_->SetPicks(picks->standard);
    ticketPanel1_->SetVarPicks(picks->variable);
}

void CompleteSystems::tbRandomSysClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    ticketPanel1_->ClearPanel();
    SystemPicks picks;
    // On failure the numbers in picks are not used: the user gets the warning and the board stays
    // cleared.
    if (!RandomSystemPicks(CurrentGame.Selection, CurrentGame.MinValue, CurrentGame.MaxNumber, picks)) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), RandomSystemTooSmallText(CurrentGame.Selection));
        return;
    }
    ticketPanel1_->SetPicks(picks.standard);
    ticketPanel1_->SetVarPicks(picks.variable);
}

void CompleteSystems::tbTransferToDBMClick(QObject* sender)
{
    // Only the tool button itself is accepted as sender; a call with another sender changes
    // neither the board nor the page.
    if (!CurrentGame.GameLoaded || sender != command(form_, Cmd::tbTransferToDBM))
        return;
    if (auto* entry = form_.control<TTicketPanel>(FormControl::TicketPanel2))
        CopyPicksToDrawPanel(*ticketPanel1_, *entry);
    // The page change runs the window's page handling.
    form_.PageControl1()->setCurrentIndex(DrawMaintenancePageIndex);
}

void CompleteSystems::CopyPicksToDrawPanel(TTicketPanel& from, TTicketPanel& to)
{
    // DrawPanelPicks decides from the game how the two groups map to a draw. The variable group is
    // handed over only when setVariable says so; otherwise this method makes no variable picks on
    // the target.
    const DrawPanelTransfer t = DrawPanelPicks(CurrentGame, from.Picks(), from.VarPicks());
    to.SetPicks(t.standard);
    if (t.setVariable)
        to.SetVarPicks(t.variable);
}

// --- The table -----------------------------------------------------------------------------------------------------

void CompleteSystems::All_3_and_4_Clicks(QObject* sender)
{
    // A run writes to this same table, so it must not be emptied until the run has ended. The Tag
    // test lets only senders marked 1 clear it.
    if (!CurrentGame.GameLoaded || Tag(sender) != 1 || running())
        return;
    if (Table* table = combTable())
        module_->EmptyCombTable(*table);
    CombMemoChange();
}

int CompleteSystems::CombsFileCount()
{
    // Asking for the table can also bind the grid to a new data module, so this count is more than
    // a plain read. Without a data module the count is 0.
    Table* table = combTable();
    return table ? ::CombsFileCount(*table) : 0;
}

void CompleteSystems::CombMemoChange()
{
    // The table's open, post and delete signals lead here. During a run the stored rows would each
    // cause a recount, so they are skipped and CombinationsDone calls once at the end. The second
    // flag stops the method from entering itself when counting the rows raises one of those
    // signals.
    if (CurrentGame.CombinationsRunning || refreshingGrid_)
        return;
    refreshingGrid_ = true;
    const bool rows = CombsFileCount() > 0;
    refreshingGrid_ = false;
    combMemo_->setToolTip(rows ? QStringLiteral("Right-click to check winning numbers against the displayed numbers")
                               : QString());
    for (Cmd id : {Cmd::tbSave, Cmd::mnPreviewComb, Cmd::mnAdvPrevComp, Cmd::mnCheckNumbers1})
        enable(form_, id, rows);
}

void CompleteSystems::tbSaveClick()
{
    if (!CurrentGame.GameLoaded || running())
        return;
    Table* table = combTable();
    if (!table)
        return;
    const TSmallIntArray standard = ticketPanel1_->Picks();
    const TSmallIntArray variable = ticketPanel1_->VarPicks();
    const QString file = AskSystemFileName(SystemFileFilter(QStringLiteral("Complete Lotto")),
                                           DefaultSystemFileName(standard.Count(), variable.Count()));
    // An empty name means that no file was chosen, which ends the save without a message.
    if (file.isEmpty())
        return;
    QString error;
    if (!WriteSystemFile(file, SystemFileHeader(standard, variable), *table, &error))
        ShowError(QStringLiteral("The system file \"%1\" could not be written: %2").arg(file, error));
}

void CompleteSystems::mnLineNoClick()
{
    const bool on = checked(form_, Cmd::mnLineNo);
    // combTable() is called for its effect too: it sets module_, which the lines below use without
    // a further test.
    if (!combTable())
        return;
    // The setting is kept on the module as well as applied to the columns of all three tables, so
    // the complete, abbreviated and third table show line numbers alike.
    module_->LineNumbersVisible = on;
    for (Table* table : {module_->TblComb, module_->TblAbbr, module_->TblMul})
        module_->ShowTableField(*table, QStringLiteral("ROW"), on);
}

// --- The performance chart -------------------------------------------------------------------------------------------

void CompleteSystems::drawPerformanceChart()
{
    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    if (!draws || !draws->Active())
        return;
    const TSmallIntArray standard = ticketPanel1_->Picks();
    const TSmallIntArray variable = ticketPanel1_->VarPicks();
    try {
        // Both groups are joined because the check makes no difference between standard and
        // variable numbers. It must succeed before the chart is shown; an exception leaves through
        // the early return.
        CheckPanelPerformance(JoinNumberArrays(&standard, &variable), *draws);
    } catch (const std::exception&) {
        return;   // the chart keeps what it showed
    }
    chart2_->SetLeftAxisTitle(QStringLiteral("Draw") + DrawWordSuffix + QStringLiteral("s"));
    chart2_->ShowChart(0);
}

void CompleteSystems::tbCheckPerfClick()
{
    if (!CurrentGame.GameLoaded) {
        // The click may already have pushed the button down, so without a game both the button and
        // its menu item are released again.
        check(form_, Cmd::tbCheckPerf, false);
        check(form_, Cmd::MnCheckPrf, false);
        return;
    }
    // The command selects a view and does not toggle: a second click keeps it down. The hits view
    // is released because the two share one chart. The button must be down for later board clicks
    // to redraw this chart.
    check(form_, Cmd::tbCheckPerf, true);
    check(form_, Cmd::MnCheckPrf, true);
    check(form_, Cmd::tbGraphHit2, false);
    check(form_, Cmd::MnGraphHit2, false);
    chart2_->setEnabled(false);
    drawPerformanceChart();
    enable(form_, Cmd::tbPrintPerfGraph, true);
    enable(form_, Cmd::mnPrintPerfGraph, true);
}

void CompleteSystems::ShowPerformanceChart()
{
    // A game opened: the grid follows the data module's table from now on.
    combTable();
    // Binding a table does not by itself set the commands that depend on rows, so they are worked
    // out here for the newly opened game.
    CombMemoChange();
    // The hits against the top graphs are drawn by their own command when its button is down.
    if (!checked(form_, Cmd::tbGraphHit2))
        tbCheckPerfClick();
}
