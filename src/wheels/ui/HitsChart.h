#pragma once
#include <QChartView>
#include <QColor>
#include <QStringList>
#include <vector>

class QBarSet;

// The bar chart of the hits tab: one bar per hit total with its count above it, a title and a foot text under
// the bars.
class HitsChart : public QChartView {
    Q_OBJECT
public:
    explicit HitsChart(QWidget* parent = nullptr);

    void ShowBars(const QString& title, const QString& foot, const QStringList& labels, const std::vector<double>& values,
                  const QColor& colour);
    void EmptyChart();
    // The values and labels shown (for the tests and the printout).
    std::vector<double> values() const;
    QStringList labels() const;
    // The main window's chart look: the background gradient and the title colour.
    void SetLook(const QColor& gradientStart, const QColor& gradientEnd, const QColor& title);

private:
    void removeAxes();
    QBarSet* set_ = nullptr;
    QStringList labels_;
};
