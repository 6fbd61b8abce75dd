/*
 * Runs the abbreviated search as a background job through TAdvanceSystem and follows it from start
 * to end, including pause, resume, cancel, a failed file write and the closing of the game. Rows
 * go to a recording sink or, through CombTableSink, into a real table, and may also be written to
 * a system file or printed on slips. CurrentGame, runSettings() and slips() are shared state, so
 * each test sets what it needs before it builds the run. The expected rows come from
 * searchedRows(), which does the same search without the job around it.
 */
#include "AbbrFixture.h"
#include "TestEnv.h"
#include "WheelsFixture.h"

#include "common/IntegerDisplay.h"
#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "wheels/AdvanceSystem.h"
#include "wheels/CombTableSink.h"
#include "wheels/SystemFile.h"

#include <QDir>

using namespace wheels_test;

namespace {
// Creates the folder but not the file, so a file found there later was written by the run or by
// the test itself.
QString systemFile(const QString& name)
{
    const QString folder = TestEnv::home() + QStringLiteral("DvkSystems/");
    QDir().mkpath(folder);
    return folder + name;
}

// The rows the search gives for these numbers, run on its own.
QStringList searchedRows(const TSmallIntArray& standard, const TSmallIntArray& variable, const AbbrRunOptions& o)
{
    AbbrInputs in;
    // The shape is taken from CurrentGame at this moment, so the call belongs after setLotto() and
    // while the run's game is still set.
    in.shape = ShapeOf(CurrentGame);
    in.standard = standard;
    in.variable = variable;
    in.W = o.W;
    in.G = o.G;
    in.optimize = o.optimize;
    in.eliminateUnlikely = o.eliminateUnlikely;
    return abbr_test::rowTexts(abbr_test::searchRows(in), in.shape);
}

// Only for runs that are expected to start. The outcome is read after hasEnded() turns true, when
// the rows and the file are settled.
RunOutcome runToEnd(GeneratorRun& run)
{
    const QString refused = run.startRun();
    EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
    EXPECT_TRUE(waitFor([&] { return run.hasEnded(); })) << "the run did not end";
    return run.outcome();
}

// On the numbers 1 to 10 this gives 14 rows, on 1 to 20 it gives 148; the tests below count on
// both.
const AbbrRunOptions threeIfFour{.W = 4, .G = 3};
}

