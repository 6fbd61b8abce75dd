// The complete/partial run driven from the Performance page: the count, the grid, the system file, pause,
// continue, cancel and printing on slips.
#include "performance_fixture.h"

#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "wheels/SystemFile.h"

#include <QDir>

using namespace performance_test;

namespace {
// Rows count from 0, so the last of 210 rows is row 209; the text is the one displayed for the
// COMBS field.
QString rowText(Table& table, int row) { return table.DisplayTextAt(row, table.FieldIndex(QStringLiteral("COMBS"))); }

// Creates the folder first, since QFile does not make missing directories. A failed ASSERT_TRUE
// leaves only this helper, which has to return void for it; the calling test runs on with its
// failure recorded.
void writeFile(const QString& name, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(name).absolutePath());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike. The
// callers compare with non-empty text, and a missing file therefore fails the comparison.
QByteArray fileContent(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}

TEST_F(PerformanceSheet, TwoStandardAndTenVariableShowTheCountAndRunFillsTheGrid)
{
    open(QStringLiteral("Lotto 6"));
    pick({5, 17}, range(20, 29));
    // The two standard numbers fill two of the six places, leaving 4 to choose from the 10
    // variable ones: 10*9*8*7 / 24 = 210.
    EXPECT_EQ(sheet()->TotalCombLabel()->text(), QStringLiteral("210 Combinations"));
    EXPECT_TRUE(command(Cmd::CombButton)->isEnabled());
    EXPECT_TRUE(command(Cmd::MnCombButton)->isEnabled());
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Standard (Fixed) Numbers - (Sum: 22), (2 odd / 0 even)"));

    runToEnd();
    EXPECT_EQ(comb().RecordCount(), 210);
    EXPECT_EQ(gridRows(), 210);
    // The standard numbers are in every row while the variable part advances from its lowest four,
    // 20 to 23, to its highest four, 26 to 29. Checking both ends together with the count shows
    // that the run covered the whole range in order.
    EXPECT_EQ(rowText(comb(), 0), QStringLiteral("05,17,20,21,22,23"));
    EXPECT_EQ(rowText(comb(), 209), QStringLiteral("05,17,26,27,28,29"));
    EXPECT_FALSE(command(Cmd::CombButton)->isChecked());
    EXPECT_FALSE(command(Cmd::tbCancelComb)->isEnabled());
    EXPECT_FALSE(command(Cmd::TBStopComb)->isEnabled());
    EXPECT_TRUE(command(Cmd::tbSave)->isEnabled());   // there are rows to save
    EXPECT_TRUE(prompt.messages().empty()) << prompt.messageTexts().join('\n').toStdString();

    // Too few numbers for a combination: nothing to run.
    pick({5}, {20, 21});
    // One standard and two variable numbers make three, short of the six a combination takes.
    EXPECT_EQ(sheet()->TotalCombLabel()->text(), QStringLiteral("0 Combinations"));
    EXPECT_FALSE(command(Cmd::CombButton)->isEnabled());

    // Clear Numbers empties the grid and leaves nothing to save.
    command(Cmd::tbClearP1)->trigger();
    EXPECT_EQ(gridRows(), 0);
    EXPECT_FALSE(command(Cmd::tbSave)->isEnabled());
}

TEST_F(PerformanceSheet, SaveToFileWritesTheSystemUnderTheGameName)
{
    open(QStringLiteral("Lotto 6"));
    pick({5, 17}, range(20, 29));
    saveToFile()->setChecked(true);
    RequestRecorder dialog(prompt);
    const QString chosen = systemsFolder() + QStringLiteral("mysys.txt");
    // The chosen name is not used as it stands: the game name is put in front and the extension
    // becomes .dvk, so mysys.txt ends up as "Lotto 6_mysys.dvk".
    const QString written = systemsFolder() + QStringLiteral("Lotto 6_mysys.dvk");
    prompt.expectSaveFile(chosen);
    runToEnd();
    // The proposed name is built from the picks: 10 variable and 2 standard numbers give 10V_2S.
    EXPECT_EQ(dialog.saved.fileName, QStringLiteral("Lotto 6_10V_2S.dvk"));
    EXPECT_EQ(dialog.saved.folder, systemsFolder());

    const QStringList lines = fileLines(written);
    // Five heading lines, the last of them blank, come before the 210 rows; the first combination
    // is therefore at index 5.
    ASSERT_EQ(lines.size(), 5 + 210);
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" - Lotto 6"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("2 Standard Numbers : 05,17"));
    EXPECT_EQ(lines[2], QStringLiteral("10 Variable Numbers : 20,21,22,23,24,25,26,27,28,29"));
    EXPECT_EQ(lines[3], QStringLiteral("Combinations: "));
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], QStringLiteral("05,17,20,21,22,23"));
    EXPECT_EQ(lines.last(), QStringLiteral("05,17,26,27,28,29"));
    EXPECT_FALSE(QFile::exists(chosen));

    // Saving the displayed system afterwards writes the same file from the table.
    const QString saved = systemsFolder() + QStringLiteral("Lotto 6_10V_2S.dvk");
    // This name already starts with the game name and ends in .dvk, and it must be kept without a
    // second prefix.
    prompt.expectSaveFile(saved);
    command(Cmd::tbSave)->trigger();
    EXPECT_EQ(dialog.saved.fileName, QStringLiteral("Lotto 6_10V_2S.dvk"));
    EXPECT_EQ(fileLines(saved), lines);
    EXPECT_TRUE(prompt.messages().empty()) << prompt.messageTexts().join('\n').toStdString();
}

