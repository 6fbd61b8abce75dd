// The multi-system window and its dialogs (Powerball pool, number set, paper print options), driven offscreen.
#include "../../analysis/AnalysisFixtures.h"
#include "MulSystemFixture.h"
#include "ModalDialogs.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"

#include "analysis/DrawStatistics.h"
#include "analysis/NumberGroups.h"
#include "common/DrawWording.h"
#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/DataModule.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/ui/PrnOptionsDlg.h"
#include "wheels/MulSystem.h"
#include "wheels/GeneratorRun.h"
#include "wheels/MulSystemRun.h"
#include "wheels/MulSystemSettings.h"
#include "wheels/ui/DlgSysFilter.h"
#include "wheels/ui/FrmMulSysNumSet.h"
#include "wheels/ui/FrmMulSystem.h"
#include "wheels/ui/FrmPBSetup.h"
#include "wheels/ui/GroupGridWidget.h"

#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <set>

using test_support::ModalAnswer;
using wheels_test::column;

namespace {

// Works the window as a user would, setting k and the amount, picking numbers, starting and
// cancelling jobs and closing, and reads the results from the table, the labels and the scripted
// prompt. Generator jobs go on in the event loop after the click returns, so a test either waits
// for the end or cancels through `cancelJob()`. Modal dialogs block in `exec()`, so what is to be
// done in them is set up beforehand in a ModalAnswer. Several tests change the global game, and
// the fixture sets the values it names afresh before each test.
class MulSystemWindow : public MulSystemFixture {
protected:
    // Presses Cancel (answered Yes) on the running job and waits for its end.
    void cancelJob()
    {
        // Fails here if the job has already ended by itself, which would leave the queued answer
        // for some later question.
        ASSERT_TRUE(window->JobRunning());
        prompt.expectAsk(QStringLiteral("Generating of systems in progress! Cancel?"), mbYes);
        window->btnCancel->click();
        // Yes only asks the job to stop; the table and the buttons are ready to be checked once it
        // has ended.
        ASSERT_TRUE(finished(*window));
    }
};

}   // namespace

// Limits follow the 6-of-49 game: k goes no higher than 49, and the amount no higher than the
// number of different combinations of that size.
TEST_F(MulSystemWindow, KAndTheAmountAreLoweredAsTheGameAllows)
{
    TFrmMulSystem& w = open(6);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Multi System Selection for [Lotto 6]"));
    w.SpEdSelect->setValue(60);
    EXPECT_EQ(w.SpEdSelect->value(), 49);
    EXPECT_EQ(prompt.beeps(), 1);
    w.SpEdSelect->setValue(48);
    w.SpEdAmount->setValue(100);   // C(49, 48) = 49
    EXPECT_EQ(w.SpEdAmount->value(), 49);
    EXPECT_EQ(prompt.messageTexts().last(),
              QStringLiteral("For the system selected the amount generated can not be more than 49"));
    // There is one way to take 49 of 49 numbers, so the amount falls from 49 to 1 through the
    // change of k alone.
    w.SpEdSelect->setValue(49);
    EXPECT_EQ(w.SpEdAmount->value(), 1);
    // k = 0: nothing to generate.
    w.SpEdSelect->setValue(0);
    EXPECT_FALSE(w.btnRandom->isEnabled());
    EXPECT_FALSE(w.btnRunVorn->isEnabled());
    EXPECT_FALSE(w.btnRunMultWheel->isEnabled());
}

// Rows that were saved: the change of k asks whether to clear them; No keeps the rows and the old k.
TEST_F(MulSystemWindow, AKChangeOverSavedRowsAnsweredNoKeepsBoth)
{
    TFrmMulSystem& w = open(3);
    // As many picks as k make a row at once, with no button pressed.
    w.TPnlMulSys->SetPicks(TSmallIntArray{4, 9, 16});
    ASSERT_EQ(w.mulTable().MulCombinationCount(), 1);
    prompt.expectSaveFile(TestEnv::home() + QStringLiteral("MultiSystems/Lotto 6_three"));
    // After this save the question about clearing is the plain one, without the offer to save.
    w.btnSave->click();
    prompt.expectAsk(QStringLiteral("This will clear all systems !\r\nOnly one system type at a time.  Proceed ?"),
                     mbNo);
    // No comes back as the old value in the spin box: 4 was set, 3 is read.
    w.SpEdSelect->setValue(4);
    EXPECT_EQ(w.SpEdSelect->value(), 3);
    EXPECT_EQ(column(table(), QStringLiteral("COMBS")), QStringList{"04,09,16"});
    EXPECT_EQ(w.lblSysCount->text(), QStringLiteral("1 - (3 Number Systems)"));
    prompt.expectAsk(QStringLiteral("This will clear all systems !\r\nOnly one system type at a time.  Proceed ?"),
                     mbYes);
    w.SpEdSelect->setValue(4);
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 0);
    // The column is made to fit the new k: four two-digit numbers and three commas are 11
    // characters.
    EXPECT_EQ(table().FindField(QStringLiteral("COMBS"))->Size(), 11);
}

