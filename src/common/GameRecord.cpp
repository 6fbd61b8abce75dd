/*
 * Defines the state shared across the program and the routines that bring it to a known condition.
 * InitialiseGameState resets the two game records through ClearToZero and startValues, then
 * empties the lists and restores the settings, while ResetCurrentGame changes only part of the
 * open game's record. The linked lists hang on raw pointers and are released through
 * FreeNumberList. A full reset leaves the locale texts empty, so SetLocaleTexts has to run after
 * it.
 */
#include "common/GameRecord.h"

#include "common/DebugLog.h"

#include <QLocale>

// Until InitialiseGameState runs, both records hold the member defaults of TGame, so LinkedGame
// too has 50 in DrawsToAnalyze, not 0.
TGame CurrentGame;
TGame LinkedGame;

TopList TopHotList{};
TopList TopColdList{};
TopList TopDueList{};
TopList TopPerFreqList{};
TopList TopPerPatList{};
TopList TopPredList{};
TopList TopCommonList{};
TopList NoGraphCounts{};
std::array<int, 8> TopGraphHits{};
std::array<double, 8> ExtraPercent{};
std::array<double, 8> StatisticalPercent{};
std::vector<float> NumberScores;
int DrawWindowCount = 0;
// Null at start and again after InitialiseGameState, which frees the arrays.
std::unique_ptr<TSmallIntArray> VornNumbers;
std::unique_ptr<TSmallIntArray> VornCoreNumbers;
std::unique_ptr<TSmallIntArray> VornCommonNumbers;
// This value and the next two are repeated in InitialiseGameState; change them in both places, or
// a reset differs from a fresh start.
int TopMax = 10;
int GroupCount = 5;
QString CombsFolderName = QStringLiteral("Combs/");
QString DecimalSeparatorText;
QString ThousandSeparatorText;
QString DecimalFormat3;
QString IntegerDisplayFormat;
QString RealDisplayFormat;
// Heads of owned node chains, null for an empty list. Overwriting a head without FreeNumberList
// would leak its nodes.
TNumberListNode* GroupDrawList = nullptr;
TNumberListNode* WheelCombList = nullptr;
TNumberListNode* WheelDrawList = nullptr;
std::array<PairRec, 100> TopPairsTable;
std::array<PairRec, 100> TopTriplesTable;
std::array<PairRec, 100> TopSetsTable;

const std::array<QString, 8> GraphNames = {
    QStringLiteral("Top Hot"),          QStringLiteral("Top Cold"),         QStringLiteral("Top OverDue"),
    QStringLiteral("Top Per. Frequency"), QStringLiteral("Top Per. Pattern"), QStringLiteral("Top Predictions"),
    QStringLiteral("From No Graph"),    QStringLiteral("Common"),
};

// red, blue, yellow, silver, fuchsia, lime, white, aqua
const std::array<unsigned, 8> GraphColours = {0xFF0000, 0x0000FF, 0xFFFF00, 0xC0C0C0,
                                              0xFF00FF, 0x00FF00, 0xFFFFFF, 0x00FFFF};

// Entry i belongs with entry i of GraphFootnotes, so an insertion or a swap has to be made in
// both. Each %d needs a number put in before display; the sets title takes two.
const std::array<QString, 13> GraphTitles = {
    QStringLiteral("Histogram"),
    QStringLiteral("Overdue Histogram"),
    QStringLiteral("Top %d Hot"),
    QStringLiteral("Top %d Cold"),
    QStringLiteral("Top %d Overdue"),
    QStringLiteral("Top Periodic Frequency"),
    QStringLiteral("Top Periodic Pattern"),
    QStringLiteral("Top %d Predictions"),
    QStringLiteral("Statistical Hits From Top Graphs"),
    QStringLiteral("Top %d Pairs"),
    QStringLiteral("Top %d Triples"),
    QStringLiteral("Top %d Sets of %d "),
    QStringLiteral("Analysis Chart"),
};

