/*
 * Drives a sheet of boards as plain data, without a window, and pins down how the picks of its
 * boards become one flat list of numbers and come back from it. Each board with picks gets as many
 * slots as it may have picks, padded with a filler, so a number's position in the list tells which
 * board it belongs to. Empty boards at the end add nothing. The first fixture covers a lotto slip
 * and counts the sheet's click notices; the second covers a digit slip, whose numbers also tell
 * the column.
 */
#include "panels/TicketSheetModel.h"

#include "ScriptedPrompt.h"
#include "common/platform/Random.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Values(const TSmallIntArray& list) { return list.toVector(); }

TSmallIntArray List(const std::vector<int>& values)
{
    TSmallIntArray list;
    for (int v : values)
        list.Add(v);
    return list;
}

// A slip of ten 1..49 boards with six picks each.
class SheetTest : public ::testing::Test {
protected:
    // The handler goes in last, so notices sent by these setters do not reach the counter. Tests
    // that expect an exact count still set it to 0 first.
    SheetTest()
    {
        sheet.SetFields(49);
        sheet.SetMaxSelected(6);
        sheet.SetPnlColumns(7);
        sheet.setClickHandler([this] { ++clicks; });
    }

    ScriptedPrompt prompt;
    TicketSheetModel sheet;
    int clicks = 0;
};

TEST_F(SheetTest, Defaults)
{
    TicketSheetModel plain;
    EXPECT_EQ(plain.BoardCount(), 10);
    EXPECT_EQ(plain.Rows(), 2);
    // Ten boards over two rows give five columns.
    EXPECT_EQ(plain.BoardColumns(), 5);
    EXPECT_EQ(plain.Board(0).Fields(), 38);
    EXPECT_EQ(plain.Board(9).MaxSelected(), 5);
}

TEST_F(SheetTest, CombinedPicksCarryFillers)
{
    struct Case {
        int minField;
        int filler;
    };
    // The filler is one below the lowest number, so it cannot be mistaken for a pick: 0 when
    // numbers start at 1, -1 when 0 is itself a number.
    for (Case c : {Case{1, 0}, Case{0, -1}}) {
        sheet.SetMinField(c.minField);
        sheet.Board(0).SetPicks(List({3, 11, 25, 31, 40, 44}));
        sheet.Board(1).SetPicks(List({7, 8, 9, 49}));
        sheet.Board(2).SetPicks(List({1, 2, 3, 4, 5, 6}));
        const int f = c.filler;
        // Board 1 has four picks of six and so gets two fillers, which keeps board 2 starting at
        // slot 12. Boards 3 to 9 are empty and add no fillers, so the list ends after 18 numbers,
        // not 60.
        EXPECT_EQ(Values(sheet.Picks()),
                  (std::vector<int>{3, 11, 25, 31, 40, 44, 7, 8, 9, 49, f, f, 1, 2, 3, 4, 5, 6}))
            << "MinField " << c.minField;
    }
    // The text has no fillers: a short board is just a shorter line, and an empty board gives no
    // line.
    EXPECT_EQ(sheet.PicksAsString(), "03,11,25,31,40,44\r\n07,08,09,49\r\n01,02,03,04,05,06");
}

