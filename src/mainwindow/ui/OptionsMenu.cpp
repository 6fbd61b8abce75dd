/*
 * Carries option changes from the menu and the configuration dialog over to the window. Feeding,
 * saving on exit and the bonus analysis are compared with their state from before the dialog,
 * while the view options are compared with what the window currently shows. LinkContinuousFeed
 * ties the feeding option to a print question in both directions.
 */
#include "mainwindow/ui/OptionsMenu.h"

#include "common/GameRecord.h"
#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/DvkConfig.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/ToolBarPanel.h"
#include "mainwindow/ui/analysis/AnalysisMode.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/ui/OKPrintChoiceDlg.h"

#include <QStatusBar>
#include <QToolButton>

OptionsMenu::OptionsMenu(TForm1& form) : QObject(&form), form_(form)
{
    form.setCommandHandler({Cmd::MnContTickFeed}, [this](QObject*) { MnContTickFeedClick(); });
    form.setCommandHandler({Cmd::mnPreferences}, [this](QObject*) { mnPreferencesClick(); });
}

void OptionsMenu::MnContTickFeedClick() { emit form_.continuousFeedChanged(form_.isChecked(Cmd::MnContTickFeed)); }

void OptionsMenu::mnPreferencesClick()
{
    // These copies have to be taken before the dialog runs, since the tests below read the live
    // options again.
    const QString dateFormat = CurrentGame.DateFormat;
    const bool euroDate = form_.isChecked(Cmd::MnEuroDate);
    const bool feed = form_.isChecked(Cmd::MnContTickFeed);
    const bool saveOnExit = form_.isChecked(Cmd::MnSaveOnExit1);
    const bool bonus = form_.isChecked(Cmd::mnBonusAnalysis);
    bool ok = false;
    {
        // The inner scope destroys the dialog before an option is applied.
        TFrmDvkCfg dialog(form_, form_.MatchesDlg());
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (!ok) {
        // A date format chosen stays in effect: the draws show it.
        if (CurrentGame.DateFormat != dateFormat || form_.isChecked(Cmd::MnEuroDate) != euroDate)
            form_.ApplyViewOption(form_.command(Cmd::MnEuroDate));
        return;
    }
    applyChangedViewOptions();
    if (form_.isChecked(Cmd::MnContTickFeed) != feed)
        MnContTickFeedClick();
    if (form_.isChecked(Cmd::MnSaveOnExit1) != saveOnExit)
        form_.MnSaveOnExit1Click();
    // The analysis follows the bonus option at once, as the menu item's own command does.
    if (CurrentGame.GameLoaded && form_.isChecked(Cmd::mnBonusAnalysis) != bonus)
        form_.analysisMode()->mnBonusAnalysisClick();
}

void OptionsMenu::applyChangedViewOptions()
{
    TForm1& f = form_;
    auto apply = [&f](Cmd id) { f.ApplyViewOption(f.command(id)); };
    // The second argument is the state in effect, not the one wanted; a difference means the
    // option still has to be applied.
    auto differs = [&f](Cmd id, bool shown) { return f.isChecked(id) != shown; };

    // isHidden tells only whether the widget itself was hidden. isVisible would also be false for
    // a tool bar whose page is not in front.
    if (differs(Cmd::mnSBar, !f.StatusBar1()->isHidden()))
        apply(Cmd::mnSBar);
    if (differs(Cmd::mnTBar, !f.analysisPage()->toolBar()->isHidden()))
        apply(Cmd::mnTBar);
    if (differs(Cmd::MnShowPopupHints, f.popupHintsShown()))
        apply(Cmd::MnShowPopupHints);
    // A cyan end colour counts as no gradient: with the item checked and the end cyan, true is
    // compared with false and the option is applied.
    const bool plainEnd = f.chartLook().gradientEnd == QColor(Qt::cyan);
    if (f.command(Cmd::MnGradient)->isEnabled() && differs(Cmd::MnGradient, !plainEnd))
        apply(Cmd::MnGradient);
    if (differs(Cmd::MnCirclePie, f.chartLook().circledPies))
        apply(Cmd::MnCirclePie);
    if (differs(Cmd::MnFlatNumPnls, f.completeSystems()->TicketPanel1()->FlatButtons()))
        apply(Cmd::MnFlatNumPnls);
    if (differs(Cmd::MnFlatTBars, f.toolButton(Cmd::tbFilter)->autoRaise()))
        apply(Cmd::MnFlatTBars);
    // No state in effect is compared for these four, so they are applied after each OK, changed or
    // not.
    for (Cmd id : {Cmd::MnEuroDate, Cmd::MnDatePicker, Cmd::mnHotTrack, Cmd::mnPositionTabsonTop})
        apply(id);
    // The hits chart, when it is the one shown, takes the "any number" option's foot texts and its view.
    if (CurrentGame.GameLoaded)
        f.analysisMode()->mnAnyNumChartClick();
}

void LinkContinuousFeed(TForm1& form, TOKPrintChoiceDlgFrm& choice)
{
    // The echo ends by itself: the form sends the action's own state, and setChecked emits nothing
    // when the action already has it. Qt drops both connections when either side is destroyed.
    QObject::connect(&form, &TForm1::continuousFeedChanged, &choice, &TOKPrintChoiceDlgFrm::setContinuousFeed);
    QObject::connect(&choice, &TOKPrintChoiceDlgFrm::continuousFeedChanged, form.command(Cmd::MnContTickFeed),
                     &QAction::setChecked);
}
