// The multi-system table, its generators and its full wheel; the Powerball pool and the number set settings.
#include "MulTableFixture.h"

#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/DataModule.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/MulSystem.h"
#include "wheels/MulSystemRun.h"
#include "wheels/MulSystemSettings.h"

#include <memory>
#include <random>
#include <set>
#include <vector>

using namespace wheels_test;

namespace {

class MulSystemTest : public MulTableFixture {
protected:
    // Runs to its end; its outcome (an empty one when it was refused, with the reason in `refused`).
    RunOutcome runToEnd(TMulSystemRun& run)
    {
        current = &run;
        refused = run.startGeneration();
        if (!refused.isEmpty())
            return {};
        EXPECT_TRUE(waitFor([&] { return run.hasEnded(); }));
        tries = run.tries();
        return run.outcome();
    }
    RunOutcome generate(const MulGeneration& g)
    {
        TMulSystemRun run(*table, g);
        return runToEnd(run);
    }
    RunOutcome wheel(const TSmallIntArray& standard, const TSmallIntArray& variable, int k,
                     std::function<bool(const TSmallIntArray&)> passes = {})
    {
        TMulSystemRun run(*table, MulWheel{standard, variable, k, ShapeOf(CurrentGame), std::move(passes)});
        return runToEnd(run);
    }
    QStringList combs() { return column(*module->TblMul, QStringLiteral("COMBS")); }

    TMulSystemRun* current = nullptr;   // the run going on
    qint64 tries = 0;                   // of the last run
    QString refused;                    // why the last run did not start
};

}

TEST_F(MulSystemTest, TableTakesTheWidthOfKAndCountsItsRows)
{
    EXPECT_FALSE(table->PrepareMulTable(0));
    EXPECT_EQ(table->MulCombinationCount(), 0);
    ASSERT_TRUE(table->PrepareMulTable(8));
    EXPECT_EQ(module->TblMul->FindField(QStringLiteral("COMBS"))->Size(), 23);
    EXPECT_TRUE(table->AppendMulCombination(QStringLiteral("01,02,03,04,05,06,07,08")));
    EXPECT_EQ(table->MulCombinationCount(), 1);
    // The same width keeps the rows; another width makes the table anew.
    ASSERT_TRUE(table->PrepareMulTable(8));
    EXPECT_EQ(table->MulCombinationCount(), 1);
    ASSERT_TRUE(table->PrepareMulTable(3));
    EXPECT_EQ(table->MulCombinationCount(), 0);
    EXPECT_FALSE(table->PrepareMulTable(0));
    EXPECT_EQ(table->MulCombinationCount(), 0);
}

// ROW follows the highest ROW after a middle delete, and the duplicate test holds wherever the cursor stands.
TEST_F(MulSystemTest, RowsAfterADeleteAndDuplicatesWhateverTheCursor)
{
    ASSERT_TRUE(table->PrepareMulTable(3));
    for (const char* c : {"01,02,03", "04,05,06", "07,08,09", "10,11,12", "13,14,15"})
        ASSERT_TRUE(table->AppendMulCombination(QString::fromLatin1(c)));
    Table& t = *module->TblMul;
    t.First();
    t.Next();
    t.Delete();   // row 2 of 5
    ASSERT_TRUE(table->AppendMulCombination(QStringLiteral("16,17,18")));
    EXPECT_EQ(column(t, QStringLiteral("ROW")), (QStringList{"1", "3", "4", "5", "6"}));
    EXPECT_FALSE(table->ContainsCombination(QStringLiteral("04,05,06")));
    t.Last();
    t.Next();   // past the last row
    EXPECT_TRUE(table->ContainsCombination(QStringLiteral("01,02,03")));
    EXPECT_TRUE(table->ContainsCombination(QStringLiteral("16,17,18")));
    table->EmptyMulTable();
    EXPECT_FALSE(table->ContainsCombination(QStringLiteral("01,02,03")));
    EXPECT_EQ(table->HighestRow(), 0);
}

namespace {
std::vector<int> valuesOf(const TSmallIntArray& list) { return std::vector<int>(list.begin(), list.end()); }
}

