// Every dialog as the program opens it, through its commands over the whole window: checked at the size it
// opened with (ModalDialogs.h), its picture kept as "opened-<class>-<platform>-<screen>.png". CTest runs these
// offscreen and on a real X server at 1024 x 768 and 800 x 600.
#include "program_window.h"

#include "EventLoopWait.h"
#include "ModalDialogs.h"
#include "OpenedWindows.h"
#include "analysis/ui/AskRefreshDlg.h"
#include "analysis/ui/FrmTopMax.h"
#include "data/ui/DatasetEdits.h"
#include "data/ui/ImportDrawsForm.h"
#include "data/ui/NewGameForm.h"
#include "data/ui/PrintDlg.h"
#include "mainwindow/ui/OptionsMenu.h"
#include "panels/ui/TopNumbersDlg.h"
#include "slipprint/SlipRun.h"
#include "slipprint/ui/OKPrintChoiceDlg.h"
#include "slipprint/ui/PrintBoxesToSkip.h"
#include "slipprint/ui/PrintPropertiesForm.h"
#include "slipprint/ui/PrnStatusDlg.h"
#include "slipprint/ui/TicketSlipPrinter.h"
#include "wheels/ui/AdvancedForm.h"
#include "wheels/ui/DlgSysFilter.h"
#include "wheels/ui/FrmMulSysNumSet.h"
#include "wheels/ui/FrmMulSystem.h"
#include "wheels/ui/FrmPBSetup.h"
#include "wheels/ui/GroupGridWidget.h"
#include "wheels/ui/ImportNumbersDlg.h"
#include "wheels/ui/ReplacerDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTableView>

using namespace program_window;
using test_support::ModalAnswer;

namespace {

// The fixture games and a Powerball game (five of 69 and a Powerball of 1 to 26).
class DialogsAsOpened : public ProgramWindow {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        writeGames();
        fixture::GameDef lotto{.name = QStringLiteral("Lotto 6")};
        fixture::GameDef power{.name = QStringLiteral("Powerball"), .maxNumber = 69, .selection = 5, .numsDrawn = 5,
                               .bonus = 1, .panelRows = 10, .panelCols = 7, .bonusIsPB = true, .pbMaxValue = 26};
        fixture::WriteGamesTable(fixture::GamesFile(), {lotto, power});
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Powerball")), 5, 1, 12, 69);
        build();
    }

    // Runs `open` (a command of the program), expecting the modal dialog T, which `act` answers (Escape when
    // none is given).
    template <class T>
    void expectDialog(const std::function<void()>& open, std::function<void(T&)> act = {})
    {
        ModalAnswer<T> answer([&act](T& d) {
            if (act)
                act(d);
            else
                static_cast<QDialog&>(d).reject();
        });
        open();
        EXPECT_TRUE(answer.answered()) << T::staticMetaObject.className();
    }

    // The abbreviated sheet with a system of ten numbers, 3 if 4.
    TAdvancedForm* abbreviatedWithRows()
    {
        TAdvancedForm* tab = hosted.abbreviated;
        showPerformanceSheet(tab);
        tab->TicketPanel1()->ClearPicks();
        tab->TicketPanel1()->SetVarPicks(range(1, 10));
        tab->SpEdWHit()->setValue(4);
        tab->SpEdGuarHit()->setValue(3);
        QSignalSpy ended(tab, &TAdvancedForm::runFinished);
        tab->command(AbbrCmd::RunBtn)->trigger();
        if (tab->running()) {
            EXPECT_TRUE(ended.wait(20000));
        }
        EXPECT_GT(DataModule2->TblAbbr->RecordCount(), 0);
        return tab;
    }
};

}   // namespace

