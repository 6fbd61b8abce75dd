/*
 * Checks how numbers become marks on a paper slip, from stored layout texts to device pixels. Most
 * tests write a layout into the settings with writeLayout, plan a slip, then compare the marks
 * with rectangles worked out by hand, sorted because the planning order is not under test. The
 * current game, the linked game and the settings are shared state that the planner reads, so they
 * must be in place before the plan is made. Other tests cover the test print, the panels of a
 * linked game, and layouts that are refused with messages.
 */
#include "ScriptedPrompt.h"
#include "SlipTestSupport.h"

#include "slipprint/SlipMarking.h"
#include "slipprint/SlipPlan.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <limits>

using namespace SlipTest;

namespace {
// No printer offset, so at this resolution the expected positions are the pixel constants of
// SlipTestSupport.h unchanged.
const DeviceResolution At300{300, 300, 0, 0};

class SlipPlanTest : public ::testing::Test {
protected:
    // The tests change global games and stored settings, so each must start from the clean 6/49
    // state or it would see what the one before it left.
    void SetUp() override { resetGame(); }
};

// Orders by row, then column, so two lists with the same boxes compare equal whatever order the
// marks were planned in. Both sides of a comparison must go through it.
QList<QRect> sorted(QList<QRect> rects)
{
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        return std::make_tuple(a.y(), a.x(), a.width()) < std::make_tuple(b.y(), b.x(), b.width());
    });
    return rects;
}

// Keeps the marks that belong to a panel: the cash box has a negative panel and is left out, as is
// the ticket text. The linked flag picks either the main panels or those of the linked game, never
// both.
QList<QRect> boxMarks(const SlipPlan& plan, bool linked = false)
{
    QList<QRect> rects;
    for (const SlipMark& m : plan.marks)
        if (m.kind != SlipMark::Kind::Text && m.panel >= 0 && m.linked == linked)
            rects << m.box;
    return sorted(rects);
}

// The result points into the plan passed in, so that plan must be a named object that outlives the
// pointer. It is null when the slip has no text.
const SlipMark* findText(const SlipPlan& plan)
{
    for (const SlipMark& m : plan.marks)
        if (m.kind == SlipMark::Kind::Text)
            return &m;
    return nullptr;
}

// The numbers are one flat list, cut into panels of perPanel numbers: {1, 5, 6} with 3 a panel
// fills one panel, with 1 a panel it fills three.
SlipPlan planSlip(const TSmallIntArray& numbers, int perPanel, const DeviceResolution& res = At300,
                  const TSmallIntArray* bonus = nullptr, const QString& text = QString())
{
    const std::optional<SlipPlan> plan =
        PlanNumbersOnTickets(numbers, bonus, text, perPanel, QString::fromLatin1(Printer), res);
    // An ASSERT cannot be used in a function that returns a value. A refused plan is therefore
    // recorded as a failure and replaced by an empty one, and the caller goes on.
    EXPECT_TRUE(plan.has_value());
    return plan.value_or(SlipPlan());
}
}

TEST_F(SlipPlanTest, LengthsAreTruncatedToDevicePixels)
{
    // 38 mm is 448.8 pixels at 300 dpi, and the fraction is dropped, not rounded.
    EXPECT_EQ(InchesToPixels(38 / 25.4, 300), 448);
    EXPECT_EQ(InchesToPixels(4.318 / 25.4, 300), 51);   // 0.17 inch exactly: not a hair under
    EXPECT_EQ(InchesToPixels(1.75 / 25.4, 300), 20);
    // The allowance for a hair under a whole pixel follows the sign.
    EXPECT_EQ(InchesToPixels(-0.25, 300), -75);
    // Division may leave this a hair short of -75, and plain truncation would then give -74.
    EXPECT_EQ(InchesToPixels(-6.35 / 25.4, 300), -75);
    // Truncation goes towards zero: -448.8 becomes -448, not -449.
    EXPECT_EQ(InchesToPixels(-38 / 25.4, 300), -448);
    // A length no device can hold is refused, never converted.
    for (const double huge : {1e19, -1e19, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()})
        EXPECT_EQ(InchesToPixels(huge, 300), 0) << huge;

    // The layout holds inches, hence the division of each millimetre value by 25.4.
    TSlipLayout l;
    l.Top = 38 / 25.4;
    l.Left = 15.5 / 25.4;
    l.BoxHeight = 1.75 / 25.4;
    l.BoxWidth = 3.75 / 25.4;
    // The resolution is dpi across, dpi down, then the offset across and down. Unequal values show
    // up a mix-up of the axes: 38 mm is 897 pixels down at 600 dpi less 20, and 15.5 mm is 183
    // pixels across at 300 dpi less 10.
    const DeviceLayout d = LayoutToDevicePixels(l, DeviceResolution{300, 600, 10, 20});
    EXPECT_EQ(d.Top, 897 - 20);
    EXPECT_EQ(d.Left, 183 - 10);
    EXPECT_EQ(d.BoxHeight, 41);   // sizes keep the printer's offset out
    EXPECT_EQ(d.BoxWidth, 44);
}

