#pragma once
#include <QChartView>
#include <QColor>
#include <QStringList>
#include <vector>

class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QValueAxis;

// The bar chart of the hits tab: one bar per hit total with its count above it, a title and a foot text under
// the bars. The counts are whole numbers as they are (a big system's millions too); where they would run into
// each other side by side they stand upright, and the count axis leaves room above the tallest bar for its count.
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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void removeAxes();
    // The bars and their counts, upright or level (QtCharts places a count by the angle it had when added).
    void addBars(bool upright);
    // The counts would run into each other side by side in the view's present width.
    bool countsUpright() const;
    QFont countFont() const;
    double widestCount() const;
    double highest() const;
    // The count axis's top: room above the tallest bar for its count in the plot's present height.
    void fitCountAxis();

    QString title_;
    QColor colour_;
    std::vector<double> values_;
    QStringList labels_;
    QBarSet* set_ = nullptr;
    QBarSeries* series_ = nullptr;
    QBarCategoryAxis* hits_ = nullptr;
    QValueAxis* counts_ = nullptr;
    bool upright_ = false;
    bool fitting_ = false;
};
