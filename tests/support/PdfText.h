#pragma once
// A PDF's text as poppler's pdftotext reads it back, for the tests of printed listings.
#include <QProcess>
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

}   // namespace test_support