// The number of arguments differs by entry: the first text takes one number, the most frequent
// numbers take two (top count, then draws) and the sets take three (top count, set size, draws).
const std::array<QString, 13> GraphFootnotes = {
    QStringLiteral("Graph displays how many times a number was drawn in the last %d draws"),
    QStringLiteral("Graph displays how many draws have passed since a number was drawn last"),
    QStringLiteral("Graph displays the TOP %d most frequent numbers in the last %d draws"),
    QStringLiteral("Graph displays the TOP %d least frequent numbers in the last %d draws"),
    QStringLiteral("Graph displays the TOP %d numbers with the longest elapsed draws since last drawn"),
    QStringLiteral("Graph displays the TOP numbers that are due because of their periodic frequency"),
    QStringLiteral("Graph displays the TOP numbers that are due because of their periodic pattern"),
    QStringLiteral("Graph displays the TOP %d numbers that Dravik Ternis predicts for the next draw"),
    QStringLiteral("Pie chart displays the percentage of numbers drawn from the TOP graphs          "),
    QStringLiteral("Graph displays the TOP %d most often drawn pairs in the last %d draws"),
    QStringLiteral("Graph displays the TOP %d most often drawn triples in the last %d draws"),
    QStringLiteral("Graph displays the TOP %d most often drawn sets of %d in the last %d draws"),
    QStringLiteral("No Graph selected !"),
};

const std::array<QString, 3> PerformanceTitles = {
    QStringLiteral("Performance"), QStringLiteral("Hits Against Top Graphs"), QStringLiteral("Hits Against Top Graphs")};
const std::array<QString, 3> PerformanceFootnotes = {
    QStringLiteral("Hits of all numbers picked against the database"),
    QStringLiteral("Standard Numbers picked against the Top graphs"),
    QStringLiteral("Standard Numbers picked against the Top graphs")};

// Works field by field because TGame cannot be copied, so a new field needs its own line here or
// it keeps its old value. The result is not that of a freshly constructed TGame: AnyPairNo, for
// one, is 4 there and 0 here.
void ClearToZero(TGame& g)
{
    g.IsP34Type = false;
    g.Selection = g.MaxNumber = g.MinValue = g.NumsDrawn = g.Panels = 0;
    g.TicketRows = g.PanelRows = g.PanelCols = g.DrawCount = g.Bonus = 0;
    g.AnyPairNo = g.DrawsToAnalyze = g.LinkedBoxesAcross = g.LinkedBoxesDown = 0;
    g.GameName.clear();
    g.DrawDays.clear();
    g.JobTag.clear();
    g.BonusFieldName.clear();
    g.DrawCountText.clear();
    g.DrawBaseFolder.clear();
    g.CombsFolder.clear();
    g.SystemsFolder.clear();
    g.ReportFolder.clear();
    g.LinkedGameName.clear();
    g.DateFormat.clear();
    g.NumberFormat.clear();
    g.GameLoaded = false;
    g.AnalysisRunning = g.CombinationsRunning = g.WheelRunning = g.GroupingRunning = g.AbbrSystemRunning = false;
    g.RecentFilterOn = g.DateFilterOn = g.PairsUpdated = g.TriplesUpdated = false;
    g.StopRequest = false;
    g.FormMaxState = g.AbbrPageActive = g.BonusIsPB = g.BonusCard = false;
    g.NumsGoDown = g.RotateNum = g.PnlsGoDown = false;
    g.Closing = false;
    g.Unsorted = g.DoNotSortDraws = g.MulPrintLines = g.UseGraphPriority = g.MarkIsX = g.IsLinkedGame = false;
    g.StartCol = g.StartRow = g.PBMinVal = g.PBMaxVal = g.DrawsPerDay = g.DrawRefresh = g.PrintLines = 0;
    g.MulSysSelection = 0;
    g.SelectedDrawField.clear();
    g.UndoDraw.clear();
    g.PBPool.Clear();
    g.PBAlter = 0;
    g.UseMulSysSet = false;
    g.MulSysSet.Clear();
}

// Takes the head by reference, so the caller's pointer ends as null and a second call does
// nothing. The nodes must come from new and belong to one list only. A loop instead of recursion
// keeps long lists from exhausting the stack.
void FreeNumberList(TNumberListNode*& head)
{
    while (head) {
        // Read before the delete, as the node's members are gone afterwards.
        TNumberListNode* next = head->Next;
        delete head;
        head = next;
    }
}

namespace {
// Zeroes the record first and then sets the few non-zero values; in the other order ClearToZero
// would wipe them. They equal the member defaults in TGame and have to be kept in step with them.
void startValues(TGame& g)
{
    ClearToZero(g);
    g.AnyPairNo = 4;
    g.DrawsToAnalyze = 50;
    g.DateFormat = QStringLiteral("mm/dd/yy");
    g.NumberFormat = QStringLiteral("%.2d");
    g.PrintLines = 61;
    g.PBAlter = 1;
}
}

