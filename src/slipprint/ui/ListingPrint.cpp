#include "slipprint/ui/ListingPrint.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "slipprint/TextPrinter.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QPrintDialog>
#include <QPrinter>

bool ConfirmPrinter(QPrinter& printer, QWidget* parent, const PrintDialogHook& dialogHook)
{
    if (dialogHook)
        return dialogHook(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintListingWithDialog(QWidget* parent, const ListingPages& pages, bool fixedPitch,
                            const PrintDialogHook& dialogHook)
{
    if (pages.empty())
        return false;
    QPrinter& printer = SlipPrinterDevice();
    if (!ConfirmPrinter(printer, parent, dialogHook))
        return false;
    QString error;
    if (!PrintListing(printer, pages, fixedPitch, &error)) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                         QStringLiteral("The listing could not be printed: ") + error);
        return false;
    }
    return true;
}

bool PrintPick34Lists(QWidget* parent, int tag, const QStringList& pick3, const QStringList& pick4,
                      const PrintDialogHook& dialogHook)
{
    return PrintListingWithDialog(parent, {Pick34ListLines(tag, pick3, pick4)}, false, dialogHook);
}

bool PrintLinesOnPaper(QWidget* parent, const QString& title, int headerLines, const QStringList& lines,
                       const PrintDialogHook& dialogHook)
{
    return PrintListingWithDialog(parent,
                                  LinesOnPaperPages(title, headerLines, lines, CurrentGame.Selection,
                                                    CurrentGame.PrintLines, CurrentGame.MulPrintLines),
                                  false, dialogHook);
}

bool PrintSheetOnPaper(QWidget* parent, const QString& gameName, const QStringList& boards,
                       const PrintDialogHook& dialogHook)
{
    return PrintListingWithDialog(parent, {TicketSheetLines(gameName, boards)}, true, dialogHook);
}
