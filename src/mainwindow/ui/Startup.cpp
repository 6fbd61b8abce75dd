// Creation, first showing, settings, close and destruction of the main window.
#include "mainwindow/ui/MainWindow.h"

#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/JobRegistry.h"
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
#include "mainwindow/performance/SystemPicks.h"
#include "mainwindow/MigrationOffer.h"
#include "mainwindow/WindowPlacement.h"
#include "mainwindow/ui/CommandLook.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/HelpMenu.h"
#include "mainwindow/ui/OptionsMenu.h"
#include "mainwindow/ui/PopupMenus.h"
#include "mainwindow/ui/gamecommands/GameCommands.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/analysis/AnalysisMode.h"
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "mainwindow/ui/ProbCalcPage.h"
#include "mainwindow/ui/probcalc/ProbCalcView.h"
#include "wheels/ui/DockedTab.h"

#include <QTabBar>
#include "panels/ui/TicketPanel.h"
#include "wheels/StoredSystems.h"
#include "wheels/ui/WheelSysOptionDlg.h"
#include "data/GameSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {
// The areas windows may use on the connected screens, the primary one first. The loop skips the
// primary screen so that it isn't listed twice; with no screen at all the list is empty.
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

// The room the desktop leaves to windows (its panels and docks left out).
QRect primaryScreenArea()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 x 768 area stands in, so that centring still has something
    // to work with.
    return primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The View items and other checked items whose state is a program setting: read at start (applied when
// `applied`), written at close.
struct CheckedSetting {
    Cmd item;
    // A pointer to member, so that loading and saving can copy the settings in one loop, as
    // `s.*c.value`.
    bool ProgramSettings::*value;
    bool applied;
};

// LoadSettings takes the defaults from these items before it reads the stored values, and
// SaveSettings collects the values from them. A new row is therefore saved at once, but it comes
// back only if LoadSettings also gets a step of its own for it.
const CheckedSetting CheckedSettings[] = {
    {Cmd::mnSBar, &ProgramSettings::StatusBar, true},
    {Cmd::mnTBar, &ProgramSettings::ToolBar, true},
    {Cmd::MnShowPopupHints, &ProgramSettings::PopUpHints, true},
    {Cmd::mnNoBackgr, &ProgramSettings::NoBackground, false},
    {Cmd::MnGradient, &ProgramSettings::Gradient, true},
    {Cmd::MnCirclePie, &ProgramSettings::CircledPie, true},
    {Cmd::MnContTickFeed, &ProgramSettings::ContFeed, false},
    {Cmd::MnFormSizePos, &ProgramSettings::FormSizePos, false},
    {Cmd::MnEuroDate, &ProgramSettings::EuroDate, true},
    {Cmd::MnDatePicker, &ProgramSettings::LongDatePicker, true},
    {Cmd::MnFlatNumPnls, &ProgramSettings::FlatNumPanels, true},
    {Cmd::MnFlatTBars, &ProgramSettings::FlatToolBars, true},
    {Cmd::mnHotTrack, &ProgramSettings::HotTrack, true},
    {Cmd::mnPositionTabsonTop, &ProgramSettings::TabsOnTop, true},
    {Cmd::mnViewasPie, &ProgramSettings::PiePerfHitChart, false},
    {Cmd::mnAnyNumChart, &ProgramSettings::AnyNumPie, false},
};
}

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    CurrentGame.Closing = false;
    // The frame, menus and buttons have to exist before wireCommands, which reaches for the
    // calculator page, the main tab bar and the reopen menu.
    buildFrame();
    buildMenus();
    buildToolButtons();
    wireCommands();
    wheelSysOptionDlg_ = new TWheelSysOptionDlg(this);
    // Each opened game makes the dialog load its system options again, so it already exists before
    // a game can be opened.
    connect(&GameSession::instance(), &GameSession::opened, wheelSysOptionDlg_,
            &TWheelSysOptionDlg::LoadSystemOptions);
    setCommandHandler({Cmd::mnSysOptions}, [this](QObject*) { wheelSysOptionDlg_->exec(); });
    completeSystems_ = new CompleteSystems(*this);
    drawMaintenance_ = new DrawMaintenance(*this);
    gameCommands_ = new GameCommands(*this);
    connect(&GameSession::instance(), &GameSession::jobsChanged, this, &TForm1::followLongJobs);
    analysisMode_ = new AnalysisMode(*this);
    // No pointer is kept to these three, since nothing later in the constructor calls them.
    new HelpMenu(*this);
    new OptionsMenu(*this);
    new PopupMenus(*this);

    ApplyDrawWording();
    setWindowIcon(ProgramIcon());
    resize(ProgramSettings::DefaultFormWidth, ProgramSettings::DefaultFormHeight);
    // A provisional place: LoadSettings maximizes or places the window again at its first showing.
    move(CentredOn(primaryScreenArea(), ProgramSettings::DefaultFormWidth, ProgramSettings::DefaultFormHeight)
             .topLeft());
    CurrentGame.FormMaxState = false;

    // The folder names are appended as they are, so the code relies on AppFolder() ending in a
    // slash.
    const QString home = AppFolder();
    CurrentGame.DrawBaseFolder = home + QStringLiteral("DrawBase/");
    CurrentGame.CombsFolder = home + CombsFolderName;
    CurrentGame.SystemsFolder = home + QStringLiteral("DvkSystems/");
    CurrentGame.ReportFolder = home + QStringLiteral("ReportBase/");
    // The stored systems library comes beside the program; the abbreviated tab reads its copy in Combs/.
    const QString libraryError =
        InstallStoredSystems(QCoreApplication::applicationDirPath() + QStringLiteral("/AbbrSys.cds"),
                             StoredSystemsFile());
    // A library that could not be installed is only logged; the start goes on.
    if (!libraryError.isEmpty())
        DebugLog(QStringLiteral("ERROR: ") + libraryError);

    ShareButtonGlyphs();
    ResetToNoGame();

    // The flag is up while the three tab controls go to their first page, and ShowModeMenu is then
    // called once for mode 1.
    changingPage_ = true;
    PageControl3()->setCurrentIndex(0);
    PageControl2()->setCurrentIndex(0);
    pageControl1_->setCurrentIndex(0);
    changingPage_ = false;
    ShowModeMenu(1);

    // Needs DrawBaseFolder, which was set further up.
    openDialog_.initialDir = CurrentGame.DrawBaseFolder;
}

