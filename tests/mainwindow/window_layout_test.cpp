/*
 * Checks the computed places and sizes of the main window's controls against fixed numbers. Each
 * table row takes one common set of inputs, changes what its case needs and lists what it expects;
 * a parameterised test runs ComputeWindowLayout on the row and compares. Sides left empty in an
 * expected box are not compared, so the rule that leaves a width unset has a test of its own, as
 * has the rounding of the scale functions.
 */
#include "mainwindow/WindowLayout.h"

#include <gtest/gtest.h>

namespace {
// One control with the box expected for it. A side given as nullopt is skipped, so a row states
// only the sides its case is about.
struct Expect {
    FormControl control;
    LayoutBox box;
};

// The boxes name only the controls of interest, but the two status panel widths and the font are
// compared for every row.
struct LayoutCase {
    const char* name;
    WindowLayoutInput in;
    std::vector<Expect> boxes;
    int status0;
    int status1;
    int font;
};

// The charts, panels and grid get the same sizes whatever w and h are, so a case where one of them
// has grown or shrunk must set it itself, as the 1280 x 960 row does with panelMcDrawWidth.
WindowLayoutInput input(int w, int h)
{
    WindowLayoutInput in;
    in.width = w;
    in.height = h;
    in.chart1Width = 600;
    in.chart1Height = 400;
    in.chart2Height = 300;
    in.panel1Width = 306;
    in.dbGrid1Width = 400;
    in.panelMcDrawWidth = 402;
    in.dbEdit1Height = 23;
    return in;
}

// Takes the inputs by value, so the change works on a copy and the result can be used directly in
// the table's initialiser.
WindowLayoutInput with(WindowLayoutInput in, const std::function<void(WindowLayoutInput&)>& change)
{
    change(in);
    return in;
}

using std::nullopt;

// Where a row checks the grid's width, it is 2 less than panelMcDrawWidth: 402 gives 400, 802
// gives 800. The expected font goes with that panel and not with the window: 402 gives 8 even at
// 800 wide, 502 gives 10 and 802 gives 16. DBEdit3 starts 2 after the end of DBEdit2: 180 + 120 +
// 2 = 302.
const LayoutCase Cases[] = {
    // At the design size every value is the design value.
    {"design size, 6 numbers and a bonus",
     with(input(640, 480), [](auto& in) { in.gameLoaded = true; in.numsDrawn = 6; in.bonus = 1; in.dbEdit3Visible = true; }),
     {{FormControl::ScrollBar1, {583, 2, 16, 398}}, {FormControl::GaugeBar1, {1, 381, 120, 16}}, {FormControl::Chart2, {nullopt, nullopt, 318, nullopt}},
      {FormControl::ScrollBar2, {301, 2, 16, 298}}, {FormControl::Edit1, {nullopt, nullopt, 160, nullopt}},
      {FormControl::Edit2, {nullopt, nullopt, 285, nullopt}}, {FormControl::CombMemo, {nullopt, nullopt, 144, nullopt}},
      {FormControl::Panel6, {nullopt, nullopt, 233, nullopt}}, {FormControl::Edit3, {nullopt, nullopt, 165, nullopt}},
      {FormControl::SupLabel, {170, nullopt, nullopt, nullopt}}, {FormControl::Edit4, {185, nullopt, nullopt, nullopt}},
      {FormControl::DBEdit1, {106, nullopt, 72, nullopt}}, {FormControl::DBEdit2, {180, nullopt, 120, 21}},
      {FormControl::DBEdit3, {302, nullopt, 25, nullopt}}, {FormControl::DBEdit4, {329, nullopt, 25, nullopt}},
      {FormControl::P3Memo, {nullopt, nullopt, 110, 220}}, {FormControl::P3P4Panel1, {118, nullopt, 110, 220}},
      {FormControl::P4Memo, {510, nullopt, 110, 220}}, {FormControl::P3P4Panel2, {395, nullopt, 110, 220}},
      {FormControl::P3StatusLabel, {2, 250, nullopt, nullopt}}, {FormControl::P4StatusLabel, {512, 250, nullopt, nullopt}},
      {FormControl::TenNumPanel1, {160, 272, 300, 25}}, {FormControl::EdP34WheelGrp, {160, 247, 300, nullopt}},
      {FormControl::TenNumLabel, {260, 230, nullopt, nullopt}}, {FormControl::WheelGrpLabel, {256, 302, nullopt, nullopt}},
      {FormControl::DBGrid1, {nullopt, nullopt, 400, nullopt}}},
     134, 90, 8},
    // 800 x 580: widths x 1.25, heights x 580/480, rounded half away from zero.
    {"opening size on the Quick Pick Center",
     with(input(800, 580), [](auto& in) { in.quickPickPageActive = true; in.gameLoaded = true; in.numsDrawn = 6; in.panelMcDrawWidth = 502; }),
     {{FormControl::Chart2, {nullopt, nullopt, 398, nullopt}}, {FormControl::CombMemo, {nullopt, nullopt, 180, nullopt}},
      {FormControl::Edit3, {nullopt, nullopt, 275, nullopt}}, {FormControl::P3Memo, {nullopt, nullopt, 138, 266}},
      {FormControl::TenNumPanel1, {200, 329, 375, 30}}, {FormControl::DBEdit2, {198, nullopt, 150, 21}},
      {FormControl::DBGrid1, {nullopt, nullopt, 500, nullopt}}},
     168, 219, 10},
    // A grid below 360 takes the fixed widths; 10 numbers in a narrow window make the draw field two lines high.
    {"narrow grid, 10 numbers",
     with(input(500, 400), [](auto& in) { in.dbGrid1Width = 300; in.gameLoaded = true; in.numsDrawn = 10; }),
     {{FormControl::DBEdit1, {106, nullopt, 71, nullopt}}, {FormControl::DBEdit2, {178, nullopt, 156, 32}},
      {FormControl::DBEdit3, {336, nullopt, 25, nullopt}}, {FormControl::DBEdit4, {363, nullopt, 25, nullopt}}},
     105, 70, 8},
    {"10 numbers at 800 wide", with(input(800, 580), [](auto& in) { in.gameLoaded = true; in.numsDrawn = 10; }),
     {{FormControl::DBEdit2, {nullopt, nullopt, 250, 21}}}, 168, 113, 8},
    // Few numbers take 25 per number; many numbers stop at the cap.
    {"3 numbers", with(input(640, 480), [](auto& in) { in.gameLoaded = true; in.numsDrawn = 3; }),
     {{FormControl::DBEdit2, {nullopt, nullopt, 75, 21}}}, 134, 90, 8},
    {"20 numbers capped", with(input(640, 480), [](auto& in) { in.gameLoaded = true; in.numsDrawn = 20; }),
     {{FormControl::DBEdit2, {nullopt, nullopt, 245, 32}}}, 134, 90, 8},
    {"20 numbers with bonus capped",
     with(input(640, 480), [](auto& in) { in.gameLoaded = true; in.numsDrawn = 20; in.bonus = 1; in.dbEdit3Visible = true; }),
     {{FormControl::DBEdit2, {nullopt, nullopt, 195, 32}}}, 134, 90, 8},
    // Without a game the grid keeps its width and font 8; the draw field takes the date field's height.
    {"no game", input(640, 480), {{FormControl::DBEdit2, {nullopt, nullopt, 0, 23}}}, 134, 90, 8},
    {"wide draws panel", with(input(1280, 960), [](auto& in) { in.gameLoaded = true; in.numsDrawn = 6; in.panelMcDrawWidth = 802; }),
     {{FormControl::DBGrid1, {nullopt, nullopt, 800, nullopt}}, {FormControl::Chart2, {nullopt, nullopt, 636, nullopt}}}, 268, 180, 16},
};

// GoogleTest finds this by argument lookup and shows the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class WindowLayoutTable : public ::testing::TestWithParam<LayoutCase> {};
}

