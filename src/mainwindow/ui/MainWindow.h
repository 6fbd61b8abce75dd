#pragma once
#include "data/SettingsProgram.h"
#include "mainwindow/ui/MainWindowHooks.h"
#include "mainwindow/ui/OpenDialog.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <functional>

class AnalysisPage;
class CompleteSystems;
class DrawMaintenancePage;
class PerformancePage;
class Pick34Page;
class ProbCalcPage;
class QuickPickPage;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class ReopenMenu;
struct WindowLayoutInput;

// The look of the two charts that the View options set.
struct ChartLook {
    QColor gradientStart = QColor(Qt::cyan);
    QColor gradientEnd = QColor(Qt::cyan);
    QColor title = QColor(Qt::blue);
    bool circledPies = false;
};

// The main window: six modes on a page control, one top menu per mode, tool bars, status bar, and the open
// game's view. Commands are found by their names; each carries its Tag (see Commands.h).
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    using CommandHandler = std::function<void(QObject* sender)>;

    // --- Commands -------------------------------------------------------------------------------------------
    QAction* action(const QString& name) const;
    QMenu* menuNamed(const QString& name) const;
    QToolButton* toolButton(const QString& name) const;
    QList<QAction*> commands() const { return commands_.values(); }
    // Gives a command its handler (called with the triggering action, whose Tag it dispatches on) and clears
    // its pending mark; the command takes its design enabled state.
    void setCommandHandler(const QString& name, CommandHandler handler);
    bool hasHandler(const QString& name) const { return handled_.contains(name); }
    // Enables a command (menu item or button) by name unless it is pending.
    void enableCommand(const QString& name, bool on);
    MainWindowHooks& hooks() { return hooks_; }
    // The top menu of a docked Performance tab (0 abbreviated systems, 1 hits against combinations, 2 hit
    // reports): it stands before the mode menus and shows in place of the Performance menu on its sub-page.
    void setDockedTabMenu(int index, QMenu* menu);
    bool HitsTabActive() const { return hitsTabActive_; }
    bool ReportsTabActive() const { return reportsTabActive_; }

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
    void SetSubMode(int page);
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
    void FormResize();
    void ShowHintInStatusBar(const QString& hint);

    // --- Opening, closing and setting up a game ------------------------------------------------------------
    void Open1Click();
    void OpenGame(QObject* sender);
    void CloseGame(QObject* sender);
    void SetupGameView(QObject* sender);
    void LoadGameFilterAndNumbers(QObject* sender, const QString& section);
    void ResetToNoGame();
    void ReOpenGameClick(const QString& game);
    void ShowDrawCount();
    void ShowLastDrawDate();
    void UpdateTopCaptions();
    void EnableDrawNavigation(bool on);
    void mnMaxSelectionClick(QObject* sender);
    void mnShowQuickPickBtnClick(QObject* sender);

    // --- Start-up and shut-down ------------------------------------------------------------------------------
    void ApplyDrawWording();
    void ShareButtonGlyphs();
    void FormShow();
    bool ConfirmStopJobs();
    // Ends the running worker threads (through the hook) and waits, running the event loop, until their
    // running flags are down; before another game opens, the open game is deleted, and at close.
    void waitForWorkers();
    void mnMigrateFilesClick(QObject* sender);
    void LoadSettings(QObject* sender);
    void SaveSettings();
    void SaveGameAnalysisSettings(QObject* sender);
    void LoadGameAnalysisSettings(QObject* sender);
    void UpdateSetsCaptions();
    // True once the first showing (settings, reopen, merge, migration offer) has run.
    bool formShown() const { return formShown_; }

signals:
    void formShowDone();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFrame();
    void buildMenus();
    void buildToolButtons();
    void wireCommands();
    void wire(const char* name, CommandHandler handler);
    QAction* cmd(const char* name) const { return action(QString::fromLatin1(name)); }
    void setCommandVisible(const char* name, bool on);
    bool isChecked(const char* name) const;
    void setPageProgrammatically(int index);
    WindowLayoutInput layoutInput() const;
    void applyChartLook();
    void runProcessEvents();
    bool prepareForAnotherGame();
    void FormClose();
    void FormDestroy();
    void closeAllTables();

    QHash<QString, QAction*> commands_;
    QSet<QString> handled_;   // the commands given a handler
    MainWindowHooks hooks_;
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
    QStatusBar* statusBar_ = nullptr;
    QLabel* statusPanels_[3] = {nullptr, nullptr, nullptr};
    QTimer* timerFilter_ = nullptr;
    QTimer* timerPairs_ = nullptr;
    ReopenMenu* reopen_ = nullptr;
    QMenu* dockedMenus_[3] = {nullptr, nullptr, nullptr};

    bool hitsTabActive_ = false;
    bool reportsTabActive_ = false;
    bool popupHints_ = true;
    bool changingPage_ = false;
    bool formShown_ = false;
    bool showPending_ = false;
};
