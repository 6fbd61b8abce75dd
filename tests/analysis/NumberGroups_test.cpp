/*
 * Checks how number groups are made, stored, repaired and accepted from typed rows. Default
 * set-ups are compared with worked examples and then swept over many game sizes. The storage tests
 * write settings first, read them back through ReadGroupSetup or LoadGroupSetup, and look at the
 * globals that loading fills. The remaining tests cover the text rows of the dialog, where bounds
 * are strings that may still be empty or out of range.
 */
#include "AnalysisFixtures.h"
#include "analysis/NumberGroups.h"
#include "LogCapture.h"

#include <gtest/gtest.h>
#include <utility>

using namespace AnalysisFixtures;

namespace {
using Ranges = std::vector<std::pair<int, int>>;

// Reduces a set-up to its bounds so that gtest can compare and print them; allowOverlap is dropped
// and has to be checked separately.
Ranges rangesOf(const GroupSetup& s)
{
    Ranges r;
    for (const NumberGroup& g : s.groups)
        r.emplace_back(g.min, g.max);
    return r;
}

// Takes the ranges as given, without validation, so tests can build overlapping or unordered
// set-ups.
GroupSetup setupOf(const Ranges& ranges, bool overlap = false)
{
    GroupSetup s;
    s.allowOverlap = overlap;
    for (auto [lo, hi] : ranges)
        s.groups.push_back({lo, hi});
    return s;
}
}

TEST(NumberGroups, DefaultGroupsKeepTheirWidthsAndStayValid)
{
    struct Case {
        int minValue, maxNumber, count;
        Ranges expected;
    };
    // In an even split the first groups take the remainder. 49 numbers in 8 groups are 6 each with
    // 1 over, so one group of 7 and seven of 6; 52 in 10 are 5 each with 2 over, so two groups of
    // 6 and eight of 5.
    const Case cases[] = {
        {1, 49, 5, {{1, 10}, {11, 20}, {21, 30}, {31, 40}, {41, 49}}},   // x = 9.8: width step 9
        {1, 45, 2, {{1, 22}, {23, 45}}},                                 // x = 22.5 rounds to 22: step 21
        {0, 29, 3, {{0, 9}, {10, 19}, {20, 29}}},                        // a Pick 3 game's columns
        {1, 10, 5, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}},
        // The width step would leave the last group empty (1-7 ... 43-49, 50-49): split evenly instead.
        {1, 49, 8, {{1, 7}, {8, 13}, {14, 19}, {20, 25}, {26, 31}, {32, 37}, {38, 43}, {44, 49}}},
        // ... or run past the highest number (49-54): likewise.
        {1, 52, 10, {{1, 6}, {7, 12}, {13, 17}, {18, 22}, {23, 27}, {28, 32}, {33, 37}, {38, 42}, {43, 47}, {48, 52}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minValue << ".." << c.maxNumber << " in " << c.count);
        EXPECT_EQ(rangesOf(DefaultGroupSetup(c.count, c.minValue, c.maxNumber)), c.expected);
    }

    // Every game size and every count the dialog offers gives groups that cover the numbers once, in order.
    for (int low = 0; low <= 1; ++low) {
        for (int high = 4; high <= 100; ++high) {
            for (int count = MinGroupCount; count <= MaxGroupsFor(high, true); ++count) {
                const GroupSetup s = DefaultGroupSetup(count, low, high);
                SCOPED_TRACE(testing::Message() << low << ".." << high << " in " << count);
                // Has to stop the test on a mismatch, because front(), back() and the indexing
                // below rely on the group count.
                ASSERT_EQ(s.count(), count);
                EXPECT_TRUE(GroupSetupProblem(s, low, high).isEmpty());
                EXPECT_EQ(s.groups.front().min, low);
                EXPECT_EQ(s.groups.back().max, high);
                // Together with the two end checks this proves full coverage: each group starts
                // one past the previous maximum, so there is neither a gap nor a shared number.
                for (int i = 1; i < count; ++i)
                    ASSERT_EQ(s.groups[size_t(i)].min, s.groups[size_t(i - 1)].max + 1);
            }
        }
    }
}

