// The hit report driven as a person drives it: run from the hits sheet, shown on the report sheet as a grid and
// as a chart, saved, opened, deleted; the hits sheet's filter and listing of its grid.
#include "../HitReportFixture.h"
#include "JobHold.h"
#include "ModalDialogs.h"
#include "PdfText.h"
#include "PrinterChoiceAnswer.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"
#include "common/DrawWording.h"
#include "common/JobRegistry.h"
#include "common/ui/ElidedLabel.h"
#include "data/FilterBuilder.h"
#include "data/table/TableModel.h"
#include "data/ui/FilterForm.h"
#include "data/ui/PrintDlg.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/ui/SlipPrinting.h"
#include "wheels/HitCriteria.h"
#include "wheels/ui/FrmReport.h"
#include "wheels/ui/HitsAgainstCombDlg.h"
#include "wheels/ui/HitsChart.h"
#include "wheels/ui/MatchesDlg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPrintPreviewDialog>
#include <QProgressBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace hits_test;
using test_support::ModalAnswer;

namespace {

// Drives the hits sheet and the report sheet together over one data module, with scripted answers
// for prompts and dialogs. A run started on the hits sheet checks the combination table against
// the draws and writes a report file; its name travels by signal to the report sheet, which opens
// it into the module's TblReport. The tests compare the two sheets, the file read back from disk
// and the printed PDF. Game settings, criteria and filter history are globals, so SetUp sets them
// before the sheets are built, and TearDown drops the sheets before the module.
QString pdfText(const QString& pdf)
{
    QProcess p;
    // The final "-" sends the text to standard output, where it is read after the process ends. A
    // missing tool or a run over 30 seconds yields an empty string, so a caller's contains() check
    // fails instead of the test hanging.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// Joins both sheets as the main window would: the hits sheet's signals feed the report sheet, and
// both print through one printer that the scripted print dialog turns into a PDF writer. It starts
// with the 210 combinations of ten numbers taken six at a time and 40 draws, so a full run writes
// 41 rows.
class HitReports : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        SetDrawWordSuffix();
        // Assigned after SetDrawWordSuffix(), so "ing" stands whatever suffix that call picked and
        // the wording does not depend on it.
        DrawWordSuffix = QStringLiteral("ing");
        // Criteria and filter history are globals that outlive a test. Without this reset, the
        // exact comparison of FilterHistory() in the filter test would see entries left by earlier
        // tests.
        WinningCriteria() = HitCriteria::Defaults(6);
        FilterHistory().clear();
        // The closing slash is needed: the tests build paths by appending the file name straight
        // to this folder.
        CurrentGame.ReportFolder = TestEnv::home() + QStringLiteral("ReportBase/");
        ASSERT_TRUE(module->PrepareCombTable(*module->TblComb));
        // Ten numbers taken six at a time give C(10,6) = 210 rows, which is the total the
        // completeSystem link below reports as text.
        fill(*module->TblComb, completeSystem({3, 7, 11, 19, 25, 31, 33, 40, 44, 48}, 6));
        draws = randomDraws(shape, 40, 3);
        fillDraws(*module->TblGame, shape, draws);
        // Built before the hits sheet and dropped after it, because the sheet is handed a
        // reference to this dialog.
        criteria = std::make_unique<TMatchesDlg>();
        pdf = TestEnv::home() + QStringLiteral("listing.pdf");
        HitsTabLinks links;
        // Stands in for the sheet where the complete system is made: it supplies the texts that
        // end up on the hits sheet and in the report's INFO. They have to agree with the rows
        // filled above, as nothing here derives one from the other.
        links.completeSystem = [] {
            SystemNumbers n;
            n.variable = QStringLiteral("03,07,11,19,25,31,33,40,44,48");
            n.variableCount = 10;
            n.total = QStringLiteral("210 Combinations");
            return n;
        };
        links.listing.printer = &printer;
        // Answers the printer dialog without showing one. Returning true means accepted; the path
        // is read from the fixture at the moment of the call, so each listing goes to the same PDF
        // and replaces the one before.
        links.listing.printDialog = [this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        };
        tab = std::make_unique<THitsAgainstCombDlg>(*module, *criteria, links);
        ReportTabLinks reportLinks;
        reportLinks.listing = links.listing;
        reports = std::make_unique<TFrmReport>(*module, reportLinks);
        // Passes on the name of the written file. The report sheet has to know it before
        // showReportRequested arrives, since InitializeObjects() then opens that report.
        QObject::connect(tab.get(), &THitsAgainstCombDlg::reportWritten, reports.get(),
                         &TFrmReport::setLastReportFile);
        QObject::connect(tab.get(), &THitsAgainstCombDlg::showReportRequested, reports.get(),
                         [this] { reports->InitializeObjects(); });
        tab->resize(900, 520);
        tab->show();
        // Visibility checks and mouse clicks need a window that is really on screen, so a test
        // does not begin until it is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    }
    void TearDown() override
    {
        // The sheets go first: they refer to the criteria dialog, the module and the printer. Left
        // to the destructor, the printer would be destroyed before them, because members go in
        // reverse order of declaration.
        reports.reset();
        tab.reset();
        criteria.reset();
        ModuleTest::TearDown();
    }

    // Finds the number's button at the board's present size and clicks its centre, so the helper
    // still hits the right number after the sheet has been resized.
    void click(int number, Qt::MouseButton button = Qt::LeftButton)
    {
        TTicketPanel* board = tab->TicketPanel4();
        const QPoint at = board->ButtonRect(board->ButtonOfNumber(number), board->size()).center();
        QTest::mouseClick(board, button, {}, at);
    }
    // Runs the report from the sheet's button and waits for its end.
    void runReport()
    {
        tab->toolButton(HitsCmd::tbRunReport)->click();
        // The run must already count as running when click() returns, and be entered in the
        // registry. A failed ASSERT here leaves this helper only, not the calling test.
        ASSERT_TRUE(tab->reportRunning());
        EXPECT_TRUE(JobRegistry::instance().isRunning(JobRegistry::Kind::HitReport));
        // Waiting this way keeps the event loop turning, which the sheet needs to learn that the
        // worker is done. After 10 seconds it gives up and the check fails.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !tab->reportRunning(); }, 10000));
    }

    ScriptedPrompt prompt;
    std::vector<TestDraw> draws;
    std::unique_ptr<TMatchesDlg> criteria;
    std::unique_ptr<THitsAgainstCombDlg> tab;
    std::unique_ptr<TFrmReport> reports;
    QPrinter printer{QPrinter::HighResolution};
    QString pdf;
};

// Follows one report through its life: run, shown as grid and chart, saved as a copy, closed,
// reopened from the copy, printed and sorted. The totals taken from the hits sheet at the start
// are the yardstick for both charts and for the copy read from disk.
TEST_F(HitReports, ARunFromTheHitsSheetShowsOnTheReportSheetAsGridAndChart)
{
    runReport();
    const QString file = tab->reportRun()->fileName();
    EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("Lotto 6 Report.cds"));
    // The sheet's totals chart and the board on the last draw checked (the oldest).
    tab->command(HitsCmd::tbReportGraph)->trigger();
    EXPECT_EQ(tab->chart()->chart()->title(), QStringLiteral("Combination Hits Against Database"));
    std::vector<double> totals;
    // The chart holds doubles. No total can exceed 210 combinations x 40 draws = 8,400, so the
    // conversion is exact and the vectors can be compared with ==.
    for (qint64 v : tab->reportTotals())
        totals.push_back(double(v));
    EXPECT_EQ(tab->chart()->values(), totals);
    // The run goes from the last element of draws to the first, so the board ends on
    // draws.front().
    EXPECT_EQ(tab->TicketPanel4()->PicksAsString(), draws.front().numbers);
    EXPECT_TRUE(tab->TicketPanel4()->isEnabled());
    EXPECT_TRUE(tab->command(HitsCmd::tbShowRep)->isEnabled());

