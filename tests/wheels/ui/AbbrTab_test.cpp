// The abbreviated systems sheet on its own over the program's data module, driven offscreen.
#include "../HitsFixture.h"
#include "../WheelsFixture.h"
#include "ModalDialogs.h"
#include "PdfText.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"
#include "common/JobRegistry.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/ui/WindowRoutines.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/ui/PrintDialogLinks.h"
#include "slipprint/ui/PrnStatusDlg.h"
#include "slipprint/ui/SlipPrinting.h"
#include "wheels/AdvanceSystem.h"
#include "wheels/StoredSystems.h"
#include "wheels/ui/AdvancedForm.h"
#include "wheels/ui/DrawSelect.h"
#include "wheels/ui/HitsAgainstCombDlg.h"
#include "wheels/ui/MatchesDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QProgressBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace hits_test;
using wheels_test::RecordingSlipPrinter;

namespace {

// Both ends are included, and a `to` below `from` gives an empty list: range(1, 0) is how the
// guarantee test picks no standard number.
TSmallIntArray range(int from, int to)
{
    TSmallIntArray list;
    for (int v = from; v <= to; ++v)
        list.Add(v);
    return list;
}

// `count` rows of six numbers, each starting one higher.
QStringList rowsOf(int count)
{
    QStringList out;
    // Row 1 is 1 to 6 and row 20 is 20 to 25, so a panel's first number tells which row it came
    // from. Nothing holds the numbers to the game: row 44 is the last one within 49, and row 100
    // is 100 to 105.
    for (int i = 0; i < count; ++i)
        out << NumbersToText(range(i + 1, i + 6));
    return out;
}

// Creates the folder if needed and replaces an older file. The file is not opened in text mode, so
// the \r\n in the texts arrive as written. A failed ASSERT leaves only this helper, not the test
// that called it.
void writeFile(const QString& file, const QString& text)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A shown tab over the data module that ModuleTest provides. The tests change the table through
// the module and work the tab through its commands, so both sides look at the same TblAbbr. The
// tab is built on the module and therefore has to be destroyed first.
class AbbrTab : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base makes the module, which the table and the tab need.
        ModuleTest::SetUp();
        ASSERT_TRUE(module->PrepareCombTable(*module->TblAbbr));
        makeTab();
    }
    void TearDown() override
    {
        // The tab goes before the base class takes the module away from under it.
        tab.reset();
        ModuleTest::TearDown();
    }
    // Also called in the middle of a test, to get a tab that starts from files saved since
    // SetUp().
    void makeTab()
    {
        // The old tab is destroyed first, so that two tabs never stand over the same table.
        tab.reset();
        tab = std::make_unique<TAdvancedForm>(*module);
        tab->resize(1000, 560);
        tab->InitializeObjects();
        tab->show();
        // The tests ask child widgets for isVisible(), which is false as long as their window is
        // not shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    }
    // Standard and variable numbers on the board, G and W set.
    void pick(const TSmallIntArray& standard, const TSmallIntArray& variable, int G, int W)
    {
        // Old picks go first, so that a number picked as standard before cannot get in the way of
        // the new variable ones.
        tab->TicketPanel1()->ClearPicks();
        tab->TicketPanel1()->SetPicks(standard);
        tab->TicketPanel1()->SetVarPicks(variable);
        // W is not allowed below G. Going from G 5 to G 3 and W 4, the first W could still be held
        // up by the old 5; once G is 3, the second setting makes it 4.
        tab->SpEdWHit()->setValue(W);
        tab->SpEdGuarHit()->setValue(G);
        tab->SpEdWHit()->setValue(W);
    }
    // Runs the tab's command and waits for the run to end.
    void runToEnd(AbbrCmd id = AbbrCmd::RunBtn)
    {
        // The spy must exist before the command runs, or the end of a short run would be missed.
        QSignalSpy ended(tab.get(), &TAdvancedForm::runFinished);
        tab->command(id)->trigger();
        // No run is left when the command finished at once, as with a stored system, or was
        // refused. wait() looks only for a new signal and would then fail after 20 seconds.
        if (tab->running()) {
            ASSERT_TRUE(ended.wait(20000));
        }
    }
    int rows() { return module->TblAbbr->RecordCount(); }

    std::unique_ptr<TAdvancedForm> tab;
};

TEST_F(AbbrTab, RunFindsTheSystemOfTenNumbersThreeIfFour)
{
    ScriptedPrompt prompt;
    // Ten variable and no standard numbers: there are 210 ways to take 6 of 10, and the search
    // keeps 14 of them for a guarantee of three if four are hit.
    pick({}, range(1, 10), 3, 4);
    EXPECT_EQ(tab->Panel1()->text(), QStringLiteral("210 Complete combinations"));
    EXPECT_TRUE(tab->command(AbbrCmd::RunBtn)->isEnabled());
    EXPECT_FALSE(tab->command(AbbrCmd::CancelBtn)->isEnabled());
    ui_checks::checkAndShoot(*tab, QStringLiteral("abbrtab-idle"));
    runToEnd();
    EXPECT_EQ(rows(), 14);
    EXPECT_EQ(tab->Panel1()->text(), QStringLiteral("210 Complete combinations - 14 Abbreviated combinations"));
    EXPECT_EQ(tab->Panel2()->text(), QStringLiteral("14 Abbreviated combinations"));
    // A click on the panel switches its text to the form with a colon; the count stays the same.
    QTest::mouseClick(tab->Panel2(), Qt::LeftButton);
    EXPECT_EQ(tab->Panel2()->text(), QStringLiteral("14 : Abbreviated combinations"));
    // With the run over, the game's flag and the animation must be off, and Run and Save offered
    // again in place of Pause.
    EXPECT_FALSE(CurrentGame.AbbrSystemRunning);
    EXPECT_FALSE(tab->Animate1()->isVisible());
    EXPECT_TRUE(tab->command(AbbrCmd::RunBtn)->isEnabled());
    EXPECT_TRUE(tab->command(AbbrCmd::SaveBtn)->isEnabled());
    EXPECT_FALSE(tab->command(AbbrCmd::PauseContBtn)->isEnabled());
    ui_checks::checkAndShoot(*tab, QStringLiteral("abbrtab-full"));
}