void TForm1::wireCommands()
{
    // One handler serves the six mode commands; it gets the sender to tell them apart.
    setCommandHandler({Cmd::mnModeAnalysis, Cmd::mnModePerformance, Cmd::mnModePrintingCenter,
                       Cmd::mnModeDMaintenance, Cmd::mnMode3and4, Cmd::mnModeProbCalc},
                      [this](QObject* s) { ModeChange(s); });
    // The docked tabs' sub-mode items get theirs when the tabs are hosted.
    setCommandHandler({Cmd::mnComplete}, [this](QObject* s) { Mode2Change(s); });
    // The same eleven items that LoadSettings passes to ApplyViewOption, and the rows marked as
    // applied in CheckedSettings. Keep the three in step.
    setCommandHandler({Cmd::mnSBar, Cmd::mnTBar, Cmd::MnShowPopupHints, Cmd::MnGradient, Cmd::MnCirclePie,
                       Cmd::MnFlatNumPnls, Cmd::MnFlatTBars, Cmd::MnEuroDate, Cmd::MnDatePicker, Cmd::mnHotTrack,
                       Cmd::mnPositionTabsonTop},
                      [this](QObject* s) { ViewToggle(s); });
    // The background item has a handler of its own, which LoadSettings also calls directly.
    setCommandHandler({Cmd::mnNoBackgr}, [this](QObject*) { mnNoBackgrClick(); });
    setCommandHandler({Cmd::MnFormSizePos}, [this](QObject*) { MnFormSizePosClick(); });
    setCommandHandler({Cmd::MnSaveOnExit1}, [this](QObject*) { MnSaveOnExit1Click(); });
    setCommandHandler({Cmd::Open1}, [this](QObject*) { Open1Click(); });
    setCommandHandler({Cmd::Exit1}, [this](QObject*) { close(); });
    setCommandHandler({Cmd::mnMigrateFiles}, [this](QObject* s) { mnMigrateFilesClick(s); });
    setCommandHandler({Cmd::mnMaxSelection}, [this](QObject* s) { mnMaxSelectionClick(s); });
    setCommandHandler({Cmd::mnShowQuickPickBtn}, [this](QObject* s) { mnShowQuickPickBtnClick(s); });

    ProbCalcView* calc = probCalcPage_->view();
    // Four menu items and four buttons end in one method, and the sender's Tag selects the
    // calculation.
    setCommandHandler({Cmd::FactorialN1, Cmd::CombinationofNtakenR1, Cmd::Probability1,
                       Cmd::ProbabilitywithStandardNumbers1, Cmd::FactorialButton, Cmd::CombinationButton,
                       Cmd::ProbabilityButton, Cmd::StandardProbButton},
                      [calc](QObject* s) { calc->CalculateProbabilty(Tag(s)); });
    connect(this, &TForm1::hideFloatingWindows, calc, &ProbCalcView::HideCalcPanels);
    calc->closePadsOnMouseDown(pageControl1_->tabBar());

    // The hook hands the answer of prepareForAnotherGame back to the reopen menu, and the opener
    // receives the name of the chosen game.
    reopen_->setPrepareHook([this] { return prepareForAnotherGame(); });
    reopen_->setOpener([this](const QString& game) { ReOpenGameClick(game); });
}

