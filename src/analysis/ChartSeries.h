#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// Colours of bars and slices as 0xRRGGBB (as GraphColours holds them).
namespace ChartColour {
constexpr unsigned clRed = 0xFF0000;
constexpr unsigned clYellow = 0xFFFF00;
constexpr unsigned clBlue = 0x0000FF;
constexpr unsigned clSilver = 0xC0C0C0;
constexpr unsigned clFuchsia = 0xFF00FF;
constexpr unsigned clLime = 0x00FF00;
constexpr unsigned clWhite = 0xFFFFFF;
}

struct ChartPoint {
    double value = 0;
    QString label;
    unsigned colour = 0;
};

// The points of one chart series as the analysis computes them; the Analysis mode copies them into its chart.
class ChartSeries {
public:
    void Clear() { points_.clear(); }
    void Add(double value, const QString& label, unsigned colour) { points_.push_back({value, label, colour}); }
    int Count() const { return static_cast<int>(points_.size()); }
    const ChartPoint& Point(int i) const { return points_[static_cast<size_t>(i)]; }
    const std::vector<ChartPoint>& points() const { return points_; }

private:
    std::vector<ChartPoint> points_;
};

// The analysis chart, by chart index: 0 histogram, 1 overdue, 2 Top Hot, 3 Top Cold, 4 Top OverDue,
// 5 Top Per. Frequency, 6 Top Per. Pattern, 7 Top Predictions (8 the pie of the thorough analysis, 9 to 11 the
// top pairs, triples and sets).
constexpr int Chart1SeriesCount = 12;
extern std::array<ChartSeries, Chart1SeriesCount> Chart1Series;

// The performance chart: 0 the performance bars, 1 the hit-chart pie, 2 the hit-chart bars.
constexpr int Chart2SeriesCount = 3;
extern std::array<ChartSeries, Chart2SeriesCount> Chart2Series;

// Title and foot text of an analysis chart as it is shown: GraphTitles and GraphFootnotes with their places
// filled from TopMax, CurrentGame.AnyPairNo and CurrentGame.DrawCount. Empty for an index outside 0..12.
QString Chart1Title(int index);
QString Chart1Footnote(int index);

// Replaces each "%d" of the text in turn by the next value; places without a value stay as they are.
QString FillNumberPlaces(const QString& text, std::initializer_list<int> values);

// The graph-values report written to the debug log (one text per entry): for the charts 0 .. 7,
// "CHART SERIES " + index + " " + its title, then its points as "No. " label " : " value lines (CR LF); the two
// histograms label their points by number ("%.2d", "%.1d" in digit games) and pad the value to width 4 - index.
// Last "Numbers Not in the Top Graphs:" and NoGraphNumbersText().
QStringList GraphValuesReport();
// Point i of analysis chart `index` (0 .. 7) as the report writes it: "No. " label " : " value.
QString GraphPointText(int index, int i);

// The foot texts of the performance chart: PerformanceFootnotes, with entries 1 and 2 following "&Any Number in
// Hit Chart" ("All numbers selected against the Top Graphs" while it is checked).
QString PerformanceFootnote(int index, bool anyNumber);