// Rows that were never saved: the change of k offers to save them first. Cancel keeps the rows and the old k,
// Yes saves them through the window's Save and then clears them, No clears them; a cancelled save dialog keeps.
TEST_F(MulSystemWindow, AKChangeOverRowsNeverSavedOffersToSaveThem)
{
    const QString question = QStringLiteral("The Multi System Selection holds 1 row that was never saved.\r\n"
                                             "This will clear all systems !");
    TFrmMulSystem& w = open(3);
    w.TPnlMulSys->SetPicks(TSmallIntArray{4, 9, 16});
    // Two ways of backing out, Cancel on the question and Yes followed by a cancelled save dialog.
    // Both must leave k at 3 and the row in place, so the second pass starts from the same state
    // as the first.
    for (MsgButton keep : {mbCancel, mbYes}) {
        prompt.expectAsk(question, keep);
        if (keep == mbYes)
            prompt.expectSaveFile(QString());   // the save dialog cancelled
        w.SpEdSelect->setValue(4);
        EXPECT_EQ(w.SpEdSelect->value(), 3);
        EXPECT_EQ(column(table(), QStringLiteral("COMBS")), QStringList{"04,09,16"});
    }
    const QString file = TestEnv::home() + QStringLiteral("MultiSystems/Lotto 6_kept.mvn");
    prompt.expectAsk(question, mbYes);
    prompt.expectSaveFile(file);
    w.SpEdSelect->setValue(4);
    EXPECT_EQ(w.SpEdSelect->value(), 4);
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 0);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Read as raw bytes, so the CRLF line ends and the blank line between header and rows are
    // checked too.
    const QByteArray text = saved.readAll();
    EXPECT_TRUE(text.contains("1 - (3 Number Systems)\r\n\r\n04,09,16\r\n")) << text.constData();

    // k is now 4, so four numbers make the row that the next question is about.
    w.TPnlMulSys->SetPicks(TSmallIntArray{4, 9, 16, 25});
    prompt.expectAsk(QStringLiteral("The Multi System Selection holds 1 row that was never saved."), mbNo);
    w.SpEdSelect->setValue(5);
    EXPECT_EQ(w.SpEdSelect->value(), 5);
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 0);
}

TEST_F(MulSystemWindow, PickedNumbersAddARowAndTheSameAgainAsks)
{
    TFrmMulSystem& w = open(3);
    w.TPnlMulSys->SetPicks(TSmallIntArray{4, 9, 16});
    // The board is emptied once its numbers have become a row, ready for the next ones.
    EXPECT_TRUE(w.TPnlMulSys->Picks().IsEmpty());
    prompt.expectAsk(QStringLiteral("Selected numbers already exist on the list."), mbNo);
    w.TPnlMulSys->SetPicks(TSmallIntArray{4, 9, 16});
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 1);
    // This is a later part of the same question as above; the prompt is given a piece of the text,
    // not the whole.
    prompt.expectAsk(QStringLiteral("Add them anyway?"), mbYes);
    w.TPnlMulSys->SetPicks(TSmallIntArray{4, 9, 16});
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 2);
    // Two standard numbers and three variable ones: a wheel of three.
    w.TPnlMulSys->SetPicks(TSmallIntArray{1, 2});
    // k is 3 and two numbers are fixed, so each row takes one of the three variable numbers, which
    // gives 3 combinations.
    w.TPnlMulSys->SetVarPicks(TSmallIntArray{20, 21, 22});
    EXPECT_EQ(w.pnlTotalCombs->text(), QStringLiteral("3 : Total combinations"));
    EXPECT_TRUE(w.btnRunMultWheel->isEnabled());
    w.btnRunMultWheel->click();
    ASSERT_TRUE(finished(w));
    // The first two rows come from the picks above; the wheel adds its rows after them and the row
    // numbers go on from 3.
    EXPECT_EQ(column(table(), QStringLiteral("COMBS")).mid(2),
              (QStringList{"01,02,20", "01,02,21", "01,02,22"}));
    EXPECT_EQ(column(table(), QStringLiteral("ROW")), (QStringList{"1", "2", "3", "4", "5"}));
}

