#include "slipprint/ui/SlipPrinting.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/WindowRoutines.h"
#include "slipprint/SlipMarking.h"
#include "slipprint/SlipPainter.h"
#include "slipprint/SlipPrinter.h"
#include "slipprint/PrintRunState.h"

#include <QPainter>
#include <QPrinter>

const QString PrintTicketsErrorText = QStringLiteral("An error occured while trying to print the tickets!\r\n");

namespace {
QPrinter* chosenPrinter = nullptr;

// Kept to the very end of the program: a printer must not outlive the application object in a static's
// destructor.
QPrinter& ownPrinter()
{
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

// A slip that could not be printed stops the run: the generator sees PrintStopped at its next slip.
void reportPrintFailure(const QString& error)
{
    PrintStopped = true;
    PrintingSlips = false;
    Beep();
    ShowError(PrintTicketsErrorText + error);
}

bool printPlan(const SlipPlan& plan)
{
    QString error;
    if (PrintSlipPlan(SlipPrinterDevice(), plan, &error))
        return true;
    reportPrintFailure(error);
    return false;
}
}

QPrinter& SlipPrinterDevice() { return chosenPrinter ? *chosenPrinter : ownPrinter(); }

QPrinter* SetSlipPrinterDevice(QPrinter* printer)
{
    QPrinter* previous = chosenPrinter;
    chosenPrinter = printer;
    return previous;
}

DeviceResolution ResolutionOf(const QPrinter& printer)
{
    DeviceResolution res;
    res.DpiX = printer.logicalDpiX();
    res.DpiY = printer.logicalDpiY();
    return res;
}

bool PrintSlipPlan(QPrinter& printer, const SlipPlan& plan, QString* error)
{
    printer.setFullPage(true);
    ResetPrinterCanvas(printer);
    bool ok = false;
    {
        QPainter painter;
        if (painter.begin(&printer)) {
            PaintSlipPlan(painter, plan);
            ok = painter.end();
        }
    }
    ResetPrinterCanvas(printer);
    if (!ok && error) {
        *error = printer.outputFileName().isEmpty()
                     ? QStringLiteral("The printer \"%1\" could not print the slip.").arg(printer.printerName())
                     : QStringLiteral("The slip could not be written to \"%1\".").arg(printer.outputFileName());
    }
    return ok;
}

bool PrintNumbersOnTickets(TSmallIntArray& main, TSmallIntArray* bonus, const QString& text, int numbersPerPanel)
{
    QPrinter& printer = SlipPrinterDevice();
    const std::optional<SlipPlan> plan =
        PlanNumbersOnTickets(main, bonus, text, numbersPerPanel, CurrentPrinterName(&printer), ResolutionOf(printer));
    if (!plan)
        return false;
    const bool ok = printPlan(*plan);
    main.Clear();
    if (bonus)
        bonus->Clear();
    return ok;
}

bool PrintTicketSheet(const TSmallIntArray& picks)
{
    if (picks.IsEmpty())
        return false;
    TSmallIntArray list = picks;
    PadSlipNumbers(list, CurrentGame.SlipPanels * CurrentGame.Selection, CurrentGame.MinValue - 1);
    return PrintNumbersOnTickets(list, nullptr, QString());
}

bool PrintTestTicket(const SlipPrintJob& job, bool printLinkedGame)
{
    QPrinter& printer = SlipPrinterDevice();
    return printPlan(PlanTestPrint(job, printLinkedGame, CurrentPrinterName(&printer), ResolutionOf(printer)));
}
