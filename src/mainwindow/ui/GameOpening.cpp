// Opening, closing and setting up a game, and the window without a game.
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/analysis/AnalysisMode.h"

#include "analysis/AnalysisOptions.h"
#include "analysis/AnalysisRun.h"
#include "analysis/DrawTableAnalysis.h"
#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawDates.h"
#include "data/DrawFiles.h"
#include "data/GameSession.h"
#include "data/SettingsGame.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "data/ui/ReopenMenu.h"
#include "common/DrawWording.h"
#include "mainwindow/GameParams.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/GameView.h"
#include "mainwindow/performance/SystemPicks.h"
#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "mainwindow/ui/performance/PerformanceChart.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

namespace {
// Ignores a null widget, so the result of control() can be passed straight in without a test at
// each call.
void setWidgetVisible(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}
}

// --- File > Open and the Reopen list -----------------------------------------------------------------------

bool TForm1::prepareForAnotherGame()
{
    // A false result means the open game stays, and Open1Click returns before it shows its file
    // dialog. The questions to the user come before anything is closed. A run cancelled on the way
    // is not started again when a later step returns false.
    JobRegistry& jobs = JobRegistry::instance();
    // A hit report stopped here keeps only the draws checked so far: the user says whether it ends.
    if (jobs.isRunning(JobRegistry::Kind::HitReport) && !askToStopHitReport())
        return false;
    // The two runs are alternatives here: with both flags set the user is asked about the
    // combinations, and the abbreviated run is left to StopAllJobs below.
    if (CurrentGame.CombinationsRunning) {
        // The answer is read through cancelRequested(): once here to finish the run, and again
        // below to tell a run the user keeps from one that was given up.
        completeSystems_->tbCancelCombClick();   // asks the user
        if (completeSystems_->cancelRequested())
            completeSystems_->finishCancelledRun();
    } else if (CurrentGame.AbbrSystemRunning) {
        // The abbreviated tab's cancel is its close handling: it stores its numbers and ends its run.
        jobs.cancel(JobRegistry::Kind::Abbreviated);
    }
    // A run the user chose to keep holds the other game back.
    if (jobs.isRunning(JobRegistry::Kind::Combinations) && !completeSystems_->cancelRequested())
        return false;
    // No question is asked for groupings; StopAllJobs afterwards has the last word on whether the
    // game can be changed.
    if (CurrentGame.GroupingRunning)
        jobs.cancel(JobRegistry::Kind::Groupings);
    // Nothing of the old game may go while a job still uses it: the cancelled jobs end here.
    return StopAllJobs(QStringLiteral("Opening another game"));
}

// Ends the jobs, lets the user choose a file and hands over to OpenGame, which takes the choice
// from openDialog_.fileName. Leaving the dialog without a choice keeps the open game, although its
// jobs have been stopped by then.
void TForm1::Open1Click()
{
    if (!prepareForAnotherGame())
        return;
    openDialog_.initialDir = CurrentGame.DrawBaseFolder;
    if (!openDialog_.Execute())
        return;
    // Picks made for the old game's number range must not stand on the sheet while the game
    // changes. The sheet comes back if a game is loaded afterwards, be it the new one or the old
    // one that was kept.
    auto* sheet = control<TTicketSheet>(FormControl::TicketSheet1);
    if (sheet) {
        sheet->hide();
        sheet->ClearAll();
    }
    // OpenGame holds up the event loop while it works. repaint() draws at once, where update()
    // would wait and leave the closed dialog's area unpainted.
    repaint();
    // The sender matters: OpenGame compares it with the Rename and Delete commands to choose its
    // path.
    OpenGame(command(Cmd::Open1));
    if (sheet && CurrentGame.GameLoaded)
        sheet->show();
}

// Opens a game from the Reopen list. The name goes into openDialog_.fileName, the place the file
// dialog fills, so OpenGame has one input for both ways.
void TForm1::ReOpenGameClick(const QString& game)
{
    auto* sheet = control<TTicketSheet>(FormControl::TicketSheet1);
    if (sheet) {
        sheet->hide();
        sheet->ClearAll();
    }
    openDialog_.fileName = game;
    OpenGame(reopen_);
    if (sheet && CurrentGame.GameLoaded)
        sheet->show();
}

