/*
 * Drives print runs from a row source to a recording printer and compares the slips, labels,
 * questions and messages with worked values. Small helpers build the rows and wrap them in a grid
 * or file source; print() runs that source to its end and gathers what was seen. The source, the
 * run and the test share one SlipRun, so a test can cancel by clearing its flag. CurrentGame is
 * global, so each test calls setLotto before printing, and those that use files reset the home
 * folder first.
 */
#include "TestEnv.h"
#include "WheelsFixture.h"

#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "wheels/AbbrPrintRun.h"
#include "wheels/SystemFile.h"

#include <QDir>

using namespace wheels_test;

namespace {
// Rows 1 .. count of six numbers each, row i starting at i.
std::vector<AbbrPrintRow> gridRows(int count)
{
    // Row i sits at index i - 1. Each row starts with a different number, so the numbers on a slip
    // show which rows it took.
    std::vector<AbbrPrintRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({NumbersToText(range(i, i + 5)), QString()});
    return rows;
}

// The main numbers expected on one slip: the rows from firstRow to lastRow, then six zeros for
// each unused panel. slipOf(9, 10, 2) is 9 to 14, 10 to 15 and twelve zeros, 24 values in all, so
// rows and pads must add up to four panels.
std::vector<int> slipOf(int firstRow, int lastRow, int pads)
{
    std::vector<int> out;
    for (int i = firstRow; i <= lastRow; ++i)
        for (int v = i; v <= i + 5; ++v)
            out.push_back(v);
    out.insert(out.end(), size_t(pads) * 6, 0);
    return out;
}

struct Printed {
    QString refused;
    RunOutcome outcome;
    QStringList statLabels;   // before each slip, then the last one at the end
    QStringList panel2;
    std::vector<std::vector<int>> slips;
    QStringList statusTexts;
    QStringList events;
};

// Prints from `source` on four-panel slips with a recording printer, as the print-range dialog starts it.
Printed print(std::unique_ptr<AbbrPrintSource> source, SlipRun& slipRun, RecordingSlipPrinter& printer)
{
    RunInputs inputs = inputsFor({}, {});
    TAbbrPrintRun run(inputs, std::move(source), slipRun);
    Printed out;
    // Set by the final progress report; the handler fails the test if another report follows it.
    bool finished = false;
    QObject::connect(&run, &TAbbrPrintRun::printProgress, [&](const AbbrPrintProgress& p) {
        EXPECT_FALSE(finished);
        finished = p.finished;
        out.statLabels << p.statLabel();
    });
    // Both signals are connected before startPrint, so nothing emitted from inside that call is
    // missed.
    QObject::connect(&run, &TAbbrPrintRun::slipAsked, [&](const QString& text) { out.panel2 << text; });
    out.refused = run.startPrint();
    // An empty text means the run was accepted. A refused run is not waited for, but its flags are
    // still checked below.
    if (out.refused.isEmpty()) {
        EXPECT_TRUE(waitFor([&] { return run.hasEnded(); }));
        EXPECT_TRUE(finished);
    }
    out.outcome = run.outcome();
    // The slips are copied out because printGrid and printFile destroy their printer on return.
    for (const SlipJob& job : printer.slips) {
        out.slips.push_back(job.mainNumbers.toVector());
        out.statusTexts << job.statusText;
    }
    out.events = printer.events;
    // Every way a print run ends leaves the print flags and buffers cleared.
    EXPECT_FALSE(slipRun.PrintingSlips);
    EXPECT_FALSE(slipRun.PrintingDisplayedRows);
    EXPECT_FALSE(slipRun.PrintingFromFile);
    EXPECT_FALSE(slipRun.SlipMainNumbers);
    // This flag lives in the global game, so one left set would carry over into later tests.
    EXPECT_FALSE(CurrentGame.AbbrSystemRunning);
    return out;
}

Printed printGrid(int rows, AbbrPrintRange range)
{
    // slipRun keeps a pointer to the printer, so the printer is declared first and outlives it.
    RecordingSlipPrinter printer;
    SlipRun slipRun(&printer);
    return print(std::make_unique<PrintFromGrid>(gridRows(rows), range, slipRun), slipRun, printer);
}

Printed printFile(const QString& file, AbbrPrintRange range)
{
    RecordingSlipPrinter printer;
    SlipRun slipRun(&printer);
    return print(std::make_unique<PrintFromSystemFile>(file, range, slipRun), slipRun, printer);
}

// A system file of `count` rows as printGrid's, with the abbreviated or the complete header; the rows carry a
// bonus after three blanks when asked.
QString writeFile(const QString& name, int count, bool abbreviated, bool withBonus = false)
{
    const QString folder = TestEnv::home() + QStringLiteral("DvkSystems/");
    QDir().mkpath(folder);
    const QString file = folder + name;
    const QString header = abbreviated ? AbbrSystemFileHeader({}, range(1, 20), 3, 4)
                                       : SystemFileHeader({}, range(1, 20));
    const std::vector<AbbrPrintRow> rows = gridRows(count);
    // The writer asks for rows by an index from 0. With a bonus, index 0 gives "01,02,03,04,05,06
    // 07".
    EXPECT_TRUE(WriteSystemFile(file, header, count, [&](qint64 i) {
        return rows[size_t(i)].numbers + (withBonus ? QStringLiteral("   07") : QString());
    }));
    return file;
}
}

