/*
 * Drives the two print dialogs without a person: the question between slips and the print status
 * window. Clicks are made from code, confirmations are answered by a scripted prompt, and the rest
 * of the program is replaced by link functions that write down their calls. Both dialogs work on a
 * shared SlipRun, whose flags tell whether printing goes on, so the tests set those flags first
 * and read them again after a click. A modal question blocks its caller, so its clicks are queued
 * before it opens.
 */
#include "../SlipTestSupport.h"
#include "ScriptedPrompt.h"

#include "slipprint/ui/OKPrintChoiceDlg.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/PrnStatusDlg.h"
#include "slipprint/SlipRun.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace SlipTest;

namespace {
class PrintDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGame();
        ThePrintDialogLinks() = PrintDialogLinks();
        CurrentGame.CombinationsRunning = false;
        CurrentGame.AbbrSystemRunning = false;
    }
    ScriptedPrompt prompt;   // every question of a test is scripted
    SlipRun run;             // the print run the dialogs serve
    void TearDown() override
    {
        // Tests install links that capture their local variables by reference. Those are gone once
        // the test body returns, so the links must be dropped here.
        ThePrintDialogLinks() = PrintDialogLinks();
        CurrentGame.CombinationsRunning = false;
        CurrentGame.AbbrSystemRunning = false;
    }
};

// Runs `step` once the modal question is up; returns what askNextSlip answered and whether it was shown.
bool ask(TOKPrintChoiceDlgFrm& dlg, SlipRun& run, const std::function<void()>& step, bool* shown = nullptr)
{
    bool seen = false;
    // A zero timer fires only when an event loop runs, here the one inside the modal question, so
    // it must be queued before the call. The step has to close the dialog in the end or
    // askNextSlip never returns. Use this only where the question does open, as the timer writes
    // to locals of this function.
    QTimer::singleShot(0, &dlg, [&] {
        seen = dlg.isVisible();
        step();
    });
    const bool answer = dlg.askNextSlip(run);
    if (shown)
        *shown = seen;
    return answer;
}
}

TEST_F(PrintDialogsTest, TheQuestionCountsSlipsPrintedAndToPrint)
{
    struct Case {
        const char* name;
        qint64 printed, total;
        int panels;
        bool abbrSearch, displayedRows;
        int firstRow;
        QString soFar, toPrint;
    };
    // Slips are panels divided by panels a slip, rounded up: 12 by 5 gives 3. Rows 11 to 30 are 20
    // panels, so 5 slips of 4. The first row counts only when displayed rows are printed;
    // otherwise all 30 panels give 8 slips.
    const Case cases[] = {
        {"12 combinations, 5 a slip", 5, 12, 5, false, false, 0, "1", "3"},
        {"10 combinations, 5 a slip", 5, 10, 5, false, false, 0, "1", "2"},
        {"an abbreviated search", 8, 500, 4, true, false, 0, "2", "Undetermined"},
        {"printing rows 11 to 30", 4, 30, 4, true, true, 11, "1", "5"},
        {"a stale first row in a complete run", 4, 30, 4, false, false, 11, "1", "8"},
    };
    TOKPrintChoiceDlgFrm dlg;
    for (const Case& c : cases) {
        // The run is started before its counters are set, so the values of the case are the ones
        // the question sees.
        run.start(ShapeOf(CurrentGame), c.panels);
        run.SlipPanelsPrinted = c.printed;
        run.SlipPanelsTotal = c.total;
        CurrentGame.AbbrSystemRunning = c.abbrSearch;
        run.PrintingDisplayedRows = c.displayedRows;
        run.PrintRangeFirstRow = c.firstRow;
        QString soFar;
        QString toPrint;
        bool shown = false;
        // The labels are read while the question is up, then OK lets askNextSlip return true.
        const bool goOn = ask(dlg, run, [&] {
            soFar = dlg.SoFarLabel->text();
            toPrint = dlg.TotalLabel->text();
            dlg.OKButton->click();
        }, &shown);
        EXPECT_TRUE(goOn) << c.name;
        EXPECT_TRUE(shown) << c.name;
        EXPECT_EQ(soFar, c.soFar) << c.name;
        EXPECT_EQ(toPrint, c.toPrint) << c.name;
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Dravik Ternis - Ticket Printing"));
    }
}