TEST(NumberGroups, StoredSetUpsAreReadWithinBoundsOrReplacedByTheDefaults)
{
    struct Case {
        const char* name;
        QString number, mins, maxs;
        Ranges expected;
        bool logged;
    };
    const Ranges five = {{1, 10}, {11, 20}, {21, 30}, {31, 40}, {41, 49}};
    // The first entry of each list is a placeholder, so group 1 sits at index 1. The count is
    // first brought into 2 to 10 and then lowered to what the minimum list holds, without a log
    // line. A short maximum list does not lower it: that set-up is replaced by the five default
    // groups and logged.
    const Case cases[] = {
        {"as stored", "3", "-,1,17,33", "-,16,32,49", {{1, 16}, {17, 32}, {33, 49}}, false},
        {"12 groups read as 10, the list holds 3", "12", "-,1,17,33", "-,16,32,49", {{1, 16}, {17, 32}, {33, 49}}, false},
        {"a shorter minimum list lowers the count", "5", "-,1,17,33", "-,16,32,49,49,49", {{1, 16}, {17, 32}, {33, 49}}, false},
        {"1 group read as 2", "1", "-,1,25,40", "-,24,49,49", {{1, 24}, {25, 49}}, false},
        {"a bound that is no number", "3", "-,1,x,33", "-,16,32,49", five, true},
        {"a group ending before it starts", "3", "-,1,30,33", "-,16,20,49", five, true},
        {"a group past the highest number", "3", "-,1,17,33", "-,16,32,60", five, true},
        {"a list holding one group", "3", "-,1", "-,49", five, true},
        {"fewer maxima than groups", "3", "-,1,17,33", "-,16", five, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openGame(lotto649());
        RegSettings reg;
        const auto sec = GameSection(CurrentGame.GameName);
        reg.WriteString(sec, QStringLiteral("GroupNumber"), c.number);
        reg.WriteString(sec, QStringLiteral("GroupSetupMin"), c.mins);
        reg.WriteString(sec, QStringLiteral("GroupSetupMax"), c.maxs);
        reg.WriteBool(sec, QStringLiteral("AllowOverlap"), true);
        // Created after the settings are written and right before the read, so the lines checked
        // below belong to the read.
        LogCapture log;
        const GroupSetup s = ReadGroupSetup(reg, CurrentGame.GameName, 5, 1, 49);
        EXPECT_EQ(rangesOf(s), c.expected);
        // The overlap switch is kept even when the stored groups are rejected and the defaults
        // take their place.
        EXPECT_TRUE(s.allowOverlap);
        if (c.logged)
            EXPECT_TRUE(log.contains(QStringLiteral("default groups"))) << log.lines().join('\n').toStdString();
        else
            EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
    }
}

TEST(NumberGroups, OlderValuesAreReadOnceAndTheWrittenFormRoundTrips)
{
    openGame(lotto649());
    // The older values carry no count of their own here, so GroupCount decides that three groups
    // are looked up.
    GroupCount = 3;
    {
        // The block syncs and closes this settings object before LoadGroupSetup, which is not
        // handed one, does its own reading.
        RegSettings reg;
        const auto sec = GameSection(CurrentGame.GameName);
        reg.WriteString(sec, QStringLiteral("Group1"), QStringLiteral("1"));
        reg.WriteString(sec, QStringLiteral("Group1b"), QStringLiteral("12"));
        reg.WriteString(sec, QStringLiteral("Group2"), QStringLiteral("13"));
        reg.WriteString(sec, QStringLiteral("Group2b"), QStringLiteral("30"));
        // Group 3 is missing: its default stands (the default 3 groups are 1-17, 18-34, 35-49).
        reg.sync();
    }
    const GroupSetup first = LoadGroupSetup();
    // Groups are filled in one by one, so the default third group leaves 31 to 34 in no group;
    // this gap is not closed on loading.
    EXPECT_EQ(rangesOf(first), (Ranges{{1, 12}, {13, 30}, {35, 49}}));
    EXPECT_EQ(GroupCount, 3);
    EXPECT_EQ(GroupMinList, (QStringList{"-", "1", "13", "35"}));
    EXPECT_EQ(GroupMaxList, (QStringList{"-", "12", "30", "49"}));
    // Reading removes the older keys, and the result is not stored in their place, which is why
    // the next load returns 1-17 and not 1-12.
    EXPECT_FALSE(RegSettings().ValueExists(GameSection(CurrentGame.GameName), QStringLiteral("Group1")));
    // A second load finds nothing of the older form: the default groups.
    EXPECT_EQ(rangesOf(LoadGroupSetup()), rangesOf(DefaultGroupSetup(3, 1, 49)));

    // The stored form: count, comma texts with the placeholder, the overlap switch.
    const GroupSetup mine = setupOf({{1, 5}, {3, 20}, {30, 49}, {10, 12}}, true);
    RegSettings reg;
    WriteGroupSetup(reg, CurrentGame.GameName, mine);
    const auto sec = GameSection(CurrentGame.GameName);
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("GroupSetupMin"), {}), QStringLiteral("-,1,3,30,10"));
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("GroupSetupMax"), {}), QStringLiteral("-,5,20,49,12"));
    EXPECT_EQ(reg.ReadInteger(sec, QStringLiteral("GroupNumber"), 0), 4);
    // Set to differ from the stored 4, so the check below passes only if loading takes the count
    // from the settings.
    GroupCount = 5;
    const GroupSetup back = LoadGroupSetup();
    EXPECT_EQ(rangesOf(back), rangesOf(mine));
    EXPECT_TRUE(back.allowOverlap && AllowGroupOverlap);
    EXPECT_EQ(GroupCount, 4);
    // CurrentGroupSetup gets no settings object; it has to return the set-up that the load has
    // just made current.
    EXPECT_EQ(rangesOf(CurrentGroupSetup()), rangesOf(mine));
}

