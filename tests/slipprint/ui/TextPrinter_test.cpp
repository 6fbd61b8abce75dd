#include "PdfText.h"

#include "slipprint/PaperListings.h"
#include "slipprint/TextPrinter.h"

#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
int Pages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000))
        return -1;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}
}

// A column listing printed to a PDF: a page per listing page, its lines read back in order.
TEST(TextPrinter, ListingPrintsItsPagesInOrder)
{
    if (!test_support::havePdfToText() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("listing.pdf"));
    QStringList lines;
    for (int i = 1; i <= 130; ++i)
        lines << QStringLiteral("%1,02,03,04,05,06").arg(i, 3, 10, QLatin1Char('0'));
    // One column a page (19 numbers or more), 40 rows a page below a one-line title.
    const ListingPages pages = LinesOnPaperPages(QStringLiteral("Listing title"), 1, lines, 20, 40, true);
    ASSERT_EQ(pages.size(), 4u);
    {
        QPdfWriter writer(pdf);
        QString error;
        ASSERT_TRUE(PrintListing(writer, pages, false, &error)) << error.toStdString();
    }
    EXPECT_EQ(Pages(pdf), 4);
    QStringList expected{QStringLiteral("Listing title")};
    for (const QString& line : lines)
        expected << line;
    EXPECT_EQ(test_support::pdfLines(pdf), expected);
    EXPECT_EQ(test_support::pdfLines(pdf, 2).first(), lines[39]);

    // A page longer than the paper holds breaks by itself.
    QPdfWriter writer(dir.filePath(QStringLiteral("long.pdf")));
    TextPrinter printer(writer);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(printer.writeLine(QString::number(i)));
    EXPECT_EQ(printer.pages(), (200 + printer.linesPerPage() - 1) / printer.linesPerPage());
    EXPECT_TRUE(printer.close());
    EXPECT_FALSE(printer.writeLine(QStringLiteral("after the end")));
    EXPECT_FALSE(printer.errorText().isEmpty());
}
