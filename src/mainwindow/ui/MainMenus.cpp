// Every menu item and tool button of the main window, with its name, caption, Tag and design state.
#include "data/ui/ReopenMenu.h"
#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/DrawMaintenancePage.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/Pick34Page.h"
#include "mainwindow/ui/ProbCalcPage.h"
#include "mainwindow/ui/QuickPickPage.h"
#include "mainwindow/ui/ToolBarPanel.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>

namespace {
// The group is a child of owner, so Qt deletes it with the window. The default policy keeps one
// item checked once there is one; ExclusiveOptional also lets the user uncheck it and leave none.
QActionGroup* radioSet(QObject* owner, QActionGroup::ExclusionPolicy policy = QActionGroup::ExclusionPolicy::Exclusive)
{
    auto* g = new QActionGroup(owner);
    g->setExclusionPolicy(policy);
    return g;
}

QKeySequence keys(const char* text) { return QKeySequence(QString::fromLatin1(text)); }
}

// Builds the menu bar and then the pop-up menus. The order of the calls is the order of the menus
// in the bar. Captions and states given here are those at start-up: UpdateTopCaptions() rewrites
// some of the texts, and opening or closing a game switches items on and off. Tags let one handler
// serve several items, so a Tag has to stay the same as that of the tool button for the same job.
void TForm1::buildMenus()
{
    CommandBuilder b(this, commands_);
    QMenuBar* bar = menuBar();
    // The object name lets findChild() and style sheets reach the bar.
    bar->setObjectName(QStringLiteral("MainMenu1"));
    buildFileMenu(b, bar);
    buildViewMenu(b, bar);
    buildOptionsMenu(b, bar);
    buildModeMenus(b, bar);
    buildAnalysisMenu(b, bar);
    buildPerformanceMenu(b, bar);
    buildQuickPickMenu(b, bar);
    buildDrawMaintenanceMenu(b, bar);
    buildPick34Menu(b, bar);
    buildProbCalcMenu(b, bar);
    buildHelpMenu(b, bar);
    buildPopupMenus(b);
}

// File.
void TForm1::buildFileMenu(CommandBuilder& b, QMenuBar* bar)
{
    QMenu* file = b.topMenu(bar, Cmd::File1, QStringLiteral("&File"));
    b.item(file, Cmd::New1, QStringLiteral("&New..."), {.tag = 1});
    b.item(file, Cmd::Open1, QStringLiteral("&Open..."));
    // Kept in a member because OpenGame adds, removes and opens games through it. It is also the
    // sender that ReOpenGameClick passes on.
    reopen_ = new ReopenMenu(this);
    b.addSubMenu(file, reopen_, Cmd::Reopen1, QStringLiteral("&Reopen"));
    b.separator(file);
    b.item(file, Cmd::MnPrinterSetup, QStringLiteral("&Printer Setup"));
    // This item and Properties below start disabled because they need a game. SetupGameView
    // enables both once the game is set up, and disables them when it finds none loaded.
    b.item(file, Cmd::TicketPrintingSetup1, QStringLiteral("&Ticket Printing Properties"), {.enabled = false});
    b.item(file, Cmd::mnProperties, QStringLiteral("Prop&erties"), {.enabled = false});
    b.separator(file);
    b.item(file, Cmd::UpdateGame1, QStringLiteral("&Update Game..."));
    // OpenGame knows this command as its sender and then leaves out the question about unsaved
    // rows.
    b.item(file, Cmd::MnRename, QStringLiteral("Rena&me Game..."));
    // With this command as sender, a game that OpenGame cannot find is replaced by the first one
    // of the Reopen list, provided that the list has more than two items and its first game is a
    // different one.
    b.item(file, Cmd::Delete1, QStringLiteral("&Delete Game..."));
    b.separator(file);
    b.item(file, Cmd::Exit1, QStringLiteral("E&xit"));
}

// View.
void TForm1::buildViewMenu(CommandBuilder& b, QMenuBar* bar)
{
    // The display options carry the Tags 1 to 11, but not in menu order: Circled Pie Charts has 9
    // and stands between 4 and 5. No Background has none. A new option needs a number of its own
    // and cannot be numbered by its place. The first three start checked and the others unchecked.
    QMenu* view = b.topMenu(bar, Cmd::View1, QStringLiteral("&View"));
    b.item(view, Cmd::mnSBar, QStringLiteral("&Statusbar"), {.tag = 1, .checkable = true, .checked = true});
    b.item(view, Cmd::mnTBar, QStringLiteral("&Toolbar"), {.tag = 2, .checkable = true, .checked = true});
    b.item(view, Cmd::MnShowPopupHints, QStringLiteral("Show &Pop-up Hints"),
           {.tag = 3, .checkable = true, .checked = true});
    b.separator(view, "N14");
    b.item(view, Cmd::mnNoBackgr, QStringLiteral("No Background"), {.checkable = true});
    b.item(view, Cmd::MnGradient, QStringLiteral("&Gradient Charts"), {.tag = 4, .checkable = true});
    b.item(view, Cmd::MnCirclePie, QStringLiteral("&Circled Pie Charts"), {.tag = 9, .checkable = true});
    b.item(view, Cmd::MnFlatNumPnls, QStringLiteral("Flat &Number-Panels"), {.tag = 5, .checkable = true});
    b.item(view, Cmd::MnFlatTBars, QStringLiteral("Flat Tool&Buttons"), {.tag = 6, .checkable = true});
    b.item(view, Cmd::MnEuroDate, QStringLiteral("&dd-mon-yy Date Format on Draws"), {.tag = 7, .checkable = true});
    b.item(view, Cmd::MnDatePicker, QStringLiteral("Date &Picker Long Format"), {.tag = 8, .checkable = true});
    b.item(view, Cmd::mnHotTrack, QStringLiteral("&Hot Track"), {.tag = 10, .checkable = true});
    b.item(view, Cmd::mnPositionTabsonTop, QStringLiteral("Position Tabs on Top"), {.tag = 11, .checkable = true});
    b.separator(view, "N3");
    // Tag 2 repeats that of the Toolbar item above but belongs to another set: the three filter
    // buttons carry it too. LoadGameFilterAndNumbers checks or unchecks this item and those
    // buttons together.
    b.item(view, Cmd::MnFilter, QStringLiteral("&Filter Draws"), {.tag = 2, .checkable = true});
    b.item(view, Cmd::mnRefreshGraphs, QStringLiteral("&Refresh Graphs"), {.shortcut = QKeySequence(Qt::Key_F5)});
    b.separator(view, "N18");
    b.item(view, Cmd::MnFormSizePos, QStringLiteral("Si&ze and Position"), {.checkable = true});
    // The abbreviated tab also asks for this check mark, through its saveSettingsOnExit link.
    b.item(view, Cmd::MnSaveOnExit1, QStringLiteral("Sa&ve Settings on Exit"),
           {.checkable = true,
            .hint = QStringLiteral("If checked, above options will be saved, else program will start with default "
                                   "options  ")});
}

