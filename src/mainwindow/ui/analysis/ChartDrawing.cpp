/*
 * Turns a list of points into Qt Charts series and axes, and keeps the texts that Qt Charts does
 * not place itself. Bars and pies start by clearing the chart, so a new drawing replaces the old
 * one, while UpdatePie and RotatePie change a pie in place. Two helpers, BarMarks and
 * CategoryLabels, hang on the chart as child objects and place their texts again when the plot
 * area changes; Clear finds them by type and removes them before the series and axes they point
 * to. ChartFoot lives apart from this: it holds a line in the bottom margin and outlasts a change
 * of series.
 */
#include "mainwindow/ui/analysis/ChartDrawing.h"

#include <QCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalStackedBarSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {
// The tolerance absorbs rounding from sums and divisions: 3.0000000001 is still a whole number,
// 3.001 is not.
bool wholeNumber(double v) { return std::abs(v - std::round(v)) < 1e-9; }

// Round ticks (1, 2 or 5 times a power of ten), about eight, with room beyond the longest bar for its mark.
void fitValues(QValueAxis& axis, double highest, bool whole)
{
    // Adds 15 % of room and aims at eight ticks. A highest value of 40 gives top 46 and raw 5.75,
    // so the step is 10 and the axis ends at 50. With nothing above zero the top is 1, which keeps
    // log10 away from zero.
    const double top = highest > 0 ? highest * 1.15 : 1.0;
    const double raw = top / 8;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    // Raw lies between one and ten times the magnitude, so the loop finds a step; this start value
    // covers a rounding error at the upper end.
    double step = 10 * magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    }
    // Counts need no ticks between whole numbers: a highest value of 2 would give the step 0.5,
    // and the labels without decimals would repeat.
    if (whole)
        step = std::max(step, 1.0);
    // The decimals follow from the step: 0.05 has the logarithm -1.3, rounded down to -2, so two
    // decimals and the format "%.2f".
    const int decimals = whole ? 0 : std::max(0, static_cast<int>(-std::floor(std::log10(step))));
    axis.setLabelFormat(decimals == 0 ? QStringLiteral("%d") : QStringLiteral("%.%1f").arg(decimals));
    axis.setTickType(QValueAxis::TicksDynamic);
    axis.setTickAnchor(0);
    axis.setTickInterval(step);
    // The end is rounded up to a whole step, so the last tick stands on the edge of the plot: top
    // 0.23 with step 0.05 ends at 0.25.
    axis.setRange(0, std::ceil(top / step) * step);
}

// The values written at the bar ends, placed again whenever the plot moves; hidden while the bars are thinner
// than a line of text.
class BarMarks : public QObject {
public:
    // As a child of the chart the object dies with it, and Clear can find it there. The texts are
    // graphics children of the chart, not of this object, so deleting it alone would leave them on
    // the chart.
    BarMarks(QChart& chart, QAbstractSeries* series, std::vector<double> values)
        : QObject(&chart), chart_(chart), series_(series), values_(std::move(values))
    {
        setObjectName(QStringLiteral("BarMarks"));
        for (double v : values_) {
            auto* item = new QGraphicsSimpleTextItem(chart_drawing::ValueText(v), &chart);
            item->setZValue(10);
            items_.push_back(item);
        }
        connect(&chart, &QChart::plotAreaChanged, this, &BarMarks::place);
        // The signal comes with the next change of the plot; this call covers a plot that already
        // has its final size.
        place();
    }
    // The items belong to the chart: a chart being destroyed deletes them itself.
    void removeItems()
    {
        for (QGraphicsSimpleTextItem* item : items_)
            delete item;
        items_.clear();
    }

private:
    void place()
    {
        // The pointer turns null when the series is deleted, so a late layout signal does no harm.
        if (!series_)
            return;
        const QRectF plot = chart_.plotArea();
        const int count = static_cast<int>(items_.size());
        const qreal lineHeight = items_.empty() ? 0 : items_.front()->boundingRect().height();
        const bool room = count > 0 && plot.height() / count >= lineHeight;
        for (int i = 0; i < count; ++i) {
            QGraphicsSimpleTextItem* item = items_[static_cast<size_t>(i)];
            if (!room) {
                item->hide();
                continue;
            }
            // Bar i stands at i on the category axis. The mapping goes through the axes attached
            // to the series, so they must be in place before this object is made.
            const QPointF end = chart_.mapToPosition(QPointF(values_[static_cast<size_t>(i)], i), series_);
            const QRectF box = item->boundingRect();
            item->setPos(end.x() + 3, end.y() - box.height() / 2);
            // A mark that would run out of the plot on the right is hidden by itself; two pixels
            // over are let through.
            item->setVisible(end.x() + 3 + box.width() <= plot.right() + 2);
        }
    }

