/*
 * Exercises a dataset class through its cursor, its batch writer and its grid model, mostly by
 * building a small table, changing it and comparing the view with an expected list. Shared helpers
 * make two shapes, a draws table already sorted by its date index and a games table in natural
 * order, and read a column back by walking the cursor. What a read returns thus depends on the
 * index, range and filter in force at that moment. Batches live in their own scopes, because the
 * table refuses other changes while one is open. Larger cases check against results computed
 * separately or against a second table filled another way.
 */
#include "TestEnv.h"

#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "data/table/TableModel.h"

#include <QDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

QString tempFile(const QString& name)
{
    // The folder has to be there before a table is saved into it. mkpath also succeeds when it
    // already exists, so repeated calls do no harm. The name is joined without a separator, so
    // home() must end with one.
    QDir().mkpath(TestEnv::home() + "tables");
    return TestEnv::home() + "tables/" + name;
}

// A draws table of a game with two draws a day: DATE carries the slot as minutes.
void makeDraws(Table& t)
{
    // The order of the definitions matters: batches address these fields by number, with DATE as 0
    // and DRAW as 1.
    t.ClearFieldDefs();
    t.AddFieldDef("DATE", FieldType::DateTime);
    t.AddFieldDef("DRAW", FieldType::String, 17);
    t.AddFieldDef("B", FieldType::String, 2);
    t.AddIndex("DDATE", "DATE", ixPrimary | ixUnique);
    t.CreateDataSet();
    // With the index active, reads come in date order whatever order the draws were added in.
    // Tests that want the order of appending switch it off with an empty name.
    t.SetIndexName("DDATE");
}

// A date already in the table makes Post throw out of this helper and leaves the table in its
// insert state, so callers must pass a date and minute not yet used.
void addDraw(Table& t, DateTime date, const QString& draw, const QString& bonus = QString())
{
    t.Append();
    t.FieldByName("DATE").SetAsDateTime(date);
    t.FieldByName("DRAW").SetAsString(draw);
    t.FieldByName("B").SetAsString(bonus);
    t.Post();
}

// Reads what the view shows, so the index, range and filter in force decide both the rows and
// their order. The walk leaves the cursor at the end; a caller that needs a certain record
// afterwards must move there again.
QStringList column(Table& t, const QString& field)
{
    QStringList out;
    t.First();
    while (!t.Eof()) {
        out << t.FieldByName(field).AsString();
        t.Next();
    }
    return out;
}

// The games table shape: names, numbers and flags.
void makeGames(Table& t)
{
    t.ClearFieldDefs();
    t.AddFieldDef("GAMENAME", FieldType::String, 40);
    t.AddFieldDef("MAXNUMBER", FieldType::Integer);
    t.AddFieldDef("ROW", FieldType::Integer);
    t.AddFieldDef("DATE", FieldType::DateTime);
    t.AddIndex("GAMENAME", "GAMENAME", ixPrimary | ixUnique);
    // No index is made active here, so the view starts in the order of appending: LOTTO 6, LOTTERY
    // MAX, POWER BALL, DAILY 3, lot small. Tests that expect another order choose an index
    // themselves.
    t.CreateDataSet();
    const struct {
        const char* name;
        int max;
        int row;
        bool hasDate;
    } rows[] = {{"LOTTO 6", 49, 50, true}, {"LOTTERY MAX", 50, 150, false}, {"POWER BALL", 69, 101, true},
                {"DAILY 3", 9, 100, true}, {"lot small", 20, 300, false}};
    for (const auto& r : rows) {
        t.Append();
        t.FieldByName("GAMENAME").SetAsString(r.name);
        t.FieldByName("MAXNUMBER").SetAsInteger(r.max);
        t.FieldByName("ROW").SetAsInteger(r.row);
        // Rows without a date leave the field null for the null filters, Locate and the index
        // tests. The day comes from ROW: 50 gives January 23, 101 gives January 18 and 100 gives
        // January 17, so date order differs from ROW order.
        if (r.hasDate)
            t.FieldByName("DATE").SetAsDateTime(DateTime::encode(2024, 1, r.row % 28 + 1));
        t.Post();
    }
}

}   // namespace

