/*
 * Sends real mouse events to the shown panels and checks the picks, signals and beeps that follow.
 * Click points are taken from each panel's own button rectangles at its current size, so a panel
 * must be given its size and shown before a point is worked out. The boards run in three layouts,
 * and further tests cover the rules for a press and release, the sheet that passes on its boards'
 * clicks, the digit panel and the keypad in its two styles.
 */
#include "panels/ui/P3P4Panel.h"
#include "panels/ui/TenNumPanel.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"

#include "ScriptedPrompt.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The size is set before the window is shown, and tests ask for button rectangles only afterwards.
// A failed ASSERT here ends this helper, not the test that called it.
template <typename W>
void ShowAt(W& w, QSize size)
{
    w.resize(size);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// A 1..49 board of seven columns that takes variable numbers, in each of its layouts.
class BoardClicks : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        board.SetFields(49);
        board.SetColumns(7);
        board.SetAcceptVariable(true);
        // Parameter 0 leaves both flags off, 1 turns on the first and 2 the second, so they are
        // never on together.
        board.SetTranspose(GetParam() == 1);
        board.SetInvTranspose(GetParam() == 2);
        ShowAt(board, QSize(280, 360));
    }
    // Goes from the number to its button and then to the button's place, so the same test hits the
    // right cell whichever way the layout orders the numbers.
    QPoint CentreOf(int number) const { return board.ButtonRect(board.ButtonOfNumber(number), board.size()).center(); }

    ScriptedPrompt prompt;
    TTicketPanel board;
};

TEST_P(BoardClicks, LeftAndRightClickToggleTheNumberUnderTheMouse)
{
    // Made after SetUp, so signals from the board's settings are not counted.
    QSignalSpy changed(&board, &TTicketPanel::OnClick);
    QTest::mouseClick(&board, Qt::LeftButton, {}, CentreOf(17));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(board.PicksAsString(), "17");

    // The right button marks variable picks, which are kept apart from the regular ones: 17 stays
    // as it was.
    QTest::mouseClick(&board, Qt::RightButton, {}, CentreOf(23));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(board.VarPicksAsString(), "23");
    EXPECT_EQ(board.PicksAsString(), "17");

    // Again: both go back.
    QTest::mouseClick(&board, Qt::LeftButton, {}, CentreOf(17));
    QTest::mouseClick(&board, Qt::RightButton, {}, CentreOf(23));
    EXPECT_EQ(changed.count(), 4);
    EXPECT_TRUE(board.Picks().IsEmpty());
    EXPECT_TRUE(board.VarPicks().IsEmpty());
    EXPECT_EQ(prompt.beeps(), 0);
}

TEST_P(BoardClicks, RefusedRightClickOnlyBeeps)
{
    QTest::mouseClick(&board, Qt::LeftButton, {}, CentreOf(30));
    // 30 is already a regular pick and this board was not told to allow duplicates, so the right
    // click changes neither list.
    QTest::mouseClick(&board, Qt::RightButton, {}, CentreOf(30));
    EXPECT_EQ(prompt.beeps(), 1);
    EXPECT_EQ(board.PicksAsString(), "30");
    EXPECT_TRUE(board.VarPicks().IsEmpty());
}

