/*
 * Takes the list of recently opened games through adding, reopening, loading, removing and
 * clearing. The tests with a settings file get it from freshIni(), and several hold games()
 * against storedGames(), so that the list in memory and the values under FileListSection() stay in
 * step. Captions carry the stored position as one digit from 0 to F behind an ampersand, and the
 * last test turns captions back into game names.
 */
#include "data/ReopenList.h"
#include "data/SettingsSections.h"
#include "SettingsMembers.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

namespace {

using settingstest::freshIni;

// A missing value reads as "-". Only the run of them at the end is dropped, so a hole in the
// numbering stays visible and makes the comparison with games() fail.
QStringList storedGames(const RegSettings& reg)
{
    QStringList out;
    for (int p = 0; p < 16; ++p)
        out << reg.ReadString(FileListSection(), ReopenList::ValueName(p), QStringLiteral("-"));
    while (!out.isEmpty() && out.last() == QLatin1String("-"))
        out.removeLast();
    return out;
}

TEST(ReopenList, SeventeenOpensKeepTheSixteenNewest)
{
    RegSettings reg(freshIni());
    ReopenList list;
    // Game 1 goes in first and is the oldest: after 17 adds Game 17 stands at 0, Game 2 at F, and
    // Game 1 has dropped out.
    for (int i = 1; i <= 17; ++i)
        list.Add(reg, QStringLiteral("Game %1").arg(i));
    ASSERT_EQ(list.count(), 16);
    EXPECT_EQ(list.caption(0), QStringLiteral("&0  Game 17"));
    EXPECT_EQ(list.caption(15), QStringLiteral("&F  Game 2"));
    EXPECT_EQ(reg.ReadSection(FileListSection()).size(), 16);
    EXPECT_EQ(reg.ReadString(FileListSection(), QStringLiteral("F"), {}), QStringLiteral("Game 2"));
    EXPECT_EQ(storedGames(reg), list.games());
    EXPECT_FALSE(list.games().contains(QStringLiteral("Game 1")));
}

TEST(ReopenList, ReopeningMovesFirstWithoutDuplicatesIgnoringCase)
{
    RegSettings reg(freshIni());
    ReopenList list;
    // The newest goes first, so the list now reads Pick 4, Keno, Lotto 6, Lotto 5, Pick 3.
    for (const char* g : {"Pick 3", "Lotto 5", "Lotto 6", "Keno", "Pick 4"})
        list.Add(reg, QLatin1String(g));
    // Third in the list: moves to "&0", the two before it become "&1" and "&2".
    list.Add(reg, QStringLiteral("Lotto 6"));
    EXPECT_EQ(list.games(), (QStringList{"Lotto 6", "Pick 4", "Keno", "Lotto 5", "Pick 3"}));
    EXPECT_EQ(list.caption(1), QStringLiteral("&1  Pick 4"));
    EXPECT_EQ(list.caption(2), QStringLiteral("&2  Keno"));
    // Another case of a listed game replaces its entry and shows the name as opened.
    list.Add(reg, QStringLiteral("LOTTO 5"));
    EXPECT_EQ(list.games(), (QStringList{"LOTTO 5", "Lotto 6", "Pick 4", "Keno", "Pick 3"}));
    EXPECT_EQ(storedGames(reg), list.games());
}

TEST(ReopenList, SurvivesARestart)
{
    const QString file = freshIni();
    {
        RegSettings reg(file);
        ReopenList list;
        for (const char* g : {"Pick 3", "Lotto 5", "Lotto 6"})
            list.Add(reg, QLatin1String(g));
    }
    RegSettings reg(file);
    ReopenList again;
    again.Load(reg);
    EXPECT_EQ(again.games(), (QStringList{"Lotto 6", "Lotto 5", "Pick 3"}));
    EXPECT_EQ(again.caption(0), QStringLiteral("&0  Lotto 6"));
}

TEST(ReopenList, LoadSkipsMissingAndMinusOneValues)
{
    RegSettings reg(freshIni());
    const auto sec = FileListSection();
    reg.WriteString(sec, QStringLiteral("0"), QStringLiteral("Lotto 6"));
    // "-1" counts as no game, position 2 is missing and "G" lies past F, so only positions 0 and 3
    // load.
    reg.WriteString(sec, QStringLiteral("1"), QStringLiteral("-1"));
    reg.WriteString(sec, QStringLiteral("3"), QStringLiteral("Pick 3"));
    reg.WriteString(sec, QStringLiteral("G"), QStringLiteral("Beyond sixteen"));
    ReopenList list;
    list.Load(reg);
    EXPECT_EQ(list.games(), (QStringList{"Lotto 6", "Pick 3"}));
    // An entry keeps its stored position until the list is written again.
    EXPECT_EQ(list.caption(1), QStringLiteral("&3  Pick 3"));
    // Adding writes the whole list again without holes: Pick 3 moves from position 3 to 2, and the
    // "-1" at position 1 gives way to Lotto 6.
    list.Add(reg, QStringLiteral("Keno"));
    EXPECT_EQ(list.caption(2), QStringLiteral("&2  Pick 3"));
    EXPECT_EQ(storedGames(reg), (QStringList{"Keno", "Lotto 6", "Pick 3"}));
}

TEST(ReopenList, RemoveRenumbersAndClearEmpties)
{
    RegSettings reg(freshIni());
    ReopenList list;
    for (const char* g : {"Pick 3", "Lotto 5", "Lotto 6"})
        list.Add(reg, QLatin1String(g));
    // The name is matched in any case. Pick 3 moves up from 2 to 1, and its old value must go too,
    // or storedGames() would list it twice.
    list.Remove(reg, QStringLiteral("lotto 5"));
    EXPECT_EQ(list.games(), (QStringList{"Lotto 6", "Pick 3"}));
    EXPECT_EQ(list.caption(1), QStringLiteral("&1  Pick 3"));
    EXPECT_EQ(storedGames(reg), (QStringList{"Lotto 6", "Pick 3"}));
    list.Clear(reg);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(reg.SectionExists(FileListSection()));
}

TEST(ReopenList, CaptionToGame)
{
    // The ampersand, its digit and the two spaces come off. Text without them is returned as it
    // is, and a lone ampersand gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"&0  Lotto 6", "Lotto 6"}, {"&F  Clear Menu", "Clear Menu"}, {"Lotto 6", "Lotto 6"}, {"&", ""}};
    for (const auto& [caption, game] : cases)
        EXPECT_EQ(ReopenList::ReopenCaptionToGame(QLatin1String(caption)), QLatin1String(game)) << caption;
}

}   // namespace
