// Printing the multi-system table: slips of k numbers a panel, and the listing on paper.
#include "WheelsFixture.h"

#include "slipprint/SlipRun.h"
#include "wheels/MulPrint.h"

namespace {

// A 6 of 49 game with one bonus number. Selection is what the tests compare against later: the
// run's numbers per panel must fall back to this 6 after a print with another k.
GameShape lotto()
{
    GameShape s;
    s.MaxNumber = 49;
    s.MinValue = 1;
    s.Selection = 6;
    s.NumsDrawn = 6;
    s.Bonus = 1;
    return s;
}

// Rows of k numbers: row i holds i .. i + k - 1 (wrapped into 1 .. 49).
std::vector<AbbrPrintRow> rowsOf(int count, int k)
{
    std::vector<AbbrPrintRow> rows;
    for (int i = 1; i <= count; ++i) {
        QStringList numbers;
        // The wrap keeps long tables within the game: for i = 45 and k = 6 the last step gives (45
        // + 5 - 1) % 49 + 1 = 1, so the row reads 45,46,47,48,49,01.
        for (int j = 0; j < k; ++j)
            numbers << QString::asprintf("%02d", (i + j - 1) % 49 + 1);
        // Only odd rows carry a bonus, so a slip mixes rows with and without one. Row 1 gets 1 %
        // 26 + 1 = 2, while row 2 gets an empty string.
        rows.push_back({numbers.join(','), i % 2 ? QString::number(i % 26 + 1) : QString()});
    }
    return rows;
}

struct SlipCase : ::testing::Test {
    // Prints the rows through a TMulSlipRun of the lotto game and waits for its end; the slips printed.
    // `starting` sees the run before it starts.
    qint64 print(const std::vector<AbbrPrintRow>& rows, int k, int panels, bool withBonus,
                 const std::function<void(TMulSlipRun&)>& starting = {})
    {
        TMulSlipRun slips(lotto(), panels, rows, k, withBonus, run);
        // The hook runs after construction and before startPrint, because a caller that wants to
        // cancel needs the run object itself, which exists only inside this function.
        if (starting)
            starting(slips);
        // startPrint reports a refusal as text and a good start as an empty string. Printing goes
        // on after it returns, hence the wait for hasEnded before the slips are counted.
        const QString refused = slips.startPrint();
        EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
        EXPECT_TRUE(wheels_test::waitFor([&] { return slips.hasEnded(); }));
        return slips.slipsPrinted();
    }

    // Must stay declared before run, which is built with its address: members are constructed in
    // this order and destroyed in reverse, so the printer outlives its user.
    wheels_test::RecordingSlipPrinter printer;
    SlipRun run{&printer};
};

}   // namespace

TEST_F(SlipCase, SevenRowsOnFivePanelSlipsAskOnceAndPadTheSecond)
{
    // Seven rows at five a slip fill one slip and leave two rows for the second. The single
    // question comes between the two prints.
    EXPECT_EQ(print(rowsOf(7, 8), 8, 5, true), 2);
    EXPECT_EQ(printer.events, QStringList({"print", "ask", "print"}));
    ASSERT_EQ(printer.slips.size(), 2u);
    EXPECT_EQ(printer.slips[0].statusText, QStringLiteral("Tickets(1 / 2) - Panels(1-5 / 7)"));
    EXPECT_EQ(printer.slips[1].statusText, QStringLiteral("Tickets(2 / 2) - Panels(6-7 / 7)"));
    for (const SlipJob& slip : printer.slips) {
        EXPECT_EQ(slip.numbersPerPanel, 8);
        EXPECT_EQ(slip.mainNumbers.Count(), 40);
    }
    // Rows 6 and 7, then three empty panels; one bonus a row, 0 for none.
    const TSmallIntArray& second = printer.slips[1].mainNumbers;
    EXPECT_EQ(second[0], 6);
    EXPECT_EQ(second[8], 7);
    // Two rows of eight take indexes 0 to 15, so the three empty panels are 16 to 39 and must hold
    // zeros.
    for (int i = 16; i < 40; ++i)
        EXPECT_EQ(second[i], 0);
    EXPECT_EQ(printer.slips[0].bonusNumbers.Count(), 5);
    EXPECT_EQ(printer.slips[0].bonusNumbers[1], 0);
    EXPECT_EQ(printer.slips[0].bonusNumbers[0], 2);
    // The main numbers are padded to all five panels but the bonus numbers are not: the second
    // slip has two, one for each of rows 6 and 7.
    EXPECT_EQ(printer.slips[1].bonusNumbers.Count(), 2);
    EXPECT_FALSE(run.PrintingSlips);
    EXPECT_EQ(run.numbersPerPanel(), 6);   // back to the game's
}

TEST_F(SlipCase, ThreeRowsMakeOnePaddedSlipWithoutAQuestion)
{
    EXPECT_EQ(print(rowsOf(3, 6), 6, 5, false), 1);
    EXPECT_EQ(printer.events, QStringList({"print"}));
    EXPECT_EQ(printer.slips[0].statusText, QStringLiteral("Tickets(1 / 1) - Panels(1-3 / 3)"));
    EXPECT_EQ(printer.slips[0].mainNumbers.Count(), 30);
    // Rows 1 and 3 do have a bonus text, so an empty list here comes from withBonus being false,
    // not from the data.
    EXPECT_TRUE(printer.slips[0].bonusNumbers.IsEmpty());
}

