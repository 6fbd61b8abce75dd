/*
 * Tests how a migration gets its start values and its file lists. Parameters go through
 * ReadCommandLine into titles and default folders, DiscoverFolders turns that result into the two
 * folders to use, and StartRefusal judges the pair, an empty text meaning that the start is
 * allowed. ListFilesByExt is tested by itself on a folder tree. The fixture's environment
 * variables lead the lookups into temporary folders, so a test must write its entries and drive
 * folders before it calls ReadCommandLine or DiscoverFolders.
 */
#include "common/platform/AppFolder.h"
#include "migrate/MigrationSetup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Failures name paths and texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Installation entries and Wine's drives in folders of the test's own.
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
        qputenv("WINEPREFIX", wine_.path().toLocal8Bit());
    }
    // The variables belong to the whole process. They are removed here, before the fixture's
    // members delete the folders they point to.
    void TearDown() override
    {
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("WINEPREFIX");
    }
    // Writes a desktop entry named after `id`; a second call with the same id replaces the first.
    // An empty name or path still leaves its key in the file, with no value. A failing ASSERT ends
    // this helper, not the calling test.
    void installEntry(const char* id, const QString& name, const QString& path)
    {
        QDir(data_.path()).mkpath(QStringLiteral("applications"));
        QFile entry(data_.path() + QStringLiteral("/applications/") + QString::fromLatin1(id) +
                    QStringLiteral(".desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write(("[Desktop Entry]\nType=Application\nName=" + name + "\nPath=" + path + "\n").toUtf8());
    }
    // A folder on Wine's drive `letter`, made with the older program in it when asked.
    QString wineFolder(char letter, const QString& rest, bool withProgram)
    {
        // `rest` has to end in a slash, because the program's file name is appended to it
        // directly. The result keeps that slash, the form in which DiscoverFolders is expected to
        // answer.
        const QString folder = wine_.path() + QStringLiteral("/drive_") + QLatin1Char(letter) + QLatin1Char('/') + rest;
        QDir().mkpath(folder);
        if (withProgram)
            touch(folder + QString::fromLatin1(OldProgramFile));
        return folder;
    }
    static void touch(const QString& file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir data_;
    QTemporaryDir wine_;
};
}   // namespace

TEST_F(SetupTest, CommandLinesSetTitlesAndFoldersAndTraceEachParameter)
{
    struct Case {
        QStringList args;
        QString oldTitle, newTitle, oldFolder, newFolder;
    };
    const QString oldDefault = QStringLiteral("C:\\Program Files\\Dravik Elmora PRO\\");
    const QString newDefault = QStringLiteral("C:\\Program Files\\Dravik Ternis\\");
    const std::vector<Case> cases = {
        {{QStringLiteral("/TL:A B"), QStringLiteral("/TR:Dravik Ternis 4")}, "A B", "Dravik Ternis 4", oldDefault, newDefault},
        {{QStringLiteral("/tl:x")}, "x", "Dravik Ternis", oldDefault, newDefault},
        {{QStringLiteral("/dl:/old/Mixed Case/")}, "Dravik Elmora PRO", "Dravik Ternis", "/old/Mixed Case/", newDefault},
        {{QStringLiteral("/DR:D:\\New\\")}, "Dravik Elmora PRO", "Dravik Ternis", oldDefault, "D:\\New\\"},
        // Too short to carry a value, not a switch, or an unknown code: ignored.
        {{QStringLiteral("/TL"), QStringLiteral("TL:y"), QStringLiteral("/XX:z")}, "Dravik Elmora PRO", "Dravik Ternis", oldDefault, newDefault},
        // Trimmed around the parameter and around the value.
        {{QStringLiteral("  /TR:  Spaced  ")}, "Dravik Elmora PRO", "Spaced", oldDefault, newDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const MigrationParams p = ReadCommandLine(c.args);
        EXPECT_EQ(p.OldTitle, c.oldTitle);
        EXPECT_EQ(p.NewTitle, c.newTitle);
        EXPECT_EQ(p.OldFolderDefault, c.oldFolder);
        EXPECT_EQ(p.NewFolderDefault, c.newFolder);
        // Ignored parameters are traced as well, so the counts must agree before the loop may
        // index traceLines.
        ASSERT_EQ(p.traceLines.size(), c.args.size());
        // Outer blanks go, inner ones stay: "  /TR:  Spaced  " is traced as "Param 1: /TR:
        // Spaced", while the title taken from it is "Spaced".
        for (int i = 0; i < c.args.size(); ++i)
            EXPECT_EQ(p.traceLines[i], QStringLiteral("Param %1: ").arg(i + 1) + c.args[i].trimmed());
    }
}

TEST_F(SetupTest, TitlesNotGivenComeFromTheInstallationEntries)
{
    // The names are taken over whole, version number included. Without entries, as in the test
    // before, the titles are the fixed "Dravik Elmora PRO" and "Dravik Ternis".
    installEntry(OldInstallerId, QStringLiteral("Dravik Elmora PRO 3.2"), QString());
    installEntry(NewInstallerId, QStringLiteral("Dravik Ternis 4.05"), QString());
    const MigrationParams p = ReadCommandLine({});
    EXPECT_EQ(p.OldTitle, QStringLiteral("Dravik Elmora PRO 3.2"));
    EXPECT_EQ(p.NewTitle, QStringLiteral("Dravik Ternis 4.05"));
}

TEST_F(SetupTest, WithoutAnOlderInstallationTheOldFolderAsksToBeSelected)
{
    // Neither an entry nor a program on a drive exists, so the old folder becomes a request in
    // place of a path, and StartRefusal must give a reason against it.
    const MigrationFolders f = DiscoverFolders(ReadCommandLine({}));
    EXPECT_EQ(f.oldFolder, QString::fromLatin1(SelectOldFolderText));
    EXPECT_EQ(f.newFolder, AppFolder());
    EXPECT_FALSE(StartRefusal(f.oldFolder, f.newFolder).isEmpty());
}

TEST_F(SetupTest, FoldersAreFoundInOrder)
{
    // The usual folder of the older program on drive D: (drive C: holds no program).
    wineFolder('c', QStringLiteral("Program Files/Dravik Elmora/"), false);
    const QString usualD = wineFolder('d', QStringLiteral("Program Files/Dravik Elmora/"), true);
    EXPECT_EQ(DiscoverFolders(ReadCommandLine({})).oldFolder, usualD);

    // The installation entries' folders come before it ...
    const QString installed = wineFolder('c', QStringLiteral("Games/Elmora/"), true);
    const QString current = wineFolder('c', QStringLiteral("Games/Ternis/"), false);
    // Wine's entries name the folder through its drive links; found ignoring case.
    QDir(wine_.path()).mkpath(QStringLiteral("dosdevices"));
    ASSERT_TRUE(QFile::link(wine_.path() + QStringLiteral("/drive_c"), wine_.path() + QStringLiteral("/dosdevices/c:")));
    installEntry(OldInstallerId, QStringLiteral("Elmora"), wine_.path() + QStringLiteral("/drive_c/Games/Elmora"));
    // GAMES/ternis exists on disk as Games/Ternis, and the result must use the spelling on disk.
    installEntry(NewInstallerId, QStringLiteral("Ternis"), wine_.path() + QStringLiteral("/drive_c/GAMES/ternis/"));
    MigrationFolders f = DiscoverFolders(ReadCommandLine({}));
    EXPECT_EQ(f.oldFolder, installed);
    EXPECT_EQ(f.newFolder, current);
    EXPECT_EQ(StartRefusal(f.oldFolder, f.newFolder), QString());

    // ... and the command line's folders, when they exist, before those.
    QTemporaryDir given;
    // /DL names an existing folder without a program in it and wins all the same, while the folder
    // behind /DR does not exist and gives way to the installation entry.
    f = DiscoverFolders(ReadCommandLine({QStringLiteral("/DL:") + given.path(), QStringLiteral("/DR:/no/such/folder")}));
    EXPECT_EQ(f.oldFolder, given.path() + QLatin1Char('/'));
    EXPECT_EQ(f.newFolder, current);
}

TEST_F(SetupTest, ListingTakesRegularFilesOfTheListedKindsInAnyCaseAndFollowsNoLinks)
{
    QTemporaryDir tree;
    QTemporaryDir outside;
    const QString root = tree.path() + QLatin1Char('/');
    QDir(root).mkpath(QStringLiteral("DrawBase/Deep/Deeper"));
    QDir(root).mkpath(QStringLiteral("ReadOnly"));
    for (const char* name : {"GameParams.DB", "DrawBase/Lotto A.db", "DrawBase/Deep/Deeper/x.Dvk", "notes.txt",
                             "ReadOnly/y.mvn", "Combs.CSV", "skip.cds", "skip.exe", "noext"})
        touch(root + QString::fromLatin1(name));
    // Without write permission the folder can still be read and entered, so its y.mvn must be
    // listed.
    QFile::setPermissions(root + QStringLiteral("ReadOnly"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    touch(outside.path() + QStringLiteral("/linked.db"));
    // One link leads to a folder, the other to a file of a listed kind. Neither linked.db nor
    // link.db may turn up in the result.
    ASSERT_TRUE(QFile::link(outside.path(), root + QStringLiteral("LinkedFolder")));
    ASSERT_TRUE(QFile::link(outside.path() + QStringLiteral("/linked.db"), root + QStringLiteral("link.db")));

    int ticks = 0;
    const QStringList files = ListFilesByExt(root, QString::fromLatin1(OldExtensions), [&] { ++ticks; });
    // Write permission comes back before the checks, otherwise QTemporaryDir could not delete
    // y.mvn and the tree would stay behind.
    QFile::setPermissions(root + QStringLiteral("ReadOnly"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner);
    QStringList expected;
    for (const char* name : {"Combs.CSV", "DrawBase/Deep/Deeper/x.Dvk", "DrawBase/Lotto A.db", "GameParams.DB",
                             "notes.txt", "ReadOnly/y.mvn"})
        expected << root + QString::fromLatin1(name);
    // Paths are ordered as whole texts, ignoring case: "notes.txt" comes before "ReadOnly/y.mvn",
    // which a case-sensitive sort would turn round.
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(files, expected);
    // Six files are listed, so the callback has to run at least seven times: it is not tied to
    // files found.
    EXPECT_GT(ticks, files.size());
    QStringList expectedNew;
    for (const char* name : {"Combs.CSV", "DrawBase/Deep/Deeper/x.Dvk", "notes.txt", "ReadOnly/y.mvn", "skip.cds"})
        expectedNew << root + QString::fromLatin1(name);
    // The new kinds take .cds and leave out .db, the reverse of the old ones. The callback may be
    // omitted, and the names above stand in sorted order already.
    EXPECT_EQ(ListFilesByExt(root, QString::fromLatin1(NewExtensions)), expectedNew);
}

TEST_F(SetupTest, StartNeedsTheOlderProgramAndTwoSeparateFolders)
{
    QTemporaryDir tree;
    const QString root = tree.path() + QLatin1Char('/');
    QDir(root).mkpath(QStringLiteral("old/inner"));
    QDir(root).mkpath(QStringLiteral("new"));
    touch(root + QStringLiteral("old/dravik_elmora.EXE"));   // found ignoring case
    EXPECT_EQ(StartRefusal(root + QStringLiteral("old"), root + QStringLiteral("new")), QString());
    // The four refusals: the folders swapped, leaving the old one without the program; one folder
    // written two ways; the new folder inside the old; a new folder that does not exist.
    EXPECT_NE(StartRefusal(root + QStringLiteral("new"), root + QStringLiteral("old")), QString());
    EXPECT_NE(StartRefusal(root + QStringLiteral("old"), root + QStringLiteral("old/")), QString());
    EXPECT_NE(StartRefusal(root + QStringLiteral("old"), root + QStringLiteral("old/inner")), QString());
    EXPECT_NE(StartRefusal(root + QStringLiteral("old"), root + QStringLiteral("missing")), QString());
    EXPECT_EQ(FileBaseNameOnly(QStringLiteral("C:\\x\\Lotto A.db")), QStringLiteral("Lotto A"));
}