// The duplicate test against a plain set of number lists, over rows of every shape it may meet: the usual
// ascending rows of k game numbers, and rows out of order, with repeats, with numbers past the game or past a
// byte, shorter or longer than k; also after the game's highest number changed, and after the rows are read
// back from the table.
TEST_F(MulSystemTest, TheDuplicateTestHoldsForRowsOfEveryShape)
{
    std::mt19937 rng(303);
    std::uniform_int_distribution<int> pick(0, 99);
    struct Shape {
        int k;
        int highest;
    };
    for (const Shape shape : {Shape{3, 10}, Shape{6, 20}, Shape{6, 49}, Shape{7, 80}, Shape{9, 30}, Shape{3, 100}}) {
        CurrentGame.MaxNumber = shape.highest;
        ASSERT_TRUE(table->PrepareMulTable(shape.k));
        table->EmptyMulTable();
        std::set<std::vector<int>> stored;
        std::vector<TSmallIntArray> added;
        auto randomRow = [&](int highest) {
            TSmallIntArray row = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
            const int odd = pick(rng);
            const int count = odd < 10 ? shape.k - 1 + pick(rng) % 3 : shape.k;
            if (odd < 80) {
                const bool past = odd < 5;   // one number past the game
                while (row.Count() < count - (past ? 1 : 0) && row.Count() < highest)
                    row.Add(1 + pick(rng) % highest);
                if (past)
                    row.Add(highest + 1 + pick(rng) % 200);
                return row;
            }
            TSmallIntArray unordered;   // in no order, repeats and zero allowed
            for (int i = 0; i < count; ++i)
                unordered.Add(pick(rng) % (highest + 1));
            if (odd > 97)
                unordered.Add(300);
            return unordered;
        };
        for (int step = 0; step < 3000; ++step) {
            if (step == 1500)   // the game changes under the set
                CurrentGame.MaxNumber = shape.highest + 15;
            const TSmallIntArray row = randomRow(CurrentGame.MaxNumber);
            ASSERT_EQ(table->ContainsNumbers(row), stored.count(valuesOf(row)) > 0)
                << NumbersToText(row).toStdString() << " k " << shape.k;
            if (pick(rng) < 50) {
                ASSERT_TRUE(table->AppendMulCombination(NumbersToText(row), QString(), &row));
                stored.insert(valuesOf(row));
                added.push_back(row);
            }
            const TSmallIntArray& again = added.empty() ? row : added[size_t(pick(rng)) % added.size()];
            ASSERT_EQ(table->ContainsNumbers(again), stored.count(valuesOf(again)) > 0);
        }
        // Read back from the table: each row known by the numbers of its stored text.
        stored.clear();
        for (const QString& text : combs())
            stored.insert(valuesOf(ParseNumberList(text)));
        module->TblMul->Close();   // a change made elsewhere: the rows are read again
        module->TblMul->Open();
        for (const std::vector<int>& row : stored) {
            TSmallIntArray list;
            for (int v : row)
                list.Add(v);
            EXPECT_TRUE(table->ContainsNumbers(list)) << NumbersToText(list).toStdString();
        }
        for (int step = 0; step < 1000; ++step) {
            const TSmallIntArray row = randomRow(CurrentGame.MaxNumber);
            EXPECT_EQ(table->ContainsNumbers(row), stored.count(valuesOf(row)) > 0) << NumbersToText(row).toStdString();
        }
    }
}

TEST_F(MulSystemTest, PowerballGamesTakeTheirBonusFromThePool)
{
    CurrentGame.BonusIsPB = true;
    CurrentGame.PBPool = TSmallIntArray{5, 12, 20};
    CurrentGame.PBAlter = 2;
    ASSERT_TRUE(table->PrepareMulTable(2));
    for (int i = 1; i <= 5; ++i)
        table->AppendMulCombination(NumbersToText(TSmallIntArray{i, 40 + i}));
    table->AppendMulCombination(QStringLiteral("30,31"), QStringLiteral("33"));
    EXPECT_EQ(table->AppendMulCombinations({QStringLiteral("32,33"), QStringLiteral("34,35")}), 2);
    EXPECT_EQ(column(*module->TblMul, QStringLiteral("B")),
              (QStringList{"05", "05", "12", "12", "20", "33", "05", "05"}));
    CurrentGame.PBPool.Clear();
    table->AppendMulCombination(QStringLiteral("36,37"));
    EXPECT_EQ(column(*module->TblMul, QStringLiteral("B")).last(), QString());
}

