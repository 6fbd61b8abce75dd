#pragma once
#include "data/SettingsProgram.h"
#include "mainwindow/CommandIds.h"
#include "mainwindow/FormControls.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/OpenDialog.h"
#include "wheels/SavedRows.h"

#include <QColor>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <bitset>
#include <functional>
#include <initializer_list>
#include <vector>

class AnalysisMode;
class AnalysisPage;
class CompleteSystems;
class DockedTab;
class DrawMaintenance;
class DrawMaintenancePage;
class ElidingHintPanel;
class GameCommands;
class PerformancePage;
class Pick34Page;
class ProbCalcPage;
class QuickPickPage;
class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenuBar;
class QMenu;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class ReopenMenu;
class StatusPanel;
class TMatchesDlg;
struct GameSettings;
struct WindowLayoutInput;

// The look of the two charts that the View options set.
struct ChartLook {
    QColor gradientStart = QColor(Qt::cyan);
    QColor gradientEnd = QColor(Qt::cyan);
    QColor title = QColor(Qt::blue);
    bool circledPies = false;
};

// The docked tabs of the Performance page, pages 1 to 3 of PageControl2 in this order.
enum class PerformanceTab { Abbreviated = 1, HitsAgainstCombinations = 2, HitReports = 3 };

// The main window: six modes on a page control, one top menu per mode, tool bars, status bar, and the open
// game's view. Every command is reached by its id (Cmd) and carries its Tag; the features plug in through
// typed links (see docs/ARCHITECTURE.md):
//   - a command handler: setCommandHandler({Cmd::..., Cmd::...}, handler), the handler dispatching on Tag;
//   - a page's content: the mode pages' setContent, and setControl for the controls the window sizes;
//   - a docked Performance tab: hostPerformanceTab, with its top menu merged while its page shows;
//   - the game's life: GameSession's signals (data/GameSession.h), emitted by this window;
//   - the window's own events: the signals below.
class TWheelSysOptionDlg;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    using CommandHandler = std::function<void(QObject* sender)>;

    // --- Commands -------------------------------------------------------------------------------------------
    QAction* command(Cmd id) const { return commands_.actions[static_cast<size_t>(id)]; }
    // The tool button of a button command; nullptr for menu items.
    QToolButton* toolButton(Cmd id) const { return commands_.buttons[static_cast<size_t>(id)]; }
    // The menu of a top menu or submenu command; nullptr for the others.
    QMenu* menuOf(Cmd id) const;
    QList<QAction*> commands() const;
    // Gives commands their handler (called with the triggering action, whose Tag it dispatches on) and clears
    // their pending mark; each command takes its design enabled state.
    void setCommandHandler(std::initializer_list<Cmd> ids, const CommandHandler& handler);
    bool hasHandler(Cmd id) const { return handled_.test(static_cast<size_t>(id)); }
    // Enables a command (menu item or button) unless it is pending.
    void enableCommand(Cmd id, bool on);
    // Shows or hides a command and its tool button.
    void setCommandVisible(Cmd id, bool on);
    bool isChecked(Cmd id) const;
    // The grids' pop-up menus.
    QMenu* PopMenTxt() const { return popMenTxt_; }
    QMenu* pMnSGridPreview() const { return pMnSGridPreview_; }

    // --- Plug-in points ---------------------------------------------------------------------------------------
    // A control of a mode page that the window sizes or sets up (the page content that holds it hands it over).
    void setControl(FormControl id, QWidget* control);
    QWidget* control(FormControl id) const { return controls_[static_cast<size_t>(id)]; }
    template <class T>
    T* control(FormControl id) const
    {
        return qobject_cast<T*>(control(id));
    }
    // Hosts a docked tab (wheels/ui/DockedTab.h): its sheet on the Performance page, its sub-mode item, its menu
    // merged while its page shows, and the window's events and the game's life passed on to it.
    void hostPerformanceTab(PerformanceTab tab, DockedTab& docked);
    // Puts a docked tab's sheet on the Performance page (in tab order, whatever order they are hosted in), makes
    // its sub-mode item choose it and merges `menu` (may be null) while its page shows.
    void hostPerformanceTab(PerformanceTab tab, QWidget* sheet, const QString& caption, QMenu* menu);
    // The winning-hits criteria dialog that the hits tab and the draw searches share, made at its first use; it
    // follows the open game's stored criteria.
    TMatchesDlg& MatchesDlg();
    QWidget* performanceTab(PerformanceTab tab) const { return dockedSheets_[index(tab)]; }
    // The top menu of a docked Performance tab: it stands before the mode menus and shows in place of the
    // Performance menu on its sub-page.
    void setDockedTabMenu(PerformanceTab tab, QMenu* menu);
    bool HitsTabActive() const { return hitsTabActive_; }
    bool ReportsTabActive() const { return reportsTabActive_; }
    // Cancels every job of the JobRegistry and waits for them with an event loop. True when none is left;
    // otherwise the user is told (through the prompt) that `what` waits for them, the stuck jobs are logged as
    // an error, and the caller goes no further: nothing a job uses may be freed. Closing the program, opening
    // another game and deleting the open game call it.
    bool StopAllJobs(const QString& what);
    // Rows a feature holds that go with the game or the program and that the user never saved (the multi-system
    // table; a docked tab's through DockedTab::releaseRows): the check asks before they go (save, discard,
    // cancel) and answers false when the user keeps them.
    using UnsavedRowsCheck = std::function<bool(RowsLoss loss)>;
    void addUnsavedRowsCheck(UnsavedRowsCheck check);
    // Every check in turn; false as soon as one keeps its rows: the close of the game or the program is called off.
    bool releaseUnsavedRows(RowsLoss loss);

    // --- Frame ----------------------------------------------------------------------------------------------
    QTabWidget* PageControl1() const { return pageControl1_; }
    // The six mode pages, in page order.
    AnalysisPage* analysisPage() const { return analysisPage_; }
    PerformancePage* performancePage() const { return performancePage_; }
    QuickPickPage* quickPickPage() const { return quickPickPage_; }
    DrawMaintenancePage* drawMaintenancePage() const { return drawMaintenancePage_; }
    Pick34Page* pick34Page() const { return pick34Page_; }
    ProbCalcPage* probCalcPage() const { return probCalcPage_; }
    // The complete/partial systems sheet of the Performance page (its panel, run, chart and grid).
    CompleteSystems* completeSystems() const { return completeSystems_; }
    // The suggested-system options: created with the window, read by the suggested-system commands.
    TWheelSysOptionDlg* wheelSysOptionDlg() const { return wheelSysOptionDlg_; }
    // The Analysis mode: its chart, grids, chart commands, top sets, thorough analysis and option dialogs.
    AnalysisMode* analysisMode() const { return analysisMode_; }
    // The Draw Maintenance page's content: draws grid, entry board, filter, searches, import and clipboard.
    DrawMaintenance* drawMaintenance() const { return drawMaintenance_; }
    // The "Save To File" box on the Performance tool bar.
    QCheckBox* saveToFileBox() const { return saveToFile_; }
    QTabWidget* PageControl2() const;
    QTabWidget* PageControl3() const;
    QStatusBar* StatusBar1() const { return statusBar_; }
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString& text);
    int statusPanelWidth(int panel) const;
    QTimer* TimerFilter() const { return timerFilter_; }
    QTimer* TimerPairs() const { return timerPairs_; }
    ReopenMenu* Reopen1() const { return reopen_; }
    OpenDialog& OpenDialog1() { return openDialog_; }
    const ChartLook& chartLook() const { return chartLook_; }
    bool popupHintsShown() const { return popupHints_; }

    void ShowModeMenu(int mode);
    void ModeChange(QObject* sender);
    void PageControl1Change();
    void Mode2Change(QObject* sender);
    void PageControl2Change();
    // `tab`: 0 the complete/partial systems, else a PerformanceTab.
    void SetSubMode(int tab);
    void ViewToggle(QObject* sender);
    void ApplyViewOption(QAction* item);
    void mnNoBackgrClick();
    void MnFormSizePosClick();
    void MnSaveOnExit1Click();
    void SetChartsOrthogonal();
    void RefreshHints();
    void AssignMainFormHints();
    void EnableGameCommands(bool on);
    void EnableMainCommands(bool on);
    void EnableAnalysisCommands(bool on);
    // The commands that must not run during the thorough analysis or a hit report follow the job registry:
    // disabled while a job of either kind is listed, enabled again when the last has ended. During a hit report
    // the thorough analysis cannot be started either.
    void followLongJobs();
    void FormResize();
    void ShowHintInStatusBar(const QString& hint);
    // "&Printer Setup": also the printer set-up that the print dialogs and the slip layout window call.
    void PrintSetupClick();
    // The File menu's game commands (new, properties, update, rename, delete, printer set-up).
    GameCommands* gameCommands() const { return gameCommands_; }

    // --- Opening, closing and setting up a game ------------------------------------------------------------
    void Open1Click();
    void OpenGame(QObject* sender);
    void CloseGame(QObject* sender);
    void SetupGameView(QObject* sender);
    void LoadGameFilterAndNumbers(QObject* sender, const QString& section);
    void ResetToNoGame();
    void ReOpenGameClick(const QString& game);
    // Before another game takes the open one's place (also the open game opened again): asks about a running hit
    // report and complete/partial run, stops the other jobs and waits for them. False when a job still runs.
    bool prepareForAnotherGame();
    void ShowDrawCount();
    void ShowLastDrawDate();
    void UpdateTopCaptions();
    // View > Refresh Graphs: the draws analysed again, the charts and the draws view refreshed.
    void mnRefreshGraphsClick();
    void EnableDrawNavigation(bool on);
    void mnMaxSelectionClick(QObject* sender);
    void mnShowQuickPickBtnClick(QObject* sender);

    // --- Start-up and shut-down ------------------------------------------------------------------------------
    void ApplyDrawWording();
    void ShareButtonGlyphs();
    // The first showing's work (settings, Reopen list, the stored game); again after the open game was deleted,
    // with the Delete item as `sender` (nullptr: the window).
    void FormShow(QObject* sender = nullptr);
    bool ConfirmStopJobs();
    // A hit report runs: asks whether to cancel it; Yes cancels it and gives true.
    bool askToStopHitReport();
    // A print run puts slips on the printer (the complete/partial systems' or a docked tab's).
    bool printingSlips() const;
    void mnMigrateFilesClick(QObject* sender);
    void LoadSettings(QObject* sender);
    void SaveSettings();
    // The place of the first start on a screen's available area: the design size centred, frame included.
    QRect FirstPlace(const QRect& screenArea) const;
    // Moves and sizes the window to `wanted` (the frame's corner, the size inside it), kept whole, frame and all,
    // on one of the screens' available areas.
    void PlaceWindow(const QRect& wanted, const QList<QRect>& screens);
    // The window frame's widths; a usual title bar and border while the desktop has not told them yet.
    QMargins frameMargins() const;
    void SaveGameAnalysisSettings(QObject* sender);
    void LoadGameAnalysisSettings(QObject* sender);
    void UpdateSetsCaptions();
    // True once the first showing (settings, reopen, merge, migration offer) has run.
    bool formShown() const { return formShown_; }

    // The date text of the last draw shown in the status bar, and the text the timers alternate there.
    QString LastDrawDate;
    QString BlinkText;

