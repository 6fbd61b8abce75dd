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

// The text listings as the commands print them, each after the printer choice; false when nothing was printed.
// The Pick 3/4 lists: Tag 34 the Pick 3 list, Tag 44 the Pick 4 list, any other Tag both side by side.
bool PrintPick34Lists(QWidget* parent, int tag, const QStringList& pick3, const QStringList& pick4,
                      const PrintDialogHook& dialogHook = {});
// Lines under a title that takes `headerLines` lines of the first page, in as many columns as the game's
// combinations allow and the game's lines per page (one column when the game prints one).
bool PrintLinesOnPaper(QWidget* parent, const QString& title, int headerLines, const QStringList& lines,
                       const PrintDialogHook& dialogHook = {});
// The Quick Pick Center's sheet as text in fixed pitch: the game's name, an empty line, one board per line.
bool PrintSheetOnPaper(QWidget* parent, const QString& gameName, const QStringList& boards,
                       const PrintDialogHook& dialogHook = {});
