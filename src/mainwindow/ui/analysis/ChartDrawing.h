#pragma once
#include "analysis/ChartSeries.h"

#include <QObject>
#include <QString>
#include <vector>

class QChart;
class QGraphicsSimpleTextItem;
class QPieSeries;

// Drawing the analysis' chart series (ChartSeries: value, label and colour per point) into a QChart: horizontal
// bars with a colour per bar, and pies. The chart object itself stays (its background and title colour are the
// window's View options); only its series and axes are replaced.
namespace chart_drawing {

// Every axis removed, its drawing gone at once.
void RemoveAxes(QChart& chart);
// Every series and axis removed; the title kept.
void Clear(QChart& chart);

// One horizontal bar per point, the first point on top, each in its point's colour; the labels on the left axis
// (titled `categoryTitle`), the values on a bottom axis with round ticks. Values are written at the bar ends
// while there is room for them.
void HorizontalBars(QChart& chart, const ChartSeries& points, const QString& categoryTitle);

// One slice per point in its colour, starting at `angle` degrees; each slice with a value is labelled with
// `labelOf` of its point.
enum class PieLabel { Percent, Count };   // "Top Hot 21.3%" (value x 100) or "1,5,9:Hot  3"
void Pie(QChart& chart, const ChartSeries& points, int angle, PieLabel label);
// The first pie of the chart; nullptr when it shows none.
QPieSeries* PieOf(QChart& chart);
// Turns the chart's pie to start at `angle` degrees.
void RotatePie(QChart& chart, int angle);
// Sets the values of the pie's slices from the points when their count matches (no rebuild); false otherwise.
bool UpdatePie(QChart& chart, const ChartSeries& points, PieLabel label);

// A value as the bar marks and the value axis write it: whole numbers plainly, shares with three decimals.
QString ValueText(double value);
// Category labels must differ: a repeated label (the unlabelled histogram bars " ") gets invisible marks.
QStringList DistinctLabels(const QStringList& labels);

}   // namespace chart_drawing

// The foot text of a chart: one line centred below the plot, elided to the chart's width; the whole text is
// kept (trailing blanks too) and is the chart's own (it prints with it).
class ChartFoot : public QObject {
    Q_OBJECT
public:
    explicit ChartFoot(QChart& chart);
    // Takes the line off the chart and gives the chart its margin back (before deleting a foot whose chart
    // stays; a chart being destroyed takes its line with it).
    void detach();
    void setText(const QString& text);
    QString text() const { return text_; }
    // The line as drawn (elided when the chart is narrow).
    QString shownText() const;
    // Keeps `pixels` free below the line (a gauge lying on the chart's bottom edge): the line and the plot move up.
    void setBottomReserve(int pixels);
    // The line's place in the chart's scene.
    QRectF sceneRect() const;

private:
    void place();

    QChart& chart_;
    QGraphicsSimpleTextItem* item_;
    QString text_;
    int bottomMargin_ = 0;
    int lineHeight_ = 0;
    int reserve_ = 0;
};
