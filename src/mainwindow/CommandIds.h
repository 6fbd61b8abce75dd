#pragma once
#include "common/TypedCommands.h"

#include <QString>

// Every command of the main window (top menu, submenu, menu item, tool button), named as the design names it. Code
// reaches a command by its id, so a misspelt name does not compile; the name is the command's object name (the settings
// of the View items, what tests and traces show), never a way to find it. A tool button and the menu item that share
// its work are two commands with one handler, which dispatches on the sender's Tag.
#define DRAVIK_MAIN_COMMANDS(X) \
    X(File1) X(New1) X(Open1) X(Reopen1) X(MnPrinterSetup) X(TicketPrintingSetup1) X(mnProperties) X(UpdateGame1) \
    X(MnRename) X(Delete1) X(Exit1) X(View1) X(mnSBar) X(mnTBar) X(MnShowPopupHints) X(mnNoBackgr) X(MnGradient) \
    X(MnCirclePie) X(MnFlatNumPnls) X(MnFlatTBars) X(MnEuroDate) X(MnDatePicker) X(mnHotTrack) X(mnPositionTabsonTop) \
    X(MnFilter) X(mnRefreshGraphs) X(MnFormSizePos) X(MnSaveOnExit1) X(Options1) X(mnRefreshOptions) \
    X(mnSysOptions) X(mnPriority) X(mnGrpOptions) X(TopGraphsMaxNumbers1) X(mnPBOptions) X(mnSearchOptions) \
    X(mnAnyNumChart) X(mnBonusAnalysis) X(MnContTickFeed) X(PrintOnSheetOptions1) X(mnPreferences) X(Mode1) \
    X(mnModeAnalysis) X(mnModePerformance) X(mnModePrintingCenter) X(mnModeDMaintenance) X(mnMode3and4) \
    X(mnModeProbCalc) X(mnSubMode) X(mnComplete) X(mnAbbrev) X(mnHitsComb) X(mnReports) X(mnMultiSysSelection) \
    X(mnAnalysis) X(Histogram1) X(OverDueHist) X(TopTenHot1) X(TopTenCold1) X(TopTenDue1) X(TopPeriodicFreq1) \
    X(TopPeriodicDue1) X(MnPair) X(MnTriplePair) X(mnAnyPair) X(TopTenMustPlay1) X(HitsFromGraphs1) X(MnPrintGraph) \
    X(mnThoroughAnalysis) X(mnPreview) X(mnAdvPrevSGrid) X(StopPairsTriples) X(MnResetPairs) X(MnPairs) \
    X(MnTriples) X(mnTopSetsof) X(mnPerformance) X(MnCheckPrf) X(MnGraphHit2) X(ViewHitsAgaistTopGraphsas1) \
    X(mnViewasPie) X(mnViewasBar) X(mnLineNo) X(mnSmart) X(MnCombButton) X(MnStopGoComb) X(MnCancelComb) \
    X(mnPreviewComb) X(mnAdvPrevComp) X(mnMultiSystem) X(mnPrintComb) X(Tickets1) X(Paper1) X(mnPrintPerfGraph) \
    X(ClearPanel1) X(MnClearCombMemo) X(mnCheckNumbers1) X(UpdateDatabase1) X(mnEnterNumInDB) X(mnPrintingCenter) \
    X(MnPrintPanels) X(MnPrintTickets) X(Paper2) X(mnCalcNum) X(MnQuickAll) X(MnClearAll) X(mnDrawMaintenance) \
    X(MnInsertInDB) X(MnPrintDrawings) X(mnPreviewDM) X(mnAdvPrevDraws) X(FontSize1) X(mnLargest) X(mnLarge) \
    X(mnNormal) X(mnSmall) X(mnSmallest) X(ClearPanel2) X(mnMaxSelection) X(mnShowQuickPickBtn) X(MnInsertDateNum) \
    X(MnInsertNum) X(MnInsertDate) X(MnInsertSup) X(mnRecentMatch) X(mnFindAllMatches) X(MnGotoDate) \
    X(mnEditRows1) X(mnUpdDrawsInternet) X(mnImportDrawsFile) X(mn3and4) X(Random1) X(N33) X(N43) X(Clear1) \
    X(N34) X(N44) X(ClearLastLine1) X(N36) X(N46) X(WheelGroup1) X(ClearNumbers1) X(N35) X(N45) X(WheelGroup2) \
    X(Print4) X(LeftSide1) X(Rightside1) X(BothSides1) X(MnWheel34) X(MnTaken3) X(MnTaken4) X(MnProbCalc) \
    X(FactorialN1) X(CombinationofNtakenR1) X(Probability1) X(ProbabilitywithStandardNumbers1) X(Help1) \
    X(Contents1) X(mnTechSupp) X(mnDownloadHelpFile1) X(mnHelpAdvPreview) X(mnMigrateFiles) X(About1) \
    X(mnCheckNumbers) X(mnPBOptions2) X(mnGetNumDraws) X(mnGetNumGrid) X(mnGetTopNums) X(mnClipBoardCombs) \
    X(mnNumbersUsed) X(mnExpToCSV) X(mnEditRows) X(ImportDrawsfromafile1) X(mnPrintGrid) X(Preview1) \
    X(mnQuickPrev) X(mnAdvPrev) X(mnQuickPrevStrGrid) X(mnAdvPrevStrGrid) X(mnExpAnlsToCSV) X(tbFilter) \
    X(tbPair) X(tbTriplePair) X(tbAnyPair) X(tbGraphHits) X(TbStopPairTripleSearch) X(tbThoroughAnalysis) \
    X(tbPrintGraph) X(tbPrintReportofGraphs) X(btnPrnCoupon) X(tbFilter2) X(tbPrintPerfGraph) X(tbCheckPerf) \
    X(tbGraphHit2) X(tbTransferToDBM) X(tbEnterDB3) X(tbMulVornSys) X(tbPreSelectedWheel) X(tbRandomSys) \
    X(CombButton) X(TBStopComb) X(TBGoComb) X(tbCancelComb) X(tbClearP1) X(tbPrintComb) X(tbPrintNum) \
    X(tbSave) X(tbPieBar) X(tbSmart) X(QuickAllButton) X(ClearAllButton) X(tbPrintPanels) X(tbPrintPnlsNum) \
    X(tbFilter3) X(tbInsertDateNum) X(EnterToSelecPosInDB) X(tbInsertSup) X(InsertDateTbtn) X(tbEnterToDB2) \
    X(tbUpdDrawsInternet) X(GotoDatebtn) X(tbGotoRow) X(tbGotoDrawing) X(tbFindMatches) X(tbPrintDrawings) \
    X(TBClearP3) X(tbPrintP3) X(TBClearLastP3) X(tbCombP3) X(tbPrintBoth) X(tbCombP4) X(tbWheelTerm) \
    X(TBClearP4) X(tbPrintP4) X(TBClearLastP4) X(FactorialButton) X(CombinationButton) X(ProbabilityButton) \
    X(StandardProbButton) X(tbHistogram) X(tbOverdue) X(tbTopTenHot) X(tbTopTenCold) X(tbTenOverdue) \
    X(tbPeriodicFreq) X(tbPeriodicPattern) X(tbPredictions) X(OpenaPick34Game1) X(CreateaNewPick34Game1) \
    X(DeleteaPick34Game1)

DRAVIK_DECLARE_COMMANDS(Cmd, DRAVIK_MAIN_COMMANDS)

constexpr int CommandCount = static_cast<int>(CommandCountOf<Cmd>);

// The design name of a command ("tbHistogram").
QString CommandName(Cmd id);
