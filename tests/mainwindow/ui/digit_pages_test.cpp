// The Quick Pick Center and the "3 and 4" page in the whole window: the wheel and its commands, the pick lists,
// calculated numbers page after page, and the listings printed on paper.
#include "ModalDialogs.h"
#include "PdfText.h"
#include "program_window.h"

#include "analysis/ui/FilterDlg.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "mainwindow/ui/DigitPages.h"
#include "mainwindow/ui/drawmaint/DrawMaintenance.h"
#include "panels/ui/P3P4Panel.h"
#include "panels/ui/TenNumPanel.h"
#include "panels/ui/TicketSheet.h"
#include "slipprint/ui/SlipPrinting.h"
#include "wheels/ui/Pick34Sheet.h"
#include "wheels/ui/QuickPickCenter.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>

using namespace program_window;
using test_support::havePdfToText;
using test_support::pdfLines;

namespace {
class DigitPagesTest : public ProgramWindow {
protected:
    TPick34Sheet* p34() const { return hosted.digitPages->pick34Sheet(); }
    TTicketSheet* ticketSheet() const { return hosted.digitPages->quickPickCenter()->TicketSheet1(); }
    bool enabled(Cmd id) const { return command(id)->isEnabled(); }

    // Listings go to a PDF in the test's folder.
    QString printToPdf(const QString& name)
    {
        const QString pdf = folder_.filePath(name);
        hosted.digitPages->printDialog = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        return pdf;
    }
    void TearDown() override
    {
        // The program's printer is shared by every test of the program: back to the desktop's printer.
        SlipPrinterDevice().setOutputFileName(QString());
        ProgramWindow::TearDown();
    }

    QTemporaryDir folder_;
};
}