TEST_F(AbbrTab, CancelAnsweredNoWhilePausedStaysPausedAndYesEndsTheRun)
{
    ScriptedPrompt prompt;
    // A search long enough to be caught running.
    pick({}, range(1, 40), 5, 6);
    // 6 of 40 makes 3,838,380 complete combinations, so the search is still going when trigger()
    // returns.
    tab->command(AbbrCmd::RunBtn)->trigger();
    ASSERT_TRUE(tab->running());
    EXPECT_TRUE(CurrentGame.AbbrSystemRunning);
    EXPECT_TRUE(tab->Animate1()->isVisible());
    EXPECT_FALSE(tab->command(AbbrCmd::RunBtn)->isEnabled());
    EXPECT_FALSE(tab->TicketPanel1()->isEnabled());
    // The run is paused before Cancel is asked, so that the answer No can be seen to leave it
    // paused and not merely running.
    tab->command(AbbrCmd::PauseContBtn)->trigger();
    EXPECT_EQ(tab->command(AbbrCmd::PauseContBtn)->text(), QStringLiteral("C&ontinue"));
    ASSERT_TRUE(tab->currentRun()->isPaused());
    ui_checks::checkAndShoot(*tab, QStringLiteral("abbrtab-running"));

    prompt.expectAsk(QStringLiteral("Cancel Combinations of the abbreviated wheeling system?"), mbNo);
    tab->command(AbbrCmd::CancelBtn)->trigger();
    // Lets the event loop turn, so that a run that was ended by mistake would have the time to
    // show it.
    QTest::qWait(50);
    EXPECT_TRUE(tab->running());
    EXPECT_TRUE(tab->currentRun()->isPaused());
    EXPECT_EQ(tab->command(AbbrCmd::PauseContBtn)->text(), QStringLiteral("C&ontinue"));

    // Made only now, so it counts an end that belongs to the answer Yes.
    QSignalSpy ended(tab.get(), &TAdvancedForm::runFinished);
    prompt.expectAsk(QStringLiteral("Cancel Combinations"), mbYes);
    tab->command(AbbrCmd::CancelBtn)->trigger();
    // The end may come inside trigger() or later through the event loop. The count covers the
    // first, since wait() sees only signals sent after it is called.
    ASSERT_TRUE(ended.count() > 0 || ended.wait(20000));
    EXPECT_FALSE(tab->running());
    EXPECT_FALSE(CurrentGame.AbbrSystemRunning);
    // The caption must fall back to Pause even though the run was cancelled while paused;
    // otherwise the next run would start with Continue on the button.
    EXPECT_EQ(tab->command(AbbrCmd::PauseContBtn)->text(), QStringLiteral("Pa&use"));
    EXPECT_TRUE(tab->command(AbbrCmd::RunBtn)->isEnabled());
}

// While a search fills the table, nothing reads its rows: the previews, the listing, the export, the hit check
// and the prints wait for its end (the prints of a file too), and come back with the rows.
TEST_F(AbbrTab, ASearchHoldsEveryCommandThatReadsTheRowsUntilItEnds)
{
    ScriptedPrompt prompt;
    // The table needs rows at the start: the commands must be enabled first, or finding them
    // disabled during the search would prove nothing.
    fill(*module->TblAbbr, rowsOf(3));
    tab->AdvMemoChange();
    int checks = 0;
    tab->links().checkHits = [&checks] { ++checks; };
    const AbbrCmd readers[] = {AbbrCmd::mnPreview,   AbbrCmd::mnAdvPreview,   AbbrCmd::mnPrintGrid,
                               AbbrCmd::mnExpToCSV,  AbbrCmd::mnCheckHits,    AbbrCmd::PmnPaper,
                               AbbrCmd::tbPrintDispNum, AbbrCmd::MnFOnTickets, AbbrCmd::MnFOnPaper};
    for (AbbrCmd id : readers)
        ASSERT_TRUE(tab->command(id)->isEnabled()) << CommandNameOf(id);

    pick({}, range(1, 10), 3, 4);
    QSignalSpy ended(tab.get(), &TAdvancedForm::runFinished);
    tab->command(AbbrCmd::RunBtn)->trigger();
    ASSERT_TRUE(tab->running());   // its end comes through the event loop
    for (AbbrCmd id : readers)
        EXPECT_FALSE(tab->command(id)->isEnabled()) << CommandNameOf(id);
    // The grid's double click is the hit check too.
    tab->AdvMemo()->doubleClicked(tab->AdvMemo()->model()->index(0, 0));
    EXPECT_EQ(checks, 0);

    // The end cannot have come yet, since the event loop has not turned since the run was seen
    // going, so a plain wait is enough.
    ASSERT_TRUE(ended.wait(20000));
    ASSERT_EQ(rows(), 14);
    for (AbbrCmd id : readers)
        EXPECT_TRUE(tab->command(id)->isEnabled()) << CommandNameOf(id);
    // The counter stood at 0 through the search; the same link now answers, which shows that it
    // was held back and not lost.
    tab->command(AbbrCmd::mnCheckHits)->trigger();
    EXPECT_EQ(checks, 1);
}