TEST_F(SlipPlanTest, TheXOfABoxHasTwelveCorners)
{
    const QPolygon x = CrossOutline(100, 200, 44, 20);
    // The corners run clockwise from the top left. The arms are 8 pixels wide at the box edge and
    // meet around the centre (122, 210), with the notches 4 pixels away from it on each side.
    // QPolygon compares point by point, so the starting corner and the direction count too.
    const QPolygon expected({QPoint(100, 200), QPoint(108, 200), QPoint(122, 206), QPoint(136, 200), QPoint(144, 200),
                             QPoint(126, 210), QPoint(144, 220), QPoint(136, 220), QPoint(122, 214), QPoint(108, 220),
                             QPoint(100, 220), QPoint(118, 210)});
    EXPECT_EQ(x, expected);
}

// Each row of the table changes the stored order, the offset, the game or the resolution, and
// names the boxes that must be marked. In the default order number n goes to column 9 - (n - 1) /
// 5 and row (n - 1) % 5, counted from 0, so 6 lands in column 8, row 0.
TEST_F(SlipPlanTest, NumbersMarkTheirBoxes)
{
    struct Case {
        const char* name;
        int panelsAcross, panelsDown;
        QMap<QString, QString> stored;
        // The cases treat one below this value as filler: 0 when the lowest number is 1, and -1
        // when it is 0.
        int minValue;
        QString gameName;
        TSmallIntArray numbers;
        // Decides which panel a number falls in. In the filler case 7 is the fourth number with 3
        // a panel, so it belongs to the second panel, the lower one of the right column.
        int perPanel;
        DeviceResolution res;
        QList<QRect> expected;
    };
    const QString game = QString::fromLatin1(Game);
    // In the skip chain the pair with the highest bound reached gives the shift: 30 is past 26 but
    // not 34, so it moves 2 boxes to box 32, which is column 3, row 1. In the panel order cases
    // each number stands in a different row of its panel, so a swapped panel shows up.
    const Case cases[] = {
        {"Top To Bottom: 1 tops the rightmost column, 5 ends it, 6 tops the next", 1, 5, {}, 1, game, {1, 5, 6}, 3,
         At300, {boxRect(0, 0, 9, 0), boxRect(0, 0, 9, 4), boxRect(0, 0, 8, 0)}},
        {"Right To Left: 11 is the rightmost box of the second row", 1, 5, {{"BoxesGoDown", "1"}}, 1, game,
         {1, 2, 11}, 3, At300, {boxRect(0, 0, 9, 0), boxRect(0, 0, 8, 0), boxRect(0, 0, 9, 1)}},
        {"Left To Right: rows from the left", 1, 5, {{"BoxesGoDown", "0"}, {"BoxesGoUp", "1"}}, 1, game, {1, 11}, 2,
         At300, {boxRect(0, 0, 0, 0), boxRect(0, 0, 0, 1)}},
        {"Right To Left, first box 3", 1, 5, {{"BoxesGoDown", "1"}, {"FNameOffset", "3"}}, 1, game, {1}, 1, At300,
         {boxRect(0, 0, 7, 0)}},
        {"Top To Bottom, first box 3", 1, 5, {{"FNameOffset", "3"}}, 1, game, {1}, 1, At300, {boxRect(0, 0, 9, 2)}},
        {"the filler marks nothing", 2, 2, {}, 1, game, {0, 0, 0, 7, 0, 0}, 3, At300, {boxRect(1, 1, 8, 1)}},
        {"lowest number 0 marks box 1", 1, 5, {}, 0, game, {0, 9, -1}, 3, At300,
         {boxRect(0, 0, 9, 0), boxRect(0, 0, 8, 4)}},
        {"a skip chain", 1, 5, {{"SetOfPrintBoxesToSkip", "42=4,34=3,26=2,18=1"}}, 1, game, {20, 30, 45}, 3, At300,
         {boxRect(0, 0, 5, 0), boxRect(0, 0, 3, 1), boxRect(0, 0, 0, 3)}},
        {"panels Top to Bottom: down each column from the rightmost", 2, 2, {}, 1, game, {1, 2, 3, 4}, 1, At300,
         {boxRect(1, 0, 9, 0), boxRect(1, 1, 9, 1), boxRect(0, 0, 9, 2), boxRect(0, 1, 9, 3)}},
        {"panels Right To Left: along each row from the rightmost", 2, 2, {{"PanelsGoDown", "1"}}, 1, game,
         {1, 2, 3, 4}, 1, At300,
         {boxRect(1, 0, 9, 0), boxRect(0, 0, 9, 1), boxRect(1, 1, 9, 2), boxRect(0, 1, 9, 3)}},
        {"panels beyond the numbers stay blank", 2, 2, {}, 1, game, {1, 2}, 1, At300,
         {boxRect(1, 0, 9, 0), boxRect(1, 1, 9, 1)}},
        {"the Israel Lotto panel rows", 1, 6, {}, 1, QStringLiteral("Israel Lotto"), {1, 1, 1, 1, 1, 1}, 1, At300,
         {QRect(Left + 675, Top, BoxW, BoxH), QRect(Left + 675, Top + 295, BoxW, BoxH),
          QRect(Left + 675, Top + 2 * (295 - 22), BoxW, BoxH), QRect(Left + 675, Top + 3 * (295 - 15 - 2), BoxW, BoxH),
          QRect(Left + 675, Top + 4 * (295 - 22), BoxW, BoxH),
          QRect(Left + 675, Top + 5 * (295 - 22 + 10), BoxW, BoxH)}},
        {"300 x 600 dpi", 1, 5, {}, 1, game, {1, 5}, 2, DeviceResolution{300, 600, 0, 0},
         {QRect(Left + 675, 897, BoxW, 41), QRect(Left + 675, 897 + 4 * 91, BoxW, 41)}},
    };
    for (const Case& c : cases) {
        // Must come before the minimum and the layout are set, since it puts the minimum back to 1
        // and empties the settings. Without it the stored orders of one case would leak into the
        // next.
        resetGame(c.gameName);
        CurrentGame.MinValue = c.minValue;
        StoredLayout s;
        s.panelsAcross = c.panelsAcross;
        s.panelsDown = c.panelsDown;
        s.extra = c.stored;
        writeLayout(c.gameName, Printer, s);
        const SlipPlan plan = planSlip(c.numbers, c.perPanel, c.res);
        EXPECT_EQ(boxMarks(plan), sorted(c.expected)) << c.name;
        // boxMarks drops text and the cash box, so all the marks are looked at here: with no X
        // setting and no ticket text, nothing but blocks may appear.
        for (const SlipMark& m : plan.marks)
            EXPECT_EQ(m.kind, SlipMark::Kind::Block) << c.name;
    }
}

