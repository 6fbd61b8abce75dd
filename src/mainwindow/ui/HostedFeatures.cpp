#include "mainwindow/ui/HostedFeatures.h"

#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/MultiSystemHost.h"
#include "mainwindow/ui/performance/HitsTabHost.h"
#include "mainwindow/ui/performance/SlipLayoutHost.h"

HostedFeatures HostFeatures(TForm1& form, TDataModule2& module)
{
    HostedFeatures hosted;
    hosted.hits = HostHitsTab(form, module);
    hosted.criteria = &form.MatchesDlg();
    hosted.slipLayout = new SlipLayoutHost(form);
    HostMultiSystem(form, module);
    return hosted;
}