    QChart& chart_;
    QPointer<QAbstractSeries> series_;
    std::vector<double> values_;
    std::vector<QGraphicsSimpleTextItem*> items_;
};

// The labels of the bars' axis, as many as fit: a label stands beside its bar unless it would touch the one
// below it (a long histogram on a small chart labels fewer numbers). Blank labels stay unwritten.
class CategoryLabels : public QObject {
public:
    CategoryLabels(QChart& chart, QCategoryAxis& axis, const QStringList& labels)
        : QObject(&chart), chart_(chart), axis_(&axis), labels_(labels)
    {
        setObjectName(QStringLiteral("CategoryLabels"));
        connect(&chart, &QChart::plotAreaChanged, this, &CategoryLabels::place);
        place();
    }

private:
    void place()
    {
        if (!axis_)
            return;
        const int count = static_cast<int>(labels_.size());
        // The height one bar takes. It is 0 before the chart has been laid out, and then the test
        // for touching labels is skipped.
        const qreal perBar = count > 0 ? chart_.plotArea().height() / count : 0;
        const qreal lineHeight = QFontMetrics(axis_->labelsFont()).height();
        std::vector<int> shown;
        int last = -1;
        for (int i = 0; i < count; ++i) {
            if (labels_[i].trimmed().isEmpty())
                continue;
            if (last >= 0 && perBar > 0 && (i - last) * perBar < lineHeight)
                continue;
            shown.push_back(i);
            last = i;
        }
        // Changing the labels lays the chart out again: only a new choice is written.
        if (shown == shown_)
            return;
        // Stored before the axis is changed: the new layout may call place() again, and that inner
        // call must find the choice already made and return.
        shown_ = shown;
        for (const QString& label : axis_->categoriesLabels())
            axis_->remove(label);
        QStringList texts;
        for (int i : shown)
            texts << labels_[i];
        // QCategoryAxis refuses a label it already has, so repeated texts are made different
        // first.
        texts = chart_drawing::DistinctLabels(texts);
        // The category ends at the bar's own index, and with labels placed on the value the text
        // stands level with its bar.
        for (size_t k = 0; k < shown.size(); ++k)
            axis_->append(texts[static_cast<int>(k)], shown[k]);
    }

    QChart& chart_;
    QPointer<QCategoryAxis> axis_;
    QStringList labels_;
    // No bar has the index -1, so the first place() writes its choice even when that choice is
    // empty.
    std::vector<int> shown_{-1};
};

// For Percent the value is a share of one: 0.213 is written as 21.3%. For Count it is written as
// it stands.
QString pieLabel(const ChartPoint& p, chart_drawing::PieLabel label)
{
    if (label == chart_drawing::PieLabel::Percent)
        return p.label + QStringLiteral(" ") + QString::number(p.value * 100, 'f', 1) + QStringLiteral("%");
    return p.label + QStringLiteral("  ") + chart_drawing::ValueText(p.value);
}

void styleSlice(QPieSlice& slice, const ChartPoint& p, chart_drawing::PieLabel label)
{
    const QColor colour = QColor::fromRgb(p.colour);
    slice.setColor(colour);
    // A white slice on a light background needs its edge.
    slice.setBorderColor(colour.lightness() > 200 ? QColor(Qt::gray) : colour.darker(140));
    slice.setLabel(pieLabel(p, label));
    // A slice without a value has no width, and its label would lie over its neighbour's.
    // UpdatePie comes through here too, so the label appears once the value grows.
    slice.setLabelVisible(p.value > 0);
    slice.setLabelPosition(QPieSlice::LabelOutside);
}
}

