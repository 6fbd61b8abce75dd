/*
 * Draws one entry of Chart1Series at a time, as a pie for index 8 and as horizontal bars
 * otherwise, with a gauge and a scroll bar lying over the view as child widgets. ShowSeries
 * records the index in shown_; RefreshPie checks it before touching the slices, and EmptyChart
 * sets it back to -1. The scroll bar's value is the pie's angle and is read again whenever the pie
 * is rebuilt. The overlays belong to no layout, so each resize places them anew.
 */
#include "mainwindow/ui/analysis/AnalysisChart.h"

#include "analysis/ChartSeries.h"
#include "mainwindow/ui/analysis/ChartDrawing.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QPieSeries>
#include <QProgressBar>
#include <QScrollBar>

namespace {
constexpr int PieIndex = 8;
}

TAnalysisChart::TAnalysisChart(QWidget* parent)
    : QChartView(parent)
{
    setObjectName(QStringLiteral("Chart1"));
    setProperty("Tag", 1);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::ClickFocus);   // a click on the chart gives it the focus
    setMinimumSize(160, 120);
    chart()->setTitle(QStringLiteral("Analysis Chart"));
    QFont titleFont = chart()->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    chart()->setTitleFont(titleFont);
    chart()->legend()->hide();
    chart()->setMargins(QMargins(2, 2, 2, 2));
    foot_ = new ChartFoot(*chart());

    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("GaugeBar1"));
    gauge_->setFormat(QStringLiteral("%v / %m"));
    gauge_->setTextVisible(true);
    gauge_->hide();

    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("ScrollBar1"));
    scrollBar_->setProperty("Tag", 1);
    scrollBar_->setRange(0, 360);
    scrollBar_->setToolTip(QStringLiteral("Rotate the Pie-chart"));
    scrollBar_->hide();
    connect(scrollBar_, &QScrollBar::valueChanged, this,
            [this](int angle) { chart_drawing::RotatePie(*chart(), angle); });
}

void TAnalysisChart::ShowSeries(int index, const QString& title, const QString& foot, const QString& categoryTitle)
{
    // An index out of range leaves the chart, its texts and shown_ as they were.
    if (index < 0 || index >= Chart1SeriesCount)
        return;
    const ChartSeries& points = Chart1Series[static_cast<size_t>(index)];
    if (index == PieIndex)
        chart_drawing::Pie(*chart(), points, scrollBar_->value(), chart_drawing::PieLabel::Percent);
    else
        chart_drawing::HorizontalBars(*chart(), points, categoryTitle);
    chart()->setTitle(title);
    foot_->setText(foot);
    shown_ = index;
}

void TAnalysisChart::RefreshPie()
{
    if (shown_ != PieIndex)
        return;
    // When the slices cannot be updated in place the pie is built again, at the angle the scroll
    // bar holds, so the rotation survives.
    if (!chart_drawing::UpdatePie(*chart(), Chart1Series[PieIndex], chart_drawing::PieLabel::Percent))
        chart_drawing::Pie(*chart(), Chart1Series[PieIndex], scrollBar_->value(), chart_drawing::PieLabel::Percent);
}

void TAnalysisChart::EmptyChart()
{
    chart_drawing::Clear(*chart());
    chart()->setTitle(QString());
    foot_->setText(QString());
    shown_ = -1;
}

QString TAnalysisChart::Title() const { return chart()->title(); }
QString TAnalysisChart::FootText() const { return foot_->text(); }
QString TAnalysisChart::ShownFootText() const { return foot_->shownText(); }

int TAnalysisChart::PointCount() const
{
    for (QAbstractSeries* s : chart()->series()) {
        if (auto* pie = qobject_cast<QPieSeries*>(s))
            return pie->count();
        // The first bar set stands for the whole series: its count is the number of bars.
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(s))
            return bars->barSets().isEmpty() ? 0 : bars->barSets().first()->count();
    }
    return 0;
}

void TAnalysisChart::showGauge(bool on)
{
    gauge_->setVisible(on);
    if (on)
        gauge_->raise();
    // At the gauge's height of 16 this keeps 20 pixels free, one more than the 19 between the
    // gauge's top and the chart's bottom edge.
    foot_->setBottomReserve(on ? gauge_->height() + 4 : 0);
}

QRect TAnalysisChart::footRect() const { return mapFromScene(foot_->sceneRect()).boundingRect(); }

void TAnalysisChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    placeOverlays();
}

void TAnalysisChart::placeOverlays()
{
    // As the window's layout places them (a hidden page is laid out only when it shows).
    scrollBar_->setGeometry(width() - 17, 2, 16, height() - 2);
    // The multiplication comes first because the division drops the fraction: a width of 312 gives
    // 39000 / 624 = 62, whereas 125 / 624 alone would be 0.
    gauge_->setGeometry(1, height() - 19, width() * 125 / 624, 16);
}
