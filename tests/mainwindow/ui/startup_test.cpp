// The program's first showing over a new, empty data folder with settings from an earlier run.
#include "program_window.h"

#include "common/platform/RegSettings.h"
#include "data/ReopenList.h"
#include "data/SettingsSections.h"
#include "data/StarterGames.h"
#include "data/ui/ReopenMenu.h"

#include <QFileInfo>

using namespace program_window;

namespace {
class StartUp : public ProgramWindow {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
    }
};
}

TEST_F(StartUp, TheStarterGamesAreInPlaceBeforeTheLastGameIsReopened)
{
    // The settings name a starter game as the last one; the data folder holds nothing yet.
    ASSERT_TRUE(StarterGameNames().contains(QStringLiteral("LOTTO 649")));
    ASSERT_FALSE(QFileInfo::exists(fixture::GamesFile()));
    RegSettings reg;
    reg.WriteBool(SettingsSection(), QStringLiteral("SaveOnExit"), true);
    reg.WriteString(SettingsSection(), QStringLiteral("Game"), QStringLiteral("Lotto 649"));
    ReopenList list;
    list.Add(reg, QStringLiteral("Lotto 649"));
    reg.sync();

    build();
    EXPECT_TRUE(CurrentGame.GameLoaded) << prompt.messageTexts().join('\n').toStdString();
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("Lotto 649"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Dravik Ternis v4.05 - Lotto 649"));
    for (const QString& text : prompt.messageTexts())
        EXPECT_FALSE(text.contains(QStringLiteral("not Found"))) << text.toStdString();
    // The game stays in the Reopen list, its draw file in place.
    EXPECT_EQ(form->Reopen1()->firstGame(), QStringLiteral("Lotto 649"));
    EXPECT_TRUE(QFileInfo::exists(fixture::DrawFile(QStringLiteral("Lotto 649"))));
}
