/*
 * Checks the global game state: its start values, what ResetCurrentGame keeps and clears, the
 * constant texts and the settings dump. The fixture runs InitialiseGameState before each test, so
 * changes to the global CurrentGame do not carry over from one test to the next.
 */
#include "common/GameRecord.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {
class GameRecordTest : public ::testing::Test {
protected:
    void SetUp() override { InitialiseGameState(); }
};

// Fills every game-dependent field with a value the reset must either keep or overwrite.
void loadSomeGame(TGame& g)
{
    g.IsP34Type = true;
    g.Selection = 6;
    g.MaxNumber = 49;
    g.MinValue = 1;
    g.NumsDrawn = 6;
    g.Panels = 5;
    g.GameName = QStringLiteral("Lotto 6");
    g.BonusFieldName = QStringLiteral("B");
    g.LinkedGameName = QStringLiteral("Powerball");
    g.AnalysisRunning = true;
    g.CombinationsRunning = true;
    g.BonusIsPB = g.BonusCard = g.NumsGoDown = g.RotateNum = g.PnlsGoDown = true;
    g.Unsorted = g.DoNotSortDraws = g.MarkIsX = g.IsLinkedGame = true;
    // Neither the start value 0 nor the reset value 1, so the test can tell a reset from a field
    // left alone or zeroed.
    g.StartCol = 3;
    g.StartRow = 4;
    g.PBMinVal = 1;
    g.PBMaxVal = 26;
    g.DrawsPerDay = 3;
    g.MulSysSelection = 8;
    g.UndoDraw << QStringLiteral("x");
    g.PBPool.Add(3);
    // Differs from the start value 1, which shows that the reset really keeps it.
    g.PBAlter = 2;
    g.MulSysSet.Add(7);
    g.DateFormat = QStringLiteral("dd/mm/yyyy");
}
}

TEST_F(GameRecordTest, ProgramStartValues)
{
    const TGame& g = CurrentGame;
    EXPECT_TRUE(g.GameName.isEmpty());
    EXPECT_EQ(g.MaxNumber, 0);
    EXPECT_EQ(g.AnyPairNo, 4);
    EXPECT_EQ(g.DrawsToAnalyze, 50);
    EXPECT_EQ(g.DateFormat, "mm/dd/yy");
    EXPECT_EQ(g.NumberFormat, "%.2d");
    EXPECT_EQ(g.PrintLines, 61);
    EXPECT_EQ(g.PBAlter, 1);
    // Starts at 0, as StartCol does, while ResetCurrentGame sets both to 1: a fresh state and a
    // reset one are not the same.
    EXPECT_EQ(g.DrawsPerDay, 0);
    EXPECT_EQ(g.StartCol, 0);
    EXPECT_EQ(TopMax, 10);
    EXPECT_EQ(GroupCount, 5);
    EXPECT_EQ(CombsFolderName, "Combs/");
    EXPECT_FALSE(VornNumbers);
    // LinkedGame starts all zero and empty.
    EXPECT_EQ(LinkedGame.AnyPairNo, 0);
    // CurrentGame gets 61 here and 4 for AnyPairNo; LinkedGame receives no such defaults.
    EXPECT_EQ(LinkedGame.PrintLines, 0);
    EXPECT_TRUE(LinkedGame.DateFormat.isEmpty());
}

TEST_F(GameRecordTest, ResetKeepsDefinitionAndResetsTheRest)
{
    loadSomeGame(CurrentGame);
    ResetCurrentGame();
    const TGame& g = CurrentGame;
    // Kept until the next game is loaded.
    EXPECT_EQ(g.Selection, 6);
    EXPECT_EQ(g.MaxNumber, 49);
    EXPECT_EQ(g.GameName, "Lotto 6");
    // Survives the reset, whereas AnalysisRunning is cleared.
    EXPECT_TRUE(g.CombinationsRunning);
    EXPECT_EQ(g.PBAlter, 2);
    // The set keeps its one number although MulSysSelection goes back to 0, so the two need not
    // agree after a reset. PBAlter likewise stays while PBPool is emptied.
    EXPECT_EQ(g.MulSysSet.Count(), 1);
    EXPECT_EQ(g.DateFormat, "dd/mm/yyyy");
    // Reset.
    EXPECT_FALSE(g.IsP34Type);
    EXPECT_TRUE(g.BonusFieldName.isEmpty());
    EXPECT_TRUE(g.LinkedGameName.isEmpty());
    EXPECT_FALSE(g.AnalysisRunning);
    for (bool flag : {g.BonusIsPB, g.BonusCard, g.NumsGoDown, g.RotateNum, g.PnlsGoDown, g.Unsorted,
                      g.DoNotSortDraws, g.MarkIsX, g.IsLinkedGame})
        EXPECT_FALSE(flag);
    EXPECT_EQ(g.StartCol, 1);
    EXPECT_EQ(g.StartRow, 1);
    EXPECT_EQ(g.PBMinVal, 0);
    EXPECT_EQ(g.PBMaxVal, 0);
    EXPECT_EQ(g.DrawsPerDay, 1);
    EXPECT_EQ(g.MulSysSelection, 0);
    EXPECT_TRUE(g.UndoDraw.isEmpty());
    EXPECT_EQ(g.PBPool.Count(), 0);
}

TEST_F(GameRecordTest, ConstantTextsKeepTheirTrailingBlanks)
{
    // The whole text is compared, so losing the blank after the last %d fails.
    EXPECT_EQ(GraphTitles[11], "Top %d Sets of %d ");
    EXPECT_TRUE(GraphFootnotes[8].endsWith(QStringLiteral("graphs          ")));
    EXPECT_EQ(GraphNames[3], "Top Per. Frequency");
}

TEST_F(GameRecordTest, DumpGameSettingsWritesOneBlock)
{
    CurrentGame.GameName = QStringLiteral("Lotto 6");
    CurrentGame.Selection = 6;
    LogCapture log;
    // The log may already hold entries, so only the increase counts. The dump must arrive as a
    // single entry, although it contains many line ends.
    const int before = log.lines().size();
    DumpGameSettings(QStringLiteral("OpenGame"));
    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), before + 1);
    const QString block = lines.last();
    EXPECT_TRUE(block.startsWith(QStringLiteral("Game Settings: (OpenGame)\r\nName= Lotto 6\r\nSelection= 6\r\n")));
    // PanelColumns was never set, so it shows 0; being last, it also proves that the block is
    // complete to its final line end.
    EXPECT_TRUE(block.endsWith(QStringLiteral("PanelColumns= 0\r\n")));
}