namespace chart_drawing {

// 12 gives "12" and 0.21345 gives "0.213".
QString ValueText(double value)
{
    return wholeNumber(value) ? QString::number(static_cast<long long>(std::llround(value)))
                              : QString::number(value, 'f', 3);
}

// A repeated label gets zero-width spaces until it is new: three labels " " come out with none,
// one and two of them. The order and number of labels stay the same, so callers can go on using
// their indexes.
QStringList DistinctLabels(const QStringList& labels)
{
    QStringList out;
    out.reserve(labels.size());
    for (const QString& l : labels) {
        QString label = l;
        while (out.contains(label))
            label += QChar(0x200B);
        out << label;
    }
    return out;
}

namespace {
// The chart's helper of a kind, found by its type.
template <class T>
T* helperOf(QChart& chart)
{
    // The helpers are declared without Q_OBJECT, so qobject_cast cannot tell them apart and
    // dynamic_cast is needed.
    for (QObject* child : chart.children())
        if (auto* helper = dynamic_cast<T*>(child))
            return helper;
    return nullptr;
}
}

void RemoveAxes(QChart& chart)
{
    for (QAbstractAxis* axis : chart.axes()) {
        // Hidden first: the chart deletes an axis' drawing only at a later turn of the event loop, and a question
        // asked meanwhile (or a chart on a hidden page) would show its labels and title over the next chart.
        axis->setVisible(false);
        // removeAxis() hands the axis back to the caller, who must delete it.
        chart.removeAxis(axis);
        delete axis;
    }
}

// The helpers go first because removing series and axes changes the layout, and their place() must
// not run on a chart half taken down. On an empty chart this does nothing but hide the legend.
void Clear(QChart& chart)
{
    if (BarMarks* marks = helperOf<BarMarks>(chart)) {
        marks->removeItems();
        delete marks;
    }
    delete helperOf<CategoryLabels>(chart);
    chart.removeAllSeries();
    RemoveAxes(chart);
    chart.legend()->hide();
}

// An empty list leaves the chart cleared, without axes.
void HorizontalBars(QChart& chart, const ChartSeries& points, const QString& categoryTitle)
{
    Clear(chart);
    if (points.Count() == 0)
        return;
    // Categories run from the bottom up: the points go in from the last, so the first stands on top.
    std::vector<ChartPoint> bars(points.points().rbegin(), points.points().rend());
    QStringList labels;
    std::vector<unsigned> colours;
    std::vector<double> values;
    double highest = 0;
    bool whole = true;
    for (const ChartPoint& p : bars) {
        labels << p.label;
        values.push_back(p.value);
        // Collects the different colours in the order they appear; each becomes one bar set below.
        if (std::find(colours.begin(), colours.end(), p.colour) == colours.end())
            colours.push_back(p.colour);
        highest = std::max(highest, p.value);
        whole = whole && wholeNumber(p.value);
    }

    // One stacked set per colour, zero on the other bars: every bar keeps its own colour.
    auto* series = new QHorizontalStackedBarSeries;
    // Bars of 4, 7 and 2 in red, blue and red give a red set 4, 0, 2 and a blue set 0, 7, 0.
    // Stacked, each bar has its full length in its own colour.
    for (unsigned colour : colours) {
        auto* set = new QBarSet(QString());
        const QColor c = QColor::fromRgb(colour);
        set->setColor(c);
        set->setBorderColor(c.lightness() > 200 ? QColor(Qt::darkGray) : c.darker(150));
        for (const ChartPoint& p : bars)
            set->append(p.colour == colour ? p.value : 0);
        series->append(set);
    }
    series->setBarWidth(0.75);
    chart.addSeries(series);

    auto* categories = new QCategoryAxis;
    categories->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Bars are centred on 0, 1, 2 and so on; half a category on either side keeps the outer ones
    // whole. Three bars run from -0.5 to 2.5.
    categories->setRange(-0.5, bars.size() - 0.5);
    categories->setStartValue(-0.5);
    categories->setTitleText(categoryTitle);
    categories->setGridLineVisible(false);
    chart.addAxis(categories, Qt::AlignLeft);
    // The series and the axis must both belong to the chart before they can be attached to each
    // other.
    series->attachAxis(categories);
    new CategoryLabels(chart, *categories, labels);
    auto* valueAxis = new QValueAxis;
    fitValues(*valueAxis, highest, whole);
    chart.addAxis(valueAxis, Qt::AlignBottom);
    series->attachAxis(valueAxis);

    // Comes last, as its first placing needs the series with both axes. The values are moved into
    // it and must not be used afterwards.
    new BarMarks(chart, series, std::move(values));
}

void Pie(QChart& chart, const ChartSeries& points, int angle, PieLabel label)
{
    Clear(chart);
    if (points.Count() == 0)
        return;
    auto* pie = new QPieSeries;
    for (const ChartPoint& p : points.points()) {
        // A slice cannot have a negative size, so such a value counts as 0.
        QPieSlice* slice = pie->append(p.label, std::max(0.0, p.value));
        styleSlice(*slice, p, label);
    }
    pie->setPieSize(0.62);
    pie->setPieStartAngle(angle);
    // The end moves with the start, so the pie remains a full circle at any angle.
    pie->setPieEndAngle(angle + 360);
    chart.addSeries(pie);
}

QPieSeries* PieOf(QChart& chart)
{
    for (QAbstractSeries* s : chart.series())
        if (auto* pie = qobject_cast<QPieSeries*>(s))
            return pie;
    return nullptr;
}

void RotatePie(QChart& chart, int angle)
{
    if (QPieSeries* pie = PieOf(chart)) {
        pie->setPieStartAngle(angle);
        pie->setPieEndAngle(angle + 360);
    }
}

// Slices and points are matched by position alone, so the points must come in the order the pie
// was built with. When false comes back nothing has been changed, and the caller can build the pie
// anew.
bool UpdatePie(QChart& chart, const ChartSeries& points, PieLabel label)
{
    QPieSeries* pie = PieOf(chart);
    if (!pie || pie->count() != points.Count())
        return false;
    const QList<QPieSlice*> slices = pie->slices();
    for (int i = 0; i < points.Count(); ++i) {
        const ChartPoint& p = points.Point(i);
        slices[i]->setValue(std::max(0.0, p.value));
        styleSlice(*slices[i], p, label);
    }
    return true;
}

}   // namespace chart_drawing