TEST_F(SlipPlanTest, XMarksFollowTheBox)
{
    StoredLayout s;
    s.extra[QStringLiteral("MarkIsX")] = QStringLiteral("1");
    writeLayout(Game, Printer, s);
    const SlipPlan plan = planSlip({1}, 1);
    // Stops the test here if the count is wrong, as the lines below index the first mark.
    ASSERT_EQ(plan.marks.size(), 1u);
    EXPECT_EQ(plan.marks[0].kind, SlipMark::Kind::Cross);
    // With two panels across, the first panel is the right-hand one, so number 1 lies at x = 183 +
    // 826 + 675 = 1684.
    const QRect box = boxRect(1, 0, 9, 0);
    EXPECT_EQ(plan.marks[0].outline, CrossOutline(box.x(), box.y(), BoxW, BoxH));
}

TEST_F(SlipPlanTest, CashBoxAndTicketTextOncePerSlip)
{
    struct Case {
        const char* name;
        QString printTicket, ticketTop;
        bool text;
    };
    // The ticket text needs both its switch and a top distance other than 0. The cash box is
    // expected in each case, whatever becomes of the text.
    const Case cases[] = {
        {"both places set", "1", "80", true},
        {"ticket place 0 writes nothing", "1", "0", false},
        {"ticket text switched off writes nothing", "0", "80", false},
    };
    for (const Case& c : cases) {
        resetGame();
        StoredLayout s;
        s.extra[QStringLiteral("MarkCashAnnuity")] = QStringLiteral("1");
        s.extra[QStringLiteral("MarkIsX")] = QStringLiteral("1");
        s.extra[QStringLiteral("PrintTicketNumber")] = c.printTicket;
        s.extraPrinter[QStringLiteral("edBTopX")] = QStringLiteral("10");
        s.extraPrinter[QStringLiteral("edBLeftX")] = QStringLiteral("20");
        s.extraPrinter[QStringLiteral("edbTopTickNo")] = c.ticketTop;
        s.extraPrinter[QStringLiteral("edbLeftTickNo")] = QStringLiteral("30");
        writeLayout(Game, Printer, s);
        // Four panels are filled, so a cash box or a text planned per panel would be counted four
        // times.
        const SlipPlan plan = planSlip({1, 2, 3, 4}, 1, At300, nullptr, QStringLiteral("Tickets(1 / 3)"));

        int cash = 0;
        int texts = 0;
        for (const SlipMark& m : plan.marks) {
            // The text is told apart by its kind, so a negative panel alone is not taken as the
            // cash box.
            if (m.panel < 0 && m.kind == SlipMark::Kind::Block) {
                ++cash;
                EXPECT_EQ(m.box, QRect(236, 118, BoxW, BoxH)) << c.name;   // 20 mm, 10 mm; a block even with X
            }
            if (m.kind == SlipMark::Kind::Text) {
                ++texts;
                EXPECT_EQ(m.text, QStringLiteral("Tickets(1 / 3)"));
                // 30 mm across is 354.3 pixels and 80 mm down is 944.9, both truncated.
                EXPECT_EQ(m.box.topLeft(), QPoint(354, 944));
            }
        }
        EXPECT_EQ(cash, 1) << c.name;
        EXPECT_EQ(texts, c.text ? 1 : 0) << c.name;
    }
}

