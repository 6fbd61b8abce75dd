/*
 * Small helpers without shared state: texts are padded, capitalised, compared and searched,
 * numbers are read from loosely written text, and a few calls reach the system to open a document,
 * pause a worker or read the processor clock.
 */
#include "common/CommonRoutines.h"

#include "common/SystemFacts.h"
#include "common/platform/Launcher.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>
#include <cmath>

QString FileBaseName(const QString& file)
{
    // Only the last extension goes: "a/b.tar.gz" gives "b.tar".
    return QFileInfo(ToInternalPath(file)).completeBaseName();
}

bool ShellOpenDocument(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    return TheLauncher().openDocument(t);
}

void ThrottleWorker(int counter)
{
    // 0 is a multiple of 100 too, so a count that starts at 0 pauses on its first item.
    if (counter < 0 || counter % 100 == 0)
        QThread::msleep(1);
}

int EstimateCpuMhz()
{
    return static_cast<int>(std::lround(CpuMhzOf(ReadSystemText(QStringLiteral("/proc/cpuinfo")))));
}

int CeilAtLeastOne(double x)
{
    // Zero and negative numbers count as 1; 0.2 gives 1 and 2.1 gives 3.
    if (x <= 0)
        return 1;
    return static_cast<int>(std::ceil(x));
}

QString PadToWidth(const QString& mode, const QString& text, int width)
{
    if (text.size() >= width)
        return text;
    // A mode starting with "L" or "l" keeps the text on the left and fills after it; other modes,
    // also an empty one, fill in front. Longer texts come back uncut.
    const bool after = !mode.isEmpty() && mode[0].toUpper() == 'L';
    return after ? text.leftJustified(width, ' ') : text.rightJustified(width, ' ');
}

QString PadWithChar(const QString& mode, const QString& text, int width, QChar fill)
{
    if (text.size() >= width)
        return text;
    // Unlike PadToWidth(), only a capital "L" fills after the text.
    const bool after = !mode.isEmpty() && mode[0] == 'L';
    return after ? text.leftJustified(width, fill) : text.rightJustified(width, fill);
}

QString CapitaliseText(const QString& text)
{
    QString t = text.toLower().trimmed();
    // A text that does not start with a letter gets no capitals at all: "3RD DRAW" becomes "3rd
    // draw", while "new-york" becomes "New-York".
    if (t.isEmpty() || !t[0].isLetter())
        return t.isEmpty() ? text : t;
    for (int i = 0; i < t.size(); ++i) {
        const bool start = i == 0 || t[i - 1] == ' ' || t[i - 1] == '-' || t[i - 1] == '_';
        if (start && t[i].isLetter())
            t[i] = t[i].toUpper();
    }
    return t;
}

QString CapitaliseWords(const QString& text) { return CapitaliseText(text); }

QString AlphanumericOnly(const QString& text)
{
    QString out;
    for (QChar c : text.trimmed())
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
    return out;
}

bool SameAlphanumeric(const QString& a, const QString& b)
{
    // "Pick-3" and "PICK 3" are the same here, and so are two texts without a letter or digit.
    return AlphanumericOnly(a).toUpper() == AlphanumericOnly(b).toUpper();
}

bool FindForbiddenNameChar(const QString& text, QChar& found)
{
    // Blanks, "-", "_", "!" and "=" are allowed; found is set only when the result is true.
    static const QString forbidden = QStringLiteral("\"#$%&'()*+,./:;<>?@[\\]^`{|}~");
    for (QChar c : text) {
        if (forbidden.contains(c)) {
            found = c;
            return true;
        }
    }
    return false;
}

int IndexOfTextNoCase(const QString& text, const QStringList& list)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString NumberToHexText(const QString& text, int digits)
{
    // Digits are gathered from the whole text: "No. 255" with 4 digits gives "00FF". Without a
    // digit, or above 1024, the result is ten F's whatever the width.
    QString d;
    for (QChar c : text)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    bool ok = false;
    const qlonglong v = d.toLongLong(&ok);
    if (!ok || v > 1024)
        return QStringLiteral("FFFFFFFFFF");
    return QString::number(v, 16).toUpper().rightJustified(digits, '0');
}

QString JoinWithComma(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + ',' + b;
}

bool IsInCommaList(const QString& item, const QString& list)
{
    // The added commas make whole entries match, so "1" is not found in "11,12".
    return (',' + list + ',').contains(',' + item + ',');
}

QVariant ValueOfNameInCommaText(const QString& name, const QString& text)
{
    const QString key = name + '=';
    // A name after a comma is preferred; the plain search serves the first pair, or one behind a
    // quote.
    int at = text.indexOf(',' + key);
    if (at >= 0)
        at += 1;
    else
        at = text.indexOf(key);
    if (at < 0)
        return {};
    const int start = at + key.size();
    int end = text.indexOf(',', start);
    if (end < 0)
        end = text.size();
    QString value = text.mid(start, end - start);
    // In a quoted pair such as "a=5" the closing quote would otherwise stay on the value.
    if (value.endsWith('"'))
        value.chop(1);
    return value;
}

QString NormaliseDecimalText(const QString& text, double divisor)
{
    const QLocale locale;
    const QString sep = locale.decimalPoint();
    bool ok = false;
    double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok) {
        QString t = text.trimmed();
        // Only the first comma, else the first blank, else the first point is taken as the decimal
        // sign: "2 5" divided by 2 gives 1.250.
        int at = t.indexOf(',');
        if (at < 0)
            at = t.indexOf(' ');
        if (at < 0)
            at = t.indexOf('.');
        if (at < 0) {
            v = 0;
        } else {
            t.replace(at, 1, sep);
            v = locale.toDouble(t, &ok);
            if (!ok)
                v = -1;
        }
    }
    if (divisor == 0)
        divisor = 1;
    QString out = QString::number(v / divisor, 'f', 3);
    // QString::number() writes a point whatever the locale.
    out.replace('.', sep);
    return out;
}