TEST(AbbrPrintRun, AllOfTenRowsOnFourPanelSlips)
{
    setLotto();
    const Printed p = printGrid(10, {});
    ASSERT_TRUE(p.refused.isEmpty()) << p.refused.toStdString();
    EXPECT_TRUE(p.outcome.complete);
    EXPECT_TRUE(p.outcome.message().isEmpty()) << p.outcome.message().toStdString();
    // Ten rows on four panels need three slips. The question comes between slips, so there is none
    // before the first.
    EXPECT_EQ(p.events, (QStringList{"print", "ask", "print", "ask", "print"}));
    ASSERT_EQ(p.slips.size(), 3u);
    EXPECT_EQ(p.slips[0], slipOf(1, 4, 0));
    EXPECT_EQ(p.slips[1], slipOf(5, 8, 0));
    EXPECT_EQ(p.slips[2], slipOf(9, 10, 2));
    // One label more than there are slips: the closing report repeats the last one.
    EXPECT_EQ(p.statLabels, (QStringList{"1 - 4 of 10", "5 - 8 of 10", "9 - 10 of 10", "9 - 10 of 10"}));
    EXPECT_EQ(p.statusTexts, (QStringList{"Tickets(1 / 3) - Panels(1-4 / 10)", "Tickets(2 / 3) - Panels(5-8 / 10)",
                                          "Tickets(3 / 3) - Panels(9-10 / 10)"}));
    // The counts are the last rows of the second and third slips, 8 and 10; the first slip has no
    // text.
    EXPECT_EQ(p.panel2, (QStringList{"Printed 8 of 10", "Printed 10 of 10"}));
}

TEST(AbbrPrintRun, ARangeOfRowsPrintsThoseOnly)
{
    setLotto();
    const Printed p = printGrid(20, {.first = 3, .last = 8});
    ASSERT_TRUE(p.refused.isEmpty()) << p.refused.toStdString();
    EXPECT_TRUE(p.outcome.complete);
    ASSERT_EQ(p.slips.size(), 2u);
    EXPECT_EQ(p.slips[0], slipOf(3, 6, 0));
    EXPECT_EQ(p.slips[1], slipOf(7, 8, 2));
    // The total is the last row of the range, 8, not the six rows printed or the 20 in the table.
    // The ticket count does follow the range: six rows make two slips.
    EXPECT_EQ(p.statLabels, (QStringList{"3 - 6 of 8", "7 - 8 of 8", "7 - 8 of 8"}));
    EXPECT_EQ(p.statusTexts, (QStringList{"Tickets(1 / 2) - Panels(3-6 / 8)", "Tickets(2 / 2) - Panels(7-8 / 8)"}));

    // A range reaching past the last row ends at it.
    const Printed tail = printGrid(10, {.first = 9, .last = 40});
    ASSERT_EQ(tail.slips.size(), 1u);
    EXPECT_EQ(tail.slips[0], slipOf(9, 10, 2));
}

