/*
 * Runs the complete-system generator, TCombinationsThread, into a real combinations table through
 * CombTableSink and reads the table back column by column. One test also prints slips and hands
 * out bonus numbers; the other also writes the system file and compares table and file with a
 * separate CompSystemEnumerator. The game and its folders are set first, then the data module is
 * created, then the sink and the run that use it. As locals they are destroyed in the opposite
 * order, so the table outlasts both.
 */
#include "WheelsFixture.h"
#include "TestEnv.h"

#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "wheels/CombTableSink.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/SystemFile.h"

using namespace wheels_test;

// A printed run into the real combinations table: rows numbered in order, Powerball bonuses from the pool, and
// every slip carrying the bonuses of its own rows.
TEST(CombTableSink, PrintedRunFillsTblCombWithRowsAndBonuses)
{
    TestEnv::resetHome();
    setLotto();
    CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
    CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
    CurrentGame.BonusIsPB = true;
    // The bonuses go round this pool, one step per row with PBAlter at 1. Row 4 starts again at 3,
    // row 9 gets 9 and row 10 gets 3.
    CurrentGame.PBPool = TSmallIntArray{3, 7, 9};
    CurrentGame.PBAlter = 1;
    TDataModule2 module;
    ASSERT_TRUE(module.DataModule2Create());
    Table& table = *module.TblComb;
    module.AppendCombination(table, QStringLiteral("40,41,42,43,44,45"), QString());   // left from the last run

    // Set before the run is built, so its rows go to slips as well as to the table.
    slips().PrintingSlips = true;
    RecordingSlipPrinter printer;
    CombTableSink sink(module, table);
    // Three of the six places are fixed, and five variable numbers for the other three give ten
    // rows.
    TCombinationsThread run(inputsFor(numbers({1, 2, 3}), numbers({10, 11, 12, 13, 14})), sink, &slips());
    EXPECT_TRUE(runToEnd(run).complete);

    // Ten and not eleven, so the row appended above was cleared when the run started.
    ASSERT_EQ(table.RecordCount(), 10);
    EXPECT_EQ(column(table, QStringLiteral("COMBS")).first(), QStringLiteral("01,02,03,10,11,12"));
    EXPECT_EQ(column(table, QStringLiteral("ROW")),
              (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    const QStringList bonus = column(table, QStringLiteral("B"));
    EXPECT_EQ(bonus.mid(0, 4), (QStringList{"03", "07", "09", "03"}));
    // Ten rows at four to a slip make two full slips and one with rows 9 and 10.
    ASSERT_EQ(printer.slips.size(), 3u);
    EXPECT_EQ(printer.slips[0].bonusNumbers.toVector(), (std::vector<int>{3, 7, 9, 3}));
    EXPECT_EQ(printer.slips[2].bonusNumbers.toVector(), (std::vector<int>{9, 3}));   // rows 9 and 10
    EXPECT_EQ(bonus.mid(8), (QStringList{"09", "03"}));
}

// Runs into the real combinations table, batch after batch: every row's numbers text (digits in a digit game) in
// order, ROW counting from 1, no bonus; the system file holds the same rows.
TEST(CombTableSink, RunsFillTblCombAndTheirFileRowForRow)
{
    struct Case {
        const char* name;
        bool digits;
        TSmallIntArray variable;
        int pick;
    };
    // 24 numbers taken six at a time give 134596 rows, enough to show lost or repeated rows where
    // one batch follows another.
    const Case cases[] = {
        {"six of 24 numbers, several batches", false, range(1, 24), 6},
        {"Pick 3 over column numbers", true, numbers({1, 2, 12, 13, 23, 24}), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv::resetHome();
        setLotto();
        CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
        CurrentGame.Selection = c.pick;
        if (c.digits) {
            // These settings turn the lotto game into a digit game with the values 0 to 9, each
            // written with one digit.
            CurrentGame.IsP34Type = true;
            CurrentGame.MinValue = 0;
            CurrentGame.MaxNumber = 9;
            CurrentGame.NumberFormat = QStringLiteral("%.1d");
        }
        const QString file = TestEnv::home() + QStringLiteral("system.dvk");
        runSettings().systemFileName = file;
        // The header is handed to the run as finished text, so it has to be built from the same
        // variable numbers as the run.
        runSettings().systemFileHeader = SystemFileHeader({}, c.variable);
        // Created inside the loop, after the game is set, and destroyed at the end of each pass,
        // before the next case resets the home folder.
        TDataModule2 module;
        ASSERT_TRUE(module.DataModule2Create());
        Table& table = *module.TblComb;
        CombTableSink sink(module, table);
        TCombinationsThread run(inputsFor({}, c.variable), sink, &slips());
        const CompRunOutcome outcome = runToEnd(run);
        ASSERT_TRUE(outcome.complete);
        ASSERT_TRUE(outcome.fileWritten);

        // Goes through the same combinations without thread, sink or table, so the expected rows
        // do not depend on what is being tested.
        CompSystemEnumerator e({}, c.variable, c.pick, c.digits, c.digits ? std::optional<int>(0) : std::nullopt);
        QStringList texts, stored, rows;
        while (e.next()) {
            texts << NumbersToText(e.combination());
            // In a digit game the table holds the digits while the file keeps the column numbers,
            // so two expected lists are built from one combination.
            stored << (c.digits ? ColumnNumbersTextToDigits(texts.last()) : texts.last());
            rows << QString::number(rows.size() + 1);
        }
        // Stops on a wrong count, so the long column comparisons below only run on lists of equal
        // length.
        ASSERT_EQ(outcome.stored, texts.size());
        EXPECT_EQ(column(table, QStringLiteral("COMBS")), stored);
        EXPECT_EQ(column(table, QStringLiteral("ROW")), rows);
        EXPECT_EQ(column(table, QStringLiteral("B")), QStringList(texts.size(), QString()));
        // This header takes five lines, one fewer than in a file of the abbreviated search, so the
        // rows start at index 5.
        EXPECT_EQ(fileLines(file).mid(5), texts);
    }
}
