// The multi-system window's print runs: bet slips and paper. Both are jobs of the window on their own threads
// (the slips still printed on the main thread, the run waiting meanwhile) and stop on its Cancel.
#include "wheels/ui/FrmMulSystem.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/ui/PrinterChoice.h"
#include "slipprint/SlipLayout.h"
#include "slipprint/SlipRun.h"
#include "slipprint/ui/SlipPrinting.h"
#include "wheels/AbbrPrintRun.h"
#include "wheels/MulPrint.h"
#include "wheels/MulPaperRun.h"
#include "wheels/MulSystem.h"

#include <QAction>
#include <QLabel>
#include <QPrinter>

// A dialog supplied through links_ takes the place of the standard one. The printer comes in by
// reference so that the user's choice reaches the device the run prints on; false ends the
// command.
bool TFrmMulSystem::confirmPrinter(QPrinter& printer, const QString& documentName)
{
    return links_.printDialog ? links_.printDialog(printer) : ChoosePrinter(printer, this, documentName);
}

void TFrmMulSystem::btnPrintCouponsClick()
{
    if (run_ || table_->MulCombinationCount() == 0)
        return;
    const TGame& g = CurrentGame;
    const QString corner = g.RotateNum ? QStringLiteral("(Lowest number at bottom right corner)")
                                       : QStringLiteral("(Lowest number at bottom left corner)");
    if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                     QStringLiteral("Insert your ") + g.GameName + QStringLiteral(" tickets into the printer. \r\n") +
                         corner,
                     mbOKCancel, mbOK) != mbOK)
        return;
    if (!confirmPrinter(SlipPrinterDevice(), g.GameName + QStringLiteral(" tickets")))
        return;
    const GameShape shape = ShapeOf(g);
    const int k = SystemSize();
    const int panels = TicketLayoutPanels(RegSettings(), g);
    const std::vector<AbbrPrintRow> rows = TablePrintRows(table_->table(), shape);
    // The rows are checked against the panel layout before a job exists, so a refusal only needs a
    // message. An empty text means they can be printed.
    const QString refused = CheckMulSlipRows(rows, k, panels, shape);
    if (!refused.isEmpty()) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), refused);
        return;
    }
    const bool withBonus = g.Bonus > 0 && commands_[MulSysCmd::mnBonusCol]->isChecked();
    // The SlipRun is made at the first printing and kept for later ones. The window owns it
    // because the job receives it by reference and goes on after this method returns.
    if (!slipRun_)
        slipRun_ = std::make_unique<SlipRun>();
    auto* print = new TMulSlipRun(shape, panels, rows, k, withBonus, *slipRun_, this);
    startJob(print, Job::SlipPrinting, [print] { return print->startPrint(); });
}

void TFrmMulSystem::btnPrintNumbersClick()
{
    if (run_ || table_->MulCombinationCount() == 0)
        return;
    QPrinter& printer = SlipPrinterDevice();
    if (!confirmPrinter(printer, CurrentGame.GameName + QStringLiteral(" multi-systems")))
        return;
    const GameShape shape = ShapeOf(CurrentGame);
    QStringList numbers;
    for (const AbbrPrintRow& row : TablePrintRows(table_->table(), shape))
        numbers << row.numbers;
    // Three header lines: title, count and a blank one. Their number goes to the paper run as
    // well, so it follows any change to this list.
    const QStringList header = {windowTitle(), lblSysCount->text(), QString()};
    const ListingPages pages =
        MulPaperPages(header, numbers, SystemSize(), CurrentGame.PrintLines, CurrentGame.MulPrintLines);
    // This comes before the printer's page is changed, so a listing without pages leaves the
    // printer alone.
    if (pages.empty())
        return;
    // The order matters: the keeper takes the printer before UsePaperPage changes its page. It is
    // a member because the job outlives this method, and slips are printed on the same device.
    paperPage_ = std::make_unique<KeepPrinterPage>(printer);
    // The orientation is read back from the printer, so the one chosen in the dialog is kept.
    UsePaperPage(printer, printer.pageLayout().orientation());
    auto* paper = new TMulPaperRun(printer, pages, int(header.size()), this);
    startJob(paper, Job::PaperPrinting, [paper] { return paper->startRun(); });
}
