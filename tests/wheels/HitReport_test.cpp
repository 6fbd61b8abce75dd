// The hit report's run over the draws: the file it writes, its rows and totals, cancelling, and its counts
// against a direct count of every combination.
#include "HitReportFixture.h"
#include "RealDraws.h"
#include "EventLoopWait.h"
#include "common/JobRegistry.h"
#include "wheels/HitCount.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace hits_test;

namespace {

// Supplies what the report tests share: a prepared combination table, a run driven to its end, and
// two checks of the finished file. A test fills the combinations and the draws first, because
// run() reads both when it builds the job.
class HitReport : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the next line already uses the module.
        ModuleTest::SetUp();
        ASSERT_TRUE(module->PrepareCombTable(*module->TblComb));
        CurrentGame.ReportFolder = TestEnv::home() + QStringLiteral("ReportBase/");
    }

    // A run over the module's draws and combination table, stepped to its end (or `steps` draws).
    std::unique_ptr<HitReportRun> run(int steps = -1, bool bonusInAnalysis = false)
    {
        HitReportSetup setup;
        setup.shape = shape;
        setup.gameName = CurrentGame.GameName;
        setup.reportFolder = CurrentGame.ReportFolder;
        setup.info = QStringLiteral("Complete Wheeling System - [n Combinations]\r\nline 2");
        // The draws are read here, before the job starts, and travel inside the setup. Later
        // changes to the draws table do not reach the run.
        setup.draws = ReadReportDraws(*module->TblGame, shape, bonusInAnalysis);
        auto r = std::make_unique<HitReportRun>(std::make_unique<ReportRows>(*module->TblComb, shape, false),
                                                std::move(setup));
        // Held once `steps` draws are done, then cancelled there.
        bool held = false;
        QObject::connect(r.get(), &LongJob::pauseReached, [&held] { held = true; });
        // The stop is set before the job starts, so the run cannot pass that draw before the
        // request is known.
        if (steps >= 0)
            r->pauseAt(steps);
        // startJob() returns an error text, and an empty one means that the job is running.
        EXPECT_EQ(r->startJob(), QString());
        EXPECT_TRUE(JobRegistry::instance().isRunning(JobRegistry::Kind::HitReport));
        if (steps >= 0) {
            // Also accepts a run that has ended, so a job that stops before the requested draw
            // does not use up the whole wait.
            EXPECT_TRUE(test_support::waitFor([&] { return held || r->hasEnded(); }));
            r->cancel();
        }
        EXPECT_TRUE(test_support::waitFor([&] { return r->hasEnded(); }));
        // The job must have left the registry by the time it reports its end; otherwise it would
        // still count as running for the next one.
        EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::HitReport));
        return r;
    }

    // The report's rows against a count made here, row by row, with CountCommonNumbers.
    void expectRowsMatchADirectCount(const ReadReport& report, const std::vector<TestDraw>& draws, int firstDraw,
                                     int sampleEvery = 1)
    {
        // The combinations are taken from the table at the time of the check, so the table must
        // still hold the system that the run counted.
        const QStringList combs = column(*module->TblComb, "COMBS");
        const int lastSlot = HitSlots(shape);
        // Row 0 holds the totals, so draws begin at row 1, which belongs to draws[firstDraw]. With
        // firstDraw 90, row 10 is checked against draws[99].
        for (int row = 1; row < report.rows(); row += sampleEvery) {
            const TestDraw& d = draws[size_t(firstDraw + row - 1)];
            const TSmallIntArray won = ParseNumberList(d.numbers, shape);
            // One counter for each possible number of hits, from 0 up to and including lastSlot.
            std::vector<int> counted(size_t(lastSlot) + 1, 0);
            for (const QString& c : combs)
                ++counted[size_t(CountCommonNumbers(won, ParseNumberList(c, shape)))];
            // A count of zero is expected as an empty cell. Only plain counts are built here, so
            // this check suits games whose cells carry no bonus part.
            for (int k = 0; k <= lastSlot; ++k)
                ASSERT_EQ(report.cell(row, HitFieldName(k)), counted[size_t(k)] ? QString::number(counted[size_t(k)])
                                                                                : QString())
                    << "row " << row << ", " << k << " hits";
        }
    }

    static void expectTotalsAreTheColumnSums(const ReadReport& report, int lastSlot)
    {
        ASSERT_EQ(report.cell(0, QStringLiteral("DATE")), TotalHitsText);
        // Unlike a draw's cell, a total of zero is expected as "0". Each cell goes through
        // SumHitText, so a cell such as "0+1" adds 1 to its column.
        for (int k = 0; k <= lastSlot; ++k) {
            qint64 sum = 0;
            for (int row = 1; row < report.rows(); ++row)
                sum += SumHitText(report.cell(row, HitFieldName(k)));
            EXPECT_EQ(report.cell(0, HitFieldName(k)), QString::number(sum)) << k << " hits";
        }
    }
};