// Sets the suffix first and then builds each caption around it, so that tabs and menu items use
// the same word. With the suffix "ing", for example, "&Print Draw" + s + "s" reads "Print
// Drawings", and an empty one gives "Print Draws".
void TForm1::ApplyDrawWording()
{
    SetDrawWordSuffix();
    const QString s = DrawWordSuffix;
    pageControl1_->setTabText(3, QStringLiteral("Draw") + s + QStringLiteral(" Maintenance"));
    PageControl3()->setTabText(1, QStringLiteral("Draw") + s + QStringLiteral(" Groupings"));
    auto caption = [this](Cmd id, const QString& text) { command(id)->setText(text); };
    caption(Cmd::mnModeDMaintenance, QStringLiteral("&Draw") + s + QStringLiteral(" Maintenance"));
    caption(Cmd::mnDrawMaintenance, QStringLiteral("&Draw") + s + QStringLiteral(" Maintenance"));
    caption(Cmd::MnInsertInDB, QStringLiteral("Insert &Draw") + s + QStringLiteral(" in the Database"));
    caption(Cmd::UpdateDatabase1, QStringLiteral("&Transfer Numbers to Draw") + s + QStringLiteral(" Maintenance"));
    caption(Cmd::mnEnterNumInDB, QStringLiteral("&Insert Draw") + s + QStringLiteral(" Directly in the Database"));
    caption(Cmd::MnPrintDrawings, QStringLiteral("&Print Draw") + s + QStringLiteral("s"));
    caption(Cmd::MnEuroDate, QStringLiteral("&dd-mon-yy Date Format on Draw") + s + QStringLiteral("s"));
    // The label may be missing, hence the test. The line breaks stack the letters so that the word
    // reads downwards.
    if (auto* vertical = control<QLabel>(FormControl::lblXsGrid))
        vertical->setText(QStringLiteral("N\nU\nM\nB\nE\nR\nS"));
}

// Gives the second command of each pair the icon and icon text of the first. The first must
// already have its icon, so this runs after the buttons are built; an icon changed later isn't
// carried over.
void TForm1::ShareButtonGlyphs()
{
    const std::pair<Cmd, Cmd> twins[] = {
        {Cmd::tbFilter, Cmd::tbFilter2},          {Cmd::tbFilter, Cmd::tbFilter3},
        {Cmd::tbGraphHits, Cmd::tbGraphHit2},     {Cmd::tbPreSelectedWheel, Cmd::tbSmart},
        {Cmd::tbPrintGraph, Cmd::tbPrintPerfGraph}, {Cmd::tbEnterDB3, Cmd::tbEnterToDB2},
        {Cmd::btnPrnCoupon, Cmd::tbPrintPanels},  {Cmd::tbPrintNum, Cmd::tbPrintPnlsNum}};
    for (const auto& [from, to] : twins) {
        command(to)->setIcon(command(from)->icon());
        command(to)->setIconText(command(from)->iconText());
    }
    // The insert button of the record buttons, when the draws page has it.
    if (auto* insert = control<QAbstractButton>(FormControl::InsertBitBtn))
        insert->setIcon(command(Cmd::tbEnterDB3)->icon());
}

