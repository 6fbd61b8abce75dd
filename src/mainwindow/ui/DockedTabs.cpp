// Hosting the docked Performance tabs and the dialog they share.
#include "mainwindow/ui/MainWindow.h"

#include "data/GameSession.h"
#include "data/SettingsGame.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/ui/DockedTab.h"
#include "wheels/ui/MatchesDlg.h"

// A tab without a sheet, or one already hosted, is left alone, so no connection is made twice. The
// sheet is the context of every connection below, so they end with it; t is a plain pointer, so
// docked must live as long as its sheet.
void TForm1::hostPerformanceTab(PerformanceTab tab, DockedTab& docked)
{
    QWidget* sheet = docked.sheet();
    if (!sheet || performanceTab(tab))
        return;
    hostPerformanceTab(tab, sheet, docked.caption(), docked.menu());

    DockedTab* t = &docked;
    dockedTabs_[index(tab)] = t;
    // Once dockedSheets_ has no entry for the tab, the check passes without touching t.
    addUnsavedRowsCheck([this, tab, t](RowsLoss loss) { return !dockedSheets_[index(tab)] || t->releaseRows(loss); });
    connect(this, &TForm1::dockedTabsPrepare, sheet, [this, t] {
        t->prepareForGame(control<TTicketPanel>(FormControl::TicketPanel2),
                          completeSystems_ ? completeSystems_->TicketPanel1() : nullptr);
    });
    GameSession& session = GameSession::instance();
    connect(&session, &GameSession::aboutToClose, sheet, [t] { t->gameClosing(); });
    connect(&session, &GameSession::closed, sheet, [t] { t->gameClosed(); });
    connect(this, &TForm1::performancePageChanged, sheet, [t](int page) { t->performancePageChanged(page); });
    // The look is read when the signal comes, so the tab gets the current values and not those
    // from the time of hosting.
    connect(this, &TForm1::viewOptionsChanged, sheet, [this, t] {
        const ChartLook& look = chartLook();
        t->viewOptionsChanged({isChecked(Cmd::MnFlatNumPnls), look.gradientStart, look.gradientEnd, look.title});
    });
    connect(this, &TForm1::layoutChanged, sheet, [t](int width, int height) { t->windowResized(width, height); });
    connect(this, &TForm1::settingsLoaded, sheet, [t](const ProgramSettings& s) { t->settingsLoaded(s); });
    connect(this, &TForm1::settingsSaving, sheet, [t](ProgramSettings& s) { t->settingsSaving(s); });
    connect(this, &TForm1::windowClosing, sheet, [t] { t->windowClosing(); });
    connect(this, &TForm1::dockedTabsClose, sheet, [t] { t->closeTab(); });
}

void TForm1::addUnsavedRowsCheck(UnsavedRowsCheck check) { unsavedRowsChecks_.push_back(std::move(check)); }

// Asks in the order of registration and stops at the first refusal; the checks before it have run
// by then. With none registered the answer is true.
bool TForm1::releaseUnsavedRows(RowsLoss loss)
{
    for (const UnsavedRowsCheck& check : unsavedRowsChecks_)
        if (!check(loss))
            return false;
    return true;
}

// Built on the first call and then reused, so its connections are made once; a game opened before
// that call does not reach the dialog through them.
TMatchesDlg& TForm1::MatchesDlg()
{
    if (!matchesDlg_) {
        auto* dlg = new TMatchesDlg(this);
        matchesDlg_ = dlg;
        connect(&GameSession::instance(), &GameSession::opened, dlg, &TMatchesDlg::LoadCriteria);
        connect(this, &TForm1::gameAnalysisSettingsRead, dlg, [dlg](const GameSettings& s) {
            dlg->LoadCriteriaSettings(s.ShowMatchBox, s.Match, s.RdoMatch);
        });
    }
    return *matchesDlg_;
}