TEST_F(SlipPlanTest, TheTestPrintMarksEveryBox)
{
    StoredLayout s;
    s.extra[QStringLiteral("PrintTicketNumber")] = QStringLiteral("1");
    s.extraPrinter[QStringLiteral("edbTopTickNo")] = QStringLiteral("80");
    s.extraPrinter[QStringLiteral("edbLeftTickNo")] = QStringLiteral("30");
    writeLayout(Game, Printer, s);
    SlipPrintJob job;
    job.Layout = ReadSlipLayout(RegSettings(), Game, Printer);
    job.NumbersPerPanel = 6;
    // The job carries its own layout, read beforehand. The second argument asks for the linked
    // game's panels as well, and here it is off.
    const SlipPlan plan = PlanTestPrint(job, false, Printer, At300);

    // 2 x 2 panels of 10 x 5 boxes make 200 marks, although the job has only 6 numbers a panel.
    QList<QRect> all;
    for (int pc = 0; pc < 2; ++pc)
        for (int pr = 0; pr < 2; ++pr)
            for (int c = 0; c < 10; ++c)
                for (int r = 0; r < 5; ++r)
                    all << boxRect(pc, pr, c, r);
    EXPECT_EQ(boxMarks(plan), sorted(all));
    const SlipMark* text = findText(plan);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, QStringLiteral("1/1 (Test)"));
}

