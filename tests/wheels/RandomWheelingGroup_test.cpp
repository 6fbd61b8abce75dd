// The abbreviated tab's random wheeling group: its size rule and the games too small for it.
#include "common/platform/Random.h"
#include "wheels/RandomSystem.h"

#include <gtest/gtest.h>
#include <set>

TEST(RandomWheelingGroup, SizeRunsFromOneAndAHalfPickSizesToBelowHalfTheHighestNumber)
{
    struct Game {
        int pick, low, high;
        int least, most;   // the group's size range
    };
    // 6 of 49: 9 to 23 (the count is drawn below 24); 5 of 39: 7 to 18; 3 of 0..10: 4 only; 7 of 100: 10 to 49.
    for (const Game g : {Game{6, 1, 49, 9, 23}, Game{5, 1, 39, 7, 18}, Game{3, 0, 10, 4, 4}, Game{7, 1, 100, 10, 49}}) {
        SCOPED_TRACE(testing::Message() << "pick " << g.pick << " of " << g.high);
        SeedRandom(51);
        std::set<int> sizes;
        for (int call = 0; call < 2000; ++call) {
            TSmallIntArray group;
            ASSERT_TRUE(RandomWheelingGroup(g.pick, g.low, g.high, group));
            ASSERT_GE(group.Count(), g.least);
            ASSERT_LE(group.Count(), g.most);
            sizes.insert(group.Count());
            std::set<int> distinct;
            for (int n : group) {
                EXPECT_GE(n, g.low);
                EXPECT_LE(n, g.high);
                distinct.insert(n);
            }
            EXPECT_EQ(int(distinct.size()), group.Count());
        }
        // Every size of the range comes up.
        EXPECT_EQ(*sizes.begin(), g.least);
        EXPECT_EQ(*sizes.rbegin(), g.most);
        EXPECT_EQ(int(sizes.size()), g.most - g.least + 1);
    }
}

TEST(RandomWheelingGroup, AGameWhoseHalfIsNotAboveTheLeastCountGetsNone)
{
    // 6 of 17: counts below 8, but 9 needed; 6 of 18: below 9; 3 of 9: below 4, 4 needed.
    for (auto [pick, high] : {std::pair{6, 17}, std::pair{6, 18}, std::pair{3, 9}}) {
        SCOPED_TRACE(testing::Message() << "pick " << pick << " of " << high);
        TSmallIntArray group{1, 2};
        EXPECT_FALSE(RandomWheelingGroup(pick, 1, high, group));
        EXPECT_TRUE(group.IsEmpty());
    }
    // 6 of 20: below 10, so a group of exactly 9.
    TSmallIntArray group;
    ASSERT_TRUE(RandomWheelingGroup(6, 1, 20, group));
    EXPECT_EQ(group.Count(), 9);
    EXPECT_EQ(RandomWheelingGroupTooSmallText(6, 17),
              QStringLiteral("This game has too few numbers for a random wheeling system: its group holds at least 9 "
                             "numbers and fewer than half the highest number (17)."));
}
