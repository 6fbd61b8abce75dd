/*
 * Checks the plain-text listing of a table, from column widths and choice of records to the print
 * font size, and the summary of numbers used in a combination table. makeCombTable fills an
 * in-memory table, and the tests pass it to ListingColumns, TextListingLines or
 * NumbersUsedInCombs. Whole lines are mostly compared as text, so a change in padding or
 * separators fails a test. The tests share the constant list Combs but build their own tables.
 */
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "data/DatasetUtils.h"
#include "data/TextListing.h"
#include "data/table/Table.h"

#include <gtest/gtest.h>

namespace {
// A combination table as the generators fill it: COMBS, B, HIT, ROW.
void makeCombTable(Table& t, const QStringList& combs)
{
    // Six two-digit numbers and five commas take 6 * 2 + 5 = 17 characters.
    t.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    t.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    t.AddFieldDef(QStringLiteral("HIT"), FieldType::String, 4);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    int row = 0;
    for (const QString& c : combs) {
        t.Append();
        t.FieldByName(QStringLiteral("COMBS")).SetAsString(c);
        t.FieldByName(QStringLiteral("ROW")).SetAsInteger(++row);
        // row has already been raised, so this is the record with ROW 2. The others keep B and HIT
        // unset, which makes the listing show blank cells at full width.
        if (row == 2) {
            t.FieldByName(QStringLiteral("B")).SetAsString(QStringLiteral("07"));
            t.FieldByName(QStringLiteral("HIT")).SetAsString(QStringLiteral("3+1"));
        }
        t.Post();
    }
}

// The first three share 1 to 5 and differ in the last number; the fourth shares nothing with them.
// The frequencies expected in the NumbersUsed test follow from this.
const QStringList Combs = {"01,02,03,04,05,06", "01,02,03,04,05,07", "01,02,03,04,05,08", "11,12,13,14,15,16"};
}   // namespace

TEST(TextListing, CombinationTableColumns)
{
    Table t;
    makeCombTable(t, Combs);
    const QList<ListingColumn> columns = ListingColumns(t);
    ASSERT_EQ(columns.size(), 4);
    // Width: the wider of the label and what the field's kind needs.
    EXPECT_EQ(columns[0].width, 17);
    EXPECT_EQ(columns[1].width, 2);
    EXPECT_EQ(columns[2].width, 4);
    // An integer gets 11 characters, enough for -2147483648, so the three-letter label does not
    // decide the width.
    EXPECT_EQ(columns[3].width, 11);

    const QStringList lines = TextListingLines(t, QStringLiteral("Combinations"), ListingRecords::All);
    // Cells are padded to 17, 2, 4 and 11, each closed by " |" and parted by one space: 34 + 8 + 3
    // = 45 characters, which is also the length of the dashed rules.
    const QString header = QStringLiteral("COMBS             | B  | HIT  |         ROW |");
    const QStringList expected = {
        QStringLiteral("Combinations"),
        QString(header.size(), QLatin1Char('-')),
        header,
        QString(header.size(), QLatin1Char('-')),
        QStringLiteral("01,02,03,04,05,06 |    |      |           1 |"),
        QStringLiteral("01,02,03,04,05,07 | 07 | 3+1  |           2 |"),
        QStringLiteral("01,02,03,04,05,08 |    |      |           3 |"),
        QStringLiteral("11,12,13,14,15,16 |    |      |           4 |"),
    };
    EXPECT_EQ(lines, expected);
    // The step of 2 after the header jumps over the dashed rule at index 3, which has no closing
    // bar.
    for (int i = 2; i < lines.size(); i += (i == 2 ? 2 : 1))
        EXPECT_TRUE(lines[i].endsWith(QStringLiteral(" |"))) << lines[i].toStdString();
}

TEST(TextListing, SelectedRecordsAndTheCurrentOne)
{
    Table t;
    makeCombTable(t, Combs);
    QList<Bookmark> marks;
    for (t.First(); !t.Eof(); t.Next())
        marks << t.GetBookmark();
    t.First();
    t.Next();   // the user stands on row 2

    struct Case {
        const char* what;
        ListingRecords which;
        QList<Bookmark> selected;
        QList<int> rows;   // ROW values printed
    };
    // The first case passes a selection with All, and it must be ignored. The second gives its
    // bookmarks in reverse, yet rows 1 and 4 are expected in table order.
    const Case cases[] = {
        {"all", ListingRecords::All, {marks[3]}, {1, 2, 3, 4}},
        {"rows 1 and 4 selected", ListingRecords::Selected, {marks[3], marks[0]}, {1, 4}},
        {"nothing selected: the current row", ListingRecords::Selected, {}, {2}},
    };
    for (const Case& c : cases) {
        const QStringList lines = TextListingLines(t, QStringLiteral("T"), c.which, c.selected);
        QList<int> rows;
        // Records start at index 4, after title, rule, header and rule. Cut at the bars, part 3 of
        // a line is its ROW cell.
        for (int i = 4; i < lines.size(); ++i)
            rows << lines[i].section('|', 3, 3).trimmed().toInt();
        EXPECT_EQ(rows, c.rows) << c.what;
        // The next case uses the same table, and the last one depends on still standing on row 2.
        EXPECT_EQ(t.RecNo(), 2) << c.what << ": the current record is kept";
        EXPECT_FALSE(t.ControlsDisabled()) << c.what;
    }
}

