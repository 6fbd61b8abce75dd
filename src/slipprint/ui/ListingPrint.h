#pragma once
#include "slipprint/PaperListings.h"

#include <functional>

class QPrinter;
class QWidget;

// Asked of the user before anything goes to the program's printer: the printer choice over `parent`
// (ChoosePrinter, a PDF file named after `documentName` offered), or `dialogHook` in its place when one is set
// (tests answer it themselves). True to print.
using PrintDialogHook = std::function<bool(QPrinter&)>;
bool ConfirmPrinter(QPrinter& printer, QWidget* parent, const PrintDialogHook& dialogHook = {},
                    const QString& documentName = QString());

// A text listing on the program's printer (SlipPrinterDevice) after the printer choice; the PDF file offered is
// named after `documentName`, or else the listing's first line. A printer that fails is
// said in an error box. False when nothing was printed: no pages, the dialog cancelled or the job failed.
bool PrintListingWithDialog(QWidget* parent, const ListingPages& pages, bool fixedPitch,
                            const PrintDialogHook& dialogHook = {}, const QString& documentName = QString());
