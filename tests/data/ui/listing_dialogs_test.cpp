/*
 * Tests the text listing of a table, its print dialog, the window of used numbers and the plain
 * report. Printing goes to a PDF file in the test home, and the text read back from it is compared
 * with the rows that were put in. The dialogs are modal and block the call that opens them, so a
 * handler that fills in and closes the dialog is registered before that call. The fixture supplies
 * the printer and the hooks that the listing prints through, while the report is given a printer
 * of its own.
 */
#include "DialogTestSupport.h"
#include "ScriptedPrompt.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "data/TextListing.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/DlgNoUsed.h"
#include "data/ui/PlainQr.h"
#include "data/ui/PrintDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>

using namespace dialogtest;

namespace {
// A combination table as the generators fill it: COMBS, B, HIT, ROW.
void makeCombTable(Table& t, int rows)
{
    // The width 17 is six two-digit numbers and five commas: 12 + 5. Row r holds the numbers from
    // r to r + 5, taken modulo 100 so that they keep two digits: row 1 is 01 to 06, and row 120 is
    // 20 to 25. B is never filled, so the tests also meet an empty column.
    t.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    t.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    t.AddFieldDef(QStringLiteral("HIT"), FieldType::String, 4);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    for (int r = 1; r <= rows; ++r) {
        t.Append();
        QStringList numbers;
        for (int i = 0; i < 6; ++i)
            numbers << QString::asprintf("%.2d", (r + i) % 100);
        t.FieldByName(QStringLiteral("COMBS")).SetAsString(numbers.join(QLatin1Char(',')));
        // Odd rows get 3+1 and even rows 2, so the column holds texts of different lengths and its
        // padding can be checked.
        t.FieldByName(QStringLiteral("HIT")).SetAsString(r % 2 ? QStringLiteral("3+1") : QStringLiteral("2"));
        t.FieldByName(QStringLiteral("ROW")).SetAsInteger(r);
        t.Post();
    }
}

// The listing's lines as pdftotext reads them back, blank lines dropped.
QStringList pdfLines(const QString& pdf)
{
    // Trimming takes away the indentation along with the line ends, so tests can compare the text
    // of a line but not where it stood on the page.
    QStringList lines;
    for (const QString& l : pdfText(pdf).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            lines << l.trimmed();
    return lines;
}

class ListingDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the PDF path is formed, because the file is to lie in the fresh home.
        TestEnv::resetHome();
        InitialiseGameState();
        pdf = TestEnv::home() + QStringLiteral("listing.pdf");
        hooks.printer = &printer;
        // Takes the place of the system's print dialog: it counts the call, turns the printer to
        // the PDF file and returns true, as if accepted. It captures the fixture, so the hooks may
        // not be used after the test.
        hooks.printDialog = [this](QPrinter& p) {
            ++printDialogs;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
    }

    // Answers the listing's print dialog: size, records, OK (or Cancel).
    static void answer(int sizeChoice, bool selected, bool ok = true)
    {
        // The handler runs later, when the dialog is open and this function has already returned,
        // so it captures its arguments by value.
        onModal<TPrintDlgFrm>([=](TPrintDlgFrm& d) {
            d.cboSize->setCurrentIndex(sizeChoice);
            (selected ? d.rdoSelected : d.rdoAll)->setChecked(true);
            QTest::mouseClick(ok ? d.OKBtn : d.CancelBtn, Qt::LeftButton);
        });
    }

    // The hooks keep only a pointer to this printer, so it has to live as long as they do.
    QPrinter printer{QPrinter::HighResolution};
    ListingPrintHooks hooks;
    QString pdf;
    // Stays at 0 when printing is given up before the printer is asked for.
    int printDialogs = 0;
};

// Gives PanelPicksOf the methods it reads the picks from and writes them back through. The fields
// are open so that a test can set them and look at the result.
struct FakePanel {
    TSmallIntArray picks;
    TSmallIntArray vars;
    TSmallIntArray Picks() const { return picks; }
    TSmallIntArray VarPicks() const { return vars; }
    void SetVarPicks(const TSmallIntArray& v) { vars = v; }
};
}   // namespace