TEST(Table, EveryFieldKindAndNullSurviveSaveAndLoad)
{
    Table t;
    t.AddFieldDef("S", FieldType::String, 10);
    t.AddFieldDef("LONGS", FieldType::String, 300);
    t.AddFieldDef("SI", FieldType::SmallInt);
    t.AddFieldDef("I", FieldType::Integer);
    t.AddFieldDef("F", FieldType::Float);
    t.AddFieldDef("BO", FieldType::Boolean);
    t.AddFieldDef("D", FieldType::Date);
    t.AddFieldDef("T", FieldType::Time);
    t.AddFieldDef("DT", FieldType::DateTime);
    t.AddFieldDef("M", FieldType::Memo);
    t.AddFieldDef("BL", FieldType::Blob);
    t.AddIndex("BYI", "I", ixUnique, "I");
    t.CreateDataSet();

    const QString longText = QString(250, QChar(0x00E9)) + QStringLiteral("end");   // UTF-8 wider than inline
    // The length is given because the data starts with a zero byte; without it the array would end
    // there and be empty.
    const QByteArray blob("\x00\x01\xFF bytes", 9);
    const DateTime dt = DateTime::encode(2004, 3, 7, 13, 2, 59, 123);
    t.Append();
    t.FieldByName("S").SetAsString(QStringLiteral("Grüße äöü"));
    t.FieldByName("LONGS").SetAsString(longText);
    // The smallest 16-bit and the largest 32-bit value: a file format that narrowed either of them
    // or lost the sign would show here.
    t.FieldByName("SI").SetAsInteger(-32768);
    t.FieldByName("I").SetAsInteger(2147483647);
    t.FieldByName("F").SetAsFloat(-1.0 / 3.0);
    t.FieldByName("BO").SetAsBoolean(true);
    // D, T and DT get the same moment, so that the reads after loading show what each type keeps:
    // the day, the time of day, or both down to the millisecond.
    t.FieldByName("D").SetAsDateTime(dt);
    t.FieldByName("T").SetAsDateTime(dt);
    t.FieldByName("DT").SetAsDateTime(dt);
    t.FieldByName("M").SetAsString(QString(5000, 'm'));
    t.FieldByName("BL").SetAsBytes(blob);
    t.Post();
    t.Append();   // every field null
    // A value is set and then cleared, so the null comes from Clear and not just from a field that
    // was never touched.
    t.FieldByName("S").SetAsString("x");
    t.FieldByName("S").Clear();
    t.Post();
    t.Append();   // zero and false are values, not nulls
    t.FieldByName("I").SetAsInteger(0);
    t.FieldByName("BO").SetAsBoolean(false);
    t.FieldByName("F").SetAsFloat(0);
    t.Post();

    const QString file = tempFile("kinds.cds");
    t.SaveToFile(file);
    EXPECT_EQ(Table::FileRecordCount(file), 3u);

    // The second table starts without definitions, so its fields, sizes and index below can only
    // come from the file.
    Table u;
    u.LoadFromFile(file);
    ASSERT_EQ(u.FieldCount(), 11);
    EXPECT_EQ(u.FieldByName("LONGS").Size(), 300);
    EXPECT_EQ(u.FieldByName("bl").DataType(), FieldType::Blob);   // names ignore case
    ASSERT_EQ(u.IndexDefs().size(), 1);
    EXPECT_EQ(u.IndexDefs()[0].descFields, "I");
    EXPECT_EQ(u.RecordCount(), 3);
    // No index is active, so the rows come back in the order of appending: the full one, the null
    // one, then the one with zeros.
    u.First();
    EXPECT_EQ(u.FieldByName("S").AsString(), QStringLiteral("Grüße äöü"));
    EXPECT_EQ(u.FieldByName("LONGS").AsString(), longText);
    EXPECT_EQ(u.FieldByName("SI").AsInteger(), -32768);
    EXPECT_EQ(u.FieldByName("I").AsInteger(), 2147483647);
    EXPECT_DOUBLE_EQ(u.FieldByName("F").AsFloat(), -1.0 / 3.0);
    EXPECT_TRUE(u.FieldByName("BO").AsBoolean());
    EXPECT_EQ(u.FieldByName("D").AsDateTime(), DateTime::encode(2004, 3, 7));
    // A time alone is read back on December 30, 1899, the day zero of this date type; the date
    // part of the value that was set is gone.
    EXPECT_EQ(u.FieldByName("T").AsDateTime(), DateTime::encode(1899, 12, 30, 13, 2, 59, 123));
    EXPECT_EQ(u.FieldByName("DT").AsDateTime(), dt);
    EXPECT_EQ(u.FieldByName("M").AsString().size(), 5000);
    EXPECT_EQ(u.FieldByName("BL").AsBytes(), blob);
    u.Next();
    for (int f = 0; f < u.FieldCount(); ++f)
        EXPECT_TRUE(u.Fields(f).IsNull()) << u.Fields(f).FieldName().toStdString();
    u.Next();
    EXPECT_FALSE(u.FieldByName("I").IsNull());
    EXPECT_FALSE(u.FieldByName("BO").IsNull());
    EXPECT_FALSE(u.FieldByName("F").IsNull());
    EXPECT_TRUE(u.FieldByName("S").IsNull());
}

TEST(Table, DuplicateDateAndSlotIsRefusedAndChangesNothing)
{
    Table t;
    makeDraws(t);
    const DateTime day = DateTime::encode(2024, 5, 1);
    addDraw(t, day, "01,02,03,04,05,06", "07");
    // The second draw of the day is one minute later, which is enough to make its key differ under
    // the unique date index.
    addDraw(t, day.addMinutes(1), "11,12,13,14,15,16", "17");

    t.Append();
    t.FieldByName("DATE").SetAsDateTime(day.addMinutes(1));
    t.FieldByName("DRAW").SetAsString("21,22,23,24,25,26");
    EXPECT_THROW(t.Post(), TableError);
    EXPECT_EQ(t.State(), TableState::Insert);   // the row can still be corrected or cancelled
    // The refused row is still pending. Cancel drops it, and the count and column below show that
    // neither the records nor the order changed.
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(column(t, "DRAW"), QStringList({"01,02,03,04,05,06", "11,12,13,14,15,16"}));

    // Editing a record onto another one's key is refused too, and the record keeps its values.
    t.First();
    t.Edit();
    t.FieldByName("DATE").SetAsDateTime(day.addMinutes(1));
    EXPECT_THROW(t.Post(), TableError);
    t.Cancel();
    t.First();
    EXPECT_EQ(t.FieldByName("DATE").AsDateTime(), day);
    EXPECT_EQ(t.RecordCount(), 2);

    // Moving off a modified record posts it; a refused post keeps the cursor where it was.
    t.Edit();
    // The key is taken by the other draw, so the post that Next makes on its way fails. The record
    // stays in its edit state with the cursor on it, which lets the next assignment correct the
    // key.
    t.FieldByName("DATE").SetAsDateTime(day.addMinutes(1));
    EXPECT_THROW(t.Next(), TableError);
    EXPECT_EQ(t.State(), TableState::Edit);
    t.FieldByName("DATE").SetAsDateTime(day.addMinutes(2));
    t.Next();   // posts
    EXPECT_EQ(t.State(), TableState::Browse);
    // The edited draw moved from minute 0 to minute 2 and now sorts behind the one at minute 1, so
    // the two change places.
    EXPECT_EQ(column(t, "DRAW"), QStringList({"11,12,13,14,15,16", "01,02,03,04,05,06"}));
}