// Ten numbers give C(10, 3) = 120 rows of three, exactly the amount asked for, so the first run
// must find every one of them. The second has nothing new to add and must still end without a
// cancel.
TEST_F(MulSystemWindow, RandomFillsATenNumberGameAndASecondRunEndsAtOnce)
{
    CurrentGame.MaxNumber = 10;
    // The fixture's groups cover 1 to 49, so they are set again for the smaller range.
    SetCurrentGroupSetup(DefaultGroupSetup(5, 1, 10));
    TFrmMulSystem& w = open(3, 120);
    w.btnRandom->click();
    ASSERT_TRUE(finished(w));
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 120);
    QStringList rows = column(table(), QStringLiteral("COMBS"));
    // 120 rows left after removing repeats means that all 120 are different.
    rows.removeDuplicates();
    EXPECT_EQ(rows.size(), 120);
    EXPECT_FALSE(w.btnCancel->isEnabled());
    w.btnRandom->click();
    ASSERT_TRUE(finished(w));
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 120);
    EXPECT_EQ(w.lblSysCount->text(), QStringLiteral("120 - (3 Number Systems)"));
}

// While a job runs, k, the amount and the commands that change the table wait; Cancel keeps the rows made.
TEST_F(MulSystemWindow, AFilterPassingNothingAddsNothingUntilCancel)
{
    // Six of ten numbers always hold two consecutive ones: a run limit of 2 passes nothing.
    CurrentGame.MaxNumber = 10;
    SetCurrentGroupSetup(DefaultGroupSetup(5, 1, 10));
    TFrmMulSystem& w = open(6);
    // The pairs 1-2, 3-4, 5-6, 7-8 and 9-10 cover the ten numbers, so six of them must include one
    // whole pair. No combination passes, and the job runs until it is cancelled.
    w.filterPanel->cbxRemConsec->setChecked(true);
    w.filterPanel->spEdRemConsec->setValue(2);
    w.btnRandom->click();
    // The handler has returned; the job goes on while the window takes its events.
    test_support::spinFor(50);
    // The whole state is gathered into one value while the job runs, and covers the entry in the
    // job registry as well as the buttons.
    const bool lockedWhileRunning = !w.SpEdSelect->isEnabled() && !w.SpEdAmount->isEnabled() &&
                                    !w.btnClearAll->isEnabled() && !w.btnRandom->isEnabled() &&
                                    !w.btnRunVorn->isEnabled() && !w.btnPrintCoupons->isEnabled() &&
                                    !w.btnOpen->isEnabled() && w.btnCancel->isEnabled() && w.JobRunning() &&
                                    JobRegistry::instance().count() == 1;
    EXPECT_TRUE(lockedWhileRunning);
    // The number of tries shows that the job is at work although no row appears. `run()` is read
    // before the cancel, while the job is there.
    EXPECT_GT(static_cast<TMulSystemRun*>(w.run())->tries(), 0);
    cancelJob();
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 0);
    // The controls locked above must come back after a cancel too, not only after a run that ends
    // by itself.
    EXPECT_TRUE(w.SpEdSelect->isEnabled());
    EXPECT_FALSE(w.btnCancel->isEnabled());
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
}

namespace {
// Passes every call on to the test's scripted prompt; `asking` runs as a question is asked.
class WatchingPrompt final : public UserPrompt {
public:
    // Installs itself and keeps the prompt that was in place, to which every call is handed on.
    // `asking` must hold a function, as `ask()` calls it without a check.
    explicit WatchingPrompt(std::function<void()> asking) : asking_(std::move(asking)) { inner_ = SetPrompt(this); }
    // Puts the former prompt back, so an instance must go before that prompt does, and nested ones
    // in reverse order.
    ~WatchingPrompt() override { SetPrompt(inner_); }
    MsgButton ask(MsgKind kind, const QString& caption, const QString& text, MsgButtons buttons,
                  MsgButton defaultButton) override
    {
        // Runs before the answer is fetched, so the callback sees the window as it stands while
        // the question is open.
        asking_();
        return inner_->ask(kind, caption, text, buttons, defaultButton);
    }
    void message(MsgKind kind, const QString& caption, const QString& text) override
    {
        // Messages, like the file dialogs and other inputs below, do not run the callback; it
        // counts questions only.
        inner_->message(kind, caption, text);
    }
    bool inputQuery(const QString& c, const QString& l, QString& v) override { return inner_->inputQuery(c, l, v); }
    int chooseItem(const QString& c, const QString& l, const QStringList& i, int n) override
    {
        return inner_->chooseItem(c, l, i, n);
    }
    QString openFileName(const FileDialogRequest& r) override { return inner_->openFileName(r); }
    QString saveFileName(const FileDialogRequest& r) override { return inner_->saveFileName(r); }
    QString existingFolder(const QString& c, const QString& f) override { return inner_->existingFolder(c, f); }
    void beep() override { inner_->beep(); }

private:
    std::function<void()> asking_;
    // Not owned: the test's scripted prompt, which the fixture keeps for longer than this object.
    UserPrompt* inner_ = nullptr;
};
}   // namespace

