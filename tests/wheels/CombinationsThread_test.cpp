/*
 * Runs TCombinationsThread on lotto systems and checks what reaches the row sink, the system file
 * and the slip printer, and how the run ends. Expected rows come from a CompSystemEnumerator
 * driven directly in the test, so a mismatch points at how the run delivers rows rather than at
 * the choice of numbers. The game, the run settings and the slip state are shared globals: a test
 * sets the game first, then the file or printing options, and then builds the run's inputs from
 * them. Pausing, cancelling and delivery are steered from callbacks, while the test waits for the
 * run's signals or its end.
 */
#include "WheelsFixture.h"
#include "TestEnv.h"

#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/SystemFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <memory>

using namespace wheels_test;

namespace {
// Takes the pick size and game type from CurrentGame, so it has to be called while the game still
// stands as it did for the run it is compared with.
QStringList expectedRows(const TSmallIntArray& standard, const TSmallIntArray& variable)
{
    CompSystemEnumerator e(standard, variable, CurrentGame.Selection, CurrentGame.IsP34Type);
    QStringList rows;
    while (e.next())
        rows << NumbersToText(e.combination());
    return rows;
}

// Makes the folder but not the file, so a later check that the file is absent tells something
// about the run.
QString systemFile(const QString& name)
{
    const QString folder = TestEnv::home() + QStringLiteral("DvkSystems/");
    QDir().mkpath(folder);
    return folder + name;
}

// Writes nothing itself: it only puts the path and header into the run settings. Each test calls
// it before inputsFor, with the same numbers as the run.
void saveTo(const QString& file, const TSmallIntArray& standard, const TSmallIntArray& variable)
{
    runSettings().systemFileName = file;
    runSettings().systemFileHeader = SystemFileHeader(standard, variable);
}
}

TEST(CombinationsThread, FillsTheTableInOrderAndWritesTheSystemFile)
{
    TestEnv::resetHome();
    setLotto();
    const TSmallIntArray standard = numbers({5, 17});
    const TSmallIntArray variable = range(20, 29);
    const QString file = systemFile(DefaultSystemFileName(2, 10));
    saveTo(file, standard, variable);

    RecordingSink sink;
    // A stale row: the comparison with the expected rows fails unless the run clears the sink
    // before adding its own.
    sink.rows << QStringLiteral("left from the last run");
    TCombinationsThread run(inputsFor(standard, variable), sink, &slips());
    qint64 lastProgress = 0;
    QObject::connect(&run, &TCombinationsThread::progress, [&](qint64 stored, qint64 total) {
        // Two standard numbers leave four of the six places to ten variable numbers: 10 over 4 is
        // 210.
        EXPECT_EQ(total, 210);
        lastProgress = stored;
    });
    const CompRunOutcome outcome = runToEnd(run);

    const QStringList expected = expectedRows(standard, variable);
    EXPECT_EQ(sink.clears, 1);
    EXPECT_EQ(sink.rows, expected);
    EXPECT_EQ(lastProgress, 210);
    EXPECT_TRUE(outcome.complete);
    EXPECT_EQ(outcome.stored, 210);
    EXPECT_TRUE(outcome.fileWritten);
    EXPECT_TRUE(outcome.message().isEmpty()) << outcome.message().toStdString();

    const QStringList lines = fileLines(file);
    // Five header lines come before the rows, so the first combination is at index 5.
    ASSERT_EQ(lines.size(), 5 + 210);
    EXPECT_EQ(lines[1], QStringLiteral("2 Standard Numbers : 05,17"));
    EXPECT_EQ(lines.mid(5), expected);
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
}

TEST(CombinationsThread, CancelAfterAThousandRowsKeepsThemAndNoCompleteFile)
{
    TestEnv::resetHome();
    setLotto();
    const QString file = systemFile(QStringLiteral("Lotto 6_20V_.dvk"));
    {
        // The inner block destroys the QFile, which flushes and closes it before the run deals
        // with the same path.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old system\r\n");
    }
    saveTo(file, {}, range(1, 20));
    slips().PrintingSlips = true;   // 4 panels a slip: slip 250 ends with row 1,000

    RecordingSlipPrinter printer;
    RecordingSink sink;
    TCombinationsThread run(inputsFor({}, range(1, 20)), sink, &slips());
    // Cancelling from inside the print callback fixes the stopping point exactly, so this test can
    // demand 1,000 rows where a cancel from the sink could not.
    printer.onPrint = [&](int slip) {
        if (slip == 250)
            run.cancel();   // the Cancel command while that slip prints
    };
    const CompRunOutcome outcome = runToEnd(run);

    EXPECT_EQ(sink.rows.size(), 1000);
    EXPECT_EQ(sink.rows, expectedRows({}, range(1, 20)).mid(0, 1000));
    EXPECT_EQ(outcome.generated, 1000);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.fileWritten);
    EXPECT_FALSE(outcome.message().isEmpty());
    // A cancelled run must leave the earlier system as it was, neither emptied nor partly
    // overwritten.
    EXPECT_EQ(fileLines(file), QStringList{"old system"});
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files).size(), 1);   // no temporary file left
    EXPECT_FALSE(slips().PrintingSlips);
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
}