TEST(Table, DateRangeToTheEndOfADayHoldsEverySlotOfThatDay)
{
    Table t;
    makeDraws(t);
    // Four days with three slots each make 12 rows. The text is day times ten plus slot, so 21 is
    // the second slot of June 2.
    for (int d = 1; d <= 4; ++d)
        for (int slot = 0; slot < 3; ++slot)
            addDraw(t, DateTime::encode(2024, 6, d).addMinutes(slot), QStringLiteral("%1").arg(d * 10 + slot));
    // From June 2 to the end of June 3, as the draw filter sets it: end day + 1 day - 1 minute.
    t.SetRange({QVariant::fromValue(DateTime::encode(2024, 6, 2))},
               {QVariant::fromValue(DateTime::encode(2024, 6, 3).addDays(1).addMinutes(-1))});
    // The upper bound is June 3, 23:59. It takes in the slots at 00:00, 00:01 and 00:02 of that
    // day and stops short of June 4, 00:00, so 40 stays out.
    EXPECT_EQ(column(t, "DRAW"), QStringList({"20", "21", "22", "30", "31", "32"}));
    EXPECT_EQ(t.RecordCount(), 6);
    t.CancelRange();
    EXPECT_EQ(t.RecordCount(), 12);

    // A range needs an index; without one it is refused.
    t.SetIndexName("");
    EXPECT_THROW(t.SetRange({1}, {2}), TableError);
}

