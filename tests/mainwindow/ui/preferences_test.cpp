// The Options menu's continuous feeding and the quick configuration dialog ("Pr&eferences..."): the view
// options it mirrors, the game half with the borrowed criteria panel, and the draws' date format.
#include "program_window.h"

#include "ModalDialogs.h"
#include "common/platform/RegSettings.h"
#include "mainwindow/ui/DvkConfig.h"
#include "mainwindow/ui/OptionsMenu.h"
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"
#include "slipprint/ui/OKPrintChoiceDlg.h"
#include "wheels/HitCriteria.h"
#include "wheels/ui/MatchesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

using namespace program_window;

namespace {

// Each test works in the open dialog through runDialog and checks, once it has closed, what has
// reached the menus, the current game and the winning criteria. The dialog borrows the criteria
// panel of another dialog, so several tests end by checking that it was given back.
class Preferences : public ProgramWindow {
protected:
    // Opens the dialog from its menu item and runs `act` in it; `act` closes it.
    void runDialog(const std::function<void(TFrmDvkCfg&)>& act)
    {
        // Set up before the trigger, because the modal dialog holds trigger() until `act` has
        // closed it.
        test_support::ModalAnswer<TFrmDvkCfg> answer(act);
        command(Cmd::mnPreferences)->trigger();
        ASSERT_TRUE(answer.answered());
    }

    TMatchesDlg& criteria() const { return form->MatchesDlg(); }

    // The criteria panel stands in its own dialog again, with its "Do not show" box.
    void expectPanelBack() const
    {
        // The panel is lent by changing its parent, and Qt hides a widget when its parent changes,
        // so its return needs both the old parent and a renewed show. isHidden() is asked because
        // isVisible() would be false for a child of a closed dialog.
        EXPECT_EQ(criteria().pnlWinHits()->parentWidget(), &criteria());
        EXPECT_FALSE(criteria().pnlWinHits()->isHidden());
        EXPECT_FALSE(criteria().CkBoxMatches()->isHidden());
    }

