/*
 * Drives a TicketPanelModel without a window and checks the marks, texts, beeps and cell positions
 * it gives back. Clicks and state queries go by button index, which ButtonOfNumber finds for a
 * number, while Picks, VarPicks and their writers use the numbers themselves. A refused click
 * beeps, leaves the marks alone and still reports to the click handler; a written list can set
 * marks that a click would refuse. In digit mode each column has ten numbers and at most one
 * standard pick.
 */
#include "panels/TicketPanelModel.h"

#include "ScriptedPrompt.h"
#include "common/platform/Random.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Values(const TSmallIntArray& list) { return list.toVector(); }

TSmallIntArray List(std::initializer_list<int> values) { return TSmallIntArray(values); }

// A 1..46 board, six picks, with its OnClick counted and its beeps recorded.
class BoardTest : public ::testing::Test {
protected:
    BoardTest() { board.setClickHandler([this] { ++clicks; }); }

    // Tests name numbers, the model wants indices: on a board counted from 1, number 7 is button
    // 6.
    void Click(int number) { board.NumberLeftClick(board.ButtonOfNumber(number)); }
    void RightClick(int number) { board.NumberRightClick(board.ButtonOfNumber(number)); }
    bool Down(int number) const { return board.IsDown(board.ButtonOfNumber(number)); }
    bool Variable(int number) const { return board.IsVariable(board.ButtonOfNumber(number)); }

    // Not passed to the board: a live ScriptedPrompt is enough to collect its beeps.
    ScriptedPrompt prompt;
    TicketPanelModel board;
    int clicks = 0;
};

TEST_F(BoardTest, DefaultsGiveTenRowsOfFive)
{
    EXPECT_EQ(board.Fields(), 46);
    EXPECT_EQ(board.Columns(), 5);
    EXPECT_EQ(board.MaxSelected(), 6);
    EXPECT_EQ(board.ButtonCount(), 46);
    // 46 / 5 is rounded up: nine full rows hold 45 numbers and the tenth holds only 46.
    EXPECT_EQ(board.Rows(), 10);
}

TEST_F(BoardTest, SeventhPickOnSixPickBoardIsRefusedWithBeep)
{
    for (int n : {3, 8, 15, 22, 31, 40})
        Click(n);
    ASSERT_EQ(prompt.beeps(), 0);
    Click(44);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_FALSE(Down(44));
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{3, 8, 15, 22, 31, 40}));
    EXPECT_EQ(clicks, 7);   // the refused click still reports
    // Releasing one makes room again.
    Click(8);
    Click(44);
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{3, 15, 22, 31, 40, 44}));
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(BoardTest, HundredShowsAsDoubleZero)
{
    board.SetFields(100);
    board.SetColumns(10);
    board.SetAcceptVariable(true);
    const int last = board.ButtonCount() - 1;
    EXPECT_EQ(board.Caption(last), "00");
    EXPECT_EQ(board.Caption(last - 1), "99");

    board.NumberLeftClick(last);
    Click(7);
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{7, 100}));
    EXPECT_EQ(board.PicksAsString(), "07,00");

    board.SetPicks(List({0, 12}));   // 0 stands for 100
    EXPECT_TRUE(board.IsDown(last));
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{12, 100}));
    board.ClearPicks();
    board.SetVarPicks(List({0}));
    EXPECT_TRUE(board.IsVariable(last));
    EXPECT_EQ(board.VarPicksAsString(), "00");
}

TEST_F(BoardTest, LoweringMaxSelectedReleasesTheHighestPicks)
{
    struct Case {
        std::vector<int> clicked;
        int newMax;
        bool clickOrder;
        std::vector<int> picks;
    };
    // The numbers released are the highest, not the last clicked: of 44, 1, 30, 9, 17, 23 a limit
    // of 4 takes 44 and 30, and the others keep their click order. A limit of 0 is valid.
    const Case cases[] = {
        {{1, 9, 17, 23, 30, 44}, 4, false, {1, 9, 17, 23}},
        {{44, 1, 30, 9, 17, 23}, 4, true, {1, 9, 17, 23}},   // click order of the picks that stay
        {{23, 9, 1}, 2, true, {9, 1}},
        {{5, 6}, 4, false, {5, 6}},                          // nothing to release
        {{5, 6, 7}, 0, false, {}},
    };
    for (const Case& c : cases) {
        TicketPanelModel b;
        b.SetClickOrder(c.clickOrder);
        for (int n : c.clicked)
            b.NumberLeftClick(b.ButtonOfNumber(n));
        b.SetMaxSelected(c.newMax);
        EXPECT_EQ(Values(b.Picks()), c.picks) << "max " << c.newMax;
        EXPECT_EQ(b.MaxSelected(), c.newMax);
    }
}