TEST(SumHitText, ReadsACountOrTheSumAroundThePlus)
{
    // A missing side, as in "3+", makes the whole text unreadable and gives 0, not 3. The last
    // case adds up to exactly the largest 64-bit value and must still be read.
    const std::pair<const char*, qint64> cases[] = {
        {"", 0}, {"5", 5}, {"3+2", 5}, {"x", 0}, {"0+1", 1}, {" 12 ", 12}, {"3+", 0}, {"193800000", 193800000},
        // A sum beyond 64 bits is no count a report holds: unreadable, as in a damaged report file.
        {"9223372036854775807+1", 0}, {"-9223372036854775807+-2", 0}, {"9223372036854775806+1", INT64_MAX}};
    for (const auto& [text, value] : cases)
        EXPECT_EQ(SumHitText(QString::fromLatin1(text)), value) << text;
    // The first argument is the count of all combinations in the cell and the second the part of
    // them with a bonus hit. One combination that has the bonus leaves none without it, hence
    // "0+1", which SumHitText turns back into 1.
    EXPECT_EQ(HitReportCellText(0, 0), QString());
    EXPECT_EQ(HitReportCellText(4, 0), QStringLiteral("4"));
    EXPECT_EQ(HitReportCellText(1, 1), QStringLiteral("0+1"));
}

TEST_F(HitReport, FortyDrawsGiveTheTotalsRowThenEveryDrawFromTheOldest)
{
    // Ten numbers taken six at a time give 210 combinations.
    fill(*module->TblComb, completeSystem({3, 7, 11, 19, 25, 31, 33, 40, 44, 48}, 6));
    const std::vector<TestDraw> draws = randomDraws(shape, 40, 7);
    fillDraws(*module->TblGame, shape, draws);
    const auto r = run();
    EXPECT_FALSE(r->wasCancelled());
    EXPECT_EQ(r->error(), QString());

    const ReadReport report(r->fileName());
    EXPECT_EQ(QFileInfo(r->fileName()).fileName(), QStringLiteral("Lotto 6 Report.cds"));
    EXPECT_EQ(report.fieldNames(), QStringList({"DATE", "0_Hits", "1_Hits", "2_Hits", "3_Hits", "4_Hits", "5_Hits",
                                                "6_Hits", "INFO"}));
    // Forty draws and the totals row. The draws lie one day apart from 2 January, so the fortieth
    // falls on 10 February.
    ASSERT_EQ(report.rows(), 41);
    EXPECT_EQ(report.cell(1, QStringLiteral("DATE")), QStringLiteral("01/02/2000"));
    EXPECT_EQ(report.cell(40, QStringLiteral("DATE")), QStringLiteral("02/10/2000"));
    EXPECT_EQ(report.cell(0, QStringLiteral("INFO")), QStringLiteral("Complete Wheeling System - [n Combinations]\r\nline 2"));
    EXPECT_EQ(report.cell(1, QStringLiteral("INFO")), QString());
    expectTotalsAreTheColumnSums(report, 6);
    expectRowsMatchADirectCount(report, draws, 0);
    // The totals count every combination in every draw.
    qint64 all = 0;
    for (int k = 0; k <= 6; ++k)
        all += SumHitText(report.cell(0, HitFieldName(k)));
    // Each combination lands in exactly one column per draw, so the totals add up to 210 * 40 =
    // 8400.
    EXPECT_EQ(all, 210 * 40);
}

