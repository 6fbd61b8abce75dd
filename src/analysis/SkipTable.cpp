#include "analysis/SkipTable.h"

#include "common/NumbersText.h"

#include <QStringList>
#include <algorithm>
#include <cstring>

std::array<SkipRow, SkipTableRows> SkipTable{};
int MaxSkip = 0;
TextGrid FrqGrid;
TextGrid FrqMaxGrid;
QString FrqExampleText;

namespace {
// The counts are whole and at least 1; thousands of cells are written a run, which the locale-aware
// QString::number makes slow.
QString countText(double count)
{
    auto v = static_cast<unsigned long long>(static_cast<long long>(count));
    char16_t digits[24];
    char16_t* const end = digits + 24;
    char16_t* p = end;
    do {
        *--p = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    } while (v > 0);
    return QString(reinterpret_cast<const QChar*>(p), end - p);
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
    const int low = run.Low, high = run.High;
    std::vector<int> last(static_cast<size_t>(high) + 1, 0);
    int position = 0;
    int longest = 0;
    for (int r = 0; r < run.ReadCount(); ++r) {
        const TSmallIntArray& draw = run.Numbers(r);
        if (draw.IsEmpty())
            continue;
        ++position;
        for (int v : draw) {
            if (v < low || v > high)
                continue;
            int& lastAt = last[static_cast<size_t>(v)];
            const int skip = position - lastAt;
            longest = std::max(longest, skip);
            lastAt = position;
            SkipTable[static_cast<size_t>(v)][static_cast<size_t>(std::min(skip, LongestSkip)) + 1] += 1;
        }
    }
    MaxSkip = std::min(longest, LongestSkip);
    // Every appearance added 1 to one cell of its row: the row's count is their sum (exact, the cells are whole).
    for (int n = low; n <= high; ++n) {
        SkipRow& row = SkipTable[static_cast<size_t>(n)];
        double appearances = 0;
        for (int c = 1; c <= MaxSkip + 1; ++c)
            appearances += row[static_cast<size_t>(c)];
        row[0] = appearances;
    }

    setUpGrids(run);
    // The same counts come back from cell to cell: the small ones get one text each.
    std::vector<QString> smallCounts(256);
    auto textOf = [&smallCounts](double c) {
        const auto i = static_cast<size_t>(c);
        if (i >= smallCounts.size())
            return countText(c);
        if (smallCounts[i].isNull())
            smallCounts[i] = countText(c);
        return smallCounts[i];
    };
    for (int n = low; n <= high; ++n) {
        const SkipRow& row = SkipTable[static_cast<size_t>(n)];
        for (int s = 1; s <= MaxSkip; ++s) {
            const double c = row[static_cast<size_t>(s) + 1];
            FrqGrid.SetCell(n - low + 1, s, c > 0 ? textOf(c) : QStringLiteral("-"));
        }
    }

    // Each column of the MAX grid shows only its largest count (the text of the counts grid), in every row that
    // has it.
    for (int s = 1; s <= MaxSkip; ++s) {
        double best = 0;
        for (int n = run.Low; n <= run.High; ++n)
            best = std::max(best, SkipTable[static_cast<size_t>(n)][static_cast<size_t>(s) + 1]);
        for (int n = run.Low; n <= run.High; ++n) {
            const double c = SkipTable[static_cast<size_t>(n)][static_cast<size_t>(s) + 1];
            FrqMaxGrid.SetCell(n - run.Low + 1, s,
                               c > 0 && c == best ? FrqGrid.Cell(n - run.Low + 1, s) : QStringLiteral("-"));
        }
    }

    const int drawCount = CurrentGame.DrawCount;
    if (drawCount > 0)
        for (SkipRow& row : SkipTable)
            for (int c = 1; c <= MaxSkip + 1; ++c)
                row[static_cast<size_t>(c)] /= drawCount;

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
