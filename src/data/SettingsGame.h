#pragma once
#include "common/platform/RegSettings.h"

#include <QString>

struct TGame;

// The main window's values in the section of one game (named after the game as it was opened; the section is
// found ignoring case). Member initialisers are the stored defaults.
struct GameSettings {
    // Main panel numbers as numbers text; their default is what the panel shows (the caller's value on entry).
    QString NumbersStdCompSys;
    QString NumbersVarCompSys;

    // Written only.
    bool PairsUpdated = false;
    bool TriplesUpdated = false;

    // Draw filter (written by the range-of-draws dialog).
    bool DFiltered = false;   // most recent N draws
    bool DRange = false;      // date range
    double SFDate = 0.0;      // day serials of the range
    double EFDate = 0.0;
    int FNoRange = 0;         // N of the recent filter, never negative

    // Analysis.
    int AnyPairNo = 4;            // k of the top sets, clamped to AnyPairNoMin..AnyPairNoMax
    bool DoNotSortDraws = false;
    int DrawsToAnalyze = 50;      // at least 1
    bool AnalyzeBonus = false;

    // Winning-hits criteria (written by the criteria dialog).
    bool ShowMatchBox = false;
    int Match = 0;                // default: the pick size div 2
    int RdoMatch = 2;             // 1 "Equal to", 2 "Greater than", 3 "Greater or Equal to"; others change nothing

    static constexpr int AnyPairNoMin = 1;
    static constexpr int AnyPairNoMax = 15;
};

// The draw filter and the main panel's numbers (read when the game's view is set up). `s` holds the panel's
// present numbers on entry.
void ReadGameFilterAndNumbers(const RegSettings& reg, const QString& gameName, GameSettings& s);
// The analysis and criteria values; `selection` is the game's pick size (the default of `Match`).
void ReadGameAnalysisSettings(const RegSettings& reg, const QString& gameName, int selection, GameSettings& s);

// What the main window writes at close: PairsUpdated, TriplesUpdated and the two number texts.
void WriteGameState(RegSettings& reg, const QString& gameName, const GameSettings& s);
// AnyPairNo, DoNotSortDraws and DrawsToAnalyze (before another game opens and at close).
void WriteGameAnalysisSettings(RegSettings& reg, const QString& gameName, const GameSettings& s);
// DFiltered, DRange, SFDate, EFDate, FNoRange.
void WriteGameFilter(RegSettings& reg, const QString& gameName, const GameSettings& s);
// ShowMatchBox, Match, RdoMatch.
void WriteGameCriteria(RegSettings& reg, const QString& gameName, const GameSettings& s);
void WriteAnalyzeBonus(RegSettings& reg, const QString& gameName, bool analyzeBonus);

// With a loaded game, writes the game record's AnyPairNo, DoNotSortDraws and DrawsToAnalyze into its section.
void SaveGameAnalysisSettings(RegSettings& reg, const TGame& game);
// The values read that the game record holds.
void ApplyGameAnalysisSettings(const GameSettings& s, TGame& game);
void CaptureGameAnalysisSettings(GameSettings& s, const TGame& game);
// RecentFilterOn and DateFilterOn; with the recent filter chosen (and not the date range) also DrawWindowCount.
void ApplyGameFilterSettings(const GameSettings& s, TGame& game);

// "&Include Bonus Numbers In Analysis": enabled for a game with bonus numbers that are not a Powerball-style
// number; checked only when enabled and stored so.
bool BonusAnalysisEnabled(const TGame& game);
bool BonusAnalysisChecked(const TGame& game, const GameSettings& s);

// Captions that follow from the values.
QString TopSetsCaption(int topMax, int anyPairNo);   // "Top %d Sets of %d"
QString TopSetsHint(int anyPairNo);                  // "TOP most frequently drawn sets of " + k
QString MatchRuleCaption(int rdoMatch);              // empty for a value outside 1..3
