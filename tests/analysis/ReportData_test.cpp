// The report datasets of the Analysis previews: the groupings grid and the values of the charts.
#include "AnalysisFixtures.h"
#include "analysis/ChartSeries.h"
#include "analysis/ReportData.h"
#include "data/table/Table.h"

#include <gtest/gtest.h>

namespace {
QStringList column(Table& t, int field)
{
    QStringList out;
    for (t.First(); !t.Eof(); t.Next())
        out << t.Fields(field).AsString();
    return out;
}
}

TEST(ReportData, GroupingsRowsBecomeRightAlignedRecords)
{
    const GridCells grid = {{"DATE", "1-10", "11-20", "EVEN", "SUM"},
                            {"12/30/2024", "2", "", "3", "150"},
                            {"12/27/2024", "1", "1", "", "98"},
                            {"Averages", "1.50", "0.50", "1.50", "124.000000"}};
    std::unique_ptr<Table> t = GroupingsToReportData(grid);
    ASSERT_TRUE(t->Active());
    ASSERT_EQ(t->FieldCount(), 5);
    EXPECT_EQ(t->Fields(0).FieldName(), QStringLiteral("DATE"));
    EXPECT_EQ(t->Fields(2).FieldName(), QStringLiteral("11-20"));
    EXPECT_EQ(t->Fields(0).Size(), 13);
    EXPECT_EQ(t->Fields(1).Size(), 8);
    EXPECT_EQ(t->Fields(4).Size(), 10);   // a longer cell widens its field: nothing is cut
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(column(*t, 0), (QStringList{"   12/30/2024", "   12/27/2024", "     Averages"}));
    EXPECT_EQ(column(*t, 1), (QStringList{"       2", "       1", "    1.50"}));
    t->First();
    EXPECT_TRUE(t->Fields(2).IsNull());   // an empty cell stays empty
    EXPECT_EQ(column(*t, 4).last(), QStringLiteral("124.000000"));

    // Headers that repeat or are empty still give fields; no grid gives an empty table.
    std::unique_ptr<Table> odd = GroupingsToReportData({{"A", "A", ""}, {"1", "2", "3"}});
    EXPECT_EQ(odd->Fields(1).FieldName(), QStringLiteral("COL2"));
    EXPECT_EQ(odd->Fields(2).FieldName(), QStringLiteral("COL3"));
    EXPECT_FALSE(GroupingsToReportData({})->Active());
}

TEST(ReportData, GraphValuesHoldEveryChartAndTheNumbersInNoTopGraph)
{
    AnalysisFixtures::openGame(AnalysisFixtures::small9());
    TopMax = 3;
    for (ChartSeries& s : Chart1Series)
        s.Clear();
    Chart1Series[0].Add(4, QStringLiteral("01"), 0);
    Chart1Series[0].Add(12, QStringLiteral("02"), 0);
    Chart1Series[2].Add(7, QStringLiteral("05"), 0);
    NoGraphCounts.fill(0);
    NoGraphCounts[2] = 1;   // the numbers 3, 8 and 9 (index = number - 1)
    NoGraphCounts[7] = 2;
    NoGraphCounts[8] = 1;

    std::unique_ptr<Table> t = GraphValuesToReportData();
    ASSERT_EQ(t->FieldCount(), 9);
    EXPECT_EQ(t->Fields(0).FieldName(), QStringLiteral("Histogram"));
    EXPECT_EQ(t->Fields(2).FieldName(), QStringLiteral("Top 3 Hot"));
    EXPECT_EQ(t->Fields(8).FieldName(), QStringLiteral("Not in any Top Graphs"));
    EXPECT_EQ(t->RecordCount(), 3);   // the longest column: the three numbers in no top graph
    EXPECT_EQ(column(*t, 0), (QStringList{"No. 01 :    4", "No. 02 :   12", ""}));
    EXPECT_EQ(column(*t, 2), (QStringList{"No. 05 : 7", "", ""}));
    EXPECT_EQ(column(*t, 8), (QStringList{"3", "8", "9"}));
}
