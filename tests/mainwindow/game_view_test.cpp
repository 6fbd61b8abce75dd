#include "common/DrawWording.h"
#include "mainwindow/GameView.h"
#include "mainwindow/WindowPlacement.h"

#include <gtest/gtest.h>

TEST(GameView, GroupCountFollowsTheGameShape)
{
    struct Case {
        int maxNumber, selection;
        bool digits;
        int expected;
    };
    const Case cases[] = {
        {49, 6, false, 5},   // 49 / 5 >= 2
        {7, 6, false, 3},    // 7/5 and 7/4 below 2, 7/3 not
        {10, 5, false, 5},   // exactly 2 per group
        {9, 5, false, 4},
        {1, 1, false, 1},    // never below one group
        {0, 1, false, 1},
        {9, 3, true, 3},     // a digit game: one group per digit
        {9, 4, true, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupCountForGame(5, c.maxNumber, c.selection, c.digits), c.expected)
            << c.maxNumber << " " << c.selection << " " << c.digits;
}

TEST(GameView, TextsOfTheGame)
{
    EXPECT_EQ(MainWindowCaption(QStringLiteral("lotto 6")), QStringLiteral("Dravik Ternis v4.05 - lotto 6"));
    EXPECT_EQ(GameNotFoundText(QStringLiteral("Lotto 6")), QStringLiteral("Game \"Lotto 6\" not Found ! "));
    EXPECT_EQ(BonusFieldNameFor(0), QString());
    EXPECT_EQ(BonusFieldNameFor(1), QStringLiteral("B"));
    EXPECT_EQ(BonusFieldNameFor(2), QStringLiteral("B1"));
}

TEST(WindowPlacement, RestoredPlaceStaysOnAScreen)
{
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    // On a screen: unchanged.
    EXPECT_EQ(KeepOnScreen(QRect(100, 50, 800, 580), screens), QRect(100, 50, 800, 580));
    // On the second screen, partly off its right edge: moved onto it.
    EXPECT_EQ(KeepOnScreen(QRect(2900, 100, 800, 580), screens), QRect(2400, 100, 800, 580));
    // A screen that is gone: back on the first screen.
    EXPECT_EQ(KeepOnScreen(QRect(5000, -3000, 800, 580), screens), QRect(1120, 0, 800, 580));
    // Larger than the screen: shrunk to it.
    EXPECT_EQ(KeepOnScreen(QRect(-50, -50, 3000, 2000), screens), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(CentredOn(QRect(0, 0, 1024, 768), 800, 580), QRect(112, 94, 800, 580));
}

TEST(GameView, DrawWordingFollowsTheSystemLanguage)
{
    EXPECT_EQ(DrawWordSuffixFor(QLocale(QLocale::English, QLocale::UnitedKingdom)), QString());
    EXPECT_EQ(DrawWordSuffixFor(QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("ing"));
    EXPECT_EQ(DrawWordSuffixFor(QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("ing"));
}
