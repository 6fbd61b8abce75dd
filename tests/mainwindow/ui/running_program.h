#pragma once
// The main window with its data module and tables, as the program's start-up builds them, for the window tests.
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "../FixtureGames.h"
#include "common/GameRecord.h"
#include "data/DataModule.h"
#include "mainwindow/DataModuleTables.h"
#include "mainwindow/ui/MainWindow.h"

#include <QAction>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

struct RunningProgram {
    // Builds the window and the data module; `beforeShow` completes the window as a test needs it.
    void startProgram(const std::function<void()>& beforeShow = {})
    {
        form = std::make_unique<TForm1>();
        module = std::make_unique<TDataModule2>();
        module->LockFolder = TestEnv::home();
        DataModule2 = module.get();
        ASSERT_TRUE(module->DataModule2Create());
        tables = std::make_unique<DataModuleTables>(*module);
        SetGameTables(tables.get());
        if (beforeShow)
            beforeShow();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return form->formShown(); }));
    }

    // Closes the window (unless a test already did) and frees what startProgram built, window first.
    void stopProgram()
    {
        if (form && form->isVisible())
            form->close();
        form.reset();
        SetGameTables(nullptr);
        tables.reset();
        DataModule2 = nullptr;
        module.reset();
    }

    // Opens a fixture game through File > Open, as a user would.
    void open(const QString& game)
    {
        prompt.expectOpenFile(fixture::DrawFile(game));
        form->command(Cmd::Open1)->trigger();
        ASSERT_TRUE(CurrentGame.GameLoaded) << prompt.messageTexts().join('\n').toStdString();
        ASSERT_EQ(CurrentGame.GameName, game);
    }

    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TDataModule2> module;
    std::unique_ptr<DataModuleTables> tables;
};
