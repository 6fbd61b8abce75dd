/*
 * Builds the feature tabs of the main form and ties them together with callbacks and signals. The
 * abbreviated tab is made first because the hits tab reads its system numbers, and the reports tab
 * follows the hits tab because it listens to its signals. HostFeatures returns pointers to what it
 * made. The form's CompleteSystems must exist beforehand, as the links of the abbreviated tab
 * capture its pointer.
 */
#include "mainwindow/ui/HostedFeatures.h"

#include "mainwindow/ui/DigitPages.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/analysis/ChartPrinting.h"
#include "mainwindow/ui/MultiSystemHost.h"
#include "mainwindow/ui/performance/HitsTabHost.h"
#include "mainwindow/ui/performance/SlipLayoutHost.h"
#include "common/GameRecord.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "wheels/ui/WheelSysOptionDlg.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "wheels/ui/AdvancedForm.h"
#include "wheels/ui/FrmReport.h"
#include "wheels/ui/HitsAgainstCombDlg.h"

#include <QAction>
#include <QTabWidget>

namespace {
TAdvancedForm* HostAbbreviatedTab(TForm1& form, TDataModule2& module)
{
    CompleteSystems* complete = form.completeSystems();
    AbbrTabLinks links;
    // The links are callbacks, so the tab gets the panel, choices and check marks as they are at
    // the moment of asking, not as they were at start-up.
    links.mainPanel = [complete]() -> const TTicketPanel* { return complete->TicketPanel1(); };
    links.suggestedSystemChoice = [&form] { return form.wheelSysOptionDlg()->Choice(); };
    links.saveSettingsOnExit = [&form] { return form.isChecked(Cmd::MnSaveOnExit1); };
    links.slipPanels = [] { return CompleteSystems::SlipPanelsOfLayout(CurrentGame); };
    // confirmPrint is optional: while it is not set, printing goes ahead without a question.
    links.confirmPrint = [complete] { return !complete->confirmPrint || complete->confirmPrint(); };
    links.clipboardFunctions = [&form] { form.command(Cmd::mnClipBoardCombs)->trigger(); };
    links.powerballOptions = [&form] { form.command(Cmd::mnPBOptions2)->trigger(); };
    auto* abbr = new TAdvancedForm(module, links, form.PageControl2());
    form.hostPerformanceTab(PerformanceTab::Abbreviated, *abbr);

    PrintDialogLinks& print = ThePrintDialogLinks();
    print.startAbbrRun = [abbr] { abbr->StartAbbrRun(); };
    // A request to enable printing has no effect while a run is going; a request to disable it is
    // carried out in either case.
    print.enableTabPrint = [abbr](bool on) { abbr->command(AbbrCmd::PrintBtn)->setEnabled(on && !abbr->running()); };
    // One pause covers both the abbreviated run and the combinations run.
    print.pauseRun = [abbr, complete](bool pause) {
        abbr->SuspendAdvanceSystem(pause);
        complete->SuspendCombinations(pause);
    };
    return abbr;
}
}

HostedFeatures HostFeatures(TForm1& form, TDataModule2& module)
{
    HostedFeatures hosted;
    TAdvancedForm* abbr = HostAbbreviatedTab(form, module);
    hosted.abbreviated = abbr;
    hosted.hits = HostHitsTab(form, module, [abbr] { return abbr->systemNumbers(); });
    THitsAgainstCombDlg* hits = hosted.hits;
    // Set after both tabs exist, since each needs the other: the hits tab takes its numbers from
    // the abbreviated tab, and this link leads back. The outer page is chosen before the inner
    // tab, so the hits are in view when the check starts.
    abbr->links().checkHits = [&form, hits] {
        form.PageControl1()->setCurrentWidget(form.performancePage());
        form.PageControl2()->setCurrentWidget(hits);
        hits->CheckSystem(THitsAgainstCombDlg::Source::Abbreviated);
    };
    hosted.criteria = &form.MatchesDlg();

    ReportTabLinks reportLinks;
    reportLinks.printChart = [&form](QChartView* chart) { PrintChart(*chart, {}, &form); };
    auto* reports = new TFrmReport(module, reportLinks, form.PageControl2());
    form.hostPerformanceTab(PerformanceTab::HitReports, *reports);
    hosted.reports = reports;
    QObject::connect(hosted.hits, &THitsAgainstCombDlg::reportWritten, reports, &TFrmReport::setLastReportFile);
    QObject::connect(hosted.hits, &THitsAgainstCombDlg::showReportRequested, reports, [&form, reports] {
        reports->InitializeObjects();
        form.PageControl1()->setCurrentWidget(form.performancePage());
        form.PageControl2()->setCurrentWidget(reports);
    });
    hosted.slipLayout = new SlipLayoutHost(form);
    hosted.digitPages = HostDigitPages(form);
    HostMultiSystem(form, module);
    return hosted;
}