TEST_F(ListingDialogsTest, ACombinationTablePrintsAsTextColumns)
{
    Table combs;
    makeCombTable(combs, 120);   // more than a page
    ScriptedPrompt prompt;
    answer(0, false);
    ASSERT_TRUE(PrintDatasetAsText(combs, nullptr, QStringLiteral("Combinations"), hooks));
    EXPECT_EQ(printDialogs, 1);
    EXPECT_EQ(ListingTitle, QStringLiteral("Combinations"));

    const QStringList lines = pdfLines(pdf);
    // The 120 rows plus the title, the header and its two rules make 124. It is a lower bound
    // because page breaks may add lines.
    ASSERT_GE(lines.size(), 124);
    EXPECT_EQ(lines[0], QStringLiteral("Combinations"));
    EXPECT_TRUE(lines[1].contains(QRegularExpression(QStringLiteral("^-{40,}$"))));
    // The header: COMBS and HIT padded on the right, ROW on the left; every line ends in " |".
    EXPECT_TRUE(lines[2].contains(QRegularExpression(QStringLiteral("^COMBS +\\| B +\\| HIT +\\| +ROW \\|$"))))
        << lines[2].toStdString();
    // The third group is the ROW number. The first group is the repeated part of the combination
    // and the second is HIT; the blank stretch between the first two bars is the empty B column.
    const QRegularExpression row(QStringLiteral("^(\\d\\d,){5}\\d\\d \\| +\\| (3\\+1|2) +\\| +(\\d+) \\|$"));
    QList<int> rows;
    for (const QString& l : lines) {
        const auto m = row.match(l);
        if (m.hasMatch())
            rows << m.captured(3).toInt();
    }
    // The numbers must come back as 1 to 120 in order, which shows that no row is lost, doubled or
    // moved where a page ends.
    ASSERT_EQ(rows.size(), 120);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(rows[i], i + 1);
    // The chosen size is kept.
    RegSettings reg;
    // The first entry of the size box, index 0, is stored as 8: the setting keeps the size itself
    // and not the index.
    EXPECT_EQ(reg.ReadInteger({QStringLiteral("Settings")}, QStringLiteral("PrintFontSize"), 0), 8);
}

TEST_F(ListingDialogsTest, SelectedRowsOrTheCurrentOne)
{
    Table combs;
    makeCombTable(combs, 6);
    TableModel grid(&combs);
    // Grid rows count from 0, so 1 and 4 are the second and fifth records, which begin with 02 and
    // 05.
    grid.setRowSelected(1, true);
    grid.setRowSelected(4, true);
    ScriptedPrompt prompt;
    answer(1, true);
    ASSERT_TRUE(PrintDatasetAsText(combs, &grid, QStringLiteral("Chosen"), hooks));
    QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("02,03,04,05,06,07")));
    EXPECT_TRUE(text.contains(QStringLiteral("05,06,07,08,09,10")));
    EXPECT_FALSE(text.contains(QStringLiteral("01,02,03,04,05,06")));

    // With nothing selected, asking for the selected records falls back to the current one, so the
    // cursor is put on row 3 first.
    grid.clearSelection();
    combs.First();
    combs.Next();
    combs.Next();   // row 3 is current
    answer(1, true);
    ASSERT_TRUE(PrintDatasetAsText(combs, &grid, QStringLiteral("Current"), hooks));
    text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("03,04,05,06,07,08")));
    // Counts whole combinations, so a second printed row would be noticed whatever its numbers
    // were.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\d\\d,\\d\\d,\\d\\d,\\d\\d,\\d\\d,\\d\\d"))), 1);
    // Printing must leave the table's cursor where the caller had it.
    EXPECT_EQ(combs.RecNo(), 3);
}

