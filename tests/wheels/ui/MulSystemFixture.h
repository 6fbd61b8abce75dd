#pragma once
// The multi-system window over a fresh data module, a 6-of-49 game "Lotto 6", five groups and the scripted
// prompt; open(k) shows it for system size k.
#include "../WheelsFixture.h"
#include "EventLoopWait.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "analysis/NumberGroups.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "wheels/ui/FrmMulSystem.h"

#include <QSpinBox>
#include <QTest>
#include <memory>

class MulSystemFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        wheels_test::setLotto();
        CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
        CurrentGame.DrawCount = 30;
        CurrentGame.PanelCols = 5;
        CurrentGame.PBMinVal = 1;
        CurrentGame.PBMaxVal = 26;
        GroupCount = 5;
        SetCurrentGroupSetup(DefaultGroupSetup(5, 1, 49));
        module = std::make_unique<TDataModule2>();
        module->LockFolder = TestEnv::home();
        ASSERT_TRUE(module->DataModule2Create());
    }
    void TearDown() override
    {
        window.reset();
        module.reset();
    }
    // The window for system size k, shown.
    TFrmMulSystem& open(int k, int amount = 10)
    {
        CurrentGame.MulSysSelection = k;
        window = std::make_unique<TFrmMulSystem>(*module, links);
        window->SpEdAmount->setValue(amount);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }
    Table& table() const { return *module->TblMul; }
    // Waits for the window's job to end (its rows stored, the window handing its commands back).
    static bool finished(const TFrmMulSystem& w) { return test_support::waitFor([&w] { return !w.JobRunning(); }); }

    ScriptedPrompt prompt;
    std::unique_ptr<TDataModule2> module;
    std::unique_ptr<TFrmMulSystem> window;
    MulSystemLinks links;
};
