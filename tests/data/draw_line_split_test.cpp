// Splitting a draw line into its date and its values: a file's line in full and in one pass, a server's line and
// its fields, a clipboard draw line.
#include "DrawTestTables.h"

#include "data/DrawImport.h"
#include "data/DrawLineDate.h"
#include "data/DrawLineSplit.h"

#include <gtest/gtest.h>
#include <string>

using namespace drawlines;
using namespace drawtest;

namespace {

// The values as "3 12 [10H]": numbers, and texts in brackets.
QString valuesText(const LineValues& v)
{
    QStringList out;
    for (size_t i = 0; i < v.values.size(); ++i)
        out << (v.values[i] >= 0 ? QString::number(v.values[i]) : QLatin1Char('[') + v.text(i) + QLatin1Char(']'));
    return out.join(QLatin1Char(' '));
}

GameShape cards()
{
    GameShape s = lotto649();
    s.BonusCard = true;
    return s;
}

}   // namespace

// The full reading: quotes, a date holding the delimiter, several numbers in a field, blanks, cards.
TEST(DrawLineSplit, AFileLineInFull)
{
    struct Case {
        const char* name;
        QString line;
        QString delimiter = QStringLiteral(",");
        QString format = QStringLiteral("mm/dd/yyyy");
        GameShape shape = lotto649();
        QString date;
        QString values;
    };
    const Case cases[] = {
        {"plain", "01/15/2005,3,12,25", ",", "mm/dd/yyyy", lotto649(), "01/15/2005", "3 12 25"},
        {"a quoted date holding the delimiter", "\"June 12, 1982\",3,\"11\"", ",", "mmmm d, yyyy", lotto649(),
         "\"June 12, 1982\"", "3 11"},
        {"an unquoted date holding the delimiter", "June 12, 1982,3,11", ",", "mmmm d, yyyy", lotto649(),
         "June 12, 1982", "3 11"},
        {"two quotes in a quoted field", "\"a\"\"b\",3", ",", "", lotto649(), "\"a\"\"b\"", "3"},
        {"several numbers in a field", "d;05 12 23;31", ";", "", lotto649(), "d", "5 12 23 31"},
        {"numbers with commas in a field", "d;05,12", ";", "", lotto649(), "d", "5 12"},
        {"a run of digits", "d;051223", ";", "", lotto649(), "d", "5 12 23"},
        {"100 is one number", "d,100,7", ",", "", lotto649(), "d", "100 7"},
        {"empty fields are passed over", "d,,3,,4,", ",", "", lotto649(), "d", "3 4"},
        {"blanks, non-breaking spaces and backslashes", " d ,\u00A03\\, 4 ", ",", "", lotto649(), "d", "3 4"},
        {"letters among digits are passed over", "d,3,x7", ",", "", lotto649(), "d", "3 7"},
        {"a card is one value", "d,3,10h", ",", "", cards(), "d", "3 [10H]"},
        {"what is no card stays a text", "d,3,zh", ",", "", cards(), "d", "3 [ZH]"},
        {"a tab", "d\t3\t4", "tab", "", lotto649(), "d", "3 4"},
    };
    for (const Case& c : cases) {
        FieldSplitter splitter(ImportDelimiter(c.delimiter), c.format, c.shape);
        LineValues values;
        const QStringView date = splitter.split(c.line, values);
        EXPECT_EQ(date.toString(), c.date) << c.name;
        EXPECT_EQ(valuesText(values), c.values) << c.name;
    }
}

// The common line read in one pass gives what the full reading gives; any other it leaves to the full reading.
TEST(DrawLineSplit, TheOnePassReadingOfTheCommonLine)
{
    struct Case {
        const char* line;
        bool plain;
    };
    const Case cases[] = {
        {"01/15/2005,3,12,25,31,40,44,7", true},
        {"01/15/2005,3,12,25,31,40,44,100", true},
        {"01/15/2005,007,0,00", true},
        {"01/15/2005,3,12,101", false},
        {"01/15/2005,3,1234", false},
        {"01/15/2005,3,,4", false},
        {"01/15/2005,3, 4", false},
        {"01/15/2005,3,", false},
        {"\"01/15/2005\",3", false},
        {"01/15/2005 ,3", false},
        {"01/15/2005", false},
        {"13/45/2005,3", false},
        {",3", false},
    };
    const QString format = QStringLiteral("mm/dd/yyyy");
    const ImportDateReader reader(format);
    const DateFieldReader dates(format);
    ASSERT_TRUE(readsPlainLines(QLatin1Char(','), 0, lotto649(), reader));
    FieldSplitter splitter(QLatin1Char(','), format, lotto649());
    LineDates<std::string_view> byteDates(reader);
    LineDates<std::u16string_view> textDates(reader);
    for (const Case& c : cases) {
        const std::string bytes(c.line);
        const QString text = QString::fromLatin1(c.line);
        const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
        ValueList fromBytes, fromText;
        DateTime byteDate, textDate;
        const bool a = readPlainLine(std::string_view(bytes), QLatin1Char(','), byteDates, fromBytes, byteDate);
        const bool b = readPlainLine(units, QLatin1Char(','), textDates, fromText, textDate);
        EXPECT_EQ(a, c.plain) << c.line;
        EXPECT_EQ(b, c.plain) << c.line;
        if (!a || !b)
            continue;
        LineValues full;
        const QStringView dateField = splitter.split(text, full);
        EXPECT_EQ(byteDate.ms(), dates.read(dateField).ms()) << c.line;
        EXPECT_EQ(textDate.ms(), byteDate.ms()) << c.line;
        ASSERT_EQ(fromBytes.size(), full.values.size()) << c.line;
        for (size_t i = 0; i < fromBytes.size(); ++i) {
            EXPECT_EQ(fromBytes[i], full.values[i]) << c.line;
            EXPECT_EQ(fromText[i], full.values[i]) << c.line;
        }
    }
    // No one-pass reading where a date or a number may hold the delimiter, or a field may be a card.
    EXPECT_FALSE(readsPlainLines(QLatin1Char(','), 1, lotto649(), reader));
    EXPECT_FALSE(readsPlainLines(QLatin1Char(','), 0, cards(), reader));
    EXPECT_FALSE(readsPlainLines(QLatin1Char(' '), 0, lotto649(), reader));
    EXPECT_FALSE(readsPlainLines(QLatin1Char('1'), 0, lotto649(), reader));
    EXPECT_FALSE(readsPlainLines(QLatin1Char('"'), 0, lotto649(), reader));
    EXPECT_FALSE(readsPlainLines(QLatin1Char(','), 0, lotto649(), ImportDateReader(QString())));
}

