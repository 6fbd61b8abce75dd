/*
 * Pins down the filter text that the builder and the field value picker produce, mostly by
 * comparing strings. Where quoting decides what is selected, the text also runs against a small
 * in-memory table, so an expression that looks right but selects the wrong rows still fails. The
 * table's ROW numbers let a condition address one row apart from its text. The date cases change
 * the shared format settings and put them back at the end.
 */
#include "common/DateTime.h"
#include "data/FilterBuilder.h"
#include "data/table/Table.h"

#include <gtest/gtest.h>

namespace {

// A table of combinations with one row whose text holds both kinds of quote.
std::unique_ptr<Table> namesTable(const QStringList& names)
{
    auto t = std::make_unique<Table>();
    t->AddFieldDef(QStringLiteral("NAME"), FieldType::String, 20);
    t->AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t->CreateDataSet();
    // ROW counts from 1 in the order of the names, so ROW = 1 is the first name passed in.
    int row = 0;
    for (const QString& n : names) {
        t->Append();
        t->FieldByName(QStringLiteral("NAME")).SetAsString(n);
        t->FieldByName(QStringLiteral("ROW")).SetAsString(QString::number(++row));
        t->Post();
    }
    return t;
}

// Counts while the filter is on, then turns it off. The expression stays set in the table, but the
// next call replaces it before filtering again.
int rowsMatching(Table& t, const QString& expression)
{
    t.SetFilter(expression);
    t.SetFiltered(true);
    const int n = t.RecordCount();
    t.SetFiltered(false);
    return n;
}

TEST(FilterBuilder, ExpressionsAsTheBuilderWritesThem)
{
    struct Case {
        const char* field;
        const char* op;
        QString value;
        bool paren;
        const char* expected;
    };
    // Numbers are quoted too. Only null, in upper or lower case and with blanks around it, becomes
    // a bare word: "  NULL " loses its blanks but keeps its capitals, while " a b " keeps its
    // blanks inside the quotes.
    const Case cases[] = {
        {"ROW", ">", QStringLiteral("100"), false, "ROW > '100'"},
        {"ROW", ">", QStringLiteral("100"), true, "( ROW > '100' )"},
        {"DATE", "=", QStringLiteral("null"), false, "DATE = null"},
        {"DATE", "<>", QStringLiteral("  NULL "), false, "DATE <> NULL"},
        {"NAME", "=", QStringLiteral("O'Brien"), false, "NAME = 'O''Brien'"},
        {"NAME", "=", QStringLiteral(" a b "), false, "NAME = ' a b '"},   // the value untrimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildFilterExpression(QLatin1String(c.field), QLatin1String(c.op), c.value, c.paren),
                  QLatin1String(c.expected))
            << c.expected;
}

// OK makes double-quoted literals single-quoted and leaves a value's own double quote alone: rewriting every
// double quote of the text would turn 'say "hi"' into three literals and change what the filter selects.
TEST(FilterBuilder, DoubleQuotedLiteralsBecomeSingleQuotedValuesStayTheSame)
{
    struct Case {
        const char* typed;
        const char* expected;
    };
    // Changing the delimiter changes which quote must be doubled: O'Brien gains a second single
    // quote, while the pair in "a""b" shrinks to one double quote.
    const Case cases[] = {
        {R"(COMBS = "03*")", R"(COMBS = '03*')"},
        {R"(NAME = "O'Brien")", R"(NAME = 'O''Brien')"},
        {R"(NAME = 'say "hi"')", R"(NAME = 'say "hi"')"},
        {R"(NAME = "a""b" OR ROW > '2')", R"(NAME = 'a"b' OR ROW > '2')"},
        {R"(NAME = 'it''s' AND ROW < "9")", R"(NAME = 'it''s' AND ROW < '9')"},
        {R"(NAME = "open)", R"(NAME = "open)"},   // left for the parser to refuse
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleQuoteLiterals(QString::fromUtf8(c.typed)), QString::fromUtf8(c.expected)) << c.typed;

    auto t = namesTable({QStringLiteral("say \"hi\""), QStringLiteral("O'Brien"), QStringLiteral("a\"b")});
    EXPECT_EQ(rowsMatching(*t, SingleQuoteLiterals(QStringLiteral("NAME = 'say \"hi\"'"))), 1);
    EXPECT_EQ(rowsMatching(*t, SingleQuoteLiterals(QStringLiteral("NAME = \"O'Brien\""))), 1);
    // The first condition finds row 3, a"b, and the second row 1, hence 2; a pair left doubled
    // would find row 1 alone.
    EXPECT_EQ(rowsMatching(*t, SingleQuoteLiterals(QStringLiteral("NAME = \"a\"\"b\" OR ROW = \"1\""))), 2);
}

TEST(FilterBuilder, HistoryHoldsEachExpressionOnce)
{
    QStringList history;
    AddToFilterHistory(history, QStringLiteral("ROW > '1'"));
    AddToFilterHistory(history, QStringLiteral("ROW > '2'"));
    // A repeat neither adds an entry nor moves the old one, so ROW > '1' stays first.
    AddToFilterHistory(history, QStringLiteral("ROW > '1'"));
    AddToFilterHistory(history, QStringLiteral("row > '1'"));   // exact comparison
    EXPECT_EQ(history, QStringList({"ROW > '1'", "ROW > '2'", "row > '1'"}));
    // Equal addresses show that each call hands out the same list, so an entry added through one
    // caller is seen by the next.
    EXPECT_EQ(&FilterHistory(), &FilterHistory());
}

TEST(FieldValuePicker, SearchTextsOfTextAndOtherFields)
{
    EXPECT_EQ(PickerSearchExpression(PickFieldKind::Text, QStringLiteral("COMBS"), QStringLiteral("0")),
              QStringLiteral("COMBS = '0*'"));
    // Text fields search by prefix with a star; other fields take the typed value as a lower
    // bound.
    EXPECT_EQ(PickerSearchExpression(PickFieldKind::Other, QStringLiteral("ROW"), QStringLiteral("12")),
              QStringLiteral("ROW >= '12'"));
    EXPECT_TRUE(PickerSearchExpression(PickFieldKind::Binary, QStringLiteral("MEMO"), QStringLiteral("a")).isEmpty());
    EXPECT_TRUE(PickerSearchExpression(PickFieldKind::Text, QStringLiteral("COMBS"), QString()).isEmpty());

    // A typed quote is part of the searched text, and the expression stays one the table takes.
    auto t = namesTable({QStringLiteral("O'Brien"), QStringLiteral("Olsen"), QStringLiteral("'quoted'")});
    // The typed quote is doubled inside the literal, giving '''*'. As a prefix search it finds
    // 'quoted' but not O'Brien, whose quote is in the middle.
    const QString quote = PickerSearchExpression(PickFieldKind::Text, QStringLiteral("NAME"), QStringLiteral("'"));
    EXPECT_EQ(quote, QStringLiteral("NAME = '''*'"));
    EXPECT_EQ(rowsMatching(*t, quote), 1);
    EXPECT_EQ(rowsMatching(*t, PickerSearchExpression(PickFieldKind::Text, QStringLiteral("NAME"),
                                                      QStringLiteral("O'"))),
              1);
}

TEST(FieldValuePicker, DateTextsReadAsDayAndMonthUntilTheFormatsLimit)
{
    FormatSettings& fs = DefaultFormatSettings();
    // A copy, since fs refers to the shared settings themselves.
    const FormatSettings saved = fs;
    fs.dateSeparator = QLatin1Char('/');
    EXPECT_EQ(DateTextLengthLimit(QStringLiteral("m/d/yyyy")), 8);      // M before D, D after Y: 8
    EXPECT_EQ(DateTextLengthLimit(QStringLiteral("dd.mm.yyyy")), 10);   // M after D: the whole format
    EXPECT_EQ(DateTextLengthLimit(QStringLiteral("yyyy-mm-dd")), 2);    // Y first: 2

    struct Case {
        const char* format;
        const char* typed;
        const char* expected;   // empty: no filter
    };
    // Text shorter than the limit is completed with the year 1900: 3/15 has 4 characters against
    // 8. At or above it the text must be a whole date: 3/15/2020 has 9 and is kept, while
    // 2020-13-15 has no valid month and gives no filter.
    const Case cases[] = {
        {"m/d/yyyy", "3/15", "DATE >= '3/15/1900'"},
        {"m/d/yyyy", "3/15/", "DATE >= '3/15/1900'"},   // a trailing separator goes
        {"m/d/yyyy", "3/15/2020", "DATE >= '3/15/2020'"},
        {"dd.mm.yyyy", "15.03", "DATE >= '15.03.1900'"},
        {"dd.mm.yyyy", "15.03.2020", "DATE >= '15.03.2020'"},
        {"yyyy-mm-dd", "2020-03-15", "DATE >= '2020-03-15'"},
        {"yyyy-mm-dd", "2020-13-15", ""},
        {"m/d/yyyy", "xx", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickerSearchExpression(PickFieldKind::DateTime, QStringLiteral("DATE"), QLatin1String(c.typed),
                                         QLatin1String(c.format)),
                  QLatin1String(c.expected))
            << c.format << " " << c.typed;
    // The checks above don't stop the test when they fail, so the settings are restored then too.
    fs = saved;
}

}   // namespace
