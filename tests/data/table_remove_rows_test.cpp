#include "DrawTestTables.h"
#include "FailingSync.h"

#include "data/TableCommit.h"

#include <QTemporaryDir>
#include <memory>
#include <random>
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

namespace {

std::unique_ptr<Table> numbered(int rows, bool indexed)
{
    auto t = std::make_unique<Table>();
    t->AddFieldDef("N", FieldType::Integer);
    t->AddFieldDef("S", FieldType::String, 8);
    if (indexed)
        t->AddIndex("BYS", "S");
    t->CreateDataSet();
    for (int i = 0; i < rows; ++i) {
        t->Append();
        t->FieldByName("N").SetValue(i);
        t->FieldByName("S").SetValue(QString::number((i * 7919) % 1000));
        t->Post();
    }
    return t;
}

QList<int> numbersOf(Table& t)
{
    QList<int> out;
    for (int r = 0; r < t.RecordCount(); ++r)
        out << t.ValueAt(r, 0).toInt();
    return out;
}

// Many rows deleted at once leave the table, the view and the cursor as deleting them one by one does, with one
// notice; rows added afterwards find their places.
TEST(TableRemoveRows, DeletingManyRowsAtOnceIsDeletingThemOneByOne)
{
    std::mt19937 random(36);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        const int rows = round < 50 ? int(random() % 40) + 1 : 12000;
        const bool indexed = round % 3 == 0;
        std::vector<int> doomed;
        const int percent = int(random() % 101);
        for (int r = 0; r < rows; ++r)
            if (int(random() % 100) < percent)
                doomed.push_back(r);
        auto one = numbered(rows, indexed);
        auto many = numbered(rows, indexed);
        if (round % 4 == 1)
            for (Table* t : {one.get(), many.get()}) {
                t->SetFilter("N > '3'");
                t->SetFiltered(true);
            }
        const int inView = one->RecordCount();
        while (!doomed.empty() && doomed.back() >= inView)
            doomed.pop_back();

        one->First();
        int at = 0;
        for (int r : doomed) {
            for (; at < r; ++at)
                one->Next();
            one->Delete();
            ++at;
        }
        int deletes = 0, changes = 0;
        many->First();
        QObject::connect(many.get(), &Table::afterDelete, [&deletes] { ++deletes; });
        QObject::connect(many.get(), &Table::controlsChanged, [&changes] { ++changes; });
        many->DeleteRows(doomed);

        EXPECT_EQ(deletes, doomed.empty() ? 0 : 1);
        EXPECT_EQ(changes, doomed.empty() ? 0 : 1);
        ASSERT_EQ(numbersOf(*many), numbersOf(*one));
        EXPECT_EQ(many->RecNo(), one->RecNo());
        EXPECT_EQ(many->Eof(), one->Eof());
        EXPECT_EQ(many->Bof(), one->Bof());
        for (Table* t : {one.get(), many.get()}) {
            t->SetFiltered(false);
            t->Append();
            t->FieldByName("N").SetValue(-1);
            t->FieldByName("S").SetValue("500");
            t->Post();
        }
        EXPECT_EQ(numbersOf(*many), numbersOf(*one));
    }
}

TEST(TableRemoveRows, RowsOutsideTheViewDeleteNothing)
{
    auto t = numbered(5, false);
    for (const std::vector<int>& rows : std::vector<std::vector<int>>{{1, 5}, {2, 1}, {3, 3}, {-1}}) {
        EXPECT_THROW(t->DeleteRows(rows), TableError);
        EXPECT_EQ(numbersOf(*t), QList<int>({0, 1, 2, 3, 4}));
    }
    t->DeleteRows({0, 4});
    EXPECT_EQ(numbersOf(*t), QList<int>({1, 2, 3}));
    EXPECT_EQ(t->RecNo(), 3);   // the last row went: the one before it is current
    EXPECT_TRUE(t->Eof());
}

}   // namespace
