/*
 * Starts the program on prepared game files and gives tests short ways to drive a wheeling run and
 * read what it produced. SetUp writes the files, starts the program and switches to the
 * Performance mode; a test then sets picks on the ticket panel and calls runToEnd, which returns
 * after the worker thread has ended. Results are read from the combinations table, the grid or a
 * written file. The two recorders install themselves globally while they live and put their
 * predecessor back, so nested ones must end in reverse order.
 */
#pragma once
// The main window over the program's own data module, with fixture games open on the Performance page.
#include "EventLoopWait.h"
#include "running_program.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "../FixtureGames.h"
#include "common/GameRecord.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "mainwindow/DataModuleTables.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/SlipPrinter.h"
#include "wheels/CombinationsThread.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace performance_test {

// Both ends are included: range(20, 29) holds ten numbers, and a start above the end gives an
// empty list.
inline TSmallIntArray range(int from, int to)
{
    TSmallIntArray list;
    for (int v = from; v <= to; ++v)
        list.Add(v);
    return list;
}

using test_support::spinFor;

// Keeps the event loop running until `done` holds or the time is up.
inline bool waitFor(const std::function<bool()>& done, int timeoutMs = 60000)
{
    return test_support::waitFor(done, timeoutMs);
}

inline QStringList fileLines(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // A closing line break leaves one empty entry, which is dropped: "a\r\nb\r\n" gives two lines.
    // Blank lines before it stay. An empty file and one that can't be opened both give an empty
    // list.
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Records the per-slip question and the slips.
class RecordingSlipPrinter final : public SlipPrinter {
public:
    RecordingSlipPrinter() { previous_ = SetSlipPrinter(this); }
    ~RecordingSlipPrinter() override { SetSlipPrinter(previous_); }
    bool AskNextSlip(SlipRun&) override
    {
        // Questions and slips go into one list, so a test can check their order as well as their
        // number.
        events << QStringLiteral("ask");
        return true;
    }
    bool PrintSlipBuffers(SlipRun&, const SlipJob& job) override
    {
        events << QStringLiteral("print");
        slips.push_back(job);
        return true;
    }
    QStringList events;
    std::vector<SlipJob> slips;

private:
    SlipPrinter* previous_ = nullptr;
};

// Passes every question on to the scripted prompt and keeps the last file dialog's request.
class RequestRecorder final : public UserPrompt {
public:
    // The inner prompt is held by reference and must outlive the recorder. What the destructor
    // restores is the prompt installed before, whichever one was passed in.
    explicit RequestRecorder(UserPrompt& inner) : inner_(inner) { previous_ = SetPrompt(this); }
    ~RequestRecorder() override { SetPrompt(previous_); }
    MsgButton ask(MsgKind k, const QString& c, const QString& t, MsgButtons b, MsgButton d) override
    {
        return inner_.ask(k, c, t, b, d);
    }
    void message(MsgKind k, const QString& c, const QString& t) override { inner_.message(k, c, t); }
    bool inputQuery(const QString& c, const QString& l, QString& v) override { return inner_.inputQuery(c, l, v); }
    int chooseItem(const QString& c, const QString& l, const QStringList& i, int n) override
    {
        return inner_.chooseItem(c, l, i, n);
    }
    QString openFileName(const FileDialogRequest& r) override { return inner_.openFileName(r); }
    QString saveFileName(const FileDialogRequest& r) override
    {
        // Only save requests are kept, each replacing the one before; openFileName passes its
        // request on unrecorded.
        saved = r;
        return inner_.saveFileName(r);
    }
    QString existingFolder(const QString& c, const QString& f) override { return inner_.existingFolder(c, f); }
    void beep() override { inner_.beep(); }

    FileDialogRequest saved;

private:
    UserPrompt& inner_;
    UserPrompt* previous_ = nullptr;
};

// Games: "Lotto 6" (6 of 49, 10 panels a slip, 30 draws), "Tiny" (6 of 8: too small for a random system) and
// "No Panels" (a slip without panels).
class PerformanceSheet : public ::testing::Test, protected RunningProgram {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        fixture::GameDef lotto{.name = QStringLiteral("Lotto 6")};
        fixture::GameDef tiny{.name = QStringLiteral("Tiny"), .maxNumber = 8};
        fixture::GameDef noPanels{.name = QStringLiteral("No Panels"), .panels = 0};
        fixture::WriteGamesTable(fixture::GamesFile(), {lotto, tiny, noPanels});
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Lotto 6")), 6, 0, 30);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Tiny")), 6, 0, 3, 8);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("No Panels")), 6, 0, 3);

        // The print confirmation is replaced by a plain yes, so a print test isn't held up by a
        // question. The lambda reaches the sheet through the form, which must exist when it is
        // called. A failed start leaves SetUp here, before the next line uses the form.
        ASSERT_NO_FATAL_FAILURE(startProgram([this] { sheet()->confirmPrint = [] { return true; }; }));
        form->command(Cmd::mnModePerformance)->trigger();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, so this can meet a
        // program that was only partly started.
        stopProgram();
    }

    CompleteSystems* sheet() const { return form->completeSystems(); }
    TTicketPanel* panel() const { return sheet()->TicketPanel1(); }
    QAction* command(Cmd id) const { return form->command(id); }
    QToolButton* button(Cmd id) const { return form->toolButton(id); }
    Table& comb() const { return *module->TblComb; }
    // A grid that has no model yet counts as zero rows.
    int gridRows() const { return sheet()->CombMemo()->model() ? sheet()->CombMemo()->model()->rowCount() : 0; }
    QCheckBox* saveToFile() const { return form->saveToFileBox(); }

    void pick(const TSmallIntArray& standard, const TSmallIntArray& variable)
    {
        panel()->SetPicks(standard);
        panel()->SetVarPicks(variable);
    }

    // Runs the system on the panel and waits for its end.
    void runToEnd(Cmd id = Cmd::CombButton)
    {
        command(id)->trigger();
        // A timeout here returns from this helper only; the calling test goes on unless it checks
        // for the failure itself.
        ASSERT_TRUE(waitFor([] { return !CurrentGame.CombinationsRunning; }));
        // The end handling has run once the thread's end reached the window.
        ASSERT_TRUE(waitFor([this] { return sheet()->CombThread() && sheet()->CombThread()->hasEnded(); }));
    }

    QString systemsFolder() const { return CurrentGame.SystemsFolder; }

};
}