TEST_F(AbbrTab, GuaranteeAndWinningNumbersAreKeptInRange)
{
    struct Case {
        bool fixed;
        int standard;   // standard numbers picked
        int G, W;       // as typed, G after W
        int wantG, wantW, wantGMax;
    };
    // With fixed numbers the highest guarantee is 6 less the standard numbers. In the third case 6
    // - 2 = 4, so a typed G of 6 comes down to 4 while W keeps its 6.
    const Case cases[] = {
        {true, 0, 3, 2, 3, 3, 6},    // W below G is raised to G
        {true, 0, 9, 9, 6, 6, 6},    // both lowered to r
        {true, 2, 6, 6, 4, 6, 4},    // two standard numbers leave four to guarantee
        {false, 0, 6, 6, 6, 6, 6},   // without fixed numbers G may go up to r
        {true, 0, 0, 0, 1, 1, 6},    // never below 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("fixed %1, f %2, G %3, W %4").arg(c.fixed).arg(c.standard).arg(c.G).arg(c.W)
                         .toStdString());
        tab->command(AbbrCmd::mnUseFixedNum)->setChecked(c.fixed);
        // setChecked() does not send triggered(), so the click's handler is called by hand.
        tab->mnUseFixedNumClick(false);
        tab->TicketPanel1()->ClearPicks();
        // Both boxes go down to 1 between the cases, so that the values left by the last case do
        // not limit what the next one types.
        tab->SpEdGuarHit()->setValue(1);
        tab->SpEdWHit()->setValue(1);
        tab->TicketPanel1()->SetVarPicks(range(20, 30));
        // For no standard numbers range(1, 0) is empty. The variable ones are 20 to 30 and so
        // never meet the 1 and 2 picked here.
        tab->TicketPanel1()->SetPicks(range(1, c.standard));
        tab->SpEdWHit()->setValue(c.W);
        // G comes last, so in the first case W is already 2 when G becomes 3, and W has to follow
        // it up to 3.
        tab->SpEdGuarHit()->setValue(c.G);
        EXPECT_EQ(tab->SpEdGuarHit()->value(), c.wantG);
        EXPECT_EQ(tab->SpEdWHit()->value(), c.wantW);
        EXPECT_EQ(tab->SpEdGuarHit()->maximum(), c.wantGMax);
    }
}

TEST_F(AbbrTab, WithoutFixedNumbersEdit1IsHiddenAndEmpty)
{
    // Two standard numbers are picked first, so there is something to clear when fixed numbers are
    // turned off.
    pick({5, 9}, range(20, 30), 3, 4);
    EXPECT_EQ(tab->Edit1()->text(), QStringLiteral("05,09"));
    tab->command(AbbrCmd::mnUseFixedNum)->trigger();
    EXPECT_FALSE(tab->command(AbbrCmd::mnUseFixedNum)->isChecked());
    EXPECT_FALSE(tab->Edit1()->isVisible());
    EXPECT_TRUE(tab->Edit1()->text().isEmpty());
    EXPECT_EQ(tab->TicketPanel1()->Picks().Count(), 0);
    // A limit of 0 keeps standard numbers from being picked on the board at all while the option
    // is off, and the guarantee may then go up to the full 6.
    EXPECT_EQ(tab->TicketPanel1()->MaxSelected(), 0);
    EXPECT_EQ(tab->SpEdGuarHit()->maximum(), 6);
    tab->command(AbbrCmd::mnUseFixedNum)->trigger();
    EXPECT_TRUE(tab->Edit1()->isVisible());
    // Turned on again, the board takes up to five standard numbers, one less than the six of a
    // combination.
    EXPECT_EQ(tab->TicketPanel1()->MaxSelected(), 5);
}

TEST_F(AbbrTab, SaveToFileWritesTheGamesNameInFront)
{
    CurrentGame.GameName = QStringLiteral("LOTTO");
    ScriptedPrompt prompt;
    pick({}, range(1, 10), 3, 4);
    tab->cboSavetoFile()->setChecked(true);
    // The save question comes up in the course of the command, so its answer is laid ready before
    // the run starts.
    prompt.expectSaveFile(CurrentGame.SystemsFolder + QStringLiteral("mysystem.txt"));
    runToEnd();
    EXPECT_EQ(rows(), 14);
    // The typed name is not used as it stands: the game's name and an underscore go in front and
    // .txt gives way to .dvk, so mysystem.txt becomes LOTTO_mysystem.dvk.
    const QString written = CurrentGame.SystemsFolder + QStringLiteral("LOTTO_mysystem.dvk");
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_FALSE(QFile::exists(CurrentGame.SystemsFolder + QStringLiteral("mysystem.txt")));

    // Opened again, the file gives back the numbers, the guarantee and the rows.
    pick({}, range(30, 40), 2, 2);
    module->EmptyCombTable(*module->TblAbbr);
    prompt.expectOpenFile(written);
    tab->command(AbbrCmd::OpenBtn)->trigger();
    EXPECT_EQ(rows(), 14);
    EXPECT_EQ(tab->TicketPanel1()->VarPicks(), range(1, 10));
    EXPECT_EQ(tab->SpEdGuarHit()->value(), 3);
    EXPECT_EQ(tab->SpEdWHit()->value(), 4);
}