// Options.
void TForm1::buildOptionsMenu(CommandBuilder& b, QMenuBar* bar)
{
    QMenu* options = b.topMenu(bar, Cmd::Options1, QStringLiteral("&Options"));
    b.item(options, Cmd::mnRefreshOptions, QStringLiteral("Refresh &Options..."));
    // ResetToNoGame disables this item and Priority Options, so both are out of reach once the
    // window has fallen back to no game.
    b.item(options, Cmd::mnSysOptions, QStringLiteral("&Vorn System Options..."));
    b.item(options, Cmd::mnPriority, QStringLiteral("&Priority Options..."));
    b.item(options, Cmd::mnGrpOptions, QStringLiteral("&Grouping Options..."));
    b.item(options, Cmd::TopGraphsMaxNumbers1, QStringLiteral("Top Graphs Ma&x Numbers Option..."));
    // Disabled until a game with BonusIsPB is set up, and again when that game is closed. Its
    // pop-up counterpart mnPBOptions2 is hidden instead of disabled.
    b.item(options, Cmd::mnPBOptions, QStringLiteral("Power&Ball Options..."), {.enabled = false});
    b.item(options, Cmd::mnSearchOptions, QStringLiteral("&Search/Winning Hits Options..."),
           {.hint = QStringLiteral("Set number of Hits against draws or numbers")});
    b.separator(options, "N8");
    b.item(options, Cmd::mnAnyNumChart, QStringLiteral("&Any Number in Hit Chart"), {.checkable = true});
    // SetupGameView hands this check mark to AnalyseDraws when a game is opened.
    b.item(options, Cmd::mnBonusAnalysis, QStringLiteral("&Include Bonus Numbers In Analysis"), {.checkable = true});
    b.item(options, Cmd::MnContTickFeed, QStringLiteral("&Continuous Ticket Feeding"), {.checkable = true});
    b.item(options, Cmd::PrintOnSheetOptions1, QStringLiteral("&Print On Sheet Options..."));
    b.separator(options, "N20");
    b.item(options, Cmd::mnPreferences, QStringLiteral("Pr&eferences..."));
}

// Mode and SubMode.
void TForm1::buildModeMenus(CommandBuilder& b, QMenuBar* bar)
{
    QMenu* mode = b.topMenu(bar, Cmd::Mode1, QStringLiteral("&Mode"));
    // In an exclusive group, checking one mode unchecks the one before, and a click on the checked
    // mode leaves it checked.
    QActionGroup* modes = radioSet(this);
    // Tags 0 to 5 number the modes in menu order. Analysis is checked at the start; SetupGameView
    // likewise takes page 0 as the one where the analysis page gets the focus.
    b.item(mode, Cmd::mnModeAnalysis, QStringLiteral("&Analysis"), {.tag = 0, .checked = true, .radioGroup = modes});
    b.item(mode, Cmd::mnModePerformance, QStringLiteral("Per&formance - Combinations"),
           {.tag = 1, .radioGroup = modes});
    b.item(mode, Cmd::mnModePrintingCenter, QStringLiteral("&Quick Pick Center"), {.tag = 2, .radioGroup = modes});
    b.item(mode, Cmd::mnModeDMaintenance, QStringLiteral("&Draw Maintenance"), {.tag = 3, .radioGroup = modes});
    b.item(mode, Cmd::mnMode3and4, QStringLiteral("&3 and 4"), {.tag = 4, .radioGroup = modes});
    b.item(mode, Cmd::mnModeProbCalc, QStringLiteral("Probability &Calculator"), {.tag = 5, .radioGroup = modes});

    QMenu* subMode = b.topMenu(bar, Cmd::mnSubMode, QStringLiteral("&SubMode"));
    // A menu in the bar is shown or hidden through its menuAction(); setVisible() on the QMenu
    // itself would act on the pop-up window. It starts hidden because its entries belong to the
    // Performance mode, which is not the mode at start-up.
    subMode->menuAction()->setVisible(false);
    QActionGroup* subModes = radioSet(this);
    // Tags 0 to 3 match the tabs of the Performance page, where HostFeatures puts the abbreviated
    // systems on 1, the hits on 2 and the reports on 3.
    b.item(subMode, Cmd::mnComplete, QStringLiteral("&Complete/Partial Systems"),
           {.tag = 0, .checked = true, .radioGroup = subModes});
    b.item(subMode, Cmd::mnAbbrev, QStringLiteral("&Abbreviated Systems"), {.tag = 1, .radioGroup = subModes});
    b.item(subMode, Cmd::mnHitsComb, QStringLiteral("&Hits Against Combinations"), {.tag = 2, .radioGroup = subModes});
    b.item(subMode, Cmd::mnReports, QStringLiteral("Hits &Reports"), {.tag = 3, .radioGroup = subModes});
    b.separator(subMode, "N21");
    // Outside the radio group, so choosing it does not move the mark from the current tab.
    b.item(subMode, Cmd::mnMultiSysSelection, QStringLiteral("&Multi-System"));
}

