// The program's one printer choice on a machine with no printer installed: Qt's print dialog always offering a
// PDF file, named after what is printed; what keeps a printer from printing; listings and grid previews printed
// through it to a PDF that is read back.
#include "DialogTestSupport.h"
#include "PdfText.h"
#include "PrinterChoiceAnswer.h"
#include "ScriptedPrompt.h"

#include "common/GameRecord.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/GridReport.h"
#include "data/ui/PrintDlg.h"
#include "data/ui/PrinterChoice.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>

using namespace dialogtest;
using test_support::ModalAnswer;
using test_support::PdfPrinterChoice;
using test_support::PdfWord;
using test_support::havePdfToText;
using test_support::pdfWords;

namespace {
// Some results hold only without a printer. Those checks are skipped on a machine that has one,
// and the rest of the test still runs.
bool noPrinterInstalled() { return QPrinterInfo::availablePrinterNames().isEmpty(); }

// While it lives, the program's printer is a fresh one, as on a machine where nothing was chosen yet.
class FreshProgramPrinter {
public:
    // Members are built in the order they are declared, so printer is complete before its address
    // is handed over here. Moving previous_ above it would break that.
    FreshProgramPrinter() : previous_(SetProgramPrinter(&printer)) {}
    // Runs before the printer member is destroyed, so the program is not left holding a pointer to
    // a dead printer.
    ~FreshProgramPrinter() { SetProgramPrinter(previous_); }
    QPrinter printer{QPrinter::HighResolution};

private:
    // Only remembered in order to be put back, not owned.
    QPrinter* previous_;
};

// Puts one blank after each word, the last one included, so a phrase that spans several words can
// be searched for as a single text.
QString wordsText(const QList<PdfWord>& words)
{
    QString text;
    for (const PdfWord& w : words)
        text += w.text + QLatin1Char(' ');
    return text;
}
}   // namespace

TEST(PrinterChoice, APdfFileIsAlwaysOfferedNamedAfterWhatIsPrinted)
{
    TestEnv::resetHome();
    FreshProgramPrinter program;
    QPrinter& printer = program.printer;
    if (noPrinterInstalled()) {
        EXPECT_FALSE(PrinterProblem(printer).isEmpty()) << "nothing chosen yet";
    }
    const QString first = TestEnv::home() + QStringLiteral("first.pdf");
    QString offered;
    QString entry;
    {
        // ChoosePrinter() does not return until its dialog is closed, so the answer has to be
        // waiting before the call. It notes what the dialog offers before changing anything.
        ModalAnswer<QPrintDialog> answer([&](QPrintDialog& d) {
            offered = d.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
            entry = test_support::printerList(d)->currentText();
            test_support::printToPdf(d, first, QStringLiteral("printer-choice-no-printer"));
        });
        EXPECT_TRUE(ChoosePrinter(printer, nullptr, QStringLiteral("Winning Hits")));
        EXPECT_TRUE(answer.answered());
    }
    if (noPrinterInstalled()) {
        EXPECT_EQ(entry, test_support::PrintToPdfEntry()) << "the only choice, chosen already";
        EXPECT_TRUE(offered.endsWith(QStringLiteral("/Winning Hits.pdf"))) << offered.toStdString();
    }
    // The choice is written into the printer that was passed in, both the format and the file.
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), first);
    EXPECT_TRUE(PrinterProblem(printer).isEmpty());
    // The text names the file without its folder.
    EXPECT_EQ(PrinterChoiceText(printer), QStringLiteral("PDF file first.pdf"));

    // The next print is offered a file of its own name beside the last; a cancelled choice changes nothing.
    {
        // A second answer for a second dialog; the block above ended the first one.
        ModalAnswer<QPrintDialog> answer([&](QPrintDialog& d) {
            offered = d.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
            d.reject();
        });
        EXPECT_FALSE(ChoosePrinter(printer, nullptr, QStringLiteral("Lotto 649: draws / 2024")));
    }
    // The colon and the slash each become an underscore and the blanks stay. The folder is that of
    // first.pdf, the file chosen last.
    EXPECT_EQ(offered, TestEnv::home() + QStringLiteral("Lotto 649_ draws _ 2024.pdf"));
    EXPECT_EQ(printer.outputFileName(), first);

    // "Printer Setup" is the same choice; its button only keeps it.
    const QString second = TestEnv::home() + QStringLiteral("second.pdf");
    {
        ModalAnswer<QPrintDialog> answer([&](QPrintDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Printer Setup"));
            EXPECT_EQ(d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->text(), QStringLiteral("&OK"));
            test_support::printToPdf(d, second, QStringLiteral("printer-setup-no-printer"));
        });
        // A setup prints nothing, so it passes an empty document name.
        EXPECT_TRUE(ChoosePrinter(printer, nullptr, QString(), PrinterChoiceKind::Setup));
    }
    EXPECT_EQ(printer.outputFileName(), second);
}