// The job holds while Cancel asks; No lets it go on, Yes ends it with its rows.
TEST_F(MulSystemWindow, TheJobHoldsWhileCancelAsks)
{
    // Five million rows are far fewer than the combinations of 8 out of 49 numbers, so the job has
    // enough to do to be still running at both questions.
    TFrmMulSystem& w = open(8, 5000000);
    w.btnRandom->click();
    // Rows must be coming in before the first Cancel, or the later comparison would not show that
    // the job went on.
    ASSERT_TRUE(test_support::waitFor([&] { return w.mulTable().MulCombinationCount() > 0; }));
    int asked = 0;
    bool heldWhileAsked = true;
    WatchingPrompt watching([&] {
        ++asked;
        // Joined with the earlier result, so a job found running at either question keeps the flag
        // false to the end.
        heldWhileAsked = heldWhileAsked && w.run() && w.run()->isPaused();
    });
    prompt.expectAsk(QStringLiteral("Generating of systems in progress! Cancel?"), mbNo);
    w.btnCancel->click();
    EXPECT_FALSE(w.run()->isPaused());
    const int rows = w.mulTable().MulCombinationCount();
    // After No the job is not paused and the row count has to rise past the count just read.
    ASSERT_TRUE(test_support::waitFor([&] { return w.mulTable().MulCombinationCount() > rows; }));
    cancelJob();
    // One question from the click answered No, one from `cancelJob()`.
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(heldWhileAsked);
    EXPECT_GT(w.mulTable().MulCombinationCount(), rows);
}

TEST_F(MulSystemWindow, AnEmptyNumberSetSwitchedOnAddsNothing)
{
    RegSettings reg;
    // The empty set is stored as switched on before the window is made; the check after `open()`
    // shows that the window has read it.
    SaveMulSysSet(reg, CurrentGame, TSmallIntArray(), true);
    TFrmMulSystem& w = open(6);
    ASSERT_TRUE(CurrentGame.UseMulSysSet);
    w.btnRandom->click();
    // The job goes on without finding a row, so it has to be cancelled. `cancelJob()` also fails
    // the test if the run had ended by itself.
    cancelJob();
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 0);
}

TEST_F(MulSystemWindow, VornWithFourDrawsWarns)
{
    // One draw short of the five that the warning names.
    CurrentGame.DrawCount = 4;
    SetDrawWordSuffix();
    TFrmMulSystem& w = open(6);
    w.btnRunVorn->click();
    ASSERT_FALSE(prompt.messageTexts().isEmpty());
    // The expected text is put together with the same global suffix as the message, so it holds
    // for whatever word the game uses.
    EXPECT_EQ(prompt.messageTexts().last(),
              QStringLiteral("Not enough draw") + DrawWordSuffix +
                  QStringLiteral("s in the database to run Vorn systems.\r\nAt least 5 draw") + DrawWordSuffix +
                  QStringLiteral("s are needed in the database!"));
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 0);
}

TEST_F(MulSystemWindow, WrongGroupTotalsAreRefused)
{
    TFrmMulSystem& w = open(6);
    w.filterPanel->cboxUseGroups->setChecked(true);
    GroupGrid grid = w.filterPanel->sGridGroups->Grid();
    // One number from each of five groups makes 5, which is neither equal to k = 6 nor above it,
    // so both forms of the rule refuse it.
    grid.demands = {1, 1, 1, 1, 1};
    w.filterPanel->sGridGroups->SetGrid(grid);
    // The global switches the rule: without overlap the total must equal k, with overlap it must
    // reach at least k. It is put back to false after the second click.
    AllowGroupOverlap = false;
    w.btnRandom->click();
    AllowGroupOverlap = true;
    w.btnRandom->click();
    AllowGroupOverlap = false;
    const QStringList texts = prompt.messageTexts();
    // Two clicks, two messages: each is refused before a job starts, so there is nothing to wait
    // for.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("The total amount of numbers from all groups must be equal to 6\r\n"
                                       "Please, enter the correct values!"));
    EXPECT_EQ(texts[1], QStringLiteral("The total amount of numbers from all groups must be greater or equal to 6\r\n"
                                       "Please, enter the correct values!"));
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 0);
}