TEST(AdvanceSystem, SearchFillsTheTableAndWritesTheSystemFileWithItsGuarantee)
{
    TestEnv::resetHome();
    setLotto();
    const QString file = systemFile(DefaultAbbrSystemFileName(0, 10, 3));
    runSettings().systemFileName = file;
    RecordingSink sink;
    // The count of 14 below would be 15 if starting a run did not clear the sink.
    sink.rows << QStringLiteral("left from the last run");
    TAdvanceSystem run(inputsFor({}, range(1, 10)), threeIfFour, sink, &slips());
    // Looked up at each progress signal, since the job has to be listed while it works; a look
    // after the end would not show that.
    bool listed = false;
    QObject::connect(&run, &GeneratorRun::progress,
                     [&] { listed = listed || JobRegistry::instance().isRunning(JobRegistry::Kind::Abbreviated); });
    const RunOutcome outcome = runToEnd(run);

    ASSERT_EQ(sink.rows.size(), 14);
    EXPECT_EQ(sink.rows.first(), QStringLiteral("01,02,03,04,05,06"));
    EXPECT_EQ(sink.rows.last(), QStringLiteral("01,02,07,08,09,10"));
    EXPECT_EQ(sink.rows, searchedRows({}, range(1, 10), threeIfFour));
    EXPECT_TRUE(listed);
    EXPECT_FALSE(CurrentGame.AbbrSystemRunning);
    EXPECT_TRUE(outcome.complete);
    EXPECT_TRUE(outcome.fileWritten);
    EXPECT_TRUE(outcome.message().isEmpty()) << outcome.message().toStdString();
    EXPECT_TRUE(run.result().shown);
    EXPECT_EQ(run.result().Panel1, QStringLiteral("210 Complete combinations - 14 Abbreviated combinations"));

    const QStringList lines = fileLines(file);
    ASSERT_EQ(lines.size(), 6 + 14);
    EXPECT_EQ(lines[2], QStringLiteral("10 Variable Numbers : 01,02,03,04,05,06,07,08,09,10"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Numbers guarantee to Hit : 3 out of 4"))) << lines[3].toStdString();
    EXPECT_EQ(lines[4], QStringLiteral("Combinations: "));
    EXPECT_TRUE(lines[5].isEmpty());
    EXPECT_EQ(lines.mid(6), sink.rows);
}

// A cancel, also of a paused run, keeps the rows found and puts no file in place: its header would claim a
// guarantee the rows do not give. A pause holds the rows back until the run goes on.
TEST(AdvanceSystem, PauseHoldsRowsAndCancelKeepsThemWithoutAFile)
{
    for (const bool cancelWhilePaused : {false, true}) {
        SCOPED_TRACE(cancelWhilePaused ? "cancelled while paused" : "resumed");
        TestEnv::resetHome();
        setLotto();
        const QString file = systemFile(QStringLiteral("Lotto 6_20No_ToHit_3.dvk"));
        {
            // An older system file already stands at the target path. The block closes it, so its
            // text is on disk before the run starts.
            QFile old(file);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old system\r\n");
        }
        runSettings().systemFileName = file;
        RecordingSink sink;
        TAdvanceSystem run(inputsFor({}, range(1, 20)), threeIfFour, sink, &slips());
        bool reached = false;
        QObject::connect(&run, &GeneratorRun::pauseReached, [&reached] { reached = true; });
        // Asked for before the start, so the run stops at a known point instead of wherever the
        // test happens to catch it.
        run.pause();   // held after its first row
        ASSERT_TRUE(run.startRun().isEmpty());
        ASSERT_TRUE(waitFor([&] { return reached; }));
        EXPECT_EQ(sink.rows.size(), 1);
        // Gives the run time to store a second row if the pause did not hold it.
        spinFor(100);
        EXPECT_EQ(sink.rows.size(), 1);
        // A paused run still counts as running, so the flag stays set until the run has ended.
        EXPECT_TRUE(CurrentGame.AbbrSystemRunning);

        const QStringList all = searchedRows({}, range(1, 20), threeIfFour);
        ASSERT_EQ(all.size(), 148);
        if (cancelWhilePaused) {
            // The run is waiting in its pause here, so the stop has to wake it as well; otherwise
            // this call would not come back with true.
            EXPECT_TRUE(run.stopAndWait());
            EXPECT_TRUE(run.outcome().cancelled);
            // The row stored before the pause stays, and the cancel adds no other.
            EXPECT_EQ(sink.rows, all.mid(0, 1));
            EXPECT_FALSE(run.outcome().fileWritten);
            EXPECT_TRUE(run.outcome().message().contains(QStringLiteral("not written"))) << run.outcome().message().toStdString();
            // The older file keeps its content, because a cancelled run does not replace it.
            EXPECT_EQ(fileLines(file), QStringList{"old system"});
            EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files).size(), 1);   // no temporary file left
            // 20 numbers taken six at a time give 38760. The total stays that of the whole system,
            // while the second number is the one row found.
            EXPECT_EQ(run.result().Panel1, IntegerDisplayText(38760) + QStringLiteral(" Complete combinations - 1 Abbreviated combinations"));
        } else {
            run.resume();
            ASSERT_TRUE(waitFor([&] { return run.hasEnded(); }));
            EXPECT_TRUE(run.outcome().fileWritten);
            // Equal to the full list in order, so the pause neither lost nor repeated a row.
            EXPECT_EQ(sink.rows, all);
            EXPECT_EQ(fileLines(file).mid(6), all);
        }
        EXPECT_FALSE(CurrentGame.AbbrSystemRunning);
    }
}