TEST_F(PrintDialogsTest, CancelDuringARunAsksWithTheRunHeld)
{
    CurrentGame.CombinationsRunning = true;
    run.PrintingSlips = true;
    QStringList pauses;
    // Records the order of events: the run must be held before each question and released after
    // either answer, or it would stay stopped after a No.
    ThePrintDialogLinks().pauseRun = [&](bool pause) { pauses << (pause ? "hold" : "go on"); };
    prompt.expectAsk(QStringLiteral("Are you sure you want to Cancel"), mbNo)
        .expectAsk(QStringLiteral("Are you sure you want to Cancel"), mbYes);

    TOKPrintChoiceDlgFrm dlg;
    bool openAfterNo = false;
    const bool goOn = ask(dlg, run, [&] {
        dlg.CancelButton->click();
        // Taken between the two clicks, as a No must leave both the dialog and the run as they
        // were.
        openAfterNo = dlg.isVisible() && run.PrintingSlips;
        dlg.CancelButton->click();
    });
    EXPECT_TRUE(openAfterNo);
    EXPECT_FALSE(goOn);
    EXPECT_FALSE(run.PrintingSlips);
    EXPECT_TRUE(run.CancelGeneration);
    EXPECT_EQ(pauses, (QStringList{"hold", "go on", "hold", "go on"}));
    EXPECT_EQ(prompt.beeps(), 2);
}

TEST_F(PrintDialogsTest, CancelWithoutARunningJobEndsTheRunAtOnce)
{
    run.PrintingSlips = true;   // the multi-system window prints on the main thread, no job flag set
    TOKPrintChoiceDlgFrm dlg;
    // No generation job is marked as running, so even with slips printing there is nothing to hold
    // and no confirmation. Qt's Escape key also ends in reject.
    EXPECT_FALSE(ask(dlg, run, [&] { dlg.reject(); }));
    EXPECT_FALSE(run.PrintingSlips);
    EXPECT_TRUE(prompt.askedTexts().isEmpty());
}

TEST_F(PrintDialogsTest, ContinuousFeedSkipsTheQuestionAndFollowsTheMenu)
{
    TOKPrintChoiceDlgFrm dlg;
    QSignalSpy changed(&dlg, &TOKPrintChoiceDlgFrm::continuousFeedChanged);
    dlg.setContinuousFeed(true);   // from the main window's menu: no echo back
    EXPECT_TRUE(changed.isEmpty());
    // Starts as true, so the test also fails if the timer never fires.
    bool shown = true;
    QTimer::singleShot(0, &dlg, [&] {
        shown = dlg.isVisible();
        if (shown)
            dlg.accept();
    });
    EXPECT_TRUE(dlg.askNextSlip(run));
    // The skipped question runs no event loop, so the queued timer is still pending and has to be
    // fired here, while the variable it writes to exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);

    dlg.CkBContinuous->setChecked(false);   // the user unticks it
    // Must hold before the first signal is indexed below.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toBool(), false);
}

