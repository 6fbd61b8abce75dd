// The features the window hosts, driven through the window: the hits sheet on Performance page 2 and the
// slip-layout window with the printer set-up.
#include "program_window.h"
#include "JobHold.h"
#include "ModalDialogs.h"

#include "common/platform/RegSettings.h"
#include "data/table/TableModel.h"
#include "slipprint/SlipLayout.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/PrintPropertiesForm.h"
#include "common/JobRegistry.h"
#include "wheels/HitReport.h"
#include "wheels/StoredSystems.h"
#include "wheels/ui/AdvancedForm.h"
#include "wheels/ui/FrmReport.h"
#include "wheels/ui/HitsAgainstCombDlg.h"
#include "wheels/ui/HitsChart.h"
#include "wheels/ui/MatchesDlg.h"
#include "mainwindow/ui/gamecommands/GameCommands.h"
#include "mainwindow/ui/performance/SlipLayoutHost.h"
#include "mainwindow/ui/ToolBarPanel.h"

#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <numeric>

using namespace program_window;
using test_support::onModal;

namespace {
class HostedFeatures_ : public ProgramWindow {
protected:
    THitsAgainstCombDlg* hits() const { return hosted.hits; }

    void clickWinning(int number)
    {
        TTicketPanel* board = hits()->TicketPanel4();
        QTest::mouseClick(board, Qt::LeftButton, {}, board->ButtonRect(board->ButtonOfNumber(number), board->size()).center());
    }

    // The HIT texts of the checked table, row by row.
    QStringList hitTexts() const
    {
        Table* t = hits()->CheckedTable();
        QStringList out;
        const int hit = t->FieldIndex(QStringLiteral("HIT"));
        for (int r = 0; r < t->RecordCount(); ++r)
            out << t->DisplayTextAt(r, hit);
        return out;
    }

};
using HostedHits = HostedFeatures_;
using HostedReports = HostedFeatures_;
using HostedSlipLayout = HostedFeatures_;
using HostedAbbreviated = HostedFeatures_;
}

TEST_F(HostedHits, CheckingARunSystemFillsHitAndTheBarsCountEveryRow)
{
    QTabWidget* pages = form->PageControl2();
    ASSERT_EQ(pages->indexOf(hits()), 2);   // page 2 of the design
    EXPECT_EQ(pages->tabText(2), QStringLiteral("Hits Against Combinations "));

    open(QStringLiteral("Lotto 6"));
    form->command(Cmd::mnModePerformance)->trigger();
    // Nothing to check before a run.
    EXPECT_FALSE(command(Cmd::mnCheckNumbers1)->isEnabled());
    pick(numbers({5, 17}), range(20, 29));
    runToEnd();
    EXPECT_EQ(module->TblComb->RecordCount(), 210);
    EXPECT_TRUE(shownMenus().contains(QStringLiteral("mnPerformance")));
    EXPECT_FALSE(shownMenus().contains(QStringLiteral("mnHitsMainMenu")));

    ASSERT_TRUE(command(Cmd::mnCheckNumbers1)->isEnabled());
    command(Cmd::mnCheckNumbers1)->trigger();
    ASSERT_EQ(pages->currentWidget(), hits());
    EXPECT_TRUE(form->HitsTabActive());
    EXPECT_TRUE(command(Cmd::mnHitsComb)->isChecked());
    EXPECT_EQ(hits()->checkedSource(), THitsAgainstCombDlg::Source::Complete);
    EXPECT_EQ(hits()->CheckedTable(), module->TblComb);
    // The sheet's menu stands in for the Performance menu on its page only.
    EXPECT_TRUE(shownMenus().contains(QStringLiteral("mnHitsMainMenu")));
    EXPECT_FALSE(shownMenus().contains(QStringLiteral("mnPerformance")));
    // The grid shows the HIT column of the system.
    auto* model = qobject_cast<TableModel*>(hits()->MemoHits()->model());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->rowCount(), 210);
    EXPECT_TRUE(module->TblComb->FieldByName(QStringLiteral("HIT")).Visible());

    // Six winning numbers clicked on the sheet's board: four from the system's numbers and two others.
    for (int v : {5, 17, 20, 21, 40, 44})
        clickWinning(v);
    ASSERT_EQ(hits()->TicketPanel4()->Picks().Count(), 6);
    const QStringList texts = hitTexts();
    ASSERT_EQ(texts.size(), 210);
    // Every row holds 05 and 17; with 20 and 21 too it has 4 hits (C(8, 2) rows), with one of them 3
    // (2 x C(8, 3)), with neither 2 (C(8, 4)). HIT names the rows that meet the criterion (more than 3).
    EXPECT_EQ(texts.count(QStringLiteral("4")), 28);
    EXPECT_EQ(texts.count(QString()), 210 - 28);
    const std::vector<double> bars = hits()->chart()->values();
    EXPECT_EQ(std::accumulate(bars.begin(), bars.end(), 0.0), 210.0);
    ASSERT_GE(bars.size(), 5u);
    EXPECT_EQ(bars[2], 70.0);
    EXPECT_EQ(bars[3], 112.0);
    EXPECT_EQ(bars[4], 28.0);

    // Back on the complete/partial page: the Performance menu again, HIT hidden there.
    form->command(Cmd::mnComplete)->trigger();
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(shownMenus().contains(QStringLiteral("mnPerformance")));
    EXPECT_FALSE(shownMenus().contains(QStringLiteral("mnHitsMainMenu")));
    EXPECT_FALSE(module->TblComb->FieldByName(QStringLiteral("HIT")).Visible());
    // A double click on the system's grid leads back, as the sub-mode item does.
    QTableView* memo = sheet()->CombMemo();
    const QPoint row = memo->visualRect(memo->model()->index(0, 0)).center();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(pages->currentWidget(), hits());
    form->command(Cmd::mnComplete)->trigger();
    form->command(Cmd::mnHitsComb)->trigger();
    EXPECT_EQ(pages->currentWidget(), hits());
    // Another mode shows its own menu only.
    form->command(Cmd::mnModeAnalysis)->trigger();
    EXPECT_FALSE(shownMenus().contains(QStringLiteral("mnHitsMainMenu")));
    EXPECT_TRUE(shownMenus().contains(QStringLiteral("mnAnalysis")));
    form->command(Cmd::mnModePerformance)->trigger();
    EXPECT_TRUE(shownMenus().contains(QStringLiteral("mnHitsMainMenu")));
}

