/*
 * Prints slip plans either as jobs of their own (PrintSlipPlan) or as pages of one longer job
 * (SlipDocument). The entry points for tickets, sheets and test prints plan for the current
 * printer's name and resolution, and printPlan() sends the plan one of the two ways and reports a
 * failure. Both ways save the page setup, switch to full page, paint, end the painter and then put
 * the setup back, because the printer is shared with the rest of the program.
 */
#include "slipprint/ui/SlipPrinting.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/WindowRoutines.h"
#include "data/ui/PrinterChoice.h"
#include "slipprint/SlipMarking.h"
#include "slipprint/SlipPainter.h"

#include <QPainter>
#include <QPrinter>

const QString PrintTicketsErrorText = QStringLiteral("An error occured while trying to print the tickets!\r\n");

namespace {
bool printPlan(const SlipPlan& plan, SlipDocument* document)
{
    QString error;
    if (document ? document->addPage(plan, &error) : PrintSlipPlan(SlipPrinterDevice(), plan, &error))
        return true;
    ReportSlipPrintFailure(error);
    return false;
}

// A problem of the printer itself comes first; otherwise a set output file name decides whether
// the text names the file or the printer.
QString failureText(const QPrinter& printer)
{
    if (const QString problem = PrinterProblem(printer); !problem.isEmpty())
        return problem;
    return printer.outputFileName().isEmpty()
               ? QStringLiteral("The printer \"%1\" could not print the slip.").arg(printer.printerName())
               : QStringLiteral("The slip could not be written to \"%1\".").arg(printer.outputFileName());
}
}

// A slip that could not be printed stops its run: the slip printer tells the run so.
void ReportSlipPrintFailure(const QString& error)
{
    Beep();
    ShowError(PrintTicketsErrorText + error);
}

SlipDocument::SlipDocument(QPrinter& printer)
    : printer_(printer)
{
}

// No error pointer is passed, so a failure while ending the job here is not reported. The printer
// is held by reference and must still exist.
SlipDocument::~SlipDocument()
{
    if (painter_)
        finish();
}

bool SlipDocument::addPage(const SlipPlan& plan, QString* error)
{
    bool ok = true;
    // No painter means no open job. The first page begins it and later ones ask for a new sheet,
    // so three slips give one begin() and two newPage() calls. The page setup is saved before
    // full-page mode changes it.
    if (!painter_) {
        keepPage_ = std::make_unique<KeepPrinterPage>(printer_);
        printer_.setFullPage(true);
        ResetPrinterCanvas(printer_);
        painter_ = std::make_unique<QPainter>();
        ok = painter_->begin(&printer_);
        // Back to the state without a job, so the next addPage() tries to begin again.
        if (!ok) {
            painter_.reset();
            keepPage_.reset();
        }
    } else {
        ok = printer_.newPage();
    }
    if (ok) {
        PaintSlipPlan(*painter_, plan);
        ++pages_;
    } else if (error) {
        *error = failureText(printer_);
    }
    return ok;
}

bool SlipDocument::finish(QString* error)
{
    if (!painter_)
        return true;
    // The painter ends before the page setup goes back, since the printer is busy with the job
    // until then.
    const bool ok = painter_->end();
    painter_.reset();
    keepPage_.reset();
    ResetPrinterCanvas(printer_);
    if (!ok && error)
        *error = failureText(printer_);
    return ok;
}

QPrinter& SlipPrinterDevice() { return ProgramPrinter(); }

QPrinter* SetSlipPrinterDevice(QPrinter* printer) { return SetProgramPrinter(printer); }

DeviceResolution ResolutionOf(const QPrinter& printer)
{
    DeviceResolution res;
    res.DpiX = printer.logicalDpiX();
    res.DpiY = printer.logicalDpiY();
    return res;
}

bool PrintSlipPlan(QPrinter& printer, const SlipPlan& plan, QString* error)
{
    const KeepPrinterPage keepPage(printer);
    printer.setFullPage(true);
    ResetPrinterCanvas(printer);
    bool ok = false;
    {
        QPainter painter;
        if (painter.begin(&printer)) {
            PaintSlipPlan(painter, plan);
            // Ended by hand because the result tells whether the job succeeded; the destructor
            // would drop it.
            ok = painter.end();
        }
    }
    ResetPrinterCanvas(printer);
    if (!ok && error)
        *error = failureText(printer);
    return ok;
}

bool PrintNumbersOnTickets(TSmallIntArray& main, TSmallIntArray* bonus, const QString& text, int numbersPerPanel,
                           SlipDocument* document)
{
    QPrinter& printer = SlipPrinterDevice();
    // The plan is made for this printer's resolution, so `document` has to belong to the same
    // printer.
    const std::optional<SlipPlan> plan =
        PlanNumbersOnTickets(main, bonus, text, numbersPerPanel, CurrentPrinterName(&printer), ResolutionOf(printer));
    if (!plan)
        return false;
    const bool ok = printPlan(*plan, document);
    // Emptied even when printing failed; a caller that needs the numbers again passes copies.
    main.Clear();
    if (bonus)
        bonus->Clear();
    return ok;
}

bool PrintTicketSheet(const TSmallIntArray& picks)
{
    if (picks.IsEmpty())
        return false;
    // A copy, since PrintNumbersOnTickets() empties its list. Five panels of 6 numbers give a
    // length of 30; with MinValue 1 the filler is 0, just below the game's lowest number.
    TSmallIntArray list = picks;
    PadSlipNumbers(list, TicketLayoutPanels(RegSettings(), CurrentGame) * CurrentGame.Selection,
                   CurrentGame.MinValue - 1);
    return PrintNumbersOnTickets(list, nullptr, QString());
}

bool PrintTestTicket(const SlipPrintJob& job, bool printLinkedGame)
{
    QPrinter& printer = SlipPrinterDevice();
    return printPlan(PlanTestPrint(job, printLinkedGame, CurrentPrinterName(&printer), ResolutionOf(printer)),
                     nullptr);
}
