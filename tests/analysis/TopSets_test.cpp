// The count of the top sets of k numbers: the listing of the sets of a draw, the ranking rules (tie order, count
// padding, large draws, mixes of small and large draws, Pick 3/4 and 100-number games), stopping, and the fast
// engine against a plain counter on random histories.
#include "TopSetsFixtures.h"

#include "analysis/TopSets.h"
#include "analysis/TopSetsChart.h"
#include "common/NumbersText.h"

#include <QStringList>
#include <algorithm>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <utility>
#include <vector>

using namespace TopSetsFixtures;

namespace {

// The expected texts are plain ASCII, so Latin-1 reads them unchanged. An empty list gives an
// empty QStringList.
QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

// Puts the lines on one row as a std::string, which gtest can print in a failure message.
std::string joined(const QStringList& l) { return l.join(QStringLiteral(" | ")).toStdString(); }

// Sets `stop` once the search has done `after` steps of its work, from the counting thread that gets there: the
// search stops at that point however busy the machine is (a thread of the test watching the progress might get
// no core before the search ends).
void stopAfter(TopSetsProgress& progress, std::atomic<bool>& stop, qint64 after)
{
    // The flag is captured by reference and the callback stays in the progress object after this
    // function returns, so `stop` must live as long as the search that reports to `progress`. The
    // flag is raised at the first report of `after` or more steps and is not lowered again. It is
    // atomic because other threads may be reading it at that moment.
    progress.advanced = [&stop, after](qint64 done) {
        if (done >= after)
            stop = true;
    };
}

// ---------------------------------------------------------------- the plain counter
// The count as the rules state it, written for clarity: one text per set found, large draws through every pair
// of them, equal texts counted, the lines sorted as text and the best taken from the end.
namespace plain {

// Builds the sets by backtracking: `set` is the prefix chosen so far, and each call tries every
// later number as the next member. With v = {1, 2, 3} and k = 2 it hands over {1,2}, {1,3} and
// {2,3}. A sorted `v` therefore gives ascending sets in dictionary order. `f` gets a reference to
// the working vector, which changes after the call, so a receiver that keeps a set must copy it.
void subsets(const std::vector<int>& v, int k, size_t from, std::vector<int>& set,
             const std::function<void(const std::vector<int>&)>& f)
{
    // Tested before the loop, so a full set is not extended. When the numbers run out first, the
    // loop ends without calling `f`, which is why a list shorter than k gives no set.
    if (int(set.size()) == k) {
        f(set);
        return;
    }
    for (size_t i = from; i < v.size(); ++i) {
        set.push_back(v[i]);
        // Going on from i + 1, not i, keeps a position from being used twice and the same members
        // from coming back in another order.
        subsets(v, k, i + 1, set, f);
        // Takes the number off again so that the next candidate extends the same prefix.
        set.pop_back();
    }
}

void forEachSubset(const std::vector<int>& v, int k, const std::function<void(const std::vector<int>&)>& f)
{
    std::vector<int> set;
    subsets(v, k, 0, set, f);
}

// Gives the numbers of a draw ascending and without repeats: {9, 3, 9, 5} becomes {3, 5, 9}. The
// sort has to come first, because std::unique drops only neighbours that are equal.
std::vector<int> distinct(const TSmallIntArray& list)
{
    std::vector<int> v = list.toVector();
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// Works in three stages: one text is collected for each set a draw contributes, equal texts are
// counted, and the counts are ranked as sortable lines. Small draws contribute directly; large
// ones wait until all of them are known, since their sets count only when at least two of them
// share the set. The order of `draws` has no effect on the result.
QStringList topSets(const std::vector<TSmallIntArray>& draws, int k, int top, const GameShape& shape)
{
    if (k < 1 || k > 15 || top < 1)
        return {};
    // The text is the identity of a set here: two sets count as the same one when NumbersToText
    // writes them alike for this game. The numbers arrive ascending, so one set has one text.
    auto text = [&](const std::vector<int>& set) {
        TSmallIntArray list;
        for (int v : set)
            list.Add(v);
        return NumbersToText(list, shape);
    };
    QStringList items;
    std::vector<std::vector<int>> large;
    for (int d = int(draws.size()) - 1; d >= 0; --d) {
        // The size is taken from the draw as it stands, repeats included, before distinct()
        // shortens it. Both conditions are needed: 20 numbers with k = 3 are listed directly, and
        // so are 19 numbers with k = 4.
        if (draws[size_t(d)].Count() >= 20 && k >= 4) {
            large.push_back(distinct(draws[size_t(d)]));
            continue;
        }
        forEachSubset(distinct(draws[size_t(d)]), k, [&](const std::vector<int>& s) { items << text(s); });
    }
    // Keyed by text, so a set found through several pairs of draws is one candidate. The numbers
    // are kept beside the text for the membership test below.
    std::map<QString, std::vector<int>> candidates;
    for (size_t i = 0; i < large.size(); ++i)
        for (size_t j = i + 1; j < large.size(); ++j) {
            std::vector<int> common;
            // Walking through large[i], which is sorted, leaves `common` ascending, as the subset
            // listing needs for one text per set.
            for (int v : large[i])
                if (std::find(large[j].begin(), large[j].end(), v) != large[j].end())
                    common.push_back(v);
            forEachSubset(common, k, [&](const std::vector<int>& s) { candidates[text(s)] = s; });
        }
    // The pairs only say which sets qualify; the count comes from going through the large draws
    // once more. A set held by four large draws turns up in six pairs but has to count four times,
    // one for each draw.
    for (const std::vector<int>& draw : large)
        for (const auto& [t, set] : candidates)
            if (std::all_of(set.begin(), set.end(),
                            [&](int v) { return std::find(draw.begin(), draw.end(), v) != draw.end(); }))
                items << t;

    std::map<QString, int> counts;
    for (const QString& t : items)
        ++counts[t];
    QStringList ranked;
    for (const auto& [t, count] : counts) {
        QString shown = t;
        // Digits replace column numbers only after counting: "3,15,27" is shown as "3,5,7". Done
        // earlier, {3,15} and {3,25} would both be "3,5" and their counts would run together.
        if (shape.IsP34Type) {
            QStringList digits;
            for (const QString& n : t.split(','))
                digits << QString::number(n.toInt() % 10);
            shown = digits.join(',');
        }
        // Seven digits with leading zeros make the text order agree with the order of the counts:
        // "0000012" sorts after "0000003", while "12" would sort before "3". What follows the
        // count then decides between equal counts.
        ranked << QString::asprintf("%.7d", count) + QStringLiteral("  :  ") + shown;
    }
    std::sort(ranked.begin(), ranked.end());
    QStringList best;
    // Reading the ascending list from its end gives the highest count first and, within one count,
    // the greater set text first. The index is signed so that an empty list ends the loop at once.
    for (int i = int(ranked.size()) - 1; i >= 0 && best.size() < top; --i)
        best << ranked[i];
    // The first line has the highest count, so its number of digits sets the width for all of
    // them. With 12 on top the width is 2 and a count of 7 is written "07".
    const int width = best.isEmpty() ? 0 : int(QString::number(best[0].left(7).toInt()).size());
    // Exchanges the seven sorting digits for the narrower count and keeps the rest of the line,
    // from the separator on.
    for (QString& line : best)
        line = QStringLiteral("%1").arg(line.left(7).toInt(), width, 10, QLatin1Char('0')) + line.mid(7);
    return best;
}

}

// ---------------------------------------------------------------- listing the sets of a draw

TEST(EnumerateSets, ListsTheSubsetsOfTheDistinctNumbersInOrder)
{
    // `expected` holds just the sets that the call adds, in the order in which they are added.
    struct Case {
        const char* what;
        GameShape shape;
        TSmallIntArray list;
        int k;
        QStringList expected;
    };
    const GameShape lotto = shape(1, 49, 6);
    // A k outside 1 to 15, or above the count of numbers, adds nothing and is still a completed
    // listing that returns true. For a digit game the listing gives the column numbers themselves,
    // 15 being digit 5 of the second column; turning them into digits belongs to the ranking.
    const Case cases[] = {
        {"pairs of four", lotto, numbers({1, 2, 3, 4}), 2,
         lines({"01,02", "01,03", "01,04", "02,03", "02,04", "03,04"})},
        {"unsorted with a repeat", shape(1, 49, 6, false, true), numbers({9, 3, 9, 5}), 2,
         lines({"03,05", "03,09", "05,09"})},
        {"the whole list", lotto, numbers({7, 8, 9}), 3, lines({"07,08,09"})},
        {"single numbers", lotto, numbers({12, 4}), 1, lines({"04", "12"})},
        {"k = 0", lotto, numbers({1, 2, 3}), 0, {}},
        {"fewer numbers than k", lotto, numbers({1, 2, 3}), 4, {}},
        {"k above 15", lotto, range(1, 20), 16, {}},
        {"100 written 00", shape(1, 100, 5), numbers({5, 100}), 2, lines({"05,00"})},
        {"column numbers of a digit game", shape(0, 9, 3, true), numbers({3, 15, 27}), 2,
         lines({"3,15", "3,27", "15,27"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An entry is already in the list so that the comparison also shows that the call appends
        // and leaves earlier entries alone.
        QStringList sets = lines({"kept"});
        EXPECT_TRUE(EnumerateSets(c.list, sets, c.k, c.shape));
        EXPECT_EQ(sets, lines({"kept"}) + c.expected) << joined(sets);
    }
}

TEST(EnumerateSets, AStopFlagEndsTheListingAtTheNext400thSet)
{
    // The flag is up before the call, so the length of the list shows where it is first obeyed:
    // 400 sets are in the list and the call returns false. A listing that ends before its 400th
    // set completes and returns true although the flag is up.
    const std::atomic<bool> stop{true};
    QStringList sets;
    EXPECT_FALSE(EnumerateSets(range(1, 20), sets, 5, shape(1, 49, 6), &stop));   // 15,504 sets in all
    EXPECT_EQ(sets.size(), 400);
    // The listing appends, so without this the second call would end at 400 + 120 = 520 entries.
    sets.clear();
    EXPECT_TRUE(EnumerateSets(range(1, 10), sets, 3, shape(1, 49, 6), &stop));   // 120 sets: never read
    EXPECT_EQ(sets.size(), 120);
}

// ---------------------------------------------------------------- ranking rules on small histories

struct Golden {
    const char* what;
    GameShape shape;
    std::vector<TSmallIntArray> draws;
    int k;
    int top;
    QStringList expected;
};

// Runs one hand-worked example through each tuning and through the plain counter. The same lines
// must come out whichever way the engine counts, which also ties the plain counter to the
// hand-worked results before the random tests rely on it.
void checkGolden(const Golden& g)
{
    SCOPED_TRACE(g.what);
    // Every way of counting, large draws each by itself or through their pairs.
    using C = TopSetsTuning::Counting;
    using L = TopSetsTuning::Large;
    // An entry gives the threads, the memory budget, the way of counting and the way of treating
    // large draws; {} leaves the engine its defaults.
    const TopSetsTuning ways[] = {{}, {2, qint64(64) << 20, C::Dense, L::EachDraw}, {3, 4096, C::Hashed, L::Pairs}};
    for (const TopSetsTuning& way : ways) {
        const TopSetsResult r = FindTopSets(g.draws, g.k, g.top, g.shape, nullptr, nullptr, way);
        EXPECT_TRUE(r.error.isEmpty());
        EXPECT_FALSE(r.stopped);
        EXPECT_EQ(r.lines, g.expected) << joined(r.lines);
        // An ASSERT, because the loop below uses an index into `sets` to read `lines`, and a
        // shorter list of lines would be read past its end.
        ASSERT_EQ(r.sets.size(), size_t(r.lines.size()));
        // `sets` and `lines` must describe the same ranking in the same order. Each line is built
        // again from its set's count and text, with the width taken from the first set, which has
        // the highest count.
        for (size_t i = 0; i < r.sets.size(); ++i)
            EXPECT_EQ(TopSetsLine(r.sets[i].count, int(QString::number(r.sets[0].count).size()), r.sets[i].setText),
                      r.lines[int(i)]);
    }
    // The plain counter agrees on every rule.
    EXPECT_EQ(plain::topSets(g.draws, g.k, g.top, g.shape), g.expected);
}

TEST(TopSetsRanking, EqualCountsListTheGreaterSetTextFirstAndCountsArePadded)
{
    const GameShape lotto = shape(1, 49, 6);
    // Twelve draws of one pair and seven of another give counts with different numbers of digits,
    // so the 7 has to be padded to "07". For k = 1 they also give two ties, 1 with 2 and 3 with 4,
    // and a top of 3 cuts through the second one, leaving out 03.
    std::vector<TSmallIntArray> padded;
    for (int i = 0; i < 12; ++i)
        padded.push_back(numbers({1, 2}));
    for (int i = 0; i < 7; ++i)
        padded.push_back(numbers({3, 4}));
    // For k = 3 these four draws hold three different sets, 01,02,03 twice and the other two once,
    // so a top of 10 returns three lines.
    const std::vector<TSmallIntArray> ties = {numbers({1, 2, 3}), numbers({1, 2, 4}), numbers({2, 3, 4}),
                                              numbers({1, 2, 3})};
    // In the digit game the three draws hold eight different pairs of column numbers, {3,15} twice
    // and the others once. The top of 8 takes them all, and "3,5" appears on two lines that must
    // not be added together.
    const Golden cases[] = {
        // Pairs: 12 and 23 three times, 24 and 13 twice, 14 and 34 once; the top four cut through no tie.
        {"ties by set text", lotto, ties, 2, 4, lines({"3  :  02,03", "3  :  01,02", "2  :  02,04", "2  :  01,03"})},
        // The cut falls inside a tie: the greater texts stay.
        {"cut inside a tie", lotto, ties, 2, 3, lines({"3  :  02,03", "3  :  01,02", "2  :  02,04"})},
        {"a top count beyond the sets", lotto, ties, 3, 10,
         lines({"2  :  01,02,03", "1  :  02,03,04", "1  :  01,02,04"})},
        {"padded to the largest count", lotto, padded, 2, 10, lines({"12  :  01,02", "07  :  03,04"})},
        {"single numbers", lotto, padded, 1, 3, lines({"12  :  02", "12  :  01", "07  :  04"})},
        {"a draw with fewer numbers than k adds nothing", lotto, {numbers({5, 6}), numbers({1, 2, 3}), {}}, 3, 5,
         lines({"1  :  01,02,03"})},
        // 100 is written "00", so {5, 100} sorts below {5, 6}.
        {"100 as 00", shape(1, 100, 5), {numbers({5, 6}), numbers({5, 100})}, 1, 5,
         lines({"2  :  05", "1  :  06", "1  :  00"})},
        {"100 as 00, pairs", shape(1, 100, 5), {numbers({5, 6}), numbers({5, 100})}, 2, 5,
         lines({"1  :  05,06", "1  :  05,00"})},
        // Pick 3: column numbers counted, digits shown; {3, 15} and {3, 25} are different sets that read "3,5".
        {"digit game", shape(0, 9, 3, true), {numbers({3, 15, 27}), numbers({3, 15, 20}), numbers({3, 11, 25})}, 2, 8,
         lines({"2  :  3,5", "1  :  5,7", "1  :  5,0", "1  :  3,7", "1  :  3,5", "1  :  3,1", "1  :  3,0",
                "1  :  1,5"})},
    };
    for (const Golden& g : cases)
        checkGolden(g);
}

TEST(TopSetsRanking, LargeDrawsCountOnlySetsTheyShareAndMixWithSmallDraws)
{
    const GameShape keno = shape(1, 80, 10);
    // Each of the draws l1 to l4 has exactly 20 numbers, the smallest size treated as large. The
    // case with 1 to 19 covers the other side of that limit. l3 reaches 20 by joining the sixteen
    // numbers 41 to 56 with 16 to 19.
    const TSmallIntArray l1 = range(1, 20);                          // holds 16..19
    const TSmallIntArray l2 = range(16, 35);                         // shares 16..20 with l1
    const TSmallIntArray l3 = range(41, 56, {16, 17, 18, 19});       // shares 16..19 with both
    const TSmallIntArray l4 = range(41, 60);                         // shares nothing with l1
    // The two small draws have only 16 to 19 in common, so for k = 4 that is the one set they can
    // both add to. Each also has two numbers of its own, which make sets with a count of one.
    const TSmallIntArray s1 = numbers({16, 17, 18, 19, 60, 70});
    const TSmallIntArray s2 = numbers({16, 17, 18, 19, 61, 71});
    // The common numbers of l1 and l2 are 16 to 20, which hold five sets of 4. With s1, s2, l1 and
    // l2 together, 16,17,18,19 reaches 2 + 2 = 4. Without l2 the set is in one large draw, which
    // then adds nothing, and the count stays at 2.
    const Golden cases[] = {
        {"a single large draw counts nothing", keno, {l1}, 4, 10, {}},
        {"with k = 3 a large draw is listed directly", keno, {l1}, 3, 3,
         lines({"1  :  18,19,20", "1  :  17,19,20", "1  :  17,18,20"})},
        {"19 numbers are not a large draw", keno, {range(1, 19)}, 4, 1, lines({"1  :  16,17,18,19"})},
        {"two large draws: the sets of their common numbers, twice each", keno, {l1, l2}, 4, 10,
         lines({"2  :  17,18,19,20", "2  :  16,18,19,20", "2  :  16,17,19,20", "2  :  16,17,18,20",
                "2  :  16,17,18,19"})},
        {"a set in three large draws counts three times", keno, {l1, l2, l3}, 4, 2,
         lines({"3  :  16,17,18,19", "2  :  17,18,19,20"})},
        {"small draws count, the one large draw holding the set does not", keno, {s1, l1, l4, s2}, 4, 1,
         lines({"2  :  16,17,18,19"})},
        {"small draws and two large draws holding the set", keno, {s1, l1, l4, s2, l2}, 4, 2,
         lines({"4  :  16,17,18,19", "2  :  17,18,19,20"})},
    };
    for (const Golden& g : cases)
        checkGolden(g);
}

TEST(TopSetsRanking, NothingToCountGivesAnEmptyResult)
{
    const GameShape lotto = shape(1, 49, 6);
    // Six numbers, so k = 7 finds no draw big enough. The case k = 16 has a draw of 19 instead:
    // there it is the limit on k that leaves the result empty, not the size of the draw.
    const std::vector<TSmallIntArray> draws = {numbers({1, 2, 3, 4, 5, 6})};
    struct Case {
        const char* what;
        std::vector<TSmallIntArray> draws;
        int k;
        int top;
    };
    const Case cases[] = {
        {"k = 0", draws, 0, 10},          {"k = 16", {range(1, 19)}, 16, 10}, {"top count 0", draws, 2, 0},
        {"no draws", {}, 2, 10},          {"k above every draw", draws, 7, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TopSetsResult r = FindTopSets(c.draws, c.k, c.top, lotto);
        EXPECT_TRUE(r.lines.isEmpty()) << joined(r.lines);
        EXPECT_TRUE(r.sets.empty());
        // A k or a top count out of range is answered with an empty result and is not reported as
        // an error.
        EXPECT_TRUE(r.error.isEmpty());
    }
}

// ---------------------------------------------------------------- the fast engine against the plain counter

TEST(TopSetsEngine, RanksLikeThePlainCounterOnRandomHistories)
{
    // One sort of history. k is taken from minK to maxK and the number of draws from 0 to
    // maxDraws, ends included; `draw` makes one draw from the generator it is given.
    struct Kind {
        const char* name;
        GameShape shape;
        int minK;
        int maxK;
        int maxDraws;
        std::function<TSmallIntArray(std::mt19937&)> draw;
    };
    // The kind with 20 of 28 makes sure that large draws share sets: two such draws have at least
    // 20 + 20 - 28 = 12 numbers in common, hence at least 495 sets of 4. With 20 of 40 the common
    // part may be much smaller.
    const Kind kinds[] = {
        {"6 of 49", shape(1, 49, 6), 1, 6, 80, [](std::mt19937& r) { return randomDraw(r, 6, 1, 49); }},
        {"3 of 9", shape(1, 9, 3), 1, 3, 40, [](std::mt19937& r) { return randomDraw(r, 3, 1, 9); }},
        {"20 of 40", shape(1, 40, 10), 1, 5, 8, [](std::mt19937& r) { return randomDraw(r, 20, 1, 40); }},
        {"sets of 4 and 5 in 20 of 28", shape(1, 28, 10), 4, 5, 6,
         [](std::mt19937& r) { return randomDraw(r, 20, 1, 28); }},
        {"small and large draws", shape(1, 30, 6), 1, 5, 10,
         [](std::mt19937& r) {
             // About seven draws in ten get 3 to 9 numbers and the others 20 to 24, so one history
             // puts both treatments of a draw into the same ranking.
             const int n = r() % 10 < 7 ? 3 + int(r() % 7) : 20 + int(r() % 5);
             return randomDraw(r, n, 1, 30);
         }},
        {"100 numbers", shape(1, 100, 5), 1, 3, 30, [](std::mt19937& r) { return randomDraw(r, 5, 92, 100); }},
        {"Pick 4", shape(0, 9, 4, true), 1, 4, 40,
         [](std::mt19937& r) {
             // Each column has its own ten numbers: digit 3 in the third column is 3 + 10 * 2 =
             // 23. Equal digits in different columns thus remain different numbers.
             TSmallIntArray d;
             for (int c = 0; c < 4; ++c)
                 d.Add(int(r() % 10) + 10 * c);
             return d;
         }},
        {"odd numbers only", shape(1, 99, 6), 1, 4, 40,
         [](std::mt19937& r) {
             // 2v - 1 turns 1 to 49 into the odd numbers 1 to 97, so every even number in between
             // is a gap that no draw fills.
             TSmallIntArray d = randomDraw(r, 6, 1, 49);
             TSmallIntArray odd = TSmallIntArray::sortedList();
             for (int v : d)
                 odd.Add(2 * v - 1);
             return odd;
         }},
        {"40 to 80", shape(1, 80, 8), 1, 3, 60, [](std::mt19937& r) { return randomDraw(r, 8, 40, 80); }},
        {"numbers past 127", shape(1, 300, 5), 1, 3, 30, [](std::mt19937& r) { return randomDraw(r, 5, 120, 180); }},
        {"unsorted with repeats", shape(1, 20, 5, false, true), 1, 5, 12,
         [](std::mt19937& r) {
             // Makes 5 to 22 picks from 20 numbers, in no order. Picks may repeat, and with 21 or
             // 22 of them at least one must.
             TSmallIntArray d;
             const int n = 5 + int(r() % 18);
             for (int i = 0; i < n; ++i)
                 d.Add(1 + int(r() % 20));
             return d;
         }},
    };
    using C = TopSetsTuning::Counting;
    using L = TopSetsTuning::Large;
    // The fields are threads, memory budget, counting and large draws. A budget of 0 is a mark for
    // this test, replaced before the call by one worked out from the history.
    const TopSetsTuning tunings[] = {
        {},
        {3, qint64(512) << 20, C::Dense, L::EachDraw},
        {4, 0, C::Dense, L::EachDraw},   // budget set per case: one array, each thread a range of it
        {2, qint64(512) << 20, C::Hashed, L::EachDraw},
        {3, 1024, C::Hashed, L::EachDraw},   // many ranges
        {2, qint64(512) << 20, C::Auto, L::Pairs},
        {1, 4096, C::Hashed, L::Pairs},
        {4, qint64(512) << 20, C::Dense, L::Pairs},
    };
    std::map<std::string, int> paths;
    // The seed is fixed, so a history that fails comes back under the same number on the next run.
    std::mt19937 rng(19);
    for (int i = 0; i < 200; ++i) {
        const Kind& kind = kinds[i % std::size(kinds)];
        // The remainder picks the kind and the quotient the tuning, so 11 kinds and 8 tunings meet
        // in all 88 combinations within the first 88 histories. History 25, for example, takes
        // kind 3 with tuning 2. The tuning is a copy, since its budget may be changed below.
        TopSetsTuning tuning = tunings[(i / std::size(kinds)) % std::size(tunings)];
        const int count = int(rng() % unsigned(kind.maxDraws + 1));
        std::vector<TSmallIntArray> draws;
        for (int d = 0; d < count; ++d)
            draws.push_back(kind.draw(rng));
        const int k = kind.minK + int(rng() % unsigned(kind.maxK - kind.minK + 1));
        const int top = 1 + int(rng() % 25);
        // Works out how many sets of k the numbers in use can form and allows 8 for each of them,
        // with 1024 as the least. 49 numbers with k = 3 form 18,424 sets and get 147,392; 9
        // numbers form 84, and 672 is raised to 1024.
        if (tuning.memoryBudget == 0) {
            std::vector<int> values;
            for (const TSmallIntArray& d : draws)
                for (int v : d)
                    values.push_back(v);
            std::sort(values.begin(), values.end());
            // The vector is not shortened; only the distance to the end of the distinct part is
            // needed. An empty history gives 0.
            const long universe = std::unique(values.begin(), values.end()) - values.begin();
            double ranks = 1;
            // Multiplying before dividing keeps each step a whole number: for 9 and k = 3 it goes
            // 9, 36, 84. With fewer numbers than k one factor is zero, and the budget falls back
            // to its minimum.
            for (int j = 0; j < k; ++j)
                ranks = ranks * double(universe - j) / double(j + 1);
            tuning.memoryBudget = std::max<qint64>(1024, qint64(ranks) * 8);
        }
        SCOPED_TRACE(testing::Message() << "history " << i << " (" << kind.name << "), " << count << " draws, k "
                                        << k << ", top " << top);
        const TopSetsResult r = FindTopSets(draws, k, top, kind.shape, nullptr, nullptr, tuning);
        ASSERT_EQ(r.lines, plain::topSets(draws, k, top, kind.shape)) << joined(r.lines);
        // An empty ranking is compared like the others but says little about a way of counting, so
        // it is left out of the tally below.
        if (r.lines.isEmpty())
            continue;
        const TopSetsStats& s = r.stats;
        // Notes which way the engine went, as reported in its statistics. More than four ranges
        // per thread are taken as a split made for the memory budget.
        ++paths[s.dense ? (s.threadArrays ? "dense, an array per thread" : "dense, ranges in one array")
                        : (s.ranges > 4 * s.threads ? "hashed, ranges for the memory" : "hashed")];
        // How large draws are treated matters only when two or more can share a set, so histories
        // with fewer are not tallied as "each large draw".
        if (s.pairwise)
            ++paths["pairs of large draws"];
        else if (s.largeDraws >= 2)
            ++paths["each large draw"];
    }
    // Equal results would prove little if the histories missed one of the ways, so each must have
    // been taken at least three times. A way not met at all is read from the map as 0 and fails
    // here.
    for (const char* path : {"dense, an array per thread", "dense, ranges in one array", "hashed",
                             "hashed, ranges for the memory", "pairs of large draws", "each large draw"})
        EXPECT_GE(paths[path], 3) << path;
}

TEST(TopSetsEngine, RanksARealSixOfFortyNineHistoryLikeThePlainCounter)
{
    const GameShape lotto = shape(1, 49, 6);
    for (bool bonus : {false, true}) {
        const std::vector<TSmallIntArray> draws = lotto649Draws(bonus);
        // Both counters would also agree on an empty or shortened history, so the number of draws
        // is settled before the comparison.
        ASSERT_EQ(draws.size(), 3622u);
        for (int k : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "k " << k << (bonus ? " with the bonus" : ""));
            const TopSetsResult r = FindTopSets(draws, k, 20, lotto);
            EXPECT_EQ(r.lines, plain::topSets(draws, k, 20, lotto)) << joined(r.lines);
            EXPECT_EQ(r.lines.size(), 20);
        }
    }
}

TEST(TopSetsEngine, ManyThreadsOnFewDrawsCountLikeOneThread)
{
    // More threads than blocks of draws or of ranks: threads that find the work taken must add nothing and lose
    // nothing, through the large draws' pass and the small draws' after it.
    std::mt19937 rng(44);
    const GameShape game = shape(1, 30, 6);
    using C = TopSetsTuning::Counting;
    using L = TopSetsTuning::Large;
    for (int round = 0; round < 12; ++round) {
        std::vector<TSmallIntArray> draws;
        const int count = 1 + int(rng() % 40);
        for (int d = 0; d < count; ++d)
            draws.push_back(randomDraw(rng, d % 4 == 0 ? 20 : 6, 1, 30));
        // Twelve rounds give each k from 2 to 5 three times. With k = 2 and 3 the draws of 20 are
        // listed like the small ones; k = 4 and 5 bring in the pass for large draws. As the parity
        // of the round also picks the treatment, k = 4 goes with EachDraw and k = 5 with Pairs.
        const int k = 2 + round % 4;
        const TopSetsTuning tuning{16, qint64(512) << 20, C::Dense, round % 2 ? L::Pairs : L::EachDraw};
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << count << " draws, k " << k);
        const TopSetsResult r = FindTopSets(draws, k, 15, game, nullptr, nullptr, tuning);
        // Equal lines alone would not show that the threads had arrays of their own, which is the
        // case this test is about.
        EXPECT_TRUE(r.stats.threadArrays);
        EXPECT_EQ(r.lines, plain::topSets(draws, k, 15, game)) << joined(r.lines);
    }

    // Histories long enough to be read in several blocks by several threads: numbers with gaps between them, and
    // numbers from 1 without.
    for (const bool odd : {true, false}) {
        std::vector<TSmallIntArray> draws;
        for (int d = 0; d < 9000; ++d) {
            TSmallIntArray draw = randomDraw(rng, 6, 1, 30);
            if (odd) {
                TSmallIntArray spread = TSmallIntArray::sortedList();
                for (int v : draw)
                    spread.Add(2 * v - 1);
                draw = spread;
            }
            draws.push_back(draw);
        }
        const TopSetsTuning tuning{3, qint64(512) << 20, C::Dense, L::Auto};
        SCOPED_TRACE(odd ? "odd numbers" : "numbers from 1");
        EXPECT_EQ(FindTopSets(draws, 2, 12, game, nullptr, nullptr, tuning).lines, plain::topSets(draws, 2, 12, game));
    }
}

TEST(TopSetsEngine, SetsOfUpToThreeOnOneThreadCountLikeThePlainCounterAndLikeThreads)
{
    // One thread counts sets of 1 to 3 straight from each draw's numbers; threads go through the draws' indexes.
    // Histories of odd shapes: gaps, both halves of 0..127, draws of differing sizes (fewer numbers than k, 20 and
    // more), repeats, unsorted lists, a bonus number, Pick 3 digits, and numbers past 127 now and then.
    struct Kind {
        const char* name;
        GameShape shape;
        std::function<TSmallIntArray(std::mt19937&)> draw;
    };
    // The last kind draws from 100 to 127 and, about once in eight draws, from 100 to 140, so most
    // draws stay within 127 while a history may still hold a few numbers beyond it.
    const Kind kinds[] = {
        {"6 of 49 and a bonus", shape(1, 49, 6),
         [](std::mt19937& r) {
             TSmallIntArray d = randomDraw(r, 7, 1, 49);
             d.Add(1 + int(r() % 49));   // a bonus may repeat a number
             return d;
         }},
        {"0 to 127 with gaps", shape(0, 127, 6),
         [](std::mt19937& r) {
             // 0 stays 0 and the others become 3v + 1, so 1, 2 and 42 turn into 4, 7 and 127: both
             // ends of the range can occur, with gaps between. A draw has 0 to 8 numbers and may
             // be too short for k.
             TSmallIntArray d = TSmallIntArray::sortedList();
             for (int v : randomDraw(r, int(r() % 9), 0, 42))
                 d.Add(3 * v + 1 > 127 ? 127 : v == 0 ? 0 : 3 * v + 1);
             return d;
         }},
        {"sizes 0 to 25 with repeats", shape(1, 60, 6, false, true),
         [](std::mt19937& r) {
             // The numbers 55 to 74 lie on both sides of 64, the middle of 0..127. Up to 25 picks
             // from these 20 values bring repeats and draws of 20 or more, which k up to 3 still
             // lists directly.
             TSmallIntArray d;
             const int n = int(r() % 26);
             for (int i = 0; i < n; ++i)
                 d.Add(55 + int(r() % 20));
             return d;
         }},
        {"Pick 3", shape(0, 9, 3, true),
         [](std::mt19937& r) {
             TSmallIntArray d;
             for (int c = 0; c < 3; ++c)
                 d.Add(int(r() % 10) + 10 * c);
             return d;
         }},
        {"now and then past 127", shape(1, 200, 5),
         [](std::mt19937& r) { return randomDraw(r, 5, 100, r() % 8 == 0 ? 140 : 127); }},
    };
    std::mt19937 rng(23);
    int oneThread = 0;
    for (int i = 0; i < 150; ++i) {
        const Kind& kind = kinds[size_t(i) % std::size(kinds)];
        const int count = int(rng() % 120);
        std::vector<TSmallIntArray> draws;
        for (int d = 0; d < count; ++d)
            draws.push_back(kind.draw(rng));
        const int k = 1 + int(rng() % 3);
        const int top = 1 + int(rng() % 30);
        SCOPED_TRACE(testing::Message() << "history " << i << " (" << kind.name << "), " << count << " draws, k "
                                        << k << ", top " << top);
        // Only the number of threads is set, so the engine picks the way of counting itself; its
        // statistics are looked at below.
        TopSetsTuning one;
        one.threads = 1;
        const TopSetsResult r = FindTopSets(draws, k, top, kind.shape, nullptr, nullptr, one);
        ASSERT_EQ(r.lines, plain::topSets(draws, k, top, kind.shape)) << joined(r.lines);
        TopSetsTuning threads;
        threads.threads = 3;
        threads.counting = TopSetsTuning::Counting::Dense;
        EXPECT_EQ(FindTopSets(draws, k, top, kind.shape, nullptr, nullptr, threads).lines, r.lines);
        // Adds 1 when the run reports one thread counting in an array. At least 100 of the 150
        // histories must do so, or the comparisons would say little about that way.
        oneThread += r.stats.threads == 1 && r.stats.threadArrays;
    }
    EXPECT_GE(oneThread, 100);

    // Stopped on the way: the newest draws counted, each count at most the full one, and the progress complete.
    const GameShape lotto = shape(1, 49, 6);
    // 300,000 draws hold 6,000,000 sets of 3, spread over the 18,424 possible ones, which is about
    // 326 for each. That leaves plenty of room between a partial count and the full one.
    std::vector<TSmallIntArray> many;
    for (int d = 0; d < 300000; ++d)
        many.push_back(randomDraw(rng, 6, 1, 49));
    TopSetsTuning one;
    one.threads = 1;
    const TopSetsResult full = FindTopSets(many, 3, 100, lotto, nullptr, nullptr, one);
    std::map<QString, int> fullCount;
    for (const TopSet& s : full.sets)
        fullCount[s.setText] = s.count;
    std::atomic<bool> stop{false};
    TopSetsProgress progress;
    stopAfter(progress, stop, 2000);
    const TopSetsResult r = FindTopSets(many, 3, 100, lotto, &stop, &progress, one);
    EXPECT_TRUE(r.stopped);
    ASSERT_FALSE(r.sets.empty());
    EXPECT_LT(r.sets.front().count, full.sets.front().count);
    for (const TopSet& s : r.sets) {
        // Both rankings are cut at 100 lines, so a set high up in the partial count may be missing
        // from the full list. Only sets found in both can be compared.
        const auto it = fullCount.find(s.setText);
        if (it != fullCount.end()) {
            EXPECT_LE(s.count, it->second) << s.setText.toStdString();
        }
    }
    // A stopped search also brings its progress to the total, so a reader waiting for the end is
    // not left short of it.
    EXPECT_EQ(progress.done.load(), progress.total.load());
}

// ---------------------------------------------------------------- stopping and progress

TEST(TopSetsEngine, StoppingGivesTheSetsCountedSoFar)
{
    const std::vector<TSmallIntArray> draws = kenoDraws(400, 7);
    const GameShape keno = shape(1, 80, 10);
    // Stopped before it starts: nothing counted.
    const std::atomic<bool> early{true};
    TopSetsResult r = FindTopSets(draws, 3, 10, keno, &early);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.lines.isEmpty()) << joined(r.lines);

    // Stopped on the way: a ranking of part of the draws, each count at most the full one.
    const TopSetsResult full = FindTopSets(draws, 5, 400, keno);
    std::map<QString, int> fullCount;
    for (const TopSet& s : full.sets)
        fullCount[s.setText] = s.count;
    std::atomic<bool> stop{false};
    TopSetsProgress progress;
    // Settings that split the work into many ranges, so that a stop after some of them leaves sets
    // fully counted and others not counted at all. This differs from the array counting further
    // down, where a stop leaves draws out.
    TopSetsTuning slow;
    slow.threads = 2;
    slow.counting = TopSetsTuning::Counting::Hashed;
    slow.large = TopSetsTuning::Large::EachDraw;
    slow.memoryBudget = 1 << 20;   // hundreds of ranges
    stopAfter(progress, stop, 1200);   // a few ranges of the sets fully counted
    r = FindTopSets(draws, 5, 400, keno, &stop, &progress, slow);
    EXPECT_TRUE(r.stopped);
    // With two threads this asks for more than eight ranges. With few of them, the stop might come
    // too late to leave any uncounted.
    EXPECT_GT(r.stats.ranges, 4 * r.stats.threads);
    ASSERT_FALSE(r.sets.empty());
    EXPECT_NE(r.lines, full.lines);   // a few of hundreds of ranges counted
    for (size_t i = 0; i < r.sets.size(); ++i) {
        // A partial ranking must be in order too: each count is at most the one before it.
        if (i > 0) {
            EXPECT_GE(r.sets[i - 1].count, r.sets[i].count);
        }
        EXPECT_GE(r.sets[i].count, 2);   // only sets of two large draws count
        const auto it = fullCount.find(r.sets[i].setText);
        if (it != fullCount.end()) {
            EXPECT_LE(r.sets[i].count, it->second) << r.sets[i].setText.toStdString();
        }
    }
    EXPECT_EQ(progress.done.load(), progress.total.load());

    // Stopped while threads count in arrays of their own: every thread gives up its draws and the call returns.
    const std::vector<TSmallIntArray> many = kenoDraws(3000, 9);
    std::atomic<bool> halt{false};
    TopSetsProgress counted;
    TopSetsTuning dense;
    dense.threads = 4;
    dense.counting = TopSetsTuning::Counting::Dense;
    stopAfter(counted, halt, 200);
    r = FindTopSets(many, 3, 10, keno, &halt, &counted, dense);
    EXPECT_TRUE(r.stopped);
    EXPECT_TRUE(r.stats.threadArrays);
    // front() of an empty vector is undefined, so the next check may run only when something was
    // counted.
    ASSERT_FALSE(r.sets.empty());
    EXPECT_LT(r.sets.front().count, FindTopSets(many, 3, 10, keno).sets.front().count);   // some of the draws
    EXPECT_EQ(counted.done.load(), counted.total.load());
}

TEST(TopSetsEngine, ProgressRunsFromZeroToItsTotal)
{
    const std::vector<TSmallIntArray> draws = kenoDraws(1000, 11);
    TopSetsProgress progress;
    // What a reader of the progress may see while the search runs: every value it passes through (one counting
    // thread), not only those a watching thread happens to catch.
    std::vector<std::pair<qint64, qint64>> seen;   // done, total
    // The total is read at each report and stored beside the step, so every pair shows what a
    // reader could have seen at that moment.
    progress.advanced = [&](qint64 done) { seen.emplace_back(done, progress.total.load()); };
    TopSetsTuning tuning;
    // The callback appends to a plain vector without a lock. That works because one counting
    // thread makes the reports; several could append at the same time.
    tuning.threads = 1;
    const TopSetsResult r = FindTopSets(draws, 4, 10, shape(1, 80, 10), nullptr, &progress, tuning);
    EXPECT_FALSE(r.stopped);
    EXPECT_EQ(r.lines.size(), 10);
    EXPECT_EQ(progress.done.load(), progress.total.load());
    EXPECT_GE(progress.total.load(), 300);
    // Looks for a report strictly between start and end. A search that jumped from 0 to its total
    // would pass the checks on the final values but fail this one.
    const bool sawMiddle = std::any_of(seen.begin(), seen.end(), [](const std::pair<qint64, qint64>& s) {
        return s.second > 1 && s.first > 0 && s.first < s.second;
    });
    EXPECT_TRUE(sawMiddle);
}

// ---------------------------------------------------------------- lines, chart data, draws with their bonus

TEST(TopSetsLines, SplitAndChartBarsSkipLinesWithoutACount)
{
    struct Case {
        QString line;
        bool ok;
        QString set;
        int count;
    };
    const Case cases[] = {
        {QStringLiteral("07  :  01,02"), true, QStringLiteral("01,02"), 7},
        {QStringLiteral("12  :  3,5,7"), true, QStringLiteral("3,5,7"), 12},
        {QStringLiteral("01,02"), false, {}, 0},
        {QStringLiteral("xx  :  01,02"), false, {}, 0},
        {QString(), false, {}, 0},
    };
    QStringList all;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        QString set;
        int count = 0;
        // The set and the count are compared only after a successful split; for a refused line
        // nothing is expected of them.
        EXPECT_EQ(SplitTopSetsLine(c.line, set, count), c.ok);
        if (c.ok) {
            EXPECT_EQ(set, c.set);
            EXPECT_EQ(count, c.count);
        }
        all << c.line;
    }
    // Five lines from the cases and one more go in, and the three without a readable count drop
    // out. The remaining bars keep the order of the lines.
    const ChartSeries bars = SetsChartBars(all + lines({"3  :  01,02,03,04"}));
    ASSERT_EQ(bars.Count(), 3);
    EXPECT_EQ(bars.Point(0).label, QStringLiteral("01,02"));
    EXPECT_EQ(bars.Point(0).value, 7);
    // The colour goes by the length of the set text: "01,02" and "3,5,7" both have five
    // characters, "01,02,03" has eight and "01,02,03,04" eleven.
    EXPECT_EQ(bars.Point(0).colour, ChartColour::PairBar);
    EXPECT_EQ(bars.Point(1).colour, ChartColour::PairBar);   // by its length: a Pick 3 triple reads like a pair
    EXPECT_EQ(bars.Point(2).colour, ChartColour::clGray);
    EXPECT_EQ(SetsBarColour(QStringLiteral("01,02,03")), ChartColour::clOlive);

    EXPECT_EQ(TopSetsLine(7, 2, QStringLiteral("01,02")), QStringLiteral("07  :  01,02"));
    // The width is a minimum: 123 keeps its three digits although 2 were asked for.
    EXPECT_EQ(TopSetsLine(123, 2, QStringLiteral("01")), QStringLiteral("123  :  01"));
}

TEST(TopSetsLines, ChartTitleTakesKFromTheFieldName)
{
    // A name without a number after the words, or an empty one, gives 0. The check after the loop
    // takes a name made by TopSetsFieldName back to its k, so the two functions must agree on the
    // wording.
    const std::pair<const char*, int> cases[] = {
        {"TOP SETS OF 4", 4}, {"TOP SETS OF 12", 12}, {"TOP SETS OF", 0}, {"", 0}};
    for (const auto& [name, k] : cases)
        EXPECT_EQ(SetsChartK(QString::fromLatin1(name)), k) << name;
    EXPECT_EQ(SetsChartK(TopSetsFieldName(7)), 7);
    EXPECT_EQ(SetsChartTitle(10, 3), QStringLiteral("Top 10 Number Sets Drawn - (Sets of 3)"));
}

TEST(TopSetsLines, TheBonusNumbersJoinTheDrawsWhenAsked)
{
    DrawWindow window;
    TSmallIntArray first = TSmallIntArray::sortedList();
    for (int v : {1, 2, 3})
        first.Add(v);
    // The first draw has a bonus number and the second has none, so the second must come out the
    // same whether or not the bonus is asked for.
    window.push_back(AnalysisDraw{QString(), first, numbers({9})});
    window.push_back(AnalysisDraw{QString(), numbers({4, 5}), {}});
    const std::vector<TSmallIntArray> without = TopSetsDraws(window, false);
    const std::vector<TSmallIntArray> with = TopSetsDraws(window, true);
    ASSERT_EQ(with.size(), 2u);
    EXPECT_EQ(without[0].toVector(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(with[0].toVector(), (std::vector<int>{1, 2, 3, 9}));
    EXPECT_EQ(with[1].toVector(), (std::vector<int>{4, 5}));
    const TopSetsResult r = FindTopSets(with, 1, 10, shape(1, 49, 6));
    // 9 occurs only as a bonus number, so this line can appear only if the joined number is really
    // counted.
    EXPECT_TRUE(r.lines.contains(QStringLiteral("1  :  09")));
}

}