// --- Opening --------------------------------------------------------------------------------------------------

void TForm1::OpenGame(QObject* sender)
{
    setStatusText(0, QStringLiteral("Opening Game..."));
    // Setting the text alone would schedule a paint for later; this shows it before the long work
    // starts.
    statusBar_->repaint();
    // The base name is the key for both the games table row and the draw file, so the folder the
    // user browsed to plays no part.
    const QString name = FileBaseName(openDialog_.fileName);
    emit hideFloatingWindows();

    GameTables* tables = TheGameTables();
    // These flags tell the code after the try how far the change got. Closed but not opened means
    // that there is no game to go back to; while previousClosed is false, CloseGame has not run.
    bool previousClosed = false;
    bool opened = false;
    try {
        Table* games = tables ? tables->GamesTable() : nullptr;
        if (!games)
            throw TableError(QStringLiteral("The games table cannot be opened."));
        // The match ignores case, so a name from the dialog or the Reopen list finds its row
        // however it is written.
        const bool rowFound = games->Locate(QStringLiteral("GAMENAME"), {name.toUpper()}, loCaseInsensitive);
        // A game counts as found when it has both a row and a draw file on disk; a row whose file
        // is gone is treated like an unknown game.
        const bool found = rowFound && DataFileExists(DrawFilePath(name));
        // Rows of the open game's that were never saved go with it: the user has a say first (a rename asked
        // before it moved the game). Kept, the open game stays as it is.
        if (found && CurrentGame.GameLoaded && sender != command(Cmd::MnRename) &&
            !releaseUnsavedRows(RowsLoss::GameClosing)) {
            // The user kept the open game. Nothing has been closed yet, so the "Opening Game..."
            // text is all there is to take back.
            setStatusText(0, QString());
        } else if (found) {
            if (Table* draws = tables->DrawsTable())
                draws->Close();
            // The settings are saved while CurrentGame still describes the old game; CloseGame
            // resets that record.
            SaveGameAnalysisSettings(sender);
            CloseGame(sender);
            // From here on a failure cannot return to the old game, so the block after the try
            // falls back to the window without one.
            previousClosed = true;
            // The draw file is opened before SetupGameView, which filters and analyses the draws
            // through DrawsTable().
            tables->OpenDrawFile(ResolveDataPath(DrawFilePath(name)));
            LoadGameParams(name, CurrentGame, games);
            SetupGameView(sender);
            reopen_->AddToReopenMenu(CurrentGame.GameName);
            // Taken from GameLoaded and not simply set to true, so a LoadGameParams that loads
            // nothing leads to the same fall-back as an exception.
            opened = CurrentGame.GameLoaded;
            // A BonusIsPB game with exactly one bonus number and a linked name has that second
            // game read from the same games table, which is therefore still open. As opened is
            // already set, an exception here brings up the message but keeps the game.
            if (CurrentGame.BonusIsPB && CurrentGame.Bonus == 1 && !CurrentGame.LinkedGameName.isEmpty())
                LinkedGame.IsLinkedGame = LoadGameParams(CurrentGame.LinkedGameName, LinkedGame, games);
        } else if (sender == command(Cmd::Delete1) && reopen_->itemCount() > 2 &&
                   reopen_->firstGame().compare(name, Qt::CaseInsensitive) != 0) {
            // The open game was deleted: the newest game of the Reopen list takes its place.
            reopen_->ReopenMenuClick(reopen_->entryAction(0));
        } else {
            // This branch closes nothing. The name is taken off the Reopen list so that a game
            // that cannot be found is not offered again.
            Prompt().message(MsgKind::Information, QStringLiteral("Error Message"), GameNotFoundText(name));
            reopen_->RemoveFromReopenMenu(name);
            setStatusText(0, QString());
        }
    } catch (const std::exception& e) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                         QStringLiteral("Error opening game! \r\n") + QString::fromUtf8(e.what()));
    }
    // A failure after the old game was closed leaves no half-open game behind.
    if (previousClosed && !opened) {
        CurrentGame.GameLoaded = false;
        ResetToNoGame();
        // ResetToNoGame blanks the title and puts the NoGameSelected text in GameName, so the
        // caption has to be made after it.
        setWindowTitle(MainWindowCaption(CurrentGame.GameName));
    }
    // Reached whether the game was opened, refused or failed with a caught exception, so the games
    // table does not stay open.
    if (tables)
        tables->CloseGamesTable();
    emit drawsViewRefresh();
    ShowLastDrawDate();
    ShowDrawCount();
    FormResize();
}

