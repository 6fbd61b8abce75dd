#pragma once
#include <QChartView>
#include <QPointer>

class ChartFoot;

// The Performance page's chart (`Chart2`): it shows one of the performance series that the analysis fills
// (Chart2Series): the performance bars (0), and the hits against the top graphs as a pie (1) or as horizontal
// bars (2).
class PerformanceChart : public QChartView {
    Q_OBJECT
public:
    explicit PerformanceChart(QWidget* parent = nullptr);

    // Shows series `index` with its title and foot text (`foot`, else the series' own); the foot stands under
    // the bars.
    void ShowChart(int index, const QString& foot = QString());
    // Every series removed (the game closed).
    void EmptyChart();
    void SetLeftAxisTitle(const QString& title) { leftTitle_ = title; }
    QString LeftAxisTitle() const { return leftTitle_; }
    // The series shown; -1 when none.
    int ShownIndex() const { return shown_; }

private:
    void removeAxes();
    void showHits(int index, const QString& foot);

    QString leftTitle_ = QStringLiteral("Draws");
    int shown_ = -1;
    QPointer<ChartFoot> foot_;   // the hits charts' foot line
};
