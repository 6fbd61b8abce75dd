#include "wheels/ui/HitsChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Every digit of a count: QtCharts' default of six shows 5775588 as 5.77559e+06.
constexpr int CountDigits = std::numeric_limits<double>::digits10;

QString countText(double value) { return QString::number(value, 'g', CountDigits); }
}

HitsChart::HitsChart(QWidget* parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("ChartHits"));
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(120, 100);
    chart()->legend()->hide();
    chart()->setMargins(QMargins(1, 2, 1, 2));
    // The plot's height is known once the chart has laid itself out: the room above the bars follows it.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { fitCountAxis(); });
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
    // Forgotten first: removing them lays the chart out again.
    set_ = nullptr;
    series_ = nullptr;
    hits_ = nullptr;
    counts_ = nullptr;
    values_.clear();
    labels_.clear();
    chart()->removeAllSeries();
    removeAxes();
    chart()->setTitle(QString());
}

void HitsChart::ShowBars(const QString& title, const QString& foot, const QStringList& labels,
                         const std::vector<double>& values, const QColor& colour)
{
    EmptyChart();
    title_ = title;
    colour_ = colour;
    values_ = values;
    labels_ = labels;
    hits_ = new QBarCategoryAxis;
    hits_->append(labels);
    hits_->setTitleText(foot);
    chart()->addAxis(hits_, Qt::AlignBottom);
    counts_ = new QValueAxis;
    counts_->setLabelFormat(QStringLiteral("%d"));
    counts_->setTickType(QValueAxis::TicksDynamic);
    counts_->setTickAnchor(0);
    chart()->addAxis(counts_, Qt::AlignLeft);
    chart()->setTitle(title);
    addBars(countsUpright());
    fitCountAxis();
}

void HitsChart::addBars(bool upright)
{
    if (series_) {
        QBarSeries* old = series_;
        series_ = nullptr;
        set_ = nullptr;
        chart()->removeSeries(old);
        delete old;
    }
    set_ = new QBarSet(title_);
    set_->setColor(colour_);
    set_->setBorderColor(Qt::black);
    set_->setLabelColor(Qt::black);   // the counts stand above the bars, on the chart's background
    for (double v : values_)
        set_->append(v);
    series_ = new QBarSeries;
    series_->append(set_);
    series_->setLabelsVisible(true);
    series_->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series_->setLabelsPrecision(CountDigits);
    // Set before the labels are laid out: QtCharts places a label by its upright or level size only then.
    series_->setLabelsAngle(upright ? -90 : 0);
    upright_ = upright;
    chart()->addSeries(series_);
    series_->attachAxis(hits_);
    series_->attachAxis(counts_);
}

QFont HitsChart::countFont() const { return set_ ? set_->labelFont() : QBarSet(QString()).labelFont(); }

double HitsChart::widestCount() const
{
    const QFontMetricsF metrics(countFont());
    double widest = 0;
    for (double v : values_)
        widest = std::max(widest, metrics.horizontalAdvance(countText(v)));
    return widest;
}

bool HitsChart::countsUpright() const
{
    if (values_.empty())
        return false;
    // The plot's width: the view's less what the chart's last layout kept for its frame and the count axis (a
    // guess of that before the first layout).
    const QFontMetricsF metrics(font());
    const QRectF plot = chart()->plotArea();
    const double frame = plot.width() > 0 && plot.width() < width()
                             ? width() - plot.width()
                             : 40 + metrics.horizontalAdvance(countText(std::ceil(highest() * 2)));
    const double share = (width() - frame) / double(values_.size());
    // Side by side, a count needs its width and a gap within its bar's share; else it stands upright.
    const QFontMetricsF label(countFont());
    return widestCount() + label.averageCharWidth() * 2 > share;
}

double HitsChart::highest() const
{
    double top = 0;
    for (double v : values_)
        top = std::max(top, v);
    return top;
}

void HitsChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    if (series_ && countsUpright() != upright_)
        addBars(!upright_);
    fitCountAxis();
}

void HitsChart::fitCountAxis()
{
    if (!counts_ || fitting_)
        return;
    fitting_ = true;
    const QFontMetricsF metrics(countFont());
    // Room above the tallest bar for its count: the count's height, or its width when upright, and a gap.
    const double room = (upright_ ? widestCount() : metrics.height()) + metrics.height();
    const double plotHeight = chart()->plotArea().height();
    const double share = plotHeight > room * 2 ? room / plotHeight : 0.5;
    const double highestValue = highest();
    const double top = highestValue > 0 ? std::ceil(highestValue / (1 - share)) : 1;
    // Whole-number ticks: 1, 2, 5, 10, 20, 50...
    double step = 1;
    for (double decade = 1; top / step > 6; decade *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            step = m * decade;
            if (top / step <= 6)
                break;
        }
    }
    counts_->setTickInterval(step);
    counts_->setRange(0, std::ceil(top / step) * step);
    fitting_ = false;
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