TEST(Table, FiltersSelectTheRightRows)
{
    Table t;
    makeGames(t);
    t.SetIndexName("GAMENAME");
    // The expected names follow the case-sensitive index, which puts capitals first and "lot
    // small" last. Comparisons with text are case-sensitive too: 'LOT*' matches names beginning
    // with LOT but not "lot small", which therefore appears under <>. Field names and the word
    // null may be written in either case. In the combined case, ROW from 100 to 150 gives three
    // games, and POWER BALL also meets the second half with its 69.
    const struct {
        const char* filter;
        QStringList names;   // in GAMENAME order
    } cases[] = {
        {"ROW > 100", {"LOTTERY MAX", "POWER BALL", "lot small"}},
        {"ROW > '100'", {"LOTTERY MAX", "POWER BALL", "lot small"}},
        {"DATE = null", {"LOTTERY MAX", "lot small"}},
        {"DATE <> NULL", {"DAILY 3", "LOTTO 6", "POWER BALL"}},
        {"GAMENAME = 'LOT*'", {"LOTTERY MAX", "LOTTO 6"}},
        {"GAMENAME <> 'LOT*'", {"DAILY 3", "POWER BALL", "lot small"}},
        {"(ROW >= 100 AND ROW <= 150) OR NOT (MAXNUMBER < 60)", {"DAILY 3", "LOTTERY MAX", "POWER BALL"}},
        {"NOT (GAMENAME = 'LOT*' OR DATE = NULL) AND MAXNUMBER > 9", {"POWER BALL"}},
        {"gamename = \"DAILY 3\"", {"DAILY 3"}},
        {"MAXNUMBER = -5", {}},
    };
    for (const auto& c : cases) {
        // From the second round on, filtering is already active, so setting the text alone must
        // rebuild the view.
        t.SetFilter(c.filter);
        t.SetFiltered(true);
        EXPECT_EQ(column(t, "GAMENAME"), c.names) << c.filter;
        EXPECT_EQ(t.RecordCount(), c.names.size()) << c.filter;
    }
    t.SetFiltered(false);
    EXPECT_EQ(t.RecordCount(), 5);

    // A bad expression raises with a reason and leaves the filter that was in force.
    t.SetFilter("ROW > 100");
    t.SetFiltered(true);
    // The list covers unfinished expressions, unbalanced parentheses, an open quote, an unknown
    // field, text that does not convert to the field's type, and an order comparison with null.
    for (const char* bad : {"ROW >", "ROW > 'abc'", "NOSUCH = 1", "(ROW = 1", "ROW = 1)", "'unterminated",
                            "ROW = 1 AND", "DATE = 'not a date'", "ROW < NULL"}) {
        try {
            t.SetFilter(bad);
            ADD_FAILURE() << "accepted: " << bad;
        } catch (const TableError& e) {
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
    // Both the text and the view must be the old ones: ROW above 100 still holds for 150, 101 and
    // 300.
    EXPECT_EQ(t.Filter(), "ROW > 100");
    EXPECT_EQ(t.RecordCount(), 3);

    // Deep nesting is refused without exhausting the stack.
    EXPECT_THROW(t.SetFilter(QString(100000, '(') + "ROW = 1" + QString(100000, ')')), TableError);
    // A chain of NOT nests without parentheses, so a limit that only counted parentheses would
    // miss it.
    EXPECT_THROW(t.SetFilter(QString("NOT ").repeated(50000) + "ROW = 1"), TableError);
}

TEST(Table, FilterKeepsPostedRowsInStep)
{
    Table t;
    makeGames(t);
    t.SetFilter("ROW > 100");
    t.SetFiltered(true);
    t.Append();
    t.FieldByName("GAMENAME").SetAsString("NEW GAME");
    t.FieldByName("ROW").SetAsInteger(5);
    t.Post();   // stored, but outside the filter
    EXPECT_EQ(t.RecordCount(), 3);
    // Without an index the first row in the filter is LOTTERY MAX with ROW 150. Setting it to 1
    // takes it out of the view when it is posted, while the record stays in the table.
    t.First();
    t.Edit();
    t.FieldByName("ROW").SetAsInteger(1);   // leaves the filter
    t.Post();
    EXPECT_EQ(t.RecordCount(), 2);
    t.SetFiltered(false);
    // Five games plus the new one: the two rows outside the filter were hidden, not lost.
    EXPECT_EQ(t.RecordCount(), 6);
}

TEST(Table, LocateAndFindKey)
{
    Table t;
    makeGames(t);
    EXPECT_FALSE(t.Locate("GAMENAME", {"lotto 6"}));
    EXPECT_TRUE(t.Locate("GAMENAME", {"LOTTO 6"}, loCaseInsensitive));
    EXPECT_EQ(t.FieldByName("GAMENAME").AsString(), "LOTTO 6");
    // Several fields are separated by semicolons and take one value each in the same order.
    // Ignoring case applies to the text; the number must be equal.
    EXPECT_TRUE(t.Locate("gamename;MAXNUMBER", {"Lot Small", 20}, loCaseInsensitive));
    EXPECT_EQ(t.FieldByName("ROW").AsInteger(), 300);
    EXPECT_TRUE(t.Locate("GAMENAME", {"POW"}, loPartialKey));
    EXPECT_EQ(t.FieldByName("GAMENAME").AsString(), "POWER BALL");
    EXPECT_TRUE(t.Locate("DATE", {QVariant()}));   // null matches null
    EXPECT_TRUE(t.FieldByName("DATE").IsNull());
    // A value that cannot become the field's type raises an error, so it is not mistaken for a
    // search that found nothing.
    EXPECT_THROW(t.Locate("ROW", {"x"}), TableError);

    t.SetIndexName("GAMENAME");
    EXPECT_EQ(column(t, "GAMENAME"), QStringList({"DAILY 3", "LOTTERY MAX", "LOTTO 6", "POWER BALL", "lot small"}));
    EXPECT_TRUE(t.FindKey({"POWER BALL"}));
    EXPECT_EQ(t.RecNo(), 4);
    // FindKey wants the whole key; the beginning of a name is not enough, unlike Locate with
    // loPartialKey.
    EXPECT_FALSE(t.FindKey({"POWER"}));
    EXPECT_EQ(t.RecNo(), 4);   // not found: the cursor stays
    // Goes to the first key not below the one given. LOTTERY MAX sorts before LOTTO, as E comes
    // before O in the fifth place, so LOTTO 6 is the nearest.
    t.FindNearest({"LOTTO"});
    EXPECT_EQ(t.FieldByName("GAMENAME").AsString(), "LOTTO 6");
    // Past the last key there is nothing to land on, so the cursor takes the last row.
    t.FindNearest({"zzz"});
    EXPECT_EQ(t.RecNo(), 5);
}

TEST(Table, IndexOptionsOrderTheView)
{
    Table t;
    makeGames(t);
    t.AddIndex("CI", "GAMENAME", ixCaseInsensitive);
    t.AddIndex("DESC", "MAXNUMBER", ixDescending);
    // The last argument names the fields that run downwards: DATE ascends while ROW descends
    // within equal dates.
    t.AddIndex("MIXED", "DATE;ROW", 0, "ROW");
    t.SetIndexName("CI");
    // Without regard to case, "lot small" comes before LOTTERY MAX because the space in the fourth
    // place sorts before T.
    EXPECT_EQ(column(t, "GAMENAME"), QStringList({"DAILY 3", "lot small", "LOTTERY MAX", "LOTTO 6", "POWER BALL"}));
    t.SetIndexName("desc");
    EXPECT_EQ(column(t, "MAXNUMBER"), QStringList({"69", "50", "49", "20", "9"}));
    t.SetIndexFieldNames("ROW");
    // Sorting by field names replaces the named index, so the name is empty afterwards.
    EXPECT_EQ(t.IndexName(), "");
    EXPECT_EQ(column(t, "ROW"), QStringList({"50", "100", "101", "150", "300"}));
    t.SetIndexName("MIXED");   // nulls first, then by date; equal dates by ROW descending
    // The two null dates come first, with ROW 300 before 150. Then follow January 17, 18 and 23,
    // which are the rows 100, 101 and 50.
    EXPECT_EQ(column(t, "ROW"), QStringList({"300", "150", "100", "101", "50"}));

    // A case-insensitive unique index refuses names that differ only in case.
    t.Append();
    t.FieldByName("GAMENAME").SetAsString("LOT SMALL");   // the case-sensitive primary index allows it
    t.Post();
    EXPECT_THROW(t.AddIndex("CIU", "GAMENAME", ixUnique | ixCaseInsensitive), TableError);
    // The refused index leaves no definition behind: GAMENAME, CI, DESC and MIXED are the four.
    EXPECT_EQ(t.IndexDefs().size(), 4);
    // The test stops here if the record is not found, since the Delete that follows would
    // otherwise remove another one.
    ASSERT_TRUE(t.Locate("GAMENAME", {"LOT SMALL"}));
    t.Delete();
    t.AddIndex("CIU", "GAMENAME", ixUnique | ixCaseInsensitive);
    t.Append();
    t.FieldByName("GAMENAME").SetAsString("Lotto 6");
    // MIXED is the active index and the primary index would accept this spelling. The refusal
    // comes from CIU, so Post checks unique indexes that are not the active one.
    EXPECT_THROW(t.Post(), TableError);
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 5);
}

TEST(Table, CursorEditAndDeleteCycle)
{
    Table t;
    makeGames(t);
    EXPECT_EQ(t.RecordCount(), 5);
    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1);
    t.Last();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 5);
    // The result is the distance really moved: from row 5 the cursor can go back only four rows
    // before it stops at row 1.
    EXPECT_EQ(t.MoveBy(-10), -4);
    EXPECT_TRUE(t.Bof());

    // Insert goes before the current record in natural order.
    t.SetRecNo(2);
    t.Insert();
    t.FieldByName("GAMENAME").SetAsString("INSERTED");
    t.Post();
    EXPECT_EQ(t.RecNo(), 2);
    EXPECT_EQ(column(t, "GAMENAME").mid(0, 3), QStringList({"LOTTO 6", "INSERTED", "LOTTERY MAX"}));

    // Bookmarks survive index changes and deletes of other records.
    t.Locate("GAMENAME", {"POWER BALL"});
    // The bookmark stands for the record and not for its row number, so it must still find POWER
    // BALL after the new order and the delete before it have moved the row.
    const Bookmark power = t.GetBookmark();
    t.SetIndexName("GAMENAME");
    t.First();
    t.Delete();   // DAILY 3
    t.GotoBookmark(power);
    EXPECT_EQ(t.FieldByName("GAMENAME").AsString(), "POWER BALL");
    t.Delete();
    EXPECT_FALSE(t.BookmarkValid(power));
    EXPECT_THROW(t.GotoBookmark(power), TableError);

    // Deleting while walking: the cursor moves to the next record; deleting the last sets Eof.
    t.First();
    // Delete already brings the next record under the cursor, so Next is called only for rows that
    // stay; calling it after a delete would skip one. The prefix test is case-sensitive and keeps
    // "lot small".
    while (!t.Eof()) {
        if (t.FieldByName("GAMENAME").AsString().startsWith("LOT"))
            t.Delete();
        else
            t.Next();
    }
    EXPECT_EQ(column(t, "GAMENAME"), QStringList({"INSERTED", "lot small"}));
    t.Last();
    t.Delete();
    EXPECT_TRUE(t.Eof());
    // Eof is set although a record is current: after the last row went, the cursor stands on the
    // one before it.
    EXPECT_EQ(t.FieldByName("GAMENAME").AsString(), "INSERTED");
    t.Delete();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof() && t.Bof());
    EXPECT_THROW(t.Delete(), TableError);

    // Values are refused without an edit state, and bad values leave the field as it was.
    EXPECT_THROW(t.FieldByName("ROW").SetAsInteger(1), TableError);
    t.Append();
    t.FieldByName("ROW").SetAsInteger(7);
    EXPECT_THROW(t.FieldByName("ROW").SetAsString("seven"), TableError);
    // The number is too large for a 32-bit field. It is refused, not cut, and the 7 set before
    // remains. Text that is too long is treated differently: it is shortened to the field size.
    EXPECT_THROW(t.FieldByName("ROW").SetAsFloat(1e12), TableError);
    EXPECT_EQ(t.FieldByName("ROW").AsInteger(), 7);
    t.FieldByName("GAMENAME").SetAsString(QString(60, 'x'));   // cut to the field size
    t.Post();
    EXPECT_EQ(t.FieldByName("GAMENAME").AsString().size(), 40);
}