    tab->toolButton(HitsCmd::tbShowRep)->click();
    Table& report = *module->TblReport;
    ASSERT_TRUE(report.Active());
    // 40 rows for the draws and one for the totals.
    EXPECT_EQ(report.RecordCount(), 41);
    EXPECT_EQ(reports->grid()->model()->rowCount(), 41);
    EXPECT_EQ(reports->chart()->values(), totals);
    // The report's chart labels its bars "0", "1" and so on, unlike the hits sheet's chart, which
    // writes two digits ("00").
    EXPECT_EQ(reports->chart()->labels().front(), QStringLiteral("0"));
    EXPECT_TRUE(reports->systemText().startsWith(QStringLiteral(
        "Complete Wheeling System - [210 Combinations] - Checked against the last 40 drawings.\r\n")))
        << reports->systemText().toStdString();
    EXPECT_TRUE(reports->systemText().endsWith(QStringLiteral("10#s in Variable Group: 03,07,11,19,25,31,33,40,44,48")));
    EXPECT_TRUE(reports->lblRepName()->text().startsWith(QStringLiteral("Detailed Report of Hits - [Lotto 6 Report.cds : ")));
    // INFO stays out of the grid.
    auto* model = qobject_cast<TableModel*>(reports->grid()->model());
    // A result of -1 means the model has no column for the field. The field is still in the table,
    // which is where systemText() and the printed title get their matter.
    EXPECT_EQ(model->columnOfField(report.FieldIndex(QStringLiteral("INFO"))), -1);

