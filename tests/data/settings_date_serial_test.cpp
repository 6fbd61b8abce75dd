// The date serials of a game's draw filter: a stored text that makes no date reads as the default; one that does
// reads back to the very minute it was written.
#include "TestEnv.h"

#include "common/DateTime.h"
#include "data/SettingsGame.h"
#include "data/SettingsSections.h"

#include <QUuid>
#include <gtest/gtest.h>

TEST(SettingsDateSerial, TextsThatMakeNoDateReadAsTheDefault)
{
    // Words, infinities and numbers too far from zero give 0.0. Negative and fractional serials
    // are kept, and the upper limit lies between 2958465 and 3e6.
    const struct {
        const char* stored;
        double expected;
    } cases[] = {
        {"nan", 0.0},     {"inf", 0.0},        {"-inf", 0.0},         {"1e300", 0.0},
        {"3e6", 0.0},     {"-7e5", 0.0},       {"38353.5", 38353.5},  {"38353,25", 38353.25},
        {"-1.5", -1.5},   {"2958465", 2958465},
    };
    const QString game = QStringLiteral("Lotto 6");
    for (const auto& c : cases) {
        RegSettings reg(TestEnv::home() + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".ini");
        reg.WriteString(GameSection(game), "SFDate", c.stored);
        reg.WriteString(GameSection(game), "EFDate", c.stored);
        GameSettings s;
        ReadGameFilterAndNumbers(reg, game, s);
        EXPECT_EQ(s.SFDate, c.expected) << c.stored;
        EXPECT_EQ(s.EFDate, c.expected) << c.stored;
    }
}

TEST(SettingsDateSerial, SlotsReadBackToTheMinute)
{
    const QString game = QStringLiteral("Pick 3");
    RegSettings reg(TestEnv::home() + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".ini");
    // Steps of 7 minutes over three days give 618 times. As 1440 is no multiple of 7, each day is
    // met at other minutes than the day before.
    for (DateTime v = DateTime::encode(1982, 1, 1); v < DateTime::encode(1982, 1, 4); v = v.addMinutes(7)) {
        GameSettings s;
        s.SFDate = v.toDaySerial();
        // The larger whole part leaves a double fewer bits for the time of day, which makes this
        // the harder value to bring back.
        s.EFDate = v.addDays(40000).toDaySerial();
        WriteGameFilter(reg, game, s);
        GameSettings back;
        ReadGameFilterAndNumbers(reg, game, back);
        // A minute is 1/1440 of a day and has no exact binary fraction, so the comparison is
        // between dates after the conversion, not between serials.
        EXPECT_EQ(DateTime::fromDaySerial(back.SFDate), v);
        EXPECT_EQ(DateTime::fromDaySerial(back.EFDate), v.addDays(40000));
    }
}
