/*
 * Builds the hits sheet under the form's inner page control and ties it to its neighbours through
 * callbacks in a HitsTabLinks, so picks, totals and the bonus option are read when a callback
 * runs, not when the sheet is built. The check commands and a double-click on the combinations
 * memo both end in one helper, which brings the sheet into view and starts its check on the
 * complete system. The criteria dialog comes from the form and is shared by the sheet and the
 * search options command.
 */
#include "mainwindow/ui/performance/HitsTabHost.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "mainwindow/ui/DrawMaintenancePage.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/ui/HitsAgainstCombDlg.h"
#include "wheels/ui/MatchesDlg.h"

#include <QLabel>
#include <QTableView>
#include <QTabWidget>

namespace {
void CheckCompleteSystem(TForm1& form, THitsAgainstCombDlg& hits)
{
    // With rows to check only.
    if (form.completeSystems()->CombsFileCount() <= 0)
        return;
    // The outer page is switched before the tab inside it, so the sheet is in view when its check
    // starts.
    form.PageControl1()->setCurrentWidget(form.performancePage());
    form.PageControl2()->setCurrentWidget(&hits);
    hits.CheckSystem(THitsAgainstCombDlg::Source::Complete);
}
}

THitsAgainstCombDlg* HostHitsTab(TForm1& form, TDataModule2& module, std::function<SystemNumbers()> abbreviatedSystem)
{
    TMatchesDlg& criteria = form.MatchesDlg();
    CompleteSystems* complete = form.completeSystems();
    HitsTabLinks links;
    // The callbacks hold the form by reference and the complete-systems object by pointer, so both
    // must outlive the sheet.
    links.completeSystem = [complete] {
        TTicketPanel* panel = complete->TicketPanel1();
        SystemNumbers n;
        n.standard = panel->PicksAsString();
        n.variable = panel->VarPicksAsString();
        n.standardCount = panel->Picks().Count();
        n.variableCount = panel->VarPicks().Count();
        n.total = complete->TotalCombLabel()->text();
        return n;
    };
    links.abbreviatedSystem = std::move(abbreviatedSystem);
    links.transferToDrawMaintenance = [&form, complete](TTicketPanel& panel) {
        // Without a TicketPanel2 control no picks are copied, but the page still changes.
        if (auto* entry = form.control<TTicketPanel>(FormControl::TicketPanel2))
            complete->CopyPicksToDrawPanel(panel, *entry);
        form.PageControl1()->setCurrentWidget(form.drawMaintenancePage());
    };
    links.bonusInAnalysis = [&form] { return form.isChecked(Cmd::mnBonusAnalysis); };
    auto* hits = new THitsAgainstCombDlg(module, criteria, links, form.PageControl2());
    form.hostPerformanceTab(PerformanceTab::HitsAgainstCombinations, *hits);

    // The window's commands that lead to the tab and its dialog.
    form.setCommandHandler({Cmd::mnCheckNumbers, Cmd::mnCheckNumbers1},
                           [&form, hits](QObject*) { CheckCompleteSystem(form, *hits); });
    // With the sheet as context object, Qt drops this connection when the sheet is destroyed.
    QObject::connect(complete->CombMemo(), &QAbstractItemView::doubleClicked, hits,
                     [&form, hits] { CheckCompleteSystem(form, *hits); });
    form.setCommandHandler({Cmd::mnSearchOptions}, [&criteria](QObject*) {
        if (!CurrentGame.GameLoaded) {
            Beep();
            Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                             QStringLiteral("No Game is loaded to setup the search for matches !"));
            return;
        }
        criteria.exec();
    });
    return hits;
}
