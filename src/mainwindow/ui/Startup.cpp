// Creation, first showing, settings, close and destruction of the main window.
#include "mainwindow/ui/MainWindow.h"

#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/SettingsGame.h"
#include "data/SettingsProgram.h"
#include "data/SettingsSections.h"
#include "data/ui/ReopenMenu.h"
#include "common/DrawWording.h"
#include "mainwindow/GameTables.h"
#include "mainwindow/GameView.h"
#include "mainwindow/MigrationOffer.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/PrintRunState.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>

namespace {
// How long the window waits for worker threads to end after telling them to stop.
constexpr int WorkerStopTimeoutMs = 30000;

QList<QRect> screenAreas()
{
    QList<QRect> areas;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            areas << s->availableGeometry();
    return areas;
}

QRect primaryScreenArea()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry() : QRect(0, 0, 1024, 768);
}

bool workersRunning()
{
    return CurrentGame.CombinationsRunning || CurrentGame.WheelRunning || CurrentGame.AbbrSystemRunning ||
           CurrentGame.GroupingRunning;
}
}

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    CurrentGame.Closing = false;
    buildFrame();
    buildMenus();
    buildToolButtons();
    wireCommands();
    completeSystems_ = new CompleteSystems(*this);

    ApplyDrawWording();
    resize(ProgramSettings::DefaultFormWidth, ProgramSettings::DefaultFormHeight);
    move(CentredOn(primaryScreenArea(), ProgramSettings::DefaultFormWidth, ProgramSettings::DefaultFormHeight)
             .topLeft());
    CurrentGame.FormMaxState = false;

    const QString home = AppFolder();
    CurrentGame.DrawBaseFolder = home + QStringLiteral("DrawBase/");
    CurrentGame.CombsFolder = home + CombsFolderName;
    CurrentGame.SystemsFolder = home + QStringLiteral("DvkSystems/");
    CurrentGame.ReportFolder = home + QStringLiteral("ReportBase/");

    ShareButtonGlyphs();
    ResetToNoGame();

    changingPage_ = true;
    PageControl3()->setCurrentIndex(0);
    PageControl2()->setCurrentIndex(0);
    pageControl1_->setCurrentIndex(0);
    changingPage_ = false;
    ShowModeMenu(1);

    openDialog_.initialDir = CurrentGame.DrawBaseFolder;
    QCoreApplication::processEvents();
}

void TForm1::wireCommands()
{
    for (const char* name : {"mnModeAnalysis", "mnModePerformance", "mnModePrintingCenter", "mnModeDMaintenance",
                             "mnMode3and4", "mnModeProbCalc"})
        wire(name, [this](QObject* s) { ModeChange(s); });
    // Only the complete/partial sub-page exists until the docked tabs join the page control.
    wire("mnComplete", [this](QObject* s) { Mode2Change(s); });
    for (const char* name : {"mnSBar", "mnTBar", "MnShowPopupHints", "MnGradient", "MnCirclePie", "MnFlatNumPnls",
                             "MnFlatTBars", "MnEuroDate", "MnDatePicker", "mnHotTrack", "mnPositionTabsonTop"})
        wire(name, [this](QObject* s) { ViewToggle(s); });
    wire("mnNoBackgr", [this](QObject*) { mnNoBackgrClick(); });
    wire("MnFormSizePos", [this](QObject*) { MnFormSizePosClick(); });
    wire("MnSaveOnExit1", [this](QObject*) { MnSaveOnExit1Click(); });
    wire("Open1", [this](QObject*) { Open1Click(); });
    wire("Exit1", [this](QObject*) { close(); });
    wire("mnMigrateFiles", [this](QObject* s) { mnMigrateFilesClick(s); });
    wire("mnMaxSelection", [this](QObject* s) { mnMaxSelectionClick(s); });
    wire("mnShowQuickPickBtn", [this](QObject* s) { mnShowQuickPickBtnClick(s); });

    reopen_->setPrepareHook([this] { return prepareForAnotherGame(); });
    reopen_->setOpener([this](const QString& game) { ReOpenGameClick(game); });
}

