#include "DrawTestTables.h"

#include "data/TableCommit.h"
#include "data/table/TableBatch.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drawtest;

namespace {

RowValues draw(DateTime date, const QString& numbers, const QString& bonus)
{
    return RowValues{QVariant::fromValue(date), numbers, bonus};
}

// Every way a step can fail leaves the rows as they were: new rows that clash, a clash with a stored row, a
// file that cannot be written. A step that works is on disk at once.
TEST(TableCommit, AllOrNothing)
{
    QTemporaryDir dir;
    auto t = drawsTable(lotto649());
    addDraws(*t, {"2005-01-08|01,02,03,04,05,06|07", "2005-01-15|03,12,25,31,40,44|09"});
    const QStringList before = rowsOf(*t);
    const RowUpdate rewrite{t->BookmarkAt(0), RowValues{QVariant(), QStringLiteral("11,12,13,14,15,16"), QVariant()}};

    struct Case {
        const char* name;
        std::vector<RowValues> inserts;
        QString file;
    };
    const Case failing[] = {
        {"two new rows of one date",
         {draw(date(2005, 1, 22), "01,02,03,04,05,06", "07"), draw(date(2005, 1, 22), "01,02,03,04,05,07", "08")},
         QString()},
        {"a new row on a stored date", {draw(date(2005, 1, 15), "01,02,03,04,05,06", "07")}, QString()},
        {"the file cannot be written", {draw(date(2005, 1, 22), "01,02,03,04,05,06", "07")},
         dir.filePath("no folder/Lotto.cds")},
    };
    for (const Case& c : failing) {
        t->SetFileName(c.file);
        EXPECT_THROW(CommitRowChanges(*t, {rewrite}, c.inserts), TableError) << c.name;
        EXPECT_EQ(rowsOf(*t), before) << c.name;
        EXPECT_EQ(t->State(), TableState::Browse) << c.name;

        // The same with the new rows written into a batch beforehand.
        {
            TableBatch batch(*t);
            for (const RowValues& r : c.inserts) {
                batch.AddRow();
                for (size_t f = 0; f < r.size(); ++f)
                    batch.SetValue(int(f), r[f]);
            }
            EXPECT_THROW(CommitRowChanges(*t, {rewrite}, batch), TableError) << c.name;
        }
        EXPECT_EQ(rowsOf(*t), before) << c.name;
        EXPECT_EQ(t->State(), TableState::Browse) << c.name;
        t->Append();   // the table takes changes again: no batch left open
        t->Cancel();
    }

    const QString file = dir.filePath("Lotto.cds");
    t->SetFileName(file);
    CommitRowChanges(*t, {rewrite}, {draw(date(2005, 1, 22), "01,02,03,04,05,06", "")});
    const QStringList after{"2005-01-08 00:00|11,12,13,14,15,16|07", "2005-01-15 00:00|03,12,25,31,40,44|09",
                            "2005-01-22 00:00|01,02,03,04,05,06|"};
    EXPECT_EQ(rowsOf(*t), after);
    Table onDisk;
    onDisk.LoadFromFile(file);
    onDisk.SetIndexName("DDATE");
    EXPECT_EQ(rowsOf(onDisk), after);

    // Replacing what the view shows: a clash with a hidden row puts everything back.
    t->SetFileName(QString());
    t->SetFilter("B = '09'");
    t->SetFiltered(true);
    EXPECT_THROW(ReplaceViewRows(*t, {draw(date(2005, 1, 8), "01,02,03,04,05,06", "07")}), TableError);
    t->SetFiltered(false);
    EXPECT_EQ(rowsOf(*t), after);
}

}   // namespace
