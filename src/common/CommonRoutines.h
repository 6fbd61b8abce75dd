#pragma once
#include "common/platform/AppFolder.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The file name without folder and extension ("\" and "/" both separate folders).
QString FileBaseName(const QString& file);

// Opens a document or web page with its program; nothing for an empty text.
bool ShellOpenDocument(const QString& text);

// Workers call this once per item: every 100th item (and for a negative counter) they give up the
// processor for 1 ms so the window stays responsive.
void ThrottleWorker(int counter);

// The processor clock in MHz as the system reports it; 0 when it cannot be read.
int EstimateCpuMhz();

int CeilAtLeastOne(double x);
QString PadToWidth(const QString& mode, const QString& text, int width);
QString PadWithChar(const QString& mode, const QString& text, int width, QChar fill);
QString CapitaliseText(const QString& text);
QString CapitaliseWords(const QString& text);
QString AlphanumericOnly(const QString& text);
bool SameAlphanumeric(const QString& a, const QString& b);
bool FindForbiddenNameChar(const QString& text, QChar& found);
int IndexOfTextNoCase(const QString& text, const QStringList& list);
QString NumberToHexText(const QString& text, int digits);
QString JoinWithComma(const QString& a, const QString& b);
bool IsInCommaList(const QString& item, const QString& list);
// The value after name= in a comma text of name=value pairs; a null QVariant when the name is absent.
QVariant ValueOfNameInCommaText(const QString& name, const QString& text);
// The number in the text divided by the divisor, written "0.000" with the locale's decimal separator;
// a text that cannot be read counts as -1, or as 0 when it holds none of "," " " ".".
QString NormaliseDecimalText(const QString& text, double divisor);
