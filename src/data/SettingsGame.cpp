/*
 * Moves one game's settings between its section in RegSettings, a GameSettings value and the
 * running TGame record. The Read functions fill parts of a GameSettings, replacing or clamping
 * values that could do harm later, and the Write functions each store one group of values, so a
 * caller touches only what it means to change. Apply and Capture copy between GameSettings and
 * TGame without any storage access. The rest derives captions and the state of the bonus option
 * from those values.
 */
#include "data/SettingsGame.h"

#include "common/DateTime.h"
#include "common/GameRecord.h"
#include "data/SettingsSections.h"

#include <algorithm>

namespace {
// A date serial that makes no date (nan, inf, 1e300) reads as its default: it would become a date range later.
double readDaySerial(const RegSettings& reg, const RegSettings::Section& sec, const QString& ident, double def)
{
    // Covers both an absent value, where ReadFloat gets the default, and a stored one that makes
    // no date. The default itself is returned unchecked.
    const double v = reg.ReadFloat(sec, ident, def);
    return DateTime::tryFromDaySerial(v) ? v : def;
}
}   // namespace

// The two number texts use the present content of `s` as their default, so the caller must fill
// them before the call. The filter values take theirs from a fresh GameSettings.
void ReadGameFilterAndNumbers(const RegSettings& reg, const QString& gameName, GameSettings& s)
{
    const auto sec = GameSection(gameName);
    const GameSettings d;
    s.DFiltered = reg.ReadBool(sec, QStringLiteral("DFiltered"), d.DFiltered);
    s.DRange = reg.ReadBool(sec, QStringLiteral("DRange"), d.DRange);
    s.SFDate = readDaySerial(reg, sec, QStringLiteral("SFDate"), d.SFDate);
    s.EFDate = readDaySerial(reg, sec, QStringLiteral("EFDate"), d.EFDate);
    // The recent N is a count of draws.
    s.FNoRange = std::max(0, reg.ReadInteger(sec, QStringLiteral("FNoRange"), d.FNoRange));
    s.NumbersStdCompSys = reg.ReadString(sec, QStringLiteral("NumbersStdCompSys"), s.NumbersStdCompSys);
    s.NumbersVarCompSys = reg.ReadString(sec, QStringLiteral("NumbersVarCompSys"), s.NumbersVarCompSys);
}

// Match falls back to half the pick size in integer division: 3 for a pick of 6, 2 for a pick of
// 5. AnyPairNo is clamped, so a stored 40 becomes 15 and a stored 0 becomes 1. Match and RdoMatch
// are taken as stored.
void ReadGameAnalysisSettings(const RegSettings& reg, const QString& gameName, int selection, GameSettings& s)
{
    const auto sec = GameSection(gameName);
    const GameSettings d;
    s.ShowMatchBox = reg.ReadBool(sec, QStringLiteral("ShowMatchBox"), d.ShowMatchBox);
    s.Match = reg.ReadInteger(sec, QStringLiteral("Match"), selection / 2);
    s.RdoMatch = reg.ReadInteger(sec, QStringLiteral("RdoMatch"), d.RdoMatch);
    // k sizes the sets enumerated and the grid that lists them.
    s.AnyPairNo = std::clamp(reg.ReadInteger(sec, QStringLiteral("AnyPairNo"), d.AnyPairNo), GameSettings::AnyPairNoMin,
                             GameSettings::AnyPairNoMax);
    s.DoNotSortDraws = reg.ReadBool(sec, QStringLiteral("DoNotSortDraws"), d.DoNotSortDraws);
    s.AnalyzeBonus = reg.ReadBool(sec, QStringLiteral("AnalyzeBonus"), d.AnalyzeBonus);
    // The back-test runs over this many draws; none or fewer would make it test nothing or run past the end.
    s.DrawsToAnalyze = std::max(1, reg.ReadInteger(sec, QStringLiteral("DrawsToAnalyze"), d.DrawsToAnalyze));
}

void WriteGameState(RegSettings& reg, const QString& gameName, const GameSettings& s)
{
    const auto sec = GameSection(gameName);
    reg.WriteBool(sec, QStringLiteral("PairsUpdated"), s.PairsUpdated);
    reg.WriteBool(sec, QStringLiteral("TriplesUpdated"), s.TriplesUpdated);
    reg.WriteString(sec, QStringLiteral("NumbersStdCompSys"), s.NumbersStdCompSys);
    reg.WriteString(sec, QStringLiteral("NumbersVarCompSys"), s.NumbersVarCompSys);
}