void TForm1::ApplyDrawWording()
{
    SetDrawWordSuffix();
    const QString s = DrawWordSuffix;
    pageControl1_->setTabText(3, QStringLiteral("Draw") + s + QStringLiteral(" Maintenance"));
    PageControl3()->setTabText(1, QStringLiteral("Draw") + s + QStringLiteral(" Groupings"));
    auto caption = [this](const char* name, const QString& text) {
        if (QAction* a = cmd(name))
            a->setText(text);
    };
    caption("mnModeDMaintenance", QStringLiteral("&Draw") + s + QStringLiteral(" Maintenance"));
    caption("mnDrawMaintenance", QStringLiteral("&Draw") + s + QStringLiteral(" Maintenance"));
    caption("MnInsertInDB", QStringLiteral("Insert &Draw") + s + QStringLiteral(" in the Database"));
    caption("UpdateDatabase1", QStringLiteral("&Transer Numbers to Draw") + s + QStringLiteral(" Maintenance"));
    caption("mnEnterNumInDB", QStringLiteral("&Insert Draw") + s + QStringLiteral(" Directly in the Database"));
    caption("MnPrintDrawings", QStringLiteral("&Print Draw") + s + QStringLiteral("s"));
    caption("MnEuroDate", QStringLiteral("&dd-mon-yy Date Format on Draw") + s + QStringLiteral("s"));
    if (auto* vertical = findChild<QLabel*>(QStringLiteral("lblXsGrid")))
        vertical->setText(QStringLiteral("N\nU\nM\nB\nE\nR\nS"));
}

void TForm1::ShareButtonGlyphs()
{
    const std::pair<const char*, const char*> twins[] = {
        {"tbFilter", "tbFilter2"},          {"tbFilter", "tbFilter3"},       {"tbGraphHits", "tbGraphHit2"},
        {"tbPreSelectedWheel", "tbSmart"}, {"tbPrintGraph", "tbPrintPerfGraph"}, {"tbEnterDB3", "tbEnterToDB2"},
        {"btnPrnCoupon", "tbPrintPanels"}, {"tbPrintNum", "tbPrintPnlsNum"}};
    for (const auto& [from, to] : twins)
        if (QAction* source = cmd(from))
            if (QAction* target = cmd(to))
                target->setIcon(source->icon());
    // The insert button of the record buttons, when the draws page has it.
    if (auto* insert = findChild<QAbstractButton*>(QStringLiteral("InsertBitBtn")))
        if (QAction* source = cmd("tbEnterDB3"))
            insert->setIcon(source->icon());
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first showing reads the settings and may ask questions: it runs once the window is up.
    if (!formShown_ && !showPending_) {
        showPending_ = true;
        QTimer::singleShot(0, this, [this] {
            FormShow();
            emit formShowDone();
        });
    }
}

void TForm1::FormShow()
{
    showPending_ = false;
    formShown_ = true;
    CurrentGame.NumsDrawn = 0;
    reopen_->LoadReopenMenu();
    runProcessEvents();
    repaint();
    LoadSettings(this);
    setWindowTitle(MainWindowCaption(CurrentGame.GameName));
    for (int i = 0; i < 13; ++i)
        runProcessEvents();
    if (GameTables* tables = TheGameTables())
        tables->ImportPendingGameParams();
    mnMigrateFilesClick(this);
}

void TForm1::mnMigrateFilesClick(QObject* sender)
{
    const bool fromMenu = sender == cmd("mnMigrateFiles");
    OfferMigration(fromMenu);
}

// --- Settings ----------------------------------------------------------------------------------------------

