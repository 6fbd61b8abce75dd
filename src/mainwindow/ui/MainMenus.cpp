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
QActionGroup* radioSet(QObject* owner, QActionGroup::ExclusionPolicy policy = QActionGroup::ExclusionPolicy::Exclusive)
{
    auto* g = new QActionGroup(owner);
    g->setExclusionPolicy(policy);
    return g;
}

QKeySequence keys(const char* text) { return QKeySequence(QString::fromLatin1(text)); }
}

void TForm1::buildMenus()
{
    CommandBuilder b(this, commands_);
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    // File.
    QMenu* file = b.topMenu(bar, "File1", QStringLiteral("&File"));
    b.item(file, "New1", QStringLiteral("&New..."), {.tag = 1});
    b.item(file, "Open1", QStringLiteral("&Open..."));
    reopen_ = new ReopenMenu(this);
    b.addSubMenu(file, reopen_, "Reopen1", QStringLiteral("&Reopen"));
    b.separator(file);
    b.item(file, "MnPrinterSetup", QStringLiteral("&Printer Setup"));
    b.item(file, "TicketPrintingSetup1", QStringLiteral("&Ticket Printing Properties"), {.enabled = false});
    b.item(file, "mnProperties", QStringLiteral("Prop&erties"), {.enabled = false});
    b.separator(file);
    b.item(file, "UpdateGame1", QStringLiteral("&Update Game..."));
    b.item(file, "MnRename", QStringLiteral("Rena&me Game..."));
    b.item(file, "Delete1", QStringLiteral("&Delete Game..."));
    b.separator(file);
    b.item(file, "Exit1", QStringLiteral("E&xit"));

    // View.
    QMenu* view = b.topMenu(bar, "View1", QStringLiteral("&View"));
    b.item(view, "mnSBar", QStringLiteral("&Statusbar"), {.tag = 1, .checkable = true, .checked = true});
    b.item(view, "mnTBar", QStringLiteral("&Toolbar"), {.tag = 2, .checkable = true, .checked = true});
    b.item(view, "MnShowPopupHints", QStringLiteral("Show &Pop-up Hints"),
           {.tag = 3, .checkable = true, .checked = true});
    b.separator(view, "N14");
    b.item(view, "mnNoBackgr", QStringLiteral("No Background"), {.checkable = true});
    b.item(view, "MnGradient", QStringLiteral("&Gradient Charts"), {.tag = 4, .checkable = true});
    b.item(view, "MnCirclePie", QStringLiteral("&Circled Pie Charts"), {.tag = 9, .checkable = true});
    b.item(view, "MnFlatNumPnls", QStringLiteral("Flat &Number-Panels"), {.tag = 5, .checkable = true});
    b.item(view, "MnFlatTBars", QStringLiteral("Flat Tool&Buttons"), {.tag = 6, .checkable = true});
    b.item(view, "MnEuroDate", QStringLiteral("&dd-mon-yy Date Format on Draws"), {.tag = 7, .checkable = true});
    b.item(view, "MnDatePicker", QStringLiteral("Date &Picker Long Format"), {.tag = 8, .checkable = true});
    b.item(view, "mnHotTrack", QStringLiteral("&Hot Track"), {.tag = 10, .checkable = true});
    b.item(view, "mnPositionTabsonTop", QStringLiteral("Position Tabs on Top"), {.tag = 11, .checkable = true});
    b.separator(view, "N3");
    b.item(view, "MnFilter", QStringLiteral("&Filter Draws"), {.tag = 2, .checkable = true});
    b.item(view, "mnRefreshGraphs", QStringLiteral("&Refresh Graphs"), {.shortcut = QKeySequence(Qt::Key_F5)});
    b.separator(view, "N18");
    b.item(view, "MnFormSizePos", QStringLiteral("Si&ze and Position"), {.checkable = true});
    b.item(view, "MnSaveOnExit1", QStringLiteral("Sa&ve Settings on Exit"),
           {.checkable = true,
            .hint = QStringLiteral("If checked, above options will be saved, else program will start with default "
                                   "options  ")});

    // Options.
    QMenu* options = b.topMenu(bar, "Options1", QStringLiteral("&Options"));
    b.item(options, "mnRefreshOptions", QStringLiteral("Refresh &Options..."));
    b.item(options, "mnSysOptions", QStringLiteral("&Vorn System Options..."));
    b.item(options, "mnPriority", QStringLiteral("&Priority Options..."));
    b.item(options, "mnGrpOptions", QStringLiteral("&Grouping Options..."));
    b.item(options, "TopGraphsMaxNumbers1", QStringLiteral("Top Graphs Ma&x Numbers Option..."));
    b.item(options, "mnPBOptions", QStringLiteral("Power&Ball Options..."), {.enabled = false});
    b.item(options, "mnSearchOptions", QStringLiteral("&Search/Winning Hits Options..."),
           {.hint = QStringLiteral("Set number of Hits against draws or numbers")});
    b.separator(options, "N8");
    b.item(options, "mnAnyNumChart", QStringLiteral("&Any Number in Hit Chart"), {.checkable = true});
    b.item(options, "mnBonusAnalysis", QStringLiteral("&Include Bonus Numbers In Analysis"), {.checkable = true});
    b.item(options, "MnContTickFeed", QStringLiteral("&Continuous Ticket Feeding"), {.checkable = true});
    b.item(options, "PrintOnSheetOptions1", QStringLiteral("&Print On Sheet Options..."));
    b.separator(options, "N20");
    b.item(options, "mnPreferences", QStringLiteral("Pr&eferences..."));

    // Mode and SubMode.
    QMenu* mode = b.topMenu(bar, "Mode1", QStringLiteral("&Mode"));
    QActionGroup* modes = radioSet(this);
    b.item(mode, "mnModeAnalysis", QStringLiteral("&Analysis"), {.tag = 0, .checked = true, .radioGroup = modes});
    b.item(mode, "mnModePerformance", QStringLiteral("Per&formance - Combinations"), {.tag = 1, .radioGroup = modes});
    b.item(mode, "mnModePrintingCenter", QStringLiteral("&Quick Pick Center"), {.tag = 2, .radioGroup = modes});
    b.item(mode, "mnModeDMaintenance", QStringLiteral("&Draw Maintenance"), {.tag = 3, .radioGroup = modes});
    b.item(mode, "mnMode3and4", QStringLiteral("&3 and 4"), {.tag = 4, .radioGroup = modes});
    b.item(mode, "mnModeProbCalc", QStringLiteral("Probability &Calculator"), {.tag = 5, .radioGroup = modes});

    QMenu* subMode = b.topMenu(bar, "mnSubMode", QStringLiteral("&SubMode"));
    subMode->menuAction()->setVisible(false);
    QActionGroup* subModes = radioSet(this);
    b.item(subMode, "mnComplete", QStringLiteral("&Complete/Partial Systems"),
           {.tag = 0, .checked = true, .radioGroup = subModes});
    b.item(subMode, "mnAbbrev", QStringLiteral("&Abbreviated Systems"), {.tag = 1, .radioGroup = subModes});
    b.item(subMode, "mnHitsComb", QStringLiteral("&Hits Against Combinations"), {.tag = 2, .radioGroup = subModes});
    b.item(subMode, "mnReports", QStringLiteral("Hits &Reports"), {.tag = 3, .radioGroup = subModes});
    b.separator(subMode, "N21");
    b.item(subMode, "mnMultiSysSelection", QStringLiteral("&Multi-System"));

    // Analysis.
    QMenu* analysis = b.topMenu(bar, "mnAnalysis", QStringLiteral("&Analysis"));
    QActionGroup* charts = radioSet(this, QActionGroup::ExclusionPolicy::ExclusiveOptional);
    b.item(analysis, "Histogram1", QStringLiteral("&Histogram"), {.tag = 11, .radioGroup = charts});
    b.item(analysis, "OverDueHist", QStringLiteral("&Overdue Histogram"), {.tag = 12, .radioGroup = charts});
    b.item(analysis, "TopTenHot1", QStringLiteral("&Top Hot"), {.tag = 13, .radioGroup = charts});
    b.item(analysis, "TopTenCold1", QStringLiteral("Top &Cold"), {.tag = 14, .radioGroup = charts});
    b.item(analysis, "TopTenDue1", QStringLiteral("Top Over&due"), {.tag = 15, .radioGroup = charts});
    b.item(analysis, "TopPeriodicFreq1", QStringLiteral("Top Periodic &Frequency"), {.tag = 16, .radioGroup = charts});
    b.item(analysis, "TopPeriodicDue1", QStringLiteral("Top &Periodic Pattern"), {.tag = 17, .radioGroup = charts});
    b.item(analysis, "MnPair", QStringLiteral("Top P&airs"), {.tag = 20, .radioGroup = charts});
    b.item(analysis, "MnTriplePair", QStringLiteral("Top Trip&les"), {.tag = 21, .radioGroup = charts});
    b.item(analysis, "mnAnyPair", QStringLiteral("Top Sets of..."), {.tag = 22, .radioGroup = charts});
    b.item(analysis, "TopTenMustPlay1", QStringLiteral("Top Pr&edictions"), {.tag = 18, .radioGroup = charts});
    b.item(analysis, "HitsFromGraphs1", QStringLiteral("&Statistical Hits From Graphs"),
           {.tag = 19, .radioGroup = charts});
    b.separator(analysis, "N7");
    b.item(analysis, "MnPrintGraph", QStringLiteral("Print &Graph"), {.tag = 1, .enabled = false});
    b.item(analysis, "mnThoroughAnalysis", QStringLiteral("&Run/Stop Statistical Analysis"));
    b.item(analysis, "mnPreview", QStringLiteral("&Preview"));
    b.item(analysis, "mnAdvPrevSGrid", QStringLiteral("Advanced Preview"));
    b.separator(analysis, "N17");
    b.item(analysis, "StopPairsTriples", QStringLiteral("Stop Search Pairs/Triples"),
           {.enabled = false, .visible = false, .noCommand = true});
    QMenu* resetPairs = b.subMenu(analysis, "MnResetPairs", QStringLiteral("Reset (Pa&irs-Triples)"));
    b.item(resetPairs, "MnPairs", QStringLiteral("&Pairs"), {.tag = 20});
    b.item(resetPairs, "MnTriples", QStringLiteral("&Triples"), {.tag = 21});
    b.item(resetPairs, "mnTopSetsof", QStringLiteral("Top Sets of..."), {.tag = 22});

    // Performance - Combinations.
    QMenu* perf = b.topMenu(bar, "mnPerformance", QStringLiteral("&Performance - Combinations"));
    b.item(perf, "MnCheckPrf", QStringLiteral("Per&formance Hits"), {.tag = 1, .checkable = true});
    b.item(perf, "MnGraphHit2", QStringLiteral("Hits Against Top &Graphs"), {.tag = 2, .checkable = true});
    b.separator(perf);
    QMenu* viewAs = b.subMenu(perf, "ViewHitsAgaistTopGraphsas1", QStringLiteral("&View Hits Agaist Top Graphs as"));
    QActionGroup* pieBar = radioSet(this);
    b.item(viewAs, "mnViewasPie", QStringLiteral("Pie Chart"), {.tag = 1, .checked = true, .radioGroup = pieBar});
    b.item(viewAs, "mnViewasBar", QStringLiteral("Bar Graph"), {.tag = 2, .radioGroup = pieBar});
    b.item(perf, "mnLineNo", QStringLiteral("Line Number on Combinations"), {.checkable = true, .checked = true});
    b.separator(perf);
    b.item(perf, "mnSmart", QStringLiteral("&Vorn System "),
           {.hint = QStringLiteral("Suggested wheeling system to play")});
    b.item(perf, "MnCombButton", QStringLiteral("&Run Combinations"), {.checkable = true, .enabled = false});
    b.item(perf, "MnStopGoComb", QStringLiteral("P&ause/Continue Combinations"), {.enabled = false});
    b.item(perf, "MnCancelComb", QStringLiteral("&Cancel Combinations"), {.enabled = false});
    b.item(perf, "mnPreviewComb", QStringLiteral("&Preview"));
    b.item(perf, "mnAdvPrevComp", QStringLiteral("Advanced Preview"));
    b.separator(perf);
    b.item(perf, "mnMultiSystem", QStringLiteral("&Multi-System Selection..."));
    b.separator(perf);
    QMenu* printComb = b.subMenu(perf, "mnPrintComb", QStringLiteral("&Print Combinations"), {.enabled = false});
    b.item(printComb, "Tickets1", QStringLiteral("On &Tickets"), {.tag = 1});
    b.item(printComb, "Paper1", QStringLiteral("On &Paper"), {.tag = 11});
    b.item(perf, "mnPrintPerfGraph", QStringLiteral("Print Grap&h"), {.tag = 2, .enabled = false});
    b.separator(perf);
    b.item(perf, "ClearPanel1", QStringLiteral("C&lear Number-Panel"), {.tag = 1});
    b.item(perf, "MnClearCombMemo", QStringLiteral("Clear &Numbers"), {.tag = 1});
    b.item(perf, "mnCheckNumbers1", QStringLiteral("Check Hits/&Winning Numbers..."),
           {.hint = QStringLiteral("Check for hits against dsiplayed numbers")});
    b.separator(perf);
    b.item(perf, "UpdateDatabase1", QStringLiteral("&Transer Numbers to Draw Maintenance"), {.tag = 1});
    b.item(perf, "mnEnterNumInDB", QStringLiteral("&Insert Draw Directly in the Database"), {.tag = 3});

    // Quick Pick Center.
    QMenu* printing = b.topMenu(bar, "mnPrintingCenter", QStringLiteral("&Quick Pick Center"));
    QMenu* printPanels = b.subMenu(printing, "MnPrintPanels", QStringLiteral("&Print"));
    b.item(printPanels, "MnPrintTickets", QStringLiteral("&Tickets"), {.shortcut = keys("Ctrl+P")});
    b.item(printPanels, "Paper2", QStringLiteral("&Paper"), {.tag = 22, .shortcut = keys("Ctrl+H")});
    b.item(printing, "mnCalcNum", QStringLiteral("Calculated &Numbers"),
           {.shortcut = keys("Shift+F6"), .hint = QStringLiteral("Calculated numbers")});
    b.item(printing, "MnQuickAll", QStringLiteral("&Quick Pick"), {.shortcut = keys("Shift+F12")});
    b.item(printing, "MnClearAll", QStringLiteral("&Clear"), {.shortcut = keys("Ctrl+F12")});

    // Draw Maintenance.
    QMenu* draws = b.topMenu(bar, "mnDrawMaintenance", QStringLiteral("&Draw Maintenance"));
    b.item(draws, "MnInsertInDB", QStringLiteral("Insert &Draw in the Database"),
           {.enabled = false, .hint = QStringLiteral("Insert Draw in the Database")});
    b.item(draws, "MnPrintDrawings", QStringLiteral("&Print Draws"));
    b.item(draws, "mnPreviewDM", QStringLiteral("&Preview"));
    b.item(draws, "mnAdvPrevDraws", QStringLiteral("Advanced Preview"));
    QMenu* fontSize = b.subMenu(draws, "FontSize1", QStringLiteral("Text Size"));
    QActionGroup* sizes = radioSet(this);
    b.item(fontSize, "mnLargest", QStringLiteral("Largest"), {.tag = 12, .radioGroup = sizes});
    b.item(fontSize, "mnLarge", QStringLiteral("Larger"), {.tag = 10, .radioGroup = sizes});
    b.item(fontSize, "mnNormal", QStringLiteral("Medium"), {.tag = 8, .checked = true, .radioGroup = sizes});
    b.item(fontSize, "mnSmall", QStringLiteral("Smaller"), {.radioGroup = sizes});
    b.item(fontSize, "mnSmallest", QStringLiteral("Smallest"), {.radioGroup = sizes});
    b.separator(draws);
    b.item(draws, "ClearPanel2", QStringLiteral("C&lear Number-Panel"), {.tag = 2});
    b.item(draws, "mnMaxSelection", QStringLiteral("Allow Selection Beyond Numbers Drawn"), {.checkable = true});
    b.item(draws, "mnShowQuickPickBtn", QStringLiteral("Show Quick Pick Button"), {.checkable = true});
    b.separator(draws);
    b.item(draws, "MnInsertDateNum", QStringLiteral("Insert Date && Nu&mbers"),
           {.tag = 1,
            .enabled = false,
            .hint = QStringLiteral("Insert Date and Numbers|Insert picked date and numbers at selected row")});
    b.item(draws, "MnInsertNum", QStringLiteral("Insert &Numbers"),
           {.tag = 2, .enabled = false, .hint = QStringLiteral("Insert picked numbers at selected row")});
    b.item(draws, "MnInsertDate", QStringLiteral("&Insert Date"),
           {.hint = QStringLiteral("Insert date at selected row")});
    // Enabled with the replace-bonus button but without a command of its own.
    b.item(draws, "MnInsertSup", QStringLiteral("Insert &Bonus Number"),
           {.enabled = false,
            .noCommand = true,
            .hint = QStringLiteral("Insert bonus (supplementary) number at selected row")});
    b.item(draws, "mnRecentMatch", QStringLiteral("Most &Recent Match"), {.tag = 1});
    b.item(draws, "mnFindAllMatches", QStringLiteral("Find &All Matches"), {.tag = 2});
    b.item(draws, "MnGotoDate", QStringLiteral("&Find Date"), {.hint = QStringLiteral("Find nearest Date")});
    b.separator(draws);
    b.item(draws, "mnEditRows1", QStringLiteral("Select Rows to Delete/Edit..."));
    b.separator(draws);
    b.item(draws, "mnUpdDrawsInternet", QStringLiteral("&Update Draws via Internet"));
    b.item(draws, "mnImportDrawsFile", QStringLiteral("Import Draws from a file"));

    // 3 and 4.
    QMenu* p34 = b.topMenu(bar, "mn3and4", QStringLiteral("&3 and 4"));
    for (const auto& [name, caption] :
         {std::pair{"OpenaPick34Game1", "Open a Pick 3 && 4 Game"},
          std::pair{"CreateaNewPick34Game1", "Create a New Pick 3 && 4 Game"},
          std::pair{"DeleteaPick34Game1", "Delete a Pick 3 && 4 Game"}})
        b.item(p34, name, QString::fromLatin1(caption), {.visible = false, .noCommand = true});
    QMenu* random = b.subMenu(p34, "Random1", QStringLiteral("&Random"));
    b.item(random, "N33", QStringLiteral("&3"), {.tag = 30, .shortcut = keys("Shift+F3")});
    b.item(random, "N43", QStringLiteral("&4"), {.tag = 40, .shortcut = keys("Shift+F4")});
    QMenu* clear = b.subMenu(p34, "Clear1", QStringLiteral("C&lear Number-Panel"));
    b.item(clear, "N34", QStringLiteral("&3"), {.tag = 31, .shortcut = keys("Ctrl+T")});
    b.item(clear, "N44", QStringLiteral("&4"), {.tag = 41, .shortcut = keys("Ctrl+F")});
    QMenu* clearLast = b.subMenu(p34, "ClearLastLine1", QStringLiteral("Clear Last &Number"));
    b.item(clearLast, "N36", QStringLiteral("&3"), {.tag = 32, .shortcut = keys("Ctrl+F3")});
    b.item(clearLast, "N46", QStringLiteral("&4"), {.tag = 42, .shortcut = keys("Ctrl+F4")});
    b.item(clearLast, "WheelGroup1", QStringLiteral("&Wheel Group"), {.tag = 36});
    QMenu* clearAll = b.subMenu(p34, "ClearNumbers1", QStringLiteral("&Clear All Numbers"));
    b.item(clearAll, "N35", QStringLiteral("&3"), {.tag = 33, .shortcut = keys("Ctrl+Shift+F3")});
    b.item(clearAll, "N45", QStringLiteral("&4"), {.tag = 43, .shortcut = keys("Ctrl+Shift+F4")});
    b.item(clearAll, "WheelGroup2", QStringLiteral("&Wheel Group"), {.tag = 46});
    QMenu* print34 = b.subMenu(p34, "Print4", QStringLiteral("&Print"));
    b.item(print34, "LeftSide1", QStringLiteral("&Left Side"), {.tag = 34});
    b.item(print34, "Rightside1", QStringLiteral("&Right side"), {.tag = 44});
    b.item(print34, "BothSides1", QStringLiteral("&Both Sides"), {.tag = 69});
    QMenu* wheel34 = b.subMenu(p34, "MnWheel34", QStringLiteral("&Wheeling System"));
    b.item(wheel34, "MnTaken3", QStringLiteral("For &3 numbers"), {.tag = 35});
    b.item(wheel34, "MnTaken4", QStringLiteral("For &4 numbers"), {.tag = 45});

    // Probability Calculator.
    QMenu* prob = b.topMenu(bar, "MnProbCalc", QStringLiteral("Probability &Calculator"));
    b.item(prob, "FactorialN1", QStringLiteral("&Factorial N!"), {.tag = 1, .hint = QStringLiteral("Factorial")});
    b.item(prob, "CombinationofNtakenR1", QStringLiteral("&Combination of N taken R"),
           {.tag = 2, .hint = QStringLiteral("Combinations of N taken R")});
    b.item(prob, "Probability1", QStringLiteral("&Probability"), {.tag = 3, .hint = QStringLiteral("Probability")});
    b.item(prob, "ProbabilitywithStandardNumbers1", QStringLiteral("Probability with &Standard Numbers"),
           {.tag = 4, .hint = QStringLiteral("Probability with Standard Numbers")});

    // Help.
    QMenu* help = b.topMenu(bar, "Help1", QStringLiteral("&Help"));
    b.item(help, "Contents1", QStringLiteral("&Contents && Index"), {.tag = 1});
    b.item(help, "mnTechSupp", QStringLiteral("&Technical Support "),
           {.tag = 2, .hint = QStringLiteral("Technical Support ")});
    b.item(help, "mnDownloadHelpFile1", QStringLiteral("Download Help File"), {.tag = 4});
    b.separator(help, "N27");
    b.item(help, "mnHelpAdvPreview", QStringLiteral("Advanced Preview - Contents && Index"));
    b.item(help, "mnMigrateFiles", QStringLiteral("Migrate Files from a Previous Dravik..."),
           {.hint = QStringLiteral("Migrate Files and Settings from a Previous Version of Dravik...")});
    b.separator(help, "N28");
    b.item(help, "About1", QStringLiteral("&About..."));

    // Pop-up menus of the grids.
    QMenu* popText = b.popupMenu("PopMenTxt");
    b.item(popText, "mnCheckNumbers", QStringLiteral("Check Hits/&Winning Numbers..."),
           {.hint = QStringLiteral("Check for hits against dsiplayed numbers")});
    b.item(popText, "mnPBOptions2", QStringLiteral("&Powerball Options..."));
    b.item(popText, "mnGetNumDraws", QStringLiteral("&Get Numbers From Draws..."),
           {.hint = QStringLiteral("Drop drawn numbers on the number-panel")});
    b.item(popText, "mnGetNumGrid", QStringLiteral("Get &Numbers From Grid..."));
    b.item(popText, "mnGetTopNums", QStringLiteral("Get Numbers From Top Graphs..."));
    b.item(popText, "mnClipBoardCombs", QStringLiteral("&Clipboard Functions..."));
    b.item(popText, "mnNumbersUsed", QStringLiteral("Numbers Used"));
    b.separator(popText, "N23");
    b.item(popText, "mnExpToCSV", QStringLiteral("Export to *.CSV and Launch App"));
    b.separator(popText, "N16", false);
    b.item(popText, "mnEditRows", QStringLiteral("Select Rows to Delete/Edit..."));
    b.item(popText, "ImportDrawsfromafile1", QStringLiteral("Import Draws from a file..."));
    b.separator(popText, "N25");
    b.item(popText, "mnPrintGrid", QStringLiteral("Print Grid"));
    QMenu* preview = b.subMenu(popText, "Preview1", QStringLiteral("Preview"), {.visible = false});
    b.item(preview, "mnQuickPrev", QStringLiteral("Quick"));
    b.item(preview, "mnAdvPrev", QStringLiteral("Advanced"));

    QMenu* popGrid = b.popupMenu("pMnSGridPreview");
    b.item(popGrid, "mnQuickPrevStrGrid", QStringLiteral("Quick Preview"));
    b.item(popGrid, "mnAdvPrevStrGrid", QStringLiteral("Advanced Preview"));
    b.separator(popGrid, "N26");
    b.item(popGrid, "mnExpAnlsToCSV", QStringLiteral("Export to *.CSV and Launch App"));
}