namespace {
// The open game has a Powerball-style bonus printed on the panels of its linked game "Mega Ball": 2 x 2
// panels of 5 x 5 boxes whose first box lies 100 mm down (1181 pixels).
void setUpLinkedGame(const QString& linkedName)
{
    // The flag and the name go together: the tests below expect no linked marks once the flag is
    // off, even with a bonus list passed in.
    CurrentGame.BonusIsPB = true;
    CurrentGame.LinkedGameName = linkedName;
    TGame& l = LinkedGame;
    l.GameName = linkedName;
    l.Selection = 1;
    l.MinValue = 1;
    l.MaxNumber = 25;
    l.Panels = 4;
    l.TicketRows = 2;
    StoredLayout s;
    s.boxesAcross = 5;
    s.boxesDown = 5;
    s.top = QStringLiteral("100");
    // Stored under the linked game's own name, so the open game's layout is untouched. A test may
    // write another layout under that name afterwards to replace this one.
    writeLayout(linkedName, Printer, s);
}
constexpr int LinkedTop = 1181;
}

TEST_F(SlipPlanTest, BonusNumbersMarkTheLinkedGamesPanels)
{
    writeLayout(Game, Printer, StoredLayout());
    setUpLinkedGame(QStringLiteral("Mega Ball"));
    // One bonus number goes to each linked panel. Panels are taken from the right, so 7 marks the
    // right panel and 12 the left; in rows of 5, 7 is box 2 of the second row, which is column 3
    // counted from the left.
    const TSmallIntArray bonus{7, 12};
    const SlipPlan plan = planSlip({1, 2, 3, 4}, 1, At300, &bonus);

    // Its own defaults: panels along the rows, numbers along the rows from the right (7 and 12 are the second
    // box from the right of rows 2 and 3).
    const QList<QRect> expected{QRect(Left + PanelHP + 3 * BoxHP, LinkedTop + BoxVP, BoxW, BoxH),
                                QRect(Left + 3 * BoxHP, LinkedTop + 2 * BoxVP, BoxW, BoxH)};
    EXPECT_EQ(boxMarks(plan, true), sorted(expected));
    EXPECT_EQ(boxMarks(plan).size(), 4);
    // Planning also leaves the linked panel's width in the shared LinkedGame record.
    EXPECT_EQ(LinkedGame.LinkedBoxesAcross, 5);

    // Without the bonus kind, or without a usable linked layout, only the main panels are marked.
    CurrentGame.BonusIsPB = false;
    EXPECT_TRUE(boxMarks(planSlip({1}, 1, At300, &bonus), true).isEmpty());
    // Switched on again first, or the last check would pass because of the flag and not because of
    // the missing margin.
    CurrentGame.BonusIsPB = true;
    RegSettings().DeleteKey(GamePrinterSection(QStringLiteral("Mega Ball"), Printer), QStringLiteral("edBTop"));
    EXPECT_TRUE(boxMarks(planSlip({1}, 1, At300, &bonus), true).isEmpty());
}

TEST_F(SlipPlanTest, TheTestPrintBendsTheLinkedPanelsAsThePrintDoes)
{
    writeLayout(Game, Printer, StoredLayout());
    // The name is in capitals here, and the panel rows must still be bent.
    setUpLinkedGame(QStringLiteral("ISRAEL LOTTO"));
    StoredLayout s;
    s.panelsAcross = 1;
    s.panelsDown = 5;
    s.boxesAcross = 5;
    s.boxesDown = 5;
    s.top = QStringLiteral("100");
    // Replaces the 2 x 2 layout that setUpLinkedGame stored. The panel counts in the game record
    // are changed below to match it.
    writeLayout(QStringLiteral("ISRAEL LOTTO"), Printer, s);
    LinkedGame.Panels = 5;
    LinkedGame.TicketRows = 1;

    // Rows 2 and 4 (the first and second such rows): p - bvp + (bvp div (i + 1)) x m.
    const QList<int> tops{LinkedTop, LinkedTop + PanelVP, LinkedTop + 2 * (PanelVP - BoxVP + 15),
                          LinkedTop + 3 * PanelVP, LinkedTop + 4 * (PanelVP - BoxVP + 9 * 2)};
    // Box 1 stands for its whole panel. The test print marks all boxes, and this filter brings it
    // down to one value a panel, so it can be compared with a slip whose bonus numbers are all 1.
    const auto panelTops = [](const SlipPlan& plan) {
        QList<int> t;
        for (const SlipMark& m : plan.marks)
            if (m.linked && m.boxIndex == 1)   // the top box of the rightmost column
                t << m.box.y();
        std::sort(t.begin(), t.end());
        return t;
    };

    const TSmallIntArray bonus{1, 1, 1, 1, 1};
    EXPECT_EQ(panelTops(planSlip({1}, 1, At300, &bonus)), tops);

    SlipPrintJob job;
    job.Layout = ReadSlipLayout(RegSettings(), Game, Printer);
    job.NumbersPerPanel = 6;
    EXPECT_EQ(panelTops(PlanTestPrint(job, true, Printer, At300)), tops);
    // Without the request for linked panels the test print must leave them out, even though the
    // linked game is set up.
    EXPECT_TRUE(panelTops(PlanTestPrint(job, false, Printer, At300)).isEmpty());
}

