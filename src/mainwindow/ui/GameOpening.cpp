// Opening, closing and setting up a game, and the window without a game.
#include "mainwindow/ui/MainWindow.h"

#include "analysis/AnalysisOptions.h"
#include "analysis/AnalysisRun.h"
#include "analysis/DrawTableAnalysis.h"
#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawDates.h"
#include "data/DrawFiles.h"
#include "data/SettingsGame.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "data/ui/ReopenMenu.h"
#include "common/DrawWording.h"
#include "mainwindow/GameParams.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/GameView.h"
#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/Commands.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"
#include "slipprint/PrintRunState.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

namespace {
void run(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

void setWidgetVisible(QWidget* owner, const char* name, bool on)
{
    if (QWidget* w = owner->findChild<QWidget*>(QString::fromLatin1(name)))
        w->setVisible(on);
}
}

// --- File > Open and the Reopen list -----------------------------------------------------------------------

bool TForm1::prepareForAnotherGame()
{
    if (CurrentGame.CombinationsRunning) {
        run(hooks_.cancelCombinations);
        if (CancelGeneration)
            run(hooks_.combinationsDone);
        runProcessEvents();
    } else if (CurrentGame.AbbrSystemRunning) {
        run(hooks_.storeAbbrNumbers);
        runProcessEvents();
    }
    runProcessEvents();
    if (CurrentGame.CombinationsRunning || CurrentGame.AbbrSystemRunning)
        return false;
    if (CurrentGame.GroupingRunning) {
        run(hooks_.terminateGroupings);
        runProcessEvents();
    }
    // Nothing of the old game may go while a worker still uses it.
    waitForWorkers();
    return true;
}

void TForm1::Open1Click()
{
    if (!prepareForAnotherGame())
        return;
    openDialog_.initialDir = CurrentGame.DrawBaseFolder;
    if (!openDialog_.Execute())
        return;
    auto* sheet = findChild<TTicketSheet*>(QStringLiteral("TicketSheet1"));
    if (sheet) {
        sheet->hide();
        sheet->ClearAll();
    }
    repaint();
    OpenGame(cmd("Open1"));
    if (sheet && CurrentGame.GameLoaded)
        sheet->show();
}

void TForm1::ReOpenGameClick(const QString& game)
{
    auto* sheet = findChild<TTicketSheet*>(QStringLiteral("TicketSheet1"));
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
    statusBar_->repaint();
    const QString name = FileBaseName(openDialog_.fileName);
    run(hooks_.hideNumPanelDlg);

    GameTables* tables = TheGameTables();
    bool previousClosed = false;
    bool opened = false;
    try {
        Table* games = tables ? tables->GamesTable() : nullptr;
        if (!games)
            throw TableError(QStringLiteral("The games table cannot be opened."));
        const bool rowFound = games->Locate(QStringLiteral("GAMENAME"), {name.toUpper()}, loCaseInsensitive);
        if (rowFound && DataFileExists(DrawFilePath(name))) {
            if (Table* draws = tables->DrawsTable())
                draws->Close();
            SaveGameAnalysisSettings(sender);
            CloseGame(sender);
            previousClosed = true;
            tables->OpenDrawFile(ResolveDataPath(DrawFilePath(name)));
            LoadGameParams(name, CurrentGame, games);
            SetupGameView(sender);
            reopen_->AddToReopenMenu(CurrentGame.GameName);
            opened = CurrentGame.GameLoaded;
            if (CurrentGame.BonusIsPB && CurrentGame.Bonus == 1 && !CurrentGame.LinkedGameName.isEmpty())
                LinkedGame.IsLinkedGame = LoadGameParams(CurrentGame.LinkedGameName, LinkedGame, games);
        } else if (sender == cmd("Delete1") && reopen_->itemCount() > 2 &&
                   reopen_->firstGame().compare(name, Qt::CaseInsensitive) != 0) {
            // The open game was deleted: the newest game of the Reopen list takes its place.
            reopen_->ReopenMenuClick(reopen_->entryAction(0));
        } else {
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
        setWindowTitle(MainWindowCaption(CurrentGame.GameName));
    }
    if (tables)
        tables->CloseGamesTable();
    if (hooks_.tableOnButtonClick)
        hooks_.tableOnButtonClick();
    else
        ShowLastDrawDate();
    ShowDrawCount();
    FormResize();
}

// --- Closing the previous game -------------------------------------------------------------------------------

void TForm1::CloseGame(QObject*)
{
    if (CurrentGame.GameLoaded)
        run(hooks_.storeAbbrNumbers);
    WrongNumberAnswer = WrongNumberNo;
    GroupCount = 5;
    TopPairsTable[0].Filled = false;
    TopTriplesTable[0].Filled = false;
    TopSetsTable[0].Filled = false;

    if (QWidget* drawEdit = findChild<QWidget*>(QStringLiteral("DBEdit2")))
        drawEdit->setFixedHeight(21);
    run(hooks_.unbindDrawFields);
    setWidgetVisible(this, "DBEdit3", false);
    setWidgetVisible(this, "DBEdit4", false);

    enableCommand(QStringLiteral("tbPrintPanels"), false);
    enableCommand(QStringLiteral("tbCancelComb"), false);
    setWidgetVisible(this, "lblDrawNum", false);
    run(hooks_.emptyCharts);
    if (CurrentGame.GameLoaded) {
        VornNumbers.reset();
        VornCoreNumbers.reset();
        VornCommonNumbers.reset();
    }
    setWidgetVisible(this, "SupLabel", false);
    setWidgetVisible(this, "Edit4", false);

    if (GameTables* tables = TheGameTables())
        tables->RestoreCombinationTables();
    run(hooks_.hitsTabDetach);
    runProcessEvents();

    if (auto* entry = findChild<TTicketPanel*>(QStringLiteral("TicketPanel2"))) {
        entry->SetAcceptExtra(false);
        entry->SetBtnQuick(isChecked("mnShowQuickPickBtn"));
    }
    if (auto* undo = findChild<QAbstractButton*>(QStringLiteral("btnUndo")))
        undo->setEnabled(false);
    run(hooks_.clearAnalysisGrids);

    enableCommand(QStringLiteral("mnPBOptions"), false);
    setCommandVisible("mnPBOptions2", false);
    setWidgetVisible(this, "pnlMulDraws", false);
    if (auto* drawOfDay = findChild<QSpinBox*>(QStringLiteral("UpDNoDraws")))
        drawOfDay->setMaximum(1);

    ResetCurrentGame();
    run(hooks_.reportsTabClose);
}

// --- Setting the window up for the game ------------------------------------------------------------------------

void TForm1::SetupGameView(QObject* sender)
{
    TGame& g = CurrentGame;
    if (!g.GameLoaded) {
        enableCommand(QStringLiteral("TicketPrintingSetup1"), false);
        enableCommand(QStringLiteral("mnProperties"), false);
        return;
    }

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
        setWidgetVisible(this, "SupLabel", true);
        setWidgetVisible(this, "Edit4", true);
        QWidget* bonus1 = findChild<QWidget*>(QStringLiteral("DBEdit3"));
        QWidget* bonus2 = findChild<QWidget*>(QStringLiteral("DBEdit4"));
        int width = 30;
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
        run(hooks_.bindDrawFields);
    }

    // The main panel (Performance) and the draw-entry panel (Draw Maintenance).
    for (int n = 1; n <= 2; ++n) {
        auto* panel = findChild<TTicketPanel*>(QStringLiteral("TicketPanel%1").arg(n));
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
            panel->SetMaxSelected(g.MaxNumber - g.Bonus);
            panel->SetClickOrder(g.DoNotSortDraws);
        } else {
            panel->SetClickOrder(g.Unsorted);
        }
    }
    mnMaxSelectionClick(this);

