/*
 * Checks the conversions between number lists and their texts, along with the sorting, counting
 * and random-list helpers that work on the same lists. Some routines take their rules from the
 * global CurrentGame, so tests of those call setGame first; others get a GameShape and must not
 * depend on the open game. The parsers are compared with slow, plain readings of the same rules on
 * generated texts. Those texts come from fixed seeds, so a failing round comes up again on the
 * next run.
 */
#include "common/platform/Random.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"

#include <gtest/gtest.h>
#include <algorithm>

namespace {
std::vector<int> v(const TSmallIntArray& a) { return a.toVector(); }

// Tests fill this by position, as in {10, 0, 3, true} for max 10, min 0, three numbers and a digit
// game, so the order of the fields matters. A field left out keeps its default: {} is a 6 of 49
// game with sorted numbers.
struct TestShape {
    int max = 49;
    int min = 1;
    int selection = 6;
    bool digits = false;
    bool unsorted = false;
};

void setGame(const TestShape& s)
{
    // The reset comes before the assignments so that a field not set below carries nothing over
    // from an earlier test.
    InitialiseGameState();
    CurrentGame.MaxNumber = s.max;
    CurrentGame.MinValue = s.min;
    CurrentGame.Selection = s.selection;
    CurrentGame.IsP34Type = s.digits;
    CurrentGame.Unsorted = s.unsorted;
    CurrentGame.NumberFormat = s.digits ? QStringLiteral("%.1d") : QStringLiteral("%.2d");
}
}

TEST(NumberList, SortSwitchAndDuplicatePolicy)
{
    TSmallIntArray unsorted;
    for (int x : {5, 1, 5})
        unsorted.Add(x);
    EXPECT_EQ(v(unsorted), (std::vector<int>{5, 1, 5}));

    auto ignore = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
    for (int x : {5, 1, 5, 3})
        ignore.Add(x);
    EXPECT_EQ(v(ignore), (std::vector<int>{1, 3, 5}));

    auto accept = TSmallIntArray::sortedList(TDuplicates::dupAccept);
    for (int x : {5, 1, 5})
        accept.Add(x);
    EXPECT_EQ(v(accept), (std::vector<int>{1, 5, 5}));

    auto refuse = TSmallIntArray::sortedList(TDuplicates::dupError);
    refuse.Add(2);
    EXPECT_THROW(refuse.Add(2), DuplicateNumberError);
    // The refused Add leaves the list as it was.
    EXPECT_EQ(refuse.Count(), 1);
}

