#include "analysis/ChartSeries.h"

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