// A server's line: ";" between positional fields; the DRAW field's numbers; a bonus field as one value.
TEST(DrawLineSplit, AServersLine)
{
    EXPECT_EQ(SplitServerLine(QStringLiteral("38353 ; 1,2 ;;7 ")), (QStringList{"38353", "1,2", "", "7"}));

    struct Case {
        const char* name;
        QString field;
        GameShape shape;
        QString values;   // or the reason
    };
    const Case cases[] = {
        {"separated numbers", "1,2,49", lotto649(), "1 2 49"},
        {"blanks and bars", "1 2|3", lotto649(), "1 2 3"},
        {"a run of digits", "010203", lotto649(), "1 2 3"},
        {"100 whole", "100,5", lotto649(), "100 5"},
        {"four digits cut in two", "1000", lotto649(), "10 0"},
        {"letters", "1,4x", lotto649(), "\"4x\" is not a number"},
        {"a card among the numbers", "KH,1", cards(), "[KH] 1"},
        {"digits one each", "123", pick3(), "1 2 3"},
        {"digits separated", "9,0,9", pick3(), "9 0 9"},
    };
    for (const Case& c : cases) {
        LineValues values;
        const QString reason = ServerNumberValues(c.field, c.shape, values);
        EXPECT_EQ(reason.isEmpty() ? valuesText(values) : reason, c.values) << c.name;
    }

    struct Bonus {
        QString field;
        GameShape shape;
        int value;
        QString text;
    };
    const Bonus bonuses[] = {
        {"07", lotto649(), 7, ""},   {"100", lotto649(), 100, ""}, {"1234", lotto649(), -1, "1234"},
        {"x", lotto649(), -1, "x"}, {"07", cards(), -1, "07"},   {"KH", cards(), -1, "KH"},
    };
    for (const Bonus& b : bonuses) {
        const DrawToken t = ServerBonusValue(b.field, b.shape);
        EXPECT_EQ(t.value, b.value) << b.field.toStdString();
        EXPECT_EQ(t.text, b.text) << b.field.toStdString();
    }
}

// A clipboard draw line: the date before three blanks, a tab, or the first blank after the date's length.
TEST(DrawLineSplit, AClipboardDrawLine)
{
    struct Case {
        const char* name;
        QString line;
        bool bonusApart;
        int dateLength;
        QString date, numbers;
        QStringList bonus;
    };
    const Case cases[] = {
        {"three blanks, bonus values apart", "01/15/2005   03,12   07      09", true, 10, "01/15/2005", "03,12", {"07", "09"}},
        {"three blanks, no bonus in the game", "01/15/2005   03,12   07", false, 10, "01/15/2005", "03,12   07", {}},
        {"a tab", "01/15/2005\t3 12 7", true, 10, "01/15/2005", "3 12 7", {}},
        {"a blank after the date's length", "01/15/2005 10:30 3 12", true, 16, "01/15/2005 10:30", "3 12", {}},
        {"a short date takes a number with it", "1/5/2005 3 12 25", true, 10, "1/5/2005 3", "12 25", {}},
        {"no separator", "01/15/2005", true, 10, "01/15/2005", "", {}},
    };
    for (const Case& c : cases) {
        const ClipboardDrawFields f = SplitClipboardDrawLine(c.line, c.bonusApart, c.dateLength);
        EXPECT_EQ(f.date, c.date) << c.name;
        EXPECT_EQ(f.numbers, c.numbers) << c.name;
        EXPECT_EQ(f.bonus, c.bonus) << c.name;
    }
}