// Stores the same three values that CaptureGameAnalysisSettings and ApplyGameAnalysisSettings
// copy. A value added to one of these must be added to the others and to the reader.
void WriteGameAnalysisSettings(RegSettings& reg, const QString& gameName, const GameSettings& s)
{
    const auto sec = GameSection(gameName);
    reg.WriteInteger(sec, QStringLiteral("AnyPairNo"), s.AnyPairNo);
    reg.WriteBool(sec, QStringLiteral("DoNotSortDraws"), s.DoNotSortDraws);
    reg.WriteInteger(sec, QStringLiteral("DrawsToAnalyze"), s.DrawsToAnalyze);
}

// The identifiers must match those in ReadGameFilterAndNumbers, or the filter falls back to its
// defaults at the next read.
void WriteGameFilter(RegSettings& reg, const QString& gameName, const GameSettings& s)
{
    const auto sec = GameSection(gameName);
    reg.WriteBool(sec, QStringLiteral("DFiltered"), s.DFiltered);
    reg.WriteBool(sec, QStringLiteral("DRange"), s.DRange);
    reg.WriteFloat(sec, QStringLiteral("SFDate"), s.SFDate);
    reg.WriteFloat(sec, QStringLiteral("EFDate"), s.EFDate);
    reg.WriteInteger(sec, QStringLiteral("FNoRange"), s.FNoRange);
}

void WriteGameCriteria(RegSettings& reg, const QString& gameName, const GameSettings& s)
{
    const auto sec = GameSection(gameName);
    reg.WriteBool(sec, QStringLiteral("ShowMatchBox"), s.ShowMatchBox);
    reg.WriteInteger(sec, QStringLiteral("Match"), s.Match);
    reg.WriteInteger(sec, QStringLiteral("RdoMatch"), s.RdoMatch);
}

// Stored on its own, since the bonus option is not part of the group WriteGameAnalysisSettings
// writes.
void WriteAnalyzeBonus(RegSettings& reg, const QString& gameName, bool analyzeBonus)
{
    reg.WriteBool(GameSection(gameName), QStringLiteral("AnalyzeBonus"), analyzeBonus);
}

void SaveGameAnalysisSettings(RegSettings& reg, const TGame& game)
{
    // Without a loaded game there is no section these values belong to.
    if (!game.GameLoaded)
        return;
    // Only the captured three members hold real values; the others are defaults. Passing this `s`
    // to another Write function would overwrite stored settings with those defaults.
    GameSettings s;
    CaptureGameAnalysisSettings(s, game);
    WriteGameAnalysisSettings(reg, game.GameName, s);
}

void ApplyGameAnalysisSettings(const GameSettings& s, TGame& game)
{
    game.AnyPairNo = s.AnyPairNo;
    game.DoNotSortDraws = s.DoNotSortDraws;
    game.DrawsToAnalyze = s.DrawsToAnalyze;
}

void CaptureGameAnalysisSettings(GameSettings& s, const TGame& game)
{
    s.AnyPairNo = game.AnyPairNo;
    s.DoNotSortDraws = game.DoNotSortDraws;
    s.DrawsToAnalyze = game.DrawsToAnalyze;
}

// The date range takes precedence: when DRange is set, or no filter is on, the shared
// DrawWindowCount keeps its former value. With DFiltered alone and FNoRange 30 it becomes 30. The
// two range dates are not passed on here.
void ApplyGameFilterSettings(const GameSettings& s, TGame& game)
{
    game.RecentFilterOn = s.DFiltered;
    game.DateFilterOn = s.DRange;
    if (!s.DRange && s.DFiltered)
        DrawWindowCount = s.FNoRange;
}

bool BonusAnalysisEnabled(const TGame& game) { return game.Bonus > 0 && !game.BonusIsPB; }

// A stored choice stays stored but reads as unchecked while the game does not allow bonus
// analysis.
bool BonusAnalysisChecked(const TGame& game, const GameSettings& s) { return BonusAnalysisEnabled(game) && s.AnalyzeBonus; }

QString TopSetsCaption(int topMax, int anyPairNo)
{
    return QStringLiteral("Top %1 Sets of %2").arg(topMax).arg(anyPairNo);
}

QString TopSetsHint(int anyPairNo) { return QStringLiteral("TOP most frequently drawn sets of %1").arg(anyPairNo); }

// RdoMatch is read without a range check, so values outside 1 to 3 can arrive here and yield an
// empty caption.
QString MatchRuleCaption(int rdoMatch)
{
    switch (rdoMatch) {
    case 1: return QStringLiteral("Equal to");
    case 2: return QStringLiteral("Greater than");
    case 3: return QStringLiteral("Greater or Equal to");
    default: return {};
    }
}
