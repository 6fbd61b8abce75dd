#include "mainwindow/ui/performance/SlipLayoutHost.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/WindowRoutines.h"
#include "data/GameSession.h"
#include "mainwindow/ui/MainWindow.h"
#include "slipprint/PrintSettings.h"
#include "slipprint/SlipLayout.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/PrintPropertiesForm.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QPrintDialog>
#include <exception>

SlipLayoutHost::SlipLayoutHost(TForm1& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("SlipLayoutHost"));
    InstallSlipLayoutWindow(&form);
    choosePrinter = [this] {
        QPrintDialog dialog(&SlipPrinterDevice(), &form_);
        dialog.setWindowTitle(QStringLiteral("Printer Setup"));
        return dialog.exec() == QDialog::Accepted;
    };
    ThePrintDialogLinks().printerSetup = [this] { PrintSetupClick(); };

    form.setCommandHandler({Cmd::TicketPrintingSetup1}, [this](QObject*) { TicketPrintingSetup1Click(); });
    form.setCommandHandler({Cmd::MnPrinterSetup}, [this](QObject*) { PrintSetupClick(); });
    // Opening a game enables the layout window's item; it goes with the game.
    form.enableCommand(Cmd::TicketPrintingSetup1, CurrentGame.GameLoaded);
    connect(&GameSession::instance(), &GameSession::closed, this,
            [this] { form_.enableCommand(Cmd::TicketPrintingSetup1, false); });
}

SlipLayoutHost::~SlipLayoutHost()
{
    ThePrintDialogLinks().printerSetup = nullptr;
    ShowSlipLayoutWindow() = nullptr;
}

void SlipLayoutHost::TicketPrintingSetup1Click()
{
    if (!CurrentGame.GameLoaded || !ShowSlipLayoutWindow())
        return;
    ShowSlipLayoutWindow()();
}

void SlipLayoutHost::PrintSetupClick()
{
    try {
        if (!choosePrinter || !choosePrinter())
            return;
        if (CurrentGame.GameLoaded)
            UpdatePrinterKey(CurrentPrinterName(&SlipPrinterDevice()));
        form_.RefreshHints();
    } catch (const std::exception& e) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), QString::fromUtf8(e.what()));
    }
}
