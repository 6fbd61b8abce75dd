/*
 * Prints a chart view on the upper half of a page. PrintChart settles the printer and the user's
 * consent, then leaves the drawing to PaintChartOnPage, which recolours the live chart for the
 * print and puts its brushes back.
 */
#include "mainwindow/ui/analysis/ChartPrinting.h"

#include "common/platform/UserPrompt.h"
#include "data/ui/PrinterChoice.h"
#include "slipprint/ui/SlipPrinting.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QPainter>
#include <QPrinter>

bool PaintChartOnPage(QChartView& view, QPrinter& printer, QString* error)
{
    QChart* chart = view.chart();
    // Both brushes are copied first, since the chart on screen is itself what gets rendered.
    const QBrush background = chart->backgroundBrush();
    const QBrush plotBackground = chart->plotAreaBackgroundBrush();
    chart->setBackgroundBrush(Qt::white);
    QPainter painter;
    const bool started = painter.begin(&printer);
    if (started) {
        const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
        // The height is halved in whole pixels: a page of 4000 by 6000 gives a target of 3999 by
        // 2999, and the chart keeps its proportions inside it.
        const QRectF target(0, 0, page.width() - 1, page.height() / 2 - 1);
        painter.setRenderHint(QPainter::Antialiasing);
        chart->scene()->render(&painter, target, chart->sceneBoundingRect(), Qt::KeepAspectRatio);
        painter.end();
    }
    // Runs after a failed start as well, so the window does not keep the white background.
    chart->setBackgroundBrush(background);
    chart->setPlotAreaBackgroundBrush(plotBackground);
    if (!started && error)
        *error = QStringLiteral("The printer could not be started.");
    return started;
}

bool PrintChart(QChartView& chart, const ChartPrintHooks& hooks, QWidget* parent)
{
    QPrinter& printer = hooks.printer ? *hooks.printer : SlipPrinterDevice();
    const QString title = chart.chart()->title();
    const bool confirmed = hooks.printDialog
                               ? hooks.printDialog(printer)
                               : ChoosePrinter(printer, parent, title.isEmpty() ? QStringLiteral("Chart") : title);
    // A cancelled dialog returns false without a message, the same result as a failed print.
    if (!confirmed)
        return false;
    QString error;
    if (PaintChartOnPage(chart, printer, &error))
        return true;
    Beep();
    Prompt().message(MsgKind::Error, QStringLiteral("Error"), QStringLiteral("Error printing chart! \r\n") + error);
    return false;
}