// The wheel buttons follow the digits on the pad; a Pick 4 wheel of 20 digits fills the list and unlocks the
// window; clearing the last pick of an empty list shows a total of 0.
TEST_F(DigitPagesTest, WheelButtonsFollowThePadAndAWheelFillsItsList)
{
    // Every command of both pages, and the listings on paper of the others, has its handler.
    for (Cmd id : {Cmd::MnPrintTickets, Cmd::tbPrintPanels, Cmd::Paper2, Cmd::tbPrintPnlsNum, Cmd::mnCalcNum,
                   Cmd::tbSmart, Cmd::MnQuickAll, Cmd::QuickAllButton, Cmd::MnClearAll, Cmd::ClearAllButton,
                   Cmd::N33, Cmd::N43, Cmd::N34, Cmd::N44, Cmd::N36, Cmd::N46, Cmd::WheelGroup1, Cmd::N35, Cmd::N45,
                   Cmd::WheelGroup2, Cmd::LeftSide1, Cmd::Rightside1, Cmd::BothSides1, Cmd::MnTaken3, Cmd::MnTaken4,
                   Cmd::TBClearP3, Cmd::tbPrintP3, Cmd::TBClearLastP3, Cmd::tbCombP3, Cmd::tbPrintBoth, Cmd::tbCombP4,
                   Cmd::tbWheelTerm, Cmd::TBClearP4, Cmd::tbPrintP4, Cmd::TBClearLastP4, Cmd::Paper1, Cmd::tbPrintNum,
                   Cmd::MnPrintDrawings, Cmd::tbPrintDrawings})
        EXPECT_TRUE(form->hasHandler(id)) << CommandName(id).toStdString();
    open(QStringLiteral("Pick 3"));
    showMode(4);
    TTenNumPanel* pad = p34()->TenNumPanel1();
    struct Case {
        TSmallIntArray digits;
        bool wheel3, wheel4;
    };
    for (const Case& c : {Case{numbers({1, 2}), false, false}, Case{numbers({1, 2, 2}), true, false},
                          Case{numbers({1, 2, 2, 3}), true, true}}) {
        pad->SetPicks(c.digits);
        EXPECT_EQ(enabled(Cmd::tbCombP3), c.wheel3) << c.digits.Count();
        EXPECT_EQ(enabled(Cmd::MnTaken3), c.wheel3) << c.digits.Count();
        EXPECT_EQ(enabled(Cmd::tbCombP4), c.wheel4) << c.digits.Count();
    }
    EXPECT_EQ(p34()->EdP34WheelGrp()->text(), QStringLiteral("1,2,2,3"));
    EXPECT_EQ(p34()->TenNumLabel()->text(), QStringLiteral("Total Numbers : 4"));
    // Below its count the item does nothing.
    pad->SetPicks(numbers({1, 2, 3}));
    command(Cmd::MnTaken4)->trigger();
    hosted.digitPages->All_3_and_4_Clicks(45);
    EXPECT_FALSE(CurrentGame.WheelRunning);
    EXPECT_FALSE(command(Cmd::tbCombP4)->isChecked());
    EXPECT_TRUE(p34()->lines(4).isEmpty());

    // Ten picks typed first: the total counts them too.
    for (int i = 0; i < 10; ++i)
        command(Cmd::N43)->trigger();
    ASSERT_EQ(p34()->lines(4).size(), 10);
    TSmallIntArray twenty;
    for (int i = 0; i < 20; ++i)
        twenty.Add(i % 10);
    pad->SetPicks(twenty);
    command(Cmd::tbCombP4)->trigger();
    EXPECT_TRUE(CurrentGame.WheelRunning);
    EXPECT_TRUE(command(Cmd::tbCombP4)->isChecked());
    EXPECT_FALSE(enabled(Cmd::tbCombP3));
    EXPECT_FALSE(enabled(Cmd::Open1));
    EXPECT_TRUE(enabled(Cmd::tbWheelTerm));
    EXPECT_EQ(CurrentGame.JobTag, QStringLiteral("tbCombP4"));
    ASSERT_TRUE(test_support::waitFor([this] { return !p34()->wheelRunning(); }));
    QTest::qWait(10);
    // The sets of four of the digits 0..9, none more than twice: C(13, 4) = 715 less 90 with a digit three times
    // and 10 with one four times.
    EXPECT_EQ(p34()->lines(4).size(), 10 + 615);
    EXPECT_EQ(p34()->P4Label()->text(), QStringLiteral("Total Picks : %1").arg(p34()->lines(4).size()));
    EXPECT_EQ(p34()->P4StatusLabel()->text(), QStringLiteral("Done"));
    EXPECT_FALSE(CurrentGame.WheelRunning);
    EXPECT_TRUE(enabled(Cmd::Open1));
    EXPECT_TRUE(enabled(Cmd::tbCombP4));
    EXPECT_FALSE(enabled(Cmd::tbWheelTerm));
    EXPECT_FALSE(command(Cmd::tbCombP4)->isChecked());
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
    EXPECT_TRUE(enabled(Cmd::tbPrintP4));
    EXPECT_FALSE(enabled(Cmd::tbPrintBoth));

    command(Cmd::N35)->trigger();   // the pick-3 list emptied
    command(Cmd::N36)->trigger();   // and its last pick cleared once more
    EXPECT_TRUE(p34()->lines(3).isEmpty());
    EXPECT_EQ(p34()->P3Label()->text(), QStringLiteral("Total Picks : 0"));
    command(Cmd::N33)->trigger();
    command(Cmd::N33)->trigger();
    command(Cmd::TBClearLastP3)->trigger();
    EXPECT_EQ(p34()->lines(3).size(), 1);
    EXPECT_EQ(p34()->P3Label()->text(), QStringLiteral("Total Picks : 1"));
    EXPECT_TRUE(enabled(Cmd::tbPrintBoth));
    command(Cmd::WheelGroup2)->trigger();
    EXPECT_FALSE(enabled(Cmd::tbCombP3));
}