// New Game opens with every label and both "0" and "1" of the lowest number whole, also once a Powerball bonus
// shows its panel (its own "0" and "1" of the lowest value), and shows every control's hint on one line, the
// longest shortened; Cancel closes it.
TEST_F(DialogsAsOpened, NewGameAndItsPowerballPanel)
{
    expectDialog<TNewGameForm>([this] { command(Cmd::New1)->trigger(); }, [](TNewGameForm& d) {
        d.BonusMEdit->setValue(1);
        d.cboxPBBonus->setChecked(true);
        QTest::qWait(20);
        ASSERT_TRUE(d.pnlPB->isVisible());
        ui_checks::expectReadable(d, {}, "New Game with its Powerball panel");
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (w->statusTip().isEmpty())
                continue;
            QStatusTipEvent hint(w->statusTip());
            QApplication::sendEvent(&d, &hint);
            ui_checks::expectReadable(*d.StatusBar1, {}, w->statusTip().toStdString());
        }
        EXPECT_TRUE(d.rdoPBZero->isVisible() && d.rdoPBOne->isVisible());
        opened_windows::savePicture(d, QStringLiteral("opened-TNewGameForm-powerball-%1.png")
                                           .arg(opened_windows::screenTag()));
        QTest::mouseClick(d.CancelButton, Qt::LeftButton);
    });
}

// The options of the Options menu and the analysis: refresh, top graphs, the top numbers for the board.
TEST_F(DialogsAsOpened, OptionDialogs)
{
    open(QStringLiteral("Lotto 6"));
    expectDialog<TAskRefreshDlg>([this] { command(Cmd::mnRefreshOptions)->trigger(); });
    expectDialog<TFrmTopMax>([this] { command(Cmd::TopGraphsMaxNumbers1)->trigger(); });
    showMode(1);
    expectDialog<TDlgGetTopNums>([this] { command(Cmd::mnGetTopNums)->trigger(); }, [](TDlgGetTopNums& d) {
        // Each top list's line shows whole.
        auto* lines = d.findChild<QListWidget*>(QStringLiteral("CheckListBox1"));
        ASSERT_TRUE(lines);
        EXPECT_GE(lines->viewport()->width(), lines->sizeHintForColumn(0));
        d.reject();
    });
}

// Printer Setup, the listing's print box and the print dialog after it, the print preview of the draws.
TEST_F(DialogsAsOpened, PrintDialogs)
{
    open(QStringLiteral("Lotto 6"));
    // Printing to a PDF file is among its printers, also where the machine has none.
    expectDialog<QPrintDialog>([this] { command(Cmd::MnPrinterSetup)->trigger(); }, [](QPrintDialog& d) {
        EXPECT_TRUE(d.testOption(QAbstractPrintDialog::PrintToFile));
        auto* printers = d.findChild<QComboBox*>();
        ASSERT_TRUE(printers);
        EXPECT_GE(printers->findText(QStringLiteral("PDF"), Qt::MatchContains), 0);
        d.reject();
    });

    pick(numbers({5, 17}), range(20, 26));
    runToEnd();
    showMode(1);
    expectDialog<TPrintDlgFrm>([this] { command(Cmd::mnPrintGrid)->trigger(); }, [](TPrintDlgFrm& d) {
        test_support::onModal<QPrintDialog>([](QPrintDialog& print) { print.reject(); });
        QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    });

    showMode(3);
    expectDialog<QPrintPreviewDialog>([this] { command(Cmd::mnPreviewDM)->trigger(); });
}

// Import draws, with its help line on how dates are written; the rows to delete or edit.
TEST_F(DialogsAsOpened, DrawDialogs)
{
    open(QStringLiteral("Lotto 6"));
    showMode(3);
    expectDialog<TfrmImportDraws>([this] { command(Cmd::mnImportDrawsFile)->trigger(); });
    expectDialog<TFrmDatasetEdits>([this] { command(Cmd::mnEditRows1)->trigger(); });
}

