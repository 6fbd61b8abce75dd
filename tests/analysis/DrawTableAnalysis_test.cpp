/*
 * Runs the draw analysis and the panel performance checks on tables built in memory. A test opens
 * a game shape first, because makeDrawsTable takes its field width from CurrentGame, then fills a
 * Table with dated draws and starts the analysis. Results are read back from shared globals such
 * as Chart1Series, Chart2Series, FrqGrid and TopHotList, and from the record on which the table is
 * left.
 */
#include "AnalysisFixtures.h"
#include "ScriptedPrompt.h"
#include "analysis/ChartSeries.h"
#include "analysis/DrawTableAnalysis.h"
#include "analysis/SkipTable.h"
#include "common/DateTime.h"
#include "data/table/Table.h"

#include <gtest/gtest.h>

using namespace AnalysisFixtures;

namespace {
// A draws table as the draw file holds it: DATE, DRAW, and B or B1..Bk; draws a day apart from 2024-03-01.
void makeDrawsTable(Table& t, const QStringList& draws, const QStringList& bonus = {})
{
    t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    // Two digits per number and a comma between them: three numbers need 3 * 3 - 1 = 8 characters,
    // as in "01,02,03".
    t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 3 * CurrentGame.NumsDrawn - 1);
    if (!bonus.isEmpty())
        t.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    // The first test passes dates to SetRange, so the table needs its index on DATE.
    t.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    t.CreateDataSet();
    t.FieldByName(QStringLiteral("DATE")).SetDisplayFormat(QStringLiteral("mm/dd/yy"));
    for (int i = 0; i < draws.size(); ++i) {
        t.Append();
        // Record n carries day n of March, which lets the tests turn record numbers into dates.
        t.FieldByName(QStringLiteral("DATE")).SetAsDateTime(DateTime::encode(2024, 3, 1).addDays(i));
        t.FieldByName(QStringLiteral("DRAW")).SetAsString(draws[i]);
        if (!bonus.isEmpty())
            t.FieldByName(QStringLiteral("B")).SetAsString(bonus[i]);
        t.Post();
    }
}

QStringList smallDrawTexts()
{
    QStringList texts;
    for (const auto& d : smallDraws()) {
        TSmallIntArray l;
        for (int v : d)
            l.Add(v);
        texts << NumbersToText(l);
    }
    return texts;
}
}

TEST(DrawTableAnalysis, TheWindowIsTheTablesRangeAndTheCursorComesBack)
{
    openGame(small9(), 3);
    Table t;
    makeDrawsTable(t, smallDrawTexts());
    // Record 3 is the draw of March 3, just outside the range that the hook is about to set.
    t.SetRecNo(3);
    bool filterApplied = false;
    int lastShown = 0;
    AnalysisHooks hooks;
    hooks.applyDrawFilter = [&] {
        filterApplied = true;   // the three most recent draws: 4, 5 and 6
        t.SetRange({QVariant::fromValue(DateTime::encode(2024, 3, 4))}, {QVariant::fromValue(DateTime::encode(2024, 3, 6))});
    };
    hooks.showLastDrawDate = [&] { lastShown = t.RecNo(); };
    CurrentGame.RecentFilterOn = true;

    AnalyseDraws(t, false, hooks);
    EXPECT_TRUE(filterApplied);
    EXPECT_EQ(lastShown, 3);
    EXPECT_EQ(CurrentGame.DrawCount, 3);
    // Draws 4 5 6: 1 2 7 / 3 4 8 / 1 2 4.
    EXPECT_EQ(Chart1Series[0].Point(0).value, 2);
    // Points run from the lowest number, so point 4 stands for 5, which none of these three draws
    // holds.
    EXPECT_EQ(Chart1Series[0].Point(4).value, 0);
    EXPECT_EQ(t.RecNo(), 3);   // the remembered record number, now inside the range
    EXPECT_FALSE(t.ControlsDisabled());

    // A remembered record that the range no longer holds: the last one.
    t.CancelRange();
    t.SetRecNo(6);
    // The hook sets the same three-record range again; record 6 does not exist in it, so the
    // cursor ends on its last record.
    AnalyseDraws(t, false, hooks);
    EXPECT_EQ(t.RecNo(), 3);
}