TEST(CombinationsThread, CancelFromTheWindowKeepsEveryGeneratedRow)
{
    TestEnv::resetHome();
    setLotto();
    const QString file = systemFile(QStringLiteral("Lotto 6_30V_.dvk"));
    saveTo(file, {}, range(1, 30));
    RecordingSink sink;
    TCombinationsThread run(inputsFor({}, range(1, 30)), sink, &slips());
    sink.afterAppend = [&] {
        // Rows arrive in batches, so the size may jump past 5,000 without ever equalling it; later
        // batches may call cancel again.
        if (sink.rows.size() >= 5000)
            run.cancel();
    };
    const CompRunOutcome outcome = runToEnd(run);

    EXPECT_TRUE(outcome.cancelled);
    EXPECT_LT(outcome.generated, 593775);
    // The worker may be ahead of the sink when the cancel comes, so no exact count is expected,
    // only that whatever was generated also got stored. The full system would have 30 over 6 =
    // 593,775 rows.
    EXPECT_EQ(outcome.stored, outcome.generated);
    EXPECT_EQ(sink.rows, expectedRows({}, range(1, 30)).mid(0, int(outcome.generated)));
    EXPECT_FALSE(QFile::exists(file));
}

TEST(CombinationsThread, PauseHoldsRowsBackAndContinueFinishes)
{
    setLotto();
    RecordingSink sink;
    TCombinationsThread run(inputsFor({}, range(1, 24)), sink, &slips());   // 134,596 rows
    bool reached = false;
    QObject::connect(&run, &TCombinationsThread::progress, [&] {
        // Asks for a pause at each progress report until one is reached. The flag stays true
        // afterwards, so reports after resume() no longer pause and the run can finish.
        if (!reached)
            run.pause();
    });
    QObject::connect(&run, &TCombinationsThread::pauseReached, [&] { reached = true; });
    ASSERT_TRUE(run.startRun().isEmpty());
    ASSERT_TRUE(waitFor([&] { return reached; }));

    const qsizetype held = sink.rows.size();
    EXPECT_GT(held, 0);
    // Keeps events running during the pause; a row still on its way would arrive now and change
    // the count.
    spinFor(150);
    EXPECT_EQ(sink.rows.size(), held);
    EXPECT_FALSE(run.hasEnded());

    run.resume();
    ASSERT_TRUE(waitFor([&] { return run.hasEnded(); }));
    EXPECT_TRUE(run.outcome().complete);
    EXPECT_EQ(sink.rows.size(), 134596);
    // 134,596 / 100 is 1,345 in whole numbers, so fewer calls than that means more than 100 rows a
    // batch on average.
    EXPECT_LT(sink.batches, 134596 / 100);   // rows travel in batches, not one call each
}

TEST(CombinationsThread, CancellingAPausedRunEndsIt)
{
    setLotto();
    RecordingSink sink;
    TCombinationsThread run(inputsFor({}, range(1, 30)), sink, &slips());
    bool reached = false;
    // Unlike the test above, nothing resumes this run, so only the stop can end it.
    QObject::connect(&run, &TCombinationsThread::progress, [&] { run.pause(); });
    QObject::connect(&run, &TCombinationsThread::pauseReached, [&] { reached = true; });
    ASSERT_TRUE(run.startRun().isEmpty());
    ASSERT_TRUE(waitFor([&] { return reached; }));
    // The outcome is read straight after this call with no further waiting, so it must return with
    // the run ended and its rows stored.
    run.stopAndWait();
    EXPECT_TRUE(run.outcome().cancelled);
    EXPECT_EQ(run.outcome().stored, sink.rows.size());
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
}

