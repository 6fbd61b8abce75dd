/*
 * Runs TCombinationsThread with a slip buffer and checks which slips reach the printer, in what
 * order and with which numbers. Rows go to a RecordingSink and also fill the buffer, four panels
 * to a slip; a full buffer, or the rest at the end, is printed or shown as a page. The abbreviated
 * search's slips are tested on a SlipRun fed by hand. CurrentGame, slips() and runSettings() are
 * shared by all tests, so each one calls setLotto and sets its mode before its run starts.
 */
#include "WheelsFixture.h"

#include "common/NumbersText.h"
#include "slipprint/SlipRun.h"

#include <QTimer>

using namespace wheels_test;

namespace {
// 3 standard and 5 variable numbers for pick 6: C(5, 3) = 10 combinations.
const TSmallIntArray tenStandard = numbers({1, 2, 3});
const TSmallIntArray tenVariable = numbers({10, 11, 12, 13, 14});

// Joins the rows into one flat list, the layout of a slip's mainNumbers: with pick 6, entries 0 to
// 5 are the first panel, 6 to 11 the second.
std::vector<int> slipNumbers(const QStringList& rows)
{
    std::vector<int> out;
    for (const QString& row : rows)
        for (int v : ParseNumberList(row))
            out.push_back(v);
    return out;
}
}

TEST(SlipBuffer, TenCombinationsOnFourPanelSlips)
{
    setLotto();
    slips().PrintingSlips = true;
    RecordingSlipPrinter printer;
    RecordingSink sink;
    TCombinationsThread run(inputsFor(tenStandard, tenVariable), sink, &slips());
    EXPECT_TRUE(runToEnd(run).complete);

    ASSERT_EQ(sink.rows.size(), 10);
    // Ten panels make slips of 4, 4 and 2. The first prints unasked, and a question goes before
    // each later one.
    EXPECT_EQ(printer.events, (QStringList{"print", "ask", "print", "ask", "print"}));
    ASSERT_EQ(printer.slips.size(), 3u);
    EXPECT_EQ(printer.slips[0].statusText, QStringLiteral("Tickets(1 / 3) - Panels(1-4 / 10)"));
    EXPECT_EQ(printer.slips[2].statusText, QStringLiteral("Tickets(3 / 3) - Panels(7-10 / 10)"));
    EXPECT_EQ(printer.slips[0].mainNumbers.toVector(), slipNumbers(sink.rows.mid(0, 4)));
    EXPECT_EQ(printer.slips[0].numbersPerPanel, 6);

    // The last slip: two panels, then two empty ones marked MinValue - 1.
    std::vector<int> last = slipNumbers(sink.rows.mid(8, 2));
    // Two empty panels of six numbers are 12 entries, which bring the list to the 24 of a full
    // slip.
    last.insert(last.end(), 12, 0);
    EXPECT_EQ(printer.slips[2].mainNumbers.toVector(), last);
    EXPECT_FALSE(slips().SlipMainNumbers);   // released with the run
}

