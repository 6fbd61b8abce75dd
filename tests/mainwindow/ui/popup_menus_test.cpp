// The grids' pop-up menus, the previews and the CSV exports of the Analysis, Performance and Draw Maintenance
// pages.
#include "analysis_fixture.h"

#include "JobHold.h"
#include "ModalDialogs.h"
#include "analysis/Predictions.h"
#include "analysis/ReportData.h"
#include "analysis/ui/GroupingsGrids.h"
#include "data/table/TableModel.h"
#include "data/ui/DlgNoUsed.h"
#include "panels/ui/TopNumbersDlg.h"
#include "data/ui/PlainQr.h"
#include "mainwindow/ui/AnalysisPage.h"
#include "mainwindow/ui/PopupMenus.h"
#include "mainwindow/ui/analysis/FrequencyGrids.h"
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"

#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

using namespace analysis_test;

namespace {

class PopupMenusWindow : public AnalysisWindow {
protected:
    PopupMenus& menus() const { return *form->findChild<PopupMenus*>(); }

    void showAnalysisSheet(AnalysisSheet sheet)
    {
        form->PageControl1()->setCurrentIndex(0);
        form->PageControl3()->setCurrentIndex(static_cast<int>(sheet));
        QTest::qWait(10);
    }

    // The combination table with a few rows, as a run leaves it.
    void fillTable(Table& table, int rows)
    {
        ASSERT_TRUE(module->PrepareCombTable(table));
        if (!table.Active())
            table.Open();
        module->EmptyCombTable(table);
        for (int i = 0; i < rows; ++i)
            ASSERT_TRUE(module->AppendCombination(table, QStringLiteral("01,02,03,04,05,%1").arg(10 + i, 2, 10, QChar('0')),
                                                  QString()));
    }

    QString exported(const QString& name) const { return TestEnv::home() + name; }
};

}   // namespace

// Which items PopMenTxt offers, by the Tag of the grid that opened it (1 the combinations, 2 the draws).
TEST_F(PopupMenusWindow, TheTextPopupOffersWhatItsGridCanDo)
{
    open(QStringLiteral("Lotto 6"));   // no Powerball bonus
    for (int tag : {1, 2}) {
        SCOPED_TRACE(tag);
        form->drawMaintenance()->PopMenTxtPopup(tag);
        const bool draws = tag == 2;
        EXPECT_EQ(command(Cmd::mnCheckNumbers)->isVisible(), !draws);
        EXPECT_EQ(command(Cmd::mnNumbersUsed)->isVisible(), !draws);
        EXPECT_EQ(command(Cmd::mnGetTopNums)->isVisible(), !draws);
        EXPECT_EQ(command(Cmd::mnEditRows)->isVisible(), draws);
        EXPECT_EQ(command(Cmd::ImportDrawsfromafile1)->isVisible(), draws);
        EXPECT_FALSE(command(Cmd::mnPBOptions2)->isVisible());   // no Powerball in this game
        for (Cmd id : {Cmd::mnGetTopNums, Cmd::mnNumbersUsed, Cmd::mnExpToCSV, Cmd::mnPrintGrid})
            EXPECT_TRUE(form->hasHandler(id)) << CommandName(id).toStdString();
    }
}