TEST_F(AbbrTab, AStoredSystemFillsTheTable)
{
    QList<StoredSystemSource> systems;
    // The parser returns its error as a text; an empty one means that the system was read.
    ASSERT_EQ(ParseStoredSystemsText(QStringLiteral("[4 10 3 3 3]\n1,2,3,4\n5,6,7,8\n7,8,9,10\n"), &systems),
              QString());
    Table library;
    FillStoredSystemsTable(library, systems);
    QDir().mkpath(QFileInfo(StoredSystemsFile()).path());
    library.SaveToFile(StoredSystemsFile());
    // The library was saved after SetUp() had built a tab, so a new one is made to take it up.
    makeTab();

    ScriptedPrompt prompt;
    pick({1, 2}, range(11, 20), 3, 5);
    // One entry for the search and one for the stored system that fits ten variable numbers, G 3
    // and W 5.
    ASSERT_EQ(tab->lbxDispSetSys()->count(), 2);
    EXPECT_EQ(tab->lbxDispSetSys()->item(0)->text(), QStringLiteral("Calculate System"));
    EXPECT_EQ(tab->lbxDispSetSys()->item(1)->text(), QStringLiteral("3 Combinations"));
    tab->lbxDispSetSys()->setCurrentRow(1);
    tab->command(AbbrCmd::RunBtn)->trigger();
    // A stored system needs no search: the rows are in the table when trigger() returns, and no
    // run is started.
    EXPECT_FALSE(tab->running());
    ASSERT_EQ(rows(), 3);
    // The stored row 1,2,3,4 means the first four of the variable numbers 11 to 20, and the
    // standard numbers 01,02 are put in front of them.
    EXPECT_EQ(column(*module->TblAbbr, "COMBS").first(), QStringLiteral("01,02,11,12,13,14"));
    EXPECT_EQ(tab->Panel2()->text(), QStringLiteral("3 Abbreviated combinations"));

    // Other inputs offer only the search.
    tab->SpEdGuarHit()->setValue(4);
    EXPECT_EQ(tab->lbxDispSetSys()->count(), 1);
}

TEST_F(AbbrTab, NumbersAreKeptPerGame)
{
    pick({7}, range(20, 29), 3, 4);
    // gameClosing() stores the numbers for the game that is current, so it must come before the
    // switch; after it they would be filed under the wrong game.
    tab->gameClosing();
    switchGame(Kind::OneBonus);
    tab->InitializeObjects();
    // A game without stored numbers starts with an empty board and does not take over those of the
    // game before.
    EXPECT_EQ(tab->TicketPanel1()->VarPicks().Count(), 0);
    pick({}, range(1, 8), 3, 4);
    tab->gameClosing();

    switchGame(Kind::Lotto);
    tab->InitializeObjects();
    // Both kinds of numbers come back, although another game was filled and stored in between.
    EXPECT_EQ(tab->TicketPanel1()->Picks(), TSmallIntArray{7});
    EXPECT_EQ(tab->TicketPanel1()->VarPicks(), range(20, 29));
    // The numbers lie in a section of the settings named after the game, as a text with commas and
    // two digits each.
    RegSettings reg;
    EXPECT_EQ(reg.ReadString(GameSection(QStringLiteral("Bonus Lotto")), QStringLiteral("NumbersVarAdvSys"), {}),
              QStringLiteral("01,02,03,04,05,06,07,08"));

    // A digit game keeps the column of every digit.
    tab->gameClosing();
    switchGame(Kind::Pick3);
    tab->InitializeObjects();
    tab->TicketPanel1()->ClearPicks();
    tab->TicketPanel1()->SetVarPicks({1, 15, 27});
    // Kept as the board gives it back after picking, so the check compares the board before with
    // the board after and not with the list typed above.
    const TSmallIntArray variable = tab->TicketPanel1()->VarPicks();
    tab->gameClosing();
    // Cleared after storing, so the numbers seen next must have been read back and are not just
    // left on the board.
    tab->TicketPanel1()->ClearPicks();
    tab->InitializeObjects();
    EXPECT_EQ(tab->TicketPanel1()->VarPicks(), variable);
}

TEST_F(AbbrTab, TheHitsTabChecksTheAbbreviatedTable)
{
    ScriptedPrompt prompt;
    pick({}, range(1, 10), 3, 4);
    runToEnd();
    TMatchesDlg criteria;
    HitsTabLinks links;
    // The hits tab reaches this tab's numbers only through the link, which asks for them when it
    // is called and so gives the picks of that moment.
    links.abbreviatedSystem = [this] { return tab->systemNumbers(); };
    THitsAgainstCombDlg hits(*module, criteria, links);
    hits.InitializeObjects();
    // The source is chosen on its button first, because SelectCheckedSystem() goes by the button
    // that is checked.
    hits.sourceButton(THitsAgainstCombDlg::Source::Abbreviated)->setChecked(true);
    hits.SelectCheckedSystem();
    EXPECT_EQ(hits.CheckedTable(), module->TblAbbr);
    EXPECT_EQ(tab->systemNumbers().variableCount, 10);
    EXPECT_EQ(tab->systemNumbers().guarantee, 3);
}

