#include "analysis/SkipTable.h"

#include "common/NumbersText.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

std::array<SkipRow, SkipTableRows> SkipTable{};
int MaxSkip = 0;
TextGrid FrqGrid;
TextGrid FrqMaxGrid;
QString FrqExampleText;

namespace {
// The cells' texts. The counts below StaticCounts (all but the longest histories) and "-" are texts made once
// over static storage: a grid takes thousands of them a run, and none of them allocates, touches a shared
// reference count or is built afresh for its cell.
constexpr int StaticCounts = 1000;

const std::vector<QString>& countTexts()
{
    static const std::array<char16_t, 3 * StaticCounts> chars = [] {
        std::array<char16_t, 3 * StaticCounts> c{};
        for (int v = 0; v < StaticCounts; ++v) {
            char16_t* at = c.data() + 3 * v;
            if (v >= 100)
                *at++ = static_cast<char16_t>(u'0' + v / 100);
            if (v >= 10)
                *at++ = static_cast<char16_t>(u'0' + v / 10 % 10);
            *at = static_cast<char16_t>(u'0' + v % 10);
        }
        return c;
    }();
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        t.reserve(StaticCounts);
        for (int v = 0; v < StaticCounts; ++v)
            t.push_back(QString::fromRawData(reinterpret_cast<const QChar*>(chars.data() + 3 * v),
                                             v >= 100 ? 3 : v >= 10 ? 2 : 1));
        return t;
    }();
    return texts;
}

const QString& noCountText()
{
    static const QString none = QStringLiteral("-");
    return none;
}

// The text of a cell's count (whole, at least 1), "-" for none; a count beyond the static ones is written into
// `scratch`.
const QString& cellText(double count, QString& scratch)
{
    if (!(count > 0))
        return noCountText();
    auto v = static_cast<unsigned long long>(static_cast<long long>(count));
    if (v < StaticCounts)
        return countTexts()[static_cast<size_t>(v)];
    char16_t digits[24];
    char16_t* const end = digits + 24;
    char16_t* p = end;
    do {
        *--p = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    scratch = QString(reinterpret_cast<const QChar*>(p), end - p);
    return scratch;
}

// Both grids have the same headers: skip lengths across, number tags down.
void setUpGrids(const AnalysisRun& run)
{
    QStringList lengths, tags;
    for (int s = 1; s <= MaxSkip; ++s)
        lengths << QString::number(s);
    for (int n = run.Low; n <= run.High; ++n)
        tags << NumberTag(n);
    for (TextGrid* grid : {&FrqGrid, &FrqMaxGrid}) {
        grid->DefaultColWidth = CurrentGame.IsP34Type ? 30 : 27;
        grid->SetSize(run.High - run.Low + 2, MaxSkip + 1);
        grid->SetCell(0, 0, grid == &FrqGrid ? QStringLiteral("#\\D") : QStringLiteral("MAX"));
        for (int s = 1; s <= MaxSkip; ++s)
            grid->SetCell(0, s, lengths[s - 1]);
        for (int n = run.Low; n <= run.High; ++n)
            grid->SetCell(n - run.Low + 1, 0, tags[n - run.Low]);
    }
}
}

