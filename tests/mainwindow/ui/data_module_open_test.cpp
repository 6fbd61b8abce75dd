/*
 * Drives the main window over a real data module and its table adapter, opens the first starter
 * game through a scripted file choice, then checks the loaded state, title and reopen menu.
 */
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "common/GameRecord.h"
#include "data/DataModule.h"
#include "data/DrawFiles.h"
#include "data/StarterGames.h"
#include "data/ui/ReopenMenu.h"
#include "mainwindow/DataModuleTables.h"
#include "mainwindow/ui/MainWindow.h"

#include <QAction>
#include <QTest>
#include <gtest/gtest.h>

// The window over the program's own data module: a first start merges the starter games, which then open.
TEST(MainWindowWithDataModule, FirstStartMergesTheStarterGamesWhichThenOpen)
{
    TestEnv::resetHome();
    InitialiseGameState();
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    {
        // The block ends the lives of the window, module and tables before the last check, while
        // the prompt and launcher declared outside still exist.
        TForm1 w;
        TDataModule2 module;
        module.LockFolder = TestEnv::home();
        DataModule2 = &module;
        ASSERT_TRUE(module.DataModule2Create());
        DataModuleTables tables(module);
        SetGameTables(&tables);

        w.show();
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.formShown(); }));
        const QStringList games = StarterGameNames();
        ASSERT_FALSE(games.isEmpty());
        // Queued before the trigger, because the command asks for its file while it runs.
        prompt.expectOpenFile(DrawFilePath(games.first()));
        w.command(Cmd::Open1)->trigger();
        EXPECT_TRUE(CurrentGame.GameLoaded) << prompt.messageTexts().join('\n').toStdString();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravik Ternis v4.05 - ") + games.first());
        EXPECT_GT(CurrentGame.MaxNumber, 0);
        EXPECT_EQ(w.Reopen1()->firstGame(), games.first());
        EXPECT_TRUE(w.close());

        // Both globals point at locals of this block, so they are cleared before those are
        // destroyed.
        SetGameTables(nullptr);
        DataModule2 = nullptr;
    }
    // Placed after the block so that a message shown during closing or destruction fails the test
    // too.
    EXPECT_TRUE(prompt.messages().empty()) << prompt.messageTexts().join('\n').toStdString();
}
