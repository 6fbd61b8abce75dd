#include "WheelsFixture.h"
#include "TestEnv.h"

#include "data/DataModule.h"
#include "data/table/Table.h"
#include "wheels/CombTableSink.h"

using namespace wheels_test;

// A printed run into the real combinations table: rows numbered in order, Powerball bonuses from the pool, and
// every slip carrying the bonuses of its own rows.
TEST(CombTableSink, PrintedRunFillsTblCombWithRowsAndBonuses)
{
    TestEnv::resetHome();
    setLotto();
    CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
    CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
    CurrentGame.BonusIsPB = true;
    CurrentGame.PBPool = TSmallIntArray{3, 7, 9};
    CurrentGame.PBAlter = 1;
    TDataModule2 module;
    ASSERT_TRUE(module.DataModule2Create());
    Table& table = *module.TblComb;
    module.AppendCombination(table, QStringLiteral("40,41,42,43,44,45"), QString());   // left from the last run

    slips().PrintingSlips = true;
    RecordingSlipPrinter printer;
    CombTableSink sink(module, table);
    TCombinationsThread run(inputsFor(numbers({1, 2, 3}), numbers({10, 11, 12, 13, 14})), sink, &slips());
    EXPECT_TRUE(runToEnd(run).complete);

    ASSERT_EQ(table.RecordCount(), 10);
    EXPECT_EQ(column(table, QStringLiteral("COMBS")).first(), QStringLiteral("01,02,03,10,11,12"));
    EXPECT_EQ(column(table, QStringLiteral("ROW")),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    const QStringList bonus = column(table, QStringLiteral("B"));
    EXPECT_EQ(bonus.mid(0, 4), (QStringList{"03", "07", "09", "03"}));
    ASSERT_EQ(printer.slips.size(), 3u);
    EXPECT_EQ(printer.slips[0].bonusNumbers.toVector(), (std::vector<int>{3, 7, 9, 3}));
    EXPECT_EQ(printer.slips[2].bonusNumbers.toVector(), (std::vector<int>{9, 3}));   // rows 9 and 10
    EXPECT_EQ(bonus.mid(8), (QStringList{"09", "03"}));
}
