#include "SlipTestSupport.h"

#include "slipprint/SlipLayoutEntry.h"

#include <gtest/gtest.h>

using namespace SlipTest;

namespace {
PrintValues measured()
{
    PrintValues v;
    v.PanelsAcross = 2;
    v.PanelsDown = 2;
    v.BoxesAcross = 10;
    v.BoxesDown = 5;
    v.TopMargin = 38;
    v.LeftMargin = 15.5;
    v.BoxWidth = 3.75;
    v.BoxHeight = 1.75;
    v.BoxVPitch = 3.875;
    v.BoxHPitch = 6.35;
    v.PanelVPitch = 25;
    v.PanelHPitch = 70;
    return v;
}

GameLayoutFields rowOf(const PrintValues& v)
{
    GameLayoutFields r;
    r.GameName = QStringLiteral("LOTTO 649");
    r.PanelsAcross = v.PanelsAcross;
    r.PanelsDown = v.PanelsDown;
    r.BoxesAcross = v.BoxesAcross;
    r.BoxesDown = v.BoxesDown;
    r.TopMargin = v.TopMargin;
    r.LeftMargin = v.LeftMargin;
    r.BoxWidth = v.BoxWidth;
    r.BoxHeight = v.BoxHeight;
    r.BoxVPitch = v.BoxVPitch;
    r.BoxHPitch = v.BoxHPitch;
    r.PanelVPitch = v.PanelVPitch;
    r.PanelHPitch = v.PanelHPitch;
    return r;
}

void expectSame(const PrintValues& a, const PrintValues& b, const char* what)
{
    EXPECT_EQ(a.PanelsAcross, b.PanelsAcross) << what;
    EXPECT_EQ(a.PanelsDown, b.PanelsDown) << what;
    EXPECT_EQ(a.BoxesAcross, b.BoxesAcross) << what;
    EXPECT_EQ(a.BoxesDown, b.BoxesDown) << what;
    const double da[] = {a.TopMargin, a.LeftMargin, a.BoxWidth, a.BoxHeight, a.BoxVPitch, a.BoxHPitch, a.PanelVPitch,
                         a.PanelHPitch};
    const double db[] = {b.TopMargin, b.LeftMargin, b.BoxWidth, b.BoxHeight, b.BoxVPitch, b.BoxHPitch, b.PanelVPitch,
                         b.PanelHPitch};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(da[i], db[i], 1e-9) << what << " distance " << i;
}

// A games table of one row, the game's.
struct OneRowTable {
    std::optional<GameLayoutFields> row;
    int stores = 0;
    OneRowTable()
    {
        TheGameLayoutTable().find = [this](const QString& name) -> std::optional<GameLayoutFields> {
            if (row && row->GameName == name)
                return row;
            return std::nullopt;
        };
        TheGameLayoutTable().store = [this](const GameLayoutFields& r) {
            row = r;
            ++stores;
            return true;
        };
    }
    ~OneRowTable() { TheGameLayoutTable() = GameLayoutTable(); }
};

class SlipLayoutEntryTest : public ::testing::Test {
protected:
    void SetUp() override { resetGame(); }
};
}

TEST_F(SlipLayoutEntryTest, LayoutIsComplete)
{
    struct Case {
        const char* name;
        void (*change)(PrintValues&);
        bool complete;
    };
    const Case cases[] = {
        {"measured", [](PrintValues&) {}, true},
        {"no top margin", [](PrintValues& v) { v.TopMargin = 0; }, false},
        {"undefined left margin", [](PrintValues& v) { v.LeftMargin = -1; }, false},
        {"no box width", [](PrintValues& v) { v.BoxWidth = 0; }, false},
        {"no box horizontal pitch", [](PrintValues& v) { v.BoxHPitch = 0; }, false},
        {"no panel vertical pitch", [](PrintValues& v) { v.PanelVPitch = 0; }, false},
        {"two across without a horizontal pitch", [](PrintValues& v) { v.PanelHPitch = 0; }, false},
        {"one across without a horizontal pitch",
         [](PrintValues& v) {
             v.PanelsAcross = 1;
             v.PanelHPitch = 0;
         },
         true},
        {"no panels across", [](PrintValues& v) { v.PanelsAcross = 0; }, false},
        {"no panels down", [](PrintValues& v) { v.PanelsDown = 0; }, false},
        {"no boxes down", [](PrintValues& v) { v.BoxesDown = 0; }, false},
    };
    for (const Case& c : cases) {
        PrintValues v = measured();
        c.change(v);
        EXPECT_EQ(LayoutIsComplete(v), c.complete) << c.name;
    }
}