TEST(TextListing, EmptyClosedAndMixedTables)
{
    Table empty;
    makeCombTable(empty, {});
    EXPECT_EQ(TextListingLines(empty, QStringLiteral("Nothing"), ListingRecords::All).size(), 4);   // title and header

    // CreateDataSet is not called here, so there are no columns to head and the title stands
    // alone, without rules.
    Table closed;
    EXPECT_EQ(TextListingLines(closed, QStringLiteral("Closed"), ListingRecords::All),
              QStringList{QStringLiteral("Closed")});

    // A memo is left out; dates, Booleans and labels set their widths; only text pads on the right.
    Table mixed;
    mixed.AddFieldDef(QStringLiteral("DATE"), FieldType::Date);
    mixed.AddFieldDef(QStringLiteral("NOTE"), FieldType::Memo);
    mixed.AddFieldDef(QStringLiteral("OK"), FieldType::Boolean);
    mixed.AddFieldDef(QStringLiteral("NAME"), FieldType::String, 3);
    mixed.CreateDataSet();
    // "Checked" has 7 characters against 4 for "True", so the label sets the width; the field is
    // still found by its name OK.
    mixed.FieldByName(QStringLiteral("OK")).SetDisplayLabel(QStringLiteral("Checked"));
    mixed.Append();
    // The memo holds text, so its absence below comes from its type and not from being empty. DATE
    // stays unset and must still take its 10 blanks.
    mixed.FieldByName(QStringLiteral("NOTE")).SetAsString(QStringLiteral("never listed"));
    mixed.FieldByName(QStringLiteral("OK")).SetAsBoolean(true);
    mixed.FieldByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("ab"));
    mixed.Post();
    const QStringList lines = TextListingLines(mixed, QStringLiteral("Mixed"), ListingRecords::All);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[2], QStringLiteral("      DATE | Checked | NAME |"));
    EXPECT_EQ(lines[4], QStringLiteral("           |    True | ab   |"));
}

TEST(TextListing, FontSizesAndTheirSetting)
{
    struct Case {
        int size, choice;
    };
    // 9 and 0 are not offered sizes and fall back to choice 1, the size 10. In the other
    // direction, the unknown choice 7 also gives 10.
    const Case cases[] = {{8, 0}, {10, 1}, {12, 2}, {14, 3}, {9, 1}, {0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(FontSizeChoice(c.size), c.choice) << c.size;
    EXPECT_EQ(FontSizeOfChoice(3), 14);
    EXPECT_EQ(FontSizeOfChoice(7), 10);
    EXPECT_EQ(ListingFontSizeNames()[FontSizeChoice(12)], QStringLiteral("Large"));

    // The default of 10 can only be seen while no size is stored, so the settings are reset before
    // the first read.
    TestEnv::resetHome();
    RegSettings reg;
    EXPECT_EQ(ReadPrintFontSize(reg), 10);
    WritePrintFontSize(reg, 14);
    EXPECT_EQ(reg.ReadString({QStringLiteral("Settings")}, QStringLiteral("PrintFontSize"), QString()), QStringLiteral("14"));
    EXPECT_EQ(ReadPrintFontSize(reg), 14);
}

TEST(NumbersUsed, LinesAndTheVariableNumbers)
{
    InitialiseGameState();
    Table t;
    makeCombTable(t, Combs);
    QList<NumberCount> counts;
    const TSmallIntArray found = NumbersUsedInCombs(t, true, 0, counts);
    const QStringList lines = NumbersUsedLines(found, counts);
    // 1 to 5 occur in three of the four combinations, hence 1(3). The first line pads numbers to
    // two digits, the frequencies do not.
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("01,02,03,04,05,06,07,08,11,12,13,14,15,16"),
                         QString(),
                         QStringLiteral(" **** Numbers And Their Frequency in System **** "),
                         QStringLiteral("1(3), 2(3), 3(3), 4(3), 5(3), 6(1), 7(1), 8(1), 11(1), 12(1), 13(1), 14(1), "
                                        "15(1), 16(1)"),
                     }));

    // The panel's standard 5 stays out; 20 was variable already; nothing twice.
    const TSmallIntArray var = VariableNumbersWithUsed({20, 3}, {1, 3, 5, 20, 7}, {5, 9});
    // Starting from 20 and 3, the used 1 and 7 are appended in the order they came; the result is
    // not sorted.
    EXPECT_EQ(var.toVector(), (std::vector<int>{20, 3, 1, 7}));
}