TEST_F(HitReport, APowerballCellSaysHowManyOfItsCombinationsHitTheBonus)
{
    shape = setGame(Kind::Powerball);
    CurrentGame.Selection = CurrentGame.NumsDrawn = 6;
    // The shape is derived from the game record, so it has to be made again after the record has
    // changed.
    shape = ShapeOf(CurrentGame);
    useFolders();
    CurrentGame.ReportFolder = TestEnv::home() + QStringLiteral("ReportBase/");
    // SetUp prepared this table for the earlier game. It is closed and restored before it is
    // prepared for the new one.
    module->TblComb->Close();
    module->RestoreTbl(*module->TblComb);
    ASSERT_TRUE(module->PrepareCombTable(*module->TblComb));
    // Against the draw with bonus 05, the first row has three numbers and the bonus, so it lands
    // under four hits as "0+1". The second has three numbers but 07 as its bonus and lands under
    // three. The third has nothing and lands under zero.
    fill(*module->TblComb, {"01,02,03,10,11,12", "01,02,03,20,21,22", "40,41,42,43,44,45"}, {"05", "07", "09"});
    fillDraws(*module->TblGame, shape, {{"01,02,03,30,31,32", "05"}});
    const auto r = run();
    const ReadReport report(r->fileName());
    // Eight hit columns: six numbers and the Powerball.
    EXPECT_EQ(report.fieldNames().size(), 10);
    // DATE is field 0 and 0_Hits field 1, so 7_Hits is field 8. INFO is the tenth and last field.
    EXPECT_EQ(report.fieldNames()[8], QStringLiteral("7_Hits"));
    ASSERT_EQ(report.rows(), 2);
    EXPECT_EQ(report.cell(1, QStringLiteral("3_Hits")), QStringLiteral("1"));
    EXPECT_EQ(report.cell(1, QStringLiteral("4_Hits")), QStringLiteral("0+1"));
    EXPECT_EQ(report.cell(1, QStringLiteral("0_Hits")), QStringLiteral("1"));
    // The totals row holds plain counts.
    EXPECT_EQ(report.cell(0, QStringLiteral("4_Hits")), QStringLiteral("1"));
}

TEST_F(HitReport, TwoRunsWriteTheNameThenTheFirstFreeNumberedName)
{
    CurrentGame.GameName = QStringLiteral("LOTTO");
    shape = ShapeOf(CurrentGame);
    fill(*module->TblComb, completeSystem({1, 2, 3, 4, 5, 6, 7}, 6));
    fillDraws(*module->TblGame, shape, randomDraws(shape, 3, 1));
    const auto first = run();
    // The second run starts while the first file exists, so it has to choose another name and
    // leave the earlier report in place.
    const auto second = run();
    EXPECT_EQ(QFileInfo(first->fileName()).fileName(), QStringLiteral("LOTTO Report.cds"));
    EXPECT_EQ(QFileInfo(second->fileName()).fileName(), QStringLiteral("LOTTO Report_1.cds"));
    EXPECT_TRUE(QFileInfo::exists(first->fileName()));
}

TEST_F(HitReport, CancellingAfterTenOfAHundredDrawsKeepsThoseTenAndTheirTotals)
{
    fill(*module->TblComb, completeSystem({3, 7, 11, 19, 25, 31, 33, 40}, 6));
    const std::vector<TestDraw> draws = randomDraws(shape, 100, 11);
    fillDraws(*module->TblGame, shape, draws);
    // The run counts from the newest draw backwards, while the file lists its draws oldest first.
    // Stopped after ten of 100, it therefore holds draws[90] to draws[99], and the direct count
    // below starts at 90.
    const auto r = run(10);
    EXPECT_TRUE(r->wasCancelled());
    EXPECT_EQ(r->drawsDone(), 10);
    const ReadReport report(r->fileName());
    ASSERT_EQ(report.rows(), 11);
    // The ten newest draws, from the oldest of them.
    EXPECT_EQ(report.cell(1, QStringLiteral("DATE")), QStringLiteral("04/01/2000"));
    EXPECT_EQ(report.cell(10, QStringLiteral("DATE")), QStringLiteral("04/10/2000"));
    expectTotalsAreTheColumnSums(report, 6);
    expectRowsMatchADirectCount(report, draws, 90);
}

