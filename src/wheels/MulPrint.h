#pragma once
#include "common/GameShape.h"
#include "slipprint/PaperListings.h"
#include "wheels/AbbrPrintRun.h"

#include <QString>
#include <QStringList>
#include <vector>

class SlipRun;

// Printing the multi-system table: every row as one panel of k numbers on bet slips, or a plain listing on paper
// (TMulPaperRun).

// Why the rows cannot go on slips (a row that is not k numbers of the game, named; no panels per slip), or empty.
QString CheckMulSlipRows(const std::vector<AbbrPrintRow>& rows, int k, int panelsPerSlip, const GameShape& shape);

// The rows (checked) on bet slips as a run of its own job over the abbreviated tab's print source (PrintFromGrid):
// P rows a slip, the last slip padded, k numbers in each panel and, with `withBonus`, one bonus a panel (the
// row's, 0 for none). The per-slip question comes before every slip but the first. It ends early on a cancel, on
// the slips' stop flags or a cancelled question; every flag of the slips is reset when it ends.
//
//     TMulSlipRun run(shape, panels, TablePrintRows(table, shape), k, withBonus, slipRun);
//     connect(&run, &GeneratorRun::runEnded, window, ...);   // run.slipsPrinted()
//     const QString refused = run.startPrint();
class TMulSlipRun final : public GeneratorRun {
public:
    TMulSlipRun(const GameShape& shape, int panelsPerSlip, std::vector<AbbrPrintRow> rows, int k, bool withBonus,
                SlipRun& slips, QObject* parent = nullptr);

    // Sets the slips printing and starts; empty, or the reason it cannot print (the slips are reset then).
    QString startPrint();
    // Once the run has ended: the slips handed to the printer.
    qint64 slipsPrinted() const { return slipsPrinted_; }

private:
    SlipRun& slips_;
    qint64 slipsPrinted_ = 0;
};

// The paper listing: the header first (on page 1). With `multiColumns` each row r is a cell
// "  " + numbers + "  " + " " + r (two blanks for each digit r has fewer than four) + "    ", cells fill columns top
// to bottom, ListingColumns(k) columns a page, `printLines` less the header's lines a column on page 1 and
// `printLines` after; a page's line is its cells without the last four characters. Without, one line a row:
// "  " + numbers + "  " + r. Lines per page are taken as 1 to 100.
ListingPages MulPaperPages(const QStringList& header, const QStringList& numbers, int k, int printLines,
                           bool multiColumns);
