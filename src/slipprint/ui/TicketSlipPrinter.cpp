#include "slipprint/ui/TicketSlipPrinter.h"

#include "slipprint/ui/SlipPrinting.h"

TicketSlipPrinter::TicketSlipPrinter(QWidget* dialogParent)
    : dialog_(new TOKPrintChoiceDlgFrm(dialogParent))
{
}

TicketSlipPrinter::~TicketSlipPrinter() { delete dialog_.data(); }

TOKPrintChoiceDlgFrm& TicketSlipPrinter::choiceDialog() { return *dialog_; }

bool TicketSlipPrinter::AskNextSlip() { return dialog_->askNextSlip(); }

bool TicketSlipPrinter::PrintSlipBuffers(const SlipJob& job)
{
    TSmallIntArray main = job.mainNumbers;
    TSmallIntArray bonus = job.bonusNumbers;
    return PrintNumbersOnTickets(main, bonus.IsEmpty() ? nullptr : &bonus, job.statusText, job.numbersPerPanel);
}
