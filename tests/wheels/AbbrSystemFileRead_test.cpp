// Reading a system file as the abbreviated tab opens it: header, combination lines and wrong lines.
#include "HitsFixture.h"
#include "wheels/AbbrSystemFileRead.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace hits_test;

namespace {

// The header has to bring its own line ends; only the combination lines get theirs here. The file
// name is the same each time, so Truncate removes what an earlier case wrote. The file is closed
// when f goes out of scope, before the caller reads it.
QString writeSystem(const QString& header, const QStringList& lines)
{
    const QString file = TestEnv::home() + QStringLiteral("Lotto 6_read.dvk");
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((header + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return file;
}

// Six lines, the last one empty, so the combinations start on the seventh. The count of 3 does not
// match the single line written below it, and reading does not depend on it.
const QString AbbrHeader = QStringLiteral(
    "Standard Numbers : 05\r\nVariable Numbers : 10,20,30,40,41\r\nCombinations : 3\r\n"
    "Numbers guarantee to Hit : 4 out of 5 - if all 5 numbers drawn, are found in the above group! \r\n"
    "Combinations: \r\n\r\n");

TEST(AbbrSystemFileRead, TakesCombinationsOfTheGameAndAsksAboutEveryOtherLine)
{
    TestEnv::resetHome();
    struct Case {
        const char* line;
        const char* stored;   // nullptr: a wrong line
    };
    const Case cases[] = {
        {"01,02,03,04,05,06", "01,02,03,04,05,06"},   // as the table stores it
        {" 1, 2,3,4,5,6 ", "01,02,03,04,05,06"},      // written by hand
        {"06,05,04,03,02,01", "01,02,03,04,05,06"},   // in another order
        {"01,02,03,04,05,50", nullptr},               // above the highest number
        {"00,02,03,04,05,06", nullptr},               // below the lowest
        {"01,01,03,04,05,06", nullptr},               // a number twice
        {"123,4,5,6,7,8", nullptr},                   // read whole, not cut to 12
        {"01,02,03,04,05", nullptr},                  // too few
        {"01,02,03,04,05,06,07", nullptr},            // too many
        {"01;02;03;04;05;06", nullptr},
    };
    setGame(Kind::Lotto);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QString file = writeSystem(AbbrHeader, {QString::fromLatin1(c.line)});
        QStringList asked;
        // Called with the text of a wrong line. Skip drops that line and lets reading go on, so a
        // wrong line is no error for the file as a whole.
        const OpenedSystemFile read = ReadAbbrSystemFile(file, ShapeOf(CurrentGame), [&](const QString& line) {
            asked << line;
            return WrongLineAnswer::Skip;
        });
        ASSERT_TRUE(read.error.isEmpty());
        EXPECT_EQ(read.standard, TSmallIntArray{5});
        EXPECT_EQ(read.variable.Count(), 5);
        // Taken from "4 out of 5" in the header: the first number is the guarantee, the second the
        // winning count. Both are read the same way whether the line below is good or wrong.
        EXPECT_EQ(read.guarantee, 4);
        EXPECT_EQ(read.winning, 5);
        // A good line is stored sorted and with two digits per number, and nothing is asked. A
        // wrong line is asked about once, in exactly the text the file holds, and leaves no row.
        if (c.stored) {
            EXPECT_EQ(read.numbers, QStringList{QString::fromLatin1(c.stored)});
            EXPECT_TRUE(asked.isEmpty());
        } else {
            EXPECT_TRUE(read.numbers.isEmpty());
            EXPECT_EQ(asked, QStringList{QString::fromLatin1(c.line)});
        }
    }
}

TEST(AbbrSystemFileRead, NoStopsAndHundredIsWrittenAsZero)
{
    TestEnv::resetHome();
    setGame(Kind::Hundred);
    // This header has no line for standard numbers, so it is one line shorter than AbbrHeader and
    // the combinations start on the sixth line.
    const QString file = writeSystem(QStringLiteral("Variable Numbers : 01,02\r\n\r\n\r\n\r\nCombinations: \r\n"),
                                     {"00,01,02,03,04", "01,02,03,04,05", "x", "01,02,03,04,06"});
    const OpenedSystemFile read =
        ReadAbbrSystemFile(file, ShapeOf(CurrentGame), [](const QString&) { return WrongLineAnswer::Stop; });
    // 00 ranks as the highest number and moves to the end of its row. Reading stops at "x", so the
    // good line after it is not taken, while the two rows before it stay.
    EXPECT_EQ(read.numbers, (QStringList{"01,02,03,04,00", "01,02,03,04,05"}));
    EXPECT_TRUE(read.stopped);
    // Without a guarantee line in the header the value is 0, and the missing standard line is
    // reported through hasStandard.
    EXPECT_EQ(read.guarantee, 0);
    EXPECT_FALSE(read.hasStandard);
}

TEST(AbbrSystemFileRead, APowerballLineKeepsItsBonusWhenInRange)
{
    TestEnv::resetHome();
    setGame(Kind::Powerball);
    const QString file = writeSystem(QStringLiteral("\r\n\r\n\r\n\r\n\r\n\r\n"),
                                     {"01,02,03,04,05   07", "01,02,03,04,06   99"});
    // Both lines have good main numbers, so there is nothing to ask about and an empty callback
    // will do.
    const OpenedSystemFile read = ReadAbbrSystemFile(file, ShapeOf(CurrentGame), {});
    EXPECT_EQ(read.numbers, (QStringList{"01,02,03,04,05", "01,02,03,04,06"}));
    // A bonus out of range does not make the line wrong. 99 is replaced by an empty text, which
    // keeps the bonuses in step with the rows.
    EXPECT_EQ(read.bonuses, (QStringList{"07", ""}));
}

}