void TForm1::showEvent(QShowEvent* event)
{
    // formShown_ keeps a later showing, such as after the window was hidden, from loading the
    // settings again. showPending_ covers the gap in which the call is queued but has not run yet.
    QMainWindow::showEvent(event);
    // The first showing reads the settings and may ask questions: it runs once the window is up.
    if (!formShown_ && !showPending_) {
        showPending_ = true;
        // A zero timer fires once control is back in the event loop. With `this` as its context
        // the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            FormShow();
            emit formShowDone();
        });
    }
}

void TForm1::PrintSetupClick() { gameCommands_->PrintSetupClick(); }

// The work of the first showing, in a fixed order: fill the reopen menu, merge the pending games,
// load the settings, which may open the last game, and offer the migration at the end. A call
// without a sender passes the window itself on.
void TForm1::FormShow(QObject* sender)
{
    showPending_ = false;
    formShown_ = true;
    CurrentGame.NumsDrawn = 0;
    reopen_->LoadReopenMenu();
    repaint();
    // The pending games list (the starter games of a new data folder among them) is merged before the last
    // game is reopened, which may be one of them.
    if (GameTables* tables = TheGameTables())
        tables->ImportPendingGameParams();
    LoadSettings(sender ? sender : this);
    // LoadSettings puts the stored name in the title before the game is opened; this sets it again
    // from the game that is current afterwards.
    setWindowTitle(MainWindowCaption(CurrentGame.GameName));
    mnMigrateFilesClick(this);
}

void TForm1::mnMigrateFilesClick(QObject* sender)
{
    // FormShow passes the window as sender, so the offer at start counts as not asked for from the
    // menu.
    const bool fromMenu = sender == command(Cmd::mnMigrateFiles);
    OfferMigration(fromMenu);
}

// --- Settings ----------------------------------------------------------------------------------------------

void TForm1::LoadSettings(QObject* sender)
{
    // What is not read keeps the state the window was built with.
    ProgramSettings s;
    // Until a stored place replaces it, the window goes to the centre of the primary screen.
    const QRect first = FirstPlace(primaryScreenArea());
    s.FormLeft = first.left();
    s.FormTop = first.top();
    for (const CheckedSetting& c : CheckedSettings)
        s.*c.value = isChecked(c.item);
    s.DrawDateFormat = CurrentGame.DateFormat;
    // No game is named unless the read supplies one.
    s.Game.clear();
    bool read = true;
    try {
        RegSettings reg;
        ReadProgramSettings(reg, s);
    } catch (const std::exception& e) {
        // The start goes on with what `s` holds by then, but `read` stays false, so the stored
        // view options below are left alone.
        read = false;
        DebugLog(QStringLiteral("ERROR: LoadSettings: ") + QString::fromUtf8(e.what()));
    }
    ApplyProgramSettings(s, CurrentGame);
    // Kept for SaveSettings, which starts from this copy; settings that have no control in the
    // window so survive to the next save.
    programSettings_ = s;
    command(Cmd::MnSaveOnExit1)->setChecked(s.SaveOnExit);

    // The view options come back only if the read succeeded and saving on exit was switched on.
    // The window's place and the last game are handled below in either case.
    if (read && s.SaveOnExit) {
        // setChecked does not emit triggered, so the option's effect is applied by a separate
        // call.
        auto apply = [this](Cmd id, bool on) {
            QAction* item = command(id);
            item->setChecked(on);
            ApplyViewOption(item);
        };
        apply(Cmd::mnSBar, s.StatusBar);
        apply(Cmd::mnTBar, s.ToolBar);
        apply(Cmd::MnShowPopupHints, s.PopUpHints);
        // The click handler runs only when the item really changes from off to on; a stored "off"
        // leaves the background as built.
        if (s.NoBackground && !isChecked(Cmd::mnNoBackgr)) {
            command(Cmd::mnNoBackgr)->setChecked(true);
            mnNoBackgrClick();
        }
        apply(Cmd::MnGradient, s.Gradient);
        apply(Cmd::MnCirclePie, s.CircledPie);
        command(Cmd::MnContTickFeed)->setChecked(s.ContFeed);
        emit continuousFeedChanged(s.ContFeed);
        command(Cmd::MnFormSizePos)->setChecked(s.FormSizePos);
        // The date format and the date picker are applied only when on; otherwise they keep the
        // state the window was built with.
        if (s.EuroDate)
            apply(Cmd::MnEuroDate, true);
        if (s.LongDatePicker)
            apply(Cmd::MnDatePicker, true);
        apply(Cmd::MnFlatNumPnls, s.FlatNumPanels);
        apply(Cmd::MnFlatTBars, s.FlatToolBars);
        apply(Cmd::mnHotTrack, s.HotTrack);
        apply(Cmd::mnPositionTabsonTop, s.TabsOnTop);
        // Only the bar chart has to be selected here; for the pie nothing is changed.
        if (!s.PiePerfHitChart)
            command(Cmd::mnViewasBar)->setChecked(true);
        command(Cmd::mnAnyNumChart)->setChecked(s.AnyNumPie);
        // The abbreviated tab's fixed numbers and the hits chart's options.
        emit settingsLoaded(s);
    }

    // The window's place: 800 x 580 centred unless a place was read.
    if (CurrentGame.FormMaxState) {
        // The constructor cleared FormMaxState, so it can be set here only through the steps since
        // then, such as ApplyProgramSettings above.
        showMaximized();
    } else {
        PlaceWindow(QRect(s.FormLeft, s.FormTop, s.FormWidth, s.FormHeight), screenAreas());
    }
    repaint();
    // Sent before OpenGame, so that the docked tabs are prepared ahead of the game's data.
    emit dockedTabsPrepare();

    const QString game = s.GameToReopen();
    // Both an empty name and the NoGameSelected text mean that there is nothing to reopen.
    if (!game.isEmpty() && game != QLatin1String(NoGameSelected)) {
        // OpenGame receives only the sender, so the name is put into openDialog_ beforehand.
        openDialog_.fileName = game;
        setWindowTitle(MainWindowCaption(game));
        OpenGame(sender);
    }
}