TEST_F(HostedHits, TheSheetFollowsTheGameAndTheCriteriaDialogItsSettings)
{
    // No game: nothing to pick on, the criteria refused with a message.
    EXPECT_FALSE(hits()->TicketPanel4()->isVisibleTo(hits()));
    TMatchesDlg* criteria = hosted.criteria;
    ASSERT_NE(criteria, nullptr);
    EXPECT_EQ(criteria->parent(), form.get());

    RegSettings().WriteInteger({QStringLiteral("Lotto 6")}, QStringLiteral("Match"), 4);
    open(QStringLiteral("Lotto 6"));
    EXPECT_TRUE(hits()->TicketPanel4()->isVisibleTo(hits()));
    EXPECT_EQ(hits()->TicketPanel4()->MaxSelected(), 6);
    // The game's stored criteria reach the dialog.
    EXPECT_EQ(criteria->UpDown1()->value(), 4);

    onModal<TMatchesDlg>([](TMatchesDlg& d) { d.reject(); });
    command(Cmd::mnSearchOptions)->trigger();
    EXPECT_TRUE(prompt.messages().empty());

    // The view options reach the sheet's board.
    command(Cmd::MnFlatNumPnls)->setChecked(false);
    command(Cmd::MnFlatNumPnls)->trigger();
    EXPECT_TRUE(hits()->TicketPanel4()->FlatButtons());

    // Another game: the board takes its shape, the grid lets go of the old table first.
    open(QStringLiteral("Pick 3"));
    EXPECT_TRUE(hits()->TicketPanel4()->IsP34Panel());
    EXPECT_EQ(hits()->TicketPanel4()->Columns(), 3);
}

TEST_F(HostedSlipLayout, TheItemShowsTheWindowWithAGameOpenOnly)
{
    QAction* item = command(Cmd::TicketPrintingSetup1);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(IsPending(item));
    ASSERT_NE(SlipLayoutWindow(), nullptr);
    EXPECT_EQ(SlipLayoutWindow()->parent(), form.get());

    open(QStringLiteral("Lotto 6"));
    EXPECT_TRUE(item->isEnabled());
    QString caption;
    // A game never measured: the window says so and fills itself from the definition.
    onModal<TPrintPropertiesForm>([&caption](TPrintPropertiesForm& w) {
        caption = w.windowTitle();
        w.reject();
    });
    item->trigger();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Ticket Printing Properties - Lotto 6 - "))) << caption.toStdString();
    EXPECT_TRUE(prompt.messageTexts().join('\n').contains(QStringLiteral("There are no saved values for this game")))
        << prompt.messageTexts().join('\n').toStdString();
}