TEST_P(BoardClicks, ClearAndQuickButtons)
{
    QSignalSpy changed(&board, &TTicketPanel::OnClick);
    QTest::mouseClick(&board, Qt::LeftButton, {}, board.QuickRect(board.size()).center());
    EXPECT_EQ(board.Picks().Count(), 6);
    QTest::mouseClick(&board, Qt::LeftButton, {}, board.ClearRect(board.size()).center());
    EXPECT_TRUE(board.Picks().IsEmpty());
    // One notice for Quick and one for Clear, however many picks each of them changes.
    EXPECT_EQ(changed.count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BoardClicks, ::testing::Values(0, 1, 2));

TEST(BoardWidget, PressAndReleaseOnDifferentNumbersPicksNothing)
{
    TTicketPanel board;
    ShowAt(board, QSize(220, 440));
    const QPoint a = board.ButtonRect(0, board.size()).center();
    const QPoint b = board.ButtonRect(1, board.size()).center();
    // Pressing on one cell and letting go on its neighbour lets the user back out of a click.
    QTest::mousePress(&board, Qt::LeftButton, {}, a);
    QTest::mouseRelease(&board, Qt::LeftButton, {}, b);
    EXPECT_TRUE(board.Picks().IsEmpty());
}

// The boards and pads share their mouse handling: a press and a release on different cells click nothing, a
// right press never clicks a digit, and a press outside the digit panel's buttons is told to its owner.
TEST(CellWidgets, OnlyAPressAndReleaseOnOneCellClicksIt)
{
    TP3P4Panel panel;
    panel.SetColumns(3);
    ShowAt(panel, QSize(152, 300));   // three columns of 50: a strip on the right holds no digit
    QSignalSpy digits(&panel, &TP3P4Panel::OnNumClick);
    QSignalSpy outside(&panel, &TP3P4Panel::OnMouseDown);
    const QPoint first = panel.ButtonRect(0, panel.size()).center();
    QTest::mousePress(&panel, Qt::LeftButton, {}, first);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, panel.ButtonRect(4, panel.size()).center());
    // A right click on a digit is neither a digit click nor a click outside the buttons, so both
    // spies stay at 0.
    QTest::mouseClick(&panel, Qt::RightButton, {}, first);
    EXPECT_EQ(digits.count(), 0);
    EXPECT_EQ(outside.count(), 0);
    std::optional<QPoint> gap;   // a point between the buttons
    // Scans row by row for the first point that belongs to no button, rather than fixing one that
    // a change of layout could move onto a digit. Both loops stop once it is found.
    for (int y = 0; y < panel.height() && !gap; ++y)
        for (int x = 0; x < panel.width() && !gap; ++x)
            if (panel.ButtonAt(QPoint(x, y), panel.size()) == TP3P4Panel::NoButton)
                gap = QPoint(x, y);
    // The point is read through *gap below, which is undefined when the optional is empty.
    ASSERT_TRUE(gap.has_value());
    QTest::mouseClick(&panel, Qt::RightButton, {}, *gap);
    ASSERT_EQ(outside.count(), 1);
    // The first at(0) is the first signal caught, the second its first argument, the mouse button.
    EXPECT_EQ(outside.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);

    TTenNumPanel pad;
    ShowAt(pad, QSize(300, 25));
    QTest::mousePress(&pad, Qt::LeftButton, {}, pad.ButtonRect(3, pad.size()).center());
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, pad.ButtonRect(5, pad.size()).center());
    EXPECT_TRUE(pad.DigitsAsList().isEmpty());
    // A double click: press, release, double-click press, release; the second press counts as a click.
    const QPoint three = pad.ButtonRect(3, pad.size()).center();
    QTest::mouseClick(&pad, Qt::LeftButton, {}, three);
    QTest::mouseDClick(&pad, Qt::LeftButton, {}, three);
    QTest::mouseRelease(&pad, Qt::LeftButton, {}, three);
    // The same digit may be entered twice; a second click adds it again and does not take it back.
    EXPECT_EQ(pad.DigitsAsList(), "3,3");
}

TEST(SheetWidget, ClickOnABoardIsTheSheetsClick)
{
    TTicketSheet sheet;
    sheet.SetFields(49);
    sheet.SetMaxSelected(6);
    sheet.SetPnlColumns(7);
    sheet.SetMaxPanels(5);
    sheet.SetRows(1);
    ShowAt(sheet, QSize(900, 330));
    QSignalSpy changed(&sheet, &TTicketSheet::OnClick);

    TTicketPanel* third = sheet.BoardPanel(2);
    ASSERT_TRUE(third->isVisible());
    // The event goes to the board itself, so the point is in the board's coordinates, not the
    // sheet's.
    QTest::mouseClick(third, Qt::LeftButton, {}, third->ButtonRect(third->ButtonOfNumber(12), third->size()).center());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(third->PicksAsString(), "12");
    EXPECT_EQ(sheet.PicksAsString(), "12");
    // The boards sit where the sheet's layout puts them.
    const QRect area = sheet.contentsRect();
    // BoardRect counts from the corner of the area it is given, so it is moved to where the
    // sheet's contents begin inside its frame.
    EXPECT_EQ(third->geometry(), sheet.BoardRect(2, area.size()).translated(area.topLeft()));
}