TEST(PrinterChoice, WhatKeepsAPrinterFromPrintingIsSaid)
{
    TestEnv::resetHome();
    struct Case {
        const char* what;
        QString file;   // empty: no file chosen
        QString problem;
    };
    // File names are appended directly, so this path has to end in a slash.
    const QString folder = TestEnv::home();
    // An empty problem means that the printer can print. The last case passes the folder itself as
    // the file.
    const Case cases[] = {
        {"a PDF file in a folder that exists", folder + "out.pdf", QString()},
        {"a folder that does not exist", folder + "gone/out.pdf",
         QStringLiteral("The folder of the PDF file \"%1\" does not exist.").arg(folder + "gone/out.pdf")},
        {"a folder for a file", folder, QStringLiteral("\"%1\" is a folder, not a PDF file.").arg(folder)},
    };
    for (const Case& c : cases) {
        QPrinter printer(QPrinter::HighResolution);
        // Set explicitly because the folder case has no .pdf ending from which Qt could tell the
        // format.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.file);
        EXPECT_EQ(PrinterProblem(printer), c.problem) << c.what;
        ScriptedPrompt prompt;
        // PrinterReady() has to agree with PrinterProblem(): true without a problem, otherwise
        // false and one message.
        EXPECT_EQ(PrinterReady(printer, QStringLiteral("The slips cannot be printed")), c.problem.isEmpty()) << c.what;
        if (!c.problem.isEmpty()) {
            ASSERT_EQ(prompt.messageTexts().size(), 1) << c.what;
            const QString said = prompt.messageTexts()[0];
            // The message is built from the caller's words, a colon and the problem, followed by
            // advice that names the PDF entry.
            EXPECT_TRUE(said.startsWith(QStringLiteral("The slips cannot be printed: ") + c.problem)) << c.what;
            EXPECT_TRUE(said.contains(QStringLiteral("\"Print to File (PDF)\""))) << c.what;
        }
    }
    QPrinter gone(QPrinter::HighResolution);
    gone.setOutputFormat(QPrinter::NativeFormat);
    gone.setPrinterName(QStringLiteral("A printer long gone"));
    // Checked only where the unknown name really leaves the printer invalid.
    if (!gone.isValid()) {
        EXPECT_EQ(PrinterProblem(gone), QStringLiteral("The printer \"A printer long gone\" is not available."));
    }
    if (noPrinterInstalled()) {
        // Nothing is set on this printer, so both ways to print are missing and the message names
        // both.
        QPrinter fresh(QPrinter::HighResolution);
        EXPECT_EQ(PrinterProblem(fresh), QStringLiteral("No printer is installed and no PDF file is chosen."));
    }
}

