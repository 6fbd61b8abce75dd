/*
 * Drives ReopenMenu through loading, adding, removing, clicking and clearing, and compares
 * captions, counts and the stored list. The test and the menu meet in the default settings file:
 * the fixture points it at a new path before each test, so a list stored by one menu is found by
 * the next one that loads. LoadReopenMenu runs first on each menu, and actions are triggered
 * directly without showing anything.
 */
#include "data/SettingsSections.h"
#include "data/ui/ReopenMenu.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// Each test has a settings file of its own; the menu opens the program's settings like the program does.
class ReopenMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file_ = TestEnv::home() + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".ini");
        RegSettings::setDefaultFile(file_);
    }
    // The default file is shared by the whole process, so it must be put back or later tests would
    // go on using this one's.
    void TearDown() override { RegSettings::setDefaultFile(TestEnv::settingsFile()); }

    static QStringList captions(const QMenu& menu)
    {
        // A separator has no text to compare, so "-" stands for it and its position can be checked
        // too.
        QStringList out;
        for (QAction* a : menu.actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    QString file_;
};

TEST_F(ReopenMenuTest, LoadBuildsItemsAndTail)
{
    {
        RegSettings reg;
        reg.WriteString(FileListSection(), QStringLiteral("0"), QStringLiteral("Lotto 6"));
        reg.WriteString(FileListSection(), QStringLiteral("1"), QStringLiteral("Pick 3"));
    }
    ReopenMenu menu;
    menu.LoadReopenMenu();
    EXPECT_EQ(captions(menu), (QStringList{"&0  Lotto 6", "&1  Pick 3", "-", "C&lear Menu"}));
    EXPECT_TRUE(menu.menuAction()->isEnabled());
    EXPECT_EQ(menu.objectName(), QStringLiteral("Reopen1"));

    ReopenMenu empty;
    // Erased after the menu object exists but before it loads, so the load has to find the section
    // gone.
    RegSettings().EraseSection(FileListSection());
    empty.LoadReopenMenu();
    EXPECT_EQ(empty.itemCount(), 0);
    EXPECT_FALSE(empty.menuAction()->isEnabled());
}

TEST_F(ReopenMenuTest, SeventeenOpensAndARestart)
{
    {
        ReopenMenu menu;
        menu.LoadReopenMenu();
        // Newest first with room for 16 games: Game 17 takes place 0, Game 2 takes place 15
        // (labelled F), and Game 1 drops out. The separator and the clear item bring the count to
        // 18.
        for (int i = 1; i <= 17; ++i)
            menu.AddToReopenMenu(QStringLiteral("Game %1").arg(i));
        EXPECT_EQ(menu.itemCount(), 18);
    }
    ReopenMenu restarted;
    restarted.LoadReopenMenu();
    const QStringList c = captions(restarted);
    ASSERT_EQ(c.size(), 18);
    EXPECT_EQ(c.first(), QStringLiteral("&0  Game 17"));
    EXPECT_EQ(c[15], QStringLiteral("&F  Game 2"));
    EXPECT_EQ(c.mid(16), (QStringList{"-", "C&lear Menu"}));
}

TEST_F(ReopenMenuTest, ClickOpensTheGameAfterThePrepareHook)
{
    ReopenMenu menu;
    menu.LoadReopenMenu();
    menu.AddToReopenMenu(QStringLiteral("Pick 3"));
    menu.AddToReopenMenu(QStringLiteral("Lotto 6"));
    QStringList opened;
    bool jobsStillRunning = true;
    int prepared = 0;
    // Returning false stops the click before the opener. The hook runs on the stopped click too,
    // hence two calls for one opened game.
    menu.setPrepareHook([&] {
        ++prepared;
        return !jobsStillRunning;
    });
    // The opener reopens through the menu as the main window does: the menu is rebuilt inside the click.
    menu.setOpener([&](const QString& game) {
        opened << game;
        menu.AddToReopenMenu(game);
    });

    menu.entryAction(1)->trigger();
    EXPECT_TRUE(opened.isEmpty());   // a run still active: nothing happens
    jobsStillRunning = false;
    menu.entryAction(1)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, QStringList{"Pick 3"});
    EXPECT_EQ(prepared, 2);
    // Reopening a listed game moves it to the top and adds no second entry.
    EXPECT_EQ(captions(menu), (QStringList{"&0  Pick 3", "&1  Lotto 6", "-", "C&lear Menu"}));
    EXPECT_EQ(menu.firstGame(), QStringLiteral("Pick 3"));
}

TEST_F(ReopenMenuTest, AGameCalledClearMenuOpensAndClearMenuClears)
{
    ReopenMenu menu;
    menu.LoadReopenMenu();
    menu.AddToReopenMenu(QStringLiteral("Clear Menu"));
    menu.AddToReopenMenu(QStringLiteral("Lotto 6"));
    QStringList opened;
    menu.setOpener([&](const QString& game) { opened << game; });
    menu.entryAction(1)->trigger();
    EXPECT_EQ(opened, QStringList{"Clear Menu"});
    EXPECT_EQ(menu.itemCount(), 4);

    // The clear item is found by its action and not by its caption, so the opener's count stays at
    // 1.
    menu.clearAction()->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(menu.itemCount(), 0);
    EXPECT_FALSE(menu.menuAction()->isEnabled());
    EXPECT_FALSE(RegSettings().SectionExists(FileListSection()));
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ReopenMenuTest, RemovingTheOnlyEntryKeepsTheTail)
{
    ReopenMenu menu;
    menu.LoadReopenMenu();
    menu.RemoveFromReopenMenu(QStringLiteral("Lotto 6"));   // empty submenu: nothing happens
    EXPECT_EQ(menu.itemCount(), 0);

    menu.AddToReopenMenu(QStringLiteral("Lotto 6"));
    menu.AddToReopenMenu(QStringLiteral("Pick 3"));
    menu.RemoveFromReopenMenu(QStringLiteral("LOTTO 6"));
    EXPECT_EQ(captions(menu), (QStringList{"&0  Pick 3", "-", "C&lear Menu"}));
    menu.RemoveFromReopenMenu(QStringLiteral("Pick 3"));
    // Removing the last game leaves the two tail items, whereas clearing leaves none.
    EXPECT_EQ(captions(menu), (QStringList{"-", "C&lear Menu"}));
    EXPECT_TRUE(RegSettings().ReadSection(FileListSection()).isEmpty());

    // The next open starts the list again; the next start finds the submenu empty.
    ReopenMenu restarted;
    restarted.LoadReopenMenu();
    EXPECT_EQ(restarted.itemCount(), 0);
    menu.AddToReopenMenu(QStringLiteral("Keno"));
    EXPECT_EQ(captions(menu), (QStringList{"&0  Keno", "-", "C&lear Menu"}));
}

}   // namespace