TEST(Table, ManyDeletesAndReuseStayConsistent)
{
    Table t;
    t.AddFieldDef("ROW", FieldType::Integer);
    t.AddFieldDef("TXT", FieldType::String, 8);
    t.AddIndex("ROW", "ROW", ixPrimary | ixUnique);
    t.CreateDataSet();
    t.SetIndexName("ROW");
    {
        // The inner scope ends the batch before the deletes below, since an open batch blocks
        // other changes to the table.
        TableBatch batch(t);
        for (int i = 1; i <= 20000; ++i) {
            batch.AddRow();
            batch.SetInteger(0, i);
            batch.SetText(1, QString::number(i));
        }
        batch.Commit();
    }
    // Keep every fourth row, deleting while walking as the combination filter does; the freed slots are then
    // reused by new rows.
    t.DisableControls();
    t.First();
    while (!t.Eof()) {
        if (t.FieldByName("ROW").AsInteger() % 4)
            t.Delete();
        else
            t.Next();
    }
    t.EnableControls();
    EXPECT_EQ(t.RecordCount(), 5000);
    // Adds 1, 5, 9 up to 9997, 2500 keys that the walk has removed, so the unique index accepts
    // them. The negative text tells a new row from the old one with the same number.
    for (int i = 1; i <= 10000; i += 4) {
        t.Append();
        t.FieldByName("ROW").SetAsInteger(i);
        t.FieldByName("TXT").SetAsString(QString::number(-i));
        t.Post();
    }
    std::vector<int> expected;
    for (int i = 1; i <= 20000; ++i)
        if (i % 4 == 0 || (i % 4 == 1 && i <= 10000))
            expected.push_back(i);
    std::vector<int> seen;
    t.First();
    while (!t.Eof()) {
        seen.push_back(t.FieldByName("ROW").AsInteger());
        t.Next();
    }
    // The 5000 kept rows and the 2500 new ones must come in index order, each once, wherever they
    // are stored.
    EXPECT_EQ(seen, expected);
    ASSERT_TRUE(t.FindKey({4001}));
    EXPECT_EQ(t.FieldByName("TXT").AsString(), "-4001");
    t.Append();
    t.FieldByName("ROW").SetAsInteger(4);
    EXPECT_THROW(t.Post(), TableError);
    t.Cancel();
    // This row was never deleted; its old text shows that reusing freed slots did not write over
    // it.
    EXPECT_TRUE(t.FindKey({12000}));
    EXPECT_EQ(t.FieldByName("TXT").AsString(), "12000");
}