TEST_F(ListingDialogsTest, AnEmptyTableAsksFirst)
{
    Table combs;
    makeCombTable(combs, 0);
    {
        // The block ends this prompt before the next one is created, so the answer No cannot reach
        // the second run.
        ScriptedPrompt prompt;
        prompt.expectAsk(QStringLiteral("There seem to be no records to print! Continue"), mbNo);
        answer(1, false);
        EXPECT_FALSE(PrintDatasetAsText(combs, nullptr, QStringLiteral("Empty"), hooks));
        // Answering No ends the call before the printer is asked for.
        EXPECT_EQ(printDialogs, 0);
        EXPECT_GE(prompt.beeps(), 1);
    }
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("There seem to be no records to print! Continue"), mbYes);
    answer(1, false);
    EXPECT_TRUE(PrintDatasetAsText(combs, nullptr, QStringLiteral("Empty"), hooks));
    const QStringList lines = pdfLines(pdf);
    ASSERT_EQ(lines.size(), 4);   // the title and the header between its rules
    EXPECT_EQ(lines[0], QStringLiteral("Empty"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("COMBS")));

    // Cancel in the dialog prints nothing but keeps the size.
    answer(3, false, false);
    EXPECT_FALSE(PrintDatasetAsText(combs, nullptr, QStringLiteral("Empty"), hooks));
    RegSettings reg;
    // 14 belongs to entry 3, chosen just before Cancel. The earlier runs chose entry 1, so the
    // value shows that the cancelled dialog stored its size.
    EXPECT_EQ(reg.ReadInteger({QStringLiteral("Settings")}, QStringLiteral("PrintFontSize"), 0), 14);
}

TEST_F(ListingDialogsTest, ThePrintDialogShowsThePrinterAndTheStoredSize)
{
    RegSettings reg;
    reg.WriteInteger({QStringLiteral("Settings")}, QStringLiteral("PrintFontSize"), 12);
    // The printer is pointed at the file before the dialog is created, since the dialog describes
    // the printer it is given.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    int setups = 0;
    TPrintDlgFrm d(QStringLiteral("Winning Hits"), printer, [&] { ++setups; });
    // The stored 12 has to come back through ReadPrintFontSize and select the entry named Large.
    d.setFontSize(ReadPrintFontSize(reg));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Print : [Winning Hits]"));
    EXPECT_EQ(d.cboSize->currentText(), QStringLiteral("Large"));
    EXPECT_EQ(d.PrinterBtn->toolTip(), QStringLiteral("Select the printer to print"));
    EXPECT_TRUE(d.LblPrn->text().startsWith(QStringLiteral("Selected Printer: (")));
    ui_checks::checkAndShoot(d, QStringLiteral("print-listing"));
    QTest::mouseClick(d.PrinterBtn, Qt::LeftButton);
    EXPECT_EQ(setups, 1);   // the main window's printer set-up
    // A printer that writes a PDF file names the file.
    EXPECT_EQ(d.LblPrn->text(), QStringLiteral("Selected Printer: (PDF file listing.pdf)"));
}