void TForm1::buildToolButtons()
{
    CommandBuilder b(this, commands_);

    // Analysis: the chart buttons form one radio group; the filter button can be up.
    ToolBarPanel* t1 = analysisPage_->toolBar();
    QActionGroup* chartButtons = radioSet(this, QActionGroup::ExclusionPolicy::ExclusiveOptional);
    b.button(t1, "tbFilter", QStringLiteral("Flt"), {.tag = 2, .checkable = true});
    const std::pair<const char*, const char*> chartGlyphs[] = {
        {"tbHistogram", "H"}, {"tbOverdue", "OD"}, {"tbTopTenHot", "Hot"}, {"tbTopTenCold", "Cld"},
        {"tbTenOverdue", "TD"}, {"tbPeriodicFreq", "PF"}, {"tbPeriodicPattern", "PP"}, {"tbPredictions", "Prd"}};
    int chartTag = 11;
    for (const auto& [name, glyph] : chartGlyphs)
        b.button(t1, name, QString::fromLatin1(glyph), {.tag = chartTag++, .radioGroup = chartButtons});
    b.button(t1, "tbPair", QStringLiteral("2"), {.tag = 20, .radioGroup = chartButtons});
    b.button(t1, "tbTriplePair", QStringLiteral("3"), {.tag = 21, .radioGroup = chartButtons});
    b.button(t1, "tbAnyPair", QStringLiteral("k"), {.tag = 22, .radioGroup = chartButtons});
    b.button(t1, "tbGraphHits", QStringLiteral("SH"), {.tag = 19, .radioGroup = chartButtons});
    b.button(t1, "TbStopPairTripleSearch", QStringLiteral("St"), {.enabled = false, .noCommand = true});
    b.button(t1, "tbThoroughAnalysis", QStringLiteral("TA"));
    b.button(t1, "tbPrintGraph", QStringLiteral("Prt"), {.tag = 1, .enabled = false});
    b.button(t1, "tbPrintReportofGraphs", QStringLiteral("Rep"), {.tag = 1, .enabled = false, .visible = false});
    b.button(t1, "btnPrnCoupon", QStringLiteral("Cpn"), {.tag = 1, .visible = false, .noCommand = true});

    // Performance - Combinations.
    ToolBarPanel* t2 = performancePage_->toolBar();
    b.button(t2, "tbFilter2", QStringLiteral("Flt"), {.tag = 2, .checkable = true});
    b.button(t2, "tbPrintPerfGraph", QStringLiteral("Prt"), {.tag = 2, .enabled = false});
    b.button(t2, "tbCheckPerf", QStringLiteral("Prf"), {.checkable = true});
    b.button(t2, "tbGraphHit2", QStringLiteral("SH"), {.checkable = true});
    b.button(t2, "tbTransferToDBM", QStringLiteral("Tr"), {.tag = 1});
    b.button(t2, "tbEnterDB3", QStringLiteral("In"), {.tag = 3});
    b.button(t2, "tbMulVornSys", QStringLiteral("MS"));
    b.button(t2, "tbPreSelectedWheel", QStringLiteral("V"));
    b.button(t2, "tbRandomSys", QStringLiteral("Rnd"));
    b.button(t2, "CombButton", QStringLiteral("Run"), {.checkable = true});
    b.button(t2, "TBStopComb", QStringLiteral("||"), {.tag = 1});
    b.button(t2, "TBGoComb", QStringLiteral(">"), {.tag = 2, .visible = false});
    b.button(t2, "tbCancelComb", QStringLiteral("X"));
    b.button(t2, "tbClearP1", QStringLiteral("Clr"), {.tag = 1});
    b.button(t2, "tbPrintComb", QStringLiteral("Tk"), {.tag = 1, .checkable = true});
    b.button(t2, "tbPrintNum", QStringLiteral("Pap"), {.tag = 11});
    b.button(t2, "tbSave", QStringLiteral("Sav"), {.tag = 11});
    auto* saveBevel = new QFrame(t2);
    saveBevel->setObjectName(QStringLiteral("bvlSave"));
    saveBevel->setFrameShape(QFrame::StyledPanel);
    auto* saveRow = new QHBoxLayout(saveBevel);
    saveRow->setContentsMargins(4, 0, 4, 0);
    auto* saveToFile = new QCheckBox(QStringLiteral("Save To File"), saveBevel);
    saveToFile->setObjectName(QStringLiteral("cboSavetoFile1"));
    saveRow->addWidget(saveToFile);
    t2->addControl(saveBevel);
    b.button(t2, "tbPieBar", QStringLiteral("Bar"), {.tag = 1, .visible = false});

    // Quick Pick Center.
    ToolBarPanel* t3 = quickPickPage_->toolBar();
    b.button(t3, "tbSmart", QStringLiteral("Cal"));
    b.button(t3, "QuickAllButton", QStringLiteral("QP"));
    b.button(t3, "ClearAllButton", QStringLiteral("Clr"));
    b.button(t3, "tbPrintPanels", QStringLiteral("Tk"), {.enabled = false});
    b.button(t3, "tbPrintPnlsNum", QStringLiteral("Pap"), {.tag = 22, .enabled = false});

    // Draw Maintenance.
    ToolBarPanel* t4 = drawMaintenancePage_->toolBar();
    b.button(t4, "tbFilter3", QStringLiteral("Flt"), {.tag = 2, .checkable = true});
    b.button(t4, "tbInsertDateNum", QStringLiteral("DN"), {.tag = 1});
    b.button(t4, "EnterToSelecPosInDB", QStringLiteral("N"), {.tag = 2});
    b.button(t4, "tbInsertSup", QStringLiteral("B"));
    b.button(t4, "InsertDateTbtn", QStringLiteral("D"));
    b.button(t4, "tbEnterToDB2", QStringLiteral("In"));
    b.button(t4, "tbUpdDrawsInternet", QStringLiteral("Web"), {.hint = QStringLiteral("Update draws online")});
    b.button(t4, "GotoDatebtn", QStringLiteral("FD"));
    b.button(t4, "tbGotoRow", QStringLiteral("#"), {.tag = 1, .hint = QStringLiteral("Go to Line Number...")});
    b.button(t4, "tbGotoDrawing", QStringLiteral("MR"), {.tag = 1});
    b.button(t4, "tbFindMatches", QStringLiteral("FA"), {.tag = 2});
    b.button(t4, "tbPrintDrawings", QStringLiteral("Prt"));

    // 3 and 4.
    ToolBarPanel* t5 = pick34Page_->toolBar();
    b.button(t5, "TBClearP3", QStringLiteral("C3"), {.tag = 33});
    b.button(t5, "tbPrintP3", QStringLiteral("P3"), {.tag = 34, .enabled = false});
    b.button(t5, "TBClearLastP3", QStringLiteral("L3"), {.tag = 32});
    b.button(t5, "tbCombP3", QStringLiteral("W3"), {.tag = 35, .checkable = true, .enabled = false});
    b.button(t5, "tbPrintBoth", QStringLiteral("P34"), {.tag = 69, .enabled = false});
    b.button(t5, "tbCombP4", QStringLiteral("W4"), {.tag = 45, .checkable = true, .enabled = false});
    b.button(t5, "tbWheelTerm", QStringLiteral("St"), {.enabled = false});
    b.button(t5, "TBClearP4", QStringLiteral("C4"), {.tag = 43});
    b.button(t5, "tbPrintP4", QStringLiteral("P4"), {.tag = 44, .enabled = false});
    b.button(t5, "TBClearLastP4", QStringLiteral("L4"), {.tag = 42});

    // Probability Calculator.
    ToolBarPanel* t6 = probCalcPage_->toolBar();
    b.button(t6, "FactorialButton", QStringLiteral("N!"), {.tag = 1, .hint = QStringLiteral("Factorial")});
    b.button(t6, "CombinationButton", QStringLiteral("nCr"),
             {.tag = 2, .hint = QStringLiteral("Combinations of N taken R")});
    b.button(t6, "ProbabilityButton", QStringLiteral("P"), {.tag = 3, .hint = QStringLiteral("Probability")});
    b.button(t6, "StandardProbButton", QStringLiteral("PS"),
             {.tag = 4, .hint = QStringLiteral("Probability with Standard numbers")});
}