// The stop question holds the wheel; Yes ends it with the lines written so far and "Done". Closing the window
// while a wheel runs asks first and stops it.
TEST_F(DigitPagesTest, AWheelStopsOnItsQuestionAndOnClose)
{
    open(QStringLiteral("Pick 3"));
    showMode(4);
    p34()->TenNumPanel1()->SetPicks(numbers({1, 2, 2, 3, 4, 5, 6, 7, 8, 9}));
    command(Cmd::tbCombP3)->trigger();
    ASSERT_TRUE(p34()->wheelRunning());
    prompt.expectAsk(QStringLiteral("Stop the wheeling system?"), mbYes);
    command(Cmd::tbWheelTerm)->trigger();
    EXPECT_FALSE(enabled(Cmd::tbWheelTerm));
    ASSERT_TRUE(test_support::waitFor([this] { return !p34()->wheelRunning(); }));
    QTest::qWait(10);
    EXPECT_EQ(p34()->P3StatusLabel()->text(), QStringLiteral("Done"));
    EXPECT_LE(p34()->lines(3).size(), 92);
    EXPECT_TRUE(enabled(Cmd::tbCombP3));

    command(Cmd::N33)->trigger();   // No: the wheel goes on to its end
    const qsizetype before = p34()->lines(3).size();
    command(Cmd::tbCombP3)->trigger();
    prompt.expectAsk(QStringLiteral("Stop the wheeling system?"), mbNo);
    command(Cmd::tbWheelTerm)->trigger();
    ASSERT_TRUE(test_support::waitFor([this] { return !p34()->wheelRunning(); }));
    // 84 sets of three different digits and 8 with both 2s.
    EXPECT_EQ(p34()->lines(3).size(), before + 92);

    command(Cmd::tbCombP3)->trigger();
    ASSERT_TRUE(CurrentGame.WheelRunning);
    prompt.expectAsk(QStringLiteral("Combinations are running, exit anyway ?"), mbYes);
    form->close();
    EXPECT_TRUE(test_support::waitFor([] { return !CurrentGame.WheelRunning; }));
    EXPECT_TRUE(prompt.allUsed());
}

// Each "Calculated Numbers" shows the next page of the suggested system; after the last the status bar says
// "Finished" and the boards are empty. "Quick Pick" during a calculated run ends it and fills every board.
TEST_F(DigitPagesTest, CalculatedNumbersPageByPageAndQuickPickEndsTheRun)
{
    open(QStringLiteral("Lotto 6"));
    showMode(2);
    CompleteSystems* systems = sheet();
    command(Cmd::mnCalcNum)->trigger();
    ASSERT_TRUE(CurrentGame.CombinationsRunning);
    const qint64 total = systems->CombThread()->total();
    ASSERT_GT(total, 0);
    const int panels = CurrentGame.Panels;
    const qint64 pages = (total + panels - 1) / panels;
    QStringList seen;
    for (qint64 page = 1; page <= pages; ++page) {
        ASSERT_TRUE(test_support::waitFor([&] { return systems->CombThread()->isPaused(); })) << page;
        ASSERT_TRUE(test_support::waitFor([&] { return !ticketSheet()->Picks().IsEmpty(); })) << page;
        const QString shown = ticketSheet()->PicksAsString();
        EXPECT_FALSE(seen.contains(shown)) << "page " << page << " repeats a page";
        seen << shown;
        EXPECT_TRUE(form->statusText(1).startsWith(QStringLiteral("Calculated "))) << form->statusText(1).toStdString();
        if (page == 1) {
            form->resize(800, 580);
            QTest::qWait(20);
            ui_checks::expectReadable(*form, ui_checks::WholeTexts(), "a calculated page");
            ui_checks::save(*form, QStringLiteral("quick-pick-calculated-page.png"));
        }
        if (page < pages) {
            command(Cmd::mnCalcNum)->trigger();
            QTest::qWait(5);
        }
    }
    command(Cmd::mnCalcNum)->trigger();
    ASSERT_TRUE(test_support::waitFor([] { return !CurrentGame.CombinationsRunning; }));
    EXPECT_EQ(form->statusText(1), QStringLiteral("Finished"));
    EXPECT_TRUE(ticketSheet()->Picks().IsEmpty());

    command(Cmd::tbSmart)->trigger();
    ASSERT_TRUE(test_support::waitFor([&] { return !ticketSheet()->Picks().IsEmpty(); }));
    command(Cmd::MnQuickAll)->trigger();
    ASSERT_TRUE(test_support::waitFor([] { return !CurrentGame.CombinationsRunning; }));
    QTest::qWait(20);
    EXPECT_EQ(ticketSheet()->Picks().Count(), ticketSheet()->BoardCount() * CurrentGame.Selection);
    EXPECT_TRUE(enabled(Cmd::tbPrintPanels));
}

