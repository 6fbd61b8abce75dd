// Rows the user never saved (the multi-system window's, the abbreviated tab's) do not go with the game or the
// program without a question: Cancel keeps them and the game or the program open, Yes saves them through the
// window's own Save, No discards them. Rows saved or opened from a file, and not changed since, ask nothing.
#include "program_window.h"

#include "EventLoopWait.h"
#include "ModalDialogs.h"
#include "mainwindow/ui/gamecommands/GameFiles.h"
#include "wheels/AbbrPrintRun.h"
#include "wheels/MulSystem.h"
#include "wheels/ui/AdvancedForm.h"
#include "wheels/ui/FrmMulSystem.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

using namespace program_window;
using test_support::ModalAnswer;

namespace {

const QString Game = QStringLiteral("Lotto 6");

class UnsavedRows : public ProgramWindow {
protected:
    // The multi-system window of the open game, shown modally; `act` presses its buttons and closes it.
    void inMultiSystemWindow(const std::function<void(TFrmMulSystem&)>& act)
    {
        ModalAnswer<TFrmMulSystem> answer([&act](TFrmMulSystem& w) {
            act(w);
            w.btnClose->click();
        });
        command(Cmd::tbMulVornSys)->trigger();
        ASSERT_TRUE(answer.answered());
    }

    void generateMulRows(int amount)
    {
        inMultiSystemWindow([amount](TFrmMulSystem& w) {
            w.SpEdAmount->setValue(amount);
            w.btnRandom->click();
            ASSERT_TRUE(test_support::waitFor([&w] { return !w.JobRunning(); }));
            ASSERT_EQ(w.mulTable().MulCombinationCount(), amount);
        });
    }

    // The numbers of every row of a combination table, in table order.
    static QStringList rowsOf(Table& t)
    {
        QStringList out;
        const int combs = t.FieldIndex(QStringLiteral("COMBS"));
        for (int r = 0; t.Active() && r < t.RecordCount(); ++r)
            out << t.ValueAt(r, combs).toString();
        return out;
    }

    // File > Open of the game; the question about the rows comes before the old game closes.
    void reopen(const QString& question, MsgButton answer)
    {
        prompt.expectOpenFile(fixture::DrawFile(Game));
        if (!question.isEmpty())
            prompt.expectAsk(question, answer);
        command(Cmd::Open1)->trigger();
        EXPECT_TRUE(prompt.allUsed());
        EXPECT_TRUE(CurrentGame.GameLoaded);
    }

    // File > Exit; true when the window closed.
    bool exitProgram()
    {
        command(Cmd::Exit1)->trigger();
        return !form->isVisible();
    }

    TAdvancedForm* abbr() const { return hosted.abbreviated; }

    // A search of the abbreviated tab over 1..10, 3 if 4: 14 rows.
    void searchAbbreviated()
    {
        form->command(Cmd::mnModePerformance)->trigger();
        command(Cmd::mnAbbrev)->trigger();
        abbr()->TicketPanel1()->ClearPanel();
        abbr()->TicketPanel1()->SetVarPicks(range(1, 10));
        abbr()->SpEdGuarHit()->setValue(3);
        abbr()->SpEdWHit()->setValue(4);
        QSignalSpy ended(abbr(), &TAdvancedForm::runFinished);
        abbr()->command(AbbrCmd::RunBtn)->trigger();
        if (abbr()->running()) {
            ASSERT_TRUE(ended.wait(20000));
        }
        ASSERT_EQ(abbr()->AbbrRowCount(), 14);
    }

    static QString mulFolder() { return TestEnv::home() + QStringLiteral("MultiSystems/"); }
    static QString mulQuestion(int rows)
    {
        return QStringLiteral("The Multi System Selection holds %1 rows that were never saved.").arg(rows);
    }
    static QString abbrQuestion(int rows)
    {
        return QStringLiteral("The Abbreviated Systems tab holds %1 rows that were never saved.").arg(rows);
    }
};

// The lines of a multi-system file after its five header lines.
QStringList mulFileRows(const QString& file, QString* rowLabel = nullptr)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (rowLabel && lines.size() > 3)
        *rowLabel = lines[3];
    return lines.mid(4);
}

}   // namespace

TEST_F(UnsavedRows, MultiSystemRowsAskBeforeTheProgramClosesAndYesSavesThemAsTheWindowsSave)
{
    open(Game);
    generateMulRows(56);
    const QStringList generated = rowsOf(*module->TblMul);
    ASSERT_EQ(generated.size(), 56);

    // Cancel: the program stays open and the window shows the rows again.
    prompt.expectAsk(mulQuestion(56) + QStringLiteral("\r\nClosing Dravik Ternis discards them."), mbCancel);
    EXPECT_FALSE(exitProgram());
    inMultiSystemWindow([](TFrmMulSystem& w) {
        EXPECT_EQ(w.lblSysCount->text(), QStringLiteral("56 - (8 Number Systems)"));
    });
    // Yes, and the save dialog cancelled: still open.
    prompt.expectAsk(mulQuestion(56), mbYes);
    prompt.expectSaveFile(QString());
    EXPECT_FALSE(exitProgram());
    EXPECT_EQ(rowsOf(*module->TblMul), generated);

    // Yes: the window's Save writes the file into MultiSystems/ and the program closes.
    prompt.expectAsk(mulQuestion(56), mbYes);
    prompt.expectSaveFile(mulFolder() + QStringLiteral("Lotto 6_kept"));
    ASSERT_TRUE(exitProgram());
    QString label;
    EXPECT_EQ(mulFileRows(mulFolder() + QStringLiteral("Lotto 6_kept.mvn"), &label), generated);
    EXPECT_EQ(label, QStringLiteral("56 - (8 Number Systems)"));

    // The next start: the rows are in the file; opened from it and left as they are, they ask nothing.
    stopProgram();
    build();
    open(Game);
    prompt.expectOpenFile(mulFolder() + QStringLiteral("Lotto 6_kept.mvn"));
    inMultiSystemWindow([](TFrmMulSystem& w) {
        EXPECT_EQ(w.mulTable().MulCombinationCount(), 0);
        w.btnOpen->click();
    });
    EXPECT_EQ(rowsOf(*module->TblMul), generated);
    EXPECT_TRUE(exitProgram());
}