TEST(SlipBuffer, WaysAPrintRunEnds)
{
    struct Case {
        const char* name;
        TSmallIntArray standard;
        bool answerAsk = true;
        bool answerPrint = true;
        bool stopAfterFirstSlip = false;
        QStringList events;
        int rows;
        bool cancelled;
    };
    // The row counts show how far the run got. Rows reach the sink before their slip is handled,
    // so a refusal at the second slip's question leaves 8 rows, while a failed print of the first
    // slip leaves 4.
    const Case cases[] = {
        {"one slip: no question", numbers({1, 2, 3, 4}), true, true, false, {"print"}, 3, false},
        {"question cancelled", tenStandard, false, true, false, {"print", "ask"}, 8, true},
        {"slip not printed: ends at once", tenStandard, true, false, false, {"print"}, 4, true},
        {"printer stopped: seen at the next slip", tenStandard, true, true, true, {"print"}, 8, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLotto();
        // Set again for each case, because a run clears it when it ends, as the last check of the
        // loop shows.
        slips().PrintingSlips = true;
        RecordingSlipPrinter printer;
        printer.answerAsk = c.answerAsk;
        printer.answerPrint = c.answerPrint;
        // The flag goes up during the first print, which itself still succeeds, so the run
        // collects four more rows before it looks.
        if (c.stopAfterFirstSlip)
            printer.onPrint = [](int) { slips().PrintStopped = true; };
        RecordingSink sink;
        // Four standard numbers leave two places for three variable ones: C(3, 2) = 3
        // combinations, less than one slip.
        const TSmallIntArray variable = c.standard.Count() == 4 ? numbers({10, 11, 12}) : tenVariable;
        TCombinationsThread run(inputsFor(c.standard, variable), sink, &slips());
        const CompRunOutcome outcome = runToEnd(run);
        EXPECT_EQ(printer.events, c.events);
        EXPECT_EQ(sink.rows.size(), c.rows);
        EXPECT_EQ(outcome.cancelled, c.cancelled);
        EXPECT_FALSE(slips().PrintingSlips);
    }
}

TEST(SlipBuffer, PowerballBonusesTravelWithTheirPanels)
{
    setLotto();
    CurrentGame.BonusIsPB = true;
    slips().PrintingSlips = true;
    RecordingSlipPrinter printer;
    RecordingSink sink;
    // Rows count from 1 here: the first row gets bonus 21, the tenth 30. Each bonus thus tells
    // which row it belongs to.
    sink.bonusFor = [](int row) { return row + 20; };
    TCombinationsThread run(inputsFor(tenStandard, tenVariable), sink, &slips());
    runToEnd(run);

    ASSERT_EQ(printer.slips.size(), 3u);
    EXPECT_EQ(printer.slips[0].bonusNumbers.toVector(), (std::vector<int>{21, 22, 23, 24}));
    EXPECT_EQ(printer.slips[1].bonusNumbers.toVector(), (std::vector<int>{25, 26, 27, 28}));
    // Unlike the main numbers, the bonus list is not filled up for the two empty panels.
    EXPECT_EQ(printer.slips[2].bonusNumbers.toVector(), (std::vector<int>{29, 30}));
}

TEST(SlipBuffer, CalculatedDisplayShowsPagesAndWaitsForTheNext)
{
    setLotto();
    runSettings().calculatedMode = true;
    RecordingSlipPrinter printer;
    RecordingSink sink;
    TCombinationsThread run(inputsFor(tenStandard, tenVariable), sink, &slips());
    QStringList pages;
    // The run is already paused when a page arrives and stays so until resumed. The timer resumes
    // it after the handler has returned; without it the run would never reach its end. The third
    // page has only two combinations but still 24 entries.
    QObject::connect(&run, &TCombinationsThread::calculatedPage,
                     [&](const TSmallIntArray& shown, const QString& text) {
                         EXPECT_EQ(shown.Count(), 24);
                         EXPECT_TRUE(run.isPaused());
                         pages << text;
                         QTimer::singleShot(20, &run, [&] { run.resume(); });   // the next-page command
                     });
    runToEnd(run);

    EXPECT_EQ(pages, (QStringList{"Calculated 1-4 of 10", "Calculated 5-8 of 10", "Calculated 9-10 of 10"}));
    EXPECT_TRUE(printer.events.isEmpty());
    EXPECT_FALSE(slips().CalculatedMode);
}

TEST(SlipBuffer, AbbreviatedSlips)
{
    setLotto();
    RecordingSlipPrinter printer;
    // A SlipRun of its own, driven without a thread, so the test decides when rows are fed and
    // when the rest is flushed.
    SlipRun run;
    run.PrintingSlips = true;
    run.start(ShapeOf(CurrentGame), 4);
    run.SlipPanelsTotal = 100;
    QStringList shown;
    qint64 counter = 0;
    // Both callbacks read the counter by reference, so the value set just before the flush is the
    // one in their texts.
    auto status = [&counter](const SlipRun& r) { return r.abbrStatusText(counter); };
    auto show = [&] { shown << run.abbrPrintedText(counter, false); };

    run.flushLast(status, show);   // nothing collected: nothing happens
    EXPECT_TRUE(printer.events.isEmpty());

    // False means that the slip is not full yet: these are two of its four panels.
    EXPECT_FALSE(run.feed(numbers({1, 2, 3, 4, 5, 6})));
    EXPECT_FALSE(run.feed(numbers({7, 8, 9, 10, 11, 12})));
    run.SlipFirstRow = 1;
    counter = 2;
    run.flushLast(status, show);
    // The search's final slip is asked for even when it is the first one.
    EXPECT_EQ(printer.events, (QStringList{"ask", "print"}));
    EXPECT_EQ(shown, QStringList{"Printed 2 of 100"});
    ASSERT_EQ(printer.slips.size(), 1u);
    EXPECT_EQ(printer.slips[0].mainNumbers.Count(), 24);
    // 100 panels at four to a slip are 25 tickets; the panel range runs from SlipFirstRow to the
    // counter.
    EXPECT_EQ(printer.slips[0].statusText, QStringLiteral("Tickets(1 / 25) - Panels(1-2 / 100)"));
    EXPECT_TRUE(run.SlipMainNumbers->IsEmpty());

    // A print run of rows 11 to 30 counts its slips from row 11.
    run.PrintRangeFirstRow = 11;
    run.SlipFirstRow = 11;
    run.SlipPanelsTotal = 30;
    run.SlipPanelsPrinted = 4;
    // Rows 11 to 30 are 20 panels, so 5 slips, and row 14 closes the first of them. Counted from
    // row 1 it would be a later ticket.
    EXPECT_EQ(run.abbrStatusText(14), QStringLiteral("Tickets(1 / 5) - Panels(11-14 / 30)"));
    run.release();

    TSmallIntArray buffer = numbers({3});
    MergeNumberText(QStringLiteral("09,01,05"), buffer);
    // The new numbers are sorted among themselves and go behind the 3 that was there; the buffer
    // as a whole is not sorted, which keeps earlier panels in place.
    EXPECT_EQ(buffer.toVector(), (std::vector<int>{3, 1, 5, 9}));
}

// A cancel that comes while a full slip waits for the main thread (closing the program stops a run so) drops
// that slip: no per-slip question, nothing printed.
TEST(SlipBuffer, ACancelledRunDropsTheSlipItWasHandingOver)
{
    setLotto();
    slips().PrintingSlips = true;
    RecordingSlipPrinter printer;
    RecordingSink sink;
    TCombinationsThread run(inputsFor(tenStandard, tenVariable), sink, &slips());
    // A slip's rows reach the table just before the slip itself reaches the main thread: the cancel comes with
    // the rows of the second slip.
    sink.afterAppend = [&] {
        // Eight rows are two slips of four: the first is printed, the second is complete but not
        // yet handed over.
        if (sink.rows.size() == 8)
            run.cancel();
    };
    EXPECT_FALSE(runToEnd(run).complete);
    EXPECT_EQ(printer.events, QStringList{"print"});
    EXPECT_TRUE(run.outcome().cancelled);
}