// In a game with one Powerball-style bonus a table row's bonus goes on the slip with its panel; a file's does not.
TEST(AbbrPrintRun, TableBonusesTravelWithTheirPanels)
{
    TestEnv::resetHome();
    setLotto();
    CurrentGame.BonusIsPB = true;
    CurrentGame.Bonus = 1;
    // Row i gets bonus i. The range below starts at row 2, so a bonus picked by its place on the
    // slip instead of by its row would show up as 1.
    std::vector<AbbrPrintRow> rows = gridRows(6);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].bonus = QString::number(i + 1);
    RecordingSlipPrinter printer;
    SlipRun slipRun(&printer);
    // The result is dropped because Printed carries no bonus numbers; they are read from the
    // printer itself.
    print(std::make_unique<PrintFromGrid>(rows, AbbrPrintRange{.first = 2, .last = 6}, slipRun), slipRun, printer);
    ASSERT_EQ(printer.slips.size(), 2u);
    EXPECT_EQ(printer.slips[0].bonusNumbers.toVector(), (std::vector<int>{2, 3, 4, 5}));
    // The second slip holds row 6 alone. Its bonus list has one entry, with no zeros for the empty
    // panels as the main numbers have.
    EXPECT_EQ(printer.slips[1].bonusNumbers.toVector(), (std::vector<int>{6}));

    const Printed f = printFile(writeFile(QStringLiteral("Lotto 6_20V_.dvk"), 6, false, true), {});
    ASSERT_EQ(f.slips.size(), 2u);
    EXPECT_EQ(f.slips[0], slipOf(1, 4, 0));
}

// Rows of a file are its combination lines whichever header it has: the empty sixth line of an abbreviated file
// is no row. Its bonus after three blanks is not printed.
TEST(AbbrPrintRun, AbbreviatedAndCompleteFilesOfTheSameRowsPrintTheSameSlips)
{
    TestEnv::resetHome();
    setLotto();
    const QString abbr = writeFile(QStringLiteral("Lotto 6_20No_ToHit_3.dvk"), 10, true);
    const QString comp = writeFile(QStringLiteral("Lotto 6_20V_.dvk"), 10, false, true);
    QStringList rows;
    QString error;
    ASSERT_TRUE(ReadSystemFileRows(abbr, rows, error));
    // Ten rows from a file of ten: neither the header nor the empty line was counted.
    EXPECT_EQ(rows.size(), 10);
    EXPECT_EQ(rows.first(), QStringLiteral("01,02,03,04,05,06"));

    for (const AbbrPrintRange range : {AbbrPrintRange{}, AbbrPrintRange{.first = 2, .last = 5}}) {
        SCOPED_TRACE(range.first);
        const Printed grid = printGrid(10, range);
        const Printed a = printFile(abbr, range);
        const Printed c = printFile(comp, range);
        ASSERT_TRUE(a.refused.isEmpty() && c.refused.isEmpty()) << a.refused.toStdString() << c.refused.toStdString();
        // The grid run is the yardstick for both files.
        EXPECT_EQ(a.slips, grid.slips);
        EXPECT_EQ(c.slips, grid.slips);
        EXPECT_EQ(a.statusTexts, grid.statusTexts);
        EXPECT_EQ(a.statLabels, grid.statLabels);
    }
    // The comparisons above would also pass if all three sources were wrong alike, so this one is
    // pinned to worked values. Rows 2 to 5 share a slip: the panels fill from the start of the
    // range, not in fixed groups such as 1 to 4.
    EXPECT_EQ(printFile(abbr, {.first = 2, .last = 5}).slips.front(), slipOf(2, 5, 0));
}