TEST_F(MulSystemWindow, ClearingRowsAndTheNextRowNumber)
{
    TFrmMulSystem& w = open(3);
    for (const char* c : {"01,02,03", "04,05,06", "07,08,09", "10,11,12", "13,14,15"})
        w.mulTable().AppendMulCombination(QString::fromLatin1(c));
    w.MemMulSys->selectRow(0);
    // The tip describes the selected row: 1 + 2 + 3 = 6, with 1 and 3 odd and 2 even.
    EXPECT_EQ(w.MemMulSys->toolTip(), QStringLiteral("(Sum = 6), (2 odd / 1 even)"));
    w.MemMulSys->selectRow(1);
    w.btnClearSelection->click();
    w.TPnlMulSys->SetPicks(TSmallIntArray{20, 21, 22});
    // Clearing row 2 leaves a gap. The next row gets the last number plus one, 5 + 1 = 6, and the
    // gap is not filled.
    EXPECT_EQ(column(table(), QStringLiteral("ROW")), (QStringList{"1", "3", "4", "5", "6"}));
    w.btnClearLast->click();
    // "Clear last" takes the row just added, so 13,14,15 is the last one again.
    EXPECT_EQ(column(table(), QStringLiteral("COMBS")).last(), QStringLiteral("13,14,15"));
    w.btnClearAll->click();
    EXPECT_EQ(w.lblSysCount->text(), QStringLiteral("0 - (3 Number Systems)"));
}

TEST_F(MulSystemWindow, RealHistoryVornRowsShareHalfOfTheSuggestedNumbers)
{
    AnalysisFixtures::Shape s = AnalysisFixtures::lotto649();
    AnalysisFixtures::openGame(s, 10, QStringLiteral("Lotto 6"));
    CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
    const DrawWindow history = AnalysisFixtures::lotto649History();
    ASSERT_EQ(history.size(), 3622u);
    // Works out the suggested numbers from the whole history; the next line makes sure that there
    // are at least six before the window uses them.
    AnalyseDrawWindow(history, false);
    ASSERT_TRUE(VornNumbers && VornNumbers->Count() >= 6);
    ASSERT_GE(CurrentGame.DrawCount, 5);
    TFrmMulSystem& w = open(8, 200);
    w.btnRunVorn->click();
    ASSERT_TRUE(finished(w));
    const QStringList rows = column(table(), QStringLiteral("COMBS"));
    ASSERT_EQ(rows.size(), 200);
    // The set drops repeats, so its size shows that the 200 rows are all different.
    EXPECT_EQ(std::set<QString>(rows.begin(), rows.end()).size(), 200u);
    for (const QString& row : rows) {
        const TSmallIntArray numbers = ParseNumberList(row);
        EXPECT_EQ(numbers.Count(), 8);
        // Half of eight: at least 4 numbers of each row must be among the suggested ones.
        EXPECT_GE(CountCommonNumbers(numbers, *VornNumbers), 4) << row.toStdString();
    }
}

TEST_F(MulSystemWindow, ClosingWhileAJobRunsAsksAndHidingKeepsK)
{
    CurrentGame.MaxNumber = 10;
    SetCurrentGroupSetup(DefaultGroupSetup(5, 1, 10));
    TFrmMulSystem& w = open(6);
    // Hiding and showing without a job asks nothing, and the game still holds k = 6.
    w.hide();
    EXPECT_EQ(CurrentGame.MulSysSelection, 6);
    w.show();
    // No: the window stays and the job goes on until the next close, answered Yes, which waits for its end.
    prompt.expectAsk(QStringLiteral("Generating of systems in progress! Cancel?"), mbNo);
    // The two answers are used up in order, No by the first close and Yes by the second.
    prompt.expectAsk(QStringLiteral("Generating of systems in progress! Cancel?"), mbYes);
    // The same filter as in the test of a filter passing nothing: the job cannot end by itself
    // between the two closes.
    w.filterPanel->cbxRemConsec->setChecked(true);
    w.filterPanel->spEdRemConsec->setValue(2);
    w.btnRandom->click();
    // `close()` returns false when the window refuses, so the window stays visible and the job is
    // still running.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.JobRunning());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.close());
    // No wait is needed before this check: the accepted close returns after the job has ended.
    EXPECT_FALSE(w.JobRunning());
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
    EXPECT_FALSE(w.isVisible());
}

