#include "mainwindow/ui/HostedFeatures.h"

#include "mainwindow/ui/DigitPages.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/PerformancePage.h"
#include "mainwindow/ui/analysis/ChartPrinting.h"
#include "mainwindow/ui/MultiSystemHost.h"
#include "mainwindow/ui/performance/HitsTabHost.h"
#include "mainwindow/ui/performance/SlipLayoutHost.h"
#include "wheels/ui/FrmReport.h"
#include "wheels/ui/HitsAgainstCombDlg.h"

#include <QTabWidget>

HostedFeatures HostFeatures(TForm1& form, TDataModule2& module)
{
    HostedFeatures hosted;
    hosted.hits = HostHitsTab(form, module);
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