TEST_F(MulSystemTest, RandomGenerationFillsEveryCombinationThenEndsAtOnce)
{
    CurrentGame.MaxNumber = 10;
    MulGeneration g;
    g.k = 3;
    g.lowest = 1;
    g.highest = 10;
    g.amount = 1000;
    g.shape = ShapeOf(CurrentGame);
    g.draw = [] { return RandomDistinctNumbers(3, 1, 10); };
    const RunOutcome first = generate(g);
    EXPECT_EQ(first.stored, 120);
    EXPECT_EQ(table->MulCombinationCount(), 120);
    QStringList rows = combs();
    rows.removeDuplicates();
    EXPECT_EQ(rows.size(), 120);
    const RunOutcome second = generate(g);
    EXPECT_EQ(second.stored, 0);
    EXPECT_EQ(tries, 0);
}

// Short picks (groups that cannot give k numbers) and a filter that passes nothing add nothing until stopped:
// the cancel comes with the draw of the 300th (200th) candidate, which is the last one tried.
TEST_F(MulSystemTest, NothingPassingRunsUntilStoppedAndShortPicksAreDropped)
{
    int draws = 0;
    auto cancelAt = [&](int last, int size) {
        return [&draws, last, size, this] {
            if (++draws == last)
                current->cancel();
            return RandomDistinctNumbers(size, 1, 49);
        };
    };
    MulGeneration g;
    g.k = 6;
    g.highest = 49;
    g.amount = 10;
    g.shape = ShapeOf(CurrentGame);
    g.draw = cancelAt(300, 5);
    RunOutcome r = generate(g);
    EXPECT_EQ(r.stored, 0);
    EXPECT_EQ(tries, 300);
    EXPECT_TRUE(r.cancelled);

    g.draw = cancelAt(200, 6);
    g.passes = [](const TSmallIntArray&) { return false; };
    draws = 0;
    r = generate(g);
    EXPECT_EQ(r.stored, 0);
    EXPECT_EQ(tries, 200);
    EXPECT_EQ(table->MulCombinationCount(), 0);
}

TEST_F(MulSystemTest, VornRowsShareHalfOfTheSuggestedNumbers)
{
    const TSmallIntArray vorn{3, 8, 12, 17, 21, 26, 30, 35, 41, 44};
    MulGeneration g;
    g.k = 8;
    g.highest = 49;
    g.amount = 50;
    g.shape = ShapeOf(CurrentGame);
    g.draw = [] { return RandomDistinctNumbers(8, 1, 49); };
    g.vornNumbers = vorn;
    EXPECT_EQ(generate(g).stored, 50);
    for (const QString& row : combs())
        EXPECT_GE(CountCommonNumbers(ParseNumberList(row), vorn), 4) << row.toStdString();
}

TEST_F(MulSystemTest, FullWheelEdges)
{
    // f = k: the standard numbers alone.
    EXPECT_EQ(wheel({4, 9, 2}, {10, 11}, 3).stored, 1);
    EXPECT_EQ(combs(), QStringList{"02,04,09"});
    table->EmptyMulTable();
    // Fewer variables than k - f, or f > k: nothing.
    EXPECT_EQ(wheel({1}, {2, 3}, 4).generated, 0);
    EXPECT_EQ(wheel({1, 2, 3, 4, 5}, {6, 7}, 4).generated, 0);
    EXPECT_EQ(table->MulCombinationCount(), 0);
    // The complete system's order.
    EXPECT_EQ(wheel({}, {30, 10, 20}, 2).stored, 3);
    EXPECT_EQ(combs(), (QStringList{"10,30", "20,30", "10,20"}));
    // A number picked both ways makes a short combination: it is dropped.
    table->EmptyMulTable();
    EXPECT_EQ(wheel({5}, {5, 6, 7}, 2).stored, 2);
    EXPECT_EQ(combs(), (QStringList{"05,06", "05,07"}));
}

