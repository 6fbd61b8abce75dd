// Files the program rewrites: a save whose last flush to the disk fails reports the failure and keeps the old
// file; temporary files that a killed run left beside a file go at its next save.
#include "FailingSync.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "common/platform/AtomicFile.h"
#include "data/DatasetExport.h"
#include "data/DrawMatches.h"
#include "data/GamesTable.h"
#include "data/table/Table.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as "<missing>", so a lost file never compares equal to the
// contents a test expects and the failure shows which of the two happened.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The ASSERT leaves only this helper, not the test that called it. The caller goes on, and its
// later comparisons show the missing file.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// Temporary files directly in the home folder, hidden ones included; subfolders are not searched.
QStringList leftovers()
{
    return QDir(TestEnv::home()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden);
}

// One posted row is enough here: the saves only need contents that differ from the bytes they
// replace.
void fillGames(Table& t)
{
    DefineGameParams(t);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("GAMENAME").SetAsString("LOTTO");
    t.FieldByName("MAXNUMBER").SetAsInteger(49);
    t.Post();
}

// A process id that no running process has: a child that has ended.
qint64 endedProcess()
{
    // The child leaves by _exit, so it runs no exit handlers and flushes no output buffers copied
    // from the test. The waitpid is needed because an ended child keeps its process id until its
    // parent has collected it; until then the id would still look alive.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

}   // namespace

// Runs each way of saving twice over the same old file, first with the flush failing and then with
// it working. The second run proves that the first one failed because of the flush and not because
// the case was set up wrongly.
TEST(AtomicSave, AFailedFlushIsReportedAndKeepsTheOldFile)
{
    TestEnv::resetHome();
    InitialiseGameState();
    ScriptedPrompt prompt;
    Table games;
    fillGames(games);
    const struct {
        const char* what;
        QString file;
        std::function<bool()> save;   // true when the save reported success
    } cases[] = {
        {"table", TestEnv::home() + "GameParams.cds",
         [&] {
             try {
                 games.SaveToFile(TestEnv::home() + "GameParams.cds");
                 return true;
             } catch (const TableError& e) {
                 // Any other TableError also counts as a failed save, so the start of the message
                 // is checked here as well.
                 EXPECT_TRUE(e.message().startsWith("Cannot save the file")) << e.message().toStdString();
                 return false;
             }
         }},
        {"export", TestEnv::home() + "Games.csv",
         [&] {
             try {
                 ExportDatasetText(games, "Games.csv", ",", true);
                 return true;
             } catch (const ExportError&) {
                 return false;
             }
         }},
        {"games list text", TestEnv::home() + "GameParams.db.txt", [&] { return WriteGameParamsText(games, TestEnv::home() + "GameParams.db.txt"); }},
        {"match report", TestEnv::home() + HitSearchFile,
         [&] {
             // This writer reports failure by an empty result, so the test is turned round to give
             // true on success like the other cases.
             return !WriteMatchReport({"Lotto : Checking [01,02,03] for Hits.", "-----",
                                       MatchReportLine(3, "01/04/20", "01,02,03,04,05,06")})
                         .isEmpty();
         }},
    };
    for (const auto& c : cases) {
        writeBytes(c.file, "the old contents");
        {
            // The block limits the failing flush to this one save. The save further down needs
            // flushing to work again.
            FailingSync failing;
            EXPECT_FALSE(c.save()) << c.what;
        }
        EXPECT_EQ(readBytes(c.file), "the old contents") << c.what;
        // A failed save must also clear away the temporary file it had begun.
        EXPECT_TRUE(leftovers().isEmpty()) << c.what;
        // With a working flush the same save goes through.
        EXPECT_TRUE(c.save()) << c.what;
        EXPECT_NE(readBytes(c.file), "the old contents") << c.what;
    }
}

TEST(AtomicSave, TemporaryFilesOfAKilledRunGoAtTheNextSave)
{
    TestEnv::resetHome();
    const QString file = TestEnv::home() + "Lotto.cds";
    const QString dead = QString::number(endedProcess());
    // The parent process runs while the test does and has an id other than the test's own, so it
    // stands in for a second running copy.
    const QString alive = QString::number(getppid());
    const struct {
        QString name;
        bool removed;
    } cases[] = {
        {"Lotto.cds.~" + dead + "-0.tmp", true},
        {"Lotto.cds.~" + dead + "-17.tmp", true},
        {"Lotto.cds.~" + alive + "-3.tmp", false},    // another running copy may be writing it
        {"Other.cds.~" + dead + "-0.tmp", false},     // another file's
        {"Lotto.cds.~notapid-0.tmp", false},          // not a name this program gives
        {"Lotto.cds.bak", false},
    };
    for (const auto& c : cases)
        writeBytes(TestEnv::home() + c.name, "left behind");
    // An empty string is the success result of WriteFile; the save itself does the clearing, with
    // no separate call.
    EXPECT_EQ(atomicfile::WriteFile(file, "new"), QString());
    EXPECT_EQ(readBytes(file), "new");
    for (const auto& c : cases)
        EXPECT_EQ(QFile::exists(TestEnv::home() + c.name), !c.removed) << c.name.toStdString();
}

TEST(AtomicSave, ALinkStaysALinkAndTheModeIsKept)
{
    TestEnv::resetHome();
    const QString target = TestEnv::home() + "real.txt", link = TestEnv::home() + "link.txt";
    writeBytes(target, "old");
    // Only the owner may read or write, which is narrower than the mode a new file usually gets,
    // so a replacement that did not take over the old mode would show up in the last check.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_EQ(atomicfile::WriteFile(link, "new"), QString());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Written through the link but read from the target, so the new bytes must have reached the
    // real file.
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(QFile::permissions(target) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}
