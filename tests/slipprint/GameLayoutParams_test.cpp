#include "SlipTestSupport.h"

#include "data/GamesTable.h"
#include "data/table/Field.h"
#include "data/table/Table.h"
#include "slipprint/BoxesToSkip.h"
#include "slipprint/GameLayoutParams.h"

#include <gtest/gtest.h>

using namespace SlipTest;

namespace {
void addGame(Table& t, const QString& name, const QString& skips)
{
    t.Append();
    t.FieldByName(QStringLiteral("GAMENAME")).SetAsString(name);
    t.FieldByName(QStringLiteral("PNLSACROSS")).SetAsInteger(2);
    t.FieldByName(QStringLiteral("TOPMARGIN")).SetAsFloat(38);
    if (!skips.isEmpty())
        t.FieldByName(QStringLiteral("BOXESTOSKIP")).SetAsString(skips);
    t.Post();
}
}

TEST(GameLayoutParams, SlipFieldsComeFromAndGoToTheGamesRowOnly)
{
    resetGame();
    Table t;
    DefineGameParams(t);
    t.CreateDataSet();
    EnsureGameNameIndex(t);
    addGame(t, QStringLiteral("LOTTO 649"), QString());
    addGame(t, QStringLiteral("MEGA BALL"), QStringLiteral("10=1"));
    ASSERT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("MEGA BALL")}));
    TheGameLayoutTable() = GamesTableForSlips([&] { return &t; });

    EXPECT_EQ(ReadBoxesToSkipDefault(QStringLiteral("Mega Ball")), QStringLiteral("10=1"));
    EXPECT_TRUE(ReadBoxesToSkipDefault(QStringLiteral("Lotto 649")).isEmpty());
    EXPECT_TRUE(ReadBoxesToSkipDefault(QStringLiteral("No Such Game")).isEmpty());

    // The first list saved becomes the table's default, and stays it.
    RegSettings reg;
    SaveBoxesToSkip(reg, {QStringLiteral("42=4")});
    SaveBoxesToSkip(reg, {QStringLiteral("18=1")});
    EXPECT_EQ(ReadBoxesToSkipDefault(QStringLiteral("Lotto 649")), QStringLiteral("42=4"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("GAMENAME")).AsString(), QStringLiteral("MEGA BALL"));   // cursor kept

    ASSERT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO 649")}));
    const GameLayoutFields row = ReadGameLayoutFields(t);
    EXPECT_EQ(row.PanelsAcross, 2);
    EXPECT_EQ(row.TopMargin, 38.0);
    EXPECT_FALSE(row.PanelsDown.has_value());
    EXPECT_FALSE(row.PrevPrintValues.has_value());
    EXPECT_EQ(row.BoxesToSkip, QStringLiteral("42=4"));
    EXPECT_EQ(t.FieldByName(QStringLiteral("SELECTION")).IsNull(), true);

    TheGameLayoutTable() = GameLayoutTable();
}
