// The main window's way to the multi-system window, the Powerball pool and the paper print options.
#include "program_window.h"

#include "EventLoopWait.h"
#include "ModalDialogs.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "slipprint/ui/PrnOptionsDlg.h"
#include "wheels/MulSystem.h"
#include "wheels/MulSystemSettings.h"
#include "wheels/ui/FrmMulSystem.h"
#include "wheels/ui/FrmPBSetup.h"

#include <QPushButton>
#include <QSpinBox>

using namespace program_window;

namespace {

// Three games stand for three cases: Lotto 6 with the default settings, Power 5 with one bonus
// number marked as a Powerball, and Pick 3 as a digit game.
class MultiSystemHost : public ProgramWindow {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        writeGames();
        fixture::GameDef lotto{.name = QStringLiteral("Lotto 6")};
        fixture::GameDef power{.name = QStringLiteral("Power 5"), .bonus = 1, .bonusIsPB = true};
        fixture::GameDef pick3{.name = QStringLiteral("Pick 3"), .maxNumber = 29, .selection = 3, .numsDrawn = 3,
                               .minValue = 0, .panels = 5, .ticketRows = 1, .panelCols = 3, .isP34 = true};
        fixture::WriteGamesTable(fixture::GamesFile(), {lotto, power, pick3});
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Power 5")), 6, 1, 12);
        // The window is built last, so the games table and the draw file are already on disk when
        // it starts.
        build();
    }
};

}   // namespace

TEST_F(MultiSystemHost, TheMultiSystemCommandsShowTheWindowForTheOpenGame)
{
    open(QStringLiteral("Lotto 6"));
    for (Cmd id : {Cmd::tbMulVornSys, Cmd::mnMultiSystem, Cmd::mnMultiSysSelection}) {
        ASSERT_TRUE(command(id)->isEnabled()) << CommandNameOf(id);
        // The answer is set up before trigger(), because a modal window holds that call until it
        // closes; the lambda works the window from inside its event loop.
        test_support::ModalAnswer<TFrmMulSystem> answer([id](TFrmMulSystem& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Multi System Selection for [Lotto 6]"));
            if (id == Cmd::tbMulVornSys) {
                const ui_checks::NoIconTheme bare;
                ui_checks::checkAndShoot(w, QStringLiteral("multi_system_in_program"));
            }
            w.SpEdSelect->setValue(7);
            w.btnClose->click();
        });
        command(id)->trigger();
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(CurrentGame.MulSysSelection, 7);
    }
}

// This test opens no game itself, so the command must work without one, and OK has to carry the
// typed 75 into CurrentGame.PrintLines.
TEST_F(MultiSystemHost, PrintOnSheetOptionsShowTheDialog)
{
    ASSERT_TRUE(command(Cmd::PrintOnSheetOptions1)->isEnabled());
    test_support::ModalAnswer<TPrnOptionsDlg> answer([](TPrnOptionsDlg& d) {
        d.SpinEdit1->setValue(75);
        d.OKBtn->click();
    });
    command(Cmd::PrintOnSheetOptions1)->trigger();
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(CurrentGame.PrintLines, 75);
}

// The pool is read when the game opens, and the Powerball items lead to its dialog.
TEST_F(MultiSystemHost, APowerballGameReadsItsPoolWhenOpened)
{
    RegSettings reg;
    reg.WriteString(GameSection(QStringLiteral("Power 5")), QStringLiteral("PBNumbers"), QStringLiteral("03,09"));
    reg.WriteInteger(GameSection(QStringLiteral("Power 5")), QStringLiteral("PBAlter"), 2);
    // The pool stored for Power 5 must not show up under another game: Lotto 6 gets an empty pool
    // and a disabled item.
    open(QStringLiteral("Lotto 6"));
    EXPECT_TRUE(CurrentGame.PBPool.IsEmpty());
    EXPECT_FALSE(command(Cmd::mnPBOptions)->isEnabled());
    open(QStringLiteral("Power 5"));
    EXPECT_EQ(CurrentGame.PBPool.toVector(), (std::vector<int>{3, 9}));
    EXPECT_EQ(CurrentGame.PBAlter, 2);
    ASSERT_TRUE(command(Cmd::mnPBOptions)->isEnabled());
    test_support::ModalAnswer<TFrmPBSetup> answer([](TFrmPBSetup& d) {
        EXPECT_EQ(d.Set().toVector(), (std::vector<int>{3, 9}));
        d.CancelBtn->click();
    });
    command(Cmd::mnPBOptions)->trigger();
    EXPECT_TRUE(answer.answered());
}

TEST_F(MultiSystemHost, ADigitGameTakesItsPickSizeAndStoresDigits)
{
    open(QStringLiteral("Pick 3"));
    // With the remembered size cleared to 0, the 3 expected below has to come from the game's own
    // selection.
    CurrentGame.MulSysSelection = 0;
    test_support::ModalAnswer<TFrmMulSystem> answer([](TFrmMulSystem& w) {
        EXPECT_EQ(w.SystemSize(), 3);
        w.SpEdAmount->setValue(5);
        w.btnRandom->click();
        // The random rows are made by a job that runs on after the click, so counting them has to
        // wait for its end.
        ASSERT_TRUE(test_support::waitFor([&w] { return !w.JobRunning(); }));
        EXPECT_EQ(w.mulTable().MulCombinationCount(), 5);
        // Three one-character digits and two separators make 5 characters; two-character numbers
        // would give 8.
        for (int r = 0; r < 5; ++r)   // one digit a number
            EXPECT_EQ(w.mulTable().table().ValueAt(r, 0).toString().size(), 5);
        w.btnClose->click();
    });
    command(Cmd::tbMulVornSys)->trigger();
    EXPECT_TRUE(answer.answered());
    // The five rows outlive their window and the question about them comes when the program
    // closes, so its answer No is scripted before close().
    prompt.expectAsk(QStringLiteral("The Multi System Selection holds 5 rows that were never saved."), mbNo);
    EXPECT_TRUE(form->close());
}
