#pragma once
#include "analysis/ChartSeries.h"

#include <QDialog>

class QChartView;
class Table;

// Bar chart of one field of a top-sets result table: one bar per line, the set as label and its count as value.
class TfrmSetsChart : public QDialog {
    Q_OBJECT
public:
    TfrmSetsChart(Table& table, const QString& fieldName, const QString& gameName, QWidget* parent = nullptr);

    const ChartSeries& bars() const { return bars_; }
    QString chartTitle() const { return title_; }
    QChartView* chartView() const { return view_; }

private:
    ChartSeries bars_;
    QString title_;
    QChartView* view_ = nullptr;
};

// Opens the chart modally on one field of a result table (nothing for a table without that field).
void ShowSetsChart(Table& table, const QString& fieldName, const QString& gameName, QWidget* parent);