// PrintDatasetAsText as the program calls it (no printer of its own): "Printer..." in the listing's box and the
// print dialog after it are both the printer choice with its PDF file.
TEST(PrinterChoice, ADatasetListingGoesThroughTheChoiceToAPdf)
{
    // The printed file is read back with an external tool; without it the test is skipped, not
    // failed.
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TestEnv::resetHome();
    InitialiseGameState();
    FreshProgramPrinter program;
    Table combs;
    // 17 characters hold six numbers of two digits and five commas.
    combs.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    combs.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    combs.CreateDataSet();
    for (int r = 1; r <= 3; ++r) {
        combs.Append();
        // Only the first number changes from row to row, 01 to 03, so each row can be told apart
        // in the PDF.
        combs.FieldByName(QStringLiteral("COMBS")).SetAsString(QStringLiteral("0%1,12,23,34,41,49").arg(r));
        combs.FieldByName(QStringLiteral("ROW")).SetAsInteger(r);
        combs.Post();
    }
    const QString setUp = TestEnv::home() + QStringLiteral("set up.pdf");
    const QString printed = TestEnv::home() + QStringLiteral("Combinations listed.pdf");
    QString label;
    QString offered;
    // Registered before PrintDatasetAsText() is called, because the box holds up that call until
    // it is closed. The handlers inside are nested in the order in which the dialogs appear.
    onModal<TPrintDlgFrm>([&](TPrintDlgFrm& d) {
        {
            // Set before the click that opens the dialog, and gone at the end of its block, before
            // the next print dialog is awaited.
            PdfPrinterChoice setup(setUp);
            QTest::mouseClick(d.PrinterBtn, Qt::LeftButton);
            EXPECT_TRUE(setup.answered());
        }
        // Read after the setup, so it has to show the new file.
        label = d.LblPrn->text();
        // The print dialog that follows: its file offered beside the one set up.
        test_support::onModal<QPrintDialog>([&](QPrintDialog& p) {
            offered = p.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
            test_support::printToPdf(p, printed);
        });
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    ScriptedPrompt prompt;
    ASSERT_TRUE(PrintDatasetAsText(combs, nullptr, QStringLiteral("Combinations")));
    EXPECT_EQ(label, QStringLiteral("Selected Printer: (PDF file set up.pdf)"));
    // The folder comes from "set up.pdf" and the name from the listing's title.
    EXPECT_EQ(offered, TestEnv::home() + QStringLiteral("Combinations.pdf"));
    const QString text = wordsText(pdfWords(printed));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Combinations "))) << text.toStdString();
    // In the listing a bar follows each field: row 2 reads "02,12,23,34,41,49 | 2 |".
    for (int r = 1; r <= 3; ++r)
        EXPECT_TRUE(text.contains(QStringLiteral("0%1,12,23,34,41,49 | %1 |").arg(r))) << text.toStdString();
}

// A grid wider than the page: its preview turns the page and shrinks the grid until every column is on it, and
// prints through the printer choice; the choice made there is the program's.
TEST(PrinterChoice, AGridPreviewPrintsEveryColumnToTheChosenPdf)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TestEnv::resetHome();
    FreshProgramPrinter program;
    constexpr int Columns = 40;
    QStandardItemModel model(3, Columns);
    for (int c = 0; c < Columns; ++c) {
        // The model takes ownership of the items, so they are not deleted here.
        model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("Column%1").arg(c + 1)));
        // Row and column are both in the text, so a cell missing from the PDF can be named.
        for (int r = 0; r < 3; ++r)
            model.setItem(r, c, new QStandardItem(QStringLiteral("Row%1.Cell%2").arg(r + 1).arg(c + 1)));
    }
    QTableView view;
    view.setModel(&model);
    const QString file = TestEnv::home() + QStringLiteral("grid.pdf");
    bool printed = false;
    onModal<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
        QAction* print = nullptr;
        // The action is found by its text, so it has to read exactly "Print".
        for (QAction* a : d.findChild<QToolBar*>()->actions())
            if (a->text() == QLatin1String("Print"))
                print = a;
        // A failed ASSERT leaves only this handler, not the test. printed then stays false and the
        // check after the report stops the test.
        ASSERT_NE(print, nullptr);
        PdfPrinterChoice choice(file, QStringLiteral("printer-choice-grid-preview"));
        print->trigger();
        printed = choice.answered();
    });
    PrintStringGridReport(&view, true, {QStringLiteral("A line under the caption")}, QStringLiteral("Wide grid"));
    ASSERT_TRUE(printed);
    // The report is given no printer, so the choice made in the preview has to arrive at the
    // program's printer.
    EXPECT_EQ(program.printer.outputFileName(), file);

    const QList<PdfWord> words = pdfWords(file);
    // Also guards words.first() at the end.
    ASSERT_FALSE(words.isEmpty());
    QSet<QString> seen;
    // A word beyond either edge of its page would be cut off in print.
    for (const PdfWord& w : words) {
        seen.insert(w.text);
        EXPECT_GE(w.left, 0) << w.text.toStdString();
        EXPECT_LE(w.right, w.pageWidth) << w.text.toStdString();
    }
    // The headings and the last row are looked up for each of the 40 columns, so a dropped column
    // shows by its number.
    for (int c = 0; c < Columns; ++c) {
        EXPECT_TRUE(seen.contains(QStringLiteral("Column%1").arg(c + 1))) << c + 1;
        EXPECT_TRUE(seen.contains(QStringLiteral("Row3.Cell%1").arg(c + 1))) << c + 1;
    }
    // In points a letter page is 612 wide upright and 792 turned, and A4 is 595 and 842, so 700
    // separates the two positions.
    EXPECT_GT(words.first().pageWidth, 700) << "the page is turned";
}
