// The captions the boards and pads paint: never below the desktop's small text while that size fits the cell,
// the layout rule's size where it is larger.
#include "panels/ui/CellPainter.h"
#include "panels/ui/P3P4Panel.h"
#include "panels/ui/TenNumPanel.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"

#include "UiChecks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QStringList Numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}

// Whether every caption, in bold, lies inside the cell's one-pixel border.
bool FitsInBold(QFont font, const QStringList& captions, QSize cell)
{
    font.setBold(true);
    const QFontMetrics fm(font);
    for (const QString& c : captions)
        if (fm.horizontalAdvance(c) > cell.width() - 2 || fm.height() > cell.height() - 2)
            return false;
    return true;
}

enum class Expect { Small, Rule, LargestThatFits };

struct FontCase {
    const char* name;
    QSize cell;
    QStringList captions;
    int rulePoints;
    QString family;
    Expect expect;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

constexpr int SmallPixels = 12;   // 9 points on a 96-dpi screen

int RulePixels(int points) { return qRound(points * 96.0 / 72.0); }

class CaptionFontCases : public ::testing::TestWithParam<FontCase> {};

TEST_P(CaptionFontCases, ChoosesTheSizeAPersonCanRead)
{
    const FontCase& c = GetParam();
    const QFont font = CellPainter::CaptionFont(c.cell, c.captions, c.rulePoints, SmallPixels, c.family);
    const int px = font.pixelSize();
    if (!c.family.isEmpty()) {
        EXPECT_EQ(font.family(), c.family);
    }
    switch (c.expect) {
    case Expect::Small:
        EXPECT_EQ(px, SmallPixels);
        break;
    case Expect::Rule:
        EXPECT_EQ(px, RulePixels(c.rulePoints));
        break;
    case Expect::LargestThatFits: {
        EXPECT_GT(px, RulePixels(c.rulePoints));
        EXPECT_LT(px, SmallPixels);
        EXPECT_TRUE(FitsInBold(font, c.captions, c.cell)) << px << " px";
        QFont larger = font;
        larger.setPixelSize(px + 1);
        EXPECT_FALSE(FitsInBold(larger, c.captions, c.cell)) << px + 1 << " px would fit too";
        break;
    }
    }
}

const QString Arial = QStringLiteral("Arial");

INSTANTIATE_TEST_SUITE_P(
    Cells, CaptionFontCases,
    ::testing::Values(
        // A board at 640 x 480: the rule gives 6 points, a two-digit number at the small size fits.
        FontCase{"board_cell_20px", {20, 20}, Numbers(1, 49), 6, {}, Expect::Small},
        FontCase{"hundred_board_cell_20px", {20, 20}, Numbers(1, 99) << QStringLiteral("00"), 6, {}, Expect::Small},
        // A digit column of the Pick 3/4 selector: wide and low.
        FontCase{"digit_cell_36x20", {36, 20}, Numbers(0, 9), 6, {}, Expect::Small},
        // A large window: the rule's own size, larger than the small one.
        FontCase{"large_cell_keeps_rule", {66, 66}, Numbers(1, 49), 21, {}, Expect::Rule},
        // Too small for the small size: as large as still fits.
        FontCase{"cell_15px", {15, 15}, Numbers(1, 49), 5, {}, Expect::LargestThatFits},
        FontCase{"low_cell", {40, 12}, Numbers(0, 9), 4, {}, Expect::LargestThatFits},
        // Nothing fits: the rule's size, as the layout gives it.
        FontCase{"tiny_cell_keeps_rule", {6, 6}, Numbers(1, 49), 2, {}, Expect::Rule},
        // The command buttons of a board at 640 x 480, and in a narrow board.
        FontCase{"commands_half_board", {55, 20}, {QStringLiteral("Clear"), QStringLiteral("Quick")}, 6, Arial,
                 Expect::Small},
        FontCase{"commands_narrow", {34, 20}, {QStringLiteral("Clear"), QStringLiteral("Quick")}, 6, Arial,
                 Expect::LargestThatFits}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

TEST(CaptionFont, BottomRowSizesBothButtonsForTheNarrowerOne)
{
    const QRect wide(0, 200, 80, 20);
    const QRect narrow(80, 200, 34, 20);
    const QStringList captions{QStringLiteral("Clear"), QStringLiteral("Quick")};
    const QFont both = CellPainter::BottomRowFont(wide, narrow, 6, SmallPixels);
    EXPECT_EQ(both.pixelSize(), CellPainter::CaptionFont(narrow.size(), captions, 6, SmallPixels, Arial).pixelSize());
    // Only one shown: all its room.
    EXPECT_EQ(CellPainter::BottomRowFont(QRect(), wide, 6, SmallPixels).pixelSize(), SmallPixels);
}

// ---- What the widgets paint -------------------------------------------------------------------------------

// The desktop's small text as the shared look check reads it.
QFont SmallFont()
{
    QFont f = QApplication::font();
    f.setPointSizeF(std::min(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).pointSizeF(),
                             QApplication::font().pointSizeF()));
    return f;
}

// The height of the dark ink inside `cell` (its border and bevel are light), 0 when there is none.
int InkHeight(const QImage& image, const QRect& cell)
{
    int top = -1;
    int bottom = -1;
    const QRect inside = cell.adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

struct PaintedCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    QSize size;
    // The cell of a black caption on paper, and that caption, in the widget's coordinates.
    std::function<QRect(QWidget&)> cell;
    QString caption;
};

void PrintTo(const PaintedCase& c, std::ostream* os) { *os << c.name; }

class PaintedCaptions : public ::testing::TestWithParam<PaintedCase> {};

// Cells of about 20 pixels, as the boards have in a 640 x 480 window.
TEST_P(PaintedCaptions, AreNotBelowTheSmallTextWhereItFits)
{
    const PaintedCase& c = GetParam();
    std::unique_ptr<QWidget> w = c.make();
    w->resize(c.size);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QImage image = w->grab().toImage();
    ASSERT_EQ(image.size(), c.size) << "drawn at another scale";
    const QRect cell = c.cell(*w);
    ASSERT_LE(cell.width(), 36);

    const int smallInk = QFontMetrics(SmallFont()).tightBoundingRect(c.caption).height();
    EXPECT_GE(InkHeight(image, cell), smallInk) << "the caption " << c.caption.toStdString() << " in a "
                                                    << cell.width() << " x " << cell.height() << " cell";
    // And what it tells the shared check.
    EXPECT_TRUE(ui_checks::tinyFonts(*w).isEmpty()) << ui_checks::text(ui_checks::tinyFonts(*w));
    ui_checks::save(*w, QStringLiteral("captions-%1.png").arg(QString::fromLatin1(c.name)));
}

std::unique_ptr<QWidget> Board49()
{
    auto board = std::make_unique<TTicketPanel>();
    board->SetFields(49);
    board->SetColumns(5);
    return board;
}

INSTANTIATE_TEST_SUITE_P(
    Widgets, PaintedCaptions,
    ::testing::Values(
        PaintedCase{"board", Board49, {100, 220},
                    [](QWidget& w) {
                        auto& b = static_cast<TTicketPanel&>(w);
                        return b.ButtonRect(b.ButtonOfNumber(48), b.size());
                    },
                    QStringLiteral("48")},
        PaintedCase{"sheet",
                    [] {
                        auto sheet = std::make_unique<TTicketSheet>();
                        sheet->SetMaxPanels(2);
                        sheet->SetRows(1);
                        sheet->SetFields(49);
                        sheet->SetPnlColumns(5);
                        return std::unique_ptr<QWidget>(std::move(sheet));
                    },
                    {210, 230},
                    [](QWidget& w) {
                        TTicketPanel* b = static_cast<TTicketSheet&>(w).BoardPanel(1);
                        const QRect r = b->ButtonRect(b->ButtonOfNumber(38), b->size());
                        return r.translated(b->pos());
                    },
                    QStringLiteral("38")},
        PaintedCase{"pick3",
                    [] {
                        auto panel = std::make_unique<TP3P4Panel>();
                        panel->SetColumns(3);
                        return std::unique_ptr<QWidget>(std::move(panel));
                    },
                    {108, 220},
                    [](QWidget& w) {
                        auto& p = static_cast<TP3P4Panel&>(w);
                        return p.ButtonRect(4 * 3 + 1, p.size());   // digit 4, column 2
                    },
                    QStringLiteral("4")},
        PaintedCase{"keypad_strip", [] { return std::unique_ptr<QWidget>(std::make_unique<TTenNumPanel>()); },
                    {240, 20},
                    [](QWidget& w) {
                        auto& p = static_cast<TTenNumPanel&>(w);
                        return p.ButtonRect(7, p.size());
                    },
                    QStringLiteral("7")},
        PaintedCase{"keypad_calculator",
                    [] {
                        auto pad = std::make_unique<TTenNumPanel>();
                        pad->SetCalculatorStyle(true);
                        return std::unique_ptr<QWidget>(std::move(pad));
                    },
                    {80, 80},
                    [](QWidget& w) {
                        auto& p = static_cast<TTenNumPanel&>(w);
                        return p.ButtonRect(5, p.size());
                    },
                    QStringLiteral("5")}),
    [](const ::testing::TestParamInfo<PaintedCase>& info) { return std::string(info.param.name); });

}