    // Both views, as a person sees them.
    reports->resize(900, 520);
    reports->show();
    // The report sheet stays hidden until here; isVisible() on its chart and grid would be false
    // for both views before this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(reports.get()));
    // Chart first, grid last, so that the sheet is left in grid view. In each view exactly one of
    // the two widgets may be visible.
    for (int view : {int(TFrmReport::ChartView), int(TFrmReport::GridView)}) {
        reports->command(view == TFrmReport::ChartView ? ReportCmd::tbShowChart : ReportCmd::tbShowReport)->trigger();
        EXPECT_EQ(reports->view(), view);
        EXPECT_EQ(reports->chart()->isVisible(), view == TFrmReport::ChartView);
        EXPECT_EQ(reports->grid()->isVisible(), view == TFrmReport::GridView);
        // Gives the layout and the painting a moment, so that the picture and the readability
        // check see the view just chosen.
        QTest::qWait(20);
        const QString shot = view == TFrmReport::ChartView ? QStringLiteral("hit_report_chart.png")
                                                          : QStringLiteral("hit_report_grid.png");
        EXPECT_TRUE(reports->grab().save(TestEnv::outputFolder() + shot));
        ui_checks::expectReadable(*reports, ui_checks::Options(), shot.toStdString());
    }

    // Saved under a new name: the open report keeps its own file; the same name again asks first.
    prompt.expectSaveFile(CurrentGame.ReportFolder + QStringLiteral("Kept.cds"));
    // The scripted answer is queued before the trigger because the handler asks for the name while
    // trigger() is still on the stack.
    reports->command(ReportCmd::btnSaveReport)->trigger();
    EXPECT_TRUE(QFileInfo::exists(CurrentGame.ReportFolder + QStringLiteral("Kept.cds")));
    EXPECT_EQ(QFileInfo(report.FileName()).fileName(), QStringLiteral("Lotto 6 Report.cds"));
    // Typed in lower case and without the extension, the name must still be recognised as the
    // existing Kept.cds and lead to the overwrite question. The No keeps the saved copy, which is
    // reopened below.
    prompt.expectSaveFile(CurrentGame.ReportFolder + QStringLiteral("kept"));
    prompt.expectAsk(QStringLiteral("Report already exists! Overwrite?"), mbNo);
    reports->command(ReportCmd::btnSaveReport)->trigger();

    // Opening the saved copy charts its totals row.
    reports->command(ReportCmd::btnCloseReport)->trigger();
    // Closing has to empty the chart along with the table; otherwise the totals found after
    // reopening could be left over from before.
    EXPECT_FALSE(report.Active());
    EXPECT_TRUE(reports->chart()->values().empty());
    prompt.expectOpenFile(CurrentGame.ReportFolder + QStringLiteral("Kept.cds"));
    reports->command(ReportCmd::btnOpenReport)->trigger();
    ASSERT_TRUE(report.Active());
    // These values come from the copy on disk, so the match shows that the totals row survived
    // saving and loading.
    EXPECT_EQ(reports->chart()->values(), totals);
    EXPECT_EQ(reports->windowTitle(), QStringLiteral("Report [Kept]"));
    EXPECT_EQ(reports->LastReportFile(), CurrentGame.ReportFolder + QStringLiteral("Kept.cds"));

