// What a working combination table held when its rows were last saved or opened, and what counts as unsaved.
#include "data/table/Table.h"
#include "wheels/SavedRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The members are public because the case lambdas reach them through a SavedRowsTest reference,
// which protected access would refuse even inside a derived test class.
class SavedRowsTest : public ::testing::Test {
public:
    void SetUp() override { reset(); }
    // Three rows with a bonus each.
    void reset()
    {
        // The table is closed and its fields cleared because reset also runs between the cases of
        // one test, on a table that is still open with the last case's rows.
        table.Close();
        table.ClearFieldDefs();
        // A new mark knows of no saved rows, so a case cannot profit from the mark of the one
        // before.
        mark = SavedRowsMark();
        // Six two-digit numbers and five commas make the 17 characters of COMBS.
        for (const char* name : {"COMBS", "B", "HIT"})
            table.AddFieldDef(QString::fromLatin1(name), FieldType::String, name[0] == 'C' ? 17 : 4);
        table.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
        table.CreateDataSet();
        for (int r = 0; r < 3; ++r)
            add(QStringLiteral("01,02,03,04,05,%1").arg(10 + r), QStringLiteral("0%1").arg(r + 1));
    }
    // Without a bonus the B field is left unset.
    void add(const QString& numbers, const QString& bonus = {})
    {
        table.Append();
        table.FieldByName(QStringLiteral("COMBS")).SetAsString(numbers);
        if (!bonus.isEmpty())
            table.FieldByName(QStringLiteral("B")).SetAsString(bonus);
        table.FieldByName(QStringLiteral("ROW")).SetAsInteger(table.RecordCount() + 1);
        table.Post();
    }
    void edit(int row, const QString& field, const QString& text)
    {
        table.SetRecNo(row);
        table.Edit();
        table.FieldByName(field).SetAsString(text);
        table.Post();
    }

    Table table;
    SavedRowsMark mark;
};

}   // namespace

TEST_F(SavedRowsTest, RowsNeverSavedAreAllUnsavedAndAnEmptyOrClosedTableHasNone)
{
    EXPECT_EQ(mark.unsavedRows(table), 3);
    Table closed;
    EXPECT_EQ(mark.unsavedRows(closed), 0);
    table.EmptyDataSet();
    EXPECT_EQ(mark.unsavedRows(table), 0);
}

// Saved rows stay saved until their numbers, their bonus or their count change; hits written by a check and the
// same rows saved again change nothing.
TEST_F(SavedRowsTest, SavedRowsAreUnsavedAgainOnlyWhenWhatAFileHoldsChanges)
{
    struct Case {
        const char* what;
        std::function<void(SavedRowsTest&)> change;
        int unsaved;
    };
    // One changed row makes the whole table unsaved: an edit gives 3 and not 1, an added row 4,
    // and a deleted row leaves 2.
    const Case cases[] = {
        {"nothing", [](SavedRowsTest&) {}, 0},
        {"hits written", [](SavedRowsTest& t) { t.edit(2, QStringLiteral("HIT"), QStringLiteral("3")); }, 0},
        {"a row's numbers",
         [](SavedRowsTest& t) { t.edit(2, QStringLiteral("COMBS"), QStringLiteral("01,02,03,04,05,44")); }, 3},
        {"a row's bonus", [](SavedRowsTest& t) { t.edit(1, QStringLiteral("B"), QStringLiteral("09")); }, 3},
        {"the numbers moved to the bonus", [](SavedRowsTest& t) {
             // Written without a gap, numbers ending in 11 with bonus 02 and numbers ending in 1
             // with bonus 102 are the same characters. The mark must therefore keep the two fields
             // apart.
             t.edit(1, QStringLiteral("COMBS"), QStringLiteral("01,02,03,04,05,1"));
             t.edit(1, QStringLiteral("B"), QStringLiteral("102"));
         }, 3},
        {"a row added", [](SavedRowsTest& t) { t.add(QStringLiteral("07,08,09,10,11,12")); }, 4},
        {"a row deleted", [](SavedRowsTest& t) {
             t.table.Last();
             t.table.Delete();
         }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        mark.markSaved(table);
        EXPECT_EQ(mark.unsavedRows(table), 0);
        c.change(*this);
        EXPECT_EQ(mark.unsavedRows(table), c.unsaved);
        // Saving again takes the changed rows as the new saved state, whatever the change was.
        mark.markSaved(table);
        EXPECT_EQ(mark.unsavedRows(table), 0);
    }
}