TEST(NumbersText, WritesAndReadsBackByGameShape)
{
    struct Case {
        const char* name;
        TestShape game;
        TSmallIntArray list;
        QString text;
    };
    const Case cases[] = {
        {"two digits", {}, {1, 7, 49}, "01,07,49"},
        {"100 as 00", {100, 1, 6}, {5, 100}, "05,00"},
        {"digit game", {10, 0, 3, true}, {4, 0, 7}, "4,0,7"},
        {"empty", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A number up to 100 has to fit two digits, so 100 is written as "00" and read back as
        // 100: {5, 100} becomes "05,00" and returns as {5, 100}.
        setGame(c.game);
        EXPECT_EQ(NumbersToText(c.list), c.text);
        const GameShape shape = ShapeOf(CurrentGame);
        EXPECT_EQ(NumbersToText(c.list, shape), c.text);
        InitialiseGameState();   // the shape's routines read nothing of the open game
        EXPECT_EQ(NumbersToText(c.list, shape), c.text);
        if (!c.game.digits) {
            EXPECT_EQ(v(ParseNumberList(c.text, shape)), v(c.list));
            setGame(c.game);
            EXPECT_EQ(v(ParseNumberList(c.text)), v(c.list));
        }
    }
    setGame({49});
    EXPECT_EQ(v(ParseNumberList("00")), std::vector<int>{0});   // 0 stays 0 outside a 100-number game
}

// The bytes written for a generator's rows are the numbers text's, whatever the format and the numbers, and stay
// within the room they ask for.
TEST(NumbersText, BytesAreTheTextsBytes)
{
    struct Case {
        const char* name;
        int max;
        const char* format;
    };
    const Case cases[] = {
        {"two digits", 49, "%.2d"}, {"100 as 00", 100, "%.2d"}, {"one digit", 10, "%.1d"},
        {"three digits", 999, "%.3d"}, {"four digits", 9999, "%.4d"}, {"plain %d", 49, "%d"},
        {"five digits: printf", 49, "%.5d"},
    };
    // Several values are wider than the formats ask for: a precision is a minimum, so 1000 under
    // "%.2d" takes four characters and -5 takes three. The room that mostBytes names has to cover
    // these too.
    const std::vector<TSmallIntArray> lists = {
        {},    {7},   {1, 7, 49}, {0, 9, 10, 99, 100, 101}, {100, 5}, {999, 1000, 32767},
        {-5, 3}, TSmallIntArray{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
    };
    for (const Case& c : cases) {
        GameShape shape;
        shape.MaxNumber = c.max;
        shape.NumberFormat = QString::fromLatin1(c.format);
        const NumbersTextBytes bytes(shape);
        for (const TSmallIntArray& list : lists) {
            const QString text = NumbersToText(list, shape);
            SCOPED_TRACE(std::string(c.name) + ": " + text.toStdString());
            const qsizetype room = bytes.mostBytes(list.Count());
            // With no room given there is nothing to size a buffer by, so write() is left out and
            // text() alone has to match.
            if (room == 0) {
                EXPECT_EQ(bytes.text(list), text.toUtf8());
                continue;
            }
            // Eight '#' bytes follow the room as a guard. No number text contains that character,
            // so a write past the room shows up as a changed guard, and the returned end pointer
            // gives the length.
            QByteArray out(room + 8, '#');
            const char* end = bytes.write(out.data(), list);
            EXPECT_EQ(QByteArray(out.constData(), end - out.constData()), text.toUtf8());
            EXPECT_EQ(out.mid(room), QByteArray(8, '#'));   // nothing beyond the room
            EXPECT_EQ(bytes.text(list), text.toUtf8());
        }
    }
}

TEST(NumbersText, ParseNumberListTokens)
{
    struct Case {
        const char* text;
        bool unsorted;
        std::vector<int> expected;
    };
    // Blanks separate numbers as commas do, and quotes fall away. A token that is no whole number,
    // such as x, 1.5 or an empty one, is dropped without ending the parse, and so is 150. In a
    // sorted game the rest is put in order and loses its repeats.
    const Case cases[] = {
        {"3,1,2,2", false, {1, 2, 3}},
        {"3,1,2,2", true, {3, 1, 2, 2}},
        {"1, x, 150, 7", false, {1, 7}},
        {"1 2 \"3\" , 4", false, {1, 2, 3, 4}},
        {"1.5,,8", false, {8}},
        {"", false, {}},
        {"abc,def", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        setGame({49, 1, 6, false, c.unsorted});
        EXPECT_EQ(v(ParseNumberList(c.text)), c.expected);
    }
    setGame({});
    // The game set above is a sorted one, yet the order and the repeat stay: here the argument
    // decides, not CurrentGame.
    EXPECT_EQ(v(ParseNumberListSorted("3,1,3", false)), (std::vector<int>{3, 1, 3}));
    EXPECT_EQ(v(ParseNumberListP34("3,0,3", true)), (std::vector<int>{3, 0, 3}));
}

TEST(NumbersText, NormaliseTypedText)
{
    setGame({});
    // The flag picks one digit a number instead of two. A separator ends a run of digits, and a
    // digit left without a partner stands alone, which is how "12-34  5" gives 12,34,5.
    EXPECT_EQ(NormaliseDigitText("010203", false), "01,02,03");
    EXPECT_EQ(NormaliseDigitText("1 2 3", true), "1,2,3");
    EXPECT_EQ(NormaliseDigitText("12-34  5", false), "12,34,5");
    EXPECT_EQ(NormaliseNumberText("01,02"), "01,02");
    EXPECT_EQ(NormaliseNumberText("0102"), "01,02");
    EXPECT_EQ(NormaliseNumberText("  7 - 12,,3"), "7,12,3");
    EXPECT_EQ(v(DigitsOfText("a1b20")), (std::vector<int>{1, 2, 0}));
}

TEST(NumbersText, DigitGameColumns)
{
    setGame({10, 1, 3, true});
    // A digit's column number is ten times its column, counted from 0, plus the digit. In a game
    // whose lowest value is 1, digit 0 counts as 10 in its column: "0,5,9" gives 0+10, 10+5 and
    // 20+9. So 20 is the zero of the second column, not the start of the third.
    EXPECT_EQ(DigitsTextToColumnNumbers("0,5,9"), "10,15,29");
    EXPECT_EQ(NumberLabel(17), "C2: 7");
    EXPECT_EQ(NumberTag(20), "C2#0");
    EXPECT_EQ(ColumnNumbersTextToDigits("10,15,29"), "0,5,9");
    TSmallIntArray list{4, 0, 7};
    DigitsToColumnNumbers(list);
    EXPECT_EQ(v(list), (std::vector<int>{4, 20, 27}));

    setGame({9, 0, 3, true});
    // With a lowest value of 0 the digit 0 stays 0, so the first column gives 0 instead of 10.
    EXPECT_EQ(DigitsTextToColumnNumbers("0,5,9"), "0,15,29");

    setGame({49});
    EXPECT_EQ(NumberLabel(7), "07");
    EXPECT_EQ(NumberTag(7), "#7");
    EXPECT_EQ(DigitsTextToColumnNumbers("0,5,9"), "0,5,9");
}

TEST(NumbersText, CountingAndSetTests)
{
    setGame({});
    const TSmallIntArray a{1, 1, 2}, b{1, 2, 3};
    // The repeated 1 in a counts once, since b holds a single 1.
    EXPECT_EQ(CountCommonNumbers(a, b), 2);
    EXPECT_EQ(CountCommonNumbers(&a, nullptr), 0);
    EXPECT_TRUE(SameNumberSets(TSmallIntArray{3, 1, 2}, TSmallIntArray{1, 2, 3}));
    // Two empty lists do not count as the same set.
    EXPECT_FALSE(SameNumberSets(TSmallIntArray{}, TSmallIntArray{}));
    // The digits are compared as one run, wherever the numbers are split: 1,23 and 12,3 both read
    // 123.
    EXPECT_TRUE(SameDigitSequence(TSmallIntArray{1, 23}, TSmallIntArray{12, 3}));
    EXPECT_FALSE(SameDigitSequence(TSmallIntArray{}, TSmallIntArray{1}));
    EXPECT_EQ(CountOddNumbers(TSmallIntArray{1, 2, 3}), 2);
    EXPECT_EQ(SumOfNumbers(TSmallIntArray{1, 2, 13}), 16);
    setGame({10, 1, 3, true});
    // In a digit game the column part is left out of the sum: 1, 12 and 23 stand for the digits 1,
    // 2 and 3.
    EXPECT_EQ(SumOfNumbers(TSmallIntArray{1, 12, 23}), 6);

    bool ok = true;
    int longest = 0;
    LongestRun(TSmallIntArray{1, 2, 3, 5, 6, 7, 9, 10}, 3, ok, longest);
    EXPECT_FALSE(ok);
    EXPECT_EQ(longest, 3);
    // Both results still hold the values of the call before, false and 3, so this call has to
    // overwrite them.
    LongestRun(TSmallIntArray{1, 3, 5}, 1, ok, longest);
    EXPECT_TRUE(ok);
    EXPECT_EQ(longest, 1);
}

TEST(NumbersText, SortAndRandomLists)
{
    TSmallIntArray list{9, 3, 7, 1, 3};
    // Both bounds are inclusive, hence the last index and not the count.
    QuickSortNumbers(list, 0, list.Count() - 1);
    EXPECT_EQ(v(list), (std::vector<int>{1, 3, 3, 7, 9}));

    SeedRandom(42);
    for (int i = 0; i < 50; ++i) {
        const TSmallIntArray r = RandomDistinctNumbers(9, 1, 10);
        ASSERT_EQ(r.Count(), 9);
        // Strictly rising values prove order and distinctness at once, and leave just the first
        // and the last to check against the range.
        for (int j = 1; j < r.Count(); ++j)
            ASSERT_LT(r[j - 1], r[j]);
        ASSERT_GE(r[0], 1);
        ASSERT_LE(r[8], 10);
    }
    EXPECT_EQ(v(RandomDistinctNumbers(10, 1, 10)), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(RandomDistinctNumbers(0, 1, 10).Count(), 0);
}

namespace {
// The parse as the rules state it, token by token: a comma text's tokens, each kept when it passes
// IsNumberToken and its trimmed text converts to an integer.
std::vector<int> parsedByTheRules(const QString& text, bool hundred)
{
    std::vector<int> out;
    for (const QString& token : SplitCommaText(text)) {
        bool ok = false;
        // The conversion also fails on overflow, so a token of twenty nines is dropped while the 1
        // after it is kept.
        const int value = token.trimmed().toInt(&ok);
        if (IsNumberToken(token) && ok)
            out.push_back(hundred && value == 0 ? 100 : value);
    }
    return out;
}
}

// The one-pass parser keeps every rule of the token-by-token reading: quotes, doubled quotes, every kind of
// blank, signs, decimal marks, digits of other scripts, values over 100.
TEST(NumbersText, OnePassParseAgreesWithTheTokenRules)
{
    const QString tricky[] = {
        QStringLiteral("01,02,03"), QStringLiteral(" 7 ,\t8\r\n"), QStringLiteral("\"5\",\"6\"x"),
        QStringLiteral("\"1\"\"2\",3"), QStringLiteral("\" 9 \",\" 1 0\""), QStringLiteral("\u00A04\u00A0,5\u20036"),
        QStringLiteral("+5,-5,5."), QStringLiteral("100,101,0100,00000000000007"), QStringLiteral("\u0663,3"),
        QStringLiteral("\"unclosed 4"), QStringLiteral(",,,"), QStringLiteral("1,2,"),
        QStringLiteral("\"\"\"\""), QStringLiteral("99999999999999999999,1")};
    GameShape unsorted;
    unsorted.MaxNumber = 49;
    // The reference keeps order and repeats, so it can be compared directly with an unsorted game
    // alone.
    unsorted.Unsorted = true;
    for (const QString& text : tricky) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(v(ParseNumberList(text, unsorted)), parsedByTheRules(text, false));
    }

    // Random texts over an alphabet of everything that matters.
    const QString alphabet = QStringLiteral("0123456789012,, \"\t.x-\u00A0\u0663");
    SeedRandom(7);
    GameShape hundred = unsorted;
    hundred.MaxNumber = 100;
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = RandomBelow(14);
        for (int i = 0; i < length; ++i)
            text += alphabet[RandomBelow(int(alphabet.size()))];
        const bool is100 = round % 2 == 1;
        ASSERT_EQ(v(ParseNumberList(text, is100 ? hundred : unsorted)), parsedByTheRules(text, is100))
            << text.toStdString();
    }
}

// Texts as the draw file writes them (two digits a number, one comma between) and texts a character away from
// that: sorted games get the numbers in order without repeats, unsorted ones as written, "00" is 100 in a game
// up to 100.
TEST(NumbersText, TwoDigitTextsReadAsByTheTokenRules)
{
    GameShape unsorted;
    unsorted.MaxNumber = 100;
    unsorted.Unsorted = true;
    GameShape sorted = unsorted;
    sorted.Unsorted = false;
    SeedRandom(11);
    for (int round = 0; round < 5000; ++round) {
        QString text;
        const int count = 1 + RandomBelow(30);
        for (int i = 0; i < count; ++i) {
            if (i)
                text += u',';
            // Mostly rising, as draws are written; sometimes a step back or a repeat.
            const int v = RandomBelow(4) == 0 ? RandomBelow(100) : std::min(99, 3 * i + RandomBelow(3));
            text += QString::number(v).rightJustified(2, u'0');
        }
        if (round % 5 == 1)   // one character off: the general reading takes over
            text[RandomBelow(int(text.size()))] = QStringLiteral("x ,05")[RandomBelow(5)];
        if (round % 7 == 3)
            text += u',';
        SCOPED_TRACE(text.toStdString());
        const std::vector<int> asWritten = parsedByTheRules(text, true);
        ASSERT_EQ(v(ParseNumberList(text, unsorted)), asWritten);
        // Sorting follows the change of 0 to 100, so "00,05" is expected as 5, 100 and not with
        // the zero first.
        std::vector<int> inOrder = asWritten;
        std::sort(inOrder.begin(), inOrder.end());
        inOrder.erase(std::unique(inOrder.begin(), inOrder.end()), inOrder.end());
        ASSERT_EQ(v(ParseNumberList(text, sorted)), inOrder);
    }
}

TEST(NumbersText, ParseTakesAViewOfALongerText)
{
    GameShape shape;
    shape.MaxNumber = 49;
    const QString line = QStringLiteral("2024-01-06;12,03,45;B7");
    // The view starts after the date and its semicolon and covers the eight characters "12,03,45".
    // The text goes on behind it, so the parser has to stop at the view's length.
    EXPECT_EQ(v(ParseNumberList(QStringView(line).mid(11, 8), shape)), (std::vector<int>{3, 12, 45}));
}

// The stored-text reader against a plain reading of its rule, on texts of every count, one character off in
// every way that matters (a neighbour of '0' or '9', of ',', a wide digit, a blank), and on views that end
// inside a longer text.
TEST(NumbersText, StoredTextsReadAsTheirRuleSays)
{
    // A refused text gives a single -1, which cannot be mistaken for a result because the values
    // run from 0 to 100. A text of n numbers has 3n - 1 characters, so its size plus one must
    // divide by three: 8 characters hold 3 numbers. In each group of three the tens come first,
    // then the units, where the number is complete, then the comma.
    auto plain = [](QStringView text, bool zeroIs100) {
        std::vector<int> out;
        if (text.size() < 2 || (text.size() + 1) % 3 != 0 || (text.size() + 1) / 3 > MostStoredNumbers)
            return std::vector<int>{-1};
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            const bool comma = i % 3 == 2;
            if (comma ? c != u',' : (c < u'0' || c > u'9'))
                return std::vector<int>{-1};
            if (i % 3 == 1) {
                const int v = (text[i - 1].unicode() - u'0') * 10 + (c - u'0');
                out.push_back(zeroIs100 && v == 0 ? 100 : v);
            }
        }
        return out;
    };
    // Some of these share a low byte with a valid character: U+0130 and U+0630 with '0', U+2C2C
    // with ','. A reader that narrowed characters to eight bits would accept them.
    const char16_t odd[] = {u'/', u':', u'+', u'-', u' ', u'.', u'0', u'9', u',', u'\0', u'\uFF10', u'\u0130',
                            u'\u0630', u'\u2C2C'};
    SeedRandom(23);
    TSmallIntArray::value_type out[MostStoredNumbers];
    for (int round = 0; round < 30000; ++round) {
        // Counts run up to two above MostStoredNumbers, so texts too long for the out array come
        // up as well and must be refused.
        const int count = 1 + RandomBelow(MostStoredNumbers + 2);
        QString text;
        for (int i = 0; i < count; ++i) {
            if (i)
                text += u',';
            // Rising as stored draws are, now and then a step back or a repeat; "00" among them.
            const int v = round % 2 ? RandomBelow(100) : std::min(99, (i * 100) / (count + 1) + RandomBelow(2));
            // A final "00" tests the rising flag both ways: "05,00" rises when read as 5, 100 but
            // not when read as 5, 0.
            text += QString::number(round % 13 == 0 && i == count - 1 ? 0 : v).rightJustified(2, u'0');
        }
        if (round % 3 == 1)
            text[RandomBelow(int(text.size()))] = QChar(odd[RandomBelow(int(std::size(odd)))]);
        if (round % 11 == 5)
            text.chop(1 + RandomBelow(2));
        const QString longer = text + QStringLiteral(",77,88");
        // What follows the view is itself well formed, so a reader running past the end would find
        // plausible numbers instead of stopping.
        const QStringView view = round % 2 ? QStringView(longer).first(text.size()) : QStringView(text);
        const bool zeroIs100 = round % 4 < 2;
        SCOPED_TRACE(text.toStdString());
        bool rising = false;
        const int n = ReadStoredNumbers(view, zeroIs100, out, &rising);
        const std::vector<int> expected = plain(view, zeroIs100);
        if (expected == std::vector<int>{-1}) {
            ASSERT_EQ(n, -1);
            continue;
        }
        ASSERT_EQ(n, int(expected.size()));
        ASSERT_EQ(std::vector<int>(out, out + n), expected);
        // Rising means strictly rising: a neighbouring pair that is equal or falls clears it, and
        // a single number has no such pair and counts as rising.
        ASSERT_EQ(rising, std::adjacent_find(expected.begin(), expected.end(), std::greater_equal<int>()) ==
                              expected.end());
    }
}