void TForm1::LoadSettings(QObject* sender)
{
    // What is not read keeps the state the window was built with.
    ProgramSettings s;
    const QRect centred = CentredOn(primaryScreenArea(), ProgramSettings::DefaultFormWidth,
                                    ProgramSettings::DefaultFormHeight);
    s.FormLeft = centred.left();
    s.FormTop = centred.top();
    s.StatusBar = isChecked("mnSBar");
    s.ToolBar = isChecked("mnTBar");
    s.PopUpHints = isChecked("MnShowPopupHints");
    s.NoBackground = isChecked("mnNoBackgr");
    s.Gradient = isChecked("MnGradient");
    s.CircledPie = isChecked("MnCirclePie");
    s.ContFeed = isChecked("MnContTickFeed");
    s.FormSizePos = isChecked("MnFormSizePos");
    s.EuroDate = isChecked("MnEuroDate");
    s.LongDatePicker = isChecked("MnDatePicker");
    s.FlatNumPanels = isChecked("MnFlatNumPnls");
    s.FlatToolBars = isChecked("MnFlatTBars");
    s.HotTrack = isChecked("mnHotTrack");
    s.TabsOnTop = isChecked("mnPositionTabsonTop");
    s.PiePerfHitChart = isChecked("mnViewasPie");
    s.AnyNumPie = isChecked("mnAnyNumChart");
    s.DrawDateFormat = CurrentGame.DateFormat;
    s.Game.clear();
    bool read = true;
    try {
        RegSettings reg;
        ReadProgramSettings(reg, s);
    } catch (const std::exception& e) {
        read = false;
        DebugLog(QStringLiteral("ERROR: LoadSettings: ") + QString::fromUtf8(e.what()));
    }
    ApplyProgramSettings(s, CurrentGame);
    programSettings_ = s;
    cmd("MnSaveOnExit1")->setChecked(s.SaveOnExit);

    if (read && s.SaveOnExit) {
        auto apply = [this](const char* name, bool on) {
            QAction* item = cmd(name);
            item->setChecked(on);
            ApplyViewOption(item);
        };
        apply("mnSBar", s.StatusBar);
        apply("mnTBar", s.ToolBar);
        apply("MnShowPopupHints", s.PopUpHints);
        if (s.NoBackground && !isChecked("mnNoBackgr")) {
            cmd("mnNoBackgr")->setChecked(true);
            mnNoBackgrClick();
        }
        apply("MnGradient", s.Gradient);
        apply("MnCirclePie", s.CircledPie);
        cmd("MnContTickFeed")->setChecked(s.ContFeed);
        if (hooks_.continuousFeedChanged)
            hooks_.continuousFeedChanged(s.ContFeed);
        cmd("MnFormSizePos")->setChecked(s.FormSizePos);
        if (s.EuroDate)
            apply("MnEuroDate", true);
        if (s.LongDatePicker)
            apply("MnDatePicker", true);
        apply("MnFlatNumPnls", s.FlatNumPanels);
        apply("MnFlatTBars", s.FlatToolBars);
        apply("mnHotTrack", s.HotTrack);
        apply("mnPositionTabsonTop", s.TabsOnTop);
        if (hooks_.useFixedAbbrRead)
            hooks_.useFixedAbbrRead(s.UseFixedAbbr);
        if (!s.PiePerfHitChart)
            cmd("mnViewasBar")->setChecked(true);
        cmd("mnAnyNumChart")->setChecked(s.AnyNumPie);
        if (hooks_.hitChartOptionsRead)
            hooks_.hitChartOptionsRead();
    }

    // The window's place: 800 x 580 centred unless a place was read.
    if (CurrentGame.FormMaxState) {
        showMaximized();
    } else {
        const QRect placed = KeepOnScreen(QRect(s.FormLeft, s.FormTop, s.FormWidth, s.FormHeight), screenAreas());
        move(placed.topLeft());
        resize(placed.size());
    }
    repaint();
    if (hooks_.prepareDockedTabsForGame)
        hooks_.prepareDockedTabsForGame();
    runProcessEvents();

    const QString game = s.GameToReopen();
    if (!game.isEmpty() && game != QLatin1String(NoGameSelected)) {
        openDialog_.fileName = game;
        setWindowTitle(MainWindowCaption(game));
        OpenGame(sender);
    }
}

void TForm1::SaveSettings()
{
    ProgramSettings s = programSettings_;
    s.SaveOnExit = isChecked("MnSaveOnExit1");
    s.StatusBar = isChecked("mnSBar");
    s.ToolBar = isChecked("mnTBar");
    s.PopUpHints = isChecked("MnShowPopupHints");
    s.NoBackground = isChecked("mnNoBackgr");
    s.Gradient = isChecked("MnGradient");
    s.CircledPie = isChecked("MnCirclePie");
    s.ContFeed = isChecked("MnContTickFeed");
    s.FormSizePos = isChecked("MnFormSizePos");
    s.FormMaxState = isMaximized();
    const QRect place = isMaximized() ? normalGeometry() : QRect(pos(), size());
    s.FormLeft = place.left();
    s.FormTop = place.top();
    s.FormWidth = place.width();
    s.FormHeight = place.height();
    s.EuroDate = isChecked("MnEuroDate");
    s.LongDatePicker = isChecked("MnDatePicker");
    s.FlatNumPanels = isChecked("MnFlatNumPnls");
    s.FlatToolBars = isChecked("MnFlatTBars");
    s.HotTrack = isChecked("mnHotTrack");
    s.TabsOnTop = isChecked("mnPositionTabsonTop");
    if (hooks_.useFixedAbbr)
        s.UseFixedAbbr = hooks_.useFixedAbbr();
    s.PiePerfHitChart = isChecked("mnViewasPie");
    s.AnyNumPie = isChecked("mnAnyNumChart");
    CaptureProgramSettings(s, CurrentGame);

    RegSettings reg;
    WriteProgramSettings(reg, s);
    if (CurrentGame.GameLoaded) {
        GameSettings g;
        g.PairsUpdated = CurrentGame.PairsUpdated;
        g.TriplesUpdated = CurrentGame.TriplesUpdated;
        if (auto* panel = findChild<TTicketPanel*>(QStringLiteral("TicketPanel1"))) {
            g.NumbersStdCompSys = panel->PicksAsString();
            g.NumbersVarCompSys = panel->VarPicksAsString();
        }
        WriteGameState(reg, CurrentGame.GameName, g);
    }
    reg.sync();
}