TEST(SheetWidget, ResizingADigitSheetKeepsItsPicks)
{
    TTicketSheet sheet;
    sheet.SetMinField(0);
    sheet.SetFields(29);
    sheet.SetMaxSelected(3);
    sheet.SetPnlColumns(3);
    sheet.SetMaxPanels(4);
    sheet.SetIsP34Type(true);
    ShowAt(sheet, QSize(500, 300));
    // Column numbers for two boards of three picks: digits 4, 0, 7 and then 1, 2, 3. The other two
    // boards stay empty and add nothing to the list read back.
    sheet.SetPicks(TSmallIntArray{4, 10, 27, 1, 12, 23});
    sheet.resize(640, 360);
    // Lets the event loop run, so layout work still waiting after the resize is done before the
    // picks are read.
    QTest::qWait(1);
    EXPECT_EQ(sheet.Picks().toVector(), (std::vector<int>{4, 10, 27, 1, 12, 23}));
}

TEST(P3P4Widget, ThreeClicksMakeOnePick)
{
    TP3P4Panel panel;
    panel.SetColumns(3);
    ShowAt(panel, QSize(150, 300));
    QSignalSpy complete(&panel, &TP3P4Panel::OnClick);
    QSignalSpy digits(&panel, &TP3P4Panel::OnNumClick);
    // A button's index is digit * 3 + column, so these are 12, 1 and 23: digit 4 in the first
    // column, 0 in the second and 7 in the third.
    for (int index : {4 * 3 + 0, 0 * 3 + 1, 7 * 3 + 2})
        QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.ButtonRect(index, panel.size()).center());
    // OnNumClick comes with each digit, but OnClick only once the third column has its digit.
    EXPECT_EQ(complete.count(), 1);
    EXPECT_EQ(digits.count(), 3);
    EXPECT_EQ(panel.PicksAsString(), "4,0,7");
}

TEST(KeyPadWidget, DigitPastTheMaximumBeeps)
{
    ScriptedPrompt prompt;
    TTenNumPanel pad;
    pad.SetMaxSelected(2);
    ShowAt(pad, QSize(300, 25));
    QSignalSpy changed(&pad, &TTenNumPanel::OnClick);
    for (int digit : {8, 2, 5})
        QTest::mouseClick(&pad, Qt::LeftButton, {}, pad.ButtonRect(digit, pad.size()).center());
    // The 5 is refused because two digits are the maximum. The list does not keep the order of the
    // clicks: 8 came before 2.
    EXPECT_EQ(pad.DigitsAsList(), "2,8");
    EXPECT_EQ(prompt.beeps(), 1);
    // The refused digit still sends OnClick, so a listener cannot take the signal as proof that
    // the picks changed.
    EXPECT_EQ(changed.count(), 3);
}

TEST(KeyPadWidget, CalculatorEnterHidesThePad)
{
    TTenNumPanel pad;
    pad.SetCalculatorStyle(true);
    ShowAt(pad, QSize(100, 100));
    QSignalSpy hidden(&pad, &TTenNumPanel::OnHide);
    QTest::mouseClick(&pad, Qt::LeftButton, {}, pad.ButtonRect(7, pad.size()).center());
    // Read before Enter is clicked, because afterwards the pad is hidden and its picks are empty.
    EXPECT_EQ(pad.DigitsAsNumber(), 7);
    QTest::mouseClick(&pad, Qt::LeftButton, {},
                      pad.ButtonRect(TenNumPanelModel::EnterButton, pad.size()).center());
    EXPECT_EQ(hidden.count(), 1);
    EXPECT_FALSE(pad.isVisible());
    EXPECT_TRUE(pad.Picks().IsEmpty());
}

}
