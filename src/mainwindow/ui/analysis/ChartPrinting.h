#pragma once
#include <QString>
#include <functional>

class QChartView;
class QPrinter;
class QWidget;

// What printing a chart needs of the program: its printer and its print dialog. Empty parts fall back to the
// program's printer and its printer choice (ChoosePrinter).
struct ChartPrintHooks {
    QPrinter* printer = nullptr;
    std::function<bool(QPrinter&)> printDialog;   // true to print
};

// Paints the chart on the upper half of one page, on a white background (the chart's own background comes
// back afterwards). False, with the reason in `error`, when the printer could not start.
bool PaintChartOnPage(QChartView& chart, QPrinter& printer, QString* error = nullptr);

// The print command of a chart: the print dialog, then the chart on the upper half of a page. A failure beeps
// and says "Error printing chart! " and the reason. True when a page was printed.
bool PrintChart(QChartView& chart, const ChartPrintHooks& hooks, QWidget* parent);
