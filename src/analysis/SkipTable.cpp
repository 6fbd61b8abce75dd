#include "analysis/SkipTable.h"

#include "common/NumbersText.h"

#include <algorithm>

std::array<SkipRow, SkipTableRows> SkipTable{};
int MaxSkip = 0;
TextGrid FrqGrid;
TextGrid FrqMaxGrid;
QString FrqExampleText;

namespace {
QString countText(double count) { return QString::number(static_cast<long long>(count)); }

void setUpGrid(TextGrid& grid, const AnalysisRun& run, const QString& corner)
{
    grid.DefaultColWidth = CurrentGame.IsP34Type ? 30 : 27;
    grid.SetSize(run.High - run.Low + 2, MaxSkip + 1);
    grid.SetCell(0, 0, corner);
    for (int s = 1; s <= MaxSkip; ++s)
        grid.SetCell(0, s, QString::number(s));
    for (int n = run.Low; n <= run.High; ++n)
        grid.SetCell(n - run.Low + 1, 0, NumberTag(n));
}
}

void CreateOculoList(AnalysisRun& run)
{
    for (SkipRow& row : SkipTable)
        row.fill(0.0);
    MaxSkip = 0;

    // The position counts only draws that have numbers; a first appearance skips from the window's start.
    std::vector<int> last(static_cast<size_t>(run.High) + 1, 0);
    int position = 0;
    for (int r = 0; r < run.ReadCount(); ++r) {
        const TSmallIntArray& draw = run.Numbers(r);
        if (draw.IsEmpty())
            continue;
        ++position;
        for (int v : draw) {
            if (v < run.Low || v > run.High)
                continue;
            const int skip = position - last[static_cast<size_t>(v)];
            MaxSkip = std::max(MaxSkip, skip);
            last[static_cast<size_t>(v)] = position;
            SkipRow& row = SkipTable[static_cast<size_t>(v)];
            row[static_cast<size_t>(std::min(skip, LongestSkip)) + 1] += 1;
            row[0] += 1;
        }
    }
    MaxSkip = std::min(MaxSkip, LongestSkip);

    setUpGrid(FrqGrid, run, QStringLiteral("#\\D"));
    setUpGrid(FrqMaxGrid, run, QStringLiteral("MAX"));
    for (int n = run.Low; n <= run.High; ++n) {
        const SkipRow& row = SkipTable[static_cast<size_t>(n)];
        for (int s = 1; s <= MaxSkip; ++s) {
            const double c = row[static_cast<size_t>(s) + 1];
            FrqGrid.SetCell(n - run.Low + 1, s, c > 0 ? countText(c) : QStringLiteral("-"));
        }
    }

    // Each column of the MAX grid shows only its largest count, in every row that has it.
    for (int s = 1; s <= MaxSkip; ++s) {
        double best = 0;
        for (int n = run.Low; n <= run.High; ++n)
            best = std::max(best, SkipTable[static_cast<size_t>(n)][static_cast<size_t>(s) + 1]);
        for (int n = run.Low; n <= run.High; ++n) {
            const double c = SkipTable[static_cast<size_t>(n)][static_cast<size_t>(s) + 1];
            FrqMaxGrid.SetCell(n - run.Low + 1, s, c > 0 && c == best ? countText(c) : QStringLiteral("-"));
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