TEST(AbbrPrintRun, WhatCannotBePrintedSaysSoAndClearsTheFlags)
{
    TestEnv::resetHome();
    setLotto();
    {
        const Printed p = printFile(TestEnv::home() + QStringLiteral("DvkSystems/missing.dvk"), {});
        EXPECT_TRUE(p.refused.contains(QStringLiteral("cannot be read"))) << p.refused.toStdString();
        EXPECT_TRUE(p.slips.empty());
    }
    {
        // A range that starts after row 10 has nothing left once it is cut to the table, unlike 9
        // to 40, which still prints rows 9 and 10.
        const Printed p = printGrid(10, {.first = 12, .last = 20});
        EXPECT_TRUE(p.refused.startsWith(QStringLiteral("Nothing to print"))) << p.refused.toStdString();
    }
    {
        // An empty source has its own message, different from that of a range that misses the
        // rows.
        const Printed p = printGrid(0, {});
        EXPECT_EQ(p.refused, QStringLiteral("There are no combinations to print."));
    }
    {
        // Row 7 is no combination: the slip of rows 5 and 6 is not printed, and the message says so.
        RecordingSlipPrinter printer;
        SlipRun slipRun(&printer);
        std::vector<AbbrPrintRow> rows = gridRows(10);
        rows[6].numbers = QStringLiteral("07,08,09");
        const Printed p = print(std::make_unique<PrintFromGrid>(rows, AbbrPrintRange{}, slipRun), slipRun, printer);
        // The run was accepted and printed rows 1 to 4 before it met the bad row, so the failure
        // is in the outcome and not in the refusal.
        EXPECT_FALSE(p.outcome.complete);
        EXPECT_EQ(p.slips.size(), 1u);
        EXPECT_EQ(p.outcome.message(),
                  QStringLiteral("Row 7 (\"07,08,09\") is not a combination of 6 numbers of this game. Printing "
                                 "stopped after row 4; rows 1 to 4 were printed."));
    }
}

TEST(AbbrPrintRun, CancelStopsAfterTheSlipInHand)
{
    struct Case {
        const char* name;
        // Called once the case's own SlipRun and printer exist, since it changes them before the
        // run starts.
        std::function<void(SlipRun&, RecordingSlipPrinter&)> arrange;
        int slips;
        const char* lastLabel;   // where the dialog closes
    };
    const Case cases[] = {
        {"the dialog's Cancel while the first slip prints",
         [](SlipRun& run, RecordingSlipPrinter& printer) {
             // The flag is cleared while the printer handles the first slip. That slip is still
             // recorded, and no other follows.
             printer.onPrint = [&run](int) { run.PrintingSlips = false; };
         },
         1, "1 - 4 of 10"},
        {"the question before the second slip cancelled",
         [](SlipRun&, RecordingSlipPrinter& printer) { printer.answerAsk = false; }, 1, "5 - 8 of 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLotto();
        RecordingSlipPrinter printer;
        SlipRun slipRun(&printer);
        c.arrange(slipRun, printer);
        const Printed p = print(std::make_unique<PrintFromGrid>(gridRows(10), AbbrPrintRange{}, slipRun), slipRun,
                                printer);
        EXPECT_TRUE(p.outcome.cancelled);
        EXPECT_EQ(int(p.slips.size()), c.slips);
        // The label names the slip in hand, not the last one printed. Cancelling the question
        // leaves it at rows 5 to 8 although only rows 1 to 4 were printed.
        EXPECT_EQ(p.statLabels.last(), QString::fromLatin1(c.lastLabel));
    }
}
