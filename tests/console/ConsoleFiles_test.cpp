/*
 * Checks the files the console writes and the text form of its font styles. The file tests fill
 * the history or lay down marker files in the clean program folder, call one function, and compare
 * the bytes on disk, including after failures, where the earlier file must still be whole. The
 * font style tests need no console and use plain TEST.
 */
#include "console/ConsoleTestSupport.h"

#include "FailingSync.h"

#include "console/ConsoleFiles.h"
#include "console/FontStyles.h"

namespace {
// A file that cannot be opened reads as "<missing>", so that it is not mistaken for an empty one.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class ConsoleFiles : public ConsoleFixture {};

TEST_F(ConsoleFiles, SavingWritesHeaderAndHistoryButLeavesTheHistory)
{
    ConsoleWrite(QStringLiteral("one"));
    ConsoleWrite(QStringLiteral("zwei \u00fc"));
    const QString path = TestEnv::home() + QStringLiteral("saved.txt");
    QString error;
    ASSERT_TRUE(SaveConsoleHistory(path, QStringLiteral("Debugging Text - head"), &error)) << error.toStdString();
    // The header comes first, every line ends with CR LF, and the text is UTF-8: U+00FC becomes
    // the bytes C3 BC.
    EXPECT_EQ(fileBytes(path), QByteArray("Debugging Text - head\r\none\r\nzwei \xc3\xbc\r\n"));
    EXPECT_EQ(ConsoleHistoryLines(), (QStringList{QStringLiteral("one"), QStringLiteral("zwei \u00fc")}));

    EXPECT_FALSE(SaveConsoleHistory(TestEnv::home() + QStringLiteral("no/such/folder/x.txt"), QString(), &error));
    EXPECT_FALSE(error.isEmpty());

    // A save whose flush to the disk fails says so and leaves the file saved before.
    error.clear();
    {
        // The failure lasts only for this block, so the checks after it use the disk normally.
        FailingSync failing;
        EXPECT_FALSE(SaveConsoleHistory(path, QStringLiteral("another head"), &error));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(path), QByteArray("Debugging Text - head\r\none\r\nzwei \xc3\xbc\r\n"));
    // A failed save must not leave its temporary file behind either, hidden or not.
    EXPECT_EQ(QDir(TestEnv::home()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(ConsoleFiles, ShowFileIsWrittenOnlyWhenItExists)
{
    ConsoleWrite(QStringLiteral("traced"));
    QString name;
    QString error;
    // With no file there, the call succeeds and creates none, because an existing show marker
    // would switch the console window on.
    ASSERT_TRUE(WriteHistoryToShowFile(false, &name, &error));
    EXPECT_FALSE(exists(kShowMarker));

    marker(kShowMarker, "old");
    marker(kShowMarkerRenamed, "old");
    // With true the renamed marker is rewritten and its name returned. The marker under its first
    // name keeps its old bytes.
    ASSERT_TRUE(WriteHistoryToShowFile(true, &name, &error));
    EXPECT_EQ(name, kShowMarkerRenamed);
    EXPECT_EQ(fileBytes(TestEnv::home() + kShowMarkerRenamed), QByteArray("traced\r\n"));
    EXPECT_EQ(fileBytes(TestEnv::home() + kShowMarker), QByteArray("old"));
}

TEST_F(ConsoleFiles, ClosingForGoodRenamesTheMarkerAgainAndAgain)
{
    marker(kShowMarker, "first");
    QString error;
    ASSERT_TRUE(RenameShowMarker(&error)) << error.toStdString();
    EXPECT_FALSE(exists(kShowMarker));
    // The marker laid down again, and closed for good again while the renamed one is still there.
    marker(kShowMarker, "second");
    // The renamed file with "first" still exists here. A plain QFile::rename refuses an existing
    // target, so the old one has to be replaced.
    ASSERT_TRUE(RenameShowMarker(&error)) << error.toStdString();
    EXPECT_FALSE(exists(kShowMarker));
    EXPECT_EQ(fileBytes(TestEnv::home() + kShowMarkerRenamed), QByteArray("second"));
}

TEST_F(ConsoleFiles, RenameThatCannotBeDoneKeepsTheMarker)
{
    marker(kShowMarker, "keep");
    // A folder in the way with something in it cannot be replaced by a file.
    QDir(TestEnv::home()).mkpath(kShowMarkerRenamed + QStringLiteral("/inside"));
    QString error;
    // A failed rename must leave the marker and its content as they were.
    EXPECT_FALSE(RenameShowMarker(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(TestEnv::home() + kShowMarker), QByteArray("keep"));
}

TEST(FontStyleText, ReadsAnyCaseAndWritesCommaList)
{
    struct Case {
        const char* text;
        FontStyles styles;
    };
    const Case cases[] = {
        {"", 0},
        {"fsBold", fsBold},
        {"FSBOLD,fsitalic", fsBold | fsItalic},
        {"fsStrikeOut,fsUnderline", fsUnderline | fsStrikeOut},
        {"fsBold,fsItalic,fsUnderline,fsStrikeOut", fsBold | fsItalic | fsUnderline | fsStrikeOut},
    };
    // Reading ignores case and order: "fsStrikeOut,fsUnderline" gives the same set as the other
    // way round. An empty text is the empty set, 0.
    for (const Case& c : cases)
        EXPECT_EQ(TextToFontStyles(QString::fromLatin1(c.text)), c.styles) << c.text;
    EXPECT_EQ(FontStylesToText(fsBold | fsItalic), QStringLiteral("fsBold,fsItalic"));
    EXPECT_EQ(FontStylesToText(0), QString());
    EXPECT_EQ(FontStylesToText(fsStrikeOut), QStringLiteral("fsStrikeOut"));
}
}