TEST_F(HostedSlipLayout, TheLayoutWindowsPrinterButtonAndThePrinterItemShareOneSetUp)
{
    int asked = 0;
    form->gameCommands()->printerSetupDialog = [&asked](QPrinter&) {
        ++asked;
        return true;
    };
    open(QStringLiteral("Lotto 6"));
    ASSERT_TRUE(ThePrintDialogLinks().printerSetup);
    command(Cmd::MnPrinterSetup)->trigger();
    EXPECT_EQ(asked, 1);
    ThePrintDialogLinks().printerSetup();
    EXPECT_EQ(asked, 2);
    // The game's printer section follows the chosen printer.
    EXPECT_FALSE(PrinterSection.isEmpty());
}

// The report from the hits sheet to the report sheet (page 3), and a close of the program while it runs.
TEST_F(HostedReports, TheReportShowsOnPageThreeAndClosingMidRunAsksAndStopsIt)
{
    QTabWidget* pages = form->PageControl2();
    ASSERT_NE(hosted.reports, nullptr);
    EXPECT_EQ(pages->indexOf(hosted.reports), 3);
    EXPECT_EQ(pages->tabText(3), QStringLiteral("Hits Reports"));

    open(QStringLiteral("Lotto 6"));
    form->command(Cmd::mnModePerformance)->trigger();
    pick(numbers({5, 17}), range(20, 29));
    runToEnd();
    command(Cmd::mnCheckNumbers1)->trigger();
    ASSERT_EQ(pages->currentWidget(), hits());

    hits()->command(HitsCmd::tbRunReport)->trigger();
    ASSERT_TRUE(test_support::waitFor([this] { return !hits()->reportRunning(); }));
    hits()->command(HitsCmd::tbShowRep)->trigger();
    EXPECT_EQ(pages->currentWidget(), hosted.reports);
    EXPECT_TRUE(shownMenus().contains(QStringLiteral("mnReportMainMenu")));
    EXPECT_FALSE(shownMenus().contains(QStringLiteral("mnHitsMainMenu")));
    ASSERT_TRUE(module->TblReport->Active());
    EXPECT_EQ(module->TblReport->RecordCount(), 31);
    EXPECT_TRUE(hosted.reports->systemText().contains(QStringLiteral("Checked against the last 30 draw")));

    // Closing mid-run asks; No keeps the window and the run, Yes stops the run and the window closes.
    form->command(Cmd::mnHitsComb)->trigger();
    test_support::HoldJobAtStart hold([this] { return hits()->reportRun(); });
    hits()->RunReportClick();
    ASSERT_TRUE(hold.waitHeld());
    ASSERT_TRUE(hits()->reportRunning());
    prompt.expectAsk(QStringLiteral("Hits of Combinations against the draws are running! Cancel ?"), mbNo);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(hits()->reportRunning());
    prompt.expectAsk(QStringLiteral("Hits of Combinations against the draws are running! Cancel ?"), mbYes);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::HitReport));
    EXPECT_TRUE(hits()->reportRun()->wasCancelled());
}

