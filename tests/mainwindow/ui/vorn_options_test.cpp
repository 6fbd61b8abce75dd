// The suggested-system options: their dialog, what they store and what the suggested system then takes.
#include "program_window.h"

#include "ModalDialogs.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "wheels/ui/WheelSysOptionDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

using namespace program_window;

namespace {

// Checks the two counts of the suggested system in the places where they live: the dialog's spin
// boxes, the settings section of the open game, and the picks on the ticket panel once the
// suggested system is taken. A test opens a game first, because the settings section is named
// after it, then changes the dialog inside runDialog and reads the results back through the
// helpers.
class VornOptions : public ProgramWindow {
protected:
    TWheelSysOptionDlg& dialog() const { return *form->wheelSysOptionDlg(); }

    // Opens the dialog from its menu item and runs `act` in it.
    void runDialog(const std::function<void(TWheelSysOptionDlg&)>& act)
    {
        // The answer has to be waiting before the trigger, because the dialog is modal and holds
        // up the test until it closes. So `act` must end by closing it, with OK, Cancel or
        // reject().
        test_support::ModalAnswer<TWheelSysOptionDlg> answer(act);
        command(Cmd::mnSysOptions)->trigger();
        EXPECT_TRUE(answer.answered());
    }

    // `def` comes back when nothing is stored under the name. Passing -1, below the spin box's
    // minimum of 0, tells a count never written from a stored 0.
    static int stored(const char* name, int def)
    {
        return RegSettings().ReadInteger(GameSection(CurrentGame.GameName), QString::fromLatin1(name), def);
    }
    // A missing entry also reads as true, so true alone does not prove that anything was written.
    static bool storedDefault()
    {
        return RegSettings().ReadBool(GameSection(CurrentGame.GameName), QStringLiteral("DefaultSys"), true);
    }
    // A list that does not exist counts as 0.
    static int common() { return VornCommonNumbers ? VornCommonNumbers->Count() : 0; }
};

}   // namespace

TEST_F(VornOptions, ASixOfFortyNineGameOffersItsRangesAndDefaults)
{
    open(QStringLiteral("Lotto 6"));
    runDialog([](TWheelSysOptionDlg& d) {
        EXPECT_EQ(d.lblGame()->text(), QStringLiteral("Lotto 6"));
        EXPECT_EQ(d.UpDStd()->minimum(), 0);
        EXPECT_EQ(d.UpDStd()->maximum(), 5);
        EXPECT_EQ(d.UpDVar()->maximum(), 43);
        EXPECT_TRUE(d.rdoDefaultSys()->isChecked());
        EXPECT_EQ(d.UpDStd()->value(), 3);
        // The default here depends on the game's draws, so it is compared with the list's size,
        // not a fixed number.
        EXPECT_EQ(d.UpDVar()->value(), common());
        ui_checks::checkAndShoot(d, QStringLiteral("wheel_system_options"));
        d.reject();
    });
}

TEST_F(VornOptions, ACountChangedIsCustomAndDefaultValuesResetIt)
{
    open(QStringLiteral("Lotto 6"));
    runDialog([](TWheelSysOptionDlg& d) {
        // 1 differs from the default 3, so the spin box really changes; that alone must select the
        // custom choice.
        d.UpDStd()->setValue(1);
        EXPECT_TRUE(d.rdoCustomSys()->isChecked());
        d.UpDVar()->setValue(12);
        d.rdoDefaultSys()->click();
        EXPECT_TRUE(d.rdoDefaultSys()->isChecked());
        EXPECT_EQ(d.UpDStd()->value(), 3);
        EXPECT_EQ(d.UpDVar()->value(), common());
        d.reject();
    });
}

TEST_F(VornOptions, OkStoresTheCountsAndTheSuggestedSystemTakesThem)
{
    open(QStringLiteral("Lotto 6"));
    // The counts set below need 2 + 5 = 7 suggested numbers.
    ASSERT_GE(VornNumbers ? VornNumbers->Count() : 0, 7);
    runDialog([](TWheelSysOptionDlg& d) {
        d.UpDStd()->setValue(2);
        d.UpDVar()->setValue(5);
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_FALSE(storedDefault());
    EXPECT_EQ(stored("StandardSys", -1), 2);
    EXPECT_EQ(stored("VariableSys", -1), 5);

    command(Cmd::tbPreSelectedWheel)->trigger();
    EXPECT_EQ(panel()->Picks().Count(), 2);
    EXPECT_EQ(panel()->VarPicks().Count(), 5);
}

TEST_F(VornOptions, CancelWritesNothingButTheCountsHoldUntilTheNextLoad)
{
    open(QStringLiteral("Lotto 6"));
    runDialog([](TWheelSysOptionDlg& d) {
        d.UpDStd()->setValue(1);
        d.UpDVar()->setValue(4);
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_TRUE(storedDefault());
    // Still -1: Cancel stored no count.
    EXPECT_EQ(stored("StandardSys", -1), -1);

    // The suggested system takes what the dialog shows...
    command(Cmd::tbPreSelectedWheel)->trigger();
    EXPECT_EQ(panel()->Picks().Count(), 1);
    EXPECT_EQ(panel()->VarPicks().Count(), 4);
    // ...until the game is opened again.
    open(QStringLiteral("Lotto 6"));
    EXPECT_TRUE(dialog().rdoDefaultSys()->isChecked());
    EXPECT_EQ(dialog().UpDStd()->value(), 3);
}

TEST_F(VornOptions, AGameWithoutDrawsKeepsThePreviousValues)
{
    open(QStringLiteral("Lotto 6"));
    runDialog([](TWheelSysOptionDlg& d) {
        d.UpDStd()->setValue(4);
        d.UpDVar()->setValue(9);
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    open(QStringLiteral("No Draws"));
    // The choice and counts set for the previous game, 4 and 9, stay in the dialog.
    EXPECT_TRUE(dialog().rdoCustomSys()->isChecked());
    EXPECT_EQ(dialog().UpDStd()->value(), 4);
    EXPECT_EQ(dialog().UpDVar()->value(), 9);
    EXPECT_EQ(dialog().UpDVar()->maximum(), 43);
}
