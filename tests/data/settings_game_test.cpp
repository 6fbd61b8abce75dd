/*
 * Checks how the settings of one game pass between GameSettings, the game's section of the
 * settings file and the shared CurrentGame record. One table of rows drives the tests of defaults,
 * round trips and bad stored texts, with readAll() and writeAll() joining the separate functions
 * for the filter, analysis and criteria values. Further tests cover the limits on counts, how game
 * names become sections, and the menu and filter state. Tests that use CurrentGame or
 * DrawWindowCount call InitialiseGameState() first, since that state outlives a single test.
 */
#include "common/GameRecord.h"
#include "data/SettingsGame.h"
#include "data/SettingsSections.h"
#include "SettingsMembers.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {

using Member = settingstest::Member<GameSettings>;
using settingstest::freshIni;
using settingstest::setValue;
using settingstest::valueText;

// The per-game values the main window reads, with default, another value and a bad stored text (none for a
// free text). Match's default is the pick size div 2 (pick size 6 below).
struct Row {
    // The value's name in the game's section, used to store the bad text, so it must match the
    // name the reading asks for.
    const char* name;
    // The members have different types. setValue() and valueText() pass them through text, which
    // lets one kind of row serve them all.
    Member member;
    QString def;
    QString other;
    // A null string marks a free text. The tests ask isNull(), so an empty string here would count
    // as a bad text to store.
    QString bad;
};

// Built at the first call and shared after that. In a new row, the other value must differ from
// the default, or the round trip shows nothing, and must lie within the limits applied on reading,
// or it comes back changed.
const std::vector<Row>& rows()
{
    static const std::vector<Row> r = {
        {"NumbersStdCompSys", &GameSettings::NumbersStdCompSys, "01,02", "05,17,33", QString()},
        {"NumbersVarCompSys", &GameSettings::NumbersVarCompSys, "", "09,10", QString()},
        {"DFiltered", &GameSettings::DFiltered, "0", "1", "on"},
        {"DRange", &GameSettings::DRange, "0", "1", "on"},
        {"SFDate", &GameSettings::SFDate, "0", "38353", "1st Jan"},
        {"EFDate", &GameSettings::EFDate, "0", "38718.5", "?"},
        {"FNoRange", &GameSettings::FNoRange, "0", "25", "all"},
        {"AnyPairNo", &GameSettings::AnyPairNo, "4", "5", "four"},
        {"DoNotSortDraws", &GameSettings::DoNotSortDraws, "0", "1", "x"},
        {"DrawsToAnalyze", &GameSettings::DrawsToAnalyze, "50", "120", "fifty"},
        {"ShowMatchBox", &GameSettings::ShowMatchBox, "0", "1", "x"},
        {"Match", &GameSettings::Match, "3", "4", "three"},
        {"RdoMatch", &GameSettings::RdoMatch, "2", "3", "x"},
        {"AnalyzeBonus", &GameSettings::AnalyzeBonus, "0", "1", "x"},
    };
    return r;
}

// A missing NumbersStdCompSys leaves the text already in the settings, so the default in its row
// is the text set here.
GameSettings entryState()
{
    GameSettings s;
    s.NumbersStdCompSys = QStringLiteral("01,02");   // what the panel shows
    return s;
}

void readAll(const RegSettings& reg, const QString& game, GameSettings& s)
{
    ReadGameFilterAndNumbers(reg, game, s);
    // The 6 is the pick size that makes the default of Match 6 div 2 = 3; another number here
    // would no longer fit its row.
    ReadGameAnalysisSettings(reg, game, 6, s);
}

// It takes all five calls to store every row. A value whose writer is left out would come back as
// its default in the round trip.
void writeAll(RegSettings& reg, const QString& game, const GameSettings& s)
{
    WriteGameState(reg, game, s);
    WriteGameAnalysisSettings(reg, game, s);
    WriteGameFilter(reg, game, s);
    WriteGameCriteria(reg, game, s);
    WriteAnalyzeBonus(reg, game, s.AnalyzeBonus);
}

TEST(SettingsGame, EmptyFileReadsEveryDefault)
{
    RegSettings reg(freshIni());
    GameSettings s = entryState();
    readAll(reg, QStringLiteral("Lotto 6"), s);
    for (const Row& r : rows())
        EXPECT_EQ(valueText(s, r.member), r.def) << r.name;
}

TEST(SettingsGame, EveryValueSurvivesWriteAndRead)
{
    const QString file = freshIni();
    GameSettings written = entryState();
    for (const Row& r : rows())
        setValue(written, r.member, r.other);
    // PairsUpdated and TriplesUpdated have no row, so their stored texts are looked at directly
    // below: one set and one left alone must give "1" and "0".
    written.PairsUpdated = true;
    {
        RegSettings reg(file);
        writeAll(reg, QStringLiteral("Lotto 6"), written);
    }
    // A second object on the same path, opened after the first is gone, so the values have to come
    // from the file.
    RegSettings reg(file);
    GameSettings s = entryState();
    readAll(reg, QStringLiteral("Lotto 6"), s);
    for (const Row& r : rows())
        EXPECT_EQ(valueText(s, r.member), r.other) << r.name;
    EXPECT_EQ(reg.ReadString(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("PairsUpdated"), {}), QStringLiteral("1"));
    EXPECT_EQ(reg.ReadString(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("TriplesUpdated"), {}), QStringLiteral("0"));
}