TEST(CombinationsThread, RefusedRunsChangeNothing)
{
    struct Case {
        const char* name;
        // Called after setLotto and before the inputs are built, so each case spoils one thing in
        // an otherwise valid setup.
        std::function<void()> arrange;
        const char* messagePart;
    };
    const Case cases[] = {
        {"no panels on the slip",
         [] {
             slips().PrintingSlips = true;
             runSettings().slipPanels = 0;
         },
         "panels"},
        {"system file in a missing folder",
         [] { saveTo(TestEnv::home() + QStringLiteral("Missing/x.dvk"), {}, range(1, 8)); }, "x.dvk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLotto();
        c.arrange();
        RecordingSink sink;
        sink.rows << QStringLiteral("kept");
        TCombinationsThread run(inputsFor({}, range(1, 8)), sink, &slips());
        // startRun returns an empty text when the run starts and the reason when it is refused, so
        // a refusal is known at once without waiting for events.
        const QString refused = run.startRun();
        EXPECT_TRUE(refused.contains(QString::fromLatin1(c.messagePart))) << refused.toStdString();
        EXPECT_EQ(sink.rows, QStringList{"kept"});
        EXPECT_FALSE(CurrentGame.CombinationsRunning);
        // The first case switched printing on itself; a refusal has to switch it off again.
        EXPECT_FALSE(slips().PrintingSlips);
    }
}

TEST(CombinationsThread, TooDeepASystemSaysSoAndWritesNoFile)
{
    TestEnv::resetHome();
    setLotto();
    // With no standard numbers all 22 places fall to variable numbers, one more than the 21 the
    // enumerator accepts.
    CurrentGame.Selection = 22;
    const QString file = systemFile(QStringLiteral("Lotto 6_23V_.dvk"));
    saveTo(file, {}, range(1, 23));
    RecordingSink sink;
    TCombinationsThread run(inputsFor({}, range(1, 23)), sink, &slips());
    const CompRunOutcome outcome = runToEnd(run);
    // The count is still right, 23 over 22 = 23, although no row is made; an empty table alone
    // therefore doesn't mean an empty system.
    EXPECT_EQ(outcome.total, 23);
    EXPECT_TRUE(sink.rows.isEmpty());
    EXPECT_TRUE(outcome.message().contains(QStringLiteral("21"))) << outcome.message().toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

TEST(CombinationsThread, IsAJobFromItsStartToItsEndAndKeepsTheGameItStartedWith)
{
    setLotto();
    RecordingSink sink;
    TCombinationsThread run(inputsFor({5, 17}, range(20, 29)), sink, &slips());
    bool reached = false;
    QObject::connect(&run, &TCombinationsThread::pauseReached, [&] { reached = true; });
    run.pause();   // held after its first row
    ASSERT_TRUE(run.startRun().isEmpty());
    // Checked before any event is processed, so the registration has to happen inside startRun.
    EXPECT_TRUE(JobRegistry::instance().isRunning(JobRegistry::Kind::Combinations));
    EXPECT_TRUE(CurrentGame.CombinationsRunning);
    ASSERT_TRUE(waitFor([&] { return reached; }));

    // The window changes the game meanwhile: the run writes its rows as the game stood at its start.
    CurrentGame.NumberFormat = QStringLiteral("%.3d");
    CurrentGame.Selection = 7;
    run.resume();
    ASSERT_TRUE(waitFor([&] { return run.hasEnded(); }));
    EXPECT_TRUE(run.outcome().complete);
    ASSERT_EQ(sink.rows.size(), 210);
    // The standard numbers 5 and 17 with the last four variable ones. Had the run picked up the
    // changed game, the row would show three digits a number or hold seven numbers.
    EXPECT_EQ(sink.rows.last(), QStringLiteral("05,17,26,27,28,29"));
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
}

// Its owner should stop a run before it goes; when it does not, the destructor still returns at once without
// running the event loop, wherever the worker was waiting.
TEST(CombinationsThread, DestroyingARunningRunJoinsItWithoutAnEventLoop)
{
    // Each pair of flags leaves the worker blocked at a different place when the run is destroyed.
    struct Case {
        const char* name;
        bool printing;
        bool pauseFirst;
    };
    const Case cases[] = {
        {"rows waiting for the main thread", false, false},
        {"a slip waiting to be printed", true, false},
        {"held at a pause", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLotto();
        slips().PrintingSlips = c.printing;
        RecordingSlipPrinter printer;
        RecordingSink sink;
        auto run = std::make_unique<TCombinationsThread>(inputsFor({}, range(1, 30)), sink, &slips());
        if (c.pauseFirst)
            run->pause();
        ASSERT_TRUE(run->startRun().isEmpty());
        QThread::msleep(100);   // the worker reaches its wait: nothing here runs the event loop

        bool eventRan = false;
        // A probe: a zero timer fires as soon as events are processed, so the flag stays false
        // only if the destructor processed none. It fires later, in spinFor, while the flag is
        // still in scope.
        QTimer::singleShot(0, [&eventRan] { eventRan = true; });
        QElapsedTimer clock;
        clock.start();
        // Destroys the run while the sink and printer it uses are still alive.
        run.reset();
        EXPECT_LT(clock.elapsed(), 5000);
        EXPECT_FALSE(eventRan);   // the destructor ran no event loop
        EXPECT_FALSE(JobRegistry::instance().anyRunning());
        EXPECT_FALSE(CurrentGame.CombinationsRunning);
        EXPECT_FALSE(slips().PrintingSlips);
        EXPECT_FALSE(slips().SlipMainNumbers);
        spinFor(50);   // what the worker had posted is dropped with it
        EXPECT_TRUE(printer.slips.empty());
    }
}
