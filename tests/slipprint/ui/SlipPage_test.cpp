/*
 * Draws slips to an image and prints them to a PDF file, then checks box darkness, page counts,
 * the messages shown and what is left of the caller's numbers. The fixture makes a PDF printer the
 * slip device before each test and puts the earlier device back afterwards. Tests that expect a
 * slip first save a layout under that printer's name, since printing without one is refused. The
 * image test needs no device: it plans and renders directly at a fixed 300 dpi.
 */
#include "../SlipTestSupport.h"
#include "ScriptedPrompt.h"

#include "data/GameSession.h"
#include "common/ui/WindowRoutines.h"
#include "slipprint/SlipMarking.h"
#include "slipprint/SlipPainter.h"
#include "slipprint/ui/SlipPrinting.h"
#include "slipprint/SlipRun.h"
#include "slipprint/ui/TicketSlipPrinter.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace SlipTest;

namespace {
const DeviceResolution At300{300, 300, 0, 0};

bool darkAt(const QImage& image, const QPoint& p) { return qGray(image.pixel(p)) < 128; }

// Every box of the 2 x 2 fixture is black at its centre when its number was marked, white otherwise.
void expectMarks(const QImage& page, const QList<QSet<int>>& markedPerPanel, const char* what)
{
    // The first coordinate goes from 1 down to 0 while the second counts up within it, so panel 2
    // of the list sits at {0, 0}.
    const QPoint panels[] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};   // panel order Top to Bottom
    for (int n = 0; n < 4; ++n) {
        for (int c = 0; c < 10; ++c) {
            for (int r = 0; r < 5; ++r) {
                // Numbers run down a column of five, and the columns run from the last to the
                // first: c = 9, r = 0 is 1, c = 7, r = 1 is 12, and c = 0, r = 4 is 50.
                const int number = (9 - c) * 5 + r + 1;
                const QPoint centre = boxRect(panels[n].x(), panels[n].y(), c, r).center();
                // An empty or absent set means that all 50 boxes of the panel must be white.
                EXPECT_EQ(darkAt(page, centre), markedPerPanel.value(n).contains(number))
                    << what << ": panel " << n << ", number " << number;
            }
        }
    }
}

class SlipPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        folder = TestEnv::home() + QStringLiteral("pdf/");
        QDir().mkpath(folder);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setResolution(300);
        pdf.setOutputFileName(folder + QStringLiteral("slip.pdf"));
        // The device pointer refers to a member of the fixture, so TearDown has to put the earlier
        // one back before pdf is destroyed.
        previous = SetSlipPrinterDevice(&pdf);
        printerName = CurrentPrinterName(&pdf);
    }
    void TearDown() override { SetSlipPrinterDevice(previous); }

    QString folder;
    QPrinter pdf{QPrinter::HighResolution};
    QPrinter* previous = nullptr;
    QString printerName;
};

int pdfPageCount(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The word boundary keeps the page tree's "/Type /Pages" out of the count; only single page
    // objects match.
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))));
}
}

TEST_F(SlipPageTest, APaintedSlipIsBlackInMarkedBoxesOnly)
{
    for (const char* mark : {"0", "1"}) {
        resetGame();
        StoredLayout s;
        s.extra[QStringLiteral("MarkIsX")] = QString::fromLatin1(mark);
        writeLayout(Game, Printer, s);
        // The 24 numbers are four panels of six, with zeros as unused places: 1, 12, 49, then 5,
        // 6, then an empty panel, then 25.
        const std::optional<SlipPlan> plan =
            PlanNumbersOnTickets({1, 12, 49, 0, 0, 0, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0}, nullptr,
                                 QString(), 6, QString::fromLatin1(Printer), At300);
        ASSERT_TRUE(plan);
        const QImage page = RenderSlipPlan(*plan, QSize(1800, 1000), At300);
        expectMarks(page, {{1, 12, 49}, {5, 6}, {}, {25}}, mark[0] == '1' ? "X marks" : "block marks");
    }
}

TEST_F(SlipPageTest, ASlipPrintsAsOnePdfPageTitledDvk)
{
    writeLayout(Game, printerName, StoredLayout());
    TSmallIntArray main{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    TSmallIntArray bonus{3};
    EXPECT_TRUE(PrintNumbersOnTickets(main, &bonus, QStringLiteral("Tickets(1 / 1)")));
    // A printed slip uses up the caller's lists; the unmeasured game below shows that a refused
    // one leaves them whole.
    EXPECT_TRUE(main.IsEmpty());
    EXPECT_TRUE(bonus.IsEmpty());
    EXPECT_EQ(pdfPageCount(pdf.outputFileName()), 1);
    EXPECT_EQ(pdf.docName(), QStringLiteral("Dvk"));

    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    // docName only shows what the printer object was told; where pdfinfo is installed, the title
    // is also read back from the file itself.
    if (!pdfinfo.isEmpty()) {
        QProcess info;
        info.start(pdfinfo, {pdf.outputFileName()});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Title:\\s+Dvk")));
    }
}

TEST_F(SlipPageTest, AnUnmeasuredGamePrintsNothing)
{
    ScriptedPrompt prompt;
    int windowShown = 0;
    QObject listener;
    // The listener as context object ends the connection with the test, so the session never calls
    // a lambda whose counter is gone.
    QObject::connect(&GameSession::instance(), &GameSession::slipLayoutWanted, &listener, [&] { ++windowShown; });
    TSmallIntArray main{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(PrintNumbersOnTickets(main, nullptr, QString()));
    EXPECT_FALSE(QFile::exists(pdf.outputFileName()));
    EXPECT_EQ(main.Count(), 6);   // kept: nothing was printed
    EXPECT_EQ(windowShown, 1);
    EXPECT_EQ(prompt.messageTexts(),
              (QStringList{NoPrintingValuesMessage, SlipLayoutMissingText(QString::fromLatin1(Game), printerName)}));
}

TEST_F(SlipPageTest, ASlipThatCannotBePrintedIsSaidAndStopsTheRun)
{
    writeLayout(Game, printerName, StoredLayout());
    // Only the parent folder was created, so the PDF cannot be opened for writing.
    pdf.setOutputFileName(folder + QStringLiteral("no such folder/slip.pdf"));
    TicketSlipPrinter printer;
    SlipRun run(&printer);
    run.PrintingSlips = true;
    run.start(ShapeOf(CurrentGame), 4);
    run.SlipPanelsTotal = 1;
    ScriptedPrompt prompt;
    ASSERT_TRUE(run.feed({1, 2, 3, 4, 5, 6}));
    // Feeding the ticket succeeds; the failure has to show by the end of the flush, which cancels
    // the run with one error and one beep.
    run.flush(&SlipRun::compStatusText);
    EXPECT_TRUE(run.CancelGeneration);
    EXPECT_FALSE(run.PrintingSlips);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(PrintTicketsErrorText));
    EXPECT_EQ(prompt.beeps(), 1);
}

TEST_F(SlipPageTest, TheTicketSheetFillsItsSlipWithEmptyPanels)
{
    writeLayout(Game, printerName, StoredLayout());
    EXPECT_FALSE(PrintTicketSheet(TSmallIntArray()));
    // Checked before the next call, which does create the file.
    EXPECT_FALSE(QFile::exists(pdf.outputFileName()));
    EXPECT_TRUE(PrintTicketSheet({7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(pdfPageCount(pdf.outputFileName()), 1);
}
