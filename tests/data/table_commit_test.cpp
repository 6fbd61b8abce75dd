#include "DrawTestTables.h"

#include "data/TableCommit.h"
#include "data/table/TableBatch.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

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

// A combinations table: texts no index holds, and a row number that an index does.
std::unique_ptr<Table> combsTable(int rows)
{
    auto t = std::make_unique<Table>();
    t->AddFieldDef("COMBS", FieldType::String, 17);
    t->AddFieldDef("B", FieldType::String, 2);
    t->AddFieldDef("NOTE", FieldType::String, 100);
    t->AddFieldDef("ROW", FieldType::Integer);
    t->AddIndex("IROW", "ROW");
    t->CreateDataSet();
    for (int i = 0; i < rows; ++i) {
        t->Append();
        t->Fields(0).SetAsString(QStringLiteral("%1,%2").arg(i % 49 + 1, 2, 10, QLatin1Char('0')).arg(i));
        if (i % 3)
            t->Fields(1).SetAsString(QString::number(i % 10));
        t->Fields(3).SetAsInteger(i);
        t->Post();
    }
    return t;
}

QStringList allRows(Table& t)
{
    QStringList out;
    for (int r = 0; r < t.RecordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < t.FieldCount(); ++f)
            cells << (t.IsNullAt(r, f) ? QStringLiteral("<null>") : t.ValueAt(r, f).toString());
        out << cells.join('|');
    }
    return out;
}

// Updates that give only texts are written straight into the records: the rows, the cursor and what a failed save
// puts back are the same as through the edit cycle of each row (which a filter that shows every row forces).
TEST(TableCommit, TextRewritesMatchTheEditCycle)
{
    const QString texts[] = {"", "1", "01,02,03,04,05,06", "01,02,03,04,05,06,07,08", "\xC3\xA9t\xC3\xA9",
                             QString(120, 'x'), "09"};
    std::mt19937 r(18);
    QTemporaryDir dir;
    for (int round = 0; round < 20; ++round) {
        auto direct = combsTable(300);
        auto edited = combsTable(300);
        edited->SetFilter("ROW >= 0");
        edited->SetFiltered(true);
        std::vector<RowUpdate> updates;
        for (int i = 0; i < 200; ++i) {
            RowValues values(r() % 2 ? 2 : 3);   // fields after the last one given stay
            for (size_t f = 0; f < values.size(); ++f)
                if (r() % 3)
                    values[f] = texts[r() % std::size(texts)];
            updates.push_back({direct->BookmarkAt(int(r() % 300)), values});   // a row may come twice
        }
        const QStringList before = allRows(*direct);
        ASSERT_EQ(allRows(*edited), before);

        direct->SetFileName(dir.filePath("no folder/Combs.cds"));
        edited->SetFileName(dir.filePath("no folder/Combs.cds"));
        EXPECT_THROW(CommitRowChanges(*direct, updates, {}), TableError);
        EXPECT_THROW(CommitRowChanges(*edited, updates, {}), TableError);
        EXPECT_EQ(allRows(*direct), before);
        EXPECT_EQ(allRows(*edited), before);

        direct->SetFileName(dir.filePath("Direct.cds"));
        edited->SetFileName(dir.filePath("Edited.cds"));
        CommitRowChanges(*direct, updates, {});
        CommitRowChanges(*edited, updates, {});
        const QStringList after = allRows(*direct);
        EXPECT_EQ(after, allRows(*edited));
        EXPECT_NE(after, before);
        EXPECT_EQ(direct->RecNo(), edited->RecNo());
        Table onDisk;
        onDisk.LoadFromFile(dir.filePath("Direct.cds"));
        EXPECT_EQ(allRows(onDisk), after);
    }
}

// Columns of texts: straight into the records, or (under a filter) row by row, with the same rows, cursor and
// all-or-nothing save.
TEST(TableCommit, TextColumnsMatchTheEditCycle)
{
    QTemporaryDir dir;
    auto direct = combsTable(200);
    auto edited = combsTable(200);
    edited->SetFilter("ROW >= 0");
    edited->SetFiltered(true);
    std::vector<TextColumnUpdate> columns(2);
    columns[0].field = 0;
    columns[1].field = 2;
    for (int i = 0; i < 200; i += 3) {
        columns[0].records.push_back(direct->BookmarkAt(i));
        columns[0].texts.add(QStringView(QString::number(i % 7 ? i : 0).repeated(i % 5)));   // "" clears
        columns[1].records.push_back(direct->BookmarkAt(199 - i));
        columns[1].texts.add(QStringView(QStringLiteral("\u00e9").repeated(i)));   // up to 100 characters kept
    }
    const QStringList before = allRows(*direct);
    for (Table* t : {direct.get(), edited.get()}) {
        t->SetFileName(dir.filePath("no folder/Combs.cds"));
        EXPECT_THROW(CommitTextColumns(*t, columns), TableError);
        EXPECT_EQ(allRows(*t), before);
        t->SetFileName(dir.filePath(t == direct.get() ? "Direct.cds" : "Edited.cds"));
        CommitTextColumns(*t, columns);
    }
    EXPECT_NE(allRows(*direct), before);
    EXPECT_EQ(allRows(*direct), allRows(*edited));
    EXPECT_EQ(direct->RecNo(), edited->RecNo());
    EXPECT_EQ(direct->RecNo(), 200 - 198);

    // Texts that an indexed number field cannot take ("189189189189") go row by row and put everything back; a
    // field that does not exist is refused.
    columns[0].field = 3;
    const QStringList after = allRows(*direct);
    EXPECT_THROW(CommitTextColumns(*direct, columns), TableError);
    columns[0].field = 9;
    EXPECT_THROW(CommitTextColumns(*direct, columns), TableError);
    EXPECT_EQ(allRows(*direct), after);
}

}   // namespace