// A hit report holds the window's long-job commands from its start to its end, as the thorough analysis does, and
// Update, Rename and Delete Game with them; Check Hits of either system leaves the report's system bound, and File >
// Open asks before it ends the report.
TEST_F(HostedReports, AReportHoldsTheLongJobCommandsAndOpenAsksBeforeEndingIt)
{
    open(QStringLiteral("Lotto 6"));
    form->command(Cmd::mnModePerformance)->trigger();
    pick(numbers({5, 17}), range(20, 29));
    runToEnd();
    ASSERT_TRUE(module->AppendCombination(*module->TblAbbr, QStringLiteral("01,02,03,04,05,06"), QString()));
    hosted.abbreviated->AdvMemoChange();
    command(Cmd::mnCheckNumbers1)->trigger();
    ASSERT_EQ(form->PageControl2()->currentWidget(), hits());
    const Cmd held[] = {Cmd::File1,   Cmd::View1,              Cmd::MnResetPairs,        Cmd::tbPair,
                        Cmd::tbAnyPair, Cmd::tbThoroughAnalysis, Cmd::mnThoroughAnalysis, Cmd::UpdateGame1,
                        Cmd::MnRename,  Cmd::Delete1};
    for (Cmd id : held)
        ASSERT_TRUE(command(id)->isEnabled()) << CommandName(id).toStdString();
    QWidget* completeBar = form->performancePage()->toolBar();
    ASSERT_TRUE(completeBar->isEnabled());

    auto hold = std::make_unique<test_support::HoldJobAtStart>([this] { return hits()->reportRun(); });
    hits()->RunReportClick();
    ASSERT_TRUE(hold->waitHeld());
    hold.reset();
    ASSERT_TRUE(hits()->reportRunning());
    for (Cmd id : held)
        EXPECT_FALSE(command(id)->isEnabled()) << CommandName(id).toStdString();
    EXPECT_FALSE(completeBar->isEnabled());
    EXPECT_FALSE(button(Cmd::CombButton)->isEnabled());
    // The report's own commands stay: it can be stopped.
    EXPECT_TRUE(hits()->command(HitsCmd::tbRunReport)->isEnabled());

    hosted.abbreviated->command(AbbrCmd::mnCheckHits)->trigger();
    EXPECT_EQ(form->PageControl2()->currentWidget(), hits());
    EXPECT_EQ(hits()->checkedSource(), THitsAgainstCombDlg::Source::Complete);
    EXPECT_EQ(hits()->CheckedTable(), module->TblComb);

    prompt.expectAsk(QStringLiteral("Hits of Combinations against the draws are running! Cancel ?"), mbNo);
    command(Cmd::Open1)->trigger();
    EXPECT_TRUE(hits()->reportRunning());
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("Lotto 6"));

    prompt.expectAsk(QStringLiteral("Hits of Combinations against the draws are running! Cancel ?"), mbYes);
    prompt.expectOpenFile(QString());   // the open dialog, cancelled
    command(Cmd::Open1)->trigger();
    EXPECT_FALSE(hits()->reportRunning());
    EXPECT_TRUE(hits()->reportRun()->wasCancelled());
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("Lotto 6"));
    for (Cmd id : held)
        EXPECT_TRUE(command(id)->isEnabled()) << CommandName(id).toStdString();
    EXPECT_TRUE(completeBar->isEnabled());

    // A report run to its end gives them back too.
    hits()->RunReportClick();
    ASSERT_TRUE(hits()->reportRunning());
    EXPECT_FALSE(command(Cmd::File1)->isEnabled());
    ASSERT_TRUE(test_support::waitFor([this] { return !hits()->reportRunning(); }));
    for (Cmd id : held)
        EXPECT_TRUE(command(id)->isEnabled()) << CommandName(id).toStdString();

    prompt.expectAsk(QStringLiteral("The Abbreviated Systems tab holds 1 row that was never saved."), mbNo);
    EXPECT_TRUE(form->close());
}

// The locks follow the jobs listed, whichever ends first: a report ending during the thorough analysis leaves
// the analysis's lock, and the analysis's own command (its Stop) is held only while a report runs.
TEST_F(ProgramWindow, TheLongJobLocksFollowTheJobRegistry)
{
    open(QStringLiteral("Lotto 6"));
    JobRegistry& jobs = JobRegistry::instance();
    ASSERT_TRUE(command(Cmd::File1)->isEnabled());
    const int analysis = jobs.add(JobRegistry::Kind::ThoroughAnalysis, QStringLiteral("test analysis"), [] {});
    EXPECT_FALSE(command(Cmd::File1)->isEnabled());
    EXPECT_TRUE(command(Cmd::tbThoroughAnalysis)->isEnabled());
    const int report = jobs.add(JobRegistry::Kind::HitReport, QStringLiteral("test report"), [] {});
    EXPECT_FALSE(command(Cmd::tbThoroughAnalysis)->isEnabled());
    jobs.finish(report);
    EXPECT_FALSE(command(Cmd::File1)->isEnabled());
    EXPECT_TRUE(command(Cmd::tbThoroughAnalysis)->isEnabled());
    // Another kind of job changes nothing of them.
    jobs.finish(jobs.add(JobRegistry::Kind::Other, QStringLiteral("test other"), [] {}));
    EXPECT_FALSE(command(Cmd::File1)->isEnabled());
    jobs.finish(analysis);
    EXPECT_TRUE(command(Cmd::File1)->isEnabled());
    EXPECT_TRUE(command(Cmd::tbPair)->isEnabled());
}