TEST_F(SlipCase, CancelAtTheQuestionEndsTheRunAndResetsEveryFlag)
{
    // Twelve rows need three slips. Answering no after the first one leaves the count at 1 and the
    // event list ending with the question.
    printer.answerAsk = false;
    EXPECT_EQ(print(rowsOf(12, 6), 6, 5, false), 1);
    EXPECT_EQ(printer.events, QStringList({"print", "ask"}));
    EXPECT_FALSE(run.PrintingSlips);
    EXPECT_FALSE(run.PrintStopped);
    EXPECT_FALSE(run.CancelGeneration);
    EXPECT_FALSE(run.started());
    // A cancel from the window while the first slip prints ends the run there.
    printer.answerAsk = true;
    printer.events.clear();
    // The cancel is hooked up through `starting` because it needs the run. It arrives while slip 1
    // prints, so that slip still counts but no question follows. The same SlipRun is used again,
    // which also shows that the first cancel left nothing behind.
    EXPECT_EQ(print(rowsOf(12, 6), 6, 5, false,
                    [&](TMulSlipRun& slips) { printer.onPrint = [&slips](int) { slips.cancel(); }; }),
              1);
    // The callback holds a reference to a run that was local to print() and is gone by now, so it
    // must be cleared before the printer could call it again.
    printer.onPrint = {};
    EXPECT_EQ(printer.events, QStringList({"print"}));
    EXPECT_FALSE(run.PrintingSlips);
    EXPECT_FALSE(run.CancelGeneration);
}

TEST(MulSlipRows, ARowWithoutKNumbersOrNoPanelsRefuseTheRun)
{
    std::vector<AbbrPrintRow> rows = rowsOf(4, 6);
    // The untouched rows pass first, so each refusal below is due to the one thing changed. The
    // message counts rows from 1: index 2 is Row 3.
    EXPECT_TRUE(CheckMulSlipRows(rows, 6, 5, lotto()).isEmpty());
    rows[2].numbers = QStringLiteral("01,02,03,04,05");
    EXPECT_EQ(CheckMulSlipRows(rows, 6, 5, lotto()),
              QStringLiteral("Row 3 (\"01,02,03,04,05\") is not a system of 6 numbers of this game; nothing was printed."));
    // Six numbers this time, so the count is right and only 50, above the game's 49, can cause the
    // refusal.
    rows[2].numbers = QStringLiteral("01,02,03,04,05,50");
    EXPECT_FALSE(CheckMulSlipRows(rows, 6, 5, lotto()).isEmpty());
    EXPECT_FALSE(CheckMulSlipRows(rowsOf(4, 6), 6, 0, lotto()).isEmpty());
}

TEST(MulPaper, FourColumnsOf58RowsOnPageOneAnd61After)
{
    QStringList numbers;
    for (const AbbrPrintRow& row : rowsOf(500, 6))
        numbers << row.numbers;
    const QStringList header = {"Multi System Selection for [Lotto 6]", "500 - (6 Number Systems)", ""};
    // With 61 lines a page and three header lines, page one has 58 lines of four columns, 232
    // rows. The next holds 61 * 4 = 244, which leaves 500 - 476 = 24.
    const ListingPages pages = MulPaperPages(header, numbers, 6, 61, true);
    ASSERT_EQ(pages.size(), 3u);   // 232 + 244 + 24
    ASSERT_EQ(pages[0].size(), 61);
    EXPECT_EQ(pages[0].mid(0, 3), header);
    auto cell = [&](int r) {
        const QString label = QString::number(r);
        return "  " + numbers[r - 1] + "   " + label + QString(2 * (4 - label.size()), ' ') + "    ";
    };
    // Row 7: its number and six blanks, then the cell's end.
    EXPECT_TRUE(cell(7).endsWith(" 7" + QString(6, ' ') + "    "));
    // Columns are filled downwards, so neighbours on a line are one column height apart: 58 on
    // page one (1, 59, 117, 175), 61 on the next (233, 294, 355, 416). The last cell of a line
    // loses its four closing blanks.
    EXPECT_EQ(pages[0][3], cell(1) + cell(59) + cell(117) + QString(cell(175)).chopped(4));
    EXPECT_EQ(pages[0][60], cell(58) + cell(116) + cell(174) + QString(cell(232)).chopped(4));
    ASSERT_EQ(pages[1].size(), 61);
    EXPECT_EQ(pages[1][0], cell(233) + cell(294) + cell(355) + QString(cell(416)).chopped(4));
    ASSERT_EQ(pages[2].size(), 24);
    EXPECT_EQ(pages[2][23], QString(cell(500)).chopped(4));

    // One column: a line a row after the header, all on one page.
    const ListingPages one = MulPaperPages(header, numbers.mid(0, 3), 6, 61, false);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].mid(3), QStringList({"  " + numbers[0] + "  1", "  " + numbers[1] + "  2", "  " + numbers[2] + "  3"}));
    // Without rows there is no page at all, not one that holds just the header.
    EXPECT_TRUE(MulPaperPages(header, {}, 6, 61, true).empty());
}