TEST(SettingsGame, BadStoredValueReadsAsDefault)
{
    RegSettings reg(freshIni());
    for (const Row& r : rows())
        if (!r.bad.isNull())
            reg.WriteString(GameSection(QStringLiteral("Lotto 6")), QLatin1String(r.name), r.bad);
    GameSettings s = entryState();
    readAll(reg, QStringLiteral("Lotto 6"), s);
    for (const Row& r : rows()) {
        if (!r.bad.isNull()) {
            EXPECT_EQ(valueText(s, r.member), r.def) << r.name;
        }
    }
}

TEST(SettingsGame, DecimalDatesReadWithCommaOrPoint)
{
    RegSettings reg(freshIni());
    // Each value uses its own decimal sign within one file. The quarters .25 and .75 are exact in
    // binary, so reading adds no rounding.
    reg.WriteString(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("SFDate"), QStringLiteral("38353,25"));
    reg.WriteString(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("EFDate"), QStringLiteral("38718.75"));
    GameSettings s;
    ReadGameFilterAndNumbers(reg, QStringLiteral("Lotto 6"), s);
    EXPECT_DOUBLE_EQ(s.SFDate, 38353.25);
    EXPECT_DOUBLE_EQ(s.EFDate, 38718.75);
}

TEST(SettingsGame, CountsAreClampedWhereRead)
{
    struct Case {
        const char* name;
        const char* stored;
        Member member;
        QString expected;
    };
    // A number outside the limits goes to the nearest one, not to the default as a bad text does:
    // AnyPairNo stored as "40" gives 15 and as "-4" gives 1, while "four" gives 4.
    const Case cases[] = {
        {"AnyPairNo", "0", &GameSettings::AnyPairNo, "1"},       {"AnyPairNo", "-4", &GameSettings::AnyPairNo, "1"},
        {"AnyPairNo", "15", &GameSettings::AnyPairNo, "15"},     {"AnyPairNo", "40", &GameSettings::AnyPairNo, "15"},
        {"DrawsToAnalyze", "0", &GameSettings::DrawsToAnalyze, "1"},
        {"DrawsToAnalyze", "-10", &GameSettings::DrawsToAnalyze, "1"},
        {"FNoRange", "-1", &GameSettings::FNoRange, "0"},
        // RdoMatch outside 1..3 is kept: it leaves the criteria dialog's choice as it was.
        {"RdoMatch", "0", &GameSettings::RdoMatch, "0"},
    };
    for (const Case& c : cases) {
        RegSettings reg(freshIni());
        reg.WriteString(GameSection(QStringLiteral("G")), QLatin1String(c.name), QLatin1String(c.stored));
        GameSettings s;
        readAll(reg, QStringLiteral("G"), s);
        EXPECT_EQ(valueText(s, c.member), c.expected) << c.name << '=' << c.stored;
    }
    // The 0 that RdoMatch may keep has no caption.
    EXPECT_TRUE(MatchRuleCaption(0).isEmpty());
    EXPECT_EQ(MatchRuleCaption(1), QStringLiteral("Equal to"));
    EXPECT_EQ(MatchRuleCaption(2), QStringLiteral("Greater than"));
    EXPECT_EQ(MatchRuleCaption(3), QStringLiteral("Greater or Equal to"));
}