TEST_F(SlipLayoutEntryTest, ThePreviewKeepsThePagesProportionsAndPlacesEveryBox)
{
    struct Case {
        const char* name;
        QSize paper;
        int dpi;
        QSize page;
    };
    const Case cases[] = {
        {"A4 at 300 dpi", {2480, 3508}, 300, {243, 344}},
        {"A4 at 1200 dpi", {9920, 14032}, 1200, {243, 344}},
        {"Letter at 300 dpi", {2550, 3300}, 300, {264, 341}},
        {"A4 across", {3508, 2480}, 300, {264, 186}},
    };
    for (const Case& c : cases) {
        const SlipPreviewGeometry g = PreviewSlip(c.paper, c.dpi, measured());
        EXPECT_EQ(g.page, QRect(QPoint(8, 8), c.page)) << c.name;
        EXPECT_EQ(g.shadow, QRect(QPoint(11, 11), c.page)) << c.name;
        EXPECT_EQ(g.boxes.size(), 200u) << c.name;
        EXPECT_EQ(g.panelFrames.size(), 4u) << c.name;
    }

    // A4 at 300 dpi: 29.4 preview pixels an inch. Top 43, left 17, boxes 4 x 2 every 7 across and 4 down,
    // panels every 81 across and 28 down.
    const SlipPreviewGeometry g = PreviewSlip({2480, 3508}, 300, measured());
    EXPECT_EQ(g.boxes.front(), QRect(17, 43, 4, 2));
    EXPECT_EQ(g.boxes.back(), QRect(17 + 81 + 9 * 7, 43 + 28 + 4 * 4, 4, 2));
    EXPECT_EQ(g.panelFrames.front(), QRect(QPoint(15, 41), QPoint(17 + 63 + 3 + 2, 43 + 16 + 1 + 2)));

    // Distances no slip has draw nothing off the page.
    PrintValues huge = measured();
    huge.TopMargin = 1e300;
    EXPECT_EQ(PreviewSlip({2480, 3508}, 300, huge).boxes.front().y(), 0);
}

TEST_F(SlipLayoutEntryTest, FirstLayoutsFromTheGamesTableOrTheDefinition)
{
    EXPECT_TRUE(PrintValuesFromParams(rowOf(measured())).has_value());
    expectSame(*PrintValuesFromParams(rowOf(measured())), measured(), "complete row");
    GameLayoutFields single = rowOf(measured());
    single.PanelHPitch = 0;   // the last two may be 0
    EXPECT_TRUE(PrintValuesFromParams(single).has_value());

    GameLayoutFields missing = rowOf(measured());
    missing.BoxHeight.reset();
    EXPECT_FALSE(PrintValuesFromParams(missing).has_value());
    GameLayoutFields zero = rowOf(measured());
    zero.BoxHPitch = 0;
    EXPECT_FALSE(PrintValuesFromParams(zero).has_value());

    // The definition: 2 rows of 10 panels, 10 x 5 boxes; panels as far apart as their boxes reach.
    PrintValues expected;
    expected.PanelsAcross = 2;
    expected.PanelsDown = 5;
    expected.BoxesAcross = 10;
    expected.BoxesDown = 5;
    expected.TopMargin = 38;
    expected.LeftMargin = 15.5;
    expected.BoxWidth = 3.75;
    expected.BoxHeight = 1.75;
    expected.BoxVPitch = 3.875;
    expected.BoxHPitch = 6.35;
    expected.PanelVPitch = 5 * 3.875;
    expected.PanelHPitch = 10 * 6.35;
    CurrentGame.PanelRows = 10;
    CurrentGame.PanelCols = 5;
    expectSame(PrintValuesFromGame(CurrentGame), expected, "definition");
    EXPECT_TRUE(LayoutIsComplete(PrintValuesFromGame(CurrentGame)));

    // A broken definition still gives a slip within the limits.
    CurrentGame.TicketRows = 0;
    CurrentGame.Panels = 90;
    const PrintValues broken = PrintValuesFromGame(CurrentGame);
    EXPECT_EQ(broken.PanelsAcross, 1);
    EXPECT_EQ(broken.PanelsDown, MaxSlipPanels);
}