TEST_F(BoardTest, ClickOrderIsKept)
{
    board.SetClickOrder(true);
    EXPECT_EQ(clicks, 1);   // writing ClickOrder reports
    for (int n : {30, 5, 12})
        Click(n);
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{30, 5, 12}));
    EXPECT_EQ(board.PicksAsString(), "30,05,12");
    Click(5);
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{30, 12}));

    board.SetAcceptVariable(true);
    for (int n : {44, 2, 19})
        RightClick(n);
    RightClick(2);
    EXPECT_EQ(Values(board.VarPicks()), (std::vector<int>{44, 19}));
    board.SetClickOrder(false);
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{12, 30}));
    EXPECT_EQ(Values(board.VarPicks()), (std::vector<int>{19, 44}));
}

TEST_F(BoardTest, WritingPicksTakesTheFirstMaxSelectedAndDropsNumbersOffTheBoard)
{
    board.SetClickOrder(true);
    // Skipped entries still use up their places, so 9, 33 and 40 are not reached. The 0 marks
    // nothing because this board has neither a button 0 nor a 100 for it to stand for.
    board.SetPicks(List({12, 0, 47, 5, 12, -3, 9, 33, 40}));
    // The first six entries are looked at; 0, 47, -3 and the repeated 12 mark nothing.
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{12, 5}));
    board.SetClickOrder(false);
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{5, 12}));

    board.SetVarPicks(List({46, 99, 1, 46}));
    EXPECT_EQ(Values(board.VarPicks()), (std::vector<int>{1, 46}));
}

TEST_F(BoardTest, WritingOwnPicksBackChangesNothing)
{
    board.SetPicks(List({4, 8}));
    // Read after the first write, so that only a report from the second would show. As an equal
    // list stays silent, a handler that writes the same picks back does not set itself off again.
    const int before = clicks;
    board.SetPicks(board.Picks());
    EXPECT_EQ(clicks, before);
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{4, 8}));
}

TEST_F(BoardTest, RightClickRules)
{
    struct Case {
        const char* name;
        bool acceptVariable, acceptExtra, allowDup;
        int extraNumber;
        bool targetDown;        // the clicked number is a standard pick
        int extrasBefore;       // other numbers already extra
        bool allowed;
    };
    // AllowDupSelection decides two things: whether a standard pick can also be marked, and
    // whether the extra limit applies. With limit 1 and one extra already marked, the click on 20
    // is refused in the sixth row but allowed in the seventh.
    const Case cases[] = {
        {"variable on a free number", true, false, false, 0, false, 0, true},
        {"variable on a standard pick", true, false, false, 0, true, 0, false},
        {"variable on a standard pick, duplicates allowed", true, false, true, 0, true, 0, true},
        {"neither variable nor extra", false, false, false, 0, false, 0, false},
        {"extra within the limit", false, true, true, 2, false, 1, true},
        {"extra past the limit", false, true, true, 1, false, 1, false},
        {"extra without duplicates has no limit", false, true, false, 1, false, 1, true},
    };
    for (const Case& c : cases) {
        // A new prompt per case starts the beep count at 0 and takes the beeps in place of the
        // fixture's.
        ScriptedPrompt local;
        TicketPanelModel b;
        b.SetMaxSelected(5);
        b.SetAllowDupSelection(c.allowDup);
        b.SetAcceptVariable(c.acceptVariable);
        b.SetAcceptExtra(c.acceptExtra);
        b.SetAcceptExtraNumber(c.extraNumber);
        if (c.targetDown)
            b.SetPicks(List({20}));
        for (int k = 0; k < c.extrasBefore; ++k)
            b.NumberRightClick(b.ButtonOfNumber(40 + k));
        int fired = 0;
        b.setClickHandler([&] { ++fired; });
        b.NumberRightClick(b.ButtonOfNumber(20));
        EXPECT_EQ(b.IsVariable(b.ButtonOfNumber(20)), c.allowed) << c.name;
        EXPECT_EQ(local.beeps(), c.allowed ? 0 : 1) << c.name;
        EXPECT_EQ(b.IsDown(b.ButtonOfNumber(20)), c.targetDown) << c.name;
        EXPECT_EQ(fired, 1) << c.name;   // reported either way
    }
}