// Six analysis grids, the complete and the abbreviated combinations and the draws: each export lands in the
// program folder under its own name and is opened.
TEST_F(PopupMenusWindow, TheNineExportsLandInTheProgramFolderAndOpen)
{
    open(QStringLiteral("Lotto 6"));
    struct GridCase {
        AnalysisSheet sheet;
        int tag;
        const char* name;
    };
    const GridCase grids[] = {
        {AnalysisSheet::Groupings, 1, "Draw-Groupings"},
        {AnalysisSheet::Groupings, 2, "Draw-Groupings Totals"},
        {AnalysisSheet::RepeatingFrequency, 1, "Rep Freq of Elapsed Draws"},
        {AnalysisSheet::RepeatingFrequency, 2, "Rep Freq of Elapsed Draws-Max"},
        {AnalysisSheet::PositionalHits, 1, "Positional Hits of Draws"},
        {AnalysisSheet::PositionalHits, 2, "Positional Hits of Draws Sorted by Hits"},
    };
    const QList<QTableView*> views = {mode()->groupingsPanel()->SGridGroup, mode()->groupingsPanel()->sGridGrpTotals,
                                      mode()->frequencyPanel()->SGridFrq, mode()->frequencyPanel()->sGridFrqMax,
                                      mode()->positionHitsPanel()->sGrdPosHits,
                                      mode()->positionHitsPanel()->sGrdPosHitsTotals};
    QStringList expected;
    for (int i = 0; i < 6; ++i) {
        const GridCase& g = grids[i];
        SCOPED_TRACE(g.name);
        showAnalysisSheet(g.sheet);
        menus().pMnSGridPreviewPopup(views[i]);
        EXPECT_EQ(Tag(command(Cmd::mnExpAnlsToCSV)), g.tag);
        command(Cmd::mnExpAnlsToCSV)->trigger();
        ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
        const QString file = exported(QString::fromLatin1(g.name) + QStringLiteral("_Lotto 6.csv"));
        ASSERT_TRUE(QFileInfo::exists(file));
        expected << file;
        EXPECT_EQ(launcher.documents, expected);
    }
    // The grid's titles are the file's first line; the frequency grid keeps its numbers' column.
    QFile freq(exported(QStringLiteral("Rep Freq of Elapsed Draws_Lotto 6.csv")));
    ASSERT_TRUE(freq.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(freq.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("#\\D,1,2,3,"))) << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n#1,"))) << text.left(300).toStdString();

    // A closed combinations table writes nothing.
    form->PageControl1()->setCurrentIndex(1);
    comb().Close();
    command(Cmd::mnExpToCSV)->trigger();
    EXPECT_FALSE(QFileInfo::exists(exported(QStringLiteral("Full-Complete_Lotto 6.csv"))));
    EXPECT_EQ(launcher.documents.size(), 6);

    fillTable(comb(), 3);
    command(Cmd::mnExpToCSV)->trigger();
    ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
    expected << exported(QStringLiteral("Full-Complete_Lotto 6.csv"));
    fillTable(*module->TblAbbr, 2);
    CurrentGame.AbbrPageActive = true;   // the abbreviated tab's grid opened the menu
    command(Cmd::mnExpToCSV)->trigger();
    ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
    CurrentGame.AbbrPageActive = false;
    expected << exported(QStringLiteral("Abbreviated_Lotto 6.csv"));
    form->PageControl1()->setCurrentIndex(3);
    command(Cmd::mnExpToCSV)->trigger();
    ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
    expected << exported(QStringLiteral("Draws_Lotto 6.csv"));
    EXPECT_EQ(launcher.documents, expected);
    for (const QString& file : expected)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    QFile abbr(exported(QStringLiteral("Abbreviated_Lotto 6.csv")));
    ASSERT_TRUE(abbr.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(abbr.readAll()).count(QStringLiteral("01,02,03,04,05,")), 2);
    EXPECT_TRUE(prompt.messages().empty());
}

// The Analysis "&Preview" on the groupings of the real 6-of-49 history: the plain report with the groupings
// grid, printed to a PDF.
TEST_F(PopupMenusWindow, TheGroupingsPreviewOfTheRealHistoryPrintsToPdf)
{
    importRealHistory();
    open(QStringLiteral("Lotto 649"));
    showAnalysisSheet(AnalysisSheet::Groupings);
    ASSERT_TRUE(command(Cmd::mnPreview)->isEnabled());
    const QString pdf = TestEnv::outputFolder() + QStringLiteral("groupings_preview.pdf");
    QFile::remove(pdf);
    int rows = 0;
    menus().showPlainReport = [&](TFrmPlainQr& report) {
        EXPECT_EQ(report.QRTitle, QStringLiteral("Dravik Ternis: Draws Groups"));
        EXPECT_EQ(report.QRLaFromTo, QStringLiteral("Lotto 649"));
        EXPECT_EQ(report.TitleBandHeight, 51);
        const QString html = report.reportHtml();
        rows = static_cast<int>(html.count(QStringLiteral("<tr")));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        TFrmPlainQr::setupPage(printer);
        report.printReport(printer);
    };
    command(Cmd::mnPreview)->trigger();
    EXPECT_GT(rows, CurrentGame.DrawCount);   // a row per draw, the header and the totals
    EXPECT_GT(QFileInfo(pdf).size(), 20000);
}

