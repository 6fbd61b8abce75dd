#include "slipprint/PaperListings.h"

#include <gtest/gtest.h>

namespace {
QStringList Combinations(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("01,02,03,04,05,%1").arg(i % 100, 2, 10, QLatin1Char('0'));
    return lines;
}

// Cells in a printed row: every cell starts with two blanks, then PadToWidth's blanks, then its combination.
int Cells(const QString& row) { return int(row.count(QStringLiteral("01,02"))); }
}

TEST(PaperListings, ColumnPagesFollowPickSizeAndLinesPerPage)
{
    struct Case {
        const char* what;
        int count;
        int r;
        int printLines;
        int headerLines;
        std::vector<int> rowsPerPage;   // printed rows below the title
        int firstRowCells;
    };
    const Case cases[] = {
        {"300 of 6: four columns, 60 rows on page 1, then what is left", 300, 6, 61, 1, {60, 60}, 4},
        {"600 of 6: the second page's columns take 61 rows", 600, 6, 61, 1, {60, 61, 61}, 4},
        {"20 numbers: one column", 70, 20, 61, 1, {60, 10}, 1},
        {"3 numbers: five columns", 10, 3, 3, 1, {2}, 5},
        {"a header as long as the page still leaves a row per column", 9, 6, 30, 40, {1, 5}, 4},
    };
    for (const Case& c : cases) {
        const ListingPages pages =
            LinesOnPaperPages(QStringLiteral("Title"), c.headerLines, Combinations(c.count), c.r, c.printLines, true);
        ASSERT_EQ(pages.size(), c.rowsPerPage.size()) << c.what;
        int printed = 0;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            const int title = p == 0 ? 1 : 0;
            EXPECT_EQ(pages[p].size() - title, c.rowsPerPage[p]) << c.what << " page " << p + 1;
            for (qsizetype k = title; k < pages[p].size(); ++k)
                printed += Cells(pages[p][k]);
        }
        EXPECT_EQ(printed, c.count) << c.what;
        EXPECT_EQ(Cells(pages[0][1]), c.firstRowCells) << c.what;
    }
    // Top to bottom, column after column; the row ends without the last cell's four blanks.
    const ListingPages pages = LinesOnPaperPages(QStringLiteral("T"), 1, {"1,2,3", "4,5,6", "7,8,9"}, 3, 3, true);
    ASSERT_EQ(pages.size(), 1u);
    const QString cell1 = QStringLiteral("  ") + QString(2 * (15 - 5), QLatin1Char(' ')) + QStringLiteral("1,2,3");
    const QString cell2 = QStringLiteral("  ") + QString(2 * (15 - 5), QLatin1Char(' ')) + QStringLiteral("7,8,9");
    EXPECT_EQ(pages[0], (QStringList{"T", cell1 + QStringLiteral("    ") + cell2,
                                     QStringLiteral("  ") + QString(20, QLatin1Char(' ')) + QStringLiteral("4,5,6")}));
    EXPECT_TRUE(LinesOnPaperPages(QStringLiteral("T"), 1, {}, 6, 61, true).empty());
    EXPECT_EQ(LinesOnPaperPages(QStringLiteral("A\r\nB"), 2, {"x"}, 6, 61, false),
              (ListingPages{{"A", "B", "  x"}}));
}

TEST(PaperListings, PadPickListsSheetAndDrawLines)
{
    EXPECT_EQ(PadToWidth(QStringLiteral("12"), 5), QStringLiteral("      12"));
    EXPECT_EQ(PadToWidth(QStringLiteral("123456"), 5), QStringLiteral("123456"));

    const QStringList p3{"1,2,3", "4,5,6", "7,8,9"};
    const QStringList p4{"1,2,3,4"};
    EXPECT_EQ(Pick34ListLines(34, p3, p4), (QStringList{"Pick 3", "    1,2,3", "    4,5,6", "    7,8,9"}));
    EXPECT_EQ(Pick34ListLines(44, p3, p4), (QStringList{"Pick 4", "    1,2,3,4"}));
    // The Pick 3 list is longer: its extra lines print alone.
    EXPECT_EQ(Pick34ListLines(69, p3, p4),
              (QStringList{"Pick 3 & 4", "    1,2,3        1,2,3,4", "    4,5,6        ", "    7,8,9        "}));
    EXPECT_EQ(Pick34ListLines(69, {"1,2,3"}, {"1,2,3,4", "5,6,7,8"}),
              (QStringList{"Pick 3 & 4", "    1,2,3        1,2,3,4", QString(19, QLatin1Char(' ')) + "5,6,7,8"}));

    EXPECT_EQ(SheetNumbersLines("Lotto", "1,2", "3,4,5,6,7", {"a", "b", "c", "d", "e"}, 2),
              (QStringList{"Lotto", "Standart Numbers : 1,2", "Variable Numbers : 3,4,5,6,7", "", "Combinations",
                           "    a", "    b", "", "    c", "    d", "", "    e"}));
    EXPECT_EQ(TicketSheetLines("Lotto", {"01,02", "03,04"}), (QStringList{"Lotto", "", "01,02", "03,04"}));

    // Two bonus numbers, each after its own six blanks; a short date widens the gap.
    const QString drawn = QStringLiteral("01,02,03,04,05,06");
    EXPECT_EQ(DrawListLine("12/31/2024", drawn, {"07", "08"}, 6),
              QStringLiteral("12/31/2024    ") + drawn + QStringLiteral("      07      08"));
    EXPECT_EQ(DrawListLine("1/2/2024", drawn, {}, 6), QStringLiteral("1/2/2024        ") + drawn + " ");
    // A draw text shorter than the numbers drawn take: the separator makes up for it.
    EXPECT_EQ(DrawListLine("12/31/2024", "1,2", {"7"}, 2), QStringLiteral("12/31/2024    1,2") + QString(10, ' ') + "7");
}