// The abbreviated tab on Performance page 1: its menu, a run whose rows the hits tab checks, and one generator at
// a time.
TEST_F(HostedAbbreviated, TheTabRunsChecksItsRowsAndTakesTurnsWithTheCompleteSystems)
{
    TAdvancedForm* abbr = hosted.abbreviated;
    ASSERT_NE(abbr, nullptr);
    QTabWidget* pages = form->PageControl2();
    EXPECT_EQ(pages->indexOf(abbr), 1);
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Abbreviated Systems"));

    open(QStringLiteral("Lotto 6"));
    form->command(Cmd::mnModePerformance)->trigger();
    command(Cmd::mnAbbrev)->trigger();
    ASSERT_EQ(pages->currentWidget(), abbr);
    EXPECT_TRUE(shownMenus().contains(QStringLiteral("mnAbbrevSystems")));
    EXPECT_FALSE(shownMenus().contains(QStringLiteral("mnPerformance")));

    abbr->TicketPanel1()->ClearPanel();
    abbr->TicketPanel1()->SetVarPicks(range(1, 10));
    abbr->SpEdGuarHit()->setValue(3);
    abbr->SpEdWHit()->setValue(4);
    QSignalSpy ended(abbr, &TAdvancedForm::runFinished);
    abbr->command(AbbrCmd::RunBtn)->trigger();
    if (abbr->running()) {
        ASSERT_TRUE(ended.wait(20000));
    }
    EXPECT_EQ(module->TblAbbr->RecordCount(), 14);

    abbr->command(AbbrCmd::mnCheckHits)->trigger();
    ASSERT_EQ(pages->currentWidget(), hits());
    EXPECT_EQ(hits()->checkedSource(), THitsAgainstCombDlg::Source::Abbreviated);
    EXPECT_EQ(hits()->CheckedTable(), module->TblAbbr);

    // While an abbreviated job runs the complete/partial Run refuses, with a message.
    ScriptedPrompt prompt;
    const int job = JobRegistry::instance().add(JobRegistry::Kind::Abbreviated, QStringLiteral("test"), [] {});
    pages->setCurrentIndex(0);
    pick(numbers({5, 17}), range(20, 29));
    command(Cmd::CombButton)->trigger();
    JobRegistry::instance().finish(job);
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
    EXPECT_EQ(module->TblComb->RecordCount(), 0);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("abbreviated system")));

    // The searched rows were never saved: closing asks about them.
    prompt.expectAsk(QStringLiteral("The Abbreviated Systems tab holds 14 rows that were never saved."), mbNo);
    EXPECT_TRUE(form->close());
}

// The program as it starts: no command waits for a feature any more. Every command but the menus and the items
// that by design run none has its handler.
TEST_F(ProgramWindow, EveryCommandOfTheProgramHasItsHandler)
{
    for (int i = 0; i < CommandCount; ++i) {
        const Cmd id = static_cast<Cmd>(i);
        QAction* a = form->command(id);
        ASSERT_NE(a, nullptr);
        if (a->menu() || a->property(NoCommandProperty).toBool())
            continue;
        EXPECT_FALSE(IsPending(a)) << CommandName(id).toStdString();
        EXPECT_TRUE(form->hasHandler(id)) << CommandName(id).toStdString();
    }
}

// The library that comes with the program reaches the tab: start-up copies it into Combs/ and the tab offers
// its wheels for the numbers and guarantee chosen, the smallest first; taking one fills TblAbbr with it.
TEST_F(HostedAbbreviated, TheShippedLibraryOffersItsWheels)
{
    ASSERT_TRUE(QFileInfo::exists(StoredSystemsFile())) << StoredSystemsFile().toStdString();
    TAdvancedForm* abbr = hosted.abbreviated;
    open(QStringLiteral("Lotto 6"));
    form->command(Cmd::mnModePerformance)->trigger();
    command(Cmd::mnAbbrev)->trigger();
    abbr->TicketPanel1()->ClearPanel();
    abbr->TicketPanel1()->SetVarPicks(range(1, 12));
    abbr->SpEdGuarHit()->setValue(3);
    abbr->SpEdWHit()->setValue(3);
    ASSERT_EQ(abbr->SpEdGuarHit()->value(), 3);
    ASSERT_EQ(abbr->SpEdWHit()->value(), 3);
    QListWidget* list = abbr->lbxDispSetSys();
    ASSERT_GE(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Calculate System"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("15 Combinations"));
    list->setCurrentRow(1);
    QSignalSpy ended(abbr, &TAdvancedForm::runFinished);
    abbr->command(AbbrCmd::RunBtn)->trigger();
    if (abbr->running()) {
        ASSERT_TRUE(ended.wait(20000));
    }
    EXPECT_EQ(module->TblAbbr->RecordCount(), 15);
    prompt.expectAsk(QStringLiteral("The Abbreviated Systems tab holds 15 rows that were never saved."), mbNo);
    EXPECT_TRUE(form->close());
}
