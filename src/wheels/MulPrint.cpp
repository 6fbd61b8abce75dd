/*
 * Prints rows of numbers, as bet-slip panels through a print run or as text lines for paper.
 * CheckMulSlipRows comes first for slips: TMulSlipRun takes its rows as they are and does not
 * check them again. The run shares the caller's SlipRun: startPrint sets its printing flag, and
 * the end handler takes the count and resets it. The paper pages use nothing but their arguments.
 */
#include "wheels/MulPrint.h"

#include "slipprint/SlipRun.h"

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
        // Text 00 reads as 0 and stands for 100 here, so it is changed before the range test.
        if (ok && v == 0 && hi == 100 && !shape.IsP34Type)
            v = 100;
        if (!ok || v < lo || v > hi)
            return {};
        numbers.Add(v);
    }
    return numbers;
}

RunInputs slipInputs(const GameShape& shape, int panelsPerSlip)
{
    RunInputs in;
    in.shape = shape;
    in.slipPanels = panelsPerSlip;
    return in;
}

// Without the bonus column no row's bonus goes on the slips.
std::unique_ptr<PrintFromGrid> rowsSource(std::vector<AbbrPrintRow> rows, int k, bool withBonus, SlipRun& slips)
{
    if (!withBonus)
        for (AbbrPrintRow& row : rows)
            row.bonus.clear();
    return std::make_unique<PrintFromGrid>(std::move(rows), AbbrPrintRange{}, slips, AbbrPrintRowsAs{k, withBonus});
}

}   // namespace

QString CheckMulSlipRows(const std::vector<AbbrPrintRow>& rows, int k, int panelsPerSlip, const GameShape& shape)
{
    if (panelsPerSlip < 1)
        return QStringLiteral("The slip layout of this game has no panels: set up the slip before printing.");
    if (rows.empty())
        return QStringLiteral("There are no systems to print.");
    // Stops at the first bad row. An empty list can only mean a refusal, since a split gives at
    // least one part and k 0 therefore never matches.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rowNumbers(rows[i].numbers, k, shape).IsEmpty())
            return QStringLiteral("Row %1 (\"%2\") is not a system of %3 numbers of this game; nothing was printed.")
                .arg(i + 1)
                .arg(rows[i].numbers.trimmed())
                .arg(k);
    return {};
}

TMulSlipRun::TMulSlipRun(const GameShape& shape, int panelsPerSlip, std::vector<AbbrPrintRow> rows, int k,
                         bool withBonus, SlipRun& slips, QObject* parent)
    : GeneratorRun(slipInputs(shape, panelsPerSlip), rowsSource(std::move(rows), k, withBonus, slips),
                   RunOutputs{nullptr, &slips}, JobRegistry::Kind::Other, QStringLiteral("Multi-system printing on slips"),
                   parent),
      slips_(slips)
{
    // Connected first, so that the window hears of the end with the slips reset.
    connect(this, &GeneratorRun::runEnded, this, [this] {
        // Read before the reset, while the slips still hold this run's count: 20 panels at 5 a
        // slip give 4. The max keeps a layout of 0 panels from dividing by zero.
        slipsPrinted_ = slips_.SlipPanelsPrinted / std::max(1, slips_.SlipPanels());
        slips_.reset();
    });
}

QString TMulSlipRun::startPrint()
{
    slips_.PrintingSlips = true;
    const QString refused = startRun();
    // A refused start must not leave PrintingSlips set.
    if (!refused.isEmpty())
        slips_.reset();
    return refused;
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
    // The header takes its lines from page 1 alone: 60 lines with a header of 5 leave 55 rows, and
    // a longer header still leaves one.
    int rows = std::max(1, lines - int(header.size()));
    std::vector<QString> texts;
    int column = 0;
    int row = 0;
    // Clearing page drops the header and rows becomes the full count, so later pages hold cells
    // only. A line that got no cell stays empty and is left out.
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
    // Closes a part-filled page; when the last cell just filled one, both are 0 and no blank page
    // follows.
    if (row > 0 || column > 0)
        endPage();
    return pages;
}