// The filter panel's lines in the window's own words.
TEST_F(MulSystemWindow, TheFilterPanelSpeaksInTheWindowsWords)
{
    TFrmMulSystem& w = open(6);
    const TDlgSysFilter& f = *w.filterPanel;
    EXPECT_EQ(w.GroupBox1->title(), QStringLiteral("Number selection"));
    EXPECT_EQ(f.cboxUseSums->text(), QStringLiteral("Sum is >="));
    EXPECT_EQ(f.cboxUseGroups->text(), QStringLiteral("Use groups below:"));
    EXPECT_EQ(f.cbxOdEvRange->text(), QStringLiteral("Use odd/even below:"));
    EXPECT_EQ(f.cbxOddRange->text(), QStringLiteral("Odd #s >="));
    EXPECT_EQ(f.cbxEvenRange->text(), QStringLiteral("Even #s >="));
    EXPECT_EQ(f.cbxRemConsec->text(), QStringLiteral("Remove #s with >="));
    ui_checks::expectReadable(w);
}

// The numbers kept at the last showing go back on the board as if picked: k or more standard numbers make their
// first k a row (asked about when the row is there already), fewer stay picked.
TEST_F(MulSystemWindow, TheKeptNumbersComeBackAsPicked)
{
    struct Case {
        QString standard;   // as kept
        QString picked;     // on the board after showing
        QStringList rows;   // of the table, which each showing keeps
        bool asked;         // the row is there: "add anyway?", answered No
    };
    const QString row = QStringLiteral("01,02,03,04,05,06");
    // At k = 6, two numbers stay on the board and six become a row. Of seven the first six are
    // taken, the same row as in the case before, hence the question. The order of the cases
    // matters, as the table is not cleared between them.
    const Case cases[] = {
        {QStringLiteral("03,17"), QStringLiteral("03,17"), {}, false},
        {row, QString(), {row}, false},
        {QStringLiteral("01,02,03,04,05,06,07"), QString(), {row}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard.toStdString());
        // The old window goes before the settings are written, so that the new one is the next to
        // read them. The rows stay, because the table belongs to the data module.
        window.reset();
        if (c.asked)
            prompt.expectAsk(QStringLiteral("Selected numbers already exist on the list.\r\nAdd them anyway?"), mbNo);
        RegSettings reg;
        reg.WriteString(GameSection(CurrentGame.GameName), QStringLiteral("NumbersStdMulSys"), c.standard);
        reg.WriteString(GameSection(CurrentGame.GameName), QStringLiteral("NumbersVarMulSys"),
                        QStringLiteral("20,25,31"));
        TFrmMulSystem& w = open(6);
        EXPECT_EQ(w.TPnlMulSys->PicksAsString(), c.picked);
        // The variable numbers come back in all three cases, whatever becomes of the standard
        // ones.
        EXPECT_EQ(w.TPnlMulSys->VarPicksAsString(), QStringLiteral("20,25,31"));
        EXPECT_EQ(column(table(), QStringLiteral("COMBS")), c.rows);
        // Shows that the question of the last case was really asked; in the other two nothing was
        // queued.
        EXPECT_TRUE(prompt.allUsed());
    }
}

TEST_F(MulSystemWindow, WindowScreenshot)
{
    CurrentGame.BonusIsPB = true;
    CurrentGame.PBPool = TSmallIntArray{4, 11};
    RegSettings().WriteBool(GameSection(CurrentGame.GameName), QStringLiteral("BNSColMul"), true);
    TFrmMulSystem& w = open(6, 12);
    w.TPnlMulSys->SetPicks(TSmallIntArray{3, 17});
    w.TPnlMulSys->SetVarPicks(TSmallIntArray{20, 25, 31, 40, 44, 48});
    w.btnRunMultWheel->click();
    ASSERT_TRUE(finished(w));
    // Two numbers are fixed and four of the six variable ones fill the row: C(6, 4) = 15.
    EXPECT_EQ(w.mulTable().MulCombinationCount(), 15);
    // The pool of 4 and 11 is gone through in turn, so the third row starts again at 04.
    EXPECT_EQ(column(table(), QStringLiteral("B")).mid(0, 3), (QStringList{"04", "11", "04"}));
    EXPECT_TRUE(table().FindField(QStringLiteral("B"))->Visible());
    // Checked at a small and a larger size, as overlaps and cut texts may show at one size and not
    // at the other.
    for (QSize size : {QSize(800, 586), QSize(1100, 700)}) {
        w.resize(size);
        ui_checks::checkAndShoot(w, QStringLiteral("multi_system_%1").arg(size.width()));
    }
}

// --- Dialogs ---------------------------------------------------------------------------------------------------