// --- Closing the previous game -------------------------------------------------------------------------------

void TForm1::CloseGame(QObject*)
{
    // Takes the window and the shared state back to their defaults between two games. aboutToClose
    // goes out first, while CurrentGame still holds the old game, and only if one is loaded.
    // closed goes out last in either case, after ResetCurrentGame, so its listeners meet the reset
    // record.
    GameSession& session = GameSession::instance();
    if (CurrentGame.GameLoaded)
        emit session.aboutToClose();
    WrongNumberAnswer = WrongNumberNo;
    // A starting value: SetupGameView passes it through GroupCountForGame with the new game's
    // number range and selection.
    GroupCount = 5;
    // Entry 0 alone loses its mark in each table. The other entries keep the old game's data, so a
    // reader has to test entry 0 first.
    TopPairsTable[0].Filled = false;
    TopTriplesTable[0].Filled = false;
    TopSetsTable[0].Filled = false;

    // The draw fields lose their bonus fields, the charts their series, the hits tab its grid, the analysis
    // grids their rows and the reports tab its report when `closed` is told below.
    if (QWidget* drawEdit = control(FormControl::DBEdit2))
        drawEdit->setFixedHeight(21);
    setWidgetVisible(control(FormControl::DBEdit3), false);
    setWidgetVisible(control(FormControl::DBEdit4), false);

    enableCommand(Cmd::tbPrintPanels, false);
    enableCommand(Cmd::tbCancelComb, false);
    setWidgetVisible(control(FormControl::lblDrawNum), false);
    completeSystems_->Chart2()->EmptyChart();
    // Numbers set before the first game is opened survive, since there is no old game they could
    // belong to.
    if (CurrentGame.GameLoaded) {
        VornNumbers.reset();
        VornCoreNumbers.reset();
        VornCommonNumbers.reset();
    }
    setWidgetVisible(control(FormControl::SupLabel), false);
    setWidgetVisible(control(FormControl::Edit4), false);

    if (GameTables* tables = TheGameTables())
        tables->RestoreCombinationTables();

    // The entry panel takes no bonus picks until SetupGameView allows them with the new game's
    // bonus count. The quick pick button follows its menu item, not the game.
    if (auto* entry = control<TTicketPanel>(FormControl::TicketPanel2)) {
        entry->SetAcceptExtra(false);
        entry->SetBtnQuick(isChecked(Cmd::mnShowQuickPickBtn));
    }
    if (QWidget* undo = control(FormControl::btnUndo))
        undo->setEnabled(false);

    // SetupGameView switches the Powerball items, the bonus fields and the draw-of-day controls on
    // but has no branch that switches them off. Without the resets here, a game that lacks them
    // would inherit them from the previous one.
    enableCommand(Cmd::mnPBOptions, false);
    setCommandVisible(Cmd::mnPBOptions2, false);
    setWidgetVisible(control(FormControl::pnlMulDraws), false);
    if (auto* drawOfDay = control<QSpinBox>(FormControl::UpDNoDraws))
        drawOfDay->setMaximum(1);

    ResetCurrentGame();
    emit session.closed();
}

// --- Setting the window up for the game ------------------------------------------------------------------------

