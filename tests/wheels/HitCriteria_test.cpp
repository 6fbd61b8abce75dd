/*
 * Checks the rule that decides whether a number of hits counts, and how that rule is stored for a
 * game. The first tests take HitCriteria by itself: its defaults and its relation against a hit
 * count. The StoredCriteria tests write criteria through RegSettings and read them back, covering
 * values that are absent, zero or out of range, and options that a kind of game does not offer.
 */
#include "HitsFixture.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "wheels/HitCriteria.h"

#include <gtest/gtest.h>

using namespace hits_test;

namespace {

TEST(HitCriteria, DefaultsAreGreaterThanHalfThePickSizeWithTheOptionsOff)
{
    const HitCriteria six = HitCriteria::Defaults(6);
    EXPECT_EQ(six.RdoMatch, HitCriteria::GreaterThan);
    EXPECT_EQ(six.Match, 3);
    EXPECT_FALSE(six.ShowMatchBox);
    EXPECT_FALSE(six.IncludeBonus);
    EXPECT_FALSE(six.StraightHitsOnly);
    // Half the pick size is rounded down: 5 gives 2 and 3 gives 1.
    EXPECT_EQ(HitCriteria::Defaults(5).Match, 2);
    EXPECT_EQ(HitCriteria::Defaults(3).Match, 1);
}

TEST(HitCriteria, RelationAgainstHits)
{
    struct Case {
        int relation;
        int match;
        int hits;
        bool meets;
    };
    // The relation None and the unknown value 7 meet nothing, not even six hits against a match of
    // 0.
    const Case cases[] = {
        {HitCriteria::EqualTo, 3, 3, true},         {HitCriteria::EqualTo, 3, 2, false},
        {HitCriteria::EqualTo, 3, 4, false},        {HitCriteria::EqualTo, 0, 0, true},
        {HitCriteria::GreaterThan, 3, 3, false},    {HitCriteria::GreaterThan, 3, 4, true},
        {HitCriteria::GreaterThan, 0, 0, false},    {HitCriteria::GreaterOrEqual, 3, 3, true},
        {HitCriteria::GreaterOrEqual, 3, 2, false}, {HitCriteria::GreaterOrEqual, 0, 0, true},
        {HitCriteria::None, 0, 0, false},           {HitCriteria::None, 0, 6, false},
        {7, 0, 6, false},
    };
    for (const Case& c : cases) {
        HitCriteria k;
        k.RdoMatch = c.relation;
        k.Match = c.match;
        EXPECT_EQ(k.Meets(c.hits), c.meets) << "relation " << c.relation << " M " << c.match << " hits " << c.hits;
    }
}

class StoredCriteria : public ::testing::Test {
protected:
    // Runs before each test of this fixture, so that settings stored by one test do not decide the
    // result of another.
    void SetUp() override { TestEnv::resetHome(); }
};

TEST_F(StoredCriteria, AGameNeverSetUpReadsTheDefaults)
{
    const GameShape lotto = setGame(Kind::Lotto);
    // Differs from the defaults on purpose: if the read fell back on the current criteria for a
    // game without stored values, the comparison below would fail.
    HitCriteria current;
    current.RdoMatch = HitCriteria::EqualTo;
    current.Match = 9;
    current.ShowMatchBox = true;
    const HitCriteria c = ReadHitCriteria(RegSettings(), lotto, QString(), current);
    EXPECT_EQ(c, HitCriteria::Defaults(6));
}

TEST_F(StoredCriteria, WrittenValuesComeBackAndAStoredZeroRelationKeepsTheCurrentOne)
{
    const GameShape lotto = setGame(Kind::OneBonus);
    HitCriteria written;
    written.ShowMatchBox = true;
    written.IncludeBonus = true;
    written.StraightHitsOnly = true;
    written.Match = 4;
    written.RdoMatch = HitCriteria::GreaterOrEqual;
    {
        // The writer is destroyed at the end of this block, so the read that follows goes through
        // a new RegSettings object.
        RegSettings reg;
        WriteHitCriteria(reg, lotto, QString(), written);
    }
    EXPECT_EQ(ReadHitCriteria(RegSettings(), lotto, QString(), HitCriteria()), written);

    // The values as the registry holds them, under the game's own names.
    RegSettings reg;
    const auto sec = GameSection(lotto.GameName);
    // Read as strings to pin the stored form: GreaterOrEqual is kept as 3 and a set option as 1.
    // Changing either would make settings already stored read differently.
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("RdoMatch"), QString()), QStringLiteral("3"));
    EXPECT_EQ(reg.ReadString(sec, QStringLiteral("IncludeBonus"), QString()), QStringLiteral("1"));

    // A stored relation of 0 selects no relation, so the read takes EqualTo from the criteria
    // passed in as current.
    reg.WriteInteger(sec, QStringLiteral("RdoMatch"), 0);
    HitCriteria current;
    current.RdoMatch = HitCriteria::EqualTo;
    EXPECT_EQ(ReadHitCriteria(reg, lotto, QString(), current).RdoMatch, HitCriteria::EqualTo);
    // An out-of-range M is clamped to what the up-down offers.
    reg.WriteInteger(sec, QStringLiteral("Match"), 500);
    EXPECT_EQ(ReadHitCriteria(reg, lotto, QString(), current).Match, HitCriteria::MaxMatch);
}