void CreateOculoList(AnalysisRun& run)
{
    // All bits zero is 0.0; a plain fill of the 30,000 cells costs more than the rest of a short run.
    std::memset(static_cast<void*>(SkipTable.data()), 0, sizeof SkipTable);
    MaxSkip = 0;

    // The position counts only draws that have numbers; a first appearance skips from the window's start.
    // Number by number, so that one row of the table is written at a time. The skips are counted whole in two
    // tallies taken in turn and then written into the row: a number's appearances mostly skip alike, and one
    // count in memory, let alone a double, would chain each appearance to the one before.
    const int low = run.Low, high = run.High;
    int longest = 0;
    std::array<std::array<std::uint32_t, LongestSkip + 1>, 2> tally{};
    for (int n = low; n <= high; ++n) {
        SkipRow& row = SkipTable[static_cast<size_t>(n)];
        const auto held = run.RecordsHolding(n);
        int last = 0, most = 0;
        size_t i = 0;
        for (; i + 1 < held.size(); i += 2) {
            const int first = run.DrawPosition(held[i]);
            const int second = run.DrawPosition(held[i + 1]);
            const int a = first - last, b = second - first;
            most = std::max(most, std::max(a, b));
            ++tally[0][static_cast<size_t>(std::min(a, LongestSkip))];
            ++tally[1][static_cast<size_t>(std::min(b, LongestSkip))];
            last = second;
        }
        if (i < held.size()) {
            const int skip = run.DrawPosition(held[i]) - last;
            most = std::max(most, skip);
            ++tally[0][static_cast<size_t>(std::min(skip, LongestSkip))];
        }
        const int top = std::min(most, LongestSkip);
        for (int s = 0; s <= top; ++s) {
            row[static_cast<size_t>(s) + 1] = static_cast<double>(tally[0][size_t(s)] + tally[1][size_t(s)]);
            tally[0][size_t(s)] = tally[1][size_t(s)] = 0;
        }
        // Every appearance counted in one cell of the row.
        row[0] = static_cast<double>(held.size());
        longest = std::max(longest, most);
    }
    MaxSkip = std::min(longest, LongestSkip);

    setUpGrids(run);
    QString scratch;
    for (int n = low; n <= high; ++n) {
        const SkipRow& row = SkipTable[static_cast<size_t>(n)];
        for (int s = 1; s <= MaxSkip; ++s)
            FrqGrid.SetCell(n - low + 1, s, cellText(row[static_cast<size_t>(s) + 1], scratch));
    }

    // Each column of the MAX grid shows only its largest count (the text of the counts grid), in every row that
    // has it. The largest are found row by row: a walk down a column would touch a cache line a cell.
    std::vector<double> best(static_cast<size_t>(MaxSkip) + 1, 0.0);
    for (int n = low; n <= high; ++n) {
        const SkipRow& row = SkipTable[static_cast<size_t>(n)];
        for (int s = 1; s <= MaxSkip; ++s)
            best[static_cast<size_t>(s)] = std::max(best[static_cast<size_t>(s)], row[static_cast<size_t>(s) + 1]);
    }
    for (int n = low; n <= high; ++n) {
        const SkipRow& row = SkipTable[static_cast<size_t>(n)];
        for (int s = 1; s <= MaxSkip; ++s) {
            const double c = row[static_cast<size_t>(s) + 1];
            FrqMaxGrid.SetCell(n - low + 1, s, cellText(c == best[static_cast<size_t>(s)] ? c : 0, scratch));
        }
    }

    // Rows outside Low..High hold only zeros, which stay what they are.
    const int drawCount = CurrentGame.DrawCount;
    if (drawCount > 0)
        for (int n = low; n <= high; ++n)
            for (int c = 1; c <= MaxSkip + 1; ++c)
                SkipTable[static_cast<size_t>(n)][static_cast<size_t>(c)] /= drawCount;

    // The example names the first number row, which is #0 in a game from 0.
    const QString one = FrqGrid.Cell(1, 1);
    const QString two = FrqGrid.Cell(1, 2);
    auto isCount = [](const QString& t) { return !t.isEmpty() && t != QStringLiteral("-"); };
    if (FrqGrid.ColCount() > 2 && isCount(one) && isCount(two))
        FrqExampleText = QStringLiteral("Example: #") + QString::number(run.Low) + QStringLiteral(" was drawn ") +
                         one + QStringLiteral(" times ") + QStringLiteral("1 draw apart, ") + two +
                         QStringLiteral(" times ") + QStringLiteral("2 draws apart...");
    else
        FrqExampleText.clear();
}