// The widths of the frame round the window's content. With the content at 104, 130 and the frame
// at 100, 100 the left margin is 4 and the top one 30. While no frame is known both rectangles are
// equal and the margins null, so typical widths are returned instead.
QMargins TForm1::frameMargins() const
{
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    const QMargins measured(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom());
    if (!measured.isNull())
        return measured;
    return {4, 30, 4, 4};
}

// Centres the window with its frame but returns the size without it, because move() counts the
// frame and resize() does not. For 800 x 580 and margins of 4, 30, 4 and 4 the outer size is 808 x
// 614; centred on 1024 x 768 its corner is at 108, 77.
QRect TForm1::FirstPlace(const QRect& screenArea) const
{
    const QMargins frame = frameMargins();
    const QRect centred = CentredOn(screenArea, ProgramSettings::DefaultFormWidth + frame.left() + frame.right(),
                                    ProgramSettings::DefaultFormHeight + frame.top() + frame.bottom());
    return {centred.topLeft(), QSize(ProgramSettings::DefaultFormWidth, ProgramSettings::DefaultFormHeight)};
}

// Expects the corner of the frame and the size of the content, as FirstPlace returns them.
// KeepOnScreen also gets the margins, so that it can allow for the frame.
void TForm1::PlaceWindow(const QRect& wanted, const QList<QRect>& screens)
{
    const QRect placed = KeepOnScreen(wanted, screens, frameMargins());
    move(placed.topLeft());
    resize(placed.size());
}