TEST_F(ListingDialogsTest, NumbersUsedGoToThePanelsVariableNumbers)
{
    Table combs;
    makeCombTable(combs, 3);   // 01..06, 02..07, 03..08
    FakePanel panel;
    panel.picks = {5, 40};
    panel.vars = {30};

    QString memo;
    // ShowNumbersUsed blocks while the dialog is open, so the handler copies the text out; it is
    // compared after the call, when the dialog has closed.
    onModal<TDlgNoUsed>([&](TDlgNoUsed& d) {
        memo = d.Memo1->toPlainText();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Numbers found in the system"));
        ui_checks::checkAndShoot(d, QStringLiteral("numbers-used"));
        QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(ShowNumbersUsed(combs, PanelPicksOf(panel), true, 49));
    // The rows are 1 to 6, 2 to 7 and 3 to 8, so 1 and 8 occur once, 2 and 7 twice, and 3 to 6
    // three times. That makes 18, the three rows of six numbers.
    EXPECT_EQ(memo, QStringLiteral("01,02,03,04,05,06,07,08\n\n **** Numbers And Their Frequency in System **** \n"
                                   "1(1), 2(2), 3(3), 4(3), 5(3), 6(3), 7(2), 8(1)"));
    EXPECT_EQ(panel.vars.toVector(), std::vector<int>{30});   // Cancel changes nothing

    onModal<TDlgNoUsed>([](TDlgNoUsed& d) {
        QTest::mouseClick(d.cbxAddToPanel, Qt::LeftButton);
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(ShowNumbersUsed(combs, PanelPicksOf(panel), true, 49));
    // The found numbers are added behind the 30 already there, not sorted in. 5 is left out
    // because it is in picks.
    EXPECT_EQ(panel.vars.toVector(), (std::vector<int>{30, 1, 2, 3, 4, 6, 7, 8}));   // 5 is a standard pick
}

TEST_F(ListingDialogsTest, PlainReportPrintsExportsAndPreviews)
{
    Table combs;
    makeCombTable(combs, 80);
    TableModel grid(&combs);
    TFrmPlainQr report;
    report.QRTitle = QStringLiteral("Dravik Ternis: Draws Groups");
    report.QRLaFromTo = QStringLiteral("Lotto 649");
    report.QRMemo12 = {QStringLiteral("6 : Fixed Numbers: 01,02")};
    report.setReportGrid(&grid, true);

    QPrinter out(QPrinter::HighResolution);
    TFrmPlainQr::setupPage(out);
    EXPECT_EQ(out.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(out.pageLayout().orientation(), QPageLayout::Portrait);
    // Half an inch is 12.7 mm; the tolerance allows for rounding when the margin is converted
    // between units.
    EXPECT_NEAR(out.pageLayout().margins(QPageLayout::Millimeter).left(), 12.7, 0.01);
    out.setOutputFormat(QPrinter::PdfFormat);
    out.setOutputFileName(pdf);
    report.printReport(out);
    const QStringList lines = pdfLines(pdf);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("Dravik Ternis: Draws Groups"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Lotto 649")));
    // The numbers of row 80, the last one, so the report ran to the end of the table.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("80,81,82,83,84,85")));
    // A page number, centred, at the foot of each of the pages.
    EXPECT_TRUE(lines.contains(QStringLiteral("1")));
    // A line that is just 2 can only be a page number, as the table's rows have more text, so the
    // report must have reached a second page.
    EXPECT_TRUE(lines.contains(QStringLiteral("2")));

    const QString csv = TestEnv::home() + QStringLiteral("report.csv");
    ASSERT_TRUE(report.exportTo(csv, TFrmPlainQr::exportKindOf(csv)));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList csvLines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    // Three lines stand above the column names, so the header has index 3 and the first record
    // index 4.
    EXPECT_EQ(csvLines[3], QStringLiteral("COMBS,B,HIT,ROW"));
    // The combination is quoted because it contains commas. The empty B leaves nothing between two
    // commas.
    EXPECT_EQ(csvLines[4], QStringLiteral("\"01,02,03,04,05,06\",,3+1,1"));
    // The kind comes from the file name's ending, with capitals and the short form htm accepted.
    EXPECT_EQ(TFrmPlainQr::exportKindOf(QStringLiteral("a.HTM")), TFrmPlainQr::ExportKind::Html);
    EXPECT_EQ(TFrmPlainQr::exportKindOf(QStringLiteral("a.txt")), TFrmPlainQr::ExportKind::Text);

    // The preview window saves the report through its own button.
    const QString html = TestEnv::home() + QStringLiteral("report.html");
    ScriptedPrompt prompt;
    // Queued before the preview opens, because the Save action asks for the file name while the
    // preview is still blocking.
    prompt.expectSaveFile(html);
    QString title;
    onModal<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
        title = d.windowTitle();
        QAction* save = nullptr;
        // The action is found by its visible text, so renaming the button breaks this test.
        for (QAction* a : d.findChild<QToolBar*>()->actions())
            if (a->text() == QLatin1String("Save"))
                save = a;
        ASSERT_NE(save, nullptr);
        save->trigger();
        // Closes the preview so that Preview() can return. Saving has to come first, while the
        // window is still open.
        d.reject();
    });
    report.Preview();
    EXPECT_EQ(title, QStringLiteral("Preview"));
    QFile saved(html);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(saved.readAll()).contains(QStringLiteral("Dravik Ternis: Draws Groups")));
}
