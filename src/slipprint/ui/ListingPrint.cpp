/*
 * Prints text listings on the program's printer. The three command functions turn their data into
 * pages and leave the rest to PrintListingWithDialog. That one picks a document name, asks the
 * user through ConfirmPrinter, sets the paper page and hands the pages to PrintListing. All
 * listings go through the one printer of SlipPrinterDevice, so its page set-up is guarded while a
 * job runs.
 */
#include "slipprint/ui/ListingPrint.h"

#include "common/GameRecord.h"
#include "common/platform/UserPrompt.h"
#include "data/ui/PrinterChoice.h"
#include "slipprint/TextPrinter.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QPrinter>

bool ConfirmPrinter(QPrinter& printer, QWidget* parent, const PrintDialogHook& dialogHook,
                    const QString& documentName)
{
    return dialogHook ? dialogHook(printer) : ChoosePrinter(printer, parent, documentName);
}

bool PrintListingWithDialog(QWidget* parent, const ListingPages& pages, bool fixedPitch,
                            const PrintDialogHook& dialogHook, const QString& documentName)
{
    if (pages.empty())
        return false;
    QPrinter& printer = SlipPrinterDevice();
    QString title = documentName;
    // Without a name the first page's lines are tried in turn until one is not blank once trimmed:
    // "", "  Pick 3 " gives "Pick 3". A page of blank lines leaves the name empty.
    for (qsizetype i = 0; title.isEmpty() && i < pages.front().size(); ++i)
        title = pages.front()[i].trimmed();
    if (!ConfirmPrinter(printer, parent, dialogHook, title))
        return false;
    const KeepPrinterPage keepPage(printer);
    // Must come before UsePaperPage, and lives until the function returns, past the error box too.
    UsePaperPage(printer, printer.pageLayout().orientation());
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
    // Fixed pitch, unlike the two lists above, so that characters line up from board to board.
    return PrintListingWithDialog(parent, {TicketSheetLines(gameName, boards)}, true, dialogHook);
}
