/*
 * Small helpers for printer names and titles, the screen's colour depth and progress captions.
 */
#include "common/ui/WindowRoutines.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

QString CurrentPrinterName(const QPrinter* printer)
{
    QString name = printer ? printer->printerName() : QPrinterInfo::defaultPrinterName();
    // In "\\server\Laser" the last separator is at 8, which leaves "Laser"; without one both
    // searches give -1 and the name stays whole.
    const int cut = std::max(name.lastIndexOf('\\'), name.lastIndexOf('/'));
    if (cut >= 0)
        name = name.mid(cut + 1);
    return name.isEmpty() ? QStringLiteral("Default") : name;
}

void ResetPrinterCanvas(QPrinter& printer)
{
    printer.setDocName(QStringLiteral("Dvk"));
}

int ScreenColourDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

void SetLabelText(QLabel* label, const QString& text)
{
    if (!label)
        return;
    label->setText(text);
    // repaint() paints at once, so the caption shows even while long work keeps the event loop
    // waiting.
    label->repaint();
}