// --- The foot text --------------------------------------------------------------------------------------------

ChartFoot::ChartFoot(QChart& chart)
    : QObject(&chart), chart_(chart), item_(new QGraphicsSimpleTextItem(&chart))
{
    item_->setZValue(10);
    lineHeight_ = QFontMetrics(item_->font()).height();
    QMargins m = chart.margins();
    // The margin found here is what detach() gives back, so it is read before the line claims its
    // own.
    bottomMargin_ = m.bottom();
    // The 6 pixels hold the 4 that place() leaves below the line and a little air above it.
    m.setBottom(lineHeight_ + 6);
    chart.setMargins(m);
    connect(&chart, &QChart::geometryChanged, this, &ChartFoot::place);
}

// Afterwards the null item makes place(), setBottomReserve() and the queries do nothing, so a late
// call is harmless.
void ChartFoot::detach()
{
    delete item_;
    item_ = nullptr;
    QMargins m = chart_.margins();
    m.setBottom(bottomMargin_);
    chart_.setMargins(m);
    disconnect(&chart_, nullptr, this, nullptr);
}

void ChartFoot::setText(const QString& text)
{
    text_ = text;
    place();
}

QString ChartFoot::shownText() const { return item_ ? item_->text() : QString(); }

void ChartFoot::setBottomReserve(int pixels)
{
    // An unchanged reserve returns early and spares the chart a new layout.
    if (!item_ || pixels == reserve_)
        return;
    reserve_ = pixels;
    QMargins m = chart_.margins();
    m.setBottom(lineHeight_ + 6 + reserve_);
    chart_.setMargins(m);
    place();
}

QRectF ChartFoot::sceneRect() const { return item_ ? item_->sceneBoundingRect() : QRectF(); }

// Starts from the full text each time, so a line shortened on a narrow chart comes back whole when
// the chart widens.
void ChartFoot::place()
{
    if (!item_)
        return;
    const QRectF area = chart_.rect();
    const QFontMetrics metrics(item_->font());
    // Leaves 6 pixels on either side: a chart 300 wide has 288 for the text. A chart narrower than
    // 12 gives 0, not a negative width.
    const int room = std::max(0, static_cast<int>(area.width()) - 12);
    item_->setText(metrics.horizontalAdvance(text_) <= room ? text_
                                                             : metrics.elidedText(text_, Qt::ElideRight, room));
    const QRectF box = item_->boundingRect();
    item_->setPos(area.left() + (area.width() - box.width()) / 2, area.bottom() - box.height() - 4 - reserve_);
}
