// Exports as jobs of a window: the file written while the window goes on and then opened; a long one shows its
// box, whose Cancel leaves the old file as it was; a file that cannot be written is told.
#include "JobHold.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"

#include "common/platform/AppFolder.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "data/ui/ExportRun.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void makeCombs(Table& t, int rows)
{
    t.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    t.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    t.AddFieldDef(QStringLiteral("HIT"), FieldType::String, 4);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    TableBatch batch(t);
    for (int r = 1; r <= rows; ++r) {
        batch.AddRow();
        // The last number runs from 06 to 45 (row 1 gives 07, row 40 gives 06), so it has two
        // digits and never repeats one of the first five. Combinations recur every 40 rows; ROW
        // tells them apart.
        batch.SetText(0, QStringLiteral("01,02,03,04,05,%1").arg(r % 40 + 6, 2, 10, QLatin1Char('0')));
        // Fields are addressed by position here: 0 is COMBS, 3 is ROW. B and HIT stay unset and
        // come out as empty cells in the file.
        batch.SetInteger(3, r);
    }
    batch.Commit();
}

// A file that cannot be opened gives the same empty result as an empty file, so callers compare
// with contents that are not empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Members are destroyed in reverse order, so the window goes first, with any job it still owns,
// while the prompt and launcher are alive.
class ExportRunTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnv::resetHome(); }
    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    QWidget window;
};

TEST_F(ExportRunTest, TheFileIsWrittenWhileTheWindowGoesOnThenOpened)
{
    Table t;
    makeCombs(t, 3);
    // The call returns a job owned by the window, not a finished file. The contents may be read
    // only after jobsEnded has confirmed the end.
    ExportJob* job = StartTableExport(&window, t, QStringLiteral("Full-Complete_Lotto.csv"));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->parent(), &window);
    ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
    // The one COMBS field is spread over six columns, N1 to N6, and lines end in CR LF. Row 1 ends
    // in 07 because 1 % 40 + 6 is 7.
    EXPECT_EQ(readAll(AppFolder() + QStringLiteral("Full-Complete_Lotto.csv")),
              QByteArray("N1,N2,N3,N4,N5,N6,B,HIT,ROW\r\n01,02,03,04,05,07,,,1\r\n01,02,03,04,05,08,,,2\r\n"
                         "01,02,03,04,05,09,,,3\r\n"));
    EXPECT_EQ(launcher.documents, QStringList{AppFolder() + QStringLiteral("Full-Complete_Lotto.csv")});
    EXPECT_TRUE(prompt.messages().empty());
    // The job is freed at its end.
    QTest::qWait(10);
    EXPECT_TRUE(window.findChildren<ExportJob*>().isEmpty());

    // A grid goes the same way.
    ASSERT_NE(StartGridExport(&window, GridCells{{"A", "B"}, {"1", "2,3"}}, QStringLiteral("Grid.csv")), nullptr);
    ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
    // The cell 2,3 holds a comma and is quoted, so it remains one cell.
    EXPECT_EQ(readAll(AppFolder() + QStringLiteral("Grid.csv")), QByteArray("A,B\r\n1,\"2,3\"\r\n"));
}