TEST_F(PrintDialogsTest, TheRangeIsKeptForItsGameAndResetForAnother)
{
    TPrnStatusDlg dlg;
    // The limits are set before the first show because that show copies the end limit into the
    // value.
    dlg.speEnd->setMaximum(500);
    dlg.speStart->setMaximum(500);
    dlg.show();
    EXPECT_EQ(dlg.speEnd->value(), 500);   // the first show takes the end row to its limit
    EXPECT_EQ(dlg.PrintRangeGame, QString::fromLatin1(Game));
    EXPECT_TRUE(dlg.LblPrn->text().startsWith(QStringLiteral("Selected Printer: (")));

    // Changing the start row also switches from all rows to a range, with no click on the radio
    // button.
    dlg.speStart->setValue(40);
    EXPECT_TRUE(dlg.rdoFrom->isChecked());
    dlg.reject();   // not printing: closes
    EXPECT_FALSE(dlg.isVisible());
    dlg.show();
    EXPECT_EQ(dlg.speStart->value(), 40);
    EXPECT_TRUE(dlg.rdoFrom->isChecked());
    dlg.reject();

    // The dialog remembers which game its range belongs to. The next show finds another name and
    // goes back to row 1 and all rows.
    CurrentGame.GameName = QStringLiteral("Lotto 539");
    dlg.show();
    EXPECT_EQ(dlg.speStart->value(), 1);
    EXPECT_TRUE(dlg.rdoAll->isChecked());
    dlg.reject();
    EXPECT_EQ(dlg.PrintRangeGame, QStringLiteral("Lotto 539"));
}

TEST_F(PrintDialogsTest, PrintStartsTheTabsRunWithTheJobsSource)
{
    QStringList calls;
    PrintDialogLinks& links = ThePrintDialogLinks();
    links.enableTabPrint = [&](bool on) { calls << (on ? "tab print on" : "tab print off"); };
    links.loadTicketLayout = [&] { calls << "layout"; };
    // Notes the run's flags at the moment of the call, which shows that they are set before the
    // run starts. For this job tag that means printing, displayed rows on and file off, hence "run
    // 1 1 0".
    links.startAbbrRun = [&] {
        calls << QStringLiteral("run %1 %2 %3").arg(run.PrintingSlips.load()).arg(run.PrintingDisplayedRows.load())
                     .arg(run.PrintingFromFile.load());
    };
    CurrentGame.JobTag = QStringLiteral("PrintFromMemo");
    TPrnStatusDlg dlg;
    dlg.setRun(&run);
    dlg.show();
    dlg.PrintBtn->click();
    EXPECT_EQ(calls, (QStringList{"tab print off", "layout", "run 1 1 0", "tab print on"}));
    EXPECT_FALSE(dlg.PrinterBtn->isEnabled());
    // The link above only takes notes, so nothing else ends the run. With the flag still on,
    // closing would ask a cancel question that this test has not scripted.
    run.PrintingSlips = false;   // the run ended
    dlg.reject();
}

TEST_F(PrintDialogsTest, CancellingAPrintRunAsksAndStaysOpen)
{
    QStringList pauses;
    ThePrintDialogLinks().pauseRun = [&](bool pause) { pauses << (pause ? "hold" : "go on"); };
    prompt.expectAsk(QStringLiteral("Cancel Printing?"), mbNo).expectAsk(QStringLiteral("Cancel Printing?"), mbYes);
    TPrnStatusDlg dlg;
    dlg.setRun(&run);
    dlg.show();
    // This flag alone decides what Cancel does: while it is on the button asks, and once it is off
    // the button closes the window.
    run.PrintingSlips = true;
    dlg.StatLabel->setText(QStringLiteral("1 - 20 of 40"));
    dlg.ProgressBar1->setRange(0, 40);
    dlg.ProgressBar1->setValue(20);

    dlg.CancelBtn->click();
    EXPECT_TRUE(run.PrintingSlips);
    dlg.CancelBtn->click();
    EXPECT_FALSE(run.PrintingSlips);
    // A Yes ends the run but leaves the window open, so it takes a third click to close it.
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(pauses, (QStringList{"hold", "go on", "hold", "go on"}));

    dlg.CancelBtn->click();   // nothing printing any more: closes and clears its status
    EXPECT_FALSE(dlg.isVisible());
    // The text and the bar were filled in before the clicks, so an empty label and a 0 here can
    // only come from the closing.
    EXPECT_TRUE(dlg.StatLabel->text().isEmpty());
    EXPECT_EQ(dlg.ProgressBar1->value(), 0);
}