// "File exists, overwrite?" is asked for the file that is really written, not for the name chosen.
TEST_F(PerformanceSheet, OverwriteIsAskedForTheFileReallyWritten)
{
    // One round of the overwrite question: which files lie on disk beforehand, the answer given
    // and whether a run may follow.
    struct Case {
        const char* what;
        bool chosenExists;
        bool targetExists;
        MsgButton answer;   // mbNone: no question
        bool runs;
    };
    const Case cases[] = {
        {"only the chosen name exists", true, false, mbNone, true},
        {"the real file exists, Yes", false, true, mbYes, true},
        {"the real file exists, No", false, true, mbNo, false},
    };
    open(QStringLiteral("Lotto 6"));
    // Five standard numbers leave a single place, filled by each of the three variable numbers in
    // turn.
    pick({5, 17, 30, 31, 32}, range(20, 22));   // 3 combinations
    saveToFile()->setChecked(true);
    const QString chosen = systemsFolder() + QStringLiteral("mine.txt");
    const QString target = systemsFolder() + QStringLiteral("Lotto 6_mine.dvk");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have written the target, so both files are removed and each case
        // creates just those it needs.
        QFile::remove(chosen);
        QFile::remove(target);
        if (c.chosenExists)
            writeFile(chosen, "chosen\r\n");
        if (c.targetExists)
            writeFile(target, "old system\r\n");
        // Empties the grid of the previous case. Without this, the 0 rows expected after No could
        // not be told from rows left over.
        command(Cmd::tbClearP1)->trigger();
        prompt.expectSaveFile(chosen);
        if (c.answer != mbNone)
            prompt.expectAsk(QStringLiteral("File exists, overwrite?"), c.answer);
        command(Cmd::CombButton)->trigger();
        // After No there is no run and the flag is already false, so this wait suits both
        // outcomes.
        ASSERT_TRUE(waitFor([] { return !CurrentGame.CombinationsRunning; }));
        spinFor(50);
        // An answer still waiting here would mean that its question was never asked.
        EXPECT_TRUE(prompt.allUsed());
        EXPECT_FALSE(command(Cmd::CombButton)->isChecked());
        if (c.runs) {
            EXPECT_EQ(comb().RecordCount(), 3);
            EXPECT_EQ(fileLines(target).size(), 5 + 3);
        } else {
            EXPECT_EQ(comb().RecordCount(), 0);
            // No must leave the old system byte for byte, so the file may not be opened for
            // writing before the answer.
            EXPECT_EQ(fileContent(target), QByteArray("old system\r\n"));
        }
        if (c.chosenExists) {
            // The chosen file belongs to the user; a run that writes its system under the derived
            // name must not touch it.
            EXPECT_EQ(fileContent(chosen), QByteArray("chosen\r\n"));
        }
    }
}