// Analysis.
void TForm1::buildAnalysisMenu(CommandBuilder& b, QMenuBar* bar)
{
    QMenu* analysis = b.topMenu(bar, Cmd::mnAnalysis, QStringLiteral("&Analysis"));
    // This policy allows a state with no chart chosen: a click on the checked item unchecks it.
    QActionGroup* charts = radioSet(this, QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Tags 11 to 22 number the charts, and the tool button for the same chart has the same number:
    // 11 for this item and for the "H" button. Change one and the other has to follow.
    b.item(analysis, Cmd::Histogram1, QStringLiteral("&Histogram"), {.tag = 11, .radioGroup = charts});
    b.item(analysis, Cmd::OverDueHist, QStringLiteral("&Overdue Histogram"), {.tag = 12, .radioGroup = charts});
    // A caption for the time before the limit is known; UpdateTopCaptions() puts the number in,
    // such as "Top 10 Hot".
    b.item(analysis, Cmd::TopTenHot1, QStringLiteral("&Top Hot"), {.tag = 13, .radioGroup = charts});
    b.item(analysis, Cmd::TopTenCold1, QStringLiteral("Top &Cold"), {.tag = 14, .radioGroup = charts});
    b.item(analysis, Cmd::TopTenDue1, QStringLiteral("Top Over&due"), {.tag = 15, .radioGroup = charts});
    b.item(analysis, Cmd::TopPeriodicFreq1, QStringLiteral("Top Periodic &Frequency"),
           {.tag = 16, .radioGroup = charts});
    b.item(analysis, Cmd::TopPeriodicDue1, QStringLiteral("Top &Periodic Pattern"), {.tag = 17, .radioGroup = charts});
    // The Tags jump from 17 to 20 here, because 18 and 19 belong to the predictions and the
    // statistical hits further down.
    b.item(analysis, Cmd::MnPair, QStringLiteral("Top P&airs"), {.tag = 20, .radioGroup = charts});
    b.item(analysis, Cmd::MnTriplePair, QStringLiteral("Top Trip&les"), {.tag = 21, .radioGroup = charts});
    b.item(analysis, Cmd::mnAnyPair, QStringLiteral("Top Sets of..."), {.tag = 22, .radioGroup = charts});
    b.item(analysis, Cmd::TopTenMustPlay1, QStringLiteral("Top Pr&edictions"), {.tag = 18, .radioGroup = charts});
    b.item(analysis, Cmd::HitsFromGraphs1, QStringLiteral("&Statistical Hits From Graphs"),
           {.tag = 19, .radioGroup = charts});
    b.separator(analysis, "N7");
    // Tag 1 means the Analysis chart; the print item of the Performance menu has 2. The "Prt"
    // buttons of the two pages repeat these numbers.
    b.item(analysis, Cmd::MnPrintGraph, QStringLiteral("Print &Graph"), {.tag = 1, .enabled = false});
    b.item(analysis, Cmd::mnThoroughAnalysis, QStringLiteral("&Run/Stop Statistical Analysis"));
    b.item(analysis, Cmd::mnPreview, QStringLiteral("&Preview"));
    b.item(analysis, Cmd::mnAdvPrevSGrid, QStringLiteral("Advanced Preview"));
    b.separator(analysis, "N17");
    b.item(analysis, Cmd::StopPairsTriples, QStringLiteral("Stop Search Pairs/Triples"),
           {.enabled = false, .visible = false, .noCommand = true});
    QMenu* resetPairs = b.subMenu(analysis, Cmd::MnResetPairs, QStringLiteral("Reset (Pa&irs-Triples)"));
    // Tags 20 to 22 are those of the pair, triple and set charts above, so each entry names the
    // chart whose results it resets.
    b.item(resetPairs, Cmd::MnPairs, QStringLiteral("&Pairs"), {.tag = 20});
    b.item(resetPairs, Cmd::MnTriples, QStringLiteral("&Triples"), {.tag = 21});
    b.item(resetPairs, Cmd::mnTopSetsof, QStringLiteral("Top Sets of..."), {.tag = 22});
}

// Performance - Combinations.
void TForm1::buildPerformanceMenu(CommandBuilder& b, QMenuBar* bar)
{
    QMenu* perf = b.topMenu(bar, Cmd::mnPerformance, QStringLiteral("&Performance - Combinations"));
    // This item and the next are plain check marks without a group, so both, one or neither can be
    // on. The buttons tbCheckPerf and tbGraphHit2 are checkable in the same way.
    b.item(perf, Cmd::MnCheckPrf, QStringLiteral("Per&formance Hits"), {.tag = 1, .checkable = true});
    b.item(perf, Cmd::MnGraphHit2, QStringLiteral("Hits Against Top &Graphs"), {.tag = 2, .checkable = true});
    b.separator(perf);
    QMenu* viewAs = b.subMenu(perf, Cmd::ViewHitsAgaistTopGraphsas1, QStringLiteral("&View Hits Against Top Graphs as"));
    // Exclusive, so either the pie or the bar view is checked, with the pie at the start.
    QActionGroup* pieBar = radioSet(this);
    b.item(viewAs, Cmd::mnViewasPie, QStringLiteral("Pie Chart"), {.tag = 1, .checked = true, .radioGroup = pieBar});
    b.item(viewAs, Cmd::mnViewasBar, QStringLiteral("Bar Graph"), {.tag = 2, .radioGroup = pieBar});
    b.item(perf, Cmd::mnLineNo, QStringLiteral("Line Number on Combinations"), {.checkable = true, .checked = true});
    b.separator(perf);
    b.item(perf, Cmd::mnSmart, QStringLiteral("&Vorn System "),
           {.hint = QStringLiteral("Suggested wheeling system to play")});
    b.item(perf, Cmd::MnCombButton, QStringLiteral("&Run Combinations"), {.checkable = true, .enabled = false});
    // One item covers both pausing and continuing, where the toolbar has the two buttons
    // TBStopComb and TBGoComb.
    b.item(perf, Cmd::MnStopGoComb, QStringLiteral("P&ause/Continue Combinations"), {.enabled = false});
    b.item(perf, Cmd::MnCancelComb, QStringLiteral("&Cancel Combinations"), {.enabled = false});
    b.item(perf, Cmd::mnPreviewComb, QStringLiteral("&Preview"));
    b.item(perf, Cmd::mnAdvPrevComp, QStringLiteral("Advanced Preview"));
    b.separator(perf);
    b.item(perf, Cmd::mnMultiSystem, QStringLiteral("&Multi-System Selection..."));
    b.separator(perf);
    // Disabling the submenu puts both of its entries out of reach, so they need no state of their
    // own.
    QMenu* printComb = b.subMenu(perf, Cmd::mnPrintComb, QStringLiteral("&Print Combinations"), {.enabled = false});
    // Tag 1 prints on tickets and 11 on paper, the numbers of the "Tk" and "Pap" buttons of this
    // page. Paper printing in the Quick Pick Center has 22, which keeps the two sources apart.
    b.item(printComb, Cmd::Tickets1, QStringLiteral("On &Tickets"), {.tag = 1});
    b.item(printComb, Cmd::Paper1, QStringLiteral("On &Paper"), {.tag = 11});
    b.item(perf, Cmd::mnPrintPerfGraph, QStringLiteral("Print Grap&h"), {.tag = 2, .enabled = false});
    b.separator(perf);
    // Tag 1 here and 2 on ClearPanel2 tell the main panel from the draw-entry panel, the numbering
    // that the panel loop in SetupGameView uses too.
    b.item(perf, Cmd::ClearPanel1, QStringLiteral("C&lear Number-Panel"), {.tag = 1});
    b.item(perf, Cmd::MnClearCombMemo, QStringLiteral("Clear &Numbers"), {.tag = 1});
    b.item(perf, Cmd::mnCheckNumbers1, QStringLiteral("Check Hits/&Winning Numbers..."),
           {.hint = QStringLiteral("Check for hits against dsiplayed numbers")});
    b.separator(perf);
    // Tags 1 here and 3 on the next item come back on the "Tr" and "In" buttons. ResetToNoGame
    // disables this item.
    b.item(perf, Cmd::UpdateDatabase1, QStringLiteral("&Transfer Numbers to Draw Maintenance"), {.tag = 1});
    b.item(perf, Cmd::mnEnterNumInDB, QStringLiteral("&Insert Draw Directly in the Database"), {.tag = 3});
}

// Quick Pick Center.
void TForm1::buildQuickPickMenu(CommandBuilder& b, QMenuBar* bar)
{
    QMenu* printing = b.topMenu(bar, Cmd::mnPrintingCenter, QStringLiteral("&Quick Pick Center"));
    QMenu* printPanels = b.subMenu(printing, Cmd::MnPrintPanels, QStringLiteral("&Print"));
    // A shortcut works in the whole window, also while its menu is closed. Each key sequence may
    // be given once in all the menus: Qt treats one shared by two enabled actions as ambiguous and
    // triggers neither.
    b.item(printPanels, Cmd::MnPrintTickets, QStringLiteral("&Tickets"), {.shortcut = keys("Ctrl+P")});
    b.item(printPanels, Cmd::Paper2, QStringLiteral("&Paper"), {.tag = 22, .shortcut = keys("Ctrl+H")});
    b.item(printing, Cmd::mnCalcNum, QStringLiteral("Calculated &Numbers"),
           {.shortcut = keys("Shift+F6"), .hint = QStringLiteral("Calculated numbers")});
    b.item(printing, Cmd::MnQuickAll, QStringLiteral("&Quick Pick"), {.shortcut = keys("Shift+F12")});
    b.item(printing, Cmd::MnClearAll, QStringLiteral("&Clear"), {.shortcut = keys("Ctrl+F12")});
}

// Draw Maintenance.
void TForm1::buildDrawMaintenanceMenu(CommandBuilder& b, QMenuBar* bar)
{
    QMenu* draws = b.topMenu(bar, Cmd::mnDrawMaintenance, QStringLiteral("&Draw Maintenance"));
    // Starts disabled, and ResetToNoGame disables it again when no game is left to insert into.
    b.item(draws, Cmd::MnInsertInDB, QStringLiteral("Insert &Draw in the Database"),
           {.enabled = false, .hint = QStringLiteral("Insert Draw in the Database")});
    b.item(draws, Cmd::MnPrintDrawings, QStringLiteral("&Print Draws"));
    b.item(draws, Cmd::mnPreviewDM, QStringLiteral("&Preview"));
    b.item(draws, Cmd::mnAdvPrevDraws, QStringLiteral("Advanced Preview"));
    QMenu* fontSize = b.subMenu(draws, Cmd::FontSize1, QStringLiteral("Text Size"));
    QActionGroup* sizes = radioSet(this);
    // The Tags fall with the text size in uneven steps, 12, 10, 8, 7 and 6, so a size cannot be
    // worked out from its place in the menu. Medium, with 8, is checked at the start.
    b.item(fontSize, Cmd::mnLargest, QStringLiteral("Largest"), {.tag = 12, .radioGroup = sizes});
    b.item(fontSize, Cmd::mnLarge, QStringLiteral("Larger"), {.tag = 10, .radioGroup = sizes});
    b.item(fontSize, Cmd::mnNormal, QStringLiteral("Medium"), {.tag = 8, .checked = true, .radioGroup = sizes});
    b.item(fontSize, Cmd::mnSmall, QStringLiteral("Smaller"), {.tag = 7, .radioGroup = sizes});
    b.item(fontSize, Cmd::mnSmallest, QStringLiteral("Smallest"), {.tag = 6, .radioGroup = sizes});
    b.separator(draws);
    b.item(draws, Cmd::ClearPanel2, QStringLiteral("C&lear Number-Panel"), {.tag = 2});
    // A checkable item flips before its handler runs. The handlers of this item and the next
    // therefore read the new state and pass it to the entry panel.
    b.item(draws, Cmd::mnMaxSelection, QStringLiteral("Allow Selection Beyond Numbers Drawn"), {.checkable = true});
    b.item(draws, Cmd::mnShowQuickPickBtn, QStringLiteral("Show Quick Pick Button"), {.checkable = true});
    b.separator(draws);
    // In a caption, && prints one ampersand and a single & marks the access key, so this reads
    // "Insert Date & Numbers" with the m underlined.
    b.item(draws, Cmd::MnInsertDateNum, QStringLiteral("Insert Date && Nu&mbers"),
           {.tag = 1,
            .enabled = false,
            .hint = QStringLiteral("Insert Date and Numbers|Insert picked date and numbers at selected row")});
    // Tag 2 stands for the numbers alone and 1, above, for date and numbers; the "N" and "DN"
    // buttons carry the same values.
    b.item(draws, Cmd::MnInsertNum, QStringLiteral("Insert &Numbers"),
           {.tag = 2, .enabled = false, .hint = QStringLiteral("Insert picked numbers at selected row")});
    b.item(draws, Cmd::MnInsertDate, QStringLiteral("&Insert Date"),
           {.hint = QStringLiteral("Insert date at selected row")});
    // Runs the replace-bonus button's command.
    b.item(draws, Cmd::MnInsertSup, QStringLiteral("Insert &Bonus Number"),
           {.enabled = false, .hint = QStringLiteral("Insert bonus (supplementary) number at selected row")});
    // Tag 1 looks for the latest match and 2, on the next item, for all of them, as on the "MR"
    // and "FA" buttons.
    b.item(draws, Cmd::mnRecentMatch, QStringLiteral("Most &Recent Match"), {.tag = 1});
    b.item(draws, Cmd::mnFindAllMatches, QStringLiteral("Find &All Matches"), {.tag = 2});
    b.item(draws, Cmd::MnGotoDate, QStringLiteral("&Find Date"), {.hint = QStringLiteral("Find nearest Date")});
    b.separator(draws);
    b.item(draws, Cmd::mnEditRows1, QStringLiteral("Select Rows to Delete/Edit..."));
    b.separator(draws);
    b.item(draws, Cmd::mnUpdDrawsInternet, QStringLiteral("&Update Draws via Internet"));
    b.item(draws, Cmd::mnImportDrawsFile, QStringLiteral("Import Draws from a file"));
}

// 3 and 4.
void TForm1::buildPick34Menu(CommandBuilder& b, QMenuBar* bar)
{
    QMenu* p34 = b.topMenu(bar, Cmd::mn3and4, QStringLiteral("&3 and 4"));
    // The three items differ in id and caption alone, so a loop adds them. They are invisible,
    // which leaves Random as the first entry the user sees.
    for (const auto& [id, caption] :
         {std::pair{Cmd::OpenaPick34Game1, "Open a Pick 3 && 4 Game"},
          std::pair{Cmd::CreateaNewPick34Game1, "Create a New Pick 3 && 4 Game"},
          std::pair{Cmd::DeleteaPick34Game1, "Delete a Pick 3 && 4 Game"}})
        b.item(p34, id, QString::fromLatin1(caption), {.visible = false, .noCommand = true});
    QMenu* random = b.subMenu(p34, Cmd::Random1, QStringLiteral("&Random"));
    // In most of this menu the Tag's tens digit is the game, 3 or 4, and the units digit the
    // action: 0 random, 1 clear the panel, 2 clear the last number, 3 clear all, 4 print, 5 wheel.
    // So 42 clears the last number of the 4 game.
    b.item(random, Cmd::N33, QStringLiteral("&3"), {.tag = 30, .shortcut = keys("Shift+F3")});
    b.item(random, Cmd::N43, QStringLiteral("&4"), {.tag = 40, .shortcut = keys("Shift+F4")});
    QMenu* clear = b.subMenu(p34, Cmd::Clear1, QStringLiteral("C&lear Number-Panel"));
    // Ctrl+T and Ctrl+F stand apart from the pattern of the other keys, where F3 and F4 name the
    // game and Shift, Ctrl or Ctrl+Shift the action.
    b.item(clear, Cmd::N34, QStringLiteral("&3"), {.tag = 31, .shortcut = keys("Ctrl+T")});
    b.item(clear, Cmd::N44, QStringLiteral("&4"), {.tag = 41, .shortcut = keys("Ctrl+F")});
    QMenu* clearLast = b.subMenu(p34, Cmd::ClearLastLine1, QStringLiteral("Clear Last &Number"));
    b.item(clearLast, Cmd::N36, QStringLiteral("&3"), {.tag = 32, .shortcut = keys("Ctrl+F3")});
    b.item(clearLast, Cmd::N46, QStringLiteral("&4"), {.tag = 42, .shortcut = keys("Ctrl+F4")});
    // An exception to the Tag scheme: 36 clears the wheel group's last number and 46, further
    // down, all of its numbers. Their tens digit does not name a game.
    b.item(clearLast, Cmd::WheelGroup1, QStringLiteral("&Wheel Group"), {.tag = 36});
    QMenu* clearAll = b.subMenu(p34, Cmd::ClearNumbers1, QStringLiteral("&Clear All Numbers"));
    b.item(clearAll, Cmd::N35, QStringLiteral("&3"), {.tag = 33, .shortcut = keys("Ctrl+Shift+F3")});
    b.item(clearAll, Cmd::N45, QStringLiteral("&4"), {.tag = 43, .shortcut = keys("Ctrl+Shift+F4")});
    b.item(clearAll, Cmd::WheelGroup2, QStringLiteral("&Wheel Group"), {.tag = 46});
    QMenu* print34 = b.subMenu(p34, Cmd::Print4, QStringLiteral("&Print"));
    // The left side is the 3 game and the right side the 4 game: 34 and 44 are also the Tags of
    // the "P3" and "P4" buttons.
    b.item(print34, Cmd::LeftSide1, QStringLiteral("&Left Side"), {.tag = 34});
    b.item(print34, Cmd::Rightside1, QStringLiteral("&Right side"), {.tag = 44});
    // 69 lies outside the scheme because it covers both games; the "P34" button has it too.
    b.item(print34, Cmd::BothSides1, QStringLiteral("&Both Sides"), {.tag = 69});
    QMenu* wheel34 = b.subMenu(p34, Cmd::MnWheel34, QStringLiteral("&Wheeling System"));
    // 35 and 45 are shared with the "W3" and "W4" buttons. Those are checkable and these items are
    // not, so a check mark can show on the buttons alone.
    b.item(wheel34, Cmd::MnTaken3, QStringLiteral("For &3 numbers"), {.tag = 35});
    b.item(wheel34, Cmd::MnTaken4, QStringLiteral("For &4 numbers"), {.tag = 45});
}

// Probability Calculator.
void TForm1::buildProbCalcMenu(CommandBuilder& b, QMenuBar* bar)
{
    QMenu* prob = b.topMenu(bar, Cmd::MnProbCalc, QStringLiteral("Probability &Calculator"));
    // Tags 1 to 4 number the calculations in menu order, and the buttons of the calculator page
    // repeat them.
    b.item(prob, Cmd::FactorialN1, QStringLiteral("&Factorial N!"), {.tag = 1, .hint = QStringLiteral("Factorial")});
    b.item(prob, Cmd::CombinationofNtakenR1, QStringLiteral("&Combination of N taken R"),
           {.tag = 2, .hint = QStringLiteral("Combinations of N taken R")});
    b.item(prob, Cmd::Probability1, QStringLiteral("&Probability"), {.tag = 3, .hint = QStringLiteral("Probability")});
    b.item(prob, Cmd::ProbabilitywithStandardNumbers1, QStringLiteral("Probability with &Standard Numbers"),
           {.tag = 4, .hint = QStringLiteral("Probability with Standard Numbers")});
}

// Help.
void TForm1::buildHelpMenu(CommandBuilder& b, QMenuBar* bar)
{
    // HelpMenu finds this menu by the id Help1 and refreshes its items each time it opens, so the
    // id has to stay on the menu.
    QMenu* help = b.topMenu(bar, Cmd::Help1, QStringLiteral("&Help"));
    // The Tags 1, 2 and 4 are read by HelpMenu::Contents1Click, where 2 and 4 lead to web pages
    // and other values to the help file. No item here has 3.
    b.item(help, Cmd::Contents1, QStringLiteral("&Contents && Index"), {.tag = 1});
    b.item(help, Cmd::mnTechSupp, QStringLiteral("&Technical Support "),
           {.tag = 2, .hint = QStringLiteral("Technical Support ")});
    // Enabled as built, but HelpMenu::updateItems() disables it while no address is set. Technical
    // Support is treated the same way, and the preview's help goes by whether its file exists.
    b.item(help, Cmd::mnDownloadHelpFile1, QStringLiteral("Download Help File"), {.tag = 4});
    b.separator(help, "N27");
    b.item(help, Cmd::mnHelpAdvPreview, QStringLiteral("Advanced Preview - Contents && Index"));
    b.item(help, Cmd::mnMigrateFiles, QStringLiteral("Migrate Files from a Previous Dravik..."),
           {.hint = QStringLiteral("Migrate Files and Settings from a Previous Version of Dravik...")});
    b.separator(help, "N28");
    b.item(help, Cmd::About1, QStringLiteral("&About..."));
}

// Pop-up menus of the grids.
void TForm1::buildPopupMenus(CommandBuilder& b)
{
    // Kept in a member because a pop-up menu hangs in no bar and has to be at hand when it is
    // asked for.
    QMenu* popText = popMenTxt_ = b.popupMenu("PopMenTxt");
    // The Performance menu has the same caption under mnCheckNumbers1. They are two actions with
    // two ids, so a change to the state of one does not reach the other.
    b.item(popText, Cmd::mnCheckNumbers, QStringLiteral("Check Hits/&Winning Numbers..."),
           {.hint = QStringLiteral("Check for hits against dsiplayed numbers")});
    // Shown for a game with BonusIsPB and hidden by CloseGame.
    b.item(popText, Cmd::mnPBOptions2, QStringLiteral("&Powerball Options..."));
    b.item(popText, Cmd::mnGetNumDraws, QStringLiteral("&Get Numbers From Draws..."),
           {.hint = QStringLiteral("Drop drawn numbers on the number-panel")});
    b.item(popText, Cmd::mnGetNumGrid, QStringLiteral("Get &Numbers From Grid..."));
    b.item(popText, Cmd::mnGetTopNums, QStringLiteral("Get Numbers From Top Graphs..."));
    // The abbreviated tab triggers this action through its clipboardFunctions link, and
    // mnPBOptions2 through powerballOptions. Both ids must stay in use even if the items leave
    // this menu.
    b.item(popText, Cmd::mnClipBoardCombs, QStringLiteral("&Clipboard Functions..."));
    b.item(popText, Cmd::mnNumbersUsed, QStringLiteral("Numbers Used"));
    b.separator(popText, "N23");
    b.item(popText, Cmd::mnExpToCSV, QStringLiteral("Export to *.CSV and Launch App"));
    b.separator(popText, "N16", false);
    b.item(popText, Cmd::mnEditRows, QStringLiteral("Select Rows to Delete/Edit..."));
    b.item(popText, Cmd::ImportDrawsfromafile1, QStringLiteral("Import Draws from a file..."));
    b.separator(popText, "N25");
    b.item(popText, Cmd::mnPrintGrid, QStringLiteral("Print Grid"));
    QMenu* preview = b.subMenu(popText, Cmd::Preview1, QStringLiteral("Preview"), {.visible = false});
    b.item(preview, Cmd::mnQuickPrev, QStringLiteral("Quick"));
    b.item(preview, Cmd::mnAdvPrev, QStringLiteral("Advanced"));

    QMenu* popGrid = pMnSGridPreview_ = b.popupMenu("pMnSGridPreview");
    b.item(popGrid, Cmd::mnQuickPrevStrGrid, QStringLiteral("Quick Preview"));
    b.item(popGrid, Cmd::mnAdvPrevStrGrid, QStringLiteral("Advanced Preview"));
    b.separator(popGrid, "N26");
    b.item(popGrid, Cmd::mnExpAnlsToCSV, QStringLiteral("Export to *.CSV and Launch App"));
}

void TForm1::buildToolButtons()
{
    // A second builder over the same commands_, so command(), enableCommand() and isChecked()
    // reach buttons and menu items alike. The pages must exist before this runs, because each
    // toolbar is taken from its page.
    CommandBuilder b(this, commands_);

    // Analysis: the chart buttons form one radio group; the filter button can be up.
    ToolBarPanel* t1 = analysisPage_->toolBar();
    // A group of its own, apart from the one in the Analysis menu. A group unchecks its own
    // members alone, so a chosen chart has to be marked in the menu and on the toolbar separately.
    QActionGroup* chartButtons = radioSet(this, QActionGroup::ExclusionPolicy::ExclusiveOptional);
    b.button(t1, Cmd::tbFilter, QStringLiteral("Flt"), {.tag = 2, .checkable = true});
    // The order of this table gives the Tags: 11 plus the position, from 11 for the histogram to
    // 18 for the predictions. An entry put in the middle would shift those after it, and they
    // would no longer match the Analysis menu.
    const std::pair<Cmd, const char*> chartGlyphs[] = {
        {Cmd::tbHistogram, "H"},      {Cmd::tbOverdue, "OD"},         {Cmd::tbTopTenHot, "Hot"},
        {Cmd::tbTopTenCold, "Cld"},   {Cmd::tbTenOverdue, "TD"},      {Cmd::tbPeriodicFreq, "PF"},
        {Cmd::tbPeriodicPattern, "PP"}, {Cmd::tbPredictions, "Prd"}};
    int chartTag = 11;
    for (const auto& [id, glyph] : chartGlyphs)
        b.button(t1, id, QString::fromLatin1(glyph), {.tag = chartTag++, .radioGroup = chartButtons});
    // From here the Tags are written out, as they no longer run on: 20 to 22 come first and 19
    // last.
    b.button(t1, Cmd::tbPair, QStringLiteral("2"), {.tag = 20, .radioGroup = chartButtons});
    b.button(t1, Cmd::tbTriplePair, QStringLiteral("3"), {.tag = 21, .radioGroup = chartButtons});
    b.button(t1, Cmd::tbAnyPair, QStringLiteral("k"), {.tag = 22, .radioGroup = chartButtons});
    b.button(t1, Cmd::tbGraphHits, QStringLiteral("SH"), {.tag = 19, .radioGroup = chartButtons});
    b.button(t1, Cmd::TbStopPairTripleSearch, QStringLiteral("St"), {.enabled = false, .noCommand = true});
    b.button(t1, Cmd::tbThoroughAnalysis, QStringLiteral("TA"));
    // ResetToNoGame disables this button and tbPrintPerfGraph, the print button of the Performance
    // page.
    b.button(t1, Cmd::tbPrintGraph, QStringLiteral("Prt"), {.tag = 1, .enabled = false});
    b.button(t1, Cmd::tbPrintReportofGraphs, QStringLiteral("Rep"), {.tag = 1, .enabled = false, .visible = false});
    b.button(t1, Cmd::btnPrnCoupon, QStringLiteral("Cpn"), {.tag = 1, .visible = false, .noCommand = true});

    // Performance - Combinations.
    ToolBarPanel* t2 = performancePage_->toolBar();
    b.button(t2, Cmd::tbFilter2, QStringLiteral("Flt"), {.tag = 2, .checkable = true});
    b.button(t2, Cmd::tbPrintPerfGraph, QStringLiteral("Prt"), {.tag = 2, .enabled = false});
    b.button(t2, Cmd::tbCheckPerf, QStringLiteral("Prf"), {.checkable = true});
    b.button(t2, Cmd::tbGraphHit2, QStringLiteral("SH"), {.checkable = true});
    b.button(t2, Cmd::tbTransferToDBM, QStringLiteral("Tr"), {.tag = 1});
    b.button(t2, Cmd::tbEnterDB3, QStringLiteral("In"), {.tag = 3});
    b.button(t2, Cmd::tbMulVornSys, QStringLiteral("MS"));
    b.button(t2, Cmd::tbPreSelectedWheel, QStringLiteral("V"));
    b.button(t2, Cmd::tbRandomSys, QStringLiteral("Rnd"));
    b.button(t2, Cmd::CombButton, QStringLiteral("Run"), {.checkable = true});
    // Pause and continue form a pair: the first starts visible with Tag 1, the second hidden with
    // Tag 2.
    b.button(t2, Cmd::TBStopComb, QStringLiteral("||"), {.tag = 1});
    b.button(t2, Cmd::TBGoComb, QStringLiteral(">"), {.tag = 2, .visible = false});
    b.button(t2, Cmd::tbCancelComb, QStringLiteral("X"));
    b.button(t2, Cmd::tbClearP1, QStringLiteral("Clr"), {.tag = 1});
    b.button(t2, Cmd::tbPrintComb, QStringLiteral("Tk"), {.tag = 1, .checkable = true});
    b.button(t2, Cmd::tbPrintNum, QStringLiteral("Pap"), {.tag = 11});
    b.button(t2, Cmd::tbSave, QStringLiteral("Sav"), {.tag = 11});
    // The frame is a child of the toolbar and the check box a child of the frame, so Qt deletes
    // them with the bar. Both are kept in members because they are plain widgets and not commands
    // to be found by id.
    auto* saveBevel = saveBevel_ = new QFrame(t2);
    saveBevel->setObjectName(QStringLiteral("bvlSave"));
    saveBevel->setFrameShape(QFrame::StyledPanel);
    auto* saveRow = new QHBoxLayout(saveBevel);
    saveRow->setContentsMargins(4, 0, 4, 0);
    saveToFile_ = new QCheckBox(QStringLiteral("Save To File"), saveBevel);
    saveToFile_->setObjectName(QStringLiteral("cboSavetoFile1"));
    saveRow->addWidget(saveToFile_);
    // Added at this point so that the box stands right after the Save button it goes with.
    t2->addControl(saveBevel);
    // Tag 1 is that of the Pie Chart item, the view checked at the start, while the button's face
    // names the other view.
    b.button(t2, Cmd::tbPieBar, QStringLiteral("Bar"), {.tag = 1, .visible = false});

    // Quick Pick Center.
    ToolBarPanel* t3 = quickPickPage_->toolBar();
    b.button(t3, Cmd::tbSmart, QStringLiteral("Cal"));
    b.button(t3, Cmd::QuickAllButton, QStringLiteral("QP"));
    b.button(t3, Cmd::ClearAllButton, QStringLiteral("Clr"));
    // Both print buttons start disabled, and CloseGame disables this one again for the next game.
    b.button(t3, Cmd::tbPrintPanels, QStringLiteral("Tk"), {.enabled = false});
    b.button(t3, Cmd::tbPrintPnlsNum, QStringLiteral("Pap"), {.tag = 22, .enabled = false});

    // Draw Maintenance.
    ToolBarPanel* t4 = drawMaintenancePage_->toolBar();
    b.button(t4, Cmd::tbFilter3, QStringLiteral("Flt"), {.tag = 2, .checkable = true});
    b.button(t4, Cmd::tbInsertDateNum, QStringLiteral("DN"), {.tag = 1});
    // The "DN" and "N" buttons carry Tags 1 and 2 like their items in the Draw Maintenance menu.
    b.button(t4, Cmd::EnterToSelecPosInDB, QStringLiteral("N"), {.tag = 2});
    b.button(t4, Cmd::tbInsertSup, QStringLiteral("B"));
    b.button(t4, Cmd::InsertDateTbtn, QStringLiteral("D"));
    b.button(t4, Cmd::tbEnterToDB2, QStringLiteral("In"));
    b.button(t4, Cmd::tbUpdDrawsInternet, QStringLiteral("Web"), {.hint = QStringLiteral("Update draws online")});
    b.button(t4, Cmd::GotoDatebtn, QStringLiteral("FD"));
    // This button has no counterpart in the menus built above, so its hint is the one place here
    // that spells out what "#" does.
    b.button(t4, Cmd::tbGotoRow, QStringLiteral("#"), {.tag = 1, .hint = QStringLiteral("Go to Line Number...")});
    b.button(t4, Cmd::tbGotoDrawing, QStringLiteral("MR"), {.tag = 1});
    b.button(t4, Cmd::tbFindMatches, QStringLiteral("FA"), {.tag = 2});
    b.button(t4, Cmd::tbPrintDrawings, QStringLiteral("Prt"));

    // 3 and 4.
    ToolBarPanel* t5 = pick34Page_->toolBar();
    // These Tags follow the scheme of the "3 and 4" menu. "C3" has 33 and so stands for clearing
    // all numbers, not 31, which clears the panel.
    b.button(t5, Cmd::TBClearP3, QStringLiteral("C3"), {.tag = 33});
    b.button(t5, Cmd::tbPrintP3, QStringLiteral("P3"), {.tag = 34, .enabled = false});
    b.button(t5, Cmd::TBClearLastP3, QStringLiteral("L3"), {.tag = 32});
    b.button(t5, Cmd::tbCombP3, QStringLiteral("W3"), {.tag = 35, .checkable = true, .enabled = false});
    b.button(t5, Cmd::tbPrintBoth, QStringLiteral("P34"), {.tag = 69, .enabled = false});
    b.button(t5, Cmd::tbCombP4, QStringLiteral("W4"), {.tag = 45, .checkable = true, .enabled = false});
    b.button(t5, Cmd::tbWheelTerm, QStringLiteral("St"), {.enabled = false});
    b.button(t5, Cmd::TBClearP4, QStringLiteral("C4"), {.tag = 43});
    b.button(t5, Cmd::tbPrintP4, QStringLiteral("P4"), {.tag = 44, .enabled = false});
    b.button(t5, Cmd::TBClearLastP4, QStringLiteral("L4"), {.tag = 42});

    // Probability Calculator.
    ToolBarPanel* t6 = probCalcPage_->toolBar();
    // Tags 1 to 4 are those of the calculator menu, so a button and its menu item ask for the same
    // calculation.
    b.button(t6, Cmd::FactorialButton, QStringLiteral("N!"), {.tag = 1, .hint = QStringLiteral("Factorial")});
    b.button(t6, Cmd::CombinationButton, QStringLiteral("nCr"),
             {.tag = 2, .hint = QStringLiteral("Combinations of N taken R")});
    b.button(t6, Cmd::ProbabilityButton, QStringLiteral("P"), {.tag = 3, .hint = QStringLiteral("Probability")});
    b.button(t6, Cmd::StandardProbButton, QStringLiteral("PS"),
             {.tag = 4, .hint = QStringLiteral("Probability with Standard numbers")});
}