TEST_F(MulSystemWindow, PowerballDialogNamesTheBonusAndOnlyOkStores)
{
    CurrentGame.BonusIsPB = true;
    for (const char* name : {"UK thunderBall", "Powerball"}) {
        CurrentGame.GameName = QString::fromLatin1(name);
        // Made after the game's name is set, since its texts depend on that name.
        TFrmPBSetup d;
        // `exec()` blocks until the dialog closes, so the steps to take in it are handed over
        // before it is called.
        ModalAnswer<TFrmPBSetup> answer([&](TFrmPBSetup& dlg) {
            EXPECT_EQ(dlg.Panel->toolTip(), QStringLiteral("Right-click to select the numbers for the ") +
                                                (QString::fromLatin1(name).startsWith(QLatin1String("UK"))
                                                     ? QStringLiteral("Thunderball")
                                                     : QStringLiteral("Powerball")));
            EXPECT_EQ(dlg.LblMain->text(), QStringLiteral("Powerball Number Setup: [") + name + QStringLiteral("]"));
            // The fixture sets the Powerball range to 1 to 26, so all of them make 26.
            dlg.SetAllBtn->click();
            EXPECT_EQ(dlg.lblTot->text(), QStringLiteral("26 Total Numbers"));
            dlg.SpEdAlter->setValue(3);
            dlg.close();   // the close box
        });
        d.exec();
        EXPECT_TRUE(answer.answered());
        // Leaving by the close box drops both changes: the pool stays empty and the alternation
        // stays at 1, not 3.
        EXPECT_TRUE(CurrentGame.PBPool.IsEmpty());
        EXPECT_EQ(CurrentGame.PBAlter, 1);
    }
    CurrentGame.GameName = QStringLiteral("Lotto 6");
    {
        TFrmPBSetup d;
        ModalAnswer<TFrmPBSetup> answer([](TFrmPBSetup& dlg) {
            dlg.MemDisplay->setFocus();
            // Typed into the text field, not clicked on the board; the dialog's set must follow
            // the text.
            QTest::keyClicks(dlg.MemDisplay, QStringLiteral("05,12,20"));
            EXPECT_EQ(dlg.Set().toVector(), (std::vector<int>{5, 12, 20}));
            dlg.SpEdAlter->setValue(2);
            ui_checks::checkAndShoot(dlg, QStringLiteral("powerball_pool"));
            dlg.btnOK->click();
        });
        d.exec();
    }
    EXPECT_EQ(CurrentGame.PBPool.toVector(), (std::vector<int>{5, 12, 20}));
    // Reopening the game reads the pool back, and the rows take it.
    CurrentGame.PBPool.Clear();
    CurrentGame.PBAlter = 1;
    LoadPBNumbers(RegSettings(), CurrentGame);
    MulSystemTable mul(*module, *module->TblMul);
    ASSERT_TRUE(mul.PrepareMulTable(2));
    for (int i = 1; i <= 5; ++i)
        mul.AppendMulCombination(NumbersToText(TSmallIntArray{i, 10 + i}));
    // With an alternation of 2, each number of the pool serves two rows before the next one takes
    // over: five rows give 05 twice, 12 twice and 20 once.
    EXPECT_EQ(column(table(), QStringLiteral("B")), (QStringList{"05", "05", "12", "12", "20"}));
}

TEST_F(MulSystemWindow, NumberSetRandomPicksMoreThanKAndCancelKeepsTheSet)
{
    RegSettings reg;
    // Seven numbers are stored, switched off; this is the state that the cancelled dialog must
    // leave alone.
    SaveMulSysSet(reg, CurrentGame, TSmallIntArray{1, 2, 3, 4, 5, 6, 7}, false);
    {
        TFrmMulSysNumSet d(6);
        ModalAnswer<TFrmMulSysNumSet> answer([](TFrmMulSysNumSet& dlg) {
            EXPECT_EQ(dlg.Set().Count(), 7);
            // The size of the set is random, so it is drawn 40 times. Each draw must give more
            // than k = 6 and no more than the game's 49 numbers.
            for (int i = 0; i < 40; ++i) {
                dlg.btnRandom->click();
                EXPECT_GE(dlg.Set().Count(), 7);
                EXPECT_LE(dlg.Set().Count(), 49);
            }
            dlg.cboxUseMulSet->setChecked(true);
            dlg.CancelBtn->click();
        });
        d.exec();
    }
    // Loaded again, so the check covers what is stored and not just what was left in memory.
    LoadMulSysSet(reg, CurrentGame);
    EXPECT_FALSE(CurrentGame.UseMulSysSet);
    EXPECT_EQ(CurrentGame.MulSysSet.Count(), 7);
    {
        TFrmMulSysNumSet d(6);
        ModalAnswer<TFrmMulSysNumSet> answer([](TFrmMulSysNumSet& dlg) {
            dlg.SetAllBtn->click();
            dlg.cboxUseMulSet->setChecked(true);
            ui_checks::checkAndShoot(dlg, QStringLiteral("multi_system_number_set"));
            dlg.btnOK->click();
        });
        d.exec();
    }
    // The same kind of change, ended with OK this time: the switch is on and the set holds all 49
    // numbers.
    EXPECT_TRUE(CurrentGame.UseMulSysSet);
    EXPECT_EQ(CurrentGame.MulSysSet.Count(), 49);
}

