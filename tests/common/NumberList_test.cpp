#include "common/NumberList.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <random>
#include <vector>

// Lists live in the object up to InlineCapacity values and on the heap beyond; every operation must give the
// same values whichever side of that line a list starts or ends on.
namespace {
constexpr int Inline = TSmallIntArray::InlineCapacity;

std::vector<int> v(const TSmallIntArray& a) { return a.toVector(); }

TSmallIntArray unsortedOf(int count, int first = 1)
{
    TSmallIntArray a;
    for (int i = 0; i < count; ++i)
        a.Add(first + i);
    return a;
}

// What Add does, written out on a plain vector: the model the list must follow.
struct Model {
    std::vector<int> values;
    bool sorted = false;
    TDuplicates duplicates = TDuplicates::dupIgnore;

    int add(int x)
    {
        if (!sorted) {
            values.push_back(x);
            return int(values.size()) - 1;
        }
        auto at = std::lower_bound(values.begin(), values.end(), x);
        if (at != values.end() && *at == x) {
            if (duplicates == TDuplicates::dupIgnore)
                return -1;
            if (duplicates == TDuplicates::dupError)
                throw DuplicateNumberError();
            at = std::upper_bound(at, values.end(), x);
        }
        const int pos = int(at - values.begin());
        values.insert(at, x);
        return pos;
    }
};
}   // namespace

TEST(NumberList, CopiesAndMovesKeepValuesAndSwitchesOnBothSidesOfTheInlineLimit)
{
    for (int count : {0, 1, Inline - 1, Inline, Inline + 1, 3 * Inline}) {
        SCOPED_TRACE(count);
        TSmallIntArray source = unsortedOf(count);
        source.SetSorted(true);
        source.SetDuplicates(TDuplicates::dupAccept);
        const std::vector<int> expected = v(source);

        TSmallIntArray copy(source);
        EXPECT_EQ(v(copy), expected);
        EXPECT_TRUE(copy.Sorted());
        EXPECT_EQ(copy.Duplicates(), TDuplicates::dupAccept);
        copy.Add(1000);   // the copy owns its values
        EXPECT_EQ(v(source), expected);

        TSmallIntArray moved(std::move(copy));
        EXPECT_EQ(moved.Count(), count + 1);
        EXPECT_TRUE(copy.IsEmpty());   // NOLINT(bugprone-use-after-move): a moved-from list is empty and usable
        copy.Add(5);
        EXPECT_EQ(v(copy), std::vector<int>{5});

        // Assignments from and to lists of every size: small over large, large over small.
        for (int other : {0, Inline, 2 * Inline}) {
            TSmallIntArray target = unsortedOf(other, 500);
            target = source;
            EXPECT_EQ(v(target), expected);
            EXPECT_TRUE(target.Sorted());
            TSmallIntArray from = source;
            TSmallIntArray into = unsortedOf(other, 500);
            into = std::move(from);
            EXPECT_EQ(v(into), expected);
            EXPECT_TRUE(from.IsEmpty());   // NOLINT(bugprone-use-after-move)
            into.Add(1);
            EXPECT_EQ(into.Count(), count + 1);
        }
        TSmallIntArray& alias = source;
        source = alias;
        source = std::move(alias);
        EXPECT_EQ(v(source), expected);
    }
}

// Random adds, deletes and searches, sorted and unsorted, under every duplicate policy, across the inline limit.
TEST(NumberList, FollowsThePlainModelThroughGrowthDeletesAndDuplicates)
{
    std::mt19937 rng(20240611);
    for (bool sorted : {false, true}) {
        for (TDuplicates d : {TDuplicates::dupIgnore, TDuplicates::dupAccept, TDuplicates::dupError}) {
            SCOPED_TRACE(testing::Message() << "sorted " << sorted << ", policy " << int(d));
            TSmallIntArray list = sorted ? TSmallIntArray::sortedList(d) : TSmallIntArray();
            list.SetDuplicates(d);
            Model model{{}, sorted, d};
            for (int step = 0; step < 400; ++step) {
                const int x = int(rng() % 60);
                if (rng() % 5 == 0 && model.values.size() > 0) {
                    const int at = int(rng() % model.values.size());
                    list.Delete(at);
                    model.values.erase(model.values.begin() + at);
                } else {
                    int expected = 0;
                    bool threw = false;
                    try {
                        expected = model.add(x);
                    } catch (const DuplicateNumberError&) {
                        threw = true;
                    }
                    if (threw)
                        EXPECT_THROW(list.Add(x), DuplicateNumberError);
                    else
                        EXPECT_EQ(list.Add(x), expected);
                }
                ASSERT_EQ(v(list), model.values) << "step " << step;
                const int probe = int(rng() % 60);
                const auto at = std::find(model.values.begin(), model.values.end(), probe);
                EXPECT_EQ(list.Contains(probe), at != model.values.end());
            }
        }
    }
}

// AddRange is Add in turn, whether the values rise above the list (one copy) or not.
TEST(NumberList, AddRangeAddsAsAddDoes)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        const bool sorted = round % 3 != 0;
        const auto d = static_cast<TDuplicates>(round % 2);   // ignore or accept
        TSmallIntArray one = sorted ? TSmallIntArray::sortedList(d) : TSmallIntArray();
        TSmallIntArray range = one;
        const int held = int(rng() % (2 * Inline));
        for (int i = 0; i < held; ++i) {
            const int x = int(rng() % 100);
            one.Add(x);
            range.Add(x);
        }
        std::vector<TSmallIntArray::value_type> values(rng() % (2 * Inline));
        int next = int(rng() % 100);
        for (auto& x : values) {
            // Mostly rising, as numbers texts are; now and then a step back or a repeat.
            next += rng() % 6 == 0 ? -int(rng() % 5) : int(rng() % 4);
            x = static_cast<TSmallIntArray::value_type>(next);
        }
        for (auto x : values)
            one.Add(x);
        range.AddRange(values.data(), int(values.size()));
        ASSERT_EQ(v(range), v(one)) << "round " << round;
    }

    auto refuse = TSmallIntArray::sortedList(TDuplicates::dupError);
    const TSmallIntArray::value_type twice[] = {1, 2, 2, 3};
    EXPECT_THROW(refuse.AddRange(twice, 4), DuplicateNumberError);
    EXPECT_EQ(v(refuse), (std::vector<int>{1, 2}));
}

TEST(NumberList, SortingOnKeepsDuplicatesAndReserveKeepsValues)
{
    TSmallIntArray a;
    for (int i = 0; i < 3 * Inline; ++i)
        a.Add((i * 7) % 20);
    std::vector<int> expected = v(a);
    std::stable_sort(expected.begin(), expected.end());
    a.SetSorted(true);
    EXPECT_EQ(v(a), expected);
    a.Reserve(1000);
    EXPECT_EQ(v(a), expected);
    EXPECT_EQ(a.IndexOf(expected.back()), int(expected.size()) - 3);   // the first of its three
    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
    a.Add(4);
    EXPECT_EQ(v(a), std::vector<int>{4});
    EXPECT_TRUE(TSmallIntArray({1, 2}) == TSmallIntArray({1, 2}));
    EXPECT_FALSE(TSmallIntArray({1, 2}) == TSmallIntArray({1, 2, 3}));
    EXPECT_EQ(v(TSmallIntArray{9, -4, 300}), (std::vector<int>{9, -4, 300}));
}