// A string grid's quick preview (the groupings with grid lines), looked at; the graph values' advanced preview
// holds the numbers in no top graph in its last column.
TEST_F(PopupMenusWindow, GridPreviewsShowTheirGrids)
{
    open(QStringLiteral("Lotto 6"));
    showAnalysisSheet(AnalysisSheet::PositionalHits);
    menus().pMnSGridPreviewPopup(mode()->positionHitsPanel()->sGrdPosHits);
    test_support::ModalAnswer<QPrintPreviewDialog> quick([](QPrintPreviewDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Preview Dravik Ternis"));
        d.resize(800, 580);
        ui_checks::save(d, QStringLiteral("grid_preview.png"));
        d.reject();
    });
    command(Cmd::mnQuickPrevStrGrid)->trigger();
    EXPECT_TRUE(quick.answered());

    showAnalysisSheet(AnalysisSheet::GraphsAndCharts);
    QStringList lastColumn;
    test_support::ModalAnswer<QPrintPreviewDialog> values([&](QPrintPreviewDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dravik Ternis: Lotto 6 - Graph Values"));
        d.reject();
    });
    menus().mnAdvPrevSGridClick();
    EXPECT_TRUE(values.answered());
    std::unique_ptr<Table> data = GraphValuesToReportData();
    for (data->First(); !data->Eof(); data->Next())
        if (!data->Fields(8).AsString().isEmpty())
            lastColumn << data->Fields(8).AsString();
    EXPECT_EQ(lastColumn.join(',') + (lastColumn.isEmpty() ? "" : ","), NoGraphNumbersText());
}

// The combinations grid's own items: the numbers its rows use, the top lists' numbers for the main panel, and the
// complete system's preview with its two lines (the bonus column narrowed only for the report).
TEST_F(PopupMenusWindow, TheCombinationItemsWorkOnTheMainPanelAndTheTable)
{
    open(QStringLiteral("Lotto 6"));
    form->PageControl1()->setCurrentIndex(1);
    fillTable(comb(), 3);
    test_support::ModalAnswer<TDlgNoUsed> used([](TDlgNoUsed& d) {
        const QString text = d.Memo1->toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("12"))) << text.toStdString();
        d.reject();
    });
    command(Cmd::mnNumbersUsed)->trigger();
    EXPECT_TRUE(used.answered());

    test_support::ModalAnswer<TDlgGetTopNums> top([](TDlgGetTopNums& d) {
        EXPECT_EQ(d.lines()->count(), 6);
        d.reject();
    });
    command(Cmd::mnGetTopNums)->trigger();
    EXPECT_TRUE(top.answered());

    const int bonus = comb().FieldIndex(QStringLiteral("B"));
    ASSERT_GE(bonus, 0);
    const int width = comb().Fields(bonus).DisplayWidth();
    int widthInReport = -1;
    test_support::ModalAnswer<QPrintPreviewDialog> preview([&](QPrintPreviewDialog& d) {
        widthInReport = comb().Fields(bonus).DisplayWidth();
        d.reject();
    });
    command(Cmd::mnPreviewComb)->trigger();
    EXPECT_TRUE(preview.answered());
    EXPECT_EQ(widthInReport, 3);
    EXPECT_EQ(comb().Fields(bonus).DisplayWidth(), width);
}