// The pick lists, the sheet and the system's combinations printed on paper, read back in order.
TEST_F(DigitPagesTest, ListingsPrintOnPaper)
{
    if (!havePdfToText())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    open(QStringLiteral("Pick 3"));
    showMode(4);
    for (int i = 0; i < 3; ++i)
        command(Cmd::N33)->trigger();
    command(Cmd::N43)->trigger();
    const QStringList p3 = p34()->lines(3);
    const QStringList p4 = p34()->lines(4);
    QString pdf = printToPdf(QStringLiteral("both.pdf"));
    command(Cmd::tbPrintBoth)->trigger();
    EXPECT_EQ(pdfLines(pdf), (QStringList{"Pick 3 & 4", p3[0] + " " + p4[0], p3[1], p3[2]}));
    // A printer file that cannot be written: said, not taken for printed.
    hosted.digitPages->printDialog = [](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/listing.pdf"));
        return true;
    };
    command(Cmd::tbPrintP3)->trigger();
    EXPECT_TRUE(prompt.messageTexts().join('\n').contains(QStringLiteral("The listing could not be printed")))
        << prompt.messageTexts().join('\n').toStdString();
    pdf = printToPdf(QStringLiteral("left.pdf"));
    command(Cmd::LeftSide1)->trigger();
    EXPECT_EQ(pdfLines(pdf), (QStringList{"Pick 3", p3[0], p3[1], p3[2]}));

    open(QStringLiteral("Lotto 6"));
    pick(numbers({5, 17}), range(20, 24));
    runToEnd();
    pdf = printToPdf(QStringLiteral("system.pdf"));
    command(Cmd::tbPrintNum)->trigger();
    const QStringList system = pdfLines(pdf);
    ASSERT_GE(system.size(), 5);
    EXPECT_EQ(system[0], QStringLiteral("2 Standard Numbers : 05,17"));
    EXPECT_EQ(system[1], QStringLiteral("5 Variable Numbers : 20,21,22,23,24"));
    EXPECT_EQ(system[2], QStringLiteral("Combinations:"));
    // C(5, 4) = 5 combinations in one column's rows.
    EXPECT_EQ(system.size(), 3 + 5);
    EXPECT_EQ(system[3], QStringLiteral("05,17,20,21,22,23"));

    showMode(2);
    command(Cmd::QuickAllButton)->trigger();
    pdf = printToPdf(QStringLiteral("sheet.pdf"));
    command(Cmd::tbPrintPnlsNum)->trigger();
    const QStringList sheetLines = pdfLines(pdf);
    ASSERT_EQ(sheetLines.size(), 1 + ticketSheet()->BoardCount());
    EXPECT_EQ(sheetLines[0], QStringLiteral("Lotto 6"));
}

// "&Print Draws": the range dialog first; Cancel leaves the filter button up and no job; OK prints the draws of
// the range, each with its bonus number, and the stored filter comes back.
TEST_F(DigitPagesTest, PrintDrawsAsksForTheRangeAndPutsTheFilterBack)
{
    open(QStringLiteral("No Draws"));
    command(Cmd::tbPrintDrawings)->trigger();
    EXPECT_TRUE(prompt.messageTexts().contains(QStringLiteral("There are no draws to print!")));

    open(QStringLiteral("Bonus 6"));
    showMode(3);
    const QString pdf = printToPdf(QStringLiteral("draws.pdf"));
    test_support::onModal<TFilterDlg>([](TFilterDlg& d) { d.CancelBtn->click(); });
    command(Cmd::MnPrintDrawings)->trigger();
    EXPECT_FALSE(command(Cmd::tbFilter3)->isChecked());
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(pdf));

    test_support::onModal<TFilterDlg>([](TFilterDlg& d) {
        d.rdoRecent->setChecked(true);
        d.Edit1->setValue(4);
        d.OKBtn->click();
    });
    command(Cmd::tbPrintDrawings)->trigger();
    EXPECT_FALSE(command(Cmd::tbFilter3)->isChecked());
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
    EXPECT_FALSE(CurrentGame.RecentFilterOn);
    EXPECT_EQ(form->drawMaintenance()->DBGrid1()->model()->rowCount(), 12);
    if (!havePdfToText())
        GTEST_SKIP() << "poppler's pdftotext is not installed";
    const QStringList lines = pdfLines(pdf);
    ASSERT_EQ(lines.size(), 4);
    Table& draws = *module->TblGame;
    const int date = draws.FieldIndex(QStringLiteral("DATE"));
    const int drawn = draws.FieldIndex(QStringLiteral("DRAW"));
    for (int i = 0; i < 4; ++i) {
        const int row = 8 + i;
        EXPECT_EQ(lines[i], draws.DisplayTextAt(row, date) + " " + draws.DisplayTextAt(row, drawn) + " " +
                                draws.DisplayTextAt(row, drawn + 1))
            << i;
    }
}