    // "&Print Report" lists the report under its name and system; its box shows both, its title bar the name.
    test_support::onModal<TPrintDlgFrm>([](TPrintDlgFrm& d) {
        EXPECT_TRUE(d.windowTitle().startsWith(QStringLiteral("Print : [Detailed Report of Hits - [Kept.cds")))
            << d.windowTitle().toStdString();
        ASSERT_TRUE(d.memTitle);
        EXPECT_TRUE(d.memTitle->toPlainText().startsWith(QStringLiteral("Detailed Report of Hits - [Kept.cds")));
        EXPECT_TRUE(d.memTitle->toPlainText().contains(QStringLiteral("Wheeling System - [")))
            << d.memTitle->toPlainText().toStdString();
        EXPECT_EQ(d.memTitle->verticalScrollBar()->maximum(), 0);   // every line in view
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });
    // The trigger returns after the print box has been answered by the handler installed above, so
    // the PDF can be read on the next line.
    reports->command(ReportCmd::mnPrintReport)->trigger();
    const QString listed = pdfText(pdf);
    EXPECT_TRUE(listed.contains(QStringLiteral("Detailed Report of Hits - [Kept.cds"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("TOTAL HITS:")));

    // A click on a column title orders the rows by it.
    reports->sortByColumn(model->columnOfField(report.FieldIndex(QStringLiteral("6_Hits"))));
    EXPECT_EQ(report.IndexFieldNames(), QStringLiteral("6_Hits"));
}

// "&Print Report" as the program wires it (no printer of its own): the listing's box, then the printer choice,
// which on a machine without a printer offers a PDF file; the PDF holds every column and the whole title.
TEST_F(HitReports, PrintReportGoesThroughThePrinterChoiceToAPdfFile)
{
    // The checks below read the words out of the PDF, which takes pdftotext; on a machine without
    // it the test is skipped, not failed.
    if (!test_support::havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    runReport();
    QPrinter programPrinter(QPrinter::HighResolution);
    // Puts a local printer in the place of the program's own and keeps the former one. It must be
    // put back before this function ends, because the local printer is destroyed then.
    QPrinter* previous = SetSlipPrinterDevice(&programPrinter);
    // Built without links, so printing falls back on the program's printer. The signal connections
    // made in SetUp belonged to the sheet replaced here, which is why the next line hands over the
    // file name directly.
    reports = std::make_unique<TFrmReport>(*module);
    reports->setLastReportFile(tab->reportRun()->fileName());
    // Opens the report named just before; with the two calls swapped there would be no name to
    // open.
    reports->InitializeObjects();
    ASSERT_TRUE(module->TblReport->Active());

    const QString file = TestEnv::home() + QStringLiteral("printed report.pdf");
    test_support::onModal<TPrintDlgFrm>([](TPrintDlgFrm& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); });
    // Two dialogs follow one another, the listing's box and the printer choice. Both answers have
    // to be in place before the trigger, which blocks until the second is closed.
    test_support::PdfPrinterChoice choice(file, QStringLiteral("printer-choice-print-report"));
    reports->command(ReportCmd::mnPrintReport)->trigger();
    EXPECT_TRUE(choice.answered());
    SetSlipPrinterDevice(previous);
    EXPECT_EQ(programPrinter.outputFileName(), file);   // the choice is the program's from now on

    QString text;
    // Joins the words with single blanks, so a title broken over lines in the PDF can be found as
    // one string. The texts looked for are put through simplified() for the same reason.
    for (const test_support::PdfWord& w : test_support::pdfWords(file))
        text += w.text + QLatin1Char(' ');
    Table& report = *module->TblReport;
    for (int f = 0; f < report.FieldCount(); ++f) {
        // INFO is no column of the listing; its text is printed in the title and is checked
        // separately below.
        if (report.Fields(f).FieldName() != QStringLiteral("INFO")) {
            EXPECT_TRUE(text.contains(report.Fields(f).FieldName() + QLatin1Char(' '))) << f;
        }
    }
    EXPECT_TRUE(text.contains(reports->lblRepName()->text().simplified())) << text.left(300).toStdString();
    // INFO is read from row 0, the totals row. It holds several lines parted by CR LF, and the
    // first of them is compared.
    const QString info = report.ValueAt(0, report.FieldIndex(QStringLiteral("INFO"))).toString();
    ASSERT_FALSE(info.isEmpty());
    EXPECT_TRUE(text.contains(info.section(QStringLiteral("\r\n"), 0, 0).simplified()));
}

// Deletes two selected files of which one does not exist. The existing one is also the open
// report, so the table must be closed and the remembered name cleared, while the message names
// just the file that failed.
TEST_F(HitReports, DeletingReportsClosesTheOpenOneAndSaysWhichCouldNotBeDeleted)
{
    runReport();
    const QString file = tab->reportRun()->fileName();
    tab->btnShowRepClick();
    ASSERT_TRUE(module->TblReport->Active());
    // Both previews come up over the open report.
    for (ReportCmd id : {ReportCmd::btnPreviewReport, ReportCmd::btnAdvPreview}) {
        ASSERT_TRUE(reports->command(id)->isEnabled());
        // The preview runs its own event loop inside trigger(), so the answer that closes it is
        // set up first.
        ModalAnswer<QPrintPreviewDialog> preview([](QPrintPreviewDialog& d) { d.reject(); });
        reports->command(id)->trigger();
        EXPECT_TRUE(preview.answered()) << CommandNameOf(id);
    }
    // This file is not created in the test, so its deletion is bound to fail.
    const QString missing = CurrentGame.ReportFolder + QStringLiteral("Lotto 6 Gone.cds");
    prompt.expectOpenFiles({file, missing}, QStringLiteral("Delete Report(s)"));
    prompt.expectAsk(QStringLiteral("Delete all selected reports ?"), mbYes);
    opened_windows::WatchOpened<TAnimForm> progress;   // shown while the files go
    reports->command(ReportCmd::btnDeleteReport)->trigger();
    // The progress form may still be up when trigger() returns; the results are checked once no
    // modal window is left.
    ASSERT_TRUE(test_support::waitFor([] { return !QApplication::activeModalWidget(); }));
    EXPECT_EQ(progress.checked(), 1);
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(module->TblReport->Active());
    EXPECT_TRUE(reports->LastReportFile().isEmpty());
    // One message for the whole batch, naming the failed file and not the deleted one.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages().front().text.contains(QStringLiteral("Lotto 6 Gone.cds")));
    EXPECT_FALSE(prompt.messages().front().text.contains(QStringLiteral("Lotto 6 Report.cds")));
}

// Checks what the sheet allows while a run is held midway, and then both answers to a second press
// of Run. Cancelling is not a failure: the file keeps a row for each draw done plus the totals
// row.
TEST_F(HitReports, DuringARunTheBoardAndTheSourcesTakeNoClickAndASecondRunOffersToCancel)
{
    // Enough draws that the run is still going after the first steps.
    draws = randomDraws(shape, 3000, 9);
    fillDraws(*module->TblGame, shape, draws);
    // Held after its first draw, however fast its worker is.
    test_support::HoldJobAtStart hold([this] { return tab->reportRun(); }, 1);
    tab->toolButton(HitsCmd::tbRunReport)->click();
    ASSERT_TRUE(tab->reportRunning());
    ASSERT_TRUE(hold.waitHeld());
    // Lets the sheet handle the progress already reported by the worker, so that the gauge can
    // show the first draw.
    QTest::qWait(5);
    EXPECT_FALSE(tab->TicketPanel4()->isEnabled());
    EXPECT_FALSE(tab->edPicks()->isEnabled());
    EXPECT_FALSE(tab->sourceButton(THitsAgainstCombDlg::Source::File)->isEnabled());
    EXPECT_FALSE(tab->command(HitsCmd::tbShowRep)->isEnabled());
    auto* gauge = tab->findChild<QProgressBar*>(QStringLiteral("GaugeHit"));
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->isVisible());
    // The gauge counts draws: its maximum is the 3000 filled above, and at least 1 is done because
    // the run is held after its first draw.
    EXPECT_EQ(gauge->maximum(), 3000);
    EXPECT_GE(gauge->value(), 1);
    // At the size a 640 x 480 window gives the sheet.
    tab->resize(630, 360);
    QTest::qWait(5);
    EXPECT_TRUE(tab->grab().save(TestEnv::outputFolder() + QStringLiteral("hits_tab_report_running.png")));
    ui_checks::expectReadable(*tab, ui_checks::Options(), "hits sheet during a report");
    click(45);   // refused by the disabled board
    EXPECT_TRUE(tab->TicketPanel4()->Picks().Count() <= 6);
    // A second Run asks; No goes on, Yes ends the run with the draws done.
    prompt.expectAsk(QStringLiteral("Statistical hits of combinations against the draws are running.\r\nCancel?"), mbNo);
    // The question is asked and answered inside click(), so the state can be checked on the next
    // line. After the Yes the run has to be over by then, with no waiting.
    tab->toolButton(HitsCmd::tbRunReport)->click();
    EXPECT_TRUE(tab->reportRunning());
    prompt.expectAsk(QStringLiteral("Cancel?"), mbYes);
    tab->toolButton(HitsCmd::tbRunReport)->click();
    EXPECT_FALSE(tab->reportRunning());
    const int done = tab->reportRun()->drawsDone();
    EXPECT_LT(done, 3000);
    // Reads the file itself, not the open table: done rows for draws and one for the totals.
    ReadReport report(tab->reportRun()->fileName());
    // One row per draw checked: the click on the board added none.
    EXPECT_EQ(report.rows(), done + 1);
    EXPECT_TRUE(tab->TicketPanel4()->isEnabled());
    EXPECT_FALSE(gauge->isVisible());
}

