// The program's print paths on a machine with no printer installed, driven through the real printer choice:
// File > "Printer Setup", "Generate & Print combinations on tickets", the Quick Pick Center's slip, the system
// on paper and a chart, each into a PDF file that is read back.
#include "../../slipprint/SlipPdfSupport.h"
#include "../../slipprint/SlipTestSupport.h"

#include "PdfText.h"
#include "PrinterChoiceAnswer.h"
#include "program_window.h"

#include "common/platform/RegSettings.h"
#include "mainwindow/ui/DigitPages.h"
#include "panels/ui/TicketSheet.h"
#include "slipprint/SlipLayout.h"
#include "slipprint/ui/SlipPrinting.h"
#include "slipprint/ui/TicketSlipPrinter.h"
#include "wheels/ui/QuickPickCenter.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

using namespace program_window;
using test_support::PdfPrinterChoice;
using test_support::PdfWord;
using test_support::pdfWords;

namespace {
// The program as it starts, with nothing answered for it: its printer choice is the real one, and its printer is
// a fresh one as on a machine where nothing was chosen yet.
class PrintPaths : public ProgramWindow {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        writeGames();
        ASSERT_NO_FATAL_FAILURE(startProgram([this] { hosted = HostFeatures(*form, *module); }));
        previous_ = SetSlipPrinterDevice(&fresh);
        // Bet slips go to the printer, as the program's start sets it up.
        slips_ = std::make_unique<TicketSlipPrinter>(form.get());
        previousSlips_ = SetSlipPrinter(slips_.get());
    }
    void TearDown() override
    {
        SetSlipPrinter(previousSlips_);
        slips_.reset();
        ProgramWindow::TearDown();
        SetSlipPrinterDevice(previous_);
    }

    // Runs `command`, answering the printer choice with the file it offers (kept as offered).
    QString printAsOffered(Cmd id)
    {
        QString offered;
        test_support::ModalAnswer<QPrintDialog> answer([&](QPrintDialog& d) {
            offered = d.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
            if (!offered.endsWith(QStringLiteral(".pdf"))) {
                ADD_FAILURE() << "no PDF file offered: " << offered.toStdString();
                d.reject();
                return;
            }
            QFile::remove(offered);
            QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        command(id)->trigger();
        EXPECT_TRUE(answer.answered()) << CommandName(id).toStdString();
        return offered;
    }

    QPrinter fresh{QPrinter::HighResolution};
    QPrinter* previous_ = nullptr;
    std::unique_ptr<TicketSlipPrinter> slips_;
    SlipPrinter* previousSlips_ = nullptr;
};

QString wordsText(const QString& pdf)
{
    QString text;
    for (const PdfWord& w : pdfWords(pdf))
        text += w.text + QLatin1Char(' ');
    return text;
}
}   // namespace

TEST_F(PrintPaths, EveryPathOffersAPdfFileAndPrintsIntoIt)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty() || !test_support::havePdfToText())
        GTEST_SKIP() << "poppler-utils is not installed: the printed files cannot be read back";
    open(QStringLiteral("Lotto 6"));
    SlipTest::writeLayout(QStringLiteral("Lotto 6"), QStringLiteral("Default"), SlipTest::StoredLayout());

    // File > "Printer Setup": a PDF file, kept for the program.
    const QString chosen = TestEnv::home() + QStringLiteral("setup.pdf");
    {
        PdfPrinterChoice choice(chosen, QStringLiteral("printer-setup-file-menu"));
        command(Cmd::MnPrinterSetup)->trigger();
        EXPECT_TRUE(choice.answered());
    }
    EXPECT_EQ(fresh.outputFileName(), chosen);
    EXPECT_EQ(PrinterSection, (QStringList{QStringLiteral("Lotto 6"), QStringLiteral("Default")}));

    // "Generate & Print combinations on tickets": three combinations on one slip of four panels.
    pick(numbers({1, 2, 3, 4, 5}), numbers({6, 7, 8}));
    const QString tickets = printAsOffered(Cmd::Tickets1);
    EXPECT_EQ(tickets, TestEnv::home() + QStringLiteral("Lotto 6 tickets.pdf"));
    ASSERT_TRUE(test_support::waitFor([] { return !CurrentGame.CombinationsRunning; }, 60000));
    ASSERT_TRUE(test_support::waitFor([this] { return sheet()->CombThread() && sheet()->CombThread()->hasEnded(); },
                                      60000));
    ASSERT_TRUE(QFileInfo::exists(tickets)) << prompt.messageTexts().join('\n').toStdString() << " rows "
                                            << module->TblComb->RecordCount();
    {
        const QList<TSmallIntArray> panels = SlipTest::readPanels(SlipTest::renderPage(pdftoppm, tickets, 1));
        ASSERT_EQ(panels.size(), 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(panels[i].toVector(), std::vector<int>({1, 2, 3, 4, 5, 6 + i})) << "panel " << i + 1;
        EXPECT_TRUE(panels[3].IsEmpty());
    }

    // The system on paper ("On Paper"): inside the margins.
    const QString paper = printAsOffered(Cmd::tbPrintNum);
    {
        const QList<PdfWord> words = pdfWords(paper);
        QString text;
        for (const PdfWord& w : words) {
            text += w.text + QLatin1Char(' ');
            EXPECT_GE(w.left, 35.5) << w.text.toStdString();
        }
        for (int v = 6; v <= 8; ++v)
            EXPECT_TRUE(text.contains(QStringLiteral("01,02,03,04,05,0%1").arg(v))) << text.toStdString();
    }

    // The Quick Pick Center's slip: its first four boards on the slip's four panels.
    showMode(2);
    command(Cmd::QuickAllButton)->trigger();
    const TSmallIntArray picks = hosted.digitPages->quickPickCenter()->TicketSheet1()->Picks();
    ASSERT_GE(picks.Count(), 4 * 6);
    const QString sheet = printAsOffered(Cmd::tbPrintPanels);
    {
        const QList<TSmallIntArray> panels = SlipTest::readPanels(SlipTest::renderPage(pdftoppm, sheet, 1));
        ASSERT_EQ(panels.size(), 4);
        for (int i = 0; i < 4; ++i) {
            std::vector<int> board;
            for (int n = 0; n < 6; ++n)
                board.push_back(picks[i * 6 + n]);
            std::sort(board.begin(), board.end());
            EXPECT_EQ(panels[i].toVector(), board) << "board " << i + 1;
        }
    }

    // A chart of the Analysis page.
    showMode(0);
    command(Cmd::TopTenHot1)->trigger();
    const QString chart = printAsOffered(Cmd::tbPrintGraph);
    EXPECT_TRUE(wordsText(chart).contains(QStringLiteral("Hot"))) << wordsText(chart).toStdString();

    // Each file was offered beside the one set up, under the name of what it holds.
    for (const QString& file : {tickets, paper, sheet, chart})
        EXPECT_EQ(QFileInfo(file).absolutePath() + QLatin1Char('/'), TestEnv::home()) << file.toStdString();
    EXPECT_TRUE(prompt.messageTexts().isEmpty()) << prompt.messageTexts().join('\n').toStdString();
}
