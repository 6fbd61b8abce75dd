#include "DrawTestTables.h"
#include "FailingSync.h"

#include "data/TableCommit.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drawtest;

namespace {

// Rows of the view leave in one step: gone and on disk, or all back when the save fails.
TEST(TableRemoveRows, RemovesTheViewsRowsInOneStep)
{
    QTemporaryDir dir;
    auto t = drawsTable(lotto649());
    addDraws(*t, {"2005-01-08|01,02,03,04,05,06|07", "2005-01-15|03,12,25,31,40,44|09",
                  "2005-01-22|05,06,07,08,09,10|11", "2005-01-29|11,12,13,14,15,16|01"});
    const QStringList before = rowsOf(*t);
    const QString file = dir.filePath("Lotto.cds");
    t->SetFileName(file);
    {
        FailingSync failing;
        EXPECT_THROW(RemoveViewRows(*t, {0, 2, 3}), TableError);
    }
    QStringList back = rowsOf(*t);
    back.sort();
    EXPECT_EQ(back, before);   // every row back (the put-back rows come last in the order of appending)

    // Under a filter the positions are those of the view.
    t->SetFilter("B <> '09'");
    t->SetFiltered(true);
    RemoveViewRows(*t, {0, 2});
    t->SetFiltered(false);
    QStringList left = rowsOf(*t);
    left.sort();
    EXPECT_EQ(left, QStringList({before[1], before[2]}));
    Table onDisk;
    onDisk.LoadFromFile(file);
    onDisk.SetIndexName("DDATE");
    EXPECT_EQ(rowsOf(onDisk), QStringList({before[1], before[2]}));

    RemoveViewRows(*t, {});   // nothing to remove: nothing changes
    EXPECT_EQ(t->RecordCount(), 2);
}

}   // namespace