// No window: a run held at its 25th draw counts nothing more while held; resumed and held again at its 60th, its
// game is then closed under it (the tables closed and emptied, the game record cleared) and the program's stop of
// every job ends it. It read only its own copies: the outcome names the report, which holds the 60 newest draws,
// each as a direct count gives it, and their totals.
TEST_F(HitReport, AWindowlessRunGoesThroughPauseCancelAndItsGamesClose)
{
    // Nine numbers taken six at a time give the 84 combinations that the sums below rely on.
    fill(*module->TblComb, completeSystem({3, 7, 11, 19, 25, 31, 33, 40, 44}, 6));
    const std::vector<TestDraw> draws = randomDraws(shape, 200, 17);
    fillDraws(*module->TblGame, shape, draws);
    HitReportSetup setup;
    setup.shape = shape;
    setup.gameName = CurrentGame.GameName;
    setup.reportFolder = CurrentGame.ReportFolder;
    setup.info = QStringLiteral("Complete Wheeling System - [84 Combinations]");
    setup.draws = ReadReportDraws(*module->TblGame, shape, false);
    HitReportRun r(std::make_unique<ReportRows>(*module->TblComb, shape, false), std::move(setup));
    int holds = 0;
    QObject::connect(&r, &LongJob::pauseReached, [&holds] { ++holds; });

    r.pauseAt(25);
    ASSERT_EQ(r.startJob(), QString());
    ASSERT_TRUE(test_support::waitFor([&holds] { return holds == 1; }));
    // Keeps the event loop turning while the job is held. A run that went on counting in spite of
    // the hold would show more than 25 draws afterwards.
    test_support::spinFor(60);
    EXPECT_EQ(r.drawsDone(), 25);
    EXPECT_EQ(r.counted().drawsDone, 25);
    // Each of the 84 combinations is in one total per finished draw, so a half-counted draw would
    // break the sum of 84 * 25 = 2100.
    qint64 counted = 0;
    for (qint64 c : r.counted().totals)
        counted += c;
    EXPECT_EQ(counted, 84 * 25);

    // Setting a later stop also releases the present hold, so the job goes on from draw 26 without
    // another start.
    r.pauseAt(60);
    ASSERT_TRUE(test_support::waitFor([&holds] { return holds == 2; }));
    EXPECT_EQ(r.drawsDone(), 60);
    // The game closes under the held run.
    module->CloseAllDBStuff();
    module->TblGame->ClearFieldDefs();
    module->EmptyCombTable(*module->TblComb);
    CurrentGame.GameLoaded = false;
    CurrentGame.GameName.clear();
    // Returns true when the jobs have ended within the time allowed. The held run has to react to
    // the cancel as well, although it is not counting.
    EXPECT_TRUE(JobRegistry::instance().cancelAllAndWait(5000));

    ASSERT_TRUE(r.hasEnded());
    const JobOutcome& o = r.outcome();
    EXPECT_TRUE(o.cancelled);
    EXPECT_FALSE(o.complete);
    EXPECT_EQ(o.error, QString());
    // The total remains the 200 draws the run was given, and done tells how far it came.
    EXPECT_EQ(o.total, 200);
    EXPECT_EQ(o.done, 60);
    EXPECT_EQ(o.made, r.fileName());
    EXPECT_EQ(QFileInfo(o.made).fileName(), QStringLiteral("Lotto 6 Report.cds"));
    const ReadReport report(o.made);
    ASSERT_EQ(report.rows(), 61);
    EXPECT_EQ(report.cell(1, QStringLiteral("DATE")), QStringLiteral("05/21/2000"));   // the 60th newest
    EXPECT_EQ(report.cell(60, QStringLiteral("DATE")), QStringLiteral("07/19/2000"));  // the newest
    expectTotalsAreTheColumnSums(report, 6);
    // The table was emptied while the run was held. The direct count reads its combinations from
    // there, so the same system is put back first, and draws[140] is the oldest of the 60 counted.
    fill(*module->TblComb, completeSystem({3, 7, 11, 19, 25, 31, 33, 40, 44}, 6));
    expectRowsMatchADirectCount(report, draws, 140);
}

// 38,760 combinations over 5,000 draws that hit none of them: a total that eight characters would cut.
TEST_F(HitReport, ATotalOf193800000SurvivesTheFileAndAnyDateFormatFitsWhole)
{
    QList<int> twenty;
    for (int v = 1; v <= 20; ++v)
        twenty << v;
    fill(*module->TblComb, completeSystem(twenty, 6));
    ASSERT_EQ(module->TblComb->RecordCount(), 38760);
    // No drawn number is among 1 to 20, so all combinations fall under zero hits in every draw:
    // 38,760 * 5,000 = 193,800,000, which has nine digits.
    std::vector<TestDraw> draws(5000, TestDraw{QStringLiteral("41,42,43,44,45,46"), QString()});
    fillDraws(*module->TblGame, shape, draws);
    // A long date format with the time.
    SetDrawDateDisplayFormat(*module->TblGame, QStringLiteral("dddd, mmmm dd, yyyy hh:nn"));
    const auto r = run();
    const ReadReport report(r->fileName());
    ASSERT_EQ(report.rows(), 5001);
    EXPECT_EQ(report.cell(0, QStringLiteral("0_Hits")), QStringLiteral("193800000"));
    EXPECT_EQ(SumHitText(report.cell(0, QStringLiteral("0_Hits"))), 193800000);
    EXPECT_EQ(report.cell(1, QStringLiteral("0_Hits")), QStringLiteral("38760"));
    EXPECT_EQ(report.cell(1, QStringLiteral("DATE")), QStringLiteral("Sunday, January 02, 2000 00:00"));
}

