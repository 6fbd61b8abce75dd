#pragma once
#include <QChartView>

class ChartFoot;
class QProgressBar;
class QScrollBar;

// The Analysis page's chart (`Chart1`): it shows one of the twelve analysis series (Chart1Series) at a time:
// the horizontal bars of the histograms, the top lists and the top sets, or the pie of the thorough analysis.
// On it lie the thorough analysis' gauge (`GaugeBar1`, done / total) and the pie's rotation bar (`ScrollBar1`).
class TAnalysisChart : public QChartView {
    Q_OBJECT
public:
    explicit TAnalysisChart(QWidget* parent = nullptr);

    // Series `index` (0 .. 11) drawn with its title and foot; `categoryTitle` names the bars' axis.
    void ShowSeries(int index, const QString& title, const QString& foot, const QString& categoryTitle);
    // The pie's slices take the values of series 8 in place (the thorough analysis refreshes it every step).
    void RefreshPie();
    // Every series removed, title and foot emptied.
    void EmptyChart();

    // The series shown; -1 when none.
    int ShownIndex() const { return shown_; }
    QString Title() const;
    QString FootText() const;
    // The foot as drawn (elided on a narrow chart).
    QString ShownFootText() const;
    // The points drawn: bars or slices.
    int PointCount() const;

    // The thorough analysis' gauge shown on the chart's bottom edge, the foot text moved up above it; or hidden.
    void showGauge(bool on);
    // Where the foot text is drawn, in the chart's own coordinates.
    QRect footRect() const;

    QProgressBar* GaugeBar1() const { return gauge_; }
    QScrollBar* ScrollBar1() const { return scrollBar_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeOverlays();

    ChartFoot* foot_;
    QProgressBar* gauge_;
    QScrollBar* scrollBar_;
    int shown_ = -1;
};
