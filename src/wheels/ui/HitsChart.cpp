#include "wheels/ui/HitsChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLinearGradient>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

HitsChart::HitsChart(QWidget* parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("ChartHits"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(120, 100);
    chart()->legend()->hide();
    chart()->setMargins(QMargins(1, 2, 1, 2));
}

void HitsChart::removeAxes()
{
    for (QAbstractAxis* axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }
}

void HitsChart::EmptyChart()
{
    chart()->removeAllSeries();
    removeAxes();
    chart()->setTitle(QString());
    set_ = nullptr;
    labels_.clear();
}

void HitsChart::ShowBars(const QString& title, const QString& foot, const QStringList& labels,
                         const std::vector<double>& values, const QColor& colour)
{
    EmptyChart();
    set_ = new QBarSet(title);
    set_->setColor(colour);
    set_->setBorderColor(Qt::black);
    set_->setLabelColor(Qt::black);   // the counts stand above the bars, on the chart's background
    double highest = 0;
    for (double v : values) {
        set_->append(v);
        highest = std::max(highest, v);
    }
    labels_ = labels;
    auto* series = new QBarSeries;
    series->append(set_);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    chart()->addSeries(series);

    auto* hits = new QBarCategoryAxis;
    hits->append(labels);
    hits->setTitleText(foot);
    chart()->addAxis(hits, Qt::AlignBottom);
    series->attachAxis(hits);
    auto* counts = new QValueAxis;
    counts->setLabelFormat(QStringLiteral("%d"));
    // Whole-number ticks, with room above the tallest bar for its value.
    const double top = highest > 0 ? std::ceil(highest * 1.15) : 1;
    double step = 1;
    for (double decade = 1; top / step > 6; decade *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            step = m * decade;
            if (top / step <= 6)
                break;
        }
    }
    counts->setTickType(QValueAxis::TicksDynamic);
    counts->setTickAnchor(0);
    counts->setTickInterval(step);
    counts->setRange(0, std::ceil(top / step) * step);
    chart()->addAxis(counts, Qt::AlignLeft);
    series->attachAxis(counts);
    chart()->setTitle(title);
}

std::vector<double> HitsChart::values() const
{
    std::vector<double> out;
    if (set_)
        for (int i = 0; i < set_->count(); ++i)
            out.push_back(set_->at(i));
    return out;
}

QStringList HitsChart::labels() const { return labels_; }

void HitsChart::SetLook(const QColor& gradientStart, const QColor& gradientEnd, const QColor& title)
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, gradientStart);
    gradient.setColorAt(1, gradientEnd);
    chart()->setBackgroundBrush(gradient);
    chart()->setTitleBrush(title);
}