void TForm1::SaveSettings()
{
    // Starts from the settings as loaded, so that values not collected below are written back
    // unchanged.
    ProgramSettings s = programSettings_;
    s.SaveOnExit = isChecked(Cmd::MnSaveOnExit1);
    for (const CheckedSetting& c : CheckedSettings)
        s.*c.value = isChecked(c.item);
    s.FormMaxState = isMaximized();
    // While the window is maximized, the place it would return to is stored instead of the full
    // screen.
    const QRect place = isMaximized() ? normalGeometry() : QRect(pos(), size());
    s.FormLeft = place.left();
    s.FormTop = place.top();
    s.FormWidth = place.width();
    s.FormHeight = place.height();
    // Has to come before the write, so that the listeners' values can go with it.
    emit settingsSaving(s);   // the abbreviated tab's fixed numbers
    CaptureProgramSettings(s, CurrentGame);

    RegSettings reg;
    WriteProgramSettings(reg, s);
    // The picks and update marks belong to a game, so they are written under its name and only
    // while one is loaded.
    if (CurrentGame.GameLoaded) {
        GameSettings g;
        g.PairsUpdated = CurrentGame.PairsUpdated;
        g.TriplesUpdated = CurrentGame.TriplesUpdated;
        TTicketPanel* panel = completeSystems_->TicketPanel1();
        g.NumbersStdCompSys = panel->PicksAsString();
        g.NumbersVarCompSys = panel->VarPicksAsString();
        // For these games the plain lists are replaced, for the standard and the variable picks
        // alike.
        if (CurrentGame.IsP34Type) {
            // Column numbers, so that every digit comes back in its column.
            g.NumbersStdCompSys = StoredDigitPicksText(panel->Picks());
            g.NumbersVarCompSys = StoredDigitPicksText(panel->VarPicks());
        }
        WriteGameState(reg, CurrentGame.GameName, g);
    }
    reg.sync();
}

// The leading :: calls the free function of the same name; without it the name would find this
// member again.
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
    // Listeners get the values as read, before they are applied to the current game.
    emit gameAnalysisSettingsRead(g);   // the criteria dialog's box, match count and rule
    // The bonus item and the captions below are worked out from CurrentGame, so they must follow
    // this step.
    ApplyGameAnalysisSettings(g, CurrentGame);
    QAction* bonus = command(Cmd::mnBonusAnalysis);
    EnableCommand(bonus, BonusAnalysisEnabled(CurrentGame));
    bonus->setChecked(BonusAnalysisChecked(CurrentGame, g));
    UpdateSetsCaptions();
}

// Gives the menu item, the tool button and the submenu one wording, worked out from TopMax and the
// current AnyPairNo. Call it again whenever either changes.
void TForm1::UpdateSetsCaptions()
{
    const QString caption = TopSetsCaption(TopMax, CurrentGame.AnyPairNo);
    const QString hint = TopSetsHint(CurrentGame.AnyPairNo);
    QAction* sets = command(Cmd::mnAnyPair);
    sets->setText(caption);
    sets->setStatusTip(hint);
    sets->setProperty("Hint", hint);
    QAction* button = command(Cmd::tbAnyPair);
    button->setToolTip(caption);
    button->setStatusTip(hint);
    // The button's property carries both texts, the caption before the bar and the longer hint
    // after it.
    button->setProperty("Hint", caption + QLatin1Char('|') + hint);
    command(Cmd::mnTopSetsof)->setText(caption);
}

// --- Close ---------------------------------------------------------------------------------------------------

bool TForm1::ConfirmStopJobs()
{
    // Asks at most one question, about the first kind of work found running: combinations and
    // wheels, then the analysis, then the hit report. False means that the user wants to go on
    // working. A true answer only requests the stop; StopAllJobs does the waiting.
    JobRegistry& jobs = JobRegistry::instance();
    bool answer = true;
    if (CurrentGame.CombinationsRunning || CurrentGame.WheelRunning || CurrentGame.AbbrSystemRunning) {
        Beep();
        answer = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                              printingSlips() ? QStringLiteral("Printing of slips is running, exit anyway ?")
                                              : QStringLiteral("Combinations are running, exit anyway ?"),
                              mbYesNo, mbNo) == mbYes;
        if (answer) {
            // One question covers all three kinds, so all three are cancelled, whichever flag led
            // here.
            CurrentGame.StopRequest = true;
            jobs.cancel(JobRegistry::Kind::Wheel);
            jobs.cancel(JobRegistry::Kind::Combinations);
            jobs.cancel(JobRegistry::Kind::Abbreviated);
        }
    } else if (CurrentGame.AnalysisRunning) {
        Beep();
        answer = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                              QStringLiteral("Cancel Thorough Analysis?"), mbYesNo, mbNo) == mbYes;
        // The analysis is stopped through its flag; no job is cancelled for it here.
        if (answer)
            CurrentGame.AnalysisRunning = false;
    } else if (jobs.isRunning(JobRegistry::Kind::HitReport)) {
        answer = askToStopHitReport();
    }
    // Groupings are cancelled without a question, but not if the user has just refused to stop
    // something else.
    if (answer && CurrentGame.GroupingRunning)
        jobs.cancel(JobRegistry::Kind::Groupings);
    return answer;
}