signals:
    void formShowDone();

    // --- The window's own events, for the features it hosts (direct calls on the main thread) ---------------
    // The mode page changed (the probability calculator hides its pads).
    void modeChanged(int page);
    // The floating windows of the modes hide: at a page change and when a game is being opened.
    void hideFloatingWindows();
    // The Performance sub-page changed: 0 the complete/partial systems, else a PerformanceTab (the docked tabs
    // show or hide their HIT columns and filters; the window merges their menus itself).
    void performancePageChanged(int tab);
    // A View option was applied (the docked tabs follow flat buttons, hot track, tab position).
    void viewOptionsChanged();
    // The window laid its controls out for its new size (outer width and height).
    void layoutChanged(int width, int height);
    // The draws' date format option changed while a game is open (draws grid, last draw date).
    void drawDateFormatChanged();
    // The docked tabs prepare their objects: after the settings were read and when a game was set up.
    void dockedTabsPrepare();
    // The draws view after a game was opened or not: date format, stored filter, navigation, last draw.
    void drawsViewRefresh();
    // The draw filter's range is to be set on the draws table now (the range dialog's OK handling).
    void drawFilterApply();
    // A game's stored filter and main-panel numbers were read (the range dialog takes the filter).
    void gameFilterSettingsRead(const GameSettings& settings);
    // A game's analysis settings were read (the criteria dialog's box, match count and rule).
    void gameAnalysisSettingsRead(const GameSettings& settings);
    // The program settings were read with "Save Settings on Exit" on (the abbreviated tab's fixed numbers, the
    // hits chart's options).
    void settingsLoaded(const ProgramSettings& settings);
    // The program settings are about to be written: the features put their values in.
    void settingsSaving(ProgramSettings& settings);
    // "Continuous Ticket Feeding" was read from the settings or switched (the per-slip question's box follows).
    void continuousFeedChanged(bool on);
    // The window is closing: the docked tabs stop resizing; then, after the settings were written, they close.
    void windowClosing();
    void dockedTabsClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildMenus();
    void buildFileMenu(CommandBuilder& b, QMenuBar* bar);
    void buildViewMenu(CommandBuilder& b, QMenuBar* bar);
    void buildOptionsMenu(CommandBuilder& b, QMenuBar* bar);
    void buildModeMenus(CommandBuilder& b, QMenuBar* bar);
    void buildAnalysisMenu(CommandBuilder& b, QMenuBar* bar);
    void buildPerformanceMenu(CommandBuilder& b, QMenuBar* bar);
    void buildQuickPickMenu(CommandBuilder& b, QMenuBar* bar);
    void buildDrawMaintenanceMenu(CommandBuilder& b, QMenuBar* bar);
    void buildPick34Menu(CommandBuilder& b, QMenuBar* bar);
    void buildProbCalcMenu(CommandBuilder& b, QMenuBar* bar);
    void buildHelpMenu(CommandBuilder& b, QMenuBar* bar);
    void buildPopupMenus(CommandBuilder& b);
    void buildToolButtons();
    void wireCommands();
    QList<QWidget*> toolBars() const;
    void setPageProgrammatically(int index);
    WindowLayoutInput layoutInput() const;
    void applyChartLook();
    // The Performance tab shown on PageControl2's page: 0 the complete/partial systems, else a PerformanceTab.
    int performanceTabAt(int page) const;
    static size_t index(PerformanceTab tab) { return static_cast<size_t>(tab) - 1; }
    void FormClose();
    void FormDestroy();
    void closeAllTables();

    CommandTable commands_;
    std::bitset<CommandCount> handled_;   // the commands given a handler
    std::array<QPointer<QWidget>, FormControlCount> controls_{};
    OpenDialog openDialog_;
    ChartLook chartLook_;
    ProgramSettings programSettings_;   // as last read: the values the window does not hold itself

    QTabWidget* pageControl1_ = nullptr;
    AnalysisPage* analysisPage_ = nullptr;
    PerformancePage* performancePage_ = nullptr;
    QuickPickPage* quickPickPage_ = nullptr;
    DrawMaintenancePage* drawMaintenancePage_ = nullptr;
    Pick34Page* pick34Page_ = nullptr;
    ProbCalcPage* probCalcPage_ = nullptr;
    CompleteSystems* completeSystems_ = nullptr;
    TWheelSysOptionDlg* wheelSysOptionDlg_ = nullptr;
    GameCommands* gameCommands_ = nullptr;
    AnalysisMode* analysisMode_ = nullptr;
    DrawMaintenance* drawMaintenance_ = nullptr;
    QFrame* saveBevel_ = nullptr;
    QCheckBox* saveToFile_ = nullptr;
    QMenu* popMenTxt_ = nullptr;
    QMenu* pMnSGridPreview_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    StatusPanel* statusPanels_[2] = {nullptr, nullptr};   // the last draw date, the draw count
    ElidingHintPanel* hintPanel_ = nullptr;
    QLabel* statusPanel(int panel) const;
    QTimer* timerFilter_ = nullptr;
    QTimer* timerPairs_ = nullptr;
    ReopenMenu* reopen_ = nullptr;
    std::array<QPointer<QWidget>, 3> dockedSheets_{};
    std::array<DockedTab*, 3> dockedTabs_{};   // each alive while its sheet is
    std::vector<UnsavedRowsCheck> unsavedRowsChecks_;
    std::array<QMenu*, 3> dockedMenus_{};
    QPointer<TMatchesDlg> matchesDlg_;

    // The long-job locks as last applied (followLongJobs); the registry says what they should be.
    bool mainCommandsHeld_ = false;
    bool analysisHeld_ = false;
    bool hitsTabActive_ = false;
    bool reportsTabActive_ = false;
    bool popupHints_ = true;
    bool changingPage_ = false;
    bool formShown_ = false;
    bool showPending_ = false;
};