// The same two changes are made twice, first left by closing the dialog and then confirmed, so the
// only difference between the two outcomes is OK.
TEST_F(MulSystemWindow, PrintOptionsChangeOnlyOnOk)
{
    CurrentGame.PrintLines = 61;
    CurrentGame.MulPrintLines = true;
    {
        TPrnOptionsDlg d;
        ModalAnswer<TPrnOptionsDlg> answer([](TPrnOptionsDlg& dlg) {
            EXPECT_EQ(dlg.SpinEdit1->value(), 61);
            EXPECT_TRUE(dlg.rdoMulCol->isChecked());
            dlg.SpinEdit1->setValue(80);
            dlg.rdoSingleCol->setChecked(true);
            dlg.close();
        });
        d.exec();
    }
    // Both values are as they were before the dialog was opened.
    EXPECT_EQ(CurrentGame.PrintLines, 61);
    EXPECT_TRUE(CurrentGame.MulPrintLines);
    {
        TPrnOptionsDlg d;
        ModalAnswer<TPrnOptionsDlg> answer([](TPrnOptionsDlg& dlg) {
            dlg.SpinEdit1->setValue(80);
            dlg.rdoSingleCol->setChecked(true);
            ui_checks::checkAndShoot(dlg, QStringLiteral("print_numbers_option"));
            dlg.OKBtn->click();
        });
        d.exec();
    }
    EXPECT_EQ(CurrentGame.PrintLines, 80);
    EXPECT_FALSE(CurrentGame.MulPrintLines);
}

// The grid's previews and listing come with the rows: the quick preview shows B and HIT narrow and gives B its
// width back; the advanced preview is of the table's file.
TEST_F(MulSystemWindow, PreviewsOfTheRows)
{
    TFrmMulSystem& w = open(3);
    // Calling the signal brings the commands up to date without opening the menu. It is done again
    // after the rows are added, as the commands are not expected to follow by themselves.
    w.PopMenTxt->aboutToShow();
    EXPECT_FALSE(w.command(MulSysCmd::mnPreviewMul)->isEnabled());
    EXPECT_FALSE(w.command(MulSysCmd::mnPrintGrid)->isEnabled());
    for (const char* c : {"01,02,03", "04,05,06"})
        w.mulTable().AppendMulCombination(QString::fromLatin1(c));
    w.PopMenTxt->aboutToShow();
    for (MulSysCmd id : {MulSysCmd::mnPreviewMul, MulSysCmd::mnAdvPrevMul, MulSysCmd::mnPrintGrid, MulSysCmd::mnTopGraphs})
        EXPECT_TRUE(w.command(id)->isEnabled()) << CommandNameOf(id);

    Field* bonus = table().FindField(QStringLiteral("B"));
    ASSERT_NE(bonus, nullptr);
    // A width unlike the one used in the preview, so that both the narrowing to 3 and the return
    // to 9 can be seen.
    bonus->SetDisplayWidth(9);
    int widthDuring = 0;
    test_support::ModalAnswer<QPrintPreviewDialog> quick([&](QPrintPreviewDialog& d) {
        // Read while the preview is open; once it has closed, the column has its own width back.
        widthDuring = bonus->DisplayWidth();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Preview Dravik Ternis"));
        // Ends the modal preview; without it the trigger below would not return.
        d.reject();
    });
    w.command(MulSysCmd::mnPreviewMul)->trigger();
    EXPECT_TRUE(quick.answered());
    EXPECT_EQ(widthDuring, 3);
    EXPECT_EQ(bonus->DisplayWidth(), 9);

    // The second preview is told from the first by its title, which names the game and the table.
    test_support::ModalAnswer<QPrintPreviewDialog> advanced([](QPrintPreviewDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dravik Ternis: Lotto 6 - Multi-System"));
        d.reject();
    });
    w.command(MulSysCmd::mnAdvPrevMul)->trigger();
    EXPECT_TRUE(advanced.answered());
}
