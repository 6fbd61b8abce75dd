#pragma once
#include <QString>

class QLabel;
class QPrinter;

// The short name of the chosen printer (the slip layout keeps printer-dependent values under it):
// everything up to the last "\" or "/" removed, "Default" when nothing is left; empty on any error.
QString CurrentPrinterName(const QPrinter* printer = nullptr);
// Fresh black pen and white brush, and the print job title "Dvk".
void ResetPrinterCanvas(QPrinter& printer);
int ScreenColourDepth();
// Progress texts: set the caption and repaint at once.
void SetLabelText(QLabel* label, const QString& text);