// While a report runs, nothing binds the sheet to another system: not the abbreviated tab's Check Hits, not the
// page coming up again; the grid and the texts stay with the run's system. After it, Check Hits binds again.
TEST_F(HitReports, TheSystemOfARunStaysCheckedToItsEnd)
{
    using Source = THitsAgainstCombDlg::Source;
    ASSERT_TRUE(module->PrepareCombTable(*module->TblAbbr));
    // A second system of two rows, easy to tell from the 210 of the first by its total text.
    fill(*module->TblAbbr, {QStringLiteral("01,02,03,04,05,06"), QStringLiteral("07,08,09,10,11,12")});
    draws = randomDraws(shape, 3000, 9);
    fillDraws(*module->TblGame, shape, draws);
    auto* total = tab->findChild<ElidedLabel*>(QStringLiteral("TotLabel"));
    ASSERT_NE(total, nullptr);
    // The model's address is remembered as a mark: if the sheet bound another table meanwhile, the
    // grid would be likely to hold a different model.
    const QAbstractItemModel* grid = tab->MemoHits()->model();
    ASSERT_EQ(total->text(), QStringLiteral("210 Combinations"));

    test_support::HoldJobAtStart hold([this] { return tab->reportRun(); }, 1);
    tab->RunReportClick();
    ASSERT_TRUE(hold.waitHeld());
    ASSERT_TRUE(tab->reportRunning());
    // Three ways to bind the sheet anew, tried in turn during the run. None may end the run or
    // change source, table, model or total.
    tab->CheckSystem(Source::Abbreviated);
    tab->PerformancePageChanged(2);
    tab->SelectCheckedSystem();
    EXPECT_TRUE(tab->reportRunning());
    EXPECT_EQ(tab->checkedSource(), Source::Complete);
    EXPECT_EQ(tab->CheckedTable(), module->TblComb);
    EXPECT_EQ(tab->MemoHits()->model(), grid);
    EXPECT_EQ(total->text(), QStringLiteral("210 Combinations"));
    // Blocks until the worker has ended, so the same CheckSystem() call can be repeated at once
    // and must now succeed.
    tab->reportRun()->stopAndWait();
    ASSERT_FALSE(tab->reportRunning());

    tab->CheckSystem(Source::Abbreviated);
    EXPECT_EQ(tab->checkedSource(), Source::Abbreviated);
    EXPECT_EQ(tab->CheckedTable(), module->TblAbbr);
    EXPECT_EQ(total->text(), QStringLiteral("2 Combinations"));
}