TEST(DrawTableAnalysis, AfterNoTheTableStandsOnTheWrongDraw)
{
    openGame(small9(), 3);
    WrongNumberAnswer = 0;
    Table t;
    // The 12 in the second draw lies above 9, the highest number of this game.
    makeDrawsTable(t, {"01,02,03", "04,05,12", "06,07,08"});
    t.SetRecNo(1);
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("Please, correct the draw of 03/02/24\nLine #: 2\n"), mbNo);
    AnalyseDraws(t, false);
    EXPECT_EQ(t.RecNo(), 2);
}

TEST(DrawTableAnalysis, DigitGamesReadColumnNumbers)
{
    openGame({0, 29, 3, 3, 0, false, true, false}, 3);
    Table t;
    // Digits 1 5 9 and 1 5 0 become the column numbers 1 15 29 and 1 15 20.
    makeDrawsTable(t, {"1,5,9", "1,5,0"});
    AnalyseDraws(t, false);

    EXPECT_EQ(FrqGrid.DefaultColWidth, 30);
    // One heading row and a row for each column number 0 to 29, so column number n stands on row n
    // + 1.
    ASSERT_EQ(FrqGrid.RowCount(), 31);
    EXPECT_EQ(FrqGrid.Cell(1, 0), QStringLiteral("C1#0"));
    EXPECT_EQ(FrqGrid.Cell(16, 0), QStringLiteral("C2#5"));
    EXPECT_EQ(FrqGrid.Cell(16, 1), QStringLiteral("2"));   // 15 in both draws
    EXPECT_EQ(Chart1Series[0].Point(15).label, QStringLiteral("C2: 5"));
    EXPECT_EQ(Chart1Series[0].Point(15).value, 2);
    // 1 and 15 came twice. 20 and 29 both came once, and the lower one takes the third place.
    EXPECT_EQ(topEntries(TopHotList), (std::vector<int>{1, 15, 20}));
}

TEST(DrawTableAnalysis, PerformanceOverTables)
{
    Shape s = lotto649();
    s.bonus = 1;
    openGame(s);
    AnalysisIncludesBonus = false;
    const TSmallIntArray panel{1, 2, 3, 4, 5, 6, 7};

    Table draws;
    makeDrawsTable(draws, {"01,02,03,04,05,06", "01,02,10,11,12,13"}, {"07", "03"});
    draws.First();
    CheckPanelPerformance(panel, draws);
    EXPECT_EQ(Chart2Series[0].Count(), 8);   // 0 .. 6 + 1 bonus slot
    EXPECT_EQ(Chart2Series[0].Point(6).value, 1);
    // The second draw matches 1 and 2. Its bonus 3 is on the panel too, but does not lift the draw
    // to three hits.
    EXPECT_EQ(Chart2Series[0].Point(2).value, 1);
    EXPECT_EQ(draws.RecNo(), 2);

    // Combination rows: the bonus B joins the row unless it is Powerball-style.
    Table combs;
    combs.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    combs.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    combs.CreateDataSet();
    combs.Append();
    combs.FieldByName(QStringLiteral("COMBS")).SetAsString(QStringLiteral("01,02,03,04,05,06"));
    combs.FieldByName(QStringLiteral("B")).SetAsString(QStringLiteral("07"));
    combs.Post();
    ChartSeries series;
    PerformanceAgainstCombinations(panel, series, &combs);
    ASSERT_EQ(series.Count(), 8);
    EXPECT_EQ(series.Point(7).value, 1);

    // The bonus 7 now stays out of the row: six hits instead of seven, and slots 0 to 6 only.
    CurrentGame.BonusIsPB = true;
    PerformanceAgainstCombinations(panel, series, &combs);
    ASSERT_EQ(series.Count(), 7);
    EXPECT_EQ(series.Point(6).value, 1);

    // A null table still gives the seven slots, with no row counted in slot 0.
    PerformanceAgainstCombinations(panel, series, nullptr);
    EXPECT_EQ(series.Count(), 7);
    EXPECT_EQ(series.Point(0).value, 0);
}
