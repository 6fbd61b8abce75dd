#pragma once
#include "slipprint/SlipPrinter.h"
#include "slipprint/ui/OKPrintChoiceDlg.h"

#include <QPointer>
#include <map>
#include <memory>

class SlipDocument;

// The program's slip printer: the per-slip question, then the slip's numbers as marks on the slip printer
// device (SlipPrinterDevice). A run printed to a file becomes one document with a page per slip, finished when
// the run ends; on a real printer every slip is a job of its own, so it comes out while the user reloads.
// Main thread only.
class TicketSlipPrinter final : public SlipPrinter {
public:
    explicit TicketSlipPrinter(QWidget* dialogParent = nullptr);
    ~TicketSlipPrinter() override;

    // true (go on) with continuous feed or OK; false when the user cancelled the print run.
    bool AskNextSlip(SlipRun& run) override;
    // Prints the slip with its status text (the print run writes that text to the debug log); false when the
    // slip could not be printed.
    bool PrintSlipBuffers(SlipRun& run, const SlipJob& job) override;
    // Finishes the run's document; a file that cannot be completed is said.
    void EndRun(SlipRun& run) override;
    // What keeps the slip printer device from printing (PrinterProblem).
    QString CannotPrint() const override;

    // The per-slip question, kept for the program's life (the main window binds continuous feed to it).
    TOKPrintChoiceDlgFrm& choiceDialog();

private:
    QPointer<TOKPrintChoiceDlgFrm> dialog_;   // owned; its parent window may delete it first
    std::map<const SlipRun*, std::unique_ptr<SlipDocument>> documents_;
};
