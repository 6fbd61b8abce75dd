// Checking the numbers of a draw line against the game and the texts they are stored as: a file's line, a
// server's fields, a clipboard draw line.
#include "DrawTestTables.h"

#include "data/DrawCheck.h"

#include <gtest/gtest.h>
#include <random>

using namespace drawlines;
using namespace drawtest;

namespace {

LineValues valuesOf(std::initializer_list<int> numbers, const QString& text = QString())
{
    LineValues v;
    for (int n : numbers)
        v.add(n >= 0 ? DrawToken{n, {}} : DrawToken{-1, text});
    return v;
}

// The texts of every field as "DRAW|B|B2", an empty one for a field without a value; or the reason.
QString outcome(DrawTexts& texts, Table& table, const QString& reason)
{
    if (!reason.isEmpty())
        return reason;
    QStringList out;
    for (int f = 1; f < table.FieldCount(); ++f)
        out << (texts.has(f) ? texts.text(f) : QString());
    return out.join(QLatin1Char('|'));
}

GameShape with(GameShape s, void (*change)(GameShape&))
{
    change(s);
    return s;
}

const GameShape cards = with(lotto649(), [](GameShape& s) { s.BonusCard = true; });
const GameShape twoBonus = with(lotto649(), [](GameShape& s) { s.Bonus = 2; });
const GameShape hundred = with(lotto649(), [](GameShape& s) { s.MaxNumber = 100; });
const GameShape unsorted = with(lotto649(), [](GameShape& s) { s.Unsorted = true; });

}   // namespace

// A file's line: the values beyond those drawn are the bonus, each checked and written as the game writes it.
TEST(DrawCheck, AFileLinesDraw)
{
    struct Case {
        const char* name;
        GameShape shape;
        LineValues values;
        QString expected;
    };
    const Case cases[] = {
        {"as many as drawn: no bonus", lotto649(), valuesOf({44, 3, 25, 12, 40, 31}), "03,12,25,31,40,44|"},
        {"and a bonus", lotto649(), valuesOf({3, 12, 25, 31, 40, 44, 7}), "03,12,25,31,40,44|07"},
        {"values beyond dropped", lotto649(), valuesOf({3, 12, 25, 31, 40, 44, 7, 99, 98}), "03,12,25,31,40,44|07"},
        {"too few: the last is still the bonus", lotto649(), valuesOf({3, 12, 25, 31, 40}), "4 numbers instead of 6"},
        {"repeated", lotto649(), valuesOf({3, 12, 12, 31, 40, 44, 7}), "number 12 is repeated"},
        {"out of range, the first in the order read", lotto649(), valuesOf({60, 12, 25, 31, 0, 44}),
         "number 60 is out of range (1 to 49)"},
        {"a text", lotto649(), valuesOf({3, -1, 25, 31, 40, 44}, "KH"), "\"KH\" is not a number"},
        {"bonus out of range", lotto649(), valuesOf({3, 12, 25, 31, 40, 44, 50}), "bonus 50 is out of range (1 to 49)"},
        {"bonus 0", lotto649(), valuesOf({3, 12, 25, 31, 40, 44, 0}), "bonus 0 is out of range (1 to 49)"},
        {"a bonus text", lotto649(), valuesOf({3, 12, 25, 31, 40, 44, -1}, "x"), "bonus \"x\" is not a number"},
        {"a card", cards, valuesOf({3, 12, 25, 31, 40, 44, -1}, "10H"), "03,12,25,31,40,44|10H"},
        {"a number is no card", cards, valuesOf({3, 12, 25, 31, 40, 44, 7}), "bonus \"7\" is not a card"},
        {"Powerball range", powerball(), valuesOf({1, 2, 3, 4, 69, 27}), "bonus 27 is out of range (1 to 26)"},
        {"two bonus numbers in their order", twoBonus, valuesOf({3, 12, 25, 31, 40, 44, 9, 7}),
         "03,12,25,31,40,44|09|07"},
        {"100 written 00, 0 read as 100", hundred, valuesOf({100, 5, 99, 1, 2, 3, 0}), "01,02,03,05,99,00|00"},
        {"the drawn order kept", unsorted, valuesOf({44, 3, 25, 12, 40, 31, 7}), "44,03,25,12,40,31|07"},
        {"digits repeat", pick3(), valuesOf({1, 1, 2}), "1,1,2"},
    };
    for (const Case& c : cases) {
        auto table = drawsTable(c.shape);
        DrawTexts texts(c.shape, *table);
        const QString reason = texts.readFileLine(c.values);
        EXPECT_EQ(outcome(texts, *table, reason), c.expected) << c.name;
    }
}

