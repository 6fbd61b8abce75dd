#include "common/platform/FileDialogFilter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

// Every game name gives a filter entry that Qt's file dialog reads as one mask (it takes the text between the
// last parentheses only when it holds nothing but these characters, and splits it at blanks), and the mask
// lists the game's files and no other game's.
TEST(GameFileFilter, EveryNameGivesOneMaskThatListsItsFiles)
{
    const QRegularExpression qtFilter(QStringLiteral("^(.*)\\(([a-zA-Z0-9_.,*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$"));
    for (const QString& name : {QStringLiteral("Lotto 649"), QStringLiteral("Lotto (UK)"), QStringLiteral("Loto Québec"),
                               QStringLiteral("Joe's 6&49"), QStringLiteral("Pick [3]"), QStringLiteral("Daily;;Four")}) {
        SCOPED_TRACE(name.toStdString());
        const QString entry = GameFileFilter(name + QStringLiteral(" Detailed Hit Reports"), name, QStringLiteral("cds"));
        EXPECT_TRUE(entry.startsWith(name + QStringLiteral(" Detailed Hit Reports (")));
        const QRegularExpressionMatch m = qtFilter.match(entry);
        ASSERT_TRUE(m.hasMatch()) << entry.toStdString();
        const QString mask = m.captured(2);
        EXPECT_EQ(mask, GameFileMask(name, QStringLiteral("cds")));
        EXPECT_FALSE(mask.contains(QLatin1Char(' ')));
        EXPECT_FALSE(mask.contains(QLatin1Char(';')));
        const QRegularExpression files(QRegularExpression::wildcardToRegularExpression(mask));
        EXPECT_TRUE(files.match(name + QStringLiteral(" Report.cds")).hasMatch());
        EXPECT_TRUE(files.match(name + QStringLiteral(" Report_1.cds")).hasMatch());
        EXPECT_FALSE(files.match(QStringLiteral("Other Report.cds")).hasMatch());
    }
    EXPECT_EQ(GameFileMask(QStringLiteral("Lotto 649"), QStringLiteral("mvn")), QStringLiteral("Lotto?649*.mvn"));
    EXPECT_EQ(GameFileMask(QStringLiteral("Lotto-6_49"), QStringLiteral("dvk")), QStringLiteral("Lotto-6_49*.dvk"));
}