void InitialiseGameState()
{
    startValues(CurrentGame);
    ClearToZero(LinkedGame);
    for (TopList* l : {&TopHotList, &TopColdList, &TopDueList, &TopPerFreqList, &TopPerPatList, &TopPredList,
                       &TopCommonList, &NoGraphCounts})
        l->fill(0);
    TopGraphHits.fill(0);
    ExtraPercent.fill(0);
    StatisticalPercent.fill(0);
    NumberScores.clear();
    DrawWindowCount = 0;
    VornNumbers.reset();
    VornCoreNumbers.reset();
    VornCommonNumbers.reset();
    TopMax = 10;
    GroupCount = 5;
    CombsFolderName = QStringLiteral("Combs/");
    DecimalSeparatorText.clear();
    ThousandSeparatorText.clear();
    DecimalFormat3.clear();
    IntegerDisplayFormat.clear();
    RealDisplayFormat.clear();
    FreeNumberList(GroupDrawList);
    FreeNumberList(WheelCombList);
    FreeNumberList(WheelDrawList);
    for (auto* t : {&TopPairsTable, &TopTriplesTable, &TopSetsTable})
        t->fill(PairRec{});
}

// Leaves the name, number range, panels, draw count and the running flags other than
// AnalysisRunning as they are, so it cannot stand in for ClearToZero.
void ResetCurrentGame()
{
    TGame& g = CurrentGame;
    g.IsP34Type = false;
    g.BonusFieldName.clear();
    g.LinkedGameName.clear();
    g.AnalysisRunning = false;
    g.BonusIsPB = false;
    g.BonusCard = false;
    g.NumsGoDown = false;
    g.RotateNum = false;
    g.PnlsGoDown = false;
    g.Unsorted = false;
    g.DoNotSortDraws = false;
    g.MarkIsX = false;
    g.IsLinkedGame = false;
    // Column and row restart at 1 here, while ClearToZero sets them to 0.
    g.StartCol = 1;
    g.StartRow = 1;
    g.PBMinVal = 0;
    g.PBMaxVal = 0;
    g.DrawsPerDay = 1;
    g.MulSysSelection = 0;
    g.UndoDraw.clear();
    g.PBPool.Clear();
}

void SetLocaleTexts()
{
    const QLocale locale = QLocale::system();
    DecimalSeparatorText = locale.decimalPoint();
    ThousandSeparatorText = locale.groupSeparator();
    // With a point for decimals and a comma for thousands the three formats become 0.000, #,###
    // and #,###.##; with the two swapped they become 0,000, #.### and #.###,##.
    DecimalFormat3 = QStringLiteral("0") + DecimalSeparatorText + QStringLiteral("000");
    IntegerDisplayFormat = QStringLiteral("#") + ThousandSeparatorText + QStringLiteral("###");
    RealDisplayFormat = QStringLiteral("#") + ThousandSeparatorText + QStringLiteral("###") + DecimalSeparatorText +
                        QStringLiteral("##");
}

void DumpGameSettings(const QString& caller)
{
    const TGame& g = CurrentGame;
    const QString crlf = QStringLiteral("\r\n");
    // All lines are gathered into one text that goes out in a single DebugLog call, with the
    // caller named in its heading to tell dumps apart.
    QString block = QStringLiteral("Game Settings: (") + caller + QStringLiteral(")") + crlf;
    block += QStringLiteral("Name= ") + g.GameName + crlf;
    block += QStringLiteral("Selection= ") + QString::number(g.Selection) + crlf;
    block += QStringLiteral("NumbersDrawn= ") + QString::number(g.NumsDrawn) + crlf;
    block += QStringLiteral("MinVal= ") + QString::number(g.MinValue) + crlf;
    block += QStringLiteral("MaxField= ") + QString::number(g.MaxNumber) + crlf;
    block += QStringLiteral("Panels= ") + QString::number(g.Panels) + crlf;
    block += QStringLiteral("PanelRows= ") + QString::number(g.PanelRows) + crlf;
    block += QStringLiteral("PanelColumns= ") + QString::number(g.PanelCols) + crlf;
    DebugLog(block);
}
