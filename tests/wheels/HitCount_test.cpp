/*
 * Checks how a played row is compared with the winning numbers and how the result is written. A
 * game shape from the fixture and the numbers picked on the board make a HitCounter; its counts
 * go, together with a HitCriteria, to HitText, which gives the text of the hit. Fixed cases cover
 * bonus games, digit games, unusual row text and the upper limit of a count, and MatchCounter is
 * checked for its own handling of the bonus. A seeded random test then holds three ways of
 * counting to a plain reading of the same rows.
 */
#include "HitsFixture.h"
#include "common/NumbersText.h"
#include "wheels/HitCount.h"
#include "wheels/HitCriteria.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace hits_test;

namespace {

HitCriteria criterion(int relation, int match)
{
    HitCriteria c;
    c.RdoMatch = relation;
    c.Match = match;
    return c;
}

// The slot count is the largest number of hits a row can show. A six-number game gains one slot
// for each bonus number, giving 6, 7 and 8.
TEST(HitCount, HitSlotsFollowTheBonusKind)
{
    EXPECT_EQ(HitSlots(setGame(Kind::Lotto)), 6);
    EXPECT_EQ(HitSlots(setGame(Kind::OneBonus)), 7);
    EXPECT_EQ(HitSlots(setGame(Kind::TwoBonus)), 8);
    EXPECT_EQ(HitSlots(setGame(Kind::Powerball)), 6);   // r + 1
    EXPECT_EQ(HitSlots(setGame(Kind::Pick3)), 3);
}

TEST(HitCount, HitTextsByGameAndCriterion)
{
    struct Case {
        const char* what;
        Kind kind;
        TSmallIntArray picks;      // as the board holds them
        TSmallIntArray varPicks;
        bool straight;
        HitCriteria criteria;
        const char* combs;
        const char* bonus;
        int main;
        int bonusHits;
        const char* hit;
    };
    const HitCriteria gt3 = criterion(HitCriteria::GreaterThan, 3);
    const HitCriteria eq3 = criterion(HitCriteria::EqualTo, 3);
    const HitCriteria gt2 = criterion(HitCriteria::GreaterThan, 2);
    const HitCriteria gt1 = criterion(HitCriteria::GreaterThan, 1);
    const TSmallIntArray six = sorted({1, 2, 3, 4, 5, 6});
    const TSmallIntArray five = sorted({1, 2, 3, 4, 5});
    // Pick 3 counted from 0: digit d of column c is the number 10c + d; the board holds 1, 2, 3.
    const TSmallIntArray digits = TSmallIntArray{1, 12, 23};
    // Outside straight mode digits are matched copy for copy. With 1, 1, 3 on the board the row
    // 1,1,1 has two hits, because the third 1 finds no partner; with 1, 2, 3 on the board the row
    // 1,1,2 also has two. In straight mode the column counts too, so 3,2,1 against 1, 2, 3 keeps
    // only the middle digit.
    const Case cases[] = {
        {"main only, met", Kind::Lotto, six, {}, false, gt3, "01,02,03,04,10,11", "", 4, 0, "4"},
        {"main only, failed", Kind::Lotto, six, {}, false, gt3, "01,02,03,10,11,12", "", 3, 0, ""},
        {"no bonus game: variable picks are further winning numbers", Kind::Lotto, six, sorted({7}), false, gt3,
         "01,02,03,07,10,11", "", 4, 0, "4"},
        {"main and bonus, met", Kind::OneBonus, six, sorted({7}), false, gt3, "01,02,03,04,07,10", "", 4, 1, "4+1"},
        {"bonus only, failed", Kind::OneBonus, six, sorted({7}), false, gt3, "01,07,10,11,12,13", "", 1, 1, "+1"},
        {"equal to 3 on two main and one bonus", Kind::OneBonus, six, sorted({7}), false, eq3, "01,02,07,10,11,12",
         "", 2, 1, "2+1"},
        {"equal to 3 fails on four", Kind::OneBonus, six, sorted({7}), false, eq3, "01,02,03,07,11,12", "", 3, 1,
         "+1"},
        {"two bonus numbers, none right-clicked", Kind::TwoBonus, six, {}, false, gt3, "01,02,03,04,07,08", "", 4,
         0, "4"},
        {"powerball: main and bonus", Kind::Powerball, five, sorted({7}), false, gt2, "01,02,03,10,11", "07", 3, 1,
         "3+1"},
        {"powerball: bonus alone fails the criterion", Kind::Powerball, five, sorted({7}), false, gt2,
         "10,11,12,13,14", "07", 0, 1, "+1"},
        {"powerball: all main, other bonus", Kind::Powerball, five, sorted({7}), false, gt2, "01,02,03,04,05", "26",
         5, 0, "5"},
        {"powerball: a main number equal to the bonus is no bonus hit", Kind::Powerball, five, sorted({7}), false,
         gt2, "07,10,11,12,13", "08", 0, 0, ""},
        {"digits straight, in place", Kind::Pick3, digits, {}, true, gt1, "1,2,3", "", 3, 0, "3"},
        {"digits straight, reversed", Kind::Pick3, digits, {}, true, gt1, "3,2,1", "", 1, 0, ""},
        {"digits any order, reversed", Kind::Pick3, digits, {}, false, gt1, "3,2,1", "", 3, 0, "3"},
        {"digits any order, a repeated digit hits once", Kind::Pick3, digits, {}, false, gt1, "1,1,2", "", 2, 0,
         "2"},
        {"digits any order, repeated on both sides", Kind::Pick3, TSmallIntArray{1, 11, 23}, {}, false, gt1,
         "1,1,1", "", 2, 0, "2"},
        {"a hundred game reads 00 as 100", Kind::Hundred, sorted({50, 100}), {}, false, gt1, "00,01,02,03,50", "",
         2, 0, "2"},
    };
    for (const Case& c : cases) {
        const GameShape shape = setGame(c.kind);
        const HitCounter counter(shape, c.picks, c.varPicks, c.straight);
        const RowHits h = counter.count(QString::fromLatin1(c.combs), QString::fromLatin1(c.bonus));
        EXPECT_EQ(h.main, c.main) << c.what;
        EXPECT_EQ(h.bonus, c.bonusHits) << c.what;
        // The criterion is tested on main and bonus hits together: 2 and 1 meet "equal to 3",
        // while 3 and 1 do not. When it fails, the main count is left out but a bonus hit is still
        // written, which is why those cases expect "+1" and not an empty text.
        EXPECT_EQ(HitText(h, counter.anyWinning(), c.criteria), QString::fromLatin1(c.hit)) << c.what;
    }
}

TEST(HitCount, NoWinningNumbersGiveNoHitsAndNoText)
{
    for (Kind kind : {Kind::Lotto, Kind::OneBonus, Kind::Powerball, Kind::Pick3}) {
        const GameShape shape = setGame(kind);
        const HitCounter counter(shape, {}, {}, false);
        EXPECT_FALSE(counter.anyWinning());
        // The row and the bonus hold valid numbers, so the zero total comes from the empty board
        // and not from unreadable text.
        const RowHits h = counter.count(QStringLiteral("01,02,03,04,05,06"), QStringLiteral("01"));
        EXPECT_EQ(h.total(), 0);
        // Even "Equal to 0", which every row with no hit meets, writes nothing then.
        EXPECT_EQ(HitText(h, counter.anyWinning(), criterion(HitCriteria::EqualTo, 0)), QString());
    }
    // With numbers, "Equal to 0" marks the rows without a hit.
    const GameShape lotto = setGame(Kind::Lotto);
    // The row does not contain 40, so its total is 0 although the board has a winning number.
    const HitCounter counter(lotto, sorted({40}), {}, false);
    EXPECT_EQ(HitText(counter.count(QStringLiteral("01,02,03,04,05,06")), true, criterion(HitCriteria::EqualTo, 0)),
              QStringLiteral("0"));
}

TEST(HitCount, RowsAreReadAsTheNumberParserReadsThem)
{
    const GameShape lotto = setGame(Kind::Lotto);
    const TSmallIntArray picks = sorted({1, 2, 3, 4, 5, 6});
    const HitCounter counter(lotto, picks, {}, false);
    struct Case {
        const char* text;
        int hits;
    };
    // Blanks separate like commas; a token that is not a number counts for nothing; a repeat hits once.
    const Case cases[] = {{"01, 02 ,03", 3}, {"1,2,3,4,5,6", 6}, {"01,x2,03", 2}, {"01,01,01", 1}, {"", 0},
                          {"1.5,2", 1},      {"101,2", 1},       {",,,06", 1}};
    // In "1.5,2" the first token is no number as a whole, so only the 2 hits. In "101,2" the first
    // token is above 100 and is dropped the same way. The second expectation ties the counter to
    // ParseNumberList, so the two readings must change together.
    for (const Case& c : cases) {
        EXPECT_EQ(counter.count(QString::fromLatin1(c.text)).main, c.hits) << c.text;
        EXPECT_EQ(counter.count(QString::fromLatin1(c.text)).main,
                  CountCommonNumbers(picks, ParseNumberList(QString::fromLatin1(c.text), lotto)))
            << c.text;
    }
}

TEST(HitCount, NoCountPassesTheLastSlot)
{
    // Eight numbers against a six-number game: the row counts at six.
    const GameShape lotto = setGame(Kind::Lotto);
    // All eight picks occur in the row, so an unlimited count would be 8.
    const HitCounter counter(lotto, sorted({1, 2, 3, 4, 5, 6, 7, 8}), {}, false);
    EXPECT_EQ(counter.count(QStringLiteral("1,2,3,4,5,6,7,8")).total(), 6);
    // A number both standard and bonus on a board that allows it: main and bonus still end at the last slot.
    const GameShape bonus = setGame(Kind::OneBonus);
    // Seven main hits and two bonus hits would add up to 9, while this game has seven slots.
    const HitCounter both(bonus, sorted({1, 2, 3, 4, 5, 6, 7}), sorted({1, 2}), false);
    const RowHits h = both.count(QStringLiteral("1,2,3,4,5,6,7"));
    EXPECT_EQ(h.total(), HitSlots(bonus));
}

TEST(HitCount, FindMatchesTakesTheRowBonusFromBOnly)
{
    struct Case {
        const char* what;
        Kind kind;
        TSmallIntArray picks;
        TSmallIntArray varPicks;
        bool includeBonus;
        const char* combs;
        const char* bonus;
        int hits;
    };
    const TSmallIntArray five = sorted({1, 2, 3, 4, 5});
    // In the second powerball case both 07 in the row and 03 in B are on the board, yet the row
    // counts one hit: 07 is the board's bonus number and does not count among the main numbers. In
    // the games with an own bonus, 09 in B raises the count from 2 to 3 only while the option is
    // on, and for a card bonus the option changes nothing.
    const Case cases[] = {
        {"powerball bonus hit", Kind::Powerball, five, sorted({7}), false, "10,11,12,13,14", "07", 1},
        {"powerball: B joins the row's numbers", Kind::Powerball, five, sorted({7}), false, "07,11,12,13,14", "03",
         1},
        {"powerball: all", Kind::Powerball, five, sorted({7}), false, "01,02,03,04,05", "07", 6},
        {"own bonus with the option on", Kind::OneBonus, sorted({1, 2}), sorted({9}), true, "01,02,03,04,05,06",
         "09", 3},
        {"own bonus with the option off", Kind::OneBonus, sorted({1, 2}), sorted({9}), false, "01,02,03,04,05,06",
         "09", 2},
        {"a card bonus never joins", Kind::CardBonus, sorted({1, 2}), sorted({9}), true, "01,02,03,04,05,06", "09",
         2},
        {"no bonus game: both lists win", Kind::Lotto, sorted({1, 2}), sorted({6}), true, "01,02,03,04,05,06", "09",
         3},
    };
    for (const Case& c : cases) {
        const GameShape shape = setGame(c.kind);
        const MatchCounter counter(shape, c.picks, c.varPicks, false, c.includeBonus);
        const QByteArray combs(c.combs), bonus(c.bonus);
        EXPECT_EQ(counter.count(combs, bonus), c.hits) << c.what;
    }
}

// A plain reading of a row, as the counts are documented: commas and blanks separate, a token of digits only
// up to 100 is a number ("00" is 100 in a game up to 100), each number counts once.
std::set<int> plainNumbers(const std::string& text, bool hundred)
{
    std::set<int> out;
    std::string token;
    // Ends the current token: a valid one goes into the set, anything else is dropped, and the
    // token is emptied for the next. An empty token, as between two commas, counts as invalid.
    auto take = [&] {
        bool ok = !token.empty();
        int v = 0;
        for (char ch : token) {
            // Once ok is false the chain stops before the assignment, so v no longer grows. It was
            // at most 100 before the last step and therefore cannot pass 1009, however long the
            // token is.
            ok = ok && ch >= '0' && ch <= '9' && (v = v * 10 + (ch - '0')) <= 100;
        }
        // The set keeps one copy of each number, which gives the rule that a repeat hits once.
        if (ok)
            out.insert(v == 0 && hundred ? 100 : v);
        token.clear();
    };
    for (char ch : text) {
        // Without the cast a byte such as 0x80 would be negative where char is signed, and would
        // pass for a blank.
        if (ch == ',' || static_cast<unsigned char>(ch) <= ' ')
            take();
        else
            token += ch;
    }
    // The last token has no separator after it and would otherwise be lost.
    take();
    return out;
}

int plainCommon(const std::set<int>& row, const TSmallIntArray& win)
{
    int n = 0;
    for (int v : row)
        n += win.Contains(v) ? 1 : 0;
    return n;
}

// Rows mostly in the stored form, many of them spoiled at one place: the quick reading of that form must
// give way to the full one exactly where the stored form ends.
std::string randomRow(std::mt19937& rng, int highest)
{
    // One source of 0 to 99 serves both as a percentage and, through a remainder, as a choice from
    // a smaller range.
    std::uniform_int_distribution<int> pick(0, 99);
    const int count = 1 + pick(rng) % 8;
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(pick(rng) % (highest + 1));
    // About 60 of 100 rows are put in ascending order; the others stay as drawn, and repeats may
    // occur in either.
    if (pick(rng) < 60)
        std::sort(values.begin(), values.end());
    std::string text;
    for (int v : values) {
        if (!text.empty())
            text += ',';
        // Writes exactly two digits, so 7 becomes "07". A value of 100 would come out as "00",
        // hence callers keep highest at 99 or below.
        text += char('0' + v / 10 % 10);
        text += char('0' + v % 10);
    }
    // Of 100 draws, 0 to 39 replace one character, 40 to 49 insert one, 50 to 54 erase one and 55
    // to 57 append ",100". The remaining 42 leave the row as it is.
    const int spoil = pick(rng);
    if (spoil < 40 && !text.empty()) {
        // A plain char array without a terminating zero, so sizeof gives exactly the number of
        // characters to choose from.
        static const char odd[] = {' ', ';', 'x', '\x80', '0', '9', ',', '\t', '1'};
        text[size_t(pick(rng)) % text.size()] = odd[size_t(pick(rng)) % sizeof odd];
    } else if (spoil < 50) {
        text.insert(size_t(pick(rng)) % (text.size() + 1), pick(rng) < 50 ? "1" : ",");
    } else if (spoil < 55 && !text.empty()) {
        text.erase(size_t(pick(rng)) % text.size(), 1);
    } else if (spoil < 58) {
        text += ",100";
    }
    return text;
}

TEST(HitCount, RandomRowsCountAsThePlainReadingOfTheirNumbers)
{
    // The fixed seed repeats the same rows on every run with the same standard library, so a
    // failing row can be met again.
    std::mt19937 rng(20261218);
    std::uniform_int_distribution<int> pick(0, 99);
    for (Kind kind : {Kind::Lotto, Kind::OneBonus, Kind::TwoBonus, Kind::Powerball, Kind::Hundred}) {
        const GameShape shape = setGame(kind);
        const bool bonusGame = shape.Bonus > 0 || shape.BonusIsPB;
        for (int board = 0; board < 40; ++board) {
            // Duplicates are ignored on adding, so the loops below may leave fewer numbers than
            // they draw.
            TSmallIntArray picks = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
            TSmallIntArray varPicks = TSmallIntArray::sortedList(TDuplicates::dupIgnore);
            // Draws 0 to 8 main picks, and the next loop 0 to 2 variable ones. Both lists can stay
            // empty, which also brings in boards without any winning number.
            for (int i = pick(rng) % 9; i > 0; --i)
                picks.Add(shape.MinValue + pick(rng) % (shape.MaxNumber - shape.MinValue + 1));
            for (int i = pick(rng) % 3; i > 0; --i)
                varPicks.Add(shape.MinValue + pick(rng) % (shape.MaxNumber - shape.MinValue + 1));
            const HitCounter counter(shape, picks, varPicks, false);
            // In a game without a bonus the variable picks win like the main ones, so the expected
            // main count uses both lists.
            TSmallIntArray winMain = picks;
            if (!bonusGame)
                for (int v : varPicks)
                    winMain.Add(v);

            std::vector<QByteArray> combs, bonuses;
            std::vector<RowHits> expected;
            for (int row = 0; row < 200; ++row) {
                const std::string text = randomRow(rng, std::min(shape.MaxNumber, 99));
                // Cut to two characters, the bonus text can still be damaged, for example a digit
                // followed by a comma.
                const std::string bonus = randomRow(rng, 30).substr(0, 2);
                const std::set<int> numbers = plainNumbers(text, shape.MaxNumber == 100);
                RowHits h;
                // With an empty board the expected hits stay at zero.
                if (counter.anyWinning()) {
                    h.main = std::min(plainCommon(numbers, winMain), counter.slotCount());
                    // A powerball bonus is looked for in the bonus field alone. Other bonus games
                    // look for it among the row's own numbers, so one number can count as main and
                    // as bonus if both lists hold it.
                    if (shape.BonusIsPB)
                        h.bonus = plainCommon(plainNumbers(bonus, false), varPicks);
                    else if (shape.Bonus > 0)
                        h.bonus = plainCommon(numbers, varPicks);
                    // Main hits take the slots first and the bonus gets what is left. With seven
                    // slots, six main hits and two bonus hits become 6 and 1.
                    h.bonus = std::min(h.bonus, counter.slotCount() - h.main);
                }
                combs.emplace_back(text.data(), qsizetype(text.size()));
                bonuses.emplace_back(bonus.data(), qsizetype(bonus.size()));
                expected.push_back(h);
            }
            // The views do not own their bytes, so combs and bonuses must stay alive and unchanged
            // until the comparisons below are done.
            std::vector<QByteArrayView> combViews(combs.begin(), combs.end());
            std::vector<QByteArrayView> bonusViews(bonuses.begin(), bonuses.end());
            std::vector<RowHits> block(combs.size());
            counter.countRows(combViews.data(), bonusViews.data(), int(block.size()), block.data());
            for (size_t i = 0; i < combs.size(); ++i) {
                const RowHits one = counter.count(combViews[i], bonusViews[i]);
                // Latin-1 turns each byte into one character, so the text path sees damaged bytes
                // such as 0x80 at the same place.
                const RowHits text = counter.count(QString::fromLatin1(combs[i]), QString::fromLatin1(bonuses[i]));
                // A row counted alone as bytes, as text, and within a block must give the same
                // result, so a shortcut in one path cannot drift from the others.
                for (const RowHits& got : {one, text, block[i]}) {
                    EXPECT_EQ(got.main, expected[i].main) << combs[i].constData() << " in game " << int(kind);
                    EXPECT_EQ(got.bonus, expected[i].bonus) << combs[i].constData() << " / " << bonuses[i].constData();
                }
            }
        }
    }
}

}
