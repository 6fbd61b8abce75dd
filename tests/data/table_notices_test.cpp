#include "DrawTestTables.h"

#include "data/table/ControlsOff.h"
#include "data/table/TableModel.h"

#include <gtest/gtest.h>

using namespace drawtest;

// A grid learns of one new draw as one new row (where the index puts it) and of anything more as a change of
// everything; either way its model counts the rows the table shows.
TEST(TableNotices, OneInsertIsToldAsOneRow)
{
    // Declared before the table: it still tells of its end while it goes.
    QList<int> inserted;
    int everything = 0;
    QList<int> rows;
    auto t = drawsTable(lotto649());
    addDraws(*t, {QStringLiteral("2020-01-04|01,02,03,04,05,06|07"), QStringLiteral("2020-01-18|01,02,03,04,05,06|07")});
    TableModel model(t.get());
    QObject::connect(t.get(), &Table::controlsRowInserted, [&inserted](int row) { inserted << row; });
    QObject::connect(t.get(), &Table::controlsChanged, [&everything] { ++everything; });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&rows](const QModelIndex&, int first, int) { rows << first; });
    auto add = [&t](int day) {
        t->Append();
        t->Fields(0).SetAsDateTime(date(2020, 1, day));
        t->Fields(1).SetAsString(QStringLiteral("01,02,03,04,05,06"));
        t->Post();
    };

    add(11);   // between the two draws
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0), 1);
    EXPECT_EQ(everything, 0);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0), 1);
    EXPECT_EQ(model.rowCount(), 3);

    {
        ControlsOff quiet(*t);   // one insert with the controls off: still one row, told at the end
        add(25);
        EXPECT_EQ(inserted.count(), 1);
    }
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted.at(1), 3);
    EXPECT_EQ(model.rowCount(), 4);

    {
        ControlsOff quiet(*t);   // two inserts, or an insert and a delete: everything
        add(26);
        add(27);
    }
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(everything, 1);
    EXPECT_EQ(model.rowCount(), 6);
    {
        ControlsOff quiet(*t);
        add(28);
        t->First();
        t->Delete();
    }
    EXPECT_EQ(inserted.count(), 2);
    EXPECT_EQ(everything, 2);
    EXPECT_EQ(model.rowCount(), 6);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("01,02,03,04,05,06"));
}
