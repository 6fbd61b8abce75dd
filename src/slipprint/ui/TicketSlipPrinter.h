#pragma once
#include "slipprint/SlipPrinter.h"
#include "slipprint/ui/OKPrintChoiceDlg.h"

#include <QPointer>

// The program's slip printer: the per-slip question, then the slip's numbers as marks on the slip printer
// device (SlipPrinterDevice). Main thread only.
class TicketSlipPrinter final : public SlipPrinter {
public:
    explicit TicketSlipPrinter(QWidget* dialogParent = nullptr);
    ~TicketSlipPrinter() override;

    // true (go on) with continuous feed or OK; false when the user cancelled the print run.
    bool AskNextSlip() override;
    // Prints the slip with its status text (the print run writes that text to the debug log); false when
    // printing is stopped or the slip could not be printed.
    bool PrintSlipBuffers(const SlipJob& job) override;

    // The per-slip question, kept for the program's life (the main window binds continuous feed to it).
    TOKPrintChoiceDlgFrm& choiceDialog();

private:
    QPointer<TOKPrintChoiceDlgFrm> dialog_;   // owned; its parent window may delete it first
};