TEST_F(AbbrTab, FilesOfAnotherGameOrKindAreRefused)
{
    ScriptedPrompt prompt;
    pick({}, range(1, 10), 3, 4);
    runToEnd();
    const QString other = CurrentGame.SystemsFolder + QStringLiteral("Other Game_x.dvk");
    // The rows themselves would fit a 6 of 49 game; what gives the file away is the other game's
    // name in front of the underscore.
    writeFile(other, QStringLiteral("Standard Numbers : \r\nVariable Numbers : 01,02,03,04,05,06\r\n\r\n\r\n\r\n"
                                    "01,02,03,04,05,06\r\n"));
    prompt.expectOpenFile(other);
    tab->command(AbbrCmd::OpenBtn)->trigger();
    // The 14 rows of the run before are still there: a refused file must not empty the table
    // first.
    EXPECT_EQ(rows(), 14);
    EXPECT_TRUE(prompt.messageTexts().contains(QStringLiteral("Current game and game wheeling system file must be the same!")));

    // This name begins with the right game, so the refusal to delete it comes from its ending.
    const QString text = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6 notes.txt");
    writeFile(text, QStringLiteral("x"));
    prompt.expectOpenFile(text);
    tab->command(AbbrCmd::DeleteBtn)->trigger();
    EXPECT_TRUE(QFile::exists(text));
    EXPECT_TRUE(prompt.messageTexts().contains(QStringLiteral("You can only delete wheeling system files !")));

    // The content is not a readable system, yet the file may go: deleting asks for the right name
    // and ending, not for good rows.
    const QString mine = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_mine.dvk");
    writeFile(mine, QStringLiteral("x"));
    prompt.expectOpenFile(mine);
    tab->command(AbbrCmd::DeleteBtn)->trigger();
    EXPECT_FALSE(QFile::exists(mine));
    EXPECT_EQ(prompt.messageTexts().last(), QLatin1Char('"') + mine + QStringLiteral("\" successfully deleted."));
}

TEST_F(AbbrTab, AllSilencesLaterWrongLines)
{
    ScriptedPrompt prompt;
    const QString file = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_wrong.dvk");
    // Of the five rows only the first and the last fit the game: the second has three numbers, the
    // third holds 123, above 49, and the fourth has 10 twice.
    writeFile(file, QStringLiteral("Standard Numbers : 05\r\nVariable Numbers : 10,20,30,40,41,42\r\n"
                                   "Combinations : 2\r\nNumbers guarantee to Hit : 4 out of 6 - if all 6 numbers "
                                   "drawn, are found in the above group! \r\nCombinations: \r\n\r\n"
                                   "05,10,20,30,40,41\r\n05,10,20\r\n05,10,20,30,40,123\r\n05,10,10,30,40,41\r\n"
                                   "05,10,20,30,40,42\r\n"));
    prompt.expectOpenFile(file);
    // Just one question is laid ready, for the first wrong row. The answer All must cover the
    // other two, and the good row after them must still be read.
    prompt.expectAsk(QStringLiteral("\"05,10,20\" do not seem to be for this game."), mbAll);
    tab->command(AbbrCmd::OpenBtn)->trigger();
    EXPECT_TRUE(prompt.allUsed());
    EXPECT_EQ(rows(), 2);
    // The standard number, G and W come from the header lines of the file, since nothing was set
    // on the board before.
    EXPECT_EQ(tab->TicketPanel1()->Picks(), TSmallIntArray{5});
    EXPECT_EQ(tab->SpEdGuarHit()->value(), 4);
    EXPECT_EQ(tab->SpEdWHit()->value(), 6);
}

TEST_F(AbbrTab, RefusesToRunWhileACompleteSystemRuns)
{
    ScriptedPrompt prompt;
    pick({}, range(1, 10), 3, 4);
    // An entry in the job registry is enough to stand for a running complete system; its callback
    // has nothing to do here.
    const int job = JobRegistry::instance().add(JobRegistry::Kind::Combinations, QStringLiteral("test"), [] {});
    tab->command(AbbrCmd::RunBtn)->trigger();
    // Taken out before the checks, so that a failing one cannot leave the entry behind for the
    // tests that follow.
    JobRegistry::instance().finish(job);
    EXPECT_FALSE(tab->running());
    EXPECT_EQ(rows(), 0);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("complete/partial system")));
}


TEST_F(AbbrTab, ARandomSystemInAGameTooSmallForItSaysSoAndChangesNothing)
{
    // Six of seventeen: the count is drawn below 8, but at least nine numbers are needed.
    CurrentGame.MaxNumber = 17;
    // The tab takes the game's highest number when it is initialised, so this is called again
    // after each change of it.
    tab->InitializeObjects();
    tab->TicketPanel1()->SetVarPicks({1, 2, 3});
    // Picks that are not empty, so that a command that cleared the board before it gave up would
    // be noticed.
    const TSmallIntArray before = tab->TicketPanel1()->VarPicks();
    ScriptedPrompt prompt;
    tab->command(AbbrCmd::tbRandomSys)->trigger();
    EXPECT_EQ(tab->TicketPanel1()->VarPicks(), before);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("too few numbers")));

    // Six of 49: a wheeling group of 9 to 23 numbers and no standard number, however often it is asked.
    CurrentGame.MaxNumber = 49;
    tab->InitializeObjects();
    // A standard number is picked to see that the random system removes it.
    tab->TicketPanel1()->SetPicks({7});
    // The count is drawn at random, so a single call could miss a wrong limit; ASSERT stops at the
    // first count outside 9 to 23.
    for (int call = 0; call < 200; ++call) {
        tab->command(AbbrCmd::tbRandomSys)->trigger();
        ASSERT_GE(tab->TicketPanel1()->VarPicks().Count(), 9);
        ASSERT_LE(tab->TicketPanel1()->VarPicks().Count(), 23);
        ASSERT_EQ(tab->TicketPanel1()->Picks().Count(), 0);
    }
}