    if (auto* sheet = findChild<TTicketSheet*>(QStringLiteral("TicketSheet1"))) {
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
        sheet->UpdateLayout();
    }

    setWindowTitle(MainWindowCaption(g.GameName));

    LoadGameFilterAndNumbers(sender, g.GameName);
    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    if (draws) {
        try {
            AnalysisHooks analysis;
            analysis.applyDrawFilter = hooks_.applyDrawFilter;
            analysis.showLastDrawDate = [this] { ShowLastDrawDate(); };
            AnalyseDraws(*draws, isChecked("mnBonusAnalysis"), analysis);
        } catch (const std::exception& e) {
            DebugLog(QStringLiteral("AnalyseDraws: ") + QString::fromUtf8(e.what()));
        }
    }
    run(hooks_.loadGameDialogs);
    run(hooks_.showHistogram);
    run(hooks_.showPerformanceChart);
    if (pageControl1_->currentIndex() == 0)
        analysisPage_->setFocus();

    enableCommand(QStringLiteral("TicketPrintingSetup1"), true);
    enableCommand(QStringLiteral("mnProperties"), true);
    run(hooks_.setupDrawsGrid);

    if (draws && g.Bonus == 1 && g.GameName.toUpper().contains(QLatin1String("THUNDERBALL")))
        if (Field* bonusField = draws->FindField(QStringLiteral("B")))
            bonusField->SetDisplayLabel(QStringLiteral("T#"));

