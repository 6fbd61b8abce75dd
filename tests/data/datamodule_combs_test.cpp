/*
 * Checks the combination tables of TDataModule2: how rows are appended, how B and ROW are filled,
 * and when a table is emptied, rebuilt or has columns hidden. The fixture sets the global
 * CurrentGame and then starts a module; a test changes CurrentGame further and calls the module,
 * which works from the values it finds there. Results are read back through column(), field
 * properties, the files in the Combs folder and a slip buffer that the module fills through a
 * callback. The last test turns to the column widths of the draw table.
 */
#include "common/GameRecord.h"
#include "common/platform/RunningCopies.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class CombTablesTest : public ::testing::Test {
protected:
    // The order matters: the home folder is reset before paths in it are used, and the folders are
    // set before DataModule2Create, which works with them. A fatal failure here makes GoogleTest
    // skip the test body, so the tests use dm_ without checking it.
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
        setGame(6, 49);
        dm_ = std::make_unique<TDataModule2>();
        ASSERT_TRUE(dm_->DataModule2Create());
    }
    void TearDown() override { dm_.reset(); }

    // Sets just the pick size and the number range. A bonus, a digit game or a number format has
    // to be set by the test itself, and a table that already exists is not rebuilt by this call.
    static void setGame(int selection, int maxNumber)
    {
        CurrentGame.Selection = selection;
        CurrentGame.MaxNumber = maxNumber;
        CurrentGame.MinValue = 1;
        CurrentGame.GameLoaded = true;
    }

    // Reads one column in the table's current order, addressing the rows by position. A null cell
    // comes out as an empty string, so a comparison with "" does not tell null from empty text.
    static QStringList column(Table& t, const QString& name)
    {
        QStringList out;
        const int f = t.FieldIndex(name);
        for (int r = 0; r < t.RecordCount(); ++r)
            out << (t.IsNullAt(r, f) ? QString() : t.ValueAt(r, f).toString());
        return out;
    }

    std::unique_ptr<TDataModule2> dm_;
};

// The row at zero-based position i is expected to get pool[(i / alter) % pool size]. With alter 2
// and the pool 3, 7, positions 0 to 4 give the indexes 0, 0, 1, 1, 0, hence 03, 03, 07, 07, 03.
TEST_F(CombTablesTest, PowerballPoolServesPBAlterRowsEach)
{
    struct Case {
        int alter;
        QStringList expected;
    };
    // A PBAlter of 0 or less acts as 1.
    const Case cases[] = {{2, {"03", "03", "07", "07", "03"}}, {1, {"03", "07", "03", "07", "03"}},
                          {0, {"03", "07", "03", "07", "03"}}, {-3, {"03", "07", "03", "07", "03"}}};
    CurrentGame.BonusIsPB = true;
    CurrentGame.PBPool = TSmallIntArray{3, 7};
    for (const Case& c : cases) {
        CurrentGame.PBAlter = c.alter;
        // Emptying restarts the rotation, so the next case begins at the first pool number again
        // instead of at position 5.
        dm_->EmptyCombTable(*dm_->TblComb);
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(dm_->AppendCombination(*dm_->TblComb, QStringLiteral("01,02,03,04,05,06"), QString()));
        EXPECT_EQ(column(*dm_->TblComb, QStringLiteral("B")), c.expected) << "PBAlter " << c.alter;
    }
    // A given bonus is stored as given; without a Powerball-style bonus B stays empty.
    ASSERT_TRUE(dm_->AppendCombination(*dm_->TblComb, QStringLiteral("01,02,03,04,05,07"), QStringLiteral("11")));
    CurrentGame.BonusIsPB = false;
    ASSERT_TRUE(dm_->AppendCombination(*dm_->TblComb, QStringLiteral("01,02,03,04,05,08"), QStringLiteral("12")));
    // mid(5) skips the rows of the last case and leaves the two added after the loop. The 12 was
    // passed while BonusIsPB was off, so it is dropped.
    EXPECT_EQ(column(*dm_->TblComb, QStringLiteral("B")).mid(5), (QStringList{"11", ""}));
}