TEST(NumberGroups, ClosingGapsStartsEveryGroupOnePastThePrevious)
{
    struct Case {
        const char* name;
        QStringList mins, maxs;
        QStringList expectMins, expectMaxs;
        bool recompute;
    };
    // Each later minimum becomes the previous maximum plus one: maxima 10 and 25 give minima 11
    // and 26. With an empty previous maximum the minimum stays, as with 30. The result is true
    // when the last maximum had to come down from 60 to 49, or the last group shrank to the single
    // number 49, but not when 40 was raised to 49.
    const Case cases[] = {
        {"a shared number is not kept", {"1", "10", "20"}, {"10", "19", "49"}, {"1", "11", "20"}, {"10", "19", "49"}, false},
        {"a gap is closed", {"1", "15", "30"}, {"10", "25", "49"}, {"1", "11", "26"}, {"10", "25", "49"}, false},
        {"first and last snap to the game", {"3", "11", "21"}, {"10", "20", "40"}, {"1", "11", "21"}, {"10", "20", "49"}, false},
        {"a missing bound in the middle is left", {"1", "", "30"}, {"10", "", "49"}, {"1", "11", "30"}, {"10", "", "49"}, false},
        {"the last maximum above the game", {"1", "11", "21"}, {"10", "20", "60"}, {"1", "11", "21"}, {"10", "20", "49"}, true},
        {"the last minimum on the highest number", {"1", "11", "21"}, {"10", "48", "49"}, {"1", "11", "49"}, {"10", "48", "49"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CloseGroupGaps rewrites both lists in place, so it works on copies of the constant case
        // data.
        QStringList mins = c.mins;
        QStringList maxs = c.maxs;
        EXPECT_EQ(CloseGroupGaps(mins, maxs, 1, 49), c.recompute);
        EXPECT_EQ(mins, c.expectMins);
        EXPECT_EQ(maxs, c.expectMaxs);
    }
}

TEST(NumberGroups, RowsBecomeASetUpOnlyWhenEveryGroupIsUsable)
{
    GroupSetup s;
    // The returned text is the problem found; empty means success, and only then is s written.
    EXPECT_TRUE(GroupSetupFromRows({"1", "5"}, {"9", "49"}, true, 1, 49, s).isEmpty());
    EXPECT_EQ(rangesOf(s), (Ranges{{1, 9}, {5, 49}}));   // overlaps stay as typed
    EXPECT_TRUE(s.allowOverlap);

    const GroupSetup before = s;
    // The four refusals are an empty bound, a group running backwards from 30 to 20, a minimum
    // below 1 and a maximum above 49.
    EXPECT_FALSE(GroupSetupFromRows({"1", ""}, {"9", "49"}, true, 1, 49, s).isEmpty());
    EXPECT_FALSE(GroupSetupFromRows({"1", "30"}, {"9", "20"}, true, 1, 49, s).isEmpty());
    EXPECT_FALSE(GroupSetupFromRows({"0", "10"}, {"9", "49"}, true, 1, 49, s).isEmpty());
    EXPECT_FALSE(GroupSetupFromRows({"1", "10"}, {"9", "50"}, true, 1, 49, s).isEmpty());
    EXPECT_EQ(rangesOf(s), rangesOf(before));   // a refused set-up changes nothing
}

TEST(NumberGroups, DialogRules)
{
    // With the switch on, the limit is half the highest number, rounded down and kept within 2 to
    // 10: 9 gives 4, 49 is cut from 24 to 10, and 3 is raised from 1 to 2. With it off, even 3
    // allows 10.
    EXPECT_EQ(MaxGroupsFor(10, true), 5);    // each group needs two numbers on average
    EXPECT_EQ(MaxGroupsFor(49, true), 10);
    EXPECT_EQ(MaxGroupsFor(9, true), 4);
    EXPECT_EQ(MaxGroupsFor(3, true), 2);
    EXPECT_EQ(MaxGroupsFor(3, false), 10);
    // The range counts both ends: 20 - 11 + 1 = 10.
    EXPECT_EQ(GroupRowLabel(2, 11, 20), QStringLiteral("Group 2 : (range=10)"));

    EXPECT_TRUE(GroupKeyAccepted(Qt::Key_7, QStringLiteral("7")));
    EXPECT_TRUE(GroupKeyAccepted(Qt::Key_Backspace, QString()));
    // Return carries a text that is not a digit, yet must pass, so a test for digits alone would
    // not do.
    EXPECT_TRUE(GroupKeyAccepted(Qt::Key_Return, QStringLiteral("\r")));
    EXPECT_FALSE(GroupKeyAccepted(Qt::Key_A, QStringLiteral("a")));
    EXPECT_FALSE(GroupKeyAccepted(Qt::Key_Minus, QStringLiteral("-")));
    EXPECT_FALSE(GroupKeyAccepted(Qt::Key_Comma, QStringLiteral(",")));
    EXPECT_FALSE(GroupKeyAccepted(Qt::Key_Space, QStringLiteral(" ")));
    EXPECT_TRUE(GroupKeyAccepted(Qt::Key_Left, QString()));   // types nothing
}
