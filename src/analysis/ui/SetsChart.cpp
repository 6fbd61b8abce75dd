/*
 * Draws one field of a table as a bar chart in a dialog. The constructor does the whole job in one
 * pass: it reads the field of each record as text, has the lines turned into labelled and coloured
 * points, builds a stacked series with its two axes and places the chart in a scroll area.
 * ShowSetsChart() checks table and field before it runs the dialog.
 */
#include "analysis/ui/SetsChart.h"

#include "analysis/TopSetsChart.h"
#include "data/table/Table.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalStackedBarSeries>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {
// Whole-number ticks, about eight, with room beyond the longest bar.
void fitCounts(QValueAxis* axis, double highest)
{
    // Adds a tenth of headroom, then takes the first step of 1, 2, 5, 10, 20, 50 and so on that
    // needs at most eight intervals. For a highest count of 37 the top is 41, 5 would need 8.2
    // intervals, so the step is 10 and the axis ends at 50.
    const double top = highest > 0 ? std::ceil(highest * 1.1) : 1;
    double step = 1;
    for (double decade = 1; top / step > 8; decade *= 10) {
        for (double m : {1.0, 2.0, 5.0}) {
            step = m * decade;
            if (top / step <= 8)
                break;
        }
    }
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setRange(0, std::ceil(top / step) * step);
}
}

TfrmSetsChart::TfrmSetsChart(Table& table, const QString& fieldName, const QString& gameName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSetsChart"));
    QStringList lines;
    // An inactive table or an unknown field leaves the list of lines empty, and the chart opens
    // without bars.
    const int field = table.Active() ? table.FieldIndex(fieldName) : -1;
    if (field >= 0)
        for (int r = 0; r < table.RecordCount(); ++r)
            lines << table.ValueAt(r, field).toString();
    bars_ = SetsChartBars(lines);
    title_ = SetsChartTitle(bars_.Count(), SetsChartK(fieldName));
    setWindowTitle(gameName + QStringLiteral(" - ") + title_);
    resize(parent ? parent->size() : QSize(800, 540));

    // One stacked set per colour, zero on the other bars, so that every bar keeps its own colour. Categories run
    // from the bottom up: the list goes in from its end, so the most frequent set stands on top.
    std::vector<ChartPoint> points(bars_.points().rbegin(), bars_.points().rend());
    QStringList labels;
    std::vector<unsigned> colours;
    double highest = 0;
    for (const ChartPoint& p : points) {
        QString label = p.label;
        // The zero-width space is invisible; a third equal label gets two of them.
        while (labels.contains(label))   // the category axis keeps one of equal labels
            label += QChar(0x200B);
        labels << label;
        if (std::find(colours.begin(), colours.end(), p.colour) == colours.end())
            colours.push_back(p.colour);
        highest = std::max(highest, p.value);
    }
    auto* series = new QHorizontalStackedBarSeries;
    for (unsigned colour : colours) {
        auto* set = new QBarSet(QString());
        set->setColor(QColor::fromRgb(colour));
        set->setBorderColor(QColor::fromRgb(colour).darker(130));
        // Sets are matched to categories by index, so each set needs one value per point, in the
        // same order as the labels.
        for (const ChartPoint& p : points)
            set->append(p.colour == colour ? p.value : 0);
        series->append(set);
    }
    series->setBarWidth(0.7);

    auto* chart = new QChart;
    chart->setTitle(title_);
    chart->legend()->hide();
    // The chart takes ownership of the series and of the axes added below. An axis must be in the
    // chart before the series can be attached to it.
    chart->addSeries(series);
    auto* sets = new QBarCategoryAxis;
    sets->append(labels);
    chart->addAxis(sets, Qt::AlignLeft);
    series->attachAxis(sets);
    auto* counts = new QValueAxis;
    fitCounts(counts, highest);
    chart->addAxis(counts, Qt::AlignBottom);
    series->attachAxis(counts);

    view_ = new QChartView(chart);
    view_->setObjectName(QStringLiteral("SetsChart"));
    view_->setRenderHint(QPainter::Antialiasing);
    const int lineHeight = fontMetrics().height() + 6;
    // This minimum height is what makes the scroll area scroll: 30 bars at 20 pixels ask for 720.
    view_->setMinimumHeight(std::max(200, int(bars_.Count()) * lineHeight + 120));

    // Many bars scroll rather than squeeze their labels together.
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(view_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(scroll);
}

void ShowSetsChart(Table& table, const QString& fieldName, const QString& gameName, QWidget* parent)
{
    if (!table.Active() || table.FieldIndex(fieldName) < 0)
        return;
    TfrmSetsChart chart(table, fieldName, gameName, parent);
    chart.exec();
}