// The system file cannot be put in place at the end (its folder went meanwhile): the run says so, and keeps its
// rows.
TEST(AdvanceSystem, AFailedWriteIsSaidAndTheRowsStay)
{
    TestEnv::resetHome();
    setLotto();
    const QString file = systemFile(QStringLiteral("Lotto 6_10No_ToHit_3.dvk"));
    runSettings().systemFileName = file;
    RecordingSink sink;
    TAdvanceSystem run(inputsFor({}, range(1, 10)), threeIfFour, sink, &slips());
    bool reached = false;
    QObject::connect(&run, &GeneratorRun::pauseReached, [&reached] { reached = true; });
    // Holds the run after its first row, so the folder can be taken away at a point where the
    // search has begun and the file is not yet in place.
    run.pause();
    ASSERT_TRUE(run.startRun().isEmpty());
    ASSERT_TRUE(waitFor([&] { return reached; }));
    // Takes the folder with everything in it, which leaves the run no place for its file when it
    // ends.
    ASSERT_TRUE(QDir(QFileInfo(file).path()).removeRecursively());
    run.resume();
    ASSERT_TRUE(waitFor([&] { return run.hasEnded(); }));

    EXPECT_EQ(sink.rows.size(), 14);
    EXPECT_FALSE(run.outcome().fileWritten);
    // The reason is kept in fileError, and message() tells the user that the file could not be
    // written. The search itself went through, so all 14 rows are in the sink.
    EXPECT_FALSE(run.outcome().fileError.isEmpty());
    EXPECT_TRUE(run.outcome().message().contains(QStringLiteral("could not be written")))
        << run.outcome().message().toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

// Closing the game stops every job and waits; the search ends at once, its rows in TblAbbr, before the game's
// tables go.
TEST(AdvanceSystem, ClosingTheGameMidRunStopsIt)
{
    TestEnv::resetHome();
    setLotto();
    CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
    CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
    // Held by pointer, like the run below, so the test can choose the order in which the two are
    // destroyed.
    auto module = std::make_unique<TDataModule2>();
    ASSERT_TRUE(module->DataModule2Create());
    Table& table = *module->TblAbbr;
    CombTableSink sink(*module, table);
    runSettings().systemFileName = systemFile(QStringLiteral("Lotto 6_49No_ToHit_4.dvk"));
    // 4 if 6 on 49 numbers needs 8563 rows, which leaves the search plenty to do when the first
    // row shows up in the table.
    auto run = std::make_unique<TAdvanceSystem>(inputsFor({}, range(1, 49)), AbbrRunOptions{.W = 6, .G = 4}, sink,
                                                &slips());
    ASSERT_TRUE(run->startRun().isEmpty());
    ASSERT_TRUE(waitFor([&] { return table.RecordCount() > 0; }));

    EXPECT_TRUE(JobRegistry::instance().cancelAllAndWait(10000));   // what the window does before it closes
    ASSERT_TRUE(run->hasEnded());
    EXPECT_TRUE(run->outcome().cancelled);
    // Fewer rows than the full system shows that the run was cut short and had not simply
    // finished.
    EXPECT_LT(run->outcome().stored, 8563);
    // Each row counted as stored is in the table, so none is left in a buffer when the run reports
    // its end.
    EXPECT_EQ(table.RecordCount(), run->outcome().stored);
    EXPECT_FALSE(QFile::exists(runSettings().systemFileName));
    EXPECT_FALSE(CurrentGame.AbbrSystemRunning);
    // The module goes first, as when a game closes. After this line table and sink refer to
    // something destroyed, so the ended run must not use them in its destructor.
    module.reset();
    run.reset();
}

// Printing while searching: a slip every four rows, the question before every slip but the first and before the
// last one always, which is padded when the search ends.
TEST(AdvanceSystem, PrintsItsRowsOnSlipsWithTheQuestions)
{
    setLotto();
    RecordingSlipPrinter printer;
    slips().PrintingSlips = true;
    RecordingSink sink;
    TAdvanceSystem run(inputsFor({}, range(1, 10)), threeIfFour, sink, &slips());
    QStringList panel2;
    QObject::connect(&run, &TAdvanceSystem::slipAsked, [&](const QString& text) { panel2 << text; });
    EXPECT_TRUE(runToEnd(run).complete);

    ASSERT_EQ(sink.rows.size(), 14);
    // 14 rows fill slips of 4, 4, 4 and 2. The first is printed without a question, the other
    // three are asked for.
    EXPECT_EQ(printer.events, (QStringList{"print", "ask", "print", "ask", "print", "ask", "print"}));
    ASSERT_EQ(printer.slips.size(), 4u);
    // Both totals come from the 210 complete combinations, not from the rows found: 210 panels at
    // four to a slip need 53 slips, the last one half full.
    EXPECT_EQ(printer.slips[0].statusText, QStringLiteral("Tickets(1 / 53) - Panels(1-4 / 210)"));
    EXPECT_EQ(printer.slips[3].statusText, QStringLiteral("Tickets(4 / 53) - Panels(13-14 / 210)"));
    std::vector<int> last;
    for (const QString& row : sink.rows.mid(12))
        for (int v : ParseNumberList(row))
            last.push_back(v);
    // The last slip holds rows 13 and 14. Its other two panels of six numbers are filled with
    // zeros, which makes twelve.
    last.insert(last.end(), 12, 0);   // two empty panels
    EXPECT_EQ(printer.slips[3].mainNumbers.toVector(), last);
    // One text for each question. The number counts the rows up to the end of the slip being asked
    // about, so it starts at 8 and ends at 14, not 16.
    EXPECT_EQ(panel2, (QStringList{"Printed 8", "Printed 12", "Printed 14"}));
    // The run switches printing off when it ends, so a later run does not print unless it is asked
    // to again.
    EXPECT_FALSE(slips().PrintingSlips);
    EXPECT_FALSE(slips().SlipMainNumbers);

    // A search of one row: its only slip is asked for too.
    setLotto();
    RecordingSlipPrinter single;
    slips().PrintingSlips = true;
    RecordingSink one;
    // Six numbers make a single combination, so its slip is both the first and the last. The rule
    // for the last one wins, and the question comes before it.
    TAdvanceSystem small(inputsFor({}, range(1, 6)), threeIfFour, one, &slips());
    EXPECT_TRUE(runToEnd(small).complete);
    EXPECT_EQ(one.rows.size(), 1);
    EXPECT_EQ(single.events, (QStringList{"ask", "print"}));
}

TEST(AdvanceSystem, WhatCannotBeSearchedSaysSo)
{
    struct Case {
        const char* name;
        TSmallIntArray standard;
        TSmallIntArray variable;
        const char* refusal;   // empty: the run starts and ends without rows, saying why
        const char* summary;
    };
    // Two standard and three variable numbers cannot fill six places, so the start is refused. Six
    // standard numbers fill the row on their own; that run starts, finds no row and explains
    // itself in its message.
    const Case cases[] = {
        {"too few numbers", numbers({1, 2}), range(10, 12), "Too few numbers", ""},
        {"no variable number in a row", range(1, 6), range(10, 12), "", "1 to 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv::resetHome();
        setLotto();
        const QString file = systemFile(QStringLiteral("x.dvk"));
        runSettings().systemFileName = file;
        RecordingSink sink;
        // Tells the two cases apart: a refused start leaves the old row alone, while a run that
        // starts clears it even if it finds nothing.
        sink.rows << QStringLiteral("kept");
        TAdvanceSystem run(inputsFor(c.standard, c.variable), threeIfFour, sink, &slips());
        if (*c.refusal) {
            EXPECT_TRUE(run.startRun().startsWith(QString::fromLatin1(c.refusal)));
            EXPECT_EQ(sink.rows, QStringList{"kept"});
        } else {
            const RunOutcome outcome = runToEnd(run);
            EXPECT_TRUE(sink.rows.isEmpty());
            EXPECT_TRUE(outcome.message().contains(QString::fromLatin1(c.summary))) << outcome.message().toStdString();
        }
        // Neither case may leave a file or the running flag behind.
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_FALSE(CurrentGame.AbbrSystemRunning);
    }
}