// Texts too wide for the table: numbers refuse the line, a bonus is left out; a server's field says which.
TEST(DrawCheck, TextsWiderThanTheirFields)
{
    Table t;
    t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 10);
    t.AddFieldDef(QStringLiteral("B"), FieldType::String, 1);
    t.CreateDataSet();
    DrawTexts texts(lotto649(), t);
    EXPECT_EQ(texts.readFileLine(valuesOf({3, 12, 25, 31, 40, 44})), "the numbers do not fit the draws table (10 characters)");

    GameShape three = lotto649();
    three.NumsDrawn = 3;
    DrawTexts short3(three, t);
    EXPECT_EQ(outcome(short3, t, short3.readFileLine(valuesOf({3, 12, 25, 7}))), "03,12,25|");

    short3.clear();
    EXPECT_EQ(short3.addBonus(2, 7, QString()), QString());
    EXPECT_TRUE(short3.has(2));
    EXPECT_FALSE(short3.fits(2));
    EXPECT_EQ(short3.text(2), "07");
}

// The common draw is checked and written in one pass; whatever it gives, the full check gives too. A game whose
// numbers are written "%02d" takes the full check for every line.
TEST(DrawCheck, TheOnePassCheckGivesWhatTheFullCheckGives)
{
    std::mt19937 rng(12);
    for (GameShape shape : {lotto649(), powerball(), twoBonus}) {
        GameShape full = shape;
        full.NumberFormat = QStringLiteral("%02d");
        auto table = drawsTable(shape);
        DrawTexts quick(shape, *table), slow(full, *table);
        for (int round = 0; round < 3000; ++round) {
            LineValues values;
            const int count = shape.NumsDrawn + int(rng() % 4) - 1;
            for (int i = 0; i < count; ++i) {
                const int v = int(rng() % 56) - 1;
                values.add(v >= 0 ? DrawToken{v, {}} : DrawToken{-1, QStringLiteral("x")});
            }
            const QString a = quick.readFileLine(values), b = slow.readFileLine(values);
            ASSERT_EQ(outcome(quick, *table, a), outcome(slow, *table, b)) << round;
        }
    }
}

// A clipboard draw line: numbers beyond those drawn are the bonus only where the game has one and the line gives
// none apart.
TEST(DrawCheck, AClipboardLinesDraw)
{
    struct Case {
        const char* name;
        GameShape shape;
        QString numbers;
        QStringList bonus;
        QString expected;   // "DRAW|B...", "count: shown n", or the reason
        int width = 0;
    };
    const Case cases[] = {
        {"numbers and a bonus apart", lotto649(), "44 3 25 12 40 31", {"07"}, "03,12,25,31,40,44|07"},
        {"the highest number is the bonus", lotto649(), "3 12 25 31 40 44 7", {}, "03,07,12,25,31,40|44"},
        {"a repeated number counts once", lotto649(), "3 3 12 25 31 40 44", {}, "03,12,25,31,40,44"},
        {"too few", lotto649(), "3 12 25 31 40", {"07"}, "count: 03,12,25,31,40 5"},
        {"too many beside a bonus apart", lotto649(), "3 12 25 31 40 44 45", {"07"}, "count: 03,12,25,31,40,44,45 7"},
        {"too many for the bonus", lotto649(), "1 2 3 4 5 6 7 8", {}, "count: 01,02,03,04,05,06,07,08 8"},
        {"out of range", lotto649(), "3 12 25 31 40 50", {}, "number 50 is out of range (1 to 49)"},
        {"a bonus number out of range", lotto649(), "3 12 25 31 40 44", {"50"}, "bonus 50 is out of range (1 to 49)"},
        {"a bonus of two numbers", lotto649(), "3 12 25 31 40 44", {"7 8"}, "Bonus \"7 8\" is not a number"},
        {"two bonus numbers", twoBonus, "3 12 25 31 40 44", {"09", "07"}, "03,12,25,31,40,44|09|07"},
        {"a card", cards, "3 12 25 31 40 44", {"10h"}, "03,12,25,31,40,44|10H"},
        {"no card", cards, "3 12 25 31 40 44", {"zz"}, "Bonus \"zz\" is not a card"},
        {"a Powerball as the game writes it", powerball(), "1 2 3 18 30", {"009"}, "01,02,03,18,30|09"},
        {"a Powerball out of range", powerball(), "1 2 3 18 30", {"27"}, "bonus 27 is out of range (1 to 26)"},
        {"a Powerball that is no number", powerball(), "1 2 3 18 30", {"x"}, "Bonus \"x\" is not a number"},
        {"the highest number is the Powerball", powerball(), "1 2 3 18 9 19", {}, "01,02,03,09,18|19"},
        {"too wide for the table", lotto649(), "3 12 25 31 40 44", {}, "The numbers do not fit the draws table", 5},
    };
    for (const Case& c : cases) {
        const ClipboardDraw d = CheckClipboardDraw(c.numbers, c.bonus, c.shape, c.width);
        QString got = d.miscount ? QStringLiteral("count: %1 %2").arg(d.counted).arg(d.count) : d.reason;
        if (got.isEmpty())
            got = (QStringList{d.numbers} + d.bonus).join(QLatin1Char('|'));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}
