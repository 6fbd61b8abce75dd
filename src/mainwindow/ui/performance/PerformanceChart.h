#pragma once
#include <QChartView>

// The Performance page's chart (`Chart2`): it shows one of the performance series that the analysis fills
// (Chart2Series); so far the performance bars, series 0.
class PerformanceChart : public QChartView {
    Q_OBJECT
public:
    explicit PerformanceChart(QWidget* parent = nullptr);

    // Shows series `index` with its title and foot text; the foot stands under the bars.
    void ShowChart(int index);
    // Every series removed (the game closed).
    void EmptyChart();
    void SetLeftAxisTitle(const QString& title) { leftTitle_ = title; }
    QString LeftAxisTitle() const { return leftTitle_; }
    // The series shown; -1 when none.
    int ShownIndex() const { return shown_; }

private:
    void removeAxes();

    QString leftTitle_ = QStringLiteral("Draws");
    int shown_ = -1;
};