TEST_F(SheetTest, WritingPicksFillsBoardsInTurnAndFillersMarkNothing)
{
    clicks = 0;
    // Slots 0 to 5 go to board 0, 6 to 11 to board 1 and 12 to 17 to board 2.
    sheet.SetPicks(List({3, 11, 25, 31, 40, 44, 7, 8, 9, 49, 0, 0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Values(sheet.Board(0).Picks()), (std::vector<int>{3, 11, 25, 31, 40, 44}));
    EXPECT_EQ(Values(sheet.Board(1).Picks()), (std::vector<int>{7, 8, 9, 49}));
    EXPECT_EQ(Values(sheet.Board(2).Picks()), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(sheet.Board(3).Picks().IsEmpty());
    EXPECT_EQ(clicks, 11);   // every board reports its new picks, then the sheet
    // Reading gives back what was written.
    EXPECT_EQ(Values(sheet.Picks()), (std::vector<int>{3, 11, 25, 31, 40, 44, 7, 8, 9, 49, 0, 0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(SheetTest, HundredStaysHundred)
{
    sheet.SetFields(100);
    sheet.SetPnlColumns(10);
    sheet.Board(0).SetPicks(List({5, 0}));   // 0 writes the "00" button
    sheet.Board(1).SetPicks(List({100, 99, 1}));
    // The "00" pick is read back as 100, because a 0 here would look like a filler. Board 0 gives
    // 5 and 100 with four fillers; board 1 gives its three picks in ascending order with three
    // fillers.
    const std::vector<int> expected{5, 100, 0, 0, 0, 0, 1, 99, 100, 0, 0, 0};
    EXPECT_EQ(Values(sheet.Picks()), expected);
    // Written back, the fillers still mark nothing and 100 marks "00".
    sheet.ClearAll();
    sheet.SetPicks(List(expected));
    EXPECT_EQ(Values(sheet.Board(0).Picks()), (std::vector<int>{5, 100}));
    EXPECT_EQ(Values(sheet.Picks()), expected);
    EXPECT_EQ(sheet.Board(0).PicksAsString(), "05,00");
}

TEST_F(SheetTest, BoardCountAndColumns)
{
    sheet.SetMaxPanels(8);
    EXPECT_EQ(sheet.BoardCount(), 8);
    EXPECT_EQ(sheet.BoardColumns(), 4);
    sheet.SetMaxPanels(10);
    EXPECT_EQ(sheet.BoardCount(), 10);
    EXPECT_EQ(sheet.Board(9).Fields(), 49);   // new boards take the sheet's settings
    EXPECT_EQ(sheet.Board(9).Columns(), 7);
    // Ten boards do not divide evenly by three rows, so the column count is rounded up from 3.3 to
    // 4.
    sheet.SetRows(3);
    EXPECT_EQ(sheet.BoardColumns(), 4);
    sheet.SetRows(0);   // clamped: no division by zero
    EXPECT_EQ(sheet.Rows(), 1);
    EXPECT_EQ(sheet.BoardColumns(), 10);
    EXPECT_FALSE(sheet.BoardRect(9, QSize(1000, 300)).isEmpty());
    sheet.SetMaxPanels(0);
    EXPECT_EQ(sheet.BoardCount(), 0);
    EXPECT_TRUE(sheet.Picks().IsEmpty());
}

TEST_F(SheetTest, BoardPlaces)
{
    sheet.SetMaxPanels(5);
    sheet.SetRows(1);
    // 5 boards across 600 x 400: 115 x 390 each, 121 apart.
    EXPECT_EQ(sheet.BoardRect(0, QSize(600, 400)), QRect(0, 0, 115, 390));
    // Board 2 starts two steps of 121 from the left, at 242; a step is the width of 115 and a gap
    // of 6.
    EXPECT_EQ(sheet.BoardRect(2, QSize(600, 400)), QRect(242, 0, 115, 390));
    sheet.SetRows(2);
    // 3 columns: 195 x 190; the fifth board in row 1, column 1.
    EXPECT_EQ(sheet.BoardRect(4, QSize(600, 400)), QRect(201, 205, 195, 190));
}

TEST_F(SheetTest, BoardClicksAreTheSheetsClicks)
{
    clicks = 0;
    sheet.Board(4).NumberLeftClick(0);
    EXPECT_EQ(clicks, 1);
    sheet.Board(4).ClearPanel();
    EXPECT_EQ(clicks, 2);
    sheet.SetMinField(0);   // re-lays out (every board reports) and reports once more
    EXPECT_EQ(clicks, 2 + 10 + 1);
}

TEST_F(SheetTest, QuickPickAllAndClearAll)
{
    // A fixed seed makes the quick picks the same on each run.
    SeedRandom(5);
    sheet.QuickPickAll();
    EXPECT_EQ(sheet.Picks().Count(), 60);
    // The total of 60 alone could include fillers of a short board, so each board's own picks are
    // counted too.
    for (int k = 0; k < sheet.BoardCount(); ++k)
        EXPECT_EQ(sheet.Board(k).Picks().Count(), 6);
    sheet.ClearAll();
    EXPECT_TRUE(sheet.Picks().IsEmpty());
    EXPECT_TRUE(sheet.PicksAsString().isEmpty());
}

// A Pick 3 slip: three columns of digits per board.
class DigitSheetTest : public ::testing::Test {
protected:
    // Numbers 0 to 29 make three columns of ten. A number is the column, counted from 0, times 10
    // plus the digit: 27 is digit 7 in the third column.
    DigitSheetTest()
    {
        sheet.SetMinField(0);
        sheet.SetFields(29);
        sheet.SetMaxSelected(3);
        sheet.SetPnlColumns(3);
        sheet.SetMaxPanels(5);
        sheet.SetIsP34Type(true);
    }
    TicketSheetModel sheet;
};

TEST_F(DigitSheetTest, DigitBoardsGiveColumnNumbers)
{
    // A digit board is written with plain digits, one per column, while the sheet reads it as
    // column numbers: 4, 0, 7 becomes 0 + 4, 10 + 0, 20 + 7.
    sheet.Board(0).SetPicks(TSmallIntArray{4, 0, 7});
    EXPECT_EQ(sheet.Board(0).PicksAsString(), "4,0,7");
    EXPECT_EQ(Values(sheet.Picks()), (std::vector<int>{4, 10, 27}));

    // A board with its middle column empty keeps the last digit in the last column.
    sheet.Board(1).NumberLeftClick(sheet.Board(1).ButtonOfNumber(2));
    sheet.Board(1).NumberLeftClick(sheet.Board(1).ButtonOfNumber(25));
    // The filler goes to the end of the board's block, not into the gap. Nothing is lost, since 25
    // still says digit 5 in the third column.
    EXPECT_EQ(Values(sheet.Picks()), (std::vector<int>{4, 10, 27, 2, 25, -1}));
}

TEST_F(DigitSheetTest, WrittenPicksRoundTrip)
{
    const std::vector<int> picks{4, 10, 27, 9, -1, 21, 0, 13, 29};
    sheet.SetPicks(List(picks));
    EXPECT_EQ(sheet.Board(1).PicksAsString(), "9,1");
    // The second board was written as 9, -1, 21 and comes back as 9, 21, -1: the same picks, with
    // the filler moved behind them.
    EXPECT_EQ(Values(sheet.Picks()), (std::vector<int>{4, 10, 27, 9, 21, -1, 0, 13, 29}));
}

TEST_F(DigitSheetTest, RelayoutKeepsTheDigits)
{
    // Digits go in as 4, 0, 7 and are read as 4, 10, 27, so a layout pass that restored them in
    // the wrong form would show up here.
    sheet.Board(0).SetPicks(TSmallIntArray{4, 0, 7});
    sheet.UpdateLayout();
    sheet.SetFlatButtons(true);
    EXPECT_EQ(Values(sheet.Picks()), (std::vector<int>{4, 10, 27}));
}

}
