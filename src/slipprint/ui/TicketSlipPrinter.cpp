/*
 * Serves a print run slip by slip: it asks before a slip, prints it, and closes the run's document
 * at the end. When the printer writes to a file, PrintSlipBuffers() keeps one document per run in
 * a map, and EndRun() takes it out and finishes it.
 */
#include "slipprint/ui/TicketSlipPrinter.h"

#include "data/ui/PrinterChoice.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QPrinter>

TicketSlipPrinter::TicketSlipPrinter(QWidget* dialogParent)
    : dialog_(new TOKPrintChoiceDlgFrm(dialogParent))
{
}

TicketSlipPrinter::~TicketSlipPrinter()
{
    // Jobs still open end in ~SlipDocument.
    documents_.clear();
    // Null when the parent window has already deleted the dialog, and delete then does nothing.
    delete dialog_.data();
}

TOKPrintChoiceDlgFrm& TicketSlipPrinter::choiceDialog() { return *dialog_; }

bool TicketSlipPrinter::AskNextSlip(SlipRun& run) { return dialog_->askNextSlip(run); }

bool TicketSlipPrinter::PrintSlipBuffers(SlipRun& run, const SlipJob& job)
{
    // Copies, because printing empties the lists it is given.
    TSmallIntArray main = job.mainNumbers;
    TSmallIntArray bonus = job.bonusNumbers;
    SlipDocument* document = nullptr;
    QPrinter& device = SlipPrinterDevice();
    if (!device.outputFileName().isEmpty()) {
        std::unique_ptr<SlipDocument>& kept = documents_[&run];
        if (!kept)
            kept = std::make_unique<SlipDocument>(device);
        document = kept.get();
    }
    return PrintNumbersOnTickets(main, bonus.IsEmpty() ? nullptr : &bonus, job.statusText, job.numbersPerPanel,
                                 document);
}

QString TicketSlipPrinter::CannotPrint() const { return PrinterProblem(SlipPrinterDevice()); }

void TicketSlipPrinter::EndRun(SlipRun& run)
{
    const auto it = documents_.find(&run);
    if (it == documents_.end())
        return;
    // Taken out of the map first, so the run has no entry left even if finish() fails.
    std::unique_ptr<SlipDocument> document = std::move(it->second);
    documents_.erase(it);
    QString error;
    if (document->pages() > 0 && !document->finish(&error))
        ReportSlipPrintFailure(error);
}