TEST_F(SlipLayoutEntryTest, SavingKeepsTheFirstValuesAndStoresCompleteLayouts)
{
    OneRowTable table;
    table.row = rowOf(measured());
    PrintValues newer = measured();
    newer.TopMargin = 40;
    SavePrintValuesToParams(Game, newer, 3, 1);
    ASSERT_EQ(table.stores, 1);
    EXPECT_EQ(table.row->TopMargin, 40.0);
    EXPECT_EQ(table.row->StartCol, 3);
    ASSERT_TRUE(table.row->PrevPrintValues.has_value());
    PrintValues kept;
    ASSERT_TRUE(ParsePrevPrintValues(*table.row->PrevPrintValues, kept));
    EXPECT_EQ(kept.TopMargin, 38.0);

    // Later saves leave the first values; an incomplete layout is not stored.
    newer.TopMargin = 41;
    SavePrintValuesToParams(Game, newer, 1, 1);
    newer.BoxWidth = 0;
    SavePrintValuesToParams(Game, newer, 1, 1);
    EXPECT_EQ(table.row->TopMargin, 41.0);
    EXPECT_EQ(table.row->BoxWidth, 3.75);
    ASSERT_TRUE(ParsePrevPrintValues(*table.row->PrevPrintValues, kept));
    EXPECT_EQ(kept.TopMargin, 38.0);
    expectSame(*ResetDefaultPrintValues(Game), measured(), "reset");

    // A kept text in inches comes back in millimetres; nothing kept, nothing to reset.
    table.row->PrevPrintValues = QStringLiteral("1|5|10|5|1.5|0.5|0.25|0.125|0.25|0.25|1|0|I|");
    EXPECT_DOUBLE_EQ(ResetDefaultPrintValues(Game)->TopMargin, 38.1);
    EXPECT_EQ(ResetDefaultPrintValues(Game)->BoxesAcross, 10);
    table.row->PrevPrintValues.reset();
    EXPECT_FALSE(ResetDefaultPrintValues(Game).has_value());
}

TEST_F(SlipLayoutEntryTest, AnEntryReadsBackAsWrittenWhateverTheUnitShown)
{
    SlipLayoutEntry e;
    e.Print = measured();
    e.Print.BoxHPitch = 0.153 * 25.4;   // typed in inches
    e.CashTop = 10;
    e.CashLeft = 20;
    e.TicketTop = 80;
    e.TicketLeft = 30;
    e.MarkCash = true;
    e.PrintTicketNumber = true;
    e.PanelsGoDown = true;
    e.Order = BoxOrder::LeftToRight;
    e.FirstBoxOffset = 3;
    e.MarkIsX = true;
    e.PrintLinkedGame = true;
    e.Inches = true;
    RegSettings reg;
    WriteSlipLayoutEntry(reg, Game, Printer, e);

    const SlipLayoutEntry back = ReadSlipLayoutEntry(RegSettings(), CurrentGame, Printer);
    expectSame(back.Print, e.Print, "print values");
    EXPECT_EQ(back.CashLeft, 20.0);
    EXPECT_EQ(back.TicketTop, 80.0);
    EXPECT_TRUE(back.MarkCash && back.PrintTicketNumber && back.PanelsGoDown && back.MarkIsX && back.PrintLinkedGame);
    EXPECT_EQ(back.Order, BoxOrder::LeftToRight);
    EXPECT_EQ(back.FirstBoxOffset, 3);
    EXPECT_TRUE(back.Inches);

    // Slip printing reads the same layout, in inches.
    const TSlipLayout l = ReadSlipLayout(RegSettings(), Game, Printer);
    EXPECT_NEAR(l.Top, 38 / 25.4, 1e-12);
    EXPECT_NEAR(l.BoxHPitch, 0.153, 1e-12);
    EXPECT_TRUE(l.MarkCash);

    // Another printer has its own margins.
    const SlipLayoutEntry other = ReadSlipLayoutEntry(RegSettings(), CurrentGame, QStringLiteral("OtherJet"));
    EXPECT_FALSE(other.marginsDefined());
    EXPECT_EQ(other.Print.BoxesAcross, 10);
}

TEST_F(SlipLayoutEntryTest, TheGameFollowsTheWindowsOrderAndTheTestPrintItsValues)
{
    SlipLayoutEntry e;
    e.Print = measured();
    e.Order = BoxOrder::RightToLeft;
    e.FirstBoxOffset = 4;
    e.MarkIsX = true;
    CurrentGame.StartCol = 5;
    ApplySlipOrder(CurrentGame, e);
    EXPECT_TRUE(CurrentGame.NumsGoDown);
    EXPECT_FALSE(CurrentGame.RotateNum);
    EXPECT_EQ(CurrentGame.StartRow, 4);
    EXPECT_EQ(CurrentGame.StartCol, 1);
    EXPECT_TRUE(CurrentGame.MarkIsX);

    e.CashTop = 10;
    e.CashLeft = 0;   // no place: no cash box
    e.MarkCash = true;
    const SlipPrintJob job = TestPrintJob(e, CurrentGame);
    EXPECT_NEAR(job.Layout.Top, 38 / 25.4, 1e-12);
    EXPECT_NEAR(job.Layout.PanelHPitch, 70 / 25.4, 1e-12);
    EXPECT_FALSE(job.Layout.MarkCash);
    EXPECT_EQ(job.NumbersPerPanel, 6);
    EXPECT_TRUE(job.MarkIsX);
}