TEST_F(PerformanceSheet, PauseHoldsTheRowsAndContinueFinishes)
{
    open(QStringLiteral("Lotto 6"));
    // The run has to be long enough for the pause to reach it while rows are still to come.
    pick({}, range(1, 30));   // 593,775 combinations
    EXPECT_EQ(sheet()->TotalCombLabel()->text(),
              QStringLiteral("593") + ThousandSeparatorText + QStringLiteral("775 Combinations"));
    command(Cmd::CombButton)->trigger();
    ASSERT_TRUE(CurrentGame.CombinationsRunning);
    TCombinationsThread* run = sheet()->CombThread();
    bool held = false;
    // Connected before the pause is asked for, because the run could otherwise reach its pause
    // before anyone listens.
    QObject::connect(run, &TCombinationsThread::pauseReached, [&held] { held = true; });
    command(Cmd::TBStopComb)->trigger();
    // Pause and continue swap places: one button is hidden whenever the other shows. The run
    // button stays checked, as the run is not over, but is disabled so that it cannot be pressed
    // meanwhile.
    EXPECT_TRUE(button(Cmd::TBStopComb)->isHidden());
    EXPECT_FALSE(button(Cmd::TBGoComb)->isHidden());
    EXPECT_TRUE(command(Cmd::CombButton)->isChecked());
    EXPECT_FALSE(command(Cmd::CombButton)->isEnabled());
    // Pausing is a request, and rows can still arrive until the run reports that it holds. The
    // short spin afterwards lets pending events deliver the last of them; only then is the count a
    // fair base for the comparison.
    ASSERT_TRUE(waitFor([&held] { return held; }));
    spinFor(100);
    const int rowsAtPause = comb().RecordCount();
    spinFor(300);
    EXPECT_EQ(comb().RecordCount(), rowsAtPause);
    // A run that had already finished would also show an unchanged count, so this makes sure that
    // it was really interrupted.
    EXPECT_LT(rowsAtPause, 593775);
    EXPECT_TRUE(CurrentGame.CombinationsRunning);

    command(Cmd::TBGoComb)->trigger();
    EXPECT_FALSE(button(Cmd::TBStopComb)->isHidden());
    EXPECT_TRUE(button(Cmd::TBGoComb)->isHidden());
    // The remaining rows are given a longer limit than the default wait.
    ASSERT_TRUE(waitFor([run] { return run->hasEnded(); }, 120000));
    EXPECT_EQ(comb().RecordCount(), 593775);
    EXPECT_EQ(gridRows(), 593775);
    // Together with the exact count, the last possible combination at the last row shows that the
    // pause neither dropped rows nor repeated them.
    EXPECT_EQ(rowText(comb(), 593774), QStringLiteral("25,26,27,28,29,30"));
    EXPECT_TRUE(prompt.messages().empty()) << prompt.messageTexts().join('\n').toStdString();

    form->PageControl2()->setCurrentIndex(0);
    sheet()->CombMemo()->scrollToBottom();
    spinFor(50);
    // The picture is for looking at; the test checks only that it could be saved.
    const QString file = TestEnv::outputFolder() + QStringLiteral("performance_after_run.png");
    EXPECT_TRUE(form->grab().save(file)) << file.toStdString();
}