// The tab's hints, "short|long" as its commands carry them; the printing ones name the printer.
TEST_F(AbbrTab, TheCommandsCarryTheirHints)
{
    // The escape stands for a single backslash, so the hints end with a space, an opening bracket,
    // the backslash, the printer's name and the closing bracket.
    const QString printer = QStringLiteral(" (\\") + CurrentPrinterName() + QLatin1Char(')');
    const std::pair<AbbrCmd, QString> hints[] = {
        {AbbrCmd::OpenBtn, QStringLiteral("Open a saved wheeling system file|")},
        {AbbrCmd::SaveBtn, QStringLiteral("Save displayed wheeling system file|")},
        {AbbrCmd::DeleteBtn, QStringLiteral("Delete a wheeling system file|")},
        {AbbrCmd::CancelBtn, QStringLiteral("Cancel wheeling system|")},
        {AbbrCmd::PauseContBtn, QStringLiteral("Pause/Continue wheeling system|")},
        {AbbrCmd::BtnGet, QStringLiteral("Get Numbers from Complete/Partial Systems|")},
        {AbbrCmd::SetAllBtn, QStringLiteral("Set all Variable numbers|")},
        {AbbrCmd::tbRandomSys, QStringLiteral("Random wheeling system|")},
        {AbbrCmd::PrintBtn,
         QStringLiteral("Generate & Print combinations on tickets|Generate & Print combinations on tickets") + printer},
        {AbbrCmd::tbPrintDispNum,
         QStringLiteral("Print displayed numbers on tickets|Print displayed numbers on tickets") + printer},
        {AbbrCmd::PmnPaper, QStringLiteral("Print numbers on sheet|Print numbers on sheet") + printer},
        {AbbrCmd::RunBtn, QStringLiteral("Run wheeling system")},
        {AbbrCmd::tbVornSys, QStringLiteral("Vorn numbers|Suggested calculated numbers to play by Dravik")},
        {AbbrCmd::mnGetNumDraws, QStringLiteral("Drop drawn numbers on the number-panel")},
    };
    for (const auto& [id, hint] : hints) {
        EXPECT_EQ(tab->command(id)->property("Hint").toString(), hint) << CommandNameOf(id);
        // The tool tip is the part in front of the bar. A hint without a bar, such as that of
        // RunBtn, is used whole.
        EXPECT_EQ(tab->command(id)->toolTip(), hint.section(QLatin1Char('|'), 0, 0)) << CommandNameOf(id);
    }
    // The paper print has its button on the tool bar, as the ticket prints have theirs.
    auto* paper = tab->findChild<QToolButton*>(QStringLiteral("PmnPaper"));
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->defaultAction(), tab->command(AbbrCmd::PmnPaper));
}

TEST_F(AbbrTab, ARowOfTheGridBecomesTheWheelingGroup)
{
    fill(*module->TblAbbr, {QStringLiteral("01,02,03,04,05,06"), QStringLiteral("11,12,13,14,15,16")});
    tab->AdvMemoChange();
    test_support::ModalAnswer<TFrmDrawSelect> answer([](TFrmDrawSelect& dlg) {
        // Index 1 is the second row, 11 to 16; the first row would be chosen too if the dialog
        // ignored the selection, so it would prove less.
        dlg.DBGDraws()->setCurrentIndex(dlg.DBGDraws()->model()->index(1, 0));
        dlg.accept();
    });
    tab->command(AbbrCmd::mnGetNumGrid)->trigger();
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(tab->TicketPanel1()->VarPicks(), range(11, 16));
}

// Printing rows of the grid or of a file through the print-range dialog, on a slip of four panels.
class AbbrPrint : public AbbrTab {
protected:
    void SetUp() override
    {
        AbbrTab::SetUp();
        // Four panels on a slip decide how the rows of the tests below are split up.
        tab->links().slipPanels = [] { return 4; };
        // The print dialog starts the run through this link. It is shared and holds the fixture,
        // so TearDown() clears it before the tab is destroyed.
        ThePrintDialogLinks().startAbbrRun = [this] { tab->StartAbbrRun(); };
        // Reads the status line at the moment a slip is printed; after the run only the last text
        // would be left. A test that sets its own onPrint gets no labels.
        printer.onPrint = [this](int) { labels << tab->printDialog().StatLabel->text(); };
    }
    void TearDown() override
    {
        ThePrintDialogLinks().startAbbrRun = nullptr;
        AbbrTab::TearDown();
    }
    // Opens the print dialog with `command`, chooses the range (first 0: ALL) and prints to the end.
    void print(AbbrCmd command, int first = 0, int last = 0)
    {
        QSignalSpy ended(tab.get(), &TAdvancedForm::runFinished);
        // Has to be in place before the command is triggered, since the dialog is modal and
        // trigger() returns only when it is closed.
        test_support::ModalAnswer<TPrnStatusDlg> answer([first, last](TPrnStatusDlg& dlg) {
            // With first at 0 the range is left alone and the dialog keeps its choice of ALL.
            if (first > 0) {
                dlg.rdoFrom->setChecked(true);
                dlg.speStart->setValue(first);
                dlg.speEnd->setValue(last);
            }
            dlg.PrintBtn->click();
        });
        tab->command(command)->trigger();
        EXPECT_TRUE(answer.answered());
        if (tab->running()) {
            ASSERT_TRUE(ended.wait(20000));
        }
        // The run notes in these flags what it prints. They are checked after each print because
        // one left standing would mislead the next command.
        EXPECT_FALSE(tab->slipRun().PrintingSlips);
        EXPECT_FALSE(tab->slipRun().PrintingDisplayedRows);
        EXPECT_FALSE(tab->slipRun().PrintingFromFile);
    }
    // The first number of every panel of every slip, the pad value as 0.
    QStringList slipStarts() const
    {
        QStringList out;
        for (const SlipJob& job : printer.slips) {
            QStringList starts;
            // The slip's numbers lie in one list, six to a panel, so panel p begins at p * 6.
            // Padded panels count too: a slip with rows 9 and 10 has 24 numbers and gives "9 10 0
            // 0".
            for (int p = 0; p < job.mainNumbers.Count() / 6; ++p)
                starts << QString::number(job.mainNumbers[p * 6]);
            out << starts.join(QLatin1Char(' '));
        }
        return out;
    }