TEST_F(BoardTest, ExtraNumbersToggleOffAtTheLimit)
{
    board.SetAllowDupSelection(true);
    board.SetAcceptExtra(true);
    board.SetMaxSelected(5);
    board.SetAcceptExtraNumber(1);
    // With a limit of 1, the second click on 7 comes when the limit is reached. The release must
    // be seen before the limit is tested, and it frees the place that 9 then takes.
    RightClick(7);
    RightClick(7);   // taking it back is always allowed
    RightClick(9);
    EXPECT_EQ(Values(board.VarPicks()), (std::vector<int>{9}));
    EXPECT_EQ(prompt.beeps(), 0);
}

TEST_F(BoardTest, LeftClickOnVariableNumberNeedsDuplicateSelection)
{
    board.SetAcceptVariable(true);
    RightClick(11);
    Click(11);
    EXPECT_FALSE(Down(11));
    EXPECT_EQ(prompt.beeps(), 1);

    board.SetAllowDupSelection(true);
    Click(11);
    EXPECT_TRUE(Down(11));
    EXPECT_TRUE(Variable(11));
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(BoardTest, RefusedReleaseOfAStandardVariableNumberKeepsIt)
{
    // Written picks may make a number standard and variable on a board without duplicates.
    board.SetPicks(List({11}));
    board.SetVarPicks(List({11}));
    // The click would release 11, but its variable mark causes a refusal. The button has to stay
    // down, not be left toggled.
    Click(11);
    EXPECT_TRUE(Down(11));
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(BoardTest, UnmarkButtonTakesVariableFirst)
{
    board.SetAllowDupSelection(true);
    board.SetAcceptVariable(true);
    board.SetClickOrder(true);
    Click(6);
    RightClick(6);
    clicks = 0;
    // Takes the number, not the button index, which would be 5 for number 6. One mark goes per
    // call, so a number with both needs two, and neither call reports.
    board.UnmarkButton(6);
    EXPECT_TRUE(Down(6));
    EXPECT_FALSE(Variable(6));
    board.UnmarkButton(6);
    EXPECT_FALSE(Down(6));
    EXPECT_TRUE(board.Picks().IsEmpty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(BoardTest, QuickPick)
{
    // A fixed seed makes the run repeatable; with free random numbers the check for a different
    // second set could fail by chance.
    SeedRandom(11);
    board.QuickPick();
    EXPECT_EQ(board.Picks().Count(), 6);
    EXPECT_EQ(clicks, 1);

    // A full board gets a new set; a board with two picks keeps them.
    const std::vector<int> first = Values(board.Picks());
    board.QuickPick();
    EXPECT_EQ(board.Picks().Count(), 6);
    EXPECT_NE(Values(board.Picks()), first);

    board.SetPicks(List({3, 40}));
    board.QuickPick();
    const TSmallIntArray& picks = board.Picks();
    EXPECT_EQ(picks.Count(), 6);
    EXPECT_TRUE(picks.Contains(3));
    EXPECT_TRUE(picks.Contains(40));
    for (int v : picks)
        EXPECT_TRUE(v >= 1 && v <= 46);

    // Click order: the kept numbers first.
    board.SetClickOrder(true);
    board.SetPicks(List({40, 3}));
    board.QuickPick();
    EXPECT_EQ(board.Picks()[0], 40);
    EXPECT_EQ(board.Picks()[1], 3);
}

TEST_F(BoardTest, QuickPickOnBoardWhereEveryNumberIsAPick)
{
    board.SetFields(8);
    board.SetMaxSelected(12);   // above Fields: lowered by Quick
    board.QuickPick();
    // 12 picks cannot be filled from 8 numbers, so the limit comes down to the field count. Only
    // one set is then possible, which is why no seed is needed.
    EXPECT_EQ(board.MaxSelected(), 8);
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(BoardTest, SetterRules)
{
    struct MinCase {
        int written, stored;
    };
    // Anything above 0 is stored as 1 and anything below as 0. A board from 0 has one button more:
    // 46 - 0 + 1 = 47.
    for (MinCase c : {MinCase{5, 1}, MinCase{-3, 0}, MinCase{0, 0}, MinCase{1, 1}}) {
        TicketPanelModel b;
        b.SetMinField(c.written);
        EXPECT_EQ(b.MinField(), c.stored) << c.written;
        EXPECT_EQ(b.ButtonCount(), 46 - c.stored + 1);
    }

    // A count out of range is not moved to the nearest valid one but stored as 0: 41 is above 46 -
    // 6.
    struct ExtraCase {
        int written, stored;
    };
    // 46 numbers, 6 picks: 1 .. 40 are valid.
    for (ExtraCase c : {ExtraCase{2, 2}, ExtraCase{40, 40}, ExtraCase{41, 0}, ExtraCase{0, 0}, ExtraCase{-1, 0}}) {
        TicketPanelModel b;
        b.SetAcceptExtraNumber(c.written);
        EXPECT_EQ(b.AcceptExtraNumber(), c.stored) << c.written;
    }

    TicketPanelModel b;
    // Variable and extra exclude each other, as do the two transposed layouts: the setter called
    // last wins and turns its partner off.
    b.SetAcceptVariable(true);
    b.SetAcceptExtra(true);
    EXPECT_FALSE(b.AcceptVariable());
    b.SetAcceptVariable(true);
    EXPECT_FALSE(b.AcceptExtra());
    b.SetTranspose(true);
    b.SetInvTranspose(true);
    EXPECT_FALSE(b.Transpose());
    b.SetTranspose(true);
    EXPECT_FALSE(b.InvTranspose());

    // Fewer fields lower the picks allowed and the columns; columns of 0 are clamped.
    b.SetColumns(0);
    EXPECT_EQ(b.Columns(), 1);
    b.SetColumns(7);
    b.SetFields(4);
    EXPECT_EQ(b.MaxSelected(), 4);
    EXPECT_EQ(b.Columns(), 4);
    EXPECT_EQ(b.Rows(), 1);
    b.SetFields(0);
    EXPECT_EQ(b.Fields(), 1);
}

TEST_F(BoardTest, RebuildingTheButtonsEmptiesTheClickOrder)
{
    board.SetClickOrder(true);
    Click(9);
    Click(4);
    board.SetFields(49);
    EXPECT_TRUE(board.Picks().IsEmpty());
    board.SetMinField(0);
    Click(0);
    // If the rebuild had kept 9 and 4 in the click order, they would come back here beside 0.
    EXPECT_EQ(Values(board.Picks()), (std::vector<int>{0}));
}

// --- digit mode ------------------------------------------------------------------------------------------

TEST(DigitBoard, WritingPicksMarksOneDigitPerColumn)
{
    struct Case {
        int minField;
        int columns;
        std::vector<int> written;
        std::vector<int> numbers;
        const char* text;
    };
    // Entries are taken by position, one per column. A column's ten numbers start at 10 x column +
    // lowest number, with columns from 0. With 1 as the lowest, the digit 0 is therefore the last
    // button of its column, 20 in the second; with 0 it is the first, 10.
    const Case cases[] = {
        {1, 3, {4, 0, 7}, {4, 20, 27}, "4,0,7"},
        {0, 3, {4, 0, 7}, {4, 10, 27}, "4,0,7"},
        {1, 4, {9, 9, 0, 1}, {9, 19, 30, 31}, "9,9,0,1"},
        {0, 3, {4, 10, 27}, {4, 10, 27}, "4,0,7"},   // the board's own numbers
        {1, 3, {5, -1, 2}, {5, 22}, "5,2"},          // a negative entry leaves its column empty
        {1, 3, {1, 2, 3, 4}, {1, 12, 23}, "1,2,3"},  // one digit per column
    };
    for (const Case& c : cases) {
        TicketPanelModel b;
        b.SetColumns(c.columns);
        b.SetMinField(c.minField);
        b.SetIsP34Panel(true);
        TSmallIntArray written;
        for (int v : c.written)
            written.Add(v);
        b.SetPicks(written);
        EXPECT_EQ(Values(b.Picks()), c.numbers) << c.text;
        EXPECT_EQ(b.PicksAsString(), c.text);
        for (int n : c.numbers)
            EXPECT_EQ(b.Caption(b.ButtonOfNumber(n)), QString::number(n % 10));
    }
}

TEST(DigitBoard, ModeSettings)
{
    TicketPanelModel b;
    b.SetColumns(3);
    b.SetAllowDupSelection(true);
    b.SetInvTranspose(true);
    b.SetClickOrder(true);
    int clicks = 0;
    b.setClickHandler([&] { ++clicks; });
    b.SetIsP34Panel(true);
    EXPECT_EQ(clicks, 1);
    // Digit mode derives its size from the columns: 3 x 10 numbers in 10 rows, with one pick per
    // column.
    EXPECT_EQ(b.Fields(), 30);
    EXPECT_EQ(b.MaxSelected(), 3);
    EXPECT_EQ(b.Rows(), 10);
    EXPECT_EQ(b.ButtonCount(), 30);
    EXPECT_TRUE(b.AcceptVariable());
    EXPECT_TRUE(b.Transpose());
    EXPECT_FALSE(b.AllowDupSelection());
    EXPECT_FALSE(b.InvTranspose());
    EXPECT_FALSE(b.ClickOrder());
    b.SetFields(49);   // not kept in digit mode
    b.SetMaxSelected(6);
    b.SetTranspose(false);
    EXPECT_EQ(b.Fields(), 30);
    EXPECT_EQ(b.MaxSelected(), 3);
    EXPECT_TRUE(b.Transpose());
    // Writing the mode again reports but keeps the digits.
    b.SetPicks(TSmallIntArray{4, 0, 7});
    b.SetIsP34Panel(true);
    EXPECT_EQ(b.PicksAsString(), "4,0,7");
}

TEST(DigitBoard, ClicksMoveWithinAColumnAndRefusalsLeaveItAlone)
{
    ScriptedPrompt prompt;
    TicketPanelModel b;
    b.SetColumns(3);
    b.SetIsP34Panel(true);
    b.SetPicks(TSmallIntArray{4, 0, 7});
    // All three picks are used up here, yet nothing beeps: a click in a column that has a digit
    // replaces it and so does not count as a fourth pick.
    b.NumberLeftClick(b.ButtonOfNumber(8));   // column 1: 4 -> 8
    EXPECT_EQ(b.PicksAsString(), "8,0,7");
    EXPECT_EQ(prompt.beeps(), 0);

    b.NumberRightClick(b.ButtonOfNumber(5));  // 5 of column 1 becomes variable
    EXPECT_TRUE(b.IsVariable(b.ButtonOfNumber(5)));
    // The refusal has to come before the column's old digit is released, or 8 would be lost
    // without 5 taking its place.
    b.NumberLeftClick(b.ButtonOfNumber(5));   // refused: the column keeps its 8
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(b.PicksAsString(), "8,0,7");
    EXPECT_EQ(Values(b.Picks()), (std::vector<int>{8, 20, 27}));

    b.NumberLeftClick(b.ButtonOfNumber(20));  // clicking a digit again releases it
    // The emptied column leaves no gap in the text, so 8,7 alone does not tell which columns the
    // digits are in.
    EXPECT_EQ(b.PicksAsString(), "8,7");
}

TEST(DigitBoard, QuickPicksOneDigitPerColumn)
{
    SeedRandom(3);
    for (int minField : {0, 1}) {
        TicketPanelModel b;
        b.SetColumns(4);
        b.SetMinField(minField);
        b.SetIsP34Panel(true);
        // From the second round on the board is full, so each quick pick also has to replace a
        // complete set.
        for (int round = 0; round < 50; ++round) {
            b.QuickPick();
            const TSmallIntArray& picks = b.Picks();
            ASSERT_EQ(picks.Count(), 4);
            for (int c = 0; c < 4; ++c) {
                EXPECT_GE(picks[c], 10 * c + minField);
                EXPECT_LE(picks[c], 10 * c + 9 + minField);
            }
        }
    }
}

// --- geometry --------------------------------------------------------------------------------------------

TEST(BoardGeometry, EveryCellCentreHitsItsOwnButton)
{
    struct Case {
        const char* name;
        int fields, columns;
        bool transpose, invTranspose, digits, bottom;
        QSize size;
    };
    // The digits row has no field count, as the mode sets it from the columns. Its width of 110
    // does not divide evenly by three, which brings rounding into the test.
    const Case cases[] = {
        {"rows", 49, 7, false, false, false, true, {280, 400}},
        {"down the columns", 49, 7, true, false, false, true, {280, 400}},
        {"up the columns", 46, 5, false, true, false, false, {110, 220}},
        {"digits", 0, 3, false, false, true, true, {110, 220}},
        {"hundred", 100, 10, false, false, false, true, {400, 440}},
    };
    for (const Case& c : cases) {
        TicketPanelModel b;
        b.SetColumns(c.columns);
        if (c.digits)
            b.SetIsP34Panel(true);
        else
            b.SetFields(c.fields);
        b.SetTranspose(c.transpose);
        b.SetInvTranspose(c.invTranspose);
        b.SetBtnClear(c.bottom);
        b.SetBtnQuick(c.bottom);
        for (int i = 0; i < b.ButtonCount(); ++i) {
            const QRect r = b.ButtonRect(i, c.size);
            ASSERT_FALSE(r.isEmpty()) << c.name << " " << i;
            EXPECT_EQ(b.ButtonAt(r.center(), c.size), i) << c.name << " " << i;
        }
        // These two have a place to hit only while the bottom row is shown. They answer with their
        // own constants, not with a button index.
        if (c.bottom) {
            EXPECT_EQ(b.ButtonAt(b.ClearRect(c.size).center(), c.size), TicketPanelModel::ClearButton);
            EXPECT_EQ(b.ButtonAt(b.QuickRect(c.size).center(), c.size), TicketPanelModel::QuickButton);
        }
    }
}

TEST(BoardGeometry, PlacesFollowTheLayoutRules)
{
    TicketPanelModel b;   // 46 numbers, 5 columns, 10 rows, bottom row shown
    const QSize s(110, 220);
    // 110 / 5 = 22 wide, 220 / 11 = 20 high.
    EXPECT_EQ(b.ButtonRect(6, s), QRect(22, 20, 22, 20));   // number 7: row 1, column 1
    // The bottom row is the eleventh, below the ten number rows, and the two buttons split its
    // width of 110 in halves.
    EXPECT_EQ(b.ClearRect(s), QRect(0, 200, 55, 20));
    EXPECT_EQ(b.QuickRect(s), QRect(55, 200, 55, 20));
    EXPECT_EQ(b.CaptionFontSize(s), 6);   // 0.32 x 20
    b.SetTranspose(true);
    EXPECT_EQ(b.ButtonRect(6, s), QRect(0, 120, 22, 20));   // down the first column
    b.SetInvTranspose(true);
    // Filled from the bottom up, button 0 is in the last of the ten number rows: y is 9 x 20 =
    // 180, just above the bottom row.
    EXPECT_EQ(b.ButtonRect(0, s), QRect(0, 180, 22, 20));   // number 1 at the bottom
    b.SetBtnClear(false);
    b.SetBtnQuick(false);
    // Without the bottom row the height is shared by ten rows: 220 / 10 = 22, and the lowest
    // starts at 9 x 22 = 198.
    EXPECT_EQ(b.ButtonRect(0, s), QRect(0, 198, 22, 22));
    EXPECT_TRUE(b.ClearRect(s).isEmpty());
}

}