void TForm1::SetupGameView(QObject* sender)
{
    // Fits the window to CurrentGame, which LoadGameParams has just filled. Number format, groups
    // and saved settings come first, then the widgets, the filter with the saved picks, and the
    // analysis. opened() is emitted last so that its listeners find a finished game. A game that
    // is not loaded only gets two commands disabled.
    TGame& g = CurrentGame;
    if (!g.GameLoaded) {
        enableCommand(Cmd::TicketPrintingSetup1, false);
        enableCommand(Cmd::mnProperties, false);
        return;
    }

    // Two digits with a leading zero, so 7 reads 07; a digit game changes this to one digit below
    // and shows 7.
    g.NumberFormat = QStringLiteral("%.2d");
    GroupCount = GroupCountForGame(GroupCount, g.MaxNumber, g.Selection, g.IsP34Type);
    if (g.IsP34Type)
        g.NumberFormat = QStringLiteral("%.1d");
    DebugLog(QStringLiteral("MaxGroups : Set to %1").arg(GroupCount));

    UpdateTopCaptions();
    EnableGameCommands(true);
    LoadGameAnalysisSettings(sender);

    // Bonus fields of the draw entry and under the draws grid.
    g.BonusFieldName = BonusFieldNameFor(g.Bonus);
    if (g.Bonus > 0) {
        setWidgetVisible(control(FormControl::SupLabel), true);
        setWidgetVisible(control(FormControl::Edit4), true);
        QWidget* bonus1 = control(FormControl::DBEdit3);
        QWidget* bonus2 = control(FormControl::DBEdit4);
        int width = 30;
        // One bonus field is 30 wide and two are 25 each; with BonusCard both keep 30. A Bonus
        // above 2 still shows these two fields.
        if (g.Bonus >= 2 && !g.BonusCard)
            width = 25;
        if (bonus1) {
            bonus1->show();
            bonus1->resize(width, bonus1->height());
        }
        if (g.Bonus >= 2 && bonus2) {
            bonus2->show();
            bonus2->resize(width, bonus2->height());
        }
        // The draw fields bind their bonus fields when `opened` is told below.
    }

    // The main panel (Performance) and the draw-entry panel (Draw Maintenance).
    for (int n = 1; n <= 2; ++n) {
        // Number 1 is the main panel and 2 the draw-entry panel. Both take the same shape and
        // range; a missing panel is skipped and the other is still set up.
        auto* panel = n == 1 ? completeSystems_->TicketPanel1() : control<TTicketPanel>(FormControl::TicketPanel2);
        if (!panel)
            continue;
        panel->show();
        panel->ClearPicks();
        panel->SetColumns(g.PanelCols);
        panel->SetIsP34Panel(g.IsP34Type);
        panel->SetFields(g.MaxNumber);
        panel->SetMaxSelected(g.Selection);
        panel->SetMinField(g.MinValue);
        panel->SetTranspose(g.NumsGoDown);
        panel->setToolTip(QStringLiteral("Left click to select main numbers, right click to select the variable "
                                         "numbers"));
        if (n == 2) {
            panel->setToolTip(QStringLiteral("Select draws to insert into database!") +
                              (g.Bonus > 0 ? QStringLiteral(" (right click for bonus)") : QString()));
            panel->SetAcceptExtra(true);
            panel->SetAcceptExtraNumber(g.Bonus);
            panel->SetAllowDupSelection(true);
            // Replaces the limit set for both panels above. The call of mnMaxSelectionClick()
            // after the loop then settles it by the menu item's check mark.
            panel->SetMaxSelected(g.MaxNumber - g.Bonus);
            // The two panels take their click order from different settings of the game:
            // DoNotSortDraws here, Unsorted for the main panel.
            panel->SetClickOrder(g.DoNotSortDraws);
        } else {
            panel->SetClickOrder(g.Unsorted);
        }
    }
    mnMaxSelectionClick(this);

    if (auto* sheet = control<TTicketSheet>(FormControl::TicketSheet1)) {
        sheet->show();
        sheet->ClearAll();
        sheet->SetIsP34Type(g.IsP34Type);
        sheet->SetFields(g.MaxNumber);
        sheet->SetMaxSelected(g.Selection);
        sheet->SetMinField(g.MinValue);
        sheet->SetMaxPanels(g.Panels);
        sheet->SetPnlColumns(g.PanelCols);
        sheet->SetRows(g.TicketRows);
        sheet->SetTransposeNumbers(g.NumsGoDown);
        sheet->setToolTip(QStringLiteral("Click to select numbers"));
        // Comes after the last setter, so that the layout is worked out from the new fields,
        // columns, rows and panel count together.
        sheet->UpdateLayout();
    }

    setWindowTitle(MainWindowCaption(g.GameName));

    // Comes before the analysis: it reads the saved filter into CurrentGame and asks for it to be
    // applied before the draws are handed to AnalyseDraws.
    LoadGameFilterAndNumbers(sender, g.GameName);
    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    if (draws) {
        try {
            // The analysis reaches the window through these callbacks. startGroupings stays unset
            // when there is no analysisMode_.
            AnalysisHooks analysis;
            analysis.applyDrawFilter = [this] { emit drawFilterApply(); };
            analysis.showLastDrawDate = [this] { ShowLastDrawDate(); };
            if (analysisMode_)
                analysis.startGroupings = analysisMode_->groupingsStarter();
            AnalyseDraws(*draws, isChecked(Cmd::mnBonusAnalysis), analysis);
        } catch (const std::exception& e) {
            // A failed analysis is logged and the set-up goes on, so the game still opens.
            // analysisDone() is emitted below in that case too, and its listeners cannot take it
            // as proof of results.
            DebugLog(QStringLiteral("AnalyseDraws: ") + QString::fromUtf8(e.what()));
        }
    }
    // The option dialogs read the game and the histogram is shown by their listeners.
    emit GameSession::instance().analysisDone();
    completeSystems_->ShowPerformanceChart();
    if (pageControl1_->currentIndex() == 0)
        analysisPage_->setFocus();

    enableCommand(Cmd::TicketPrintingSetup1, true);
    enableCommand(Cmd::mnProperties, true);

    // Changes the heading of column B for a one-bonus game with this word in its name, in either
    // case. The field keeps its name, so lookups of "B" still work.
    if (draws && g.Bonus == 1 && g.GameName.toUpper().contains(QLatin1String("THUNDERBALL")))
        if (Field* bonusField = draws->FindField(QStringLiteral("B")))
            bonusField->SetDisplayLabel(QStringLiteral("T#"));

    emit dockedTabsPrepare();
    if (tables)
        tables->PrepareCombTable();

    if (g.BonusIsPB) {
        enableCommand(Cmd::mnPBOptions, true);
        setCommandVisible(Cmd::mnPBOptions2, true);
    }
    if (g.DrawsPerDay > 1) {
        setWidgetVisible(control(FormControl::pnlMulDraws), true);
        setWidgetVisible(control(FormControl::lblDrawNum), true);
        if (auto* drawOfDay = control<QSpinBox>(FormControl::UpDNoDraws))
            drawOfDay->setMaximum(g.DrawsPerDay);
    }
    // Two more than the selection: a game with 6 numbers gets 8.
    g.MulSysSelection = g.Selection + 2;

    // If the draws table is closed by now, it is opened again under the file name it still holds,
    // because MigrateDrawSlots works on an open table.
    if (tables && draws && !draws->Active())
        tables->OpenDrawFile(draws->FileName());
    if (draws && draws->Active()) {
        try {
            MigrateDrawSlots(*draws);
        } catch (const std::exception& e) {
            DebugLog(QStringLiteral("MigrateDrawSlots: ") + QString::fromUtf8(e.what()));
        }
    }
    // The draw fields bind the bonus fields and the draws grid takes the game's shape, the Powerball pool and
    // the option dialogs load the game's values, the abbreviated tab takes its numbers back.
    emit GameSession::instance().opened();
}

