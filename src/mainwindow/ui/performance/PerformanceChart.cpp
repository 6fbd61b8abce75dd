/*
 * Draws one series of Chart2Series at a time into a single QChart that is reused. ShowChart
 * settles the foot text, then either hands the hits series to showHits or builds the performance
 * bars and their axes itself. Both ways start with EmptyChart, which resets the shown index to -1,
 * and set that index last, once the new content is in place.
 */
#include "mainwindow/ui/performance/PerformanceChart.h"

#include "analysis/ChartSeries.h"
#include "common/GameRecord.h"
#include "mainwindow/ui/analysis/ChartDrawing.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <cmath>

#include <algorithm>

PerformanceChart::PerformanceChart(QWidget* parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("Chart2"));
    setProperty("Tag", 2);
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->hide();
    chart()->setMargins(QMargins(1, 2, 1, 2));
}

void PerformanceChart::removeAxes() { chart_drawing::RemoveAxes(*chart()); }

void PerformanceChart::EmptyChart()
{
    chart_drawing::Clear(*chart());
    removeAxes();
    // The foot is a separate object, so clearing the chart is not relied on to remove it. The
    // QPointer turns null on delete, which makes a second call harmless.
    if (foot_) {
        foot_->detach();
        delete foot_;
    }
    chart()->setTitle(QString());
    shown_ = -1;
}

void PerformanceChart::showHits(int index, const QString& foot)
{
    EmptyChart();
    // The index is not checked here: ShowChart passes 1 or 2.
    const ChartSeries& points = Chart2Series[size_t(index)];
    if (index == 1)
        chart_drawing::Pie(*chart(), points, 0, chart_drawing::PieLabel::Count);
    else
        chart_drawing::HorizontalBars(*chart(), points, leftTitle_);
    foot_ = new ChartFoot(*chart());
    foot_->setText(foot);
    chart()->setTitle(PerformanceTitles[size_t(index)]);
    setToolTip(index == 1 ? QStringLiteral("Chart displays hits of standard numbers against the Top Graphs") : foot);
    shown_ = index;
}

void PerformanceChart::ShowChart(int index, const QString& footText)
{
    // The caller's text wins; the range test keeps an index such as -1 from reading outside the
    // footnotes.
    const QString footLine = footText.isEmpty() && index >= 0 && index < int(PerformanceFootnotes.size())
                                 ? PerformanceFootnotes[size_t(index)]
                                 : footText;
    if (index == 1 || index == 2) {
        showHits(index, footLine);
        return;
    }
    // Any other index returns before EmptyChart, so the chart on show stays as it was.
    if (index != 0)
        return;
    EmptyChart();
    const ChartSeries& points = Chart2Series[size_t(index)];
    auto* set = new QBarSet(PerformanceTitles[size_t(index)]);
    set->setColor(QColor::fromRgb(ChartColour::clYellow));
    set->setBorderColor(Qt::black);
    QStringList labels;
    double highest = 0;
    for (const ChartPoint& p : points.points()) {
        set->append(p.value);
        labels << p.label;
        highest = std::max(highest, p.value);
    }
    auto* series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    // The series must be in the chart before an axis can be attached to it, and each axis must be
    // added before its attachAxis call. The chart then owns the series and the axes.
    chart()->addSeries(series);

    auto* hits = new QBarCategoryAxis;
    hits->append(labels);
    hits->setTitleText(footLine);
    // The foot text in the window's own font: never below the desktop's small size.
    hits->setTitleFont(font());
    chart()->addAxis(hits, Qt::AlignBottom);
    series->attachAxis(hits);
    auto* draws = new QValueAxis;
    draws->setLabelFormat(QStringLiteral("%d"));
    // Whole-number ticks, with room above the tallest bar for its value.
    const double top = highest > 0 ? std::ceil(highest * 1.15) : 1;
    double step = 1;   // 1, 2, 5, 10, 20, 50...
    // Tries 1, 2 and 5 times each power of ten until at most 8 steps fit. With a highest value of
    // 100, top is 115: steps 1, 2, 5 and 10 give too many ticks (115 / 10 = 11.5), 20 gives 5.75
    // and is taken. The inner break leaves step as found, and the outer condition then ends the
    // search.
    for (double decade = 1; top / step > 8; decade *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            step = m * decade;
            if (top / step <= 8)
                break;
        }
    }
    draws->setTickType(QValueAxis::TicksDynamic);
    draws->setTickAnchor(0);
    draws->setTickInterval(step);
    // The range ends on a full step, so the last tick is at the very top: 115 with step 20 becomes
    // 120.
    draws->setRange(0, std::ceil(top / step) * step);
    draws->setTitleText(leftTitle_);
    chart()->addAxis(draws, Qt::AlignLeft);
    series->attachAxis(draws);

    chart()->setTitle(PerformanceTitles[size_t(index)]);
    setToolTip(footLine);
    shown_ = index;
}
