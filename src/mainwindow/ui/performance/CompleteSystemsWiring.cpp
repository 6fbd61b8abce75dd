// The sheet's place in the main window: its commands, the window's hooks and the print dialogs' links.
#include "mainwindow/ui/performance/CompleteSystems.h"

#include "common/GameRecord.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/performance/PerformanceChart.h"
#include "mainwindow/ui/performance/SheetCommands.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/SlipPrinting.h"
#include "wheels/CombTableSink.h"
#include "wheels/CombinationsThread.h"

#include <QPrintDialog>

using namespace sheet_commands;

CompleteSystems::CompleteSystems(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("CompleteSystems"));
    buildSheet();
    wireCommands();
    setHooks();
    confirmPrint = [this] {
        QPrintDialog dialog(&SlipPrinterDevice(), &form_);
        return dialog.exec() == QDialog::Accepted;
    };
    // Idle: nothing to pause or cancel; printing, saving and the transfer wait for numbers and rows.
    show(form_, "TBGoComb", false);
    for (const char* name : {"TBStopComb", "TBGoComb", "MnStopGoComb", "tbCancelComb", "MnCancelComb", "tbPrintComb",
                             "mnPrintComb", "tbSave", "tbTransferToDBM"})
        enable(form_, name, false);
}

CompleteSystems::~CompleteSystems()
{
    // The window's controls are gone by now: a run still going ends without its end handling.
    if (run_)
        run_->disconnect(this);
    run_.reset();
    ThePrintDialogLinks().loadTicketLayout = nullptr;
}

void CompleteSystems::wireCommands()
{
    auto wire = [this](std::initializer_list<const char*> names, const TForm1::CommandHandler& handler) {
        for (const char* name : names)
            form_.setCommandHandler(QString::fromLatin1(name), handler);
    };
    wire({"CombButton", "MnCombButton"}, [this](QObject* s) { CombButtonClick(s); });
    wire({"TBStopComb", "TBGoComb", "MnStopGoComb"}, [this](QObject*) { TBStopCombClick(); });
    wire({"tbCancelComb", "MnCancelComb"}, [this](QObject*) { tbCancelCombClick(); });
    wire({"tbPrintComb", "Tickets1"}, [this](QObject* s) { PrintClick(s); });
    wire({"tbPreSelectedWheel", "mnSmart"}, [this](QObject*) { tbPreSelectedWheelClick(); });
    wire({"tbRandomSys"}, [this](QObject*) { tbRandomSysClick(); });
    wire({"tbTransferToDBM"}, [this](QObject* s) { tbTransferToDBMClick(s); });
    wire({"tbClearP1", "MnClearCombMemo"}, [this](QObject* s) { All_3_and_4_Clicks(s); });
    wire({"ClearPanel1"}, [this](QObject* s) { ClearP1ToolButtonClick(s); });
    wire({"tbSave"}, [this](QObject*) { tbSaveClick(); });
    wire({"mnLineNo"}, [this](QObject*) { mnLineNoClick(); });
    wire({"tbCheckPerf", "MnCheckPrf"}, [this](QObject*) { tbCheckPerfClick(); });
}

void CompleteSystems::setHooks()
{
    MainWindowHooks& h = form_.hooks();
    h.cancelCombinations = [this] { tbCancelCombClick(); };
    h.combinationsDone = [this] { finishCancelledRun(); };
    h.showPerformanceChart = [this] { ShowPerformanceChart(); };
    // Hooks other parts may share: theirs run too.
    h.waitForWorkers = [this, other = h.waitForWorkers] {
        stopRun();
        if (other)
            other();
    };
    h.emptyCharts = [this, other = h.emptyCharts] {
        if (other)
            other();
        chart2_->EmptyChart();
    };
    ThePrintDialogLinks().loadTicketLayout = [this] { LoadTicketLayout(CurrentGame); };
}