// A stored order wins over the game's flag, and a missing one falls back to it. Right To Left is
// looked at before Left To Right, and Top To Bottom is what remains when neither is on.
TEST_F(SlipPlanTest, BoxOrderNotStoredTakesTheGamesFlags)
{
    struct Case {
        const char* name;
        QMap<QString, QString> stored;
        bool numsGoDown, rotateNum;
        // Number 1 alone cannot tell Right To Left from Top To Bottom, as both mark the top right
        // box. Number 11 parts them: second row of column 9, or top of column 7.
        QList<QRect> expected;   // numbers 1 and 11
    };
    const QList<QRect> leftToRight{boxRect(0, 0, 0, 0), boxRect(0, 0, 0, 1)};
    const QList<QRect> rightToLeft{boxRect(0, 0, 9, 0), boxRect(0, 0, 9, 1)};
    const QList<QRect> topToBottom{boxRect(0, 0, 9, 0), boxRect(0, 0, 7, 0)};
    const Case cases[] = {
        {"Right To Left stored off, Left To Right not stored: the game's RotateNum", {{"BoxesGoDown", "0"}}, true,
         true, leftToRight},
        {"nothing stored, the game Left To Right", {}, false, true, leftToRight},
        {"nothing stored, the game Right To Left", {}, true, true, rightToLeft},
        {"Right To Left stored off, the game Right To Left only", {{"BoxesGoDown", "0"}}, true, false, topToBottom},
        {"Left To Right stored off", {{"BoxesGoDown", "0"}, {"BoxesGoUp", "0"}}, false, true, topToBottom},
    };
    for (const Case& c : cases) {
        resetGame();
        // Set after resetGame, which starts the game record afresh.
        CurrentGame.NumsGoDown = c.numsGoDown;
        CurrentGame.RotateNum = c.rotateNum;
        StoredLayout s;
        s.panelsAcross = 1;
        s.panelsDown = 5;
        s.extra = c.stored;
        writeLayout(Game, Printer, s);
        EXPECT_EQ(boxMarks(planSlip({1, 11}, 2)), sorted(c.expected)) << c.name;
    }
}

TEST_F(SlipPlanTest, EveryPanelOfAPrintRunsSlipIsPrinted)
{
    // Print runs fill TicketLayoutPanels panels per slip; the slip must hold as many.
    struct Case {
        int across, down;
    };
    for (const Case& c : {Case{3, 7}, Case{2, 2}, Case{1, 20}, Case{4, 6}, Case{21, 1}}) {
        resetGame();
        StoredLayout s;
        s.panelsAcross = c.across;
        s.panelsDown = c.down;
        writeLayout(Game, Printer, s);
        // Asked after the layout is stored, as the answer comes from the settings.
        const int panels = TicketLayoutPanels(RegSettings(), CurrentGame);
        EXPECT_LE(panels, MaxSlipPanels);
        TSmallIntArray numbers;
        // The remainder keeps the numbers within 1 to 49. None is filler, so each panel must give
        // exactly one mark.
        for (int p = 0; p < panels; ++p)
            numbers.Add(1 + p % 49);
        EXPECT_EQ(boxMarks(planSlip(numbers, 1)).size(), panels) << c.across << " x " << c.down;
        // SlipLayout is shared, so it is read only after the plan for this case has been made.
        EXPECT_EQ(SlipLayout.PanelsAcross * SlipLayout.PanelsDown, panels) << c.across << " x " << c.down;
    }
}