// Choosing the source in hand again leaves its hits as they are; another source and back checks them anew.
TEST_F(HitReports, ChoosingTheCheckedSourceAgainChangesNothing)
{
    using Source = THitsAgainstCombDlg::Source;
    // The picks give row 0 a HIT text; the ASSERT below makes sure there is one, or the marker
    // would prove nothing.
    for (int v : {3, 7, 11, 19, 25, 31})
        click(v);
    Table& combs = *module->TblComb;
    const int hit = combs.FieldIndex(QStringLiteral("HIT"));
    ASSERT_FALSE(combs.DisplayTextAt(0, hit).isEmpty());
    combs.First();
    combs.Edit();
    // Plants a text that no check of hits writes. It survives as long as the rows are not checked
    // again and is overwritten or emptied when they are.
    combs.FieldByName(QStringLiteral("HIT")).SetAsString(QStringLiteral("x"));
    combs.Post();
    tab->sourceButton(Source::Complete)->click();
    EXPECT_EQ(combs.DisplayTextAt(0, hit), QStringLiteral("x"));

    ASSERT_TRUE(module->PrepareCombTable(*module->TblAbbr));
    fill(*module->TblAbbr, {QStringLiteral("01,02,03,04,05,06")});
    tab->sourceButton(Source::Abbreviated)->click();
    ASSERT_EQ(tab->CheckedTable(), module->TblAbbr);
    tab->sourceButton(Source::Complete)->click();
    ASSERT_EQ(tab->CheckedTable(), &combs);
    EXPECT_NE(combs.DisplayTextAt(0, hit), QStringLiteral("x"));
}

