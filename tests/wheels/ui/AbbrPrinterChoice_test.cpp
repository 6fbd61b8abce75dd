// The abbreviated tab's slip prints that go through the "Printing Status" dialog (the displayed rows, a system
// file, a stored system), on a machine with no printer installed: "Print" first says that nothing can print and
// starts nothing; "Printer..." offers a PDF file; "Print" then writes every slip into it.
#include "../../slipprint/SlipPdfSupport.h"
#include "../../slipprint/SlipTestSupport.h"

#include "ModalDialogs.h"
#include "PrinterChoiceAnswer.h"
#include "ScriptedPrompt.h"
#include "UiChecks.h"

#include "common/NumbersText.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/SlipPrinter.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/PrnStatusDlg.h"
#include "wheels/StoredSystems.h"
#include "wheels/SystemFile.h"
#include "wheels/ui/AdvancedForm.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace SlipTest;

namespace {
enum class Source { DisplayedRows, SystemFile, StoredSystem };

// Six numbers seven apart: row 1 is 1,8,15,22,29,36 and row 6 is 6,13,20,27,34,41. Rows 1 to 7
// have no number in common, so a panel marked from the wrong row shows up.
QString rowOf(int i) { return NumbersToText(TSmallIntArray{i, i + 7, i + 14, i + 21, i + 28, i + 35}); }
}   // namespace

