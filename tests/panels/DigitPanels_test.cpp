/*
 * Tests the two digit panels as models, with no window: clicks come in as button numbers, and
 * positions are computed for a size passed in. P3P4PanelModel holds one digit per column and
 * reports when all columns are filled; TenNumPanelModel collects digits up to a maximum, sorted
 * or, as a calculator, in typing order. The tests count the reports as well as the picks, so a
 * change in when a handler runs fails here, too.
 */
#include "panels/P3P4PanelModel.h"
#include "panels/TenNumPanelModel.h"

#include "ScriptedPrompt.h"
#include "common/platform/Random.h"

#include <gtest/gtest.h>

namespace {

std::vector<int> Values(const TSmallIntArray& list) { return list.toVector(); }

// Records the numbered clicks along with the plain ones.
class CountingP3P4 : public P3P4PanelModel {
public:
    std::vector<int> numClicks;

protected:
    // Gets the button number plus one for a digit: digit 4 in column 1 of three is button 12 and
    // arrives as 13.
    void DoNumClick(int tag) override { numClicks.push_back(tag); }
};

class P3P4Test : public ::testing::Test {
protected:
    P3P4Test()
    {
        panel.SetColumns(3);
        panel.setClickHandler([this] {
            ++clicks;
            texts << panel.PicksAsString();
        });
    }
    // Column counted from 1, as on the page.
    void Click(int digit, int column) { panel.DigitBtnClick(digit * panel.Columns() + column - 1); }