    // Takes the place of the program's slip printer when the fixture is built and gives it back
    // when the fixture goes.
    RecordingSlipPrinter printer;
    QStringList labels;
};

TEST_F(AbbrPrint, AllOfTenRowsFillsThreeSlipsTheLastPadded)
{
    ScriptedPrompt prompt;
    fill(*module->TblAbbr, rowsOf(10));
    tab->AdvMemoChange();
    print(AbbrCmd::tbPrintDispNum);
    EXPECT_EQ(tab->printDialog().rdoAll->text(), QStringLiteral("ALL 10 numbers"));
    // Ten rows in fours: two full slips, then rows 9 and 10 with two empty panels.
    EXPECT_EQ(slipStarts(), (QStringList{"1 2 3 4", "5 6 7 8", "9 10 0 0"}));
    // The padding is not counted in the status line: the last slip reads 9 - 10, not 9 - 12.
    EXPECT_EQ(labels, (QStringList{"1 - 4 of 10", "5 - 8 of 10", "9 - 10 of 10"}));
    EXPECT_FALSE(CurrentGame.AbbrSystemRunning);
    // The job's mark on the game must be gone as well, or the game would still look busy after the
    // print.
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
}

// The main window's exit question asks about printing while a print run of the tab puts slips out.
TEST_F(AbbrPrint, APrintRunSaysThatSlipsArePrinting)
{
    ScriptedPrompt prompt;
    fill(*module->TblAbbr, rowsOf(10));
    tab->AdvMemoChange();
    EXPECT_FALSE(tab->printingSlips());
    bool printing = false;
    // Replaces the handler from SetUp(). It is called for each of the three slips, so the value
    // kept is that of the last.
    printer.onPrint = [this, &printing](int) { printing = tab->printingSlips(); };
    print(AbbrCmd::tbPrintDispNum);
    EXPECT_TRUE(printing);
    EXPECT_FALSE(tab->printingSlips());
}

TEST_F(AbbrPrint, ARangeOfRowsPrintsOnlyThoseRows)
{
    ScriptedPrompt prompt;
    fill(*module->TblAbbr, rowsOf(20));
    tab->AdvMemoChange();
    print(AbbrCmd::tbPrintDispNum, 3, 8);
    // Rows 3 to 8 with both ends included are six rows, so the slips begin with row 3 and the
    // second one is half empty.
    EXPECT_EQ(slipStarts(), (QStringList{"3 4 5 6", "7 8 0 0"}));
}

TEST_F(AbbrPrint, AnAbbreviatedAndACompleteFileOfTheSameRowsPrintTheSameSlips)
{
    const QString rows = rowsOf(6).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    const QString abbreviated = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_abbr.dvk");
    const QString complete = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_comp.dvk");
    // The two files differ in the guarantee line, which only the abbreviated one has. Its rows
    // therefore begin after six lines and those of the complete file after five, and the reader
    // must find the start in both.
    writeFile(abbreviated, QStringLiteral("Standard Numbers : \r\nVariable Numbers : 01,02\r\nCombinations : 6\r\n"
                                          "Numbers guarantee to Hit : 3 out of 4 - if all 4 numbers drawn, are found "
                                          "in the above group! \r\nCombinations: \r\n\r\n") + rows);
    writeFile(complete, QStringLiteral("Standard Numbers : \r\nVariable Numbers : 01,02\r\nCombinations : 6\r\n"
                                       "Combinations: \r\n\r\n") + rows);
    QStringList printed;
    for (const QString& file : {abbreviated, complete}) {
        ScriptedPrompt prompt;
        prompt.expectOpenFile(file);
        // The printer keeps collecting slips, so those of the first file are removed before the
        // second is printed.
        printer.slips.clear();
        print(AbbrCmd::MnFOnTickets);
        EXPECT_EQ(tab->printDialog().rdoAll->text(), QStringLiteral("ALL 6 numbers"));
        printed << slipStarts().join(QLatin1Char('|'));
    }
    EXPECT_EQ(printed[0], QStringLiteral("1 2 3 4|5 6 0 0"));
    EXPECT_EQ(printed[1], printed[0]);
}

TEST_F(AbbrPrint, ACompleteFileOfAHundredAndFiveLinesOffersAHundredRows)
{
    ScriptedPrompt prompt;
    const QString file = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_hundred.dvk");
    // Five header lines and a hundred rows; a count taken from the lines without leaving out the
    // header would offer 105.
    writeFile(file, QStringLiteral("Standard Numbers : \r\nVariable Numbers : 01\r\nCombinations : 100\r\n"
                                   "Combinations: \r\n\r\n") +
                        rowsOf(100).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    prompt.expectOpenFile(file);
    test_support::ModalAnswer<TPrnStatusDlg> answer([](TPrnStatusDlg& dlg) {
        EXPECT_EQ(dlg.rdoAll->text(), QStringLiteral("ALL 100 numbers"));
        EXPECT_EQ(dlg.speEnd->maximum(), 100);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("File [Lotto 6_hundred]"));
        // Closing the dialog without printing must leave no slip behind and no mark of a job on
        // the game.
        dlg.reject();
    });
    tab->command(AbbrCmd::MnFOnTickets)->trigger();
    EXPECT_TRUE(answer.answered());
    EXPECT_TRUE(printer.slips.empty());
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
}