TEST_F(StoredCriteria, TheBonusOptionIsOfferedOnlyForOwnKindBonusesOutsideFindMatches)
{
    struct Case {
        Kind kind;
        const char* jobTag;
        bool offered;
    };
    const Case cases[] = {{Kind::OneBonus, "", true},     {Kind::TwoBonus, "", true},
                          {Kind::Lotto, "", false},       {Kind::Powerball, "", false},
                          {Kind::OneBonus, MemoHitSearchTag, false}};
    for (const Case& c : cases) {
        const GameShape shape = setGame(c.kind);
        EXPECT_EQ(IncludeBonusOffered(shape, QString::fromLatin1(c.jobTag)), c.offered)
            << shape.GameName.toStdString() << " " << c.jobTag;
        // Where it is hidden it is stored and read as off.
        HitCriteria on;
        on.IncludeBonus = true;
        RegSettings reg;
        WriteHitCriteria(reg, shape, QString::fromLatin1(c.jobTag), on);
        // The default is the opposite of the expected value, so a setting that was not written at
        // all fails here too.
        EXPECT_EQ(reg.ReadBool(GameSection(shape.GameName), QStringLiteral("IncludeBonus"), !c.offered), c.offered);
        // Forces the stored option on, so that the read has to turn it off by itself where the
        // option is not offered.
        reg.WriteBool(GameSection(shape.GameName), QStringLiteral("IncludeBonus"), true);
        EXPECT_EQ(ReadHitCriteria(reg, shape, QString::fromLatin1(c.jobTag), HitCriteria()).IncludeBonus, c.offered);
    }
    EXPECT_TRUE(StraightOffered(setGame(Kind::Pick3)));
    EXPECT_FALSE(StraightOffered(setGame(Kind::Lotto)));
}

TEST_F(StoredCriteria, TheStraightOptionKeepsItsStoredValueButCountsOnlyInDigitGames)
{
    HitCriteria c;
    c.StraightHitsOnly = true;
    const GameShape lotto = setGame(Kind::Lotto);
    RegSettings reg;
    WriteHitCriteria(reg, lotto, QString(), c);
    const HitCriteria read = ReadHitCriteria(reg, lotto, QString(), HitCriteria());
    EXPECT_TRUE(read.StraightHitsOnly);
    // The flag survives the round trip in a lotto game, but Straight() also asks the game's shape
    // and answers true only for the digit game here.
    EXPECT_FALSE(read.Straight(lotto));
    EXPECT_TRUE(read.Straight(setGame(Kind::Pick3)));
}

}