TEST(AbbrPrinterChoice, EveryPrintingStatusSourcePrintsToAPdfChosenThere)
{
    struct Case {
        const char* what;
        Source source;
        AbbrCmd command;
    };
    const Case cases[] = {
        {"displayed rows", Source::DisplayedRows, AbbrCmd::tbPrintDispNum},
        {"a system file", Source::SystemFile, AbbrCmd::MnFOnTickets},
        {"a stored system", Source::StoredSystem, AbbrCmd::PrintBtn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGame();
        TGame& g = CurrentGame;
        g.NumberFormat = QStringLiteral("%.2d");
        g.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
        g.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        g.SystemsFolder = TestEnv::home() + QStringLiteral("DvkSystems/");
        QDir().mkpath(g.SystemsFolder);
        // The source's value (0, 1 or 2) goes into the name, so one case cannot pass on the pages
        // that another one wrote.
        const QString file = TestEnv::home() + QStringLiteral("slips of %1.pdf").arg(int(c.source));
        PdfSlips pdf(file);   // the 2 x 2 slip stored for the printer "Default", and the reader of the file
        if (pdf.toolsMissing())
            GTEST_SKIP() << "pdftoppm or pdfinfo (poppler-utils) is not installed";
        // The program's printer as a machine without a printer has it: nothing chosen yet.
        QPrinter fresh(QPrinter::HighResolution);
        // The device in use is kept and put back at the end of the case: `fresh` lives only as
        // long as this pass of the loop.
        QPrinter* pdfPrinter = SetSlipPrinterDevice(&fresh);
        SlipPrinter* previousSlips = SetSlipPrinter(&pdf.printer);

        // The rows and the prompt stand outside the block below because the checks after it still
        // read them when the tab and the module are gone.
        QStringList expectedRows;
        ScriptedPrompt prompt;
        {
            TDataModule2 module;
            module.LockFolder = TestEnv::home();
            ASSERT_TRUE(module.DataModule2Create());
            ASSERT_TRUE(module.PrepareCombTable(*module.TblAbbr));
            if (c.source == Source::StoredSystem) {
                QList<StoredSystemSource> systems;
                ASSERT_EQ(ParseStoredSystemsText(QStringLiteral("[4 10 3 3 3]\n1,2,3,4\n5,6,7,8\n7,8,9,10\n"),
                                                 &systems),
                          QString());
                // The library is on disk before the tab is built, so that the tab's list can offer
                // the stored system beside the search.
                Table library;
                FillStoredSystemsTable(library, systems);
                QDir().mkpath(QFileInfo(StoredSystemsFile()).path());
                library.SaveToFile(StoredSystemsFile());
            }
            TAdvancedForm tab(module);
            tab.InitializeObjects();
            tab.links().slipPanels = [] { return 4; };
            // The link is shared by the whole program and its function refers to this local tab,
            // so it is cleared again before the tab goes out of scope.
            ThePrintDialogLinks().startAbbrRun = [&tab] { tab.StartAbbrRun(); };
            switch (c.source) {
            case Source::DisplayedRows:
                for (int i = 1; i <= 5; ++i)
                    expectedRows << rowOf(i);
                // The rows come after InitializeObjects(), which empties the table. They go in
                // through the module, so the tab has to be told of them with AdvMemoChange().
                ASSERT_EQ(module.AppendCombinations(*module.TblAbbr, expectedRows), 5);
                tab.AdvMemoChange();
                break;
            case Source::SystemFile: {
                for (int i = 1; i <= 6; ++i)
                    expectedRows << rowOf(i);
                const QString system = g.SystemsFolder + QStringLiteral("Lotto 649_12No_ToHit_3.dvk");
                ASSERT_TRUE(WriteSystemFile(system, AbbrSystemFileHeader({}, TSmallIntArray{1, 2, 3}, 3, 4), 6,
                                            [&](qint64 i) { return expectedRows[int(i)]; }));
                prompt.expectOpenFile(system);
                break;
            }
            case Source::StoredSystem:
                tab.TicketPanel1()->SetPicks({1, 2});
                tab.TicketPanel1()->SetVarPicks({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
                // W is not allowed below G, so a first W could be changed by the G that stood
                // there before. Setting W again after G leaves the wanted pair, 3 and 5.
                tab.SpEdWHit()->setValue(5);
                tab.SpEdGuarHit()->setValue(3);
                tab.SpEdWHit()->setValue(5);
                ASSERT_EQ(tab.lbxDispSetSys()->count(), 2);
                tab.lbxDispSetSys()->setCurrentRow(1);
                // The stored rows hold places in the variable numbers: 5,6,7,8 takes the fifth to
                // the eighth of 11 to 20, which are 15,16,17,18. The standard numbers 01,02 go in
                // front of each row.
                expectedRows = {QStringLiteral("01,02,11,12,13,14"), QStringLiteral("01,02,15,16,17,18"),
                                QStringLiteral("01,02,17,18,19,20")};
                break;
            }

            QSignalSpy ended(&tab, &TAdvancedForm::runFinished);
            bool refusedFirst = false;
            // The dialog is modal and gets its answer while trigger() has not yet returned, so the
            // answer must be in place before the command runs.
            test_support::ModalAnswer<TPrnStatusDlg> answer([&](TPrnStatusDlg& dlg) {
                // Nothing chosen: "Print" says so and starts nothing.
                dlg.PrintBtn->click();
                // The list is tested for being empty before last(), which needs an element. The
                // result is only kept here and checked after the dialog, together with the message
                // texts.
                refusedFirst = !tab.running() && !prompt.messageTexts().isEmpty() &&
                               prompt.messageTexts().last().startsWith(QStringLiteral("The slips cannot be printed: "));
                // "Printer..." offers the PDF file.
                {
                    test_support::PdfPrinterChoice choice(
                        file, c.source == Source::DisplayedRows ? QStringLiteral("printer-choice-printing-status")
                                                                : QString());
                    QTest::mouseClick(dlg.PrinterBtn, Qt::LeftButton);
                    EXPECT_TRUE(choice.answered());
                }
                EXPECT_EQ(dlg.LblPrn->text(),
                          QStringLiteral("Selected Printer: (PDF file ") + QFileInfo(file).fileName() + ")");
                if (c.source == Source::DisplayedRows)
                    ui_checks::checkAndShoot(dlg, QStringLiteral("printing-status-pdf-chosen"));
                dlg.PrintBtn->click();
            });
            tab.command(c.command)->trigger();
            EXPECT_TRUE(answer.answered());
            // A run that ended inside trigger() has already sent its signal, and wait() would use
            // up its whole minute waiting for another.
            if (tab.running()) {
                ASSERT_TRUE(ended.wait(60000));
            }
            ThePrintDialogLinks().startAbbrRun = nullptr;
            EXPECT_TRUE(refusedFirst) << prompt.messageTexts().join('|').toStdString();
        }
        SetSlipPrinter(previousSlips);
        SetSlipPrinterDevice(pdfPrinter);
        // This reason is expected only where Qt lists no printer; elsewhere just the start of the
        // message was checked, in the dialog.
        if (QPrinterInfo::availablePrinterNames().isEmpty()) {
            EXPECT_TRUE(prompt.messageTexts().first().contains(
                QStringLiteral("No printer is installed and no PDF file is chosen.")));
        }
        // The file chosen in the dialog must have reached the device set for this case.
        EXPECT_EQ(fresh.outputFileName(), file);

        // Rounds up to whole slips of four panels: 5 rows give 8 / 4 = 2 pages, 6 rows 9 / 4 = 2
        // and 3 rows 6 / 4 = 1.
        const int pages = (int(expectedRows.size()) + 3) / 4;
        QList<TSmallIntArray> printed;
        ASSERT_TRUE(pdf.readPanels(pages, printed));
        ASSERT_GE(printed.size(), expectedRows.size());
        for (int i = 0; i < expectedRows.size(); ++i)
            EXPECT_EQ(printed[i].toVector(), ParseNumberList(expectedRows[i]).toVector()) << "panel " << i + 1;
        // With four panels a page, three are spare after 5 rows, two after 6 and one after 3; none
        // of them may carry a mark.
        for (qsizetype i = expectedRows.size(); i < printed.size(); ++i)
            EXPECT_TRUE(printed[i].IsEmpty()) << "spare panel " << i + 1;
    }
}
