#pragma once
// The multi-system table over a fresh data module in a 6-of-49 game "Lotto 6", without a window.
#include "TestEnv.h"
#include "WheelsFixture.h"

#include "data/DataModule.h"
#include "wheels/MulSystem.h"

#include <memory>

class MulTableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        wheels_test::setLotto();
        CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
        openModule();
    }
    void openModule()
    {
        module = std::make_unique<TDataModule2>();
        ASSERT_TRUE(module->DataModule2Create());
        table = std::make_unique<MulSystemTable>(*module, *module->TblMul);
    }

    std::unique_ptr<TDataModule2> module;
    std::unique_ptr<MulSystemTable> table;
};