TEST(Table, BatchAppendIsAllOrNothing)
{
    Table t;
    makeDraws(t);
    addDraw(t, DateTime::encode(2024, 1, 5), "05");
    {
        TableBatch batch(t);
        batch.AddRow();
        batch.SetDateTime(0, DateTime::encode(2024, 1, 6));
        batch.SetLatin1(1, "06", 2);
        batch.AddRow();
        // The first row of the batch would be valid by itself. It must vanish together with this
        // one when Commit refuses the key.
        batch.SetDateTime(0, DateTime::encode(2024, 1, 5));   // already there
        batch.SetLatin1(1, "99", 2);
        EXPECT_THROW(t.Append(), TableError);   // no other change while the batch is open
        EXPECT_THROW(batch.Commit(), TableError);
    }
    EXPECT_EQ(column(t, "DRAW"), QStringList({"05"}));
    {
        TableBatch batch(t);
        for (int d : {9, 7, 8}) {
            batch.AddRow();
            batch.SetDateTime(0, DateTime::encode(2024, 1, d));
            batch.SetValue(1, QString::number(d));
        }
        // Not committed: dropped.
    }
    EXPECT_EQ(t.RecordCount(), 1);
    {
        TableBatch batch(t);
        // The days are added out of order, so that Commit has to sort the new rows in among the
        // existing January 5.
        for (int d : {9, 7, 8, 1}) {
            batch.AddRow();
            batch.SetDateTime(0, DateTime::encode(2024, 1, d));
            batch.SetValue(1, QString::number(d));
        }
        batch.Commit();
    }
    EXPECT_EQ(column(t, "DRAW"), QStringList({"1", "05", "7", "8", "9"}));
    t.SetIndexName("");
    // Natural order keeps the old row first and then the batch in the order its rows were added,
    // not in key order.
    EXPECT_EQ(column(t, "DRAW"), QStringList({"05", "9", "7", "8", "1"}));
}

// Batch rows take texts and dates as the edit cycle does: cut to the field's size, empty as null, text outside
// ASCII kept whole; a dropped batch leaves no value behind in the slots that the next batch reuses.
TEST(Table, BatchValuesMatchTheEditCycle)
{
    auto make = [](Table& t) {
        t.AddFieldDef("ROW", FieldType::Integer);
        t.AddFieldDef("TXT", FieldType::String, 5);
        t.AddFieldDef("DAY", FieldType::Date);
        t.AddFieldDef("AT", FieldType::DateTime);
        t.AddIndex("ROW", "ROW", ixPrimary | ixUnique);
        t.CreateDataSet();
        t.SetIndexName("ROW");
    };
    // The texts are one that fits, one too long, an empty one, two with a character outside ASCII,
    // of which one is also too long, and one with a comma.
    const QStringList texts = {"abc", "abcdefg", "", QStringLiteral("\u00e4bc"),
                               QStringLiteral("ab\u00e9cdefg"), "12,34"};
    const DateTime at = DateTime::encode(2024, 2, 29, 13, 45);
    Table batched, edited;
    make(batched);
    make(edited);
    {
        TableBatch batch(batched);
        // Two is fewer than the seven rows that follow: Reserve makes room ahead and does not
        // limit the batch.
        batch.Reserve(2);
        for (int i = 0; i <= texts.size(); ++i) {
            batch.AddRow();
            batch.SetInteger(0, 99 + i);
            // This text and the date would turn up in the last row of the next batch, which sets
            // only ROW, if a reused slot were not cleared.
            batch.SetText(1, QStringLiteral("left"));
            batch.SetDateTime(2, at);
        }
        // Not committed: dropped.
    }
    {
        TableBatch batch(batched);
        batch.Reserve(int(texts.size()));
        for (int i = 0; i < texts.size(); ++i) {
            batch.AddRow();
            batch.SetInteger(0, i);
            batch.SetText(1, texts[i]);
            batch.SetDateTime(2, at);
            batch.SetDateTime(3, at.addDays(i));
        }
        batch.AddRow();
        batch.SetInteger(0, int(texts.size()));   // nothing else: every other field null
        batch.Commit();
    }
    for (int i = 0; i < texts.size(); ++i) {
        edited.Append();
        edited.FieldByName("ROW").SetAsInteger(i);
        edited.FieldByName("TXT").SetAsString(texts[i]);
        edited.FieldByName("DAY").SetAsDateTime(at);
        edited.FieldByName("AT").SetAsDateTime(at.addDays(i));
        edited.Post();
    }
    edited.Append();
    edited.FieldByName("ROW").SetAsInteger(int(texts.size()));
    edited.Post();

    ASSERT_EQ(batched.RecordCount(), edited.RecordCount());
    batched.First();
    edited.First();
    while (!edited.Eof()) {
        for (const char* f : {"ROW", "TXT", "DAY", "AT"}) {
            SCOPED_TRACE(QStringLiteral("%1 of row %2").arg(f).arg(edited.FieldByName("ROW").AsInteger()).toStdString());
            // Null is compared separately because a null text also reads as an empty string, so
            // comparing strings alone would not tell the two apart.
            EXPECT_EQ(batched.FieldByName(f).IsNull(), edited.FieldByName(f).IsNull());
            EXPECT_EQ(batched.FieldByName(f).AsString(), edited.FieldByName(f).AsString());
        }
        batched.Next();
        edited.Next();
    }
    batched.First();
    EXPECT_EQ(batched.FieldByName("TXT").AsString(), "abc");
    batched.Next();
    EXPECT_EQ(batched.FieldByName("TXT").AsString(), "abcde");

    // Two new rows with one key: refused whole.
    {
        TableBatch batch(batched);
        // Neither key is in the table, whose rows are 0 to 6. The clash is between two rows of the
        // batch itself.
        for (int row : {100, 101, 100}) {
            batch.AddRow();
            batch.SetInteger(0, row);
        }
        EXPECT_THROW(batch.Commit(), TableError);
    }
    EXPECT_EQ(batched.RecordCount(), edited.RecordCount());
}