// True only after a yes, with the cancel already requested; it does not wait for the job to end.
bool TForm1::askToStopHitReport()
{
    Beep();
    if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                     QStringLiteral("Hits of Combinations against the draws are running! Cancel ?"), mbYesNo,
                     mbNo) != mbYes)
        return false;
    JobRegistry::instance().cancel(JobRegistry::Kind::HitReport);
    return true;
}

// Only selects the wording of the question in ConfirmStopJobs. The complete systems are asked
// first, then the docked tabs.
bool TForm1::printingSlips() const
{
    if (completeSystems_ && completeSystems_->slipRun().PrintingSlips)
        return true;
    // dockedSheets_ and dockedTabs_ share their index, so they must be equally long. A tab without
    // a sheet is skipped before it is asked.
    for (size_t i = 0; i < dockedTabs_.size(); ++i)
        if (dockedSheets_[i] && dockedTabs_[i]->printingSlips())
            return true;
    return false;
}

// True when nothing runs any more. `what` names the waiting action and starts a sentence of the
// message, so pass it capitalized, in the style of "Closing the program".
bool TForm1::StopAllJobs(const QString& what)
{
    JobRegistry& jobs = JobRegistry::instance();
    if (!jobs.anyRunning())
        return true;
    // The jobs hand their last rows over meanwhile; the window takes no commands until they are done.
    setEnabled(false);
    const bool stopped = jobs.cancelAllAndWait();
    // Enabled again before the message, so that the window is usable whatever the outcome.
    setEnabled(true);
    if (stopped)
        return true;
    // Read after the wait, so the message names only the jobs that are still running.
    const QString names = jobs.runningNames().join(QStringLiteral(", "));
    DebugLog(QStringLiteral("ERROR: jobs still running after being cancelled (") + what + QStringLiteral("): ") +
             names);
    Prompt().message(MsgKind::Warning, QStringLiteral("Jobs still running"),
                     QStringLiteral("These jobs have not stopped yet: %1.\r\n%2 has to wait until they have "
                                    "ended. Please try again in a moment.")
                         .arg(names, what));
    return false;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Nothing closes while a job still uses the tables, nor before the user had a say about rows never saved:
    // the close is held back instead.
    if (!ConfirmStopJobs() || !StopAllJobs(QStringLiteral("Closing Dravik Ternis")) ||
        !releaseUnsavedRows(RowsLoss::ProgramClosing)) {
        // The three checks run in this order and stop at the first refusal. A no to the first
        // question leaves jobs and rows alone; a refusal over unsaved rows comes when the jobs
        // have already ended.
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::FormClose()
{
    // Stopped first, so that neither timer fires while the window is being taken down.
    timerFilter_->stop();
    timerPairs_->stop();
    // The change to the first page is made with the flag up, and its handler is then called once
    // by hand.
    changingPage_ = true;
    PageControl2()->setCurrentIndex(0);
    changingPage_ = false;
    PageControl2Change();
    emit windowClosing();
    // A failed save is logged and doesn't hold up the close. If SaveSettings throws, the analysis
    // settings are not saved either.
    try {
        SaveSettings();
        SaveGameAnalysisSettings(this);
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: saving the settings at close: ") + QString::fromUtf8(e.what()));
    }
    // Follows the save, because settingsSaving still collects the abbreviated tab's numbers.
    emit dockedTabsClose();
    // Set before the tables close, so that code reacting to that can tell the program is ending.
    CurrentGame.Closing = true;
    closeAllTables();
}

void TForm1::FormDestroy()
{
    // The number sets are released only if a game is still loaded at this point.
    if (CurrentGame.GameLoaded) {
        VornNumbers.reset();
        VornCoreNumbers.reset();
        VornCommonNumbers.reset();
    }
}