void TForm1::SaveGameAnalysisSettings(QObject*)
{
    RegSettings reg;
    ::SaveGameAnalysisSettings(reg, CurrentGame);
}

void TForm1::LoadGameAnalysisSettings(QObject*)
{
    RegSettings reg;
    GameSettings g;
    ReadGameAnalysisSettings(reg, CurrentGame.GameName, CurrentGame.Selection, g);
    if (hooks_.loadCriteriaSettings)
        hooks_.loadCriteriaSettings(g.ShowMatchBox, g.Match, g.RdoMatch);
    ApplyGameAnalysisSettings(g, CurrentGame);
    QAction* bonus = cmd("mnBonusAnalysis");
    EnableCommand(bonus, BonusAnalysisEnabled(CurrentGame));
    bonus->setChecked(BonusAnalysisChecked(CurrentGame, g));
    UpdateSetsCaptions();
}

void TForm1::UpdateSetsCaptions()
{
    const QString caption = TopSetsCaption(TopMax, CurrentGame.AnyPairNo);
    const QString hint = TopSetsHint(CurrentGame.AnyPairNo);
    QAction* sets = cmd("mnAnyPair");
    sets->setText(caption);
    sets->setStatusTip(hint);
    sets->setProperty("Hint", hint);
    QAction* button = cmd("tbAnyPair");
    button->setToolTip(caption);
    button->setStatusTip(hint);
    button->setProperty("Hint", caption + QLatin1Char('|') + hint);
    cmd("mnTopSetsof")->setText(caption);
}

// --- Close ---------------------------------------------------------------------------------------------------

bool TForm1::ConfirmStopJobs()
{
    bool answer = true;
    if (CurrentGame.CombinationsRunning || CurrentGame.WheelRunning || CurrentGame.AbbrSystemRunning) {
        Beep();
        answer = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                              QStringLiteral("Combinations are running, exit anyway ?"), mbYesNo, mbNo) == mbYes;
        if (answer) {
            CurrentGame.StopRequest = true;
            if (hooks_.stopWheel)
                hooks_.stopWheel();
            CancelGeneration = true;
        }
    } else if (CurrentGame.AnalysisRunning) {
        Beep();
        answer = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                              QStringLiteral("Cancel Thorough Analysis?"), mbYesNo, mbNo) == mbYes;
        if (answer)
            CurrentGame.AnalysisRunning = false;
    } else if (hooks_.hitReportRunning && hooks_.hitReportRunning()) {
        Beep();
        answer = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                              QStringLiteral("Hits of Combinations against the draws are running! Cancel ?"),
                              mbYesNo, mbNo) == mbYes;
        if (answer && hooks_.cancelHitReport)
            hooks_.cancelHitReport();
    }
    if (answer && CurrentGame.GroupingRunning && hooks_.terminateGroupings)
        hooks_.terminateGroupings();
    runProcessEvents();
    return answer;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!ConfirmStopJobs()) {
        event->ignore();
        runProcessEvents();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::waitForWorkers()
{
    // Workers clear their running flags as they end; they may need the event loop to get there.
    if (hooks_.waitForWorkers)
        hooks_.waitForWorkers();
    QElapsedTimer clock;
    clock.start();
    while (workersRunning() && clock.elapsed() < WorkerStopTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    if (workersRunning())
        DebugLog(QStringLiteral("ERROR: worker threads still running at close"));
}

void TForm1::FormClose()
{
    timerFilter_->stop();
    timerPairs_->stop();
    changingPage_ = true;
    PageControl2()->setCurrentIndex(0);
    changingPage_ = false;
    PageControl2Change();
    runProcessEvents();
    if (hooks_.dockedTabsClosing)
        hooks_.dockedTabsClosing();
    try {
        SaveSettings();
        SaveGameAnalysisSettings(this);
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: saving the settings at close: ") + QString::fromUtf8(e.what()));
    }
    if (hooks_.closeDockedTabs)
        hooks_.closeDockedTabs();
    waitForWorkers();
    CurrentGame.Closing = true;
    closeAllTables();
}

void TForm1::FormDestroy()
{
    if (CurrentGame.GameLoaded) {
        VornNumbers.reset();
        VornCoreNumbers.reset();
        VornCommonNumbers.reset();
    }
}