// Latin-1 texts of every length up to past two words, a byte above 127 anywhere or nowhere, are stored as their
// characters; a row of the batch written again keeps its last values.
TEST(Table, BatchLatin1TextsAndRowsWrittenAgain)
{
    Table t;
    t.AddFieldDef("ROW", FieldType::Integer);
    t.AddFieldDef("TXT", FieldType::String, 40);
    t.AddIndex("ROW", "ROW", ixPrimary | ixUnique);
    t.CreateDataSet();
    t.SetIndexName("ROW");
    QStringList expected;
    {
        TableBatch batch(t);
        int row = 0;
        // Each length gives one row per position of the high byte and one without it, so length 3
        // gives four rows and the 20 lengths give 230.
        for (int length = 1; length <= 20; ++length)
            for (int at = -1; at < length; ++at) {   // where the byte above 127 is (-1: none)
                QByteArray text(length, 'a');
                // The letters differ from place to place, so a character stored in the wrong
                // position would change the text.
                for (int i = 0; i < length; ++i)
                    text[i] = char('a' + i);
                if (at >= 0)
                    text[at] = char(0xE9);
                batch.AddRow();
                batch.SetInteger(0, row++);
                batch.SetText(1, QStringLiteral("first"));
                batch.SetLatin1(1, text.constData(), int(text.size()));
                expected << QString::fromLatin1(text);
            }
        batch.EditRow(0);
        batch.SetLatin1(1, "again", 5);
        expected[0] = QStringLiteral("again");
        // The counter stands at the number of rows added, one past the last valid row, 229.
        EXPECT_THROW(batch.EditRow(row), TableError);
        batch.Commit();
    }
    EXPECT_EQ(column(t, "TXT"), expected);
}

// Numbered texts added at once make the rows that a row's calls make: texts cut to the field, empty as null,
// outside ASCII kept whole, the number in its field, every other field null; room made ahead by a batch of no
// rows changes nothing; a field that cannot take them is refused as the calls refuse it.
TEST(Table, BatchNumberedTextsMatchTheCallsOfARow)
{
    auto make = [](Table& t) {
        t.AddFieldDef("COMBS", FieldType::String, 8);
        t.AddFieldDef("B", FieldType::String, 2);
        t.AddFieldDef("ROW", FieldType::Integer);
        t.AddIndex("ROW", "ROW", ixPrimary | ixUnique);
        t.CreateDataSet();
        t.SetIndexName("ROW");
    };
    // The last text has nine characters in twelve bytes and COMBS takes eight, so it is cut after
    // characters wider than one byte; the one starting with a two-byte character fits whole.
    const QList<QByteArray> texts = {"01,02,03", "", "01,02,03,04", QStringLiteral("\u00e4,05").toUtf8(), "7",
                                     QStringLiteral("12,\u00e9\u00e9\u00e9,34").toUtf8()};
    // Wraps around the six texts, so the 30 rows of a batch go through the list five times.
    const auto textOf = [&texts](qsizetype i) { return QByteArrayView(texts[i % texts.size()]); };
    Table together, alone;
    make(together);
    make(alone);
    {
        TableBatch batch(together);
        batch.Reserve(1000);
        batch.Commit();
    }
    EXPECT_EQ(together.RecordCount(), 0);
    {
        TableBatch batch(together);   // dropped: its slots are taken again below
        batch.AddNumberedTexts(4, 0, [](qsizetype) { return QByteArrayView("99,99,99"); }, 2, 50);
        // Puts a value in B, a field the later batches leave alone. If it survived in a reused
        // slot, B would not be null there.
        batch.SetText(1, QStringLiteral("xx"));
    }
    // The first batch takes the numbers 1 to 30 and the second 40 to 69.
    for (const qint64 first : {1, 40}) {   // two batches, the second after the first
        TableBatch batch(together);
        batch.AddNumberedTexts(30, 0, textOf, 2, first);
        batch.Commit();
        TableBatch one(alone);
        for (qsizetype i = 0; i < 30; ++i) {
            one.AddRow();
            one.SetUtf8(0, textOf(i));
            one.SetInteger(2, first + i);
        }
        one.Commit();
    }
    ASSERT_EQ(together.RecordCount(), 60);
    ASSERT_EQ(together.RecordCount(), alone.RecordCount());
    for (int r = 0; r < alone.RecordCount(); ++r)
        for (int f = 0; f < 3; ++f) {
            SCOPED_TRACE(QStringLiteral("field %1 of row %2").arg(f).arg(r).toStdString());
            // Compares the values themselves by row and field number, without moving either
            // cursor, so a null differs from an empty text here.
            EXPECT_EQ(together.ValueAt(r, f), alone.ValueAt(r, f));
        }
    EXPECT_EQ(column(together, "COMBS").mid(0, 4),
              (QStringList{"01,02,03", "", "01,02,03", QStringLiteral("\u00e4,05")}));
    EXPECT_TRUE(together.ValueAt(1, 0).isNull());
    EXPECT_TRUE(together.ValueAt(0, 1).isNull());
    EXPECT_EQ(column(together, "ROW").last(), "69");

    // Refusals: a text the field cannot take, a number beyond 32 bits, a field the table does not have.
    for (const auto& [textField, numberField, first] :
         std::vector<std::tuple<int, int, qint64>>{{2, 0, 1}, {0, 2, qint64(1) << 40}, {0, 7, 1}}) {
        SCOPED_TRACE(QStringLiteral("fields %1, %2").arg(textField).arg(numberField).toStdString());
        // A new batch for each case keeps a refusal from affecting the next. Nothing is committed,
        // so the table must still have its 60 rows at the end.
        TableBatch batch(together);
        EXPECT_THROW(batch.AddNumberedTexts(3, textField, textOf, numberField, first), TableError);
    }
    EXPECT_EQ(together.RecordCount(), 60);
}