TEST_P(WindowLayoutTable, MatchesTheRules)
{
    const LayoutCase& c = GetParam();
    const WindowLayout out = ComputeWindowLayout(c.in);
    for (const Expect& e : c.boxes) {
        SCOPED_TRACE(FormControlName(e.control).toStdString());
        // Reading a missing key from a const Qt map yields a default box, so presence is checked
        // first; the assertion ends the row at the first absent control.
        ASSERT_TRUE(out.boxes.contains(e.control));
        const LayoutBox& got = out.boxes[e.control];
        if (e.box.left) {
            EXPECT_EQ(got.left, e.box.left);
        }
        if (e.box.top) {
            EXPECT_EQ(got.top, e.box.top);
        }
        if (e.box.width) {
            EXPECT_EQ(got.width, e.box.width);
        }
        if (e.box.height) {
            EXPECT_EQ(got.height, e.box.height);
        }
    }
    EXPECT_EQ(out.statusPanel0Width, c.status0);
    EXPECT_EQ(out.statusPanel1Width, c.status1);
    EXPECT_EQ(out.gridFontSize, c.font);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowLayoutTable, ::testing::ValuesIn(Cases),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores here, so "3
                             // numbers" becomes "3_numbers". The results must stay unique, so two
                             // rows may not differ in punctuation alone.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return n;
                         });

TEST(WindowLayout, WithoutAGameTheGridKeepsItsWidth)
{
    const WindowLayout out = ComputeWindowLayout(input(640, 480));
    // value() returns a default box when the control has no entry, so this holds for no box at all
    // as well as for a box without a width.
    EXPECT_FALSE(out.boxes.value(FormControl::DBGrid1).width.has_value());
}

// Cutting off the fraction would give 397, 0 and 265, so each line tells rounding from truncation;
// the first also pins the half, which goes up.
TEST(WindowLayout, ScaleRoundsToNearest)
{
    EXPECT_EQ(ScaleToWidth(800, 318), 398);   // 397.5
    EXPECT_EQ(ScaleToWidth(639, 1), 1);       // 0.998
    EXPECT_EQ(ScaleToHeight(580, 220), 266);  // 265.8
}