// The abbreviated sheet's dialogs over a system: Filtering Options (its group grid with all five groups),
// replacing and importing numbers, the printing status.
TEST_F(DialogsAsOpened, AbbreviatedSheetDialogs)
{
    open(QStringLiteral("Lotto 6"));
    TAdvancedForm* tab = abbreviatedWithRows();
    expectDialog<TDlgSysFilter>([tab] { tab->command(AbbrCmd::mnFilterNumbers)->trigger(); }, [](TDlgSysFilter& d) {
        d.cboxUseGroups->setChecked(true);
        EXPECT_EQ(d.sGridGroups->columnCount(), 5);
        ui_checks::expectReadable(d, {}, "Filtering Options with its groups on");
        d.CancelBtn->click();
    });
    expectDialog<TfrmReplacer>([tab] { tab->command(AbbrCmd::mnReplaceNumbers)->trigger(); });
    expectDialog<TfrmImportNumbers>([tab] { tab->command(AbbrCmd::mnImportNumbers)->trigger(); });
    expectDialog<TPrnStatusDlg>([tab] { tab->command(AbbrCmd::tbPrintDispNum)->trigger(); });
    prompt.expectAsk(QStringLiteral("The Abbreviated Systems tab holds 14 rows that were never saved."), mbNo);
    EXPECT_TRUE(form->close());
}

// The multi-system window and the dialogs it opens: its customised number set and its filter. Opened again over
// the rows it made, it still fits the screen's free area and shows every column of its grid.
TEST_F(DialogsAsOpened, MultiSystemDialogs)
{
    open(QStringLiteral("Lotto 6"));
    expectDialog<TFrmMulSystem>([this] { command(Cmd::mnMultiSystem)->trigger(); }, [this](TFrmMulSystem& w) {
        expectDialog<TFrmMulSysNumSet>([&w] { w.command(MulSysCmd::mnNumberSet)->trigger(); });
        w.SpEdAmount->setValue(5);
        w.btnRandom->click();
        ASSERT_TRUE(test_support::waitFor([&w] { return !w.JobRunning(); }));
        expectDialog<TDlgSysFilter>([&w] { w.command(MulSysCmd::mnFilterTbl)->trigger(); });
        w.btnClose->click();
    });
    module->LineNumbersVisible = true;
    expectDialog<TFrmMulSystem>([this] { command(Cmd::mnMultiSystem)->trigger(); }, [](TFrmMulSystem& w) {
        QTest::qWait(20);
        const QTableView& grid = *w.MemMulSys;
        ASSERT_EQ(grid.model()->rowCount(), 5);
        int right = 0;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            right = std::max(right, grid.columnViewportPosition(c) + grid.columnWidth(c));
        EXPECT_LE(right, grid.viewport()->width()) << "a column is behind the scroll bar";
        w.btnClose->click();
    });
    prompt.expectAsk(QStringLiteral("The Multi System Selection holds 5 rows that were never saved."), mbNo);
    EXPECT_TRUE(form->close());
}

// The Powerball pool of a game whose Powerball runs from 1 to 26: every number of the pool whole and
// clickable.
TEST_F(DialogsAsOpened, PowerballPool)
{
    open(QStringLiteral("Powerball"));
    ASSERT_TRUE(command(Cmd::mnPBOptions)->isEnabled());
    expectDialog<TFrmPBSetup>([this] { command(Cmd::mnPBOptions)->trigger(); });
}

// The slip layout window and its list of boxes to skip.
TEST_F(DialogsAsOpened, SlipLayoutDialogs)
{
    open(QStringLiteral("Lotto 6"));
    expectDialog<TPrintPropertiesForm>([this] { command(Cmd::TicketPrintingSetup1)->trigger(); },
                                       [this](TPrintPropertiesForm& w) {
                                           expectDialog<TfrmPrintBoxesToSkip>([&w] { w.btnBoxesToSkip->click(); });
                                           w.reject();
                                       });
}

// The question before every slip but the first, over the program's window as the program's start-up links it.
TEST_F(DialogsAsOpened, TheSlipQuestion)
{
    open(QStringLiteral("Lotto 6"));
    TicketSlipPrinter slips(form.get());
    LinkContinuousFeed(*form, slips.choiceDialog());
    SlipRun run;
    run.start(ShapeOf(CurrentGame), 5);
    run.SlipPanelsPrinted = 5;
    run.SlipPanelsTotal = 12;
    expectDialog<TOKPrintChoiceDlgFrm>([&] { EXPECT_TRUE(slips.AskNextSlip(run)); },
                                       [](TOKPrintChoiceDlgFrm& d) { d.OKButton->click(); });
}