TEST_F(UnsavedRows, MultiSystemRowsAskBeforeTheGameOpensAgain)
{
    open(Game);
    generateMulRows(56);
    const QStringList generated = rowsOf(*module->TblMul);

    // Cancel keeps the game open with its rows.
    reopen(mulQuestion(56) + QStringLiteral("\r\nClosing the game discards them."), mbCancel);
    EXPECT_EQ(rowsOf(*module->TblMul), generated);
    // No: the game opens again without them.
    reopen(mulQuestion(56), mbNo);
    EXPECT_TRUE(rowsOf(*module->TblMul).isEmpty());
    inMultiSystemWindow([](TFrmMulSystem& w) { EXPECT_EQ(w.mulTable().MulCombinationCount(), 0); });

    // Saved with the window's own Save: nothing to ask. A row cleared after the save: asked again.
    generateMulRows(10);
    prompt.expectSaveFile(mulFolder() + QStringLiteral("Lotto 6_ten"));
    inMultiSystemWindow([](TFrmMulSystem& w) { w.btnSave->click(); });
    reopen(QString(), mbNo);
    generateMulRows(10);
    prompt.expectSaveFile(mulFolder() + QStringLiteral("Lotto 6_ten2"));
    inMultiSystemWindow([](TFrmMulSystem& w) {
        w.btnSave->click();
        w.btnClearLast->click();
    });
    reopen(QStringLiteral("The Multi System Selection holds 9 rows that were never saved."), mbNo);
}

TEST_F(UnsavedRows, AbbreviatedRowsAskBeforeTheProgramClosesAndYesWritesTheSystemFile)
{
    open(Game);
    ASSERT_NO_FATAL_FAILURE(searchAbbreviated());
    const QStringList searched = rowsOf(*module->TblAbbr);

    prompt.expectAsk(abbrQuestion(14) + QStringLiteral("\r\nClosing Dravik Ternis discards them."), mbCancel);
    EXPECT_FALSE(exitProgram());
    EXPECT_EQ(abbr()->AbbrRowCount(), 14);

    const QString file = CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_kept.dvk");
    prompt.expectAsk(abbrQuestion(14), mbYes);
    prompt.expectSaveFile(CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_kept"));
    ASSERT_TRUE(exitProgram());
    QStringList lines;
    QString error;
    ASSERT_TRUE(ReadSystemFileRows(file, lines, error)) << error.toStdString();
    EXPECT_EQ(lines, searched);

    // The next start: opened from the file and not changed, the rows ask nothing.
    stopProgram();
    build();
    open(Game);
    form->command(Cmd::mnModePerformance)->trigger();
    command(Cmd::mnAbbrev)->trigger();
    prompt.expectOpenFile(file);
    abbr()->command(AbbrCmd::OpenBtn)->trigger();
    EXPECT_EQ(rowsOf(*module->TblAbbr), searched);
    EXPECT_TRUE(exitProgram());
}

TEST_F(UnsavedRows, AbbreviatedRowsOfTheGameAskBeforeItOpensAgainOrIsDeleted)
{
    open(Game);
    ASSERT_NO_FATAL_FAILURE(searchAbbreviated());
    reopen(abbrQuestion(14) + QStringLiteral("\r\nClosing the game discards them."), mbCancel);
    EXPECT_EQ(abbr()->AbbrRowCount(), 14);

    // Deleting the open game: Cancel keeps the game, its draws and its rows.
    prompt.expectOpenFiles({fixture::DrawFile(Game)});
    prompt.expectAsk(DeleteGameQuestion(Game), mbYes);
    prompt.expectAsk(abbrQuestion(14), mbCancel);
    command(Cmd::Delete1)->trigger();
    EXPECT_TRUE(QFile::exists(fixture::DrawFile(Game)));
    EXPECT_EQ(CurrentGame.GameName, Game);
    EXPECT_EQ(abbr()->AbbrRowCount(), 14);

    reopen(abbrQuestion(14), mbNo);
    EXPECT_EQ(abbr()->AbbrRowCount(), 0);

    // A search that wrote its rows to a system file ("Save To File") leaves nothing unsaved.
    abbr()->cboSavetoFile()->setChecked(true);
    prompt.expectSaveFile(CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_run"));
    ASSERT_NO_FATAL_FAILURE(searchAbbreviated());
    EXPECT_TRUE(QFile::exists(CurrentGame.SystemsFolder + QStringLiteral("Lotto 6_run.dvk")));
    EXPECT_TRUE(exitProgram());
}
