/*
 * Runs LoadGameParams() against table files on disk. SetUp() writes three games with their draw
 * files, and each test loads a game by name and compares the TGame it gets. The games differ in
 * the fields that are empty, stored as 0 or stored as false, so that defaults and overrides can be
 * told apart. The last test covers the failures, which must leave the target as it was.
 */
#include "FixtureGames.h"
#include "TestEnv.h"
#include "mainwindow/GameParams.h"

#include <gtest/gtest.h>

namespace {
class LoadGameParamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        // The same folder that DrawFile() writes to, so the draw files made below can be found.
        CurrentGame.DrawBaseFolder = AppFolder() + QStringLiteral("DrawBase/");
        fixture::GameDef lotto{.name = QStringLiteral("Lotto 6"), .bonus = 1};
        // UNSORTED is stored as false on purpose: the digit game test then shows that the game
        // type overrides it.
        fixture::GameDef pick3{.name = QStringLiteral("Pick 3"), .maxNumber = 29, .selection = 3, .numsDrawn = 3,
                               .minValue = 0, .panels = 5, .isP34 = true, .unsorted = false};
        fixture::GameDef power{.name = QStringLiteral("Power"), .maxNumber = 59, .selection = 5, .numsDrawn = 5,
                               .bonus = 1, .bonusIsPB = true, .drawsPerDay = 0,
                               .linkedGames = QStringLiteral("PowerBonus")};
        fixture::WriteGamesTable(fixture::GamesFile(), {lotto, pick3, power});
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Lotto 6")), 6, 1, 3);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Pick 3")), 3, 0, 3, 29, true);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Power")), 5, 1, 3, 59);
    }
    // Constructed before SetUp() runs, which is fine because no file is opened until GamesTable()
    // is called.
    fixture::FixtureTables tables;
};
}

TEST_F(LoadGameParamsTest, NameAsTypedFindsTheUpperCaseRow)
{
    TGame game;
    ASSERT_TRUE(LoadGameParams(QStringLiteral("lotto 6"), game, tables.GamesTable()));
    // The loaded game keeps the name as typed, not the upper-case name of the row.
    EXPECT_EQ(game.GameName, QStringLiteral("lotto 6"));
    EXPECT_TRUE(game.GameLoaded);
    EXPECT_EQ(game.MaxNumber, 49);
    EXPECT_EQ(game.Selection, 6);
    EXPECT_EQ(game.Bonus, 1);
    EXPECT_EQ(game.Panels, 10);   // a run that does not print puts them all on its slip
    // Empty optional fields take their defaults.
    EXPECT_EQ(game.DrawsPerDay, 1);
    EXPECT_FALSE(game.BonusIsPB);
    EXPECT_FALSE(game.Unsorted);
    EXPECT_TRUE(game.LinkedGameName.isEmpty());
}

TEST_F(LoadGameParamsTest, DigitGameIsUnsortedAndPowerballNamesItsLinkedGame)
{
    TGame pick;
    ASSERT_TRUE(LoadGameParams(QStringLiteral("Pick 3"), pick, tables.GamesTable()));
    EXPECT_TRUE(pick.IsP34Type);
    EXPECT_TRUE(pick.Unsorted);
    EXPECT_EQ(pick.MinValue, 0);

    TGame power;
    ASSERT_TRUE(LoadGameParams(QStringLiteral("Power"), power, tables.GamesTable()));
    EXPECT_TRUE(power.BonusIsPB);
    EXPECT_EQ(power.LinkedGameName, QStringLiteral("PowerBonus"));
    EXPECT_EQ(power.DrawsPerDay, 1);   // a stored 0 draws a day still means one
}

TEST_F(LoadGameParamsTest, MissingRowOrDrawFileChangesNothing)
{
    TGame game;
    // A value that no row holds, so a partial load would show.
    game.MaxNumber = 77;
    EXPECT_FALSE(LoadGameParams(QStringLiteral("Keno"), game, tables.GamesTable()));
    // The games row stays; the missing draw file alone must make the load fail.
    QFile::remove(fixture::DrawFile(QStringLiteral("Lotto 6")));
    EXPECT_FALSE(LoadGameParams(QStringLiteral("Lotto 6"), game, tables.GamesTable()));
    EXPECT_EQ(game.MaxNumber, 77);
    EXPECT_FALSE(game.GameLoaded);
    EXPECT_FALSE(LoadGameParams(QStringLiteral("Lotto 6"), game, nullptr));
}
