/*
 * Prints six displayed rows with the tab's own command and compares the PDF with them. The rows go
 * into the module's table, the command opens the print dialog, its Print button starts the run
 * through a shared link, and the slips reach the PDF printer set for the test. The order matters:
 * the tab is initialised before the rows are added, and the run must have ended before the pages
 * are read.
 */
#include "../../slipprint/SlipPdfSupport.h"
#include "../../slipprint/SlipTestSupport.h"

#include "ModalDialogs.h"
#include "ScriptedPrompt.h"

#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "slipprint/SlipPrinter.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/PrnStatusDlg.h"
#include "wheels/ui/AdvancedForm.h"

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace SlipTest;

// The displayed rows of the abbreviated tab printed on its game's slips into a PDF: a page per slip of four panels,
// each panel marked with its row's numbers and the last slip's spare panels empty.
TEST(AbbrTabPdf, TheDisplayedRowsGoToOneDocument)
{
    resetGame();
    CurrentGame.NumberFormat = QStringLiteral("%.2d");
    CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
    CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
    CurrentGame.SystemsFolder = TestEnv::home() + QStringLiteral("DvkSystems/");
    PdfSlips pdf(TestEnv::home() + QStringLiteral("abbr-tab.pdf"));
    if (pdf.toolsMissing())
        GTEST_SKIP() << "pdftoppm or pdfinfo (poppler-utils) is not installed: the printed slips cannot be read back";
    SlipPrinter* previous = SetSlipPrinter(&pdf.printer);

    TDataModule2 module;
    module.LockFolder = TestEnv::home();
    ASSERT_TRUE(module.DataModule2Create());
    ASSERT_TRUE(module.PrepareCombTable(*module.TblAbbr));
    QStringList rows;
    for (int i = 1; i <= 6; ++i)
        rows << NumbersToText(TSmallIntArray{i, i + 7, i + 14, i + 21, i + 28, i + 35});

    {
        ScriptedPrompt prompt;
        TAdvancedForm tab(module);
        tab.InitializeObjects();   // empties the table, as when a game opens
        ASSERT_EQ(module.AppendCombinations(*module.TblAbbr, rows), 6);
        tab.links().slipPanels = [] { return 4; };
        ThePrintDialogLinks().startAbbrRun = [&tab] { tab.StartAbbrRun(); };
        // The rows went into the table through the module, so the tab has to be told that they are
        // there.
        tab.AdvMemoChange();
        QSignalSpy ended(&tab, &TAdvancedForm::runFinished);
        test_support::ModalAnswer<TPrnStatusDlg> answer([](TPrnStatusDlg& dlg) { dlg.PrintBtn->click(); });
        tab.command(AbbrCmd::tbPrintDispNum)->trigger();
        EXPECT_TRUE(answer.answered());
        // wait() sees only a signal sent after it is called, so it is left out when the run has
        // already ended.
        if (tab.running()) {
            ASSERT_TRUE(ended.wait(60000));
        }
        // The link outlives this block and its function refers to the tab, so it is cleared while
        // the tab still exists.
        ThePrintDialogLinks().startAbbrRun = nullptr;
    }
    SetSlipPrinter(previous);

    QList<TSmallIntArray> printed;
    ASSERT_TRUE(pdf.readPanels(2, printed, 2, QStringLiteral("abbr-tab-print-2.png")));
    QList<TSmallIntArray> expected;
    for (const QString& row : rows)
        expected << ParseNumberList(row);
    // Six rows leave two of the eight panels on the two pages empty.
    expected << TSmallIntArray() << TSmallIntArray();
    ASSERT_EQ(printed.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(printed[i].toVector(), expected[i].toVector()) << "panel " << i + 1;
}