TEST_F(MulSystemTest, FullWheelDepthLimit)
{
    CurrentGame.MaxNumber = 80;
    TSmallIntArray twenty, twentyOne;
    for (int v = 1; v <= 21; ++v) {
        if (v <= 20)
            twenty.Add(v);
        twentyOne.Add(v);
    }
    EXPECT_EQ(wheel({}, twenty, 20).stored, 1);
    table->DeleteMulTableFile();
    EXPECT_EQ(wheel({}, twentyOne, 21).generated, 0);
    EXPECT_EQ(refused, QStringLiteral("A full wheel takes at most 20 variable numbers in a system."));
    EXPECT_EQ(table->MulCombinationCount(), 0);
}

// Rows equal the complete system's, the filtered ones drop out in order, and a stop keeps what was made.
TEST_F(MulSystemTest, FullWheelMatchesTheCompleteSystemAndStops)
{
    const TSmallIntArray standard{7};
    const TSmallIntArray variable{1, 12, 23, 34, 45, 2, 13, 24, 35, 46};
    EXPECT_EQ(wheel(standard, variable, 4).stored, 120);
    QStringList expected, odd;
    CompSystemEnumerator complete(standard, variable, 4, false);
    while (complete.next()) {
        expected << NumbersToText(complete.combination());
        if (SumOfNumbers(complete.combination()) % 2 != 0)
            odd << expected.last();
    }
    EXPECT_EQ(combs(), expected);
    table->EmptyMulTable();
    wheel(standard, variable, 4, [](const TSmallIntArray& c) { return SumOfNumbers(c) % 2 != 0; });
    EXPECT_EQ(combs(), odd);

    // Cancelled once rows arrive: every combination made so far is stored, in the complete system's order.
    table->EmptyMulTable();
    const TSmallIntArray many = range(1, 40);
    TMulSystemRun run(*table, MulWheel{{}, many, 6, ShapeOf(CurrentGame), {}});
    QObject::connect(&run, &GeneratorRun::progress, [&run] { run.cancel(); });
    const RunOutcome stopped = runToEnd(run);
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_GT(stopped.generated, 0);
    EXPECT_LT(stopped.generated, 3838380);
    EXPECT_EQ(stopped.stored, stopped.generated);
    EXPECT_EQ(table->MulCombinationCount(), stopped.stored);
    QStringList made;
    CompSystemEnumerator complete40({}, many, 6, false);
    while (made.size() < stopped.stored && complete40.next())
        made << NumbersToText(complete40.combination());
    EXPECT_EQ(combs(), made);
}

TEST(MulSystemSettings, PoolAndNumberSetPerGame)
{
    TestEnv::resetHome();
    setLotto();
    CurrentGame.PBMinVal = 1;
    CurrentGame.PBMaxVal = 26;
    RegSettings reg;
    const auto section = GameSection(CurrentGame.GameName);
    reg.WriteString(section, QStringLiteral("PBNumbers"), QStringLiteral("05,12,40,20"));
    reg.WriteInteger(section, QStringLiteral("PBAlter"), 0);
    LoadPBNumbers(reg, CurrentGame);
    EXPECT_EQ(CurrentGame.PBPool.toVector(), (std::vector<int>{5, 12, 20}));   // 40 is no Powerball
    EXPECT_EQ(CurrentGame.PBAlter, 1);
    SavePBNumbers(reg, CurrentGame, TSmallIntArray{9}, 3);
    LoadPBNumbers(reg, CurrentGame);
    EXPECT_EQ(CurrentGame.PBPool.toVector(), (std::vector<int>{9}));
    EXPECT_EQ(CurrentGame.PBAlter, 3);
    EXPECT_EQ(PowerballOfRow(CurrentGame, 7), QStringLiteral("09"));

    for (const char* name : {"UK Thunderball", "thunderBALL", "Powerball"})
        EXPECT_EQ(PowerballWord(QString::fromLatin1(name)),
                  QString::fromLatin1(name).contains(QLatin1String("thunder"), Qt::CaseInsensitive)
                      ? QStringLiteral("Thunderball")
                      : QStringLiteral("Powerball"));

    SaveMulSysSet(reg, CurrentGame, TSmallIntArray{1, 2, 3}, true);
    CurrentGame.MulSysSet.Clear();
    CurrentGame.UseMulSysSet = false;
    LoadMulSysSet(reg, CurrentGame);
    EXPECT_TRUE(CurrentGame.UseMulSysSet);
    EXPECT_EQ(CurrentGame.MulSysSet.toVector(), (std::vector<int>{1, 2, 3}));
}
