#include "wheels/MulPrint.h"

#include "common/CommonRoutines.h"
#include "common/IntegerDisplay.h"
#include "slipprint/SlipRun.h"
#include "slipprint/TextPrinter.h"
#include "wheels/MulSystem.h"

#include <algorithm>

namespace {

// A row's numbers as the table holds them (digits in digit games), or an empty list when it is not k numbers
// of the game.
TSmallIntArray rowNumbers(const QString& text, int k, const GameShape& shape)
{
    TSmallIntArray numbers;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != k)
        return {};
    const int lo = shape.IsP34Type ? 0 : shape.MinValue;
    const int hi = shape.IsP34Type ? 9 : shape.MaxNumber;
    for (const QString& part : parts) {
        bool ok = false;
        int v = part.trimmed().toInt(&ok);
        if (ok && v == 0 && hi == 100 && !shape.IsP34Type)
            v = 100;
        if (!ok || v < lo || v > hi)
            return {};
        numbers.Add(v);
    }
    return numbers;
}

}   // namespace

QString CheckMulSlipRows(const std::vector<AbbrPrintRow>& rows, int k, int panelsPerSlip, const GameShape& shape)
{
    if (panelsPerSlip < 1)
        return QStringLiteral("The slip layout of this game has no panels: set up the slip before printing.");
    if (rows.empty())
        return QStringLiteral("There are no systems to print.");
    for (size_t i = 0; i < rows.size(); ++i)
        if (rowNumbers(rows[i].numbers, k, shape).IsEmpty())
            return QStringLiteral("Row %1 (\"%2\") is not a system of %3 numbers of this game; nothing was printed.")
                .arg(i + 1)
                .arg(rows[i].numbers.trimmed())
                .arg(k);
    return {};
}

QString MulSlipStatusText(const SlipRun& run)
{
    const qint64 p = run.SlipPanels();
    const qint64 total = run.SlipPanelsTotal;
    const qint64 last = run.CombinationsEmitted;
    const qint64 first = ((last - 1) / p) * p + 1;
    return QStringLiteral("Tickets(") + IntegerDisplayText(run.SlipPanelsPrinted / p) + QStringLiteral(" / ") +
           QString::number(CeilAtLeastOne(double(total) / double(p))) + QStringLiteral(")") +
           QStringLiteral(" - Panels(") + QString::number(first) + QStringLiteral("-") + QString::number(last) +
           QStringLiteral(" / ") + QString::number(total) + QStringLiteral(")");
}

int PrintMulSystemsOnSlips(const std::vector<AbbrPrintRow>& rows, int k, int panelsPerSlip, bool withBonus,
                           const GameShape& shape, SlipRun& run, JobPump& pump)
{
    int slips = 0;
    run.reset();
    run.start(shape, panelsPerSlip);
    run.setNumbersPerPanel(k);
    run.SlipPanelsTotal = qint64(rows.size());
    run.PrintingSlips = true;
    auto going = [&] { return run.PrintingSlips && !run.PrintStopped && !run.CancelGeneration && !pump.stopped(); };
    for (size_t i = 0; i < rows.size() && going(); ++i) {
        pump.step();
        if (!going())
            break;
        const TSmallIntArray numbers = rowNumbers(rows[i].numbers, k, shape);
        if (withBonus) {
            bool ok = false;
            const int bonus = rows[i].bonus.trimmed().toInt(&ok);
            run.SlipBonusNumbers->Add(ok ? bonus : 0);
        }
        if (run.feed(numbers)) {
            const qint64 before = run.SlipPanelsPrinted;
            run.flush(MulSlipStatusText);
            slips += run.SlipPanelsPrinted > before;
        }
    }
    run.reset();
    return slips;
}

ListingPages MulPaperPages(const QStringList& header, const QStringList& numbers, int k, int printLines,
                           bool multiColumns)
{
    ListingPages pages;
    if (numbers.isEmpty())
        return pages;
    const QString m = QStringLiteral("  ");
    QStringList page = header;
    if (!multiColumns) {
        for (qsizetype r = 0; r < numbers.size(); ++r)
            page << m + numbers[r] + m + QString::number(r + 1);
        pages.push_back(page);
        return pages;
    }
    const int lines = std::clamp(printLines, 1, 100);
    const int columns = ListingColumns(k);
    int rows = std::max(1, lines - int(header.size()));
    std::vector<QString> texts;
    int column = 0;
    int row = 0;
    auto endPage = [&] {
        for (QString& text : texts) {
            text.chop(4);
            if (!text.isEmpty())
                page << text;
        }
        pages.push_back(page);
        page.clear();
        texts.clear();
        column = 0;
        row = 0;
        rows = lines;
    };
    for (qsizetype r = 0; r < numbers.size(); ++r) {
        if (row == 0 && column == 0)
            texts.assign(size_t(rows), QString());
        const QString label = QString::number(r + 1);
        texts[size_t(row)] += m + numbers[r] + m + QLatin1Char(' ') + label +
                              QString(2 * std::max(0, 4 - int(label.size())), QLatin1Char(' ')) + m + m;
        if (++row == rows) {
            row = 0;
            if (++column == columns)
                endPage();
        }
    }
    if (row > 0 || column > 0)
        endPage();
    return pages;
}

bool PrintMulPaper(QPagedPaintDevice& device, const ListingPages& pages, JobPump& pump, QString* error)
{
    // The default pitch, where the two blanks that pad each missing digit of a row number make up for it.
    TextPrinter printer(device);
    bool ok = true;
    for (size_t p = 0; p < pages.size() && ok && !pump.stopped(); ++p) {
        if (p > 0)
            ok = printer.newPage();
        for (const QString& line : pages[p]) {
            if (!ok || pump.stopped())
                break;
            ok = printer.writeLine(line);
            pump.step();
        }
    }
    ok = printer.close() && ok;
    if (!ok && error)
        *error = printer.errorText();
    return ok;
}
