#pragma once
// A PDF's text as poppler's pdftotext reads it back, for the tests of printed listings.
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace test_support {

inline bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// The lines of the PDF (of one page from 1 when `page` is given), in order, blanks run together and empty lines
// dropped.
inline QStringList pdfLines(const QString& pdf, int page = 0)
{
    QProcess p;
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << QStringLiteral("-layout") << pdf << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    if (!p.waitForFinished(30000))
        return {};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString t = line.simplified().remove(QLatin1Char('\f'));
        if (!t.isEmpty())
            lines << t;
    }
    return lines;
}

// A word of a PDF where poppler places it: page (from 1), the left, top and right edges and the page's width, in
// points.
struct PdfWord {
    QString text;
    int page = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double pageWidth = 0;
};

// Every word of the PDF, page after page, in poppler's reading order.
inline QList<PdfWord> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    static const QRegularExpression pageWidth(QStringLiteral("<page width=\"([\\d.]+)\""));
    QList<PdfWord> words;
    int page = 0;
    double width = 0;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch w = pageWidth.match(line); w.hasMatch()) {
            ++page;
            width = w.captured(1).toDouble();
        }
        const QRegularExpressionMatch m = word.match(line);
        if (!m.hasMatch())
            continue;
        QString text = m.captured(4);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words << PdfWord{text, page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         width};
    }
    return words;
}

}   // namespace test_support