TEST_F(PerformanceSheet, CancelStopsAPausedRunAndKeepsItsRows)
{
    open(QStringLiteral("Lotto 6"));
    pick({}, range(1, 30));
    saveToFile()->setChecked(true);
    // With no standard numbers the part after "30V_" stays empty.
    const QString target = systemsFolder() + QStringLiteral("Lotto 6_30V_.dvk");
    prompt.expectSaveFile(systemsFolder() + QStringLiteral("Lotto 6_30V_.dvk"));
    command(Cmd::CombButton)->trigger();
    ASSERT_TRUE(CurrentGame.CombinationsRunning);
    // Held here, the run cannot finish by itself while the two cancel questions are answered.
    command(Cmd::TBStopComb)->trigger();

    // No: the run stays paused.
    prompt.expectAsk(QStringLiteral("Cancel Combinations of the wheeling system?"), mbNo);
    command(Cmd::tbCancelComb)->trigger();
    spinFor(200);
    EXPECT_TRUE(CurrentGame.CombinationsRunning);
    EXPECT_TRUE(sheet()->CombThread()->isPaused());

    // Yes: the paused run ends at once; its rows stay and no file claims to hold the system.
    prompt.expectAsk(QStringLiteral("Cancel Combinations of the wheeling system?"), mbYes);
    // The first attempt went through tbCancelComb; this other command must ask the same question
    // and reach the same run.
    command(Cmd::MnCancelComb)->trigger();
    ASSERT_TRUE(waitFor([this] { return sheet()->CombThread()->hasEnded(); }));
    spinFor(50);
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
    EXPECT_GT(comb().RecordCount(), 0);
    EXPECT_LT(comb().RecordCount(), 593775);
    // The grid must show just the rows the table kept.
    EXPECT_EQ(gridRows(), comb().RecordCount());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(prompt.messageTexts().join('\n').contains(QStringLiteral("was not written")));
    EXPECT_FALSE(command(Cmd::CombButton)->isChecked());
    EXPECT_TRUE(command(Cmd::CombButton)->isEnabled());
    // Back to the idle state: the pause button takes its place again but is disabled, and continue
    // is hidden.
    EXPECT_FALSE(button(Cmd::TBStopComb)->isHidden());
    EXPECT_FALSE(command(Cmd::TBStopComb)->isEnabled());
    EXPECT_TRUE(button(Cmd::TBGoComb)->isHidden());
    EXPECT_FALSE(command(Cmd::tbCancelComb)->isEnabled());
}

TEST_F(PerformanceSheet, OpeningAnotherGameCancelsTheRunFirst)
{
    open(QStringLiteral("Lotto 6"));
    pick({}, range(1, 30));
    command(Cmd::CombButton)->trigger();
    command(Cmd::TBStopComb)->trigger();
    // Set before the game is opened, because the question comes up inside that call and needs its
    // answer ready.
    prompt.expectAsk(QStringLiteral("Cancel Combinations"), mbYes);
    open(QStringLiteral("Tiny"));
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("Tiny"));
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
    EXPECT_TRUE(sheet()->CombThread()->hasEnded());
}

TEST_F(PerformanceSheet, PrintOnTicketsTakesThePanelsPerSlipFromTheLayout)
{
    RegSettings reg;
    // The two settings multiply to the panels on a slip, 2 * 2 = 4, and are written before the
    // game is opened.
    reg.WriteInteger(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("UpDown1"), 2);
    reg.WriteInteger(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("UpDown2"), 2);
    RecordingSlipPrinter printer;
    open(QStringLiteral("Lotto 6"));
    pick({1, 2, 3, 4, 5}, range(20, 29));   // 10 combinations, 4 panels a slip
    runToEnd(Cmd::Tickets1);
    EXPECT_EQ(sheet()->CombThread()->inputs().slipPanels, 4);
    // Ten combinations at 4 a slip make three slips of 4, 4 and 2. The next slip is asked for only
    // between prints, never before the first or after the last.
    EXPECT_EQ(printer.events, (QStringList{"print", "ask", "print", "ask", "print"}));
    ASSERT_EQ(printer.slips.size(), 3u);
    // The last slip keeps its full size of 24 numbers although only two panels are used. The third
    // panel starts at index 2 * 6 = 12, and 0 there marks it as empty.
    EXPECT_EQ(printer.slips[2].mainNumbers.Count(), 4 * 6);
    EXPECT_EQ(printer.slips[2].mainNumbers[2 * 6], 0);   // an empty panel
    EXPECT_EQ(comb().RecordCount(), 10);
    EXPECT_FALSE(sheet()->slipRun().PrintingSlips);
    EXPECT_FALSE(command(Cmd::tbPrintComb)->isChecked());
}