// The masks count what HitCounter counts, row by row, in every kind of game.
TEST_F(HitReport, TheRunsCountsAreHitCountersCountsInEveryKindOfGame)
{
    for (Kind kind : {Kind::Lotto, Kind::OneBonus, Kind::TwoBonus, Kind::Powerball, Kind::Hundred, Kind::Pick3}) {
        for (bool straight : {false, true}) {
            // The shape is made anew for each combination of game and mode, and everything in the
            // loop uses it in place of the fixture's own shape.
            const GameShape s = setGame(kind);
            SCOPED_TRACE(s.GameName.toStdString() + (straight ? " straight" : ""));
            Table rows;
            rows.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 40);
            rows.AddFieldDef(QStringLiteral("B"), FieldType::String, 3);
            rows.CreateDataSet();
            const std::vector<TestDraw> combs = randomDraws(s, 300, 21);
            for (const TestDraw& c : combs) {
                rows.Append();
                // Digit games hold their rows as plain digits, while randomDraws gives column
                // numbers, so the text is converted before it is stored.
                rows.Fields(0).SetAsString(s.IsP34Type ? ColumnNumbersTextToDigits(c.numbers) : c.numbers);
                rows.Fields(1).SetAsString(c.bonus);
                rows.Post();
            }
            rows.Append();   // a row with a repeated number and one out of range
            rows.Fields(0).SetAsString(QStringLiteral("05,05,99,00"));
            rows.Post();
            const ReportRows report(rows, s, straight);
            for (const TestDraw& d : randomDraws(s, 30, 5)) {
                const TSmallIntArray picks = ParseNumberList(d.numbers, s);
                // Every draw is counted twice, first without variable picks and then with the
                // drawn bonus as the variable pick. In games without a bonus that text is empty,
                // so the two passes are alike.
                for (const TSmallIntArray& var : {TSmallIntArray(), ParseNumberList(d.bonus, s)}) {
                    std::vector<qint64> counts, withBonus;
                    report.count(picks, var, counts, withBonus);
                    const HitCounter counter(s, picks, var, straight);
                    // Both vectors have one place for each slot from 0 to the last. The second is
                    // copied from the first while that still holds only zeros.
                    std::vector<qint64> expected(size_t(counter.slotCount()) + 1, 0), expectedBonus = expected;
                    for (int r = 0; r < rows.RecordCount(); ++r) {
                        const RowHits h = counter.count(rows.ValueAt(r, 0).toString(), rows.ValueAt(r, 1).toString());
                        const size_t slot = size_t(std::min(h.total(), counter.slotCount()));
                        ++expected[slot];
                        // A row with a bonus hit is counted in both lists, so the second is a part
                        // of the first and not an addition to it.
                        if (h.bonus > 0)
                            ++expectedBonus[slot];
                    }
                    ASSERT_EQ(counts, expected) << d.numbers.toStdString();
                    ASSERT_EQ(withBonus, expectedBonus) << d.numbers.toStdString();
                }
            }
        }
    }
}

// The real 6-of-49 history: a system of twelve numbers over every draw.
TEST_F(HitReport, OverTheRealHistoryTheTotalsAreTheColumnSumsAndSampledDrawsMatchADirectCount)
{
    const std::vector<test_support::RealDraw> real = test_support::Lotto649RealDraws();
    // Stops the test if the history is short or empty, since the sums below would also agree over
    // no draws at all.
    ASSERT_GT(real.size(), 3000u);
    std::vector<TestDraw> draws;
    // Parsing the numbers and writing them again brings each draw into the text form that the
    // other tests store.
    for (const test_support::RealDraw& d : real)
        draws.push_back({NumbersToText(ParseNumberList(d.numbers.join(QLatin1Char(',')), shape), shape), QString()});
    fill(*module->TblComb, completeSystem({2, 7, 9, 14, 19, 23, 27, 31, 38, 40, 45, 49}, 6));
    fillDraws(*module->TblGame, shape, draws);
    const auto r = run();
    const ReadReport report(r->fileName());
    ASSERT_EQ(report.rows(), int(draws.size()) + 1);
    expectTotalsAreTheColumnSums(report, 6);
    // Checks rows 1, 98, 195 and so on. A direct count parses all 924 combinations again for each
    // draw, which would be slow over the whole history.
    expectRowsMatchADirectCount(report, draws, 0, 97);
    qint64 all = 0;
    for (int k = 0; k <= 6; ++k)
        all += SumHitText(report.cell(0, HitFieldName(k)));
    // Twelve numbers taken six at a time give 924 combinations. The product is formed in 64 bits,
    // like the sum it is compared with.
    EXPECT_EQ(all, qint64(924) * qint64(draws.size()));
}

}   // namespace