TEST_F(CombTablesTest, ABatchStoresRowsAsSingleAppendsDo)
{
    TSmallIntArray slip;
    // The module writes through this pointer, so slip has to live as long as rows are being
    // appended.
    dm_->SlipBonusNumbers = [&slip] { return &slip; };
    CurrentGame.BonusIsPB = true;
    CurrentGame.PBPool = TSmallIntArray{3, 7};
    CurrentGame.PBAlter = 2;
    Table& t = *dm_->TblComb;
    // One single append comes first so that the batch starts inside a PBAlter run: its first row,
    // at position 1, must still get 03.
    ASSERT_TRUE(dm_->AppendCombination(t, QStringLiteral("01,02,03,04,05,06"), QString()));
    const QStringList combs = {"01,02,03,04,05,07", "01,02,03,04,05,08", "01,02,03,04,05,09", "01,02,03,04,05,10"};
    // The bonus list may be shorter than the combinations; a missing entry counts as empty.
    // Positions 1 to 4 give 03, the given 12, 07 and 03: the given bonus uses up position 2, which
    // the pool would have filled with 07.
    EXPECT_EQ(dm_->AppendCombinations(t, combs, {QString(), QStringLiteral("12")}), 4);
    EXPECT_EQ(column(t, QStringLiteral("B")), (QStringList{"03", "03", "12", "07", "03"}));
    EXPECT_EQ(column(t, QStringLiteral("ROW")), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(slip.toVector(), (std::vector<int>{3, 3, 12, 7, 3}));

    // All or none: a batch holding a row the table refuses stores nothing.
    t.AddIndex(QStringLiteral("UCOMBS"), QStringLiteral("COMBS"), ixUnique);
    // The first row of this batch is new and the second repeats a stored one, so the unchanged
    // counts show that the good row was taken back as well.
    EXPECT_EQ(dm_->AppendCombinations(t, {QStringLiteral("01,02,03,04,05,11"), QStringLiteral("01,02,03,04,05,06")}), 0);
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(slip.Count(), 5);
    // The combination that was taken back goes in now, which the unique index would refuse had it
    // stayed. ROW continues at 6, without a gap.
    ASSERT_TRUE(dm_->AppendCombination(t, QStringLiteral("01,02,03,04,05,11"), QString()));
    EXPECT_EQ(column(t, QStringLiteral("ROW")).last(), QStringLiteral("6"));
}

// The slip buffer has to stay in step with the table, one number per stored row. The first row
// adds 9, the refused one nothing, and the row appended with an empty pool adds 0.
TEST_F(CombTablesTest, OnlyStoredRowsReachTheSlipBuffer)
{
    TSmallIntArray slip;
    dm_->SlipBonusNumbers = [&slip] { return &slip; };
    CurrentGame.BonusIsPB = true;
    CurrentGame.PBPool = TSmallIntArray{9};
    ASSERT_TRUE(dm_->AppendCombination(*dm_->TblComb, QStringLiteral("01,02,03,04,05,06"), QString()));
    // A post that fails (here a unique index on the combination) stores nothing and is reported.
    dm_->TblComb->AddIndex(QStringLiteral("UCOMBS"), QStringLiteral("COMBS"), ixUnique);
    EXPECT_FALSE(dm_->AppendCombination(*dm_->TblComb, QStringLiteral("01,02,03,04,05,06"), QString()));
    CurrentGame.PBPool.Clear();
    ASSERT_TRUE(dm_->AppendCombination(*dm_->TblComb, QStringLiteral("01,02,03,04,05,07"), QString()));
    EXPECT_EQ(slip.toVector(), (std::vector<int>{9, 0}));
    EXPECT_EQ(dm_->TblComb->RecordCount(), 2);
    // A failed post must not leave the table in the middle of an insert.
    EXPECT_EQ(dm_->TblComb->State(), TableState::Browse);
}

TEST_F(CombTablesTest, RowNumbersFollowTheHighestRowAfterDeletions)
{
    Table& t = *dm_->TblAbbr;
    for (const char* c : {"01,02,03,04,05,06", "01,02,03,04,05,07", "01,02,03,04,05,08"})
        ASSERT_TRUE(dm_->AppendCombination(t, QLatin1String(c), QString()));
    // Delete acts on the current record, so First is needed to hit the row numbered 1.
    t.First();
    t.Delete();   // rows 2 and 3 are left: the count + 1 would repeat 3
    ASSERT_TRUE(dm_->AppendCombination(t, QStringLiteral("01,02,03,04,05,09"), QString()));
    EXPECT_EQ(column(t, QStringLiteral("ROW")), (QStringList{"2", "3", "4"}));

    // The tables with a ROW index refuse a repeated ROW: the next row still goes in.
    Table& c = *dm_->TblComb;
    for (const char* s : {"01,02,03,04,05,06", "01,02,03,04,05,07", "01,02,03,04,05,08"})
        ASSERT_TRUE(dm_->AppendCombination(c, QLatin1String(s), QString()));
    c.First();
    c.Delete();
    ASSERT_TRUE(dm_->AppendCombination(c, QStringLiteral("01,02,03,04,05,09"), QString()));
    EXPECT_EQ(column(c, QStringLiteral("ROW")), (QStringList{"2", "3", "4"}));
    EXPECT_EQ(c.IndexName(), QStringLiteral("ROW"));

    // Emptied, numbering starts again at 1.
    dm_->EmptyCombTable(c);
    ASSERT_TRUE(dm_->AppendCombination(c, QStringLiteral("01,02,03,04,05,06"), QString()));
    EXPECT_EQ(column(c, QStringLiteral("ROW")), QStringList{"1"});
}

// COMBS is as wide as the pick needs, two digits per number and a comma between numbers: 6 * 2 + 5
// = 17, and 5 * 2 + 4 = 14 after the change of game.
TEST_F(CombTablesTest, AChangedPickSizeRecreatesTheTableWithTheNewWidth)
{
    Table& t = *dm_->TblComb;
    ASSERT_TRUE(dm_->PrepareCombTable(t));
    EXPECT_EQ(t.FieldByName(QStringLiteral("COMBS")).Size(), 17);
    ASSERT_TRUE(dm_->AppendCombination(t, QStringLiteral("01,02,03,04,05,06"), QString()));
    const QString file = CurrentGame.CombsFolder + QStringLiteral("CompCombs.cds");
    EXPECT_TRUE(QFileInfo::exists(file));
    // Same game again: the table and its rows are kept.
    ASSERT_TRUE(dm_->PrepareCombTable(t));
    EXPECT_EQ(t.RecordCount(), 1);

    setGame(5, 39);
    ASSERT_TRUE(dm_->PrepareCombTable(t));
    EXPECT_EQ(t.FieldByName(QStringLiteral("COMBS")).Size(), 14);
    EXPECT_EQ(t.RecordCount(), 0);
    QStringList names;
    for (const FieldDef& f : t.FieldDefs())
        names << f.name;
    EXPECT_EQ(names, (QStringList{"COMBS", "B", "HIT", "ROW"}));
    EXPECT_FALSE(t.FieldByName(QStringLiteral("HIT")).Visible());
    EXPECT_FALSE(t.FieldByName(QStringLiteral("ROW")).Visible());
    // Counted in the file itself: the old row must be gone on disk too, not just from the open
    // table.
    EXPECT_EQ(Table::FileRecordCount(file), 0u);

    // Without an open game the file goes and nothing is usable.
    CurrentGame.Selection = 0;
    t.Close();
    EXPECT_FALSE(dm_->PrepareCombTable(t));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(dm_->AppendCombination(t, QStringLiteral("01"), QString()));
}

TEST_F(CombTablesTest, DigitGamesStoreDigits)
{
    CurrentGame.IsP34Type = true;
    CurrentGame.Selection = 3;
    CurrentGame.MaxNumber = 29;
    CurrentGame.MinValue = 0;
    CurrentGame.NumberFormat = QStringLiteral("%.1d");
    // The three picks use the number ranges 0 to 9, 10 to 19 and 20 to 29. The stored digit is the
    // number modulo 10, so 15 becomes 5 and 29 becomes 9.
    ASSERT_TRUE(dm_->AppendCombination(*dm_->TblHits, QStringLiteral("0,15,29"), QString()));
    EXPECT_EQ(column(*dm_->TblHits, QStringLiteral("COMBS")), QStringList{"0,5,9"});
}

TEST_F(CombTablesTest, ColumnsFollowTheGameAndTheLineNumberItem)
{
    Table& t = *dm_->TblMul;
    ASSERT_TRUE(dm_->PrepareCombTable(t));
    CurrentGame.BonusIsPB = true;
    dm_->LineNumbersVisible = true;
    dm_->SetCombColumnsVisible(t, true);
    EXPECT_TRUE(t.FieldByName(QStringLiteral("HIT")).Visible());
    EXPECT_TRUE(t.FieldByName(QStringLiteral("B")).Visible());
    EXPECT_TRUE(t.FieldByName(QStringLiteral("ROW")).Visible());
    dm_->ShowTableField(t, QStringLiteral("COMBS"), false);
    EXPECT_FALSE(t.FieldByName(QStringLiteral("COMBS")).Visible());

    // Emptying enables the controls again and hides HIT, so a caller cannot count on its own
    // DisableControls lasting past EmptyCombTable.
    t.DisableControls();
    dm_->EmptyCombTable(t);
    EXPECT_FALSE(t.ControlsDisabled());
    EXPECT_FALSE(t.FieldByName(QStringLiteral("HIT")).Visible());
}

TEST_F(CombTablesTest, ASecondCopyUsesItsOwnFolderAndRemovesOnlyThat)
{
    // The first copy: this fixture's module holds slot 0 and writes into Combs/.
    EXPECT_EQ(dm_->CopySlot(), 0);
    ASSERT_TRUE(dm_->AppendCombination(*dm_->TblComb, QStringLiteral("01,02,03,04,05,06"), QString()));
    const QString first = TestEnv::home() + QStringLiteral("Combs/CompCombs.cds");
    EXPECT_TRUE(QFileInfo::exists(first));

    // Starting a second module points the global CombsFolder at Combs1/, so the first copy's path
    // is kept here and put back by hand after the block.
    const QString firstFolder = CurrentGame.CombsFolder;
    {
        TDataModule2 second;
        ASSERT_TRUE(second.DataModule2Create());
        EXPECT_EQ(second.CopySlot(), 1);
        EXPECT_EQ(CombsFolderName, QStringLiteral("Combs1/"));
        EXPECT_EQ(CurrentGame.CombsFolder, TestEnv::home() + QStringLiteral("Combs1/"));
        // One row goes into each of the four tables, so four files in the folder show that no two
        // tables share one.
        for (Table* t : {second.TblComb, second.TblAbbr, second.TblMul, second.TblHits})
            ASSERT_TRUE(second.AppendCombination(*t, QStringLiteral("01,02,03,04,05,06"), QString()));
        EXPECT_EQ(QDir(TestEnv::home() + QStringLiteral("Combs1")).entryList(QDir::Files).size(), 4);
    }
    EXPECT_FALSE(QFileInfo::exists(TestEnv::home() + QStringLiteral("Combs1")));
    EXPECT_TRUE(QFileInfo::exists(first));
    CurrentGame.CombsFolder = firstFolder;

    // Something else of the user's in a numbered folder is left, and the folder with it.
    {
        // Slot 1 is free again once the second module is gone. Holding it here pushes the third
        // module on to slot 2 and the folder Combs2/.
        RunningCopySlot other(TestEnv::home(), QStringLiteral("Dravik"));   // a copy that holds slot 1
        ASSERT_EQ(other.slot(), 1);
        TDataModule2 third;
        ASSERT_TRUE(third.DataModule2Create());
        ASSERT_EQ(third.CopySlot(), 2);
        ASSERT_TRUE(third.AppendCombination(*third.TblAbbr, QStringLiteral("01,02,03,04,05,06"), QString()));
        // Destruction runs in reverse order of declaration: keep closes notes.txt first, then the
        // module clears up its folder, and slot 1 is released last.
        QFile keep(TestEnv::home() + QStringLiteral("Combs2/notes.txt"));
        ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QDir(TestEnv::home() + QStringLiteral("Combs2")).entryList(QDir::Files), QStringList{"notes.txt"});
}

TEST_F(CombTablesTest, DrawTableWidthsFollowTheDateFormat)
{
    Table& g = *dm_->TblGame;
    struct Case {
        QString dateFormat;
        QList<FieldDef> fields;
        QList<int> widths;
    };
    const FieldDef date{QStringLiteral("DATE"), FieldType::DateTime, 0, false};
    const Case cases[] = {
        {QStringLiteral("mm/dd/yy"),
         {date, {QStringLiteral("DRAW"), FieldType::String, 17, false}, {QStringLiteral("B"), FieldType::String, 2, false}},
         {11, 0, 4}},
        {QStringLiteral("dddd, mmmm dd, yyyy"), {date, {QStringLiteral("DRAW"), FieldType::String, 2, false}}, {20, 6}},
    };
    for (const Case& c : cases) {
        CurrentGame.DateFormat = c.dateFormat;
        g.Close();
        g.ClearFieldDefs();
        for (const FieldDef& f : c.fields)
            g.AddFieldDef(f.name, f.type, f.size);
        g.SetFileName(QString());
        g.CreateDataSet();
        for (int i = 0; i < c.widths.size(); ++i) {
            // A width of 0 in the case list marks a column that is not checked.
            if (c.widths[i] > 0) {
                EXPECT_EQ(g.Fields(i).DisplayWidth(), c.widths[i]) << c.dateFormat.toStdString() << ' ' << i;
            }
        }
    }
}

}   // namespace