// Ends a run in two ways, by closing the game and by destroying the sheet. In both the job must be
// gone from the registry when the call returns.
TEST_F(HitReports, ClosingTheSheetAndTheGameEndTheRun)
{
    draws = randomDraws(shape, 3000, 9);
    fillDraws(*module->TblGame, shape, draws);
    {
        // The hold lives in this inner block and is gone before the game closes. The 3000 draws
        // leave the run enough work to be still going at the ASSERT after the block.
        test_support::HoldJobAtStart hold([this] { return tab->reportRun(); }, 1);
        tab->RunReportClick();
        ASSERT_TRUE(hold.waitHeld());
    }
    ASSERT_TRUE(tab->reportRunning());
    tab->gameClosing();
    EXPECT_FALSE(tab->reportRunning());
    EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::HitReport));
    EXPECT_TRUE(tab->reportRun()->wasCancelled());

    // The sheet taken down mid-run (the program ends): the report keeps the draws done and their totals.
    tab->SelectCheckedSystem();
    {
        test_support::HoldJobAtStart hold([this] { return tab->reportRun(); }, 1);
        tab->RunReportClick();
        ASSERT_TRUE(hold.waitHeld());
    }
    ASSERT_TRUE(tab->reportRunning());
    // The name is copied first, because the run is reached through the sheet that the next line
    // destroys.
    const QString file = tab->reportRun()->fileName();
    tab.reset();
    EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::HitReport));
    ReadReport report(file);
    ASSERT_GE(report.rows(), 1);
    // The totals row is row 0, ahead of the draws, and must be there even though the run was cut
    // short.
    EXPECT_EQ(report.cell(0, QStringLiteral("DATE")), TotalHitsText);
}

TEST_F(HitReports, AFileSourceRunCollectsRowsAndDescribesTheFile)
{
    QDir().mkpath(CurrentGame.SystemsFolder);
    const QString path = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6 wheel.dvk");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Five lines of heading come before the combinations. The two number lines give the groups for
    // INFO: one standard number, six variable ones.
    f.write("Lotto 6 system\r\nStandard Numbers : 01\r\nVariable Numbers : 02,03,04,05,06,07\r\n\r\n\r\n"
            "01,02,03,04,05,06\r\n01,02,03,04,05,07\r\n01,03,04,05,06,07\r\n");
    // Closed before the sheet reads it, so that the buffered text is on disk.
    f.close();
    prompt.expectOpenFile(path);
    tab->sourceButton(THitsAgainstCombDlg::Source::File)->click();
    ASSERT_EQ(tab->checkedSource(), THitsAgainstCombDlg::Source::File);
    runReport();
    ReadReport report(tab->reportRun()->fileName());
    ASSERT_EQ(report.rows(), 41);
    EXPECT_EQ(report.cell(0, QStringLiteral("INFO")),
              QStringLiteral("File Wheeling System - [3 Combinations]\r\n1#s in Standard Group: 01\r\n"
                             "6#s in Variable Group: 02,03,04,05,06,07"));
    qint64 all = 0;
    for (int k = 0; k <= 6; ++k)
        all += SumHitText(report.cell(0, HitFieldName(k)));
    // In each draw a combination falls into exactly one hit column, so columns 0 to 6 together
    // hold 3 combinations x 40 draws = 120.
    EXPECT_EQ(all, 3 * 40);
}

