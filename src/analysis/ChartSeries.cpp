#include "analysis/ChartSeries.h"

#include "analysis/Predictions.h"
#include "common/GameRecord.h"

std::array<ChartSeries, Chart1SeriesCount> Chart1Series;
std::array<ChartSeries, Chart2SeriesCount> Chart2Series;

QString FillNumberPlaces(const QString& text, std::initializer_list<int> values)
{
    QString out;
    auto next = values.begin();
    int i = 0;
    while (i < text.size()) {
        if (next != values.end() && text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'd') {
            out += QString::number(*next++);
            i += 2;
        } else {
            out += text[i++];
        }
    }
    return out;
}

namespace {
bool chartIndex(int index) { return index >= 0 && index < static_cast<int>(GraphTitles.size()); }
}

QString Chart1Title(int index)
{
    if (!chartIndex(index))
        return {};
    if (index == 11)
        return FillNumberPlaces(GraphTitles[11], {TopMax, CurrentGame.AnyPairNo});
    return FillNumberPlaces(GraphTitles[static_cast<size_t>(index)], {TopMax});
}

QString Chart1Footnote(int index)
{
    if (!chartIndex(index))
        return {};
    const QString& text = GraphFootnotes[static_cast<size_t>(index)];
    const int draws = CurrentGame.DrawCount;
    if (index == 0 || index == 1)
        return FillNumberPlaces(text, {draws});
    if (index == 11)
        return FillNumberPlaces(text, {TopMax, CurrentGame.AnyPairNo, draws});
    return FillNumberPlaces(text, {TopMax, draws});
}

QString GraphPointText(int index, int i)
{
    const ChartPoint& p = Chart1Series[static_cast<size_t>(index)].Point(i);
    QString label;
    QString value;
    if (index <= 1) {
        label = QString::asprintf(CurrentGame.IsP34Type ? "%.1d" : "%.2d", i + 1);
        value = QStringLiteral("%1").arg(static_cast<int>(p.value), 4 - index);
    } else {
        label = p.label;
        value = QString::number(p.value);
    }
    return QStringLiteral("No. ") + label + QStringLiteral(" : ") + value;
}

QStringList GraphValuesReport()
{
    QStringList report;
    for (int index = 0; index <= 7; ++index) {
        report << QStringLiteral("CHART SERIES ") + QString::number(index) + QLatin1Char(' ') + Chart1Title(index);
        QString lines;
        for (int i = 0; i < Chart1Series[static_cast<size_t>(index)].Count(); ++i)
            lines += GraphPointText(index, i) + QStringLiteral("\r\n");
        report << lines;
    }
    report << QStringLiteral("Numbers Not in the Top Graphs:") << NoGraphNumbersText();
    return report;
}

QString PerformanceFootnote(int index, bool anyNumber)
{
    if (index < 0 || index >= static_cast<int>(PerformanceFootnotes.size()))
        return {};
    if (index >= 1 && anyNumber)
        return QStringLiteral("All numbers selected against the Top Graphs");
    return PerformanceFootnotes[static_cast<size_t>(index)];
}