TEST(Table, ControlsDisabledGiveOneRepaint)
{
    Table t;
    makeGames(t);
    TableModel model(&t);
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.columnCount(), 4);
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });

    t.DisableControls();
    for (int i = 0; i < 50; ++i) {
        t.Append();
        t.FieldByName("GAMENAME").SetAsString(QStringLiteral("G%1").arg(i));
        t.Post();
    }
    t.First();
    t.Delete();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(model.rowCount(), 5);            // the grid keeps its last picture meanwhile
    // The last row of the old picture must still give data, although the table beneath it has
    // already changed.
    EXPECT_TRUE(model.data(model.index(4, 0)).isValid());
    t.EnableControls();
    EXPECT_EQ(resets, 1);
    // Five games, plus 50 new ones, minus the one deleted. The 51 changes reach the model as a
    // single reset.
    EXPECT_EQ(model.rowCount(), 54);

    // Hidden fields are not columns; labels are headers.
    t.FieldByName("ROW").SetVisible(false);
    t.FieldByName("GAMENAME").SetDisplayLabel("Game");
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Game");
    // With ROW hidden, the columns are GAMENAME, MAXNUMBER and DATE, so column 2 is the table's
    // field 3.
    EXPECT_EQ(model.fieldOfColumn(2), t.FieldIndex("DATE"));

    // Multi-row selection is kept as bookmarks and follows the records.
    model.setRowSelected(1, true);
    model.setRowSelected(3, true);
    // The text is remembered because the row number will not hold: POWER BALL goes from row 1 to
    // row 52 once the name index puts DAILY 3, the G names and LOTTERY MAX before it.
    const QString second = model.data(model.index(1, 0)).toString();
    t.SetIndexName("GAMENAME");
    EXPECT_EQ(model.selectedCount(), 2);
    bool found = false;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.isRowSelected(r) && model.data(model.index(r, 0)).toString() == second)
            found = true;
    EXPECT_TRUE(found);
}

// The view after switching indexes holds exactly the records not deleted, in the index's order, whether deletes
// left tombstones behind, were purged, or none happened.
TEST(Table, ViewAfterIndexSwitchHoldsLiveRecordsOnly)
{
    // A fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 rng(44);
    for (int deletes : {0, 3, 5000}) {
        Table t;
        t.AddFieldDef("N", FieldType::Integer);
        t.AddFieldDef("M", FieldType::Integer);
        t.AddIndex("BYN", "N", ixPrimary | ixUnique);
        t.AddIndex("BYM", "M", 0);
        t.CreateDataSet();
        const int rows = 6000;
        std::vector<int> ns(rows);
        for (int i = 0; i < rows; ++i)
            ns[size_t(i)] = i;
        // The shuffle makes the order of appending differ from both index orders, so a view left
        // in natural order would be noticed.
        std::shuffle(ns.begin(), ns.end(), rng);
        for (int n : ns) {
            t.Append();
            t.FieldByName("N").SetAsInteger(n);
            // M falls as N rises, so the order by M is exactly the order by N reversed, and one
            // expected list serves both indexes.
            t.FieldByName("M").SetAsInteger(rows - n);
            t.Post();
        }
        std::set<int> live(ns.begin(), ns.end());
        t.SetIndexName("BYN");
        for (int d = 0; d < deletes; ++d) {
            // Row numbers start at 1, hence the added one. At most 5000 of the 6000 rows are
            // deleted, so the count is never zero in the division.
            t.SetRecNo(int(rng() % unsigned(t.RecordCount())) + 1);
            // The number is read before the delete, because afterwards another record is current.
            live.erase(t.FieldByName("N").AsInteger());
            t.Delete();
        }
        for (const char* index : {"BYM", "BYN", ""}) {
            t.SetIndexName(index);
            std::vector<int> seen;
            for (t.First(); !t.Eof(); t.Next())
                seen.push_back(t.FieldByName("N").AsInteger());
            // The set is sorted, so copying it gives the order by N directly.
            std::vector<int> expected(live.begin(), live.end());
            if (std::string(index) == "BYM")
                std::reverse(expected.begin(), expected.end());
            // An empty name means natural order, for which no sequence is expected here; then only
            // the set of numbers is compared.
            if (*index)
                ASSERT_EQ(seen, expected) << deletes << " deletes, index " << index;
            else
                ASSERT_EQ(std::set<int>(seen.begin(), seen.end()), live) << deletes << " deletes, natural order";
        }
    }
}