// A slip without panels cannot be printed on: refused before the file is asked for or a run starts.
TEST_F(PerformanceSheet, PanelsPerSlipOfZeroAreRefusedBeforeTheRun)
{
    RecordingSlipPrinter printer;
    open(QStringLiteral("No Panels"));
    pick({1, 2, 3, 4, 5}, range(20, 29));
    saveToFile()->setChecked(true);   // no file question may come
    command(Cmd::tbPrintComb)->trigger();
    spinFor(50);
    EXPECT_TRUE(prompt.messageTexts().join('\n').contains(QStringLiteral("no panels"))) <<
        prompt.messageTexts().join('\n').toStdString();
    // No run was started earlier in this test, so a null pointer proves that the refusal came
    // before a thread was created.
    EXPECT_EQ(sheet()->CombThread(), nullptr);
    EXPECT_FALSE(CurrentGame.CombinationsRunning);
    EXPECT_FALSE(sheet()->slipRun().PrintingSlips);
    EXPECT_EQ(comb().RecordCount(), 0);
    EXPECT_TRUE(printer.slips.empty());
    // Triggering the command checks it, so the refusal has to take the check mark back.
    EXPECT_FALSE(command(Cmd::tbPrintComb)->isChecked());
    EXPECT_FALSE(command(Cmd::CombButton)->isChecked());
    EXPECT_TRUE(command(Cmd::CombButton)->isEnabled());
}

// Closing while slips print asks about the printing, not about combinations; No keeps the run printing.
TEST_F(PerformanceSheet, ClosingWhileSlipsPrintAsksAboutThePrinting)
{
    RegSettings reg;
    reg.WriteInteger(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("UpDown1"), 2);
    reg.WriteInteger(GameSection(QStringLiteral("Lotto 6")), QStringLiteral("UpDown2"), 2);
    // The user closes the window while the second slip is asked for.
    class ClosingPrinter final : public SlipPrinter {
    public:
        // Installs itself as the slip printer and keeps the previous one, which the destructor
        // puts back at the end of the test.
        explicit ClosingPrinter(TForm1& form) : form_(form) { previous_ = SetSlipPrinter(this); }
        ~ClosingPrinter() override { SetSlipPrinter(previous_); }
        bool AskNextSlip(SlipRun&) override
        {
            if (!closed) {
                // Set before close() is called, so the window is closed only once even if another
                // slip is asked for. close() returns false when the window refuses, hence the
                // negation; returning true lets the printing go on.
                closed = true;
                stayed = !form_.close();
            }
            return true;
        }
        // Counts the slip and reports success every time.
        bool PrintSlipBuffers(SlipRun&, const SlipJob&) override { return ++printed > 0; }
        bool closed = false;
        bool stayed = false;
        int printed = 0;

    private:
        TForm1& form_;
        SlipPrinter* previous_ = nullptr;
    } printer(*form);
    open(QStringLiteral("Lotto 6"));
    pick({1, 2, 3, 4, 5}, range(20, 29));   // 10 combinations, 4 panels a slip
    prompt.expectAsk(QStringLiteral("Printing of slips is running, exit anyway ?"), mbNo);
    runToEnd(Cmd::Tickets1);
    EXPECT_TRUE(printer.closed);
    EXPECT_TRUE(printer.stayed);
    // All three slips of 4, 4 and 2 combinations came out, so the refused close did not cut the
    // printing short.
    EXPECT_EQ(printer.printed, 3);
    EXPECT_TRUE(form->isVisible());
}

// The rows of a run are this session's work: closing the program does not write them into the combination
// table's file, which the next game to open deletes anyway.
TEST_F(PerformanceSheet, ClosingTheProgramWritesNoRowsOfARun)
{
    open(QStringLiteral("Lotto 6"));
    pick({}, range(1, 20));
    runToEnd();
    // Choosing 6 of 20 numbers gives 38,760 rows; with them in the table, an empty file after
    // closing means something.
    ASSERT_EQ(comb().RecordCount(), 38760);
    const QString file = CurrentGame.CombsFolder + QStringLiteral("CompCombs.cds");
    // The file is there before and after closing, so the final count of 0 speaks of a table
    // without rows and not of a missing file.
    ASSERT_TRUE(QFileInfo::exists(file));
    // The run has ended, so closing needs no answer prepared for it and must succeed.
    EXPECT_TRUE(form->close());
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(Table::FileRecordCount(file), 0u);
}