    run(hooks_.prepareDockedTabsForGame);
    if (tables)
        tables->PrepareCombTable();

    if (g.BonusIsPB) {
        enableCommand(QStringLiteral("mnPBOptions"), true);
        setCommandVisible("mnPBOptions2", true);
        run(hooks_.loadPowerballPool);
    }
    if (g.DrawsPerDay > 1) {
        setWidgetVisible(this, "pnlMulDraws", true);
        setWidgetVisible(this, "lblDrawNum", true);
        if (auto* drawOfDay = findChild<QSpinBox*>(QStringLiteral("UpDNoDraws")))
            drawOfDay->setMaximum(g.DrawsPerDay);
    }
    g.MulSysSelection = g.Selection + 2;

    if (tables && draws && !draws->Active())
        tables->OpenDrawFile(draws->FileName());
    if (draws && draws->Active()) {
        try {
            MigrateDrawSlots(*draws);
        } catch (const std::exception& e) {
            DebugLog(QStringLiteral("MigrateDrawSlots: ") + QString::fromUtf8(e.what()));
        }
    }
    run(hooks_.restoreAbbrNumbers);
}

void TForm1::LoadGameFilterAndNumbers(QObject*, const QString& section)
{
    try {
        GameSettings s;
        auto* panel = findChild<TTicketPanel*>(QStringLiteral("TicketPanel1"));
        if (panel) {
            s.NumbersStdCompSys = panel->PicksAsString();
            s.NumbersVarCompSys = panel->VarPicksAsString();
        }
        RegSettings reg;
        ReadGameFilterAndNumbers(reg, section, s);
        ApplyGameFilterSettings(s, CurrentGame);
        if (hooks_.loadFilterDialog)
            hooks_.loadFilterDialog(s);
        const bool filtered = CurrentGame.RecentFilterOn || CurrentGame.DateFilterOn;
        for (const char* name : {"tbFilter", "tbFilter2", "tbFilter3", "MnFilter"})
            if (QAction* a = cmd(name))
                a->setChecked(filtered);
        if (panel) {
            try {
                panel->SetPicks(ParseNumberList(s.NumbersStdCompSys));
                panel->SetVarPicks(ParseNumberList(s.NumbersVarCompSys));
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("LoadGameFilterAndNumbers: ") + QString::fromUtf8(e.what()));
    }
    if (CurrentGame.RecentFilterOn || CurrentGame.DateFilterOn) {
        run(hooks_.applyDrawFilter);
        if (CurrentGame.GameLoaded) {
            ShowDrawCount();
            ShowLastDrawDate();
        }
    }
}

// --- Without a game --------------------------------------------------------------------------------------------

void TForm1::ResetToNoGame()
{
    setWindowTitle(QString());
    CurrentGame.GameName = QString::fromLatin1(NoGameSelected);
    CurrentGame.GameLoaded = false;
    CurrentGame.IsP34Type = false;

    EnableDrawNavigation(false);
    EnableGameCommands(false);
    CurrentGame.AnalysisRunning = false;
    CurrentGame.CombinationsRunning = false;
    CurrentGame.WheelRunning = false;
    CurrentGame.GroupingRunning = false;
    CurrentGame.RecentFilterOn = false;

    if (auto* picker = findChild<QDateTimeEdit*>(QStringLiteral("DateTimePicker1")))
        picker->setDate(QDate::currentDate());
    for (const char* name : {"UpdateDatabase1", "MnInsertInDB", "tbPrintGraph", "tbPrintPerfGraph", "mnSysOptions",
                             "mnPriority"})
        enableCommand(QString::fromLatin1(name), false);
    CurrentGame.AbbrPageActive = false;

    SetLocaleTexts();
    SetChartsOrthogonal();
    run(hooks_.emptyCharts);
    CurrentGame.DrawCount = 0;
    RefreshHints();

    setWidgetVisible(this, "TicketSheet1", false);
    setWidgetVisible(this, "TicketPanel1", false);
    setWidgetVisible(this, "TicketPanel2", false);
    runProcessEvents();
}

// --- Small routines of the modes that opening a game uses ------------------------------------------------------

void TForm1::ShowDrawCount()
{
    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    CurrentGame.DrawCount = draws && draws->Active() ? draws->RecordCount() : 0;
    CurrentGame.DrawCountText = QString::number(CurrentGame.DrawCount) + QStringLiteral(" draw") + DrawWordSuffix +
                                QStringLiteral("s");
    setStatusText(1, CurrentGame.DrawCountText);
}

void TForm1::ShowLastDrawDate()
{
    GameTables* tables = TheGameTables();
    Table* draws = tables ? tables->DrawsTable() : nullptr;
    if (!draws || !draws->Active())
        return;
    try {
        const Bookmark here = draws->GetBookmark();
        draws->Last();
        if (!draws->IsEmpty()) {
            Field& date = draws->FieldByName(QStringLiteral("DATE"));
            if (!date.IsNull())
                CurrentGame.LastDrawDate = date.DisplayText();
        }
        if (!here.isNull() && draws->BookmarkValid(here))
            draws->GotoBookmark(here);
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ShowLastDrawDate: ") + QString::fromUtf8(e.what()));
    }
    setStatusText(0, QStringLiteral("Last Draw Date ") + CurrentGame.LastDrawDate);
}

void TForm1::UpdateTopCaptions()
{
    TopMax = ReadTopMax();
    auto caption = [this](const char* name, const QString& text) {
        if (QAction* a = cmd(name))
            a->setText(text);
    };
    caption("TopTenHot1", QStringLiteral("&Top %1 Hot").arg(TopMax));
    caption("TopTenCold1", QStringLiteral("Top %1 &Cold").arg(TopMax));
    caption("TopTenDue1", QStringLiteral("Top %1 Over&due").arg(TopMax));
    caption("TopPeriodicFreq1", QStringLiteral("Top Periodic &Frequency"));
    caption("TopPeriodicDue1", QStringLiteral("Top &Periodic Pattern"));
    caption("MnPair", QStringLiteral("Top %1 P&airs").arg(TopMax));
    caption("MnTriplePair", QStringLiteral("Top %1 Trip&les").arg(TopMax));
    caption("TopTenMustPlay1", QStringLiteral("Top %1 Pr&edictions").arg(TopMax));
    const QString sets = TopSetsCaption(TopMax, CurrentGame.AnyPairNo);
    caption("mnAnyPair", sets);
    caption("mnTopSetsof", sets);
}

void TForm1::EnableDrawNavigation(bool on)
{
    for (const char* name : {"FirstBitBtn", "PriorBitBtn", "DeleteBitBtn", "NextBitBtn", "LastBitBtn"})
        if (QWidget* button = findChild<QWidget*>(QString::fromLatin1(name)))
            button->setEnabled(on);
}

void TForm1::mnMaxSelectionClick(QObject*)
{
    // The item's check mark flipped as it was triggered; the open game's set-up only applies it.
    if (auto* entry = findChild<TTicketPanel*>(QStringLiteral("TicketPanel2")))
        entry->SetMaxSelected(isChecked("mnMaxSelection") ? CurrentGame.MaxNumber - CurrentGame.Bonus
                                                          : CurrentGame.NumsDrawn);
}

void TForm1::mnShowQuickPickBtnClick(QObject*)
{
    if (auto* entry = findChild<TTicketPanel*>(QStringLiteral("TicketPanel2")))
        entry->SetBtnQuick(isChecked("mnShowQuickPickBtn"));
}

void TForm1::closeAllTables()
{
    if (GameTables* tables = TheGameTables())
        tables->CloseAll();
}