    static QByteArray settingsText()
    {
        // Values still held in memory have to reach the file first, or a change made by the dialog
        // could be missed by the comparison.
        RegSettings().sync();
        QFile f(TestEnv::settingsFile());
        // A file that can't be opened reads as empty text, so two snapshots can still be compared
        // when nothing has been stored.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

}   // namespace

TEST_F(Preferences, ContinuousFeedingAndTheSlipQuestionFollowEachOther)
{
    TOKPrintChoiceDlgFrm choice;
    LinkContinuousFeed(*form, choice);
    // The trigger below toggles the item, so the expectations after it hold only from an unticked
    // start.
    ASSERT_FALSE(command(Cmd::MnContTickFeed)->isChecked());
    command(Cmd::MnContTickFeed)->trigger();
    EXPECT_TRUE(command(Cmd::MnContTickFeed)->isChecked());
    EXPECT_TRUE(choice.CkBContinuous->isChecked());

    choice.CkBContinuous->click();   // "Continuous Feed - Do not ask again!" unticked in the question
    EXPECT_FALSE(command(Cmd::MnContTickFeed)->isChecked());

    // Through the preferences too.
    runDialog([](TFrmDvkCfg& d) {
        // The dialog takes the menu's state when it opens; the tick set here is passed on by OK,
        // to the menu item and through it to the slip question.
        EXPECT_FALSE(d.ContTickFeed->isChecked());
        d.ContTickFeed->setChecked(true);
        d.btnOK->click();
    });
    EXPECT_TRUE(command(Cmd::MnContTickFeed)->isChecked());
    EXPECT_TRUE(choice.CkBContinuous->isChecked());
}

TEST_F(Preferences, WithoutAGameTheGameHalfIsOffAndOkStoresNoCriteria)
{
    // The criteria and the settings text are taken before the dialog opens, as the state that OK
    // has to leave alone.
    const HitCriteria before = WinningCriteria();
    const QByteArray stored = settingsText();
    runDialog([this, &before](TFrmDvkCfg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dravik Ternis Settings"));
        EXPECT_EQ(d.lblHeader->text(), QStringLiteral("Quick Configuration Setup"));
        EXPECT_FALSE(d.pnlGameSettings->isEnabled());
        EXPECT_EQ(d.lblGameSettings->text(), QStringLiteral("Game Settings - [") + CurrentGame.GameName + ']');
        EXPECT_TRUE(d.holdsCriteriaPanel());
        EXPECT_TRUE(criteria().CkBoxMatches()->isHidden());
        // The mirrors show their items.
        const std::pair<QCheckBox*, Cmd> mirrors[] = {{d.StatusBar, Cmd::mnSBar},       {d.ToolBars, Cmd::mnTBar},
                                                       {d.Gradient, Cmd::MnGradient},   {d.FlatToolBars, Cmd::MnFlatTBars},
                                                       {d.EuroDate, Cmd::MnEuroDate},   {d.SaveOnExit, Cmd::MnSaveOnExit1},
                                                       {d.CBoxHotTrack, Cmd::mnHotTrack}};
        // Compared with the menu items rather than with fixed values, so the check doesn't depend
        // on the defaults.
        for (const auto& [box, item] : mirrors)
            EXPECT_EQ(box->isChecked(), command(item)->isChecked()) << box->objectName().toStdString();
        // Moves the borrowed panel's value away from the stored one, so that an OK that took it
        // over without a game would show below.
        criteria().UpDown1()->setValue(before.Match + 2);
        d.btnOK->click();
    });
    EXPECT_EQ(WinningCriteria().Match, before.Match);
    // Compares the whole file, so a stray write of any other setting fails here as well.
    EXPECT_EQ(settingsText(), stored);
    expectPanelBack();
}

TEST_F(Preferences, CancelKeepsTheMenusAndDrawsButAChosenDateFormatStays)
{
    open(QStringLiteral("Lotto 6"));
    // Kept from before the dialog, since the values set in it are derived from these and Cancel
    // has to bring back exactly these.
    const int draws = CurrentGame.DrawsToAnalyze;
    const bool flat = command(Cmd::MnFlatTBars)->isChecked();
    runDialog([draws, flat](TFrmDvkCfg& d) {
        EXPECT_TRUE(d.pnlGameSettings->isEnabled());
        EXPECT_EQ(d.lblGameSettings->text(), QStringLiteral("Game Settings - [Lotto 6]"));
        EXPECT_EQ(d.UpDThAnalDraws->value(), CurrentGame.DrawsToAnalyze);
        d.StatusBar->setChecked(false);
        d.FlatToolBars->setChecked(!flat);
        d.UpDThAnalDraws->setValue(draws + 100);
        // Unlike the other changes, this one takes effect on being chosen, before any button is
        // pressed, so Cancel has nothing left to discard.
        d.cbxDTFormat->setCurrentText(QStringLiteral("dd-mmm-yyyy"));
        EXPECT_TRUE(d.EuroDate->isChecked());
        d.btnCancel->click();
    });
    EXPECT_TRUE(command(Cmd::mnSBar)->isChecked());
    EXPECT_FALSE(form->StatusBar1()->isHidden());
    EXPECT_EQ(command(Cmd::MnFlatTBars)->isChecked(), flat);
    EXPECT_EQ(CurrentGame.DrawsToAnalyze, draws);
    // The chosen format has to agree in three places: the game, the menu's tick and the draw
    // maintenance.
    EXPECT_EQ(CurrentGame.DateFormat, QStringLiteral("dd-mmm-yyyy"));
    EXPECT_TRUE(command(Cmd::MnEuroDate)->isChecked());
    EXPECT_EQ(form->drawMaintenance()->GetDrawDateFormat(), QStringLiteral("dd-mmm-yyyy"));
    expectPanelBack();
}

// Typed key by key, a format takes effect only once it shows a day, a month and a year: the texts on the way
// ("m", "mm/d", "mm/dd/y") would blank every draw's date.
TEST_F(Preferences, ATypedFormatTakesEffectWhenWholeAndUsFormatUnchecksEuroDate)
{
    open(QStringLiteral("Lotto 6"));
    runDialog([this](TFrmDvkCfg& d) {
        // A whole month-name format to start from, so that a half-typed text taken by mistake
        // would show as a change.
        d.cbxDTFormat->setCurrentText(QStringLiteral("dd-mmm-yy"));
        ASSERT_EQ(CurrentGame.DateFormat, QStringLiteral("dd-mmm-yy"));
        ASSERT_TRUE(command(Cmd::MnEuroDate)->isChecked());
        EXPECT_EQ(command(Cmd::MnEuroDate)->text(), QStringLiteral("&dd-mmm-yy Date Format on Draws"));

        QLineEdit* edit = d.cbxDTFormat->lineEdit();
        edit->clear();
        const QString typed = QStringLiteral("MM/DD/YY");
        // One key at a time: after each of the first seven, from "M" to "MM/DD/Y", the old format
        // must still hold; the eighth completes "MM/DD/YY" and is checked after the loop.
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClicks(edit, typed.mid(i, 1));
            if (i < typed.size() - 1) {
                EXPECT_EQ(CurrentGame.DateFormat, QStringLiteral("dd-mmm-yy")) << edit->text().toStdString();
                EXPECT_TRUE(d.EuroDate->isChecked());
            }
        }
        EXPECT_EQ(CurrentGame.DateFormat, QStringLiteral("mm/dd/yy"));   // taken in lower case
        EXPECT_FALSE(d.EuroDate->isChecked());
        EXPECT_FALSE(command(Cmd::MnEuroDate)->isChecked());
        // The caption goes on naming the month-name form while the US format is in use: it tells
        // what ticking the item gives, not what is set.
        EXPECT_EQ(command(Cmd::MnEuroDate)->text(), QStringLiteral("&dd-mmm-yy Date Format on Draws"));

        // Ticking the box offers the month-name form, unticking it the US one.
        d.EuroDate->click();
        EXPECT_EQ(d.cbxDTFormat->currentText(), QStringLiteral("dd-mmm-yy"));
        EXPECT_TRUE(command(Cmd::MnEuroDate)->isChecked());
        d.EuroDate->click();
        EXPECT_EQ(d.cbxDTFormat->currentText(), QStringLiteral("mm/dd/yy"));
        EXPECT_FALSE(command(Cmd::MnEuroDate)->isChecked());
        d.btnOK->click();
    });
    EXPECT_FALSE(command(Cmd::MnEuroDate)->isChecked());
    EXPECT_EQ(CurrentGame.DateFormat, QStringLiteral("mm/dd/yy"));
}

TEST_F(Preferences, OkAppliesWhatChangedAtOnceAndStoresTheGameHalf)
{
    open(QStringLiteral("Lotto 6"));
    // Makes sure that the hidden status bar seen after OK is the dialog's doing.
    ASSERT_FALSE(form->StatusBar1()->isHidden());
    const bool flat = command(Cmd::MnFlatTBars)->isChecked();
    runDialog([this, flat](TFrmDvkCfg& d) {
        ui_checks::NoIconTheme bare;
        // Checked and pictured before the changes below, so the picture shows the dialog as it
        // opens.
        ui_checks::checkAndShoot(d, QStringLiteral("quick_configuration"));
        d.StatusBar->setChecked(false);
        d.FlatToolBars->setChecked(!flat);
        // More than the 30 draws in the fixture's file for this game, and still stored as 120.
        d.UpDThAnalDraws->setValue(120);
        criteria().relationButton(HitCriteria::EqualTo)->setChecked(true);
        criteria().UpDown1()->setValue(4);
        d.btnOK->click();
    });
    EXPECT_FALSE(command(Cmd::mnSBar)->isChecked());
    EXPECT_TRUE(form->StatusBar1()->isHidden());
    EXPECT_EQ(command(Cmd::MnFlatTBars)->isChecked(), !flat);
    // The flat look has to reach the tool buttons themselves, not just the menu's tick.
    EXPECT_EQ(button(Cmd::tbFilter)->autoRaise(), !flat);
    EXPECT_EQ(CurrentGame.DrawsToAnalyze, 120);
    EXPECT_EQ(WinningCriteria().Match, 4);
    EXPECT_EQ(WinningCriteria().RdoMatch, HitCriteria::EqualTo);
    expectPanelBack();

    // The criteria dialog itself shows the panel again as it was.
    test_support::ModalAnswer<TMatchesDlg> check([](TMatchesDlg& m) {
        // Inside its open dialog the panel can be asked for real visibility, which expectPanelBack
        // can't do while that dialog is closed.
        EXPECT_TRUE(m.pnlWinHits()->isVisible());
        EXPECT_EQ(m.UpDown1()->value(), 4);
        ui_checks::expectReadable(m, {}, "criteria after the preferences");
        m.reject();
    });
    command(Cmd::mnSearchOptions)->trigger();
    EXPECT_TRUE(check.answered());
}