TEST_F(AbbrPrint, AnUnreadableFileGetsAMessageAndNoDialog)
{
    ScriptedPrompt prompt;
    // A folder with the name of a system file exists but cannot be opened for reading as a file.
    const QString folder = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_folder.dvk");
    QDir().mkpath(folder);
    prompt.expectOpenFile(folder);
    tab->command(AbbrCmd::MnFOnTickets)->trigger();
    EXPECT_TRUE(printer.slips.empty());
    // The error is the only message, and the job's mark must not stay on the game when the print
    // ends this early.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
}


// Listings on paper go to a PDF in the test's folder through the program's printer.
class AbbrPaper : public AbbrTab {
protected:
    void SetUp() override
    {
        AbbrTab::SetUp();
        // The skip comes after the base class is set up, because TearDown() runs for a skipped
        // test as well.
        if (!test_support::havePdfToText())
            GTEST_SKIP() << "poppler's pdftotext is not installed";
        pdf = folder.filePath(QStringLiteral("listing.pdf"));
        // Stands in for the system's print dialog: it sends the printer's output to the PDF,
        // counts the call and returns true as if the user had accepted.
        tab->paperDialog = [this](QPrinter& printer) {
            ++dialogs;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
    }
    void TearDown() override
    {
        // The program's printer is shared by every test: back to the desktop's printer.
        SlipPrinterDevice().setOutputFileName(QString());
        AbbrTab::TearDown();
    }

    QTemporaryDir folder;
    QString pdf;
    int dialogs = 0;
};

TEST_F(AbbrPaper, DisplayedRowsArePrintedUnderTheSystemsHeader)
{
    ScriptedPrompt prompt;
    pick({}, range(1, 10), 3, 4);
    // The twelve rows are put in directly and are no result of the picks, so the check covers the
    // header from the board and the rows from the table separately.
    const QStringList rows = rowsOf(12);
    fill(*module->TblAbbr, rows);
    tab->AdvMemoChange();
    ASSERT_TRUE(tab->command(AbbrCmd::PmnPaper)->isEnabled());
    tab->command(AbbrCmd::PmnPaper)->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(prompt.messages().empty());
    const QStringList lines = test_support::pdfLines(pdf);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Dravik Ternis"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("- Lotto 6"))) << lines[0].toStdString();
    // Each list of numbers has its count in front, 0 standard and 10 variable ones.
    const QStringList header{"0 Standard Numbers :", "10 Variable Numbers : 01,02,03,04,05,06,07,08,09,10",
                             "Numbers guarantee to Hit : 3 out of 4 - if all 4 numbers drawn, are found in the "
                             "above group!",
                             "Combinations:"};
    // The first line is the title, which was checked only by its start and its end; the rest must
    // match in full.
    EXPECT_EQ(lines.mid(1), header + rows);
}

TEST_F(AbbrPaper, AFilesHeaderAndCombinationsArePrinted)
{
    ScriptedPrompt prompt;
    const QString file = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_paper.dvk");
    // The second row has a further number after its six, three spaces apart. It is printed along
    // with the row, and the text read back from the PDF has a single space there.
    writeFile(file, QStringLiteral("Standard Numbers : 05\r\nVariable Numbers : 10,20,30,40,41,42\r\n"
                                   "Combinations : 2\r\nNumbers guarantee to Hit : 4 out of 6\r\nCombinations: \r\n"
                                   "\r\n05,10,20,30,40,41\r\n05,10,20,30,40,42   07\r\n"));
    prompt.expectOpenFile(file);
    tab->command(AbbrCmd::MnFOnPaper)->trigger();
    EXPECT_TRUE(prompt.allUsed());
    EXPECT_TRUE(prompt.messages().empty());
    QStringList lines = test_support::pdfLines(pdf);
    lines.replaceInStrings(QString(QChar(0xFB01)), QStringLiteral("fi"));   // the default pitch's ligature
    EXPECT_EQ(lines,
              (QStringList{"Combinations from file : Lotto 6_paper", "Standard Numbers : 05",
                           "Variable Numbers : 10,20,30,40,41,42", "Combinations : 2",
                           "Numbers guarantee to Hit : 4 out of 6", "Combinations:", "05,10,20,30,40,41",
                           "05,10,20,30,40,42 07"}));
    // No rows on the tab: the displayed rows are not offered on paper.
    EXPECT_FALSE(tab->command(AbbrCmd::PmnPaper)->isEnabled());
}

TEST_F(AbbrPaper, AnUnreadableFilePrintsNothingAndSaysSo)
{
    ScriptedPrompt prompt;
    const QString folderFile = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_folder.dvk");
    QDir().mkpath(folderFile);
    prompt.expectOpenFile(folderFile);
    tab->command(AbbrCmd::MnFOnPaper)->trigger();
    // The file is found unreadable before the paper dialog comes up, so the user is not asked for
    // a printer in vain.
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("Lotto 6_folder.dvk")));
}

TEST_F(AbbrTab, PowerballOptionsShowOnlyInPowerballGamesAndRunTheMainWindowsCommand)
{
    int runs = 0;
    tab->links().powerballOptions = [&runs] { ++runs; };
    tab->InitializeObjects();
    EXPECT_FALSE(tab->command(AbbrCmd::mnPBOptions)->isVisible());

    switchGame(Kind::Powerball);
    tab->InitializeObjects();
    // The pointer is used again after the next switch of game, so InitializeObjects() may hide and
    // show this action but must not make a new one.
    QAction* options = tab->command(AbbrCmd::mnPBOptions);
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(options->text(), QStringLiteral("Powerball &Options..."));
    options->trigger();
    EXPECT_EQ(runs, 1);

    switchGame(Kind::Lotto);
    tab->InitializeObjects();
    // Back in a game without a Powerball, the command has to be hidden again and not just be
    // hidden at the start.
    EXPECT_FALSE(options->isVisible());
}

}