TEST_F(SlipPlanTest, ANegativePitchIsTruncatedTowardsZeroWithItsAllowance)
{
    StoredLayout s;
    s.panelsAcross = 2;
    s.panelsDown = 1;
    // The second panel column lies to the left of the first: its number 1 is at x = 183 - 75 + 675
    // = 783, against 858 for the first.
    s.panelHPitch = QStringLiteral("-6.35");   // -0.25 inch: exactly -75 pixels
    writeLayout(Game, Printer, s);
    const QList<QRect> expected{QRect(Left + 9 * BoxHP, Top, BoxW, BoxH), QRect(Left - 75 + 9 * BoxHP, Top, BoxW, BoxH)};
    EXPECT_EQ(boxMarks(planSlip({1, 1}, 1)), sorted(expected));
}

TEST_F(SlipPlanTest, DistancesOutOfRangeAreRefused)
{
    // The list mixes values a double cannot hold or compare with 1001, a plain finite length that
    // is still too long.
    for (const char* text : {"1e19", "-1e19", "nan", "inf", "-inf", "1e400", "1001"}) {
        // A margin that cannot be real is undefined: printing asks for it and plans nothing.
        resetGame();
        StoredLayout s;
        s.top = QString::fromLatin1(text);
        writeLayout(Game, Printer, s);
        {
            // A new prompt for each text, so the list compared below holds this plan's messages
            // alone, in the order they were shown.
            ScriptedPrompt prompt;
            const std::optional<SlipPlan> plan =
                PlanNumbersOnTickets({1}, nullptr, QString(), 1, QString::fromLatin1(Printer), At300);
            EXPECT_FALSE(plan.has_value()) << text;
            EXPECT_EQ(prompt.messageTexts(),
                      (QStringList{MarginsUndefinedMessage,
                                   SlipLayoutMissingText(QString::fromLatin1(Game), QString::fromLatin1(Printer))}))
                << text;
        }

        // Any other distance reads as 0 and nothing lands off the page.
        resetGame();
        // The margins stay valid here, so the plan is made and only the box width and panel pitch
        // are bad.
        StoredLayout t;
        t.boxWidth = QString::fromLatin1(text);
        t.panelHPitch = QString::fromLatin1(text);
        writeLayout(Game, Printer, t);
        const TSlipLayout l = ReadSlipLayout(RegSettings(), Game, Printer);
        EXPECT_EQ(l.BoxWidth, 0) << text;
        EXPECT_EQ(l.PanelHPitch, 0) << text;
        // The loop binds to a member of the returned plan, which keeps that temporary alive until
        // the loop ends.
        for (const SlipMark& m : planSlip({1, 2, 3, 4}, 1).marks) {
            EXPECT_GE(m.box.left(), 0) << text;
            // With a panel pitch of 0 both panel columns coincide, and the rightmost box starts at
            // 183 + 675 = 858.
            EXPECT_LT(m.box.left(), 2000) << text;
        }
    }
}

// No layout is written after the reset, so there is nothing stored to plan from. The first message
// differs from the one for a layout whose margin is unusable, and the second is the same in both
// cases.
TEST_F(SlipPlanTest, AnUnmeasuredGamePlansNothing)
{
    ScriptedPrompt prompt;
    const std::optional<SlipPlan> plan =
        PlanNumbersOnTickets({1, 2, 3, 4, 5, 6}, nullptr, QString(), 6, QString::fromLatin1(Printer), At300);
    EXPECT_FALSE(plan.has_value());
    EXPECT_EQ(prompt.messageTexts(),
              (QStringList{NoPrintingValuesMessage,
                           SlipLayoutMissingText(QString::fromLatin1(Game), QString::fromLatin1(Printer))}));
}