// Held at its start, the export shows its box after a moment; Cancel ends it, the old file stays, nothing opens.
TEST_F(ExportRunTest, ALongExportShowsItsBoxAndCancelKeepsTheOldFile)
{
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Table t;
    makeCombs(t, 50000);
    const QString path = AppFolder() + QStringLiteral("Full-Complete_Lotto.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The hold is set up before the export starts, when no job exists yet; it therefore takes a
    // function that looks the job up later.
    test_support::HoldJobAtStart hold([this] { return window.findChild<ExportJob*>(); }, 1024);
    ASSERT_NE(StartTableExport(&window, t, QStringLiteral("Full-Complete_Lotto.csv")), nullptr);
    ASSERT_TRUE(hold.waitHeld());
    QProgressDialog* box = nullptr;
    // The box comes up with a delay, so it is polled for. The lambda stores what it found in box
    // for the checks below.
    ASSERT_TRUE(test_support::waitFor([&] {
        box = window.findChild<QProgressDialog*>();
        return box && box->isVisible();
    }));
    // The box counts in thousandths: 50,000 rows and the header make 50,001 lines, and 1,024,000 /
    // 50,001 is 20 in whole numbers.
    EXPECT_EQ(box->value(), 1024 * 1000 / 50001);   // 1,024 of the lines written, the header among them
    EXPECT_TRUE(window.isEnabled());   // the window goes on meanwhile
    ui_checks::expectReadable(*box, ui_checks::Options(), "export box");
    auto* cancel = box->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
    EXPECT_EQ(readAll(path), QByteArray("old"));
    // A cancelled export is neither opened nor reported, as the user ended it.
    EXPECT_TRUE(launcher.documents.isEmpty());
    EXPECT_TRUE(prompt.messages().empty());
    EXPECT_TRUE(test_support::waitFor([&] { return !window.findChild<QProgressDialog*>(); }));
    // Hidden files are listed as well, so a leftover temporary file is found even if its name
    // starts with a dot.
    EXPECT_TRUE(QDir(AppFolder()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
}

// A prompt that notes, for each message, whether a progress box was still up.
class BoxWatchingPrompt final : public UserPrompt {
public:
    // Installs itself as the prompt and keeps the one it displaced, which the destructor puts
    // back. It must not outlive the window, to which it holds a reference.
    explicit BoxWatchingPrompt(QWidget& window) : window_(window), previous_(SetPrompt(this)) {}
    ~BoxWatchingPrompt() override { SetPrompt(previous_); }
    // Questions are answered with Cancel, and the other requests below with refusal or an empty
    // result, so nothing waits for a user.
    MsgButton ask(MsgKind, const QString&, const QString&, MsgButtons, MsgButton) override { return mbCancel; }
    void message(MsgKind, const QString&, const QString& text) override
    {
        // The box is looked up at the very moment of the message; none found counts as not shown.
        // Both lists grow together, so equal indexes belong to the same message.
        const auto* box = window_.findChild<QProgressDialog*>();
        messages << text;
        boxShownAtMessage << (box && box->isVisible());
    }
    bool inputQuery(const QString&, const QString&, QString&) override { return false; }
    int chooseItem(const QString&, const QString&, const QStringList&, int) override { return -1; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    void beep() override {}

    QStringList messages;
    QList<bool> boxShownAtMessage;

private:
    QWidget& window_;
    UserPrompt* previous_;
};

// The box of a long export is gone when the message that follows it comes (no program opens the file).
TEST_F(ExportRunTest, TheBoxClosesBeforeTheMessageAfterIt)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A launcher that opens nothing is what brings up the message after a successful export.
    launcher.opens = false;
    BoxWatchingPrompt watching(window);
    Table t;
    makeCombs(t, 20000);
    test_support::HoldJobAtStart hold([this] { return window.findChild<ExportJob*>(); }, 10);
    ASSERT_NE(StartTableExport(&window, t, QStringLiteral("Full-Complete_Lotto.csv")), nullptr);
    ASSERT_TRUE(hold.waitHeld());
    // The box has to be seen before the job goes on; otherwise a box that never appeared would
    // also pass the last check.
    ASSERT_TRUE(test_support::waitFor([this] {
        const auto* box = window.findChild<QProgressDialog*>();
        return box && box->isVisible();
    }));
    hold.job()->resume();
    ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
    ASSERT_EQ(watching.messages.size(), 1);
    EXPECT_TRUE(watching.messages[0].contains(QStringLiteral("no program on this desktop opens it")));
    EXPECT_EQ(watching.boxShownAtMessage, QList<bool>{false});
}

TEST_F(ExportRunTest, AFileThatCannotBeWrittenIsTold)
{
    Table t;
    makeCombs(t, 3);
    // A folder with the file's name stands in the way, so the export cannot put its file there.
    ASSERT_TRUE(QDir().mkpath(AppFolder() + QStringLiteral("taken.csv")));
    // Starting still succeeds and gives a job; the failure is told through the prompt by the time
    // the job has ended, and nothing is opened.
    ASSERT_NE(StartTableExport(&window, t, QStringLiteral("taken.csv")), nullptr);
    ASSERT_TRUE(test_support::jobsEnded(JobRegistry::Kind::Export));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("taken.csv")))
        << prompt.messageTexts()[0].toStdString();
    EXPECT_TRUE(launcher.documents.isEmpty());
}

}   // namespace