    CountingP3P4 panel;
    int clicks = 0;
    QStringList texts;   // the text at every OnClick
};

TEST_F(P3P4Test, ReportsOnceWhenEveryColumnHasItsDigit)
{
    Click(4, 1);
    Click(0, 2);
    EXPECT_EQ(clicks, 0);
    Click(7, 3);
    EXPECT_EQ(clicks, 1);
    // Picks are button numbers in rising order, while the text follows the columns: 12, 1 and 23
    // are the digits 4, 0 and 7.
    EXPECT_EQ(Values(panel.Picks()), (std::vector<int>{1, 12, 23}));
    EXPECT_EQ(panel.PicksAsString(), "4,0,7");
    EXPECT_EQ(panel.numClicks, (std::vector<int>{13, 2, 24}));

    // A fourth click clears the panel (reporting it empty) and starts again with its digit.
    Click(9, 2);
    EXPECT_EQ(texts, (QStringList{"4,0,7", ""}));
    EXPECT_EQ(panel.PicksAsString(), "9");
    EXPECT_EQ(Values(panel.Picks()), (std::vector<int>{28}));
    EXPECT_EQ(panel.ClickCount(), 1);
    Click(1, 1);
    Click(5, 3);
    EXPECT_EQ(texts.last(), "1,9,5");
}

TEST_F(P3P4Test, SecondDigitInAColumnMovesTheSelection)
{
    Click(4, 1);
    Click(6, 1);
    EXPECT_EQ(panel.PicksAsString(), "6");
    Click(6, 1);   // clicked again: up
    EXPECT_EQ(panel.PicksAsString(), "");
    Click(2, 1);
    Click(3, 2);
    Click(8, 2);
    Click(1, 3);
    // Four clicks, one report: the 8 took the place of the 3, so the third column was filled by
    // the last click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(texts, (QStringList{"2,8,1"}));
}

TEST_F(P3P4Test, WritingPicksClearAndQuick)
{
    panel.SetPicks(TSmallIntArray{23, 1, 12, 5});   // one per column; the fourth is beyond Columns
    EXPECT_EQ(panel.PicksAsString(), "4,0,7");
    EXPECT_EQ(clicks, 1);
    panel.SetPicks(TSmallIntArray{-4, 30, 2});      // off the panel: ignored
    EXPECT_EQ(Values(panel.Picks()), (std::vector<int>{2}));

    panel.ClearBtnClick();
    EXPECT_TRUE(panel.Picks().IsEmpty());
    EXPECT_EQ(panel.numClicks.back(), 30);

    // A fixed seed repeats the same twenty rounds; i % 3 is a pick's column, so the sorted list 0,
    // 1, 2 means one digit in every column.
    SeedRandom(7);
    for (int round = 0; round < 20; ++round) {
        panel.QuickPick();
        const TSmallIntArray& picks = panel.Picks();
        ASSERT_EQ(picks.Count(), 3);
        std::vector<int> columns;
        for (int i : picks)
            columns.push_back(i % 3);
        std::sort(columns.begin(), columns.end());
        EXPECT_EQ(columns, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(panel.ClickCount(), 3);
    }
    // After a quick pick the next click starts a new selection.
    int digitOfColumn2 = -1;
    for (int i : panel.Picks())
        if (i % 3 == 1)
            digitOfColumn2 = i / 3;
    // A digit other than the one selected, 9 going on to 0. Clicking the selected one could not
    // tell a new start from a deselection.
    const int other = (digitOfColumn2 + 1) % 10;
    Click(other, 2);
    EXPECT_EQ(panel.PicksAsString(), QString::number(other));
}

TEST_F(P3P4Test, ColumnsRebuildTheButtons)
{
    Click(4, 1);
    panel.SetColumns(4);
    EXPECT_EQ(panel.ButtonCount(), 40);
    EXPECT_TRUE(panel.Picks().IsEmpty());
    EXPECT_EQ(panel.ClickCount(), 0);
    panel.SetColumns(0);
    EXPECT_EQ(panel.Columns(), 1);

    // Digits run down the rows; the Clear and Quick row sits below the tenth.
    panel.SetColumns(3);
    // 110 / 3 gives columns of 36, and eleven rows in 220 are 20 high: digit 7 in the third column
    // starts at 2 * 36 = 72 and 7 * 20 = 140. Clear takes half the width of the last row.
    const QSize s(110, 220);
    EXPECT_EQ(panel.ButtonRect(3 * 7 + 2, s), QRect(72, 140, 36, 20));
    EXPECT_EQ(panel.ClearRect(s), QRect(0, 200, 55, 20));
    for (int i = 0; i < panel.ButtonCount(); ++i)
        EXPECT_EQ(panel.ButtonAt(panel.ButtonRect(i, s).center(), s), i);
    EXPECT_EQ(panel.ButtonAt(panel.QuickRect(s).center(), s), P3P4PanelModel::QuickButton);
}

// --- the key pad -----------------------------------------------------------------------------------------

class KeyPadTest : public ::testing::Test {
protected:
    KeyPadTest() { pad.setClickHandler([this] { ++clicks; }); }
    ScriptedPrompt prompt;
    TenNumPanelModel pad;
    int clicks = 0;
};

TEST_F(KeyPadTest, DigitPastTheMaximumIsRefusedWithBeep)
{
    pad.SetMaxSelected(2);
    pad.DigitBtnClick(4);
    pad.DigitBtnClick(1);
    pad.DigitBtnClick(9);
    EXPECT_EQ(Values(pad.Picks()), (std::vector<int>{1, 4}));
    // The refused digit beeps and still calls the click handler, which makes three calls for two
    // picks.
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(clicks, 3);
}

TEST_F(KeyPadTest, StripKeepsDigitsSorted)
{
    for (int d : {7, 3, 5, 3})
        pad.DigitBtnClick(d);
    EXPECT_EQ(Values(pad.Picks()), (std::vector<int>{3, 3, 5, 7}));
    EXPECT_EQ(pad.DigitsAsList(), "3,3,5,7");
    // Deletes from the sorted digits, so the 7 goes although a 3 was typed last.
    pad.DeleteLastDigit();
    EXPECT_EQ(pad.DigitsAsNumber(), 335);
    pad.SetMaxSelected(1);
    EXPECT_EQ(Values(pad.Picks()), (std::vector<int>{3}));
    pad.ClearDigits();
    EXPECT_TRUE(pad.Picks().IsEmpty());
    // Four digits, one deletion and one clearing make six; lowering the maximum cut the picks
    // without a report.
    EXPECT_EQ(clicks, 6);
    pad.DeleteLastDigit();   // nothing to delete: still reports
    EXPECT_EQ(clicks, 7);
}

TEST_F(KeyPadTest, CalculatorKeepsTypingOrderWithoutLeadingZero)
{
    pad.SetCalculatorStyle(true);
    EXPECT_FALSE(pad.SortNumbers());
    pad.SetMaxSelected(3);
    for (int d : {0, 5, 0, 2, 7})
        pad.DigitBtnClick(d);
    // The leading 0 is dropped silently, the later 0 counts, and the 7 meets a full pad, which is
    // the one beep.
    EXPECT_EQ(Values(pad.Picks()), (std::vector<int>{5, 0, 2}));
    EXPECT_EQ(pad.DigitsAsNumber(), 502);
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(pad.Caption(TenNumPanelModel::BackButton), "Back");

    int hides = 0;
    pad.setHideHandler([&] { ++hides; });
    pad.ButtonClick(TenNumPanelModel::EnterButton);
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(pad.Picks().IsEmpty());
}

TEST_F(KeyPadTest, WritingPicksFollowsTheSortSwitch)
{
    pad.SetPicks(TSmallIntArray{9, 2, 2});
    EXPECT_EQ(Values(pad.Picks()), (std::vector<int>{2, 2, 9}));
    pad.SetSortNumbers(false);
    pad.SetPicks(TSmallIntArray{9, 2});
    EXPECT_EQ(Values(pad.Picks()), (std::vector<int>{9, 2}));
    // The two SetPicks calls report; switching the sorting does not.
    EXPECT_EQ(clicks, 2);
}

TEST_F(KeyPadTest, Layouts)
{
    const QSize strip(300, 25);
    // The strip has twelve cells of 25, with the Clear button in the last.
    EXPECT_EQ(pad.ButtonRect(TenNumPanelModel::ClearButton, strip), QRect(275, 0, 25, 25));
    EXPECT_EQ(pad.ButtonAt(QPoint(10, 10), strip), 0);
    EXPECT_FALSE(pad.IsButtonVisible(TenNumPanelModel::EnterButton));
    EXPECT_EQ(pad.Caption(TenNumPanelModel::ClearButton), "C");

    pad.SetCalculatorStyle(true);
    const QSize square(100, 100);
    EXPECT_EQ(pad.ButtonRect(TenNumPanelModel::BackButton, square), QRect(50, 50, 50, 25));
    EXPECT_EQ(pad.ButtonRect(TenNumPanelModel::ClearButton, square), QRect(0, 75, 50, 25));
    EXPECT_EQ(pad.ButtonRect(TenNumPanelModel::EnterButton, square), QRect(50, 75, 50, 25));
    for (int b = 0; b < TenNumPanelModel::ButtonCount; ++b)
        EXPECT_EQ(pad.ButtonAt(pad.ButtonRect(b, square).center(), square), b);
    EXPECT_EQ(pad.CaptionFontSize(9, square), 8);   // 0.32 x 25
}

}
