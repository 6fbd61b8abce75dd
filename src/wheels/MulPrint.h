#pragma once
#include "common/GameShape.h"
#include "slipprint/PaperListings.h"
#include "wheels/AbbrPrintRun.h"

#include <QString>
#include <QStringList>
#include <vector>

class JobPump;
class QPagedPaintDevice;
class SlipRun;

// Printing the multi-system table: every row as one panel of k numbers on bet slips, or a plain listing on paper.

// Why the rows cannot go on slips (a row that is not k numbers of the game, named; no panels per slip), or empty.
QString CheckMulSlipRows(const std::vector<AbbrPrintRow>& rows, int k, int panelsPerSlip, const GameShape& shape);

// "Tickets(a / b) - Panels(c-d / e)" of the slip just counted: a = slips so far, b = slips in all, c-d the rows on
// it.
QString MulSlipStatusText(const SlipRun& run);

// Prints the rows (checked) P a slip, the last slip padded; each panel gets the row's bonus (0 for none) when
// `withBonus`. The per-slip question comes before every slip but the first. Ends early on the pump's stop, on
// the slips' stop flags or a cancelled question; every flag of `run` is reset at the end. Returns the slips
// printed.
int PrintMulSystemsOnSlips(const std::vector<AbbrPrintRow>& rows, int k, int panelsPerSlip, bool withBonus,
                           const GameShape& shape, SlipRun& run, JobPump& pump);

// The paper listing: the header first (on page 1). With `multiColumns` each row r is a cell
// "  " + numbers + "  " + " " + r (two blanks for each digit r has fewer than four) + "    ", cells fill columns top
// to bottom, ListingColumns(k) columns a page, `printLines` less the header's lines a column on page 1 and
// `printLines` after; a page's line is its cells without the last four characters. Without, one line a row:
// "  " + numbers + "  " + r. Lines per page are taken as 1 to 100.
ListingPages MulPaperPages(const QStringList& header, const QStringList& numbers, int k, int printLines,
                           bool multiColumns);

// Prints the pages line by line in the default pitch, a step of the pump after each line; a stop ends the job there.
// False with the reason when the printer failed.
bool PrintMulPaper(QPagedPaintDevice& device, const ListingPages& pages, JobPump& pump, QString* error = nullptr);