void TForm1::LoadGameFilterAndNumbers(QObject*, const QString& section)
{
    // Reads what was saved under section, the game's name. The panel's present picks are put into
    // s first, so a value that the read leaves alone keeps them.
    try {
        GameSettings s;
        TTicketPanel* panel = completeSystems_->TicketPanel1();
        if (panel) {
            s.NumbersStdCompSys = panel->PicksAsString();
            s.NumbersVarCompSys = panel->VarPicksAsString();
        }
        RegSettings reg;
        ReadGameFilterAndNumbers(reg, section, s);
        ApplyGameFilterSettings(s, CurrentGame);
        emit gameFilterSettingsRead(s);
        const bool filtered = CurrentGame.RecentFilterOn || CurrentGame.DateFilterOn;
        // The buttons of three pages and the View item show one filter state, so all four are set
        // together.
        for (Cmd id : {Cmd::tbFilter, Cmd::tbFilter2, Cmd::tbFilter3, Cmd::MnFilter})
            command(id)->setChecked(filtered);
        if (panel) {
            // A list that cannot be parsed costs the picks alone, as the filter read above already
            // stands. The standard list goes first, so a bad variable list leaves the standard
            // picks in place.
            try {
                const TSmallIntArray standard = ParseNumberList(s.NumbersStdCompSys);
                // A digit game kept column numbers: each standard digit goes back to its column.
                panel->SetPicks(CurrentGame.IsP34Type ? DigitStandardPicks(standard, CurrentGame.MinValue) : standard);
                panel->SetVarPicks(ParseNumberList(s.NumbersVarCompSys));
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("LoadGameFilterAndNumbers: ") + QString::fromUtf8(e.what()));
    }
    if (CurrentGame.RecentFilterOn || CurrentGame.DateFilterOn) {
        // The filter is applied first because the count and the last date below are read from the
        // draws table.
        emit drawFilterApply();
        if (CurrentGame.GameLoaded) {
            ShowDrawCount();
            ShowLastDrawDate();
        }
    }
}

// --- Without a game --------------------------------------------------------------------------------------------

void TForm1::ResetToNoGame()
{
    // Brings the window to the state without a game. OpenGame calls it when the old game is closed
    // and the new one did not open. closed() is emitted here as well, so that listeners drop what
    // a half-done set-up gave them after CloseGame had sent it.
    setWindowTitle(QString());
    CurrentGame.GameName = QString::fromLatin1(NoGameSelected);
    CurrentGame.GameLoaded = false;
    CurrentGame.IsP34Type = false;

    EnableDrawNavigation(false);
    EnableGameCommands(false);
    // These lines clear the flags but stop no job; that is done elsewhere, for instance by
    // prepareForAnotherGame().
    CurrentGame.AnalysisRunning = false;
    CurrentGame.CombinationsRunning = false;
    CurrentGame.WheelRunning = false;
    CurrentGame.GroupingRunning = false;
    CurrentGame.RecentFilterOn = false;

    if (auto* picker = control<QDateTimeEdit>(FormControl::DateTimePicker1))
        picker->setDate(QDate::currentDate());
    for (Cmd id : {Cmd::UpdateDatabase1, Cmd::MnInsertInDB, Cmd::tbPrintGraph, Cmd::tbPrintPerfGraph,
                   Cmd::mnSysOptions, Cmd::mnPriority})
        enableCommand(id, false);
    CurrentGame.AbbrPageActive = false;

    SetLocaleTexts();
    SetChartsOrthogonal();
    if (completeSystems_)
        completeSystems_->Chart2()->EmptyChart();
    emit GameSession::instance().closed();   // every chart emptied
    CurrentGame.DrawCount = 0;
    RefreshHints();

    // SetupGameView shows the sheet and both panels again for the next game that loads.
    setWidgetVisible(control(FormControl::TicketSheet1), false);
    setWidgetVisible(completeSystems_ ? completeSystems_->TicketPanel1() : nullptr, false);
    setWidgetVisible(control(FormControl::TicketPanel2), false);
}

// --- Small routines of the modes that opening a game uses ------------------------------------------------------

void TForm1::ShowDrawCount()
{
    // A missing or closed table counts as 0 draws. The count and its text are kept in CurrentGame
    // as well as shown in the second status field.
    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    CurrentGame.DrawCount = draws && draws->Active() ? draws->RecordCount() : 0;
    CurrentGame.DrawCountText = DrawCountText(CurrentGame.DrawCount);
    setStatusText(1, CurrentGame.DrawCountText);
}

void TForm1::ShowLastDrawDate()
{
    // Without an open draws table the old date and the status text stay as they are. Otherwise the
    // last row in table order counts as the latest draw: with 250 draws, row 249 is read. An empty
    // table gives -1, so nothing is read and the date stays blank.
    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    if (!draws || !draws->Active())
        return;
    // A game without draws has no last date: the previous game's must not stay.
    LastDrawDate.clear();
    try {
        // Read in place: the current draw stays where it is and nothing scrolls.
        const int date = draws->FieldIndex(QStringLiteral("DATE"));
        const int last = draws->RecordCount() - 1;
        if (date >= 0 && last >= 0 && !draws->IsNullAt(last, date))
            LastDrawDate = draws->DisplayTextAt(last, date);
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ShowLastDrawDate: ") + QString::fromUtf8(e.what()));
    }
    setStatusText(0, QStringLiteral("Last Draw Date ") + LastDrawDate);
}

void TForm1::UpdateTopCaptions()
{
    // The limit is read again on each call, so the captions follow a changed setting: with a limit
    // of 10 the first one becomes "Top 10 Hot".
    TopMax = ReadTopMax();
    auto caption = [this](Cmd id, const QString& text) { command(id)->setText(text); };
    caption(Cmd::TopTenHot1, QStringLiteral("&Top %1 Hot").arg(TopMax));
    caption(Cmd::TopTenCold1, QStringLiteral("Top %1 &Cold").arg(TopMax));
    caption(Cmd::TopTenDue1, QStringLiteral("Top %1 Over&due").arg(TopMax));
    // The two periodic captions carry no number.
    caption(Cmd::TopPeriodicFreq1, QStringLiteral("Top Periodic &Frequency"));
    caption(Cmd::TopPeriodicDue1, QStringLiteral("Top &Periodic Pattern"));
    caption(Cmd::MnPair, QStringLiteral("Top %1 P&airs").arg(TopMax));
    caption(Cmd::MnTriplePair, QStringLiteral("Top %1 Trip&les").arg(TopMax));
    caption(Cmd::TopTenMustPlay1, QStringLiteral("Top %1 Pr&edictions").arg(TopMax));
    // One text serves both the chart item and its entry in the reset submenu.
    const QString sets = TopSetsCaption(TopMax, CurrentGame.AnyPairNo);
    caption(Cmd::mnAnyPair, sets);
    caption(Cmd::mnTopSetsof, sets);
}

void TForm1::EnableDrawNavigation(bool on)
{
    for (FormControl id : {FormControl::FirstBitBtn, FormControl::PriorBitBtn, FormControl::DeleteBitBtn,
                           FormControl::NextBitBtn, FormControl::LastBitBtn})
        if (QWidget* button = control(id))
            button->setEnabled(on);
}

// Sets how many numbers the draw-entry panel accepts. With 49 numbers, 6 drawn and 1 bonus, that
// is 48 when the item is checked and 6 when it is not.
void TForm1::mnMaxSelectionClick(QObject*)
{
    // The item's check mark flipped as it was triggered; the open game's set-up only applies it.
    if (auto* entry = control<TTicketPanel>(FormControl::TicketPanel2))
        entry->SetMaxSelected(isChecked(Cmd::mnMaxSelection) ? CurrentGame.MaxNumber - CurrentGame.Bonus
                                                             : CurrentGame.NumsDrawn);
}

// The check mark has already changed when this runs, so it is read and not flipped.
void TForm1::mnShowQuickPickBtnClick(QObject*)
{
    if (auto* entry = control<TTicketPanel>(FormControl::TicketPanel2))
        entry->SetBtnQuick(isChecked(Cmd::mnShowQuickPickBtn));
}

void TForm1::closeAllTables()
{
    if (GameTables* tables = TheGameTables())
        tables->CloseAll();
}