TEST_F(HitReports, WithoutCombinationsTheRunIsRefused)
{
    // The sheet has to look at its table again after the rows are gone, hence
    // SelectCheckedSystem() before the run is tried.
    module->EmptyCombTable(*module->TblComb);
    tab->SelectCheckedSystem();
    tab->RunReportClick();
    EXPECT_FALSE(tab->reportRunning());
    EXPECT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("Select or create the combinations to be checked first!")});
    // The refusal comes before a file is made, so no empty report is left behind.
    EXPECT_FALSE(QFileInfo::exists(CurrentGame.ReportFolder + QStringLiteral("Lotto 6 Report.cds")));
}

// Filters the hits grid through the filter dialog, then prints what the filter leaves. The
// expected row count is taken from the table beforehand, while it is unfiltered.
TEST_F(HitReports, TheGridsFilterAndListingWorkOnTheCheckedSystem)
{
    for (int v : {3, 7, 11, 19, 25, 31})
        click(v);
    Table& combs = *module->TblComb;
    int expected = 0;
    // HIT is text, and the comparison is by text too. It works because the counts here have one
    // digit and an empty HIT sorts before "3". With "Greater than 3" the rows of 4, 5 and 6 hits
    // bear a text: 90 + 24 + 1 = 115.
    for (int r = 0; r < combs.RecordCount(); ++r)
        if (combs.DisplayTextAt(r, combs.FieldIndex(QStringLiteral("HIT"))) >= QStringLiteral("3"))
            ++expected;
    ASSERT_GT(expected, 0);
    {
        ModalAnswer<TfrmFilter> answer([](TfrmFilter& f) {
            f.mmoFilter->setPlainText(QStringLiteral("HIT >= \"3\""));
            QTest::mouseClick(f.btnOk, Qt::LeftButton);
        });
        tab->command(HitsCmd::mnFilter)->trigger();
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_TRUE(combs.Filtered());
    EXPECT_EQ(combs.RecordCount(), expected);
    // The condition was typed with double quotes and is kept in the history with single ones.
    EXPECT_EQ(FilterHistory(), QStringList{QStringLiteral("HIT >= '3'")});
    EXPECT_EQ(tab->findChild<ElidedLabel*>(QStringLiteral("lblStatus"))->text(),
              QString::number(expected) + QStringLiteral(" rows"));

    test_support::onModal<TPrintDlgFrm>([](TPrintDlgFrm& d) { QTest::mouseClick(d.OKBtn, Qt::LeftButton); });
    tab->command(HitsCmd::mnPrintGrid)->trigger();
    const QString listed = pdfText(pdf);
    EXPECT_TRUE(listed.contains(QStringLiteral("Winning Hits"))) << listed.toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("03,07,11,19,25,31")));
}

TEST_F(HitReports, AReportFileThatCannotBeReadIsSaidAndNothingOpens)
{
    // No report has been written in this test, so the folder may not exist yet.
    QDir().mkpath(CurrentGame.ReportFolder);
    const QString bad = CurrentGame.ReportFolder + QStringLiteral("Lotto 6 Broken.cds");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a report");
    f.close();
    prompt.expectOpenFile(bad);
    reports->btnOpenReportClick();
    // A file that fails to load must leave the table closed, give one message with its name and
    // keep the save command disabled.
    EXPECT_FALSE(module->TblReport->Active());
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages().front().text.contains(QStringLiteral("Lotto 6 Broken.cds")));
    EXPECT_FALSE(reports->command(ReportCmd::btnSaveReport)->isEnabled());
    // "&Print Report" without a report says so.
    reports->PrintReportClick();
    EXPECT_EQ(prompt.messageTexts().back(), QStringLiteral("You need to open a report first!"));
}

TEST_F(HitReports, APowerballReportExplainsItsPlusSign)
{
    // The same click is made twice, first in a game without "+" cells and then in Powerball. The
    // hint is therefore chosen at the click from the current game, with the sheet not rebuilt in
    // between.
    reports->gridCellClicked(0, 1);
    EXPECT_TRUE(reports->grid()->toolTip().isEmpty());
    setGame(Kind::Powerball);
    reports->gridCellClicked(0, 1);
    EXPECT_EQ(reports->grid()->toolTip(), QStringLiteral("The number after a \"+\" indicates how many hits include "
                                                         "the Bonus (Powerball) number"));
}

}   // namespace