TEST(SettingsGame, SectionsFollowTheGameName)
{
    const QString file = freshIni();
    {
        RegSettings reg(file);
        // Were a slash or backslash taken as a separator, "Pick/3" would become a subsection of
        // "Pick". Both stand here beside "3" to show that each name gets a section of its own.
        const QStringList games = {QStringLiteral("Pick/3"), QStringLiteral("Pick"), QStringLiteral("3"),
                                   QStringLiteral("Daily\\4"), QStringLiteral("Daily")};
        for (int i = 0; i < games.size(); ++i) {
            GameSettings s;
            // The values 2 to 6 differ from game to game and lie within the limits 1 to 15, so
            // they come back unclamped and show which game they belong to.
            s.AnyPairNo = i + 2;
            WriteGameAnalysisSettings(reg, games[i], s);
        }
        // "LOTTO 6" and "Lotto 6" are one section.
        GameSettings s;
        s.DrawsToAnalyze = 99;
        WriteGameAnalysisSettings(reg, QStringLiteral("LOTTO 6"), s);
        s.DoNotSortDraws = true;
        WriteGameAnalysisSettings(reg, QStringLiteral("Lotto 6"), s);
        // A printer's subsection keeps its own values beside the game's.
        reg.WriteString(GamePrinterSection(QStringLiteral("Lotto 6"), QStringLiteral("HP/Laser\\1")),
                        QStringLiteral("edBTop"), QStringLiteral("12.5"));
    }
    RegSettings reg(file);
    const std::pair<const char*, int> expected[] = {{"Pick/3", 2}, {"Pick", 3}, {"3", 4}, {"Daily\\4", 5}, {"Daily", 6}};
    for (const auto& [game, k] : expected) {
        GameSettings s;
        ReadGameAnalysisSettings(reg, QLatin1String(game), 6, s);
        EXPECT_EQ(s.AnyPairNo, k) << game;
    }
    GameSettings s;
    ReadGameAnalysisSettings(reg, QStringLiteral("lotto 6"), 6, s);
    EXPECT_EQ(s.DrawsToAnalyze, 99);
    EXPECT_TRUE(s.DoNotSortDraws);
    // Counting the top-level names in any case shows that the two spellings did not make two
    // sections.
    int lottoSections = 0;
    for (const QString& name : reg.ReadSubSections({}))
        if (name.compare(QStringLiteral("lotto 6"), Qt::CaseInsensitive) == 0)
            ++lottoSections;
    EXPECT_EQ(lottoSections, 1);
    // The printer's section is found through another case of the game's name, with the slash and
    // backslash of the printer's name intact.
    EXPECT_EQ(reg.ReadString(GamePrinterSection(QStringLiteral("LOTTO 6"), QStringLiteral("HP/Laser\\1")),
                             QStringLiteral("edBTop"), {}),
              QStringLiteral("12.5"));
    // The value belongs to the subsection only and must not show up among the game's own.
    EXPECT_FALSE(reg.ValueExists(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("edBTop")));
    // Without a printer name the section is the game's own.
    EXPECT_EQ(GamePrinterSection(QStringLiteral("Lotto 6"), QString()), GameSection(QStringLiteral("Lotto 6")));
}

TEST(SettingsGame, GameRecordAndMenuState)
{
    InitialiseGameState();
    RegSettings reg(freshIni());
    // Without a loaded game nothing is written.
    SaveGameAnalysisSettings(reg, CurrentGame);
    EXPECT_TRUE(reg.ReadSubSections({}).isEmpty());

    // Saving needs GameLoaded, and the name decides which section is written.
    CurrentGame.GameName = QStringLiteral("Lotto 6");
    CurrentGame.GameLoaded = true;
    CurrentGame.AnyPairNo = 5;
    CurrentGame.DrawsToAnalyze = 30;
    CurrentGame.DoNotSortDraws = true;
    SaveGameAnalysisSettings(reg, CurrentGame);
    // Clears the record, so that the values checked below can only come from the file by way of
    // ApplyGameAnalysisSettings().
    ResetCurrentGame();
    GameSettings s;
    ReadGameAnalysisSettings(reg, QStringLiteral("Lotto 6"), 6, s);
    ApplyGameAnalysisSettings(s, CurrentGame);
    EXPECT_EQ(CurrentGame.AnyPairNo, 5);
    EXPECT_EQ(CurrentGame.DrawsToAnalyze, 30);
    EXPECT_TRUE(CurrentGame.DoNotSortDraws);
    EXPECT_EQ(TopSetsCaption(10, 5), QStringLiteral("Top 10 Sets of 5"));
    EXPECT_EQ(TopSetsHint(5), QStringLiteral("TOP most frequently drawn sets of 5"));

    // A Powerball-style bonus never has the bonus analysis checked, whatever is stored.
    s.AnalyzeBonus = true;
    struct Case {
        int bonus;
        bool pb;
        bool enabled;
    };
    // The menu item is enabled when there is a bonus number and BonusIsPB is off: bonus 1 or 2
    // passes, bonus 0 fails, and so does bonus 1 with the flag on. As AnalyzeBonus is on here,
    // checked must equal enabled.
    for (const Case c : {Case{0, false, false}, Case{1, false, true}, Case{2, false, true}, Case{1, true, false}}) {
        CurrentGame.Bonus = c.bonus;
        CurrentGame.BonusIsPB = c.pb;
        EXPECT_EQ(BonusAnalysisEnabled(CurrentGame), c.enabled);
        EXPECT_EQ(BonusAnalysisChecked(CurrentGame, s), c.enabled);
    }
}

TEST(SettingsGame, FilterChoiceSetsTheGameRecord)
{
    InitialiseGameState();
    GameSettings s;
    s.DFiltered = true;
    s.FNoRange = 40;
    // Starting from 0 shows that the 40 below is taken from FNoRange.
    DrawWindowCount = 0;
    ApplyGameFilterSettings(s, CurrentGame);
    EXPECT_TRUE(CurrentGame.RecentFilterOn);
    EXPECT_FALSE(CurrentGame.DateFilterOn);
    EXPECT_EQ(DrawWindowCount, 40);

    // With a date range the recent N is not taken.
    s.DRange = true;
    // DFiltered is still on, but the date range goes first: the count stays at 40 instead of
    // becoming 7.
    s.FNoRange = 7;
    ApplyGameFilterSettings(s, CurrentGame);
    EXPECT_TRUE(CurrentGame.DateFilterOn);
    EXPECT_EQ(DrawWindowCount, 40);
}

}   // namespace
