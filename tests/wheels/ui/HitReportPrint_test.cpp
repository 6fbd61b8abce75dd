// A hit report printed as a text listing holds every column and its whole title, inside the page's margins, with
// the separators of every row under the header's: the widest 6-of-49 report, Powerball-style cells, and a report
// too wide for any pitch (carried onto following pages).
#include "PdfText.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "data/table/Table.h"
#include "data/ui/ListingPaper.h"
#include "wheels/HitReport.h"

#include <QMap>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <cmath>
#include <gtest/gtest.h>

using test_support::PdfWord;
using test_support::havePdfToText;
using test_support::pdfWords;

namespace {
const QString Title = QStringLiteral("Detailed Report of Hits - [Lotto 649 Report.cds : 2025-03-01 10:15]");
const QString Info = QStringLiteral("Complete Wheeling System - [13,983,816 Combinations] - Checked against the last "
                                    "3621 drawings. 10#s in Variable Group: 03,07,11,19,25,31,33,40,44,48");

// A report of hit columns 0 .. lastSlot over `rows` draws, then its totals row with the widest cells a report
// writes; Powerball-style cells ("count+bonus count") where asked.
void fillReport(Table& report, int lastSlot, int rows, bool powerball)
{
    DefineHitReport(report, lastSlot, 18);
    for (int r = 0; r < rows; ++r) {
        report.Append();
        report.FieldByName(QStringLiteral("DATE"))
            .SetAsString(ReportDateText(QStringLiteral("September %1, 2024").arg(r % 28 + 1)));
        for (int k = 0; k <= lastSlot; ++k)
            report.FieldByName(HitFieldName(k))
                .SetAsString(HitReportCellText(1000 + r * 10 + k, powerball ? k % 3 : 0));
        report.Post();
    }
    report.Append();
    report.FieldByName(QStringLiteral("DATE")).SetAsString(TotalHitsText);
    for (int k = 0; k <= lastSlot; ++k)
        report.FieldByName(HitFieldName(k)).SetAsString(HitReportCellText(8589934590LL - k, 4294967295LL));
    report.FieldByName(QStringLiteral("INFO")).SetAsString(Info);
    report.Post();
}

// The words of a page on the line of `word` (its first match on the page).
QList<PdfWord> lineOf(const QList<PdfWord>& words, int page, const QString& word)
{
    double top = -1;
    for (const PdfWord& w : words)
        if (w.page == page && w.text == word) {
            top = w.top;
            break;
        }
    QList<PdfWord> line;
    for (const PdfWord& w : words)
        if (w.page == page && std::abs(w.top - top) < 0.5)
            line << w;
    return line;
}

QList<double> separators(const QList<PdfWord>& line)
{
    QList<double> xs;
    for (const PdfWord& w : line)
        if (w.text == QStringLiteral("|"))
            xs << w.left;
    return xs;
}
}   // namespace

TEST(HitReportPrint, EveryColumnAndTheWholeTitleOnThePageWithTheSeparatorsInLine)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case {
        const char* what;
        int lastSlot;
        bool powerball;
        int fontSize;
    };
    const Case cases[] = {
        {"6 of 49 with up to 7 hits", 7, false, 10},
        {"Powerball-style cells", 6, true, 14},
        {"twenty hits: carried onto following pages", 20, false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table report;
        fillReport(report, c.lastSlot, 30, c.powerball);
        const QString file = TestEnv::home() + QStringLiteral("hit-report-%1.pdf").arg(c.lastSlot);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::Letter));   // the narrower of the usual papers
        const QPageLayout asSet = printer.pageLayout();
        ScriptedPrompt prompt;
        ASSERT_TRUE(PaintTextListing(printer, report, Title + QStringLiteral("\r\n") + Info, false, {}, c.fontSize));
        EXPECT_TRUE(printer.pageLayout().isEquivalentTo(asSet)) << "the user's page is left as it was";

        const QList<PdfWord> words = pdfWords(file);
        ASSERT_FALSE(words.isEmpty());
        QMap<QString, int> seen;
        QString text;
        for (const PdfWord& w : words) {
            ++seen[w.text];
            text += w.text + QLatin1Char(' ');
            // Inside margins of half an inch.
            EXPECT_GE(w.left, 35.5) << w.text.toStdString();
            EXPECT_LE(w.right, w.pageWidth - 35.5) << w.text.toStdString();
        }
        // The title's two lines whole, and every column with its widest cell.
        EXPECT_TRUE(text.contains(Title + QLatin1Char(' ') + Info)) << text.left(400).toStdString();
        for (int k = 0; k <= c.lastSlot; ++k) {
            EXPECT_TRUE(seen.contains(HitFieldName(k))) << HitFieldName(k).toStdString();
            EXPECT_TRUE(seen.contains(HitReportCellText(8589934590LL - k, 4294967295LL))) << k;
            EXPECT_TRUE(seen.contains(HitReportCellText(1000 + k, c.powerball ? k % 3 : 0))) << k;
        }
        // On every page that bears the header, each row's separators lie under the header's.
        const int pages = words.last().page;
        int headers = 0;
        for (int page = 1; page <= pages; ++page) {
            const QList<double> header = separators(lineOf(words, page, QStringLiteral("DATE")));
            if (header.isEmpty())
                continue;
            ++headers;
            for (const QString& row : {QStringLiteral("September"), QStringLiteral("TOTAL")}) {
                const QList<double> xs = separators(lineOf(words, page, row));
                if (xs.isEmpty())
                    continue;
                ASSERT_EQ(xs.size(), header.size()) << "page " << page;
                for (int i = 0; i < xs.size(); ++i)
                    EXPECT_NEAR(xs[i], header[i], 0.2) << "page " << page << ", separator " << i;
            }
        }
        // A report wider than a page at any pitch is carried onto following pages, the dates repeated.
        EXPECT_GE(headers, 1);
        if (c.lastSlot == 20) {
            EXPECT_GT(headers, 1);
        }
        // The first page kept for a person to look at.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), QStringLiteral("-f"),
                           QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                           QStringLiteral("-singlefile"), file,
                           TestEnv::outputFolder() + QStringLiteral("hit-report-printed-%1-hits").arg(c.lastSlot)});
    }
}
