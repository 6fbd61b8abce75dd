#pragma once
#include "common/NumberList.h"

#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The open game and the run-time state that windows and worker threads share. Flags and values that a worker
// thread reads or writes are atomic; everything else belongs to the main thread.
struct TGame {
    bool IsP34Type = false;
    int Selection = 0;
    int MaxNumber = 0;
    int MinValue = 0;
    int NumsDrawn = 0;
    int Panels = 0;
    int TicketRows = 0;
    int PanelRows = 0;
    int PanelCols = 0;
    int DrawCount = 0;
    int Bonus = 0;
    int AnyPairNo = 4;
    int DrawsToAnalyze = 50;
    int LinkedBoxesAcross = 0;
    int LinkedBoxesDown = 0;
    QString GameName;
    QString DrawDays;
    QString JobTag;
    // The last draw's date and the blinking status text are the main window's own (TForm1::LastDrawDate,
    // TForm1::BlinkText): no other window or job reads them.
    QString BonusFieldName;
    QString DrawCountText;
    QString DrawBaseFolder;
    QString CombsFolder;
    QString SystemsFolder;
    QString ReportFolder;
    QString LinkedGameName;
    QString DateFormat = QStringLiteral("mm/dd/yy");
    QString NumberFormat = QStringLiteral("%.2d");
    bool GameLoaded = false;
    std::atomic<bool> AnalysisRunning{false};
    std::atomic<bool> CombinationsRunning{false};
    std::atomic<bool> WheelRunning{false};
    std::atomic<bool> GroupingRunning{false};
    std::atomic<bool> AbbrSystemRunning{false};
    bool RecentFilterOn = false;
    bool DateFilterOn = false;
    bool PairsUpdated = false;
    bool TriplesUpdated = false;
    std::atomic<bool> StopRequest{false};
    bool FormMaxState = false;
    bool AbbrPageActive = false;
    bool BonusIsPB = false;
    bool BonusCard = false;
    bool NumsGoDown = false;
    bool RotateNum = false;
    bool PnlsGoDown = false;
    std::atomic<bool> Closing{false};
    bool Unsorted = false;
    bool DoNotSortDraws = false;
    bool MulPrintLines = false;
    bool UseGraphPriority = false;
    bool MarkIsX = false;
    bool IsLinkedGame = false;
    int StartCol = 0;
    int StartRow = 0;
    int PBMinVal = 0;
    int PBMaxVal = 0;
    int DrawsPerDay = 0;
    int DrawRefresh = 0;
    int PrintLines = 61;
    int MulSysSelection = 0;
    QString SelectedDrawField;   // name of the field selected in the draws grid; empty for none
    QStringList UndoDraw;
    TSmallIntArray PBPool;
    int PBAlter = 1;
    bool UseMulSysSet = false;
    TSmallIntArray MulSysSet;

    TGame() = default;
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;
};

// The state of LinkedGame before any linked game was loaded: all zero, false and empty.
void ClearToZero(TGame& game);

// Top set of k numbers with the count of draws that hold it.
struct PairRec {
    QString SetText;
    int Count = 0;
    bool Filled = false;
};

// A draw or combination in a singly linked list (groupings thread, Pick 3/4 wheel).
struct TNumberListNode {
    TSmallIntArray Numbers;
    int HitCount = 0;
    TNumberListNode* Next = nullptr;
    QString DateText;
};
// Releases a whole list and sets its head to none.
void FreeNumberList(TNumberListNode*& head);

constexpr int TopListSize = 100;
using TopList = std::array<int, TopListSize>;

extern TGame CurrentGame;
extern TGame LinkedGame;

extern TopList TopHotList;
extern TopList TopColdList;
extern TopList TopDueList;
extern TopList TopPerFreqList;
extern TopList TopPerPatList;
extern TopList TopPredList;
extern TopList TopCommonList;
extern TopList NoGraphCounts;   // indexed by number - MinValue
extern std::array<int, 8> TopGraphHits;
extern std::array<double, 8> ExtraPercent;
extern std::array<double, 8> StatisticalPercent;
extern std::vector<float> NumberScores;   // [0..MaxNumber] while an analysis runs; empty when unassigned
extern int DrawWindowCount;
extern std::unique_ptr<TSmallIntArray> VornNumbers;
extern std::unique_ptr<TSmallIntArray> VornCoreNumbers;
extern std::unique_ptr<TSmallIntArray> VornCommonNumbers;
extern int TopMax;
extern int GroupCount;
extern QString CombsFolderName;
extern QString DecimalSeparatorText;
extern QString ThousandSeparatorText;
extern QString DecimalFormat3;
extern QString IntegerDisplayFormat;
extern QString RealDisplayFormat;
extern TNumberListNode* GroupDrawList;
extern TNumberListNode* WheelCombList;
extern TNumberListNode* WheelDrawList;
extern std::array<PairRec, 100> TopPairsTable;
extern std::array<PairRec, 100> TopTriplesTable;
extern std::array<PairRec, 100> TopSetsTable;

// Chart names, colours, titles and foot texts, fixed order.
extern const std::array<QString, 8> GraphNames;
extern const std::array<unsigned, 8> GraphColours;   // 0xRRGGBB
extern const std::array<QString, 13> GraphTitles;
extern const std::array<QString, 13> GraphFootnotes;
extern const std::array<QString, 3> PerformanceTitles;
extern const std::array<QString, 3> PerformanceFootnotes;

// Sets CurrentGame, LinkedGame and the program-wide lists to their start values (the program calls it once at
// start; tests call it to begin from a clean state).
void InitialiseGameState();

// Sets the game-dependent fields of CurrentGame to their reset values and empties PBPool and UndoDraw.
void ResetCurrentGame();

// Sets the five locale texts from the system's locale (the no-game state calls it).
void SetLocaleTexts();

// Writes the game's definition to the debug log.
void DumpGameSettings(const QString& caller);
