/*
 * Checks how system files are named, laid out and put on the disk. A header text and the rows go
 * out through WriteSystemFile, which takes them from a row function or a Table, or through a
 * SystemFileWriter, which is opened with the header, given lines and then committed. Until a write
 * succeeds, an earlier file of that name must stay as it was, with no temporary file left beside
 * it. Names, headers and bonus text depend on the shared CurrentGame, so every test calls setLotto
 * before it uses them.
 */
#include "WheelsFixture.h"
#include "FailingSync.h"
#include "TestEnv.h"

#include "data/table/Field.h"
#include "data/table/Table.h"
#include "wheels/SystemFile.h"
#include "wheels/TableSystemFile.h"

#include <QDir>

using namespace wheels_test;

namespace {
// Creates the folder as well, so it has to be called after resetHome.
QString systemsFolder()
{
    const QString folder = TestEnv::home() + QStringLiteral("DvkSystems/");
    QDir().mkpath(folder);
    return folder;
}

// Puts bytes on the disk without the code under test; the file is closed when f goes out of scope.
void writeText(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
}

TEST(SystemFile, ProposedNames)
{
    setLotto();
    EXPECT_EQ(DefaultSystemFileName(1, 12), QStringLiteral("Lotto 6_12V_1S.dvk"));
    // Without standard numbers their part is left out, but the underscore before it stays.
    EXPECT_EQ(DefaultSystemFileName(0, 12), QStringLiteral("Lotto 6_12V_.dvk"));
    // An abbreviated name says plain No when there are no standard numbers, and SNo and VNo when
    // there are both kinds.
    EXPECT_EQ(DefaultAbbrSystemFileName(0, 15, 4), QStringLiteral("Lotto 6_15No_ToHit_4.dvk"));
    EXPECT_EQ(DefaultAbbrSystemFileName(2, 15, 4), QStringLiteral("Lotto 6_2SNo_15VNo_ToHit_4.dvk"));
}

TEST(SystemFile, TargetNameIsTheFileReallyWritten)
{
    TestEnv::resetHome();
    setLotto();
    CurrentGame.GameName = QStringLiteral("Lotto");
    const QString dir = systemsFolder();
    struct Case {
        QString chosen;
        QString written;
    };
    // A name without the game's prefix gets it, and its extension becomes .dvk. A name that has
    // the prefix, in any case, is kept whole and gets .dvk only if it does not end so already;
    // hence Lotto_c.txt.dvk. A name without a folder is treated alike.
    const Case cases[] = {
        {dir + "mysys.txt", dir + "Lotto_mysys.dvk"},
        {dir + "mysys.dvk", dir + "Lotto_mysys.dvk"},
        {dir + "LOTTO_a.DVK", dir + "LOTTO_a.DVK"},
        {dir + "lotto_b", dir + "lotto_b.dvk"},
        {dir + "Lotto_c.txt", dir + "Lotto_c.txt.dvk"},
        {"mysys", "Lotto_mysys.dvk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SystemFileTargetName(c.chosen), c.written) << c.chosen.toStdString();

    // A file that differs only in case is the one that would be overwritten, so it is the name to ask about.
    writeText(dir + "LOTTO_MYSYS.DVK", "old");
    // The spelling found on the disk is returned in place of Lotto_mysys.dvk, so the question
    // names the file the user would lose.
    EXPECT_EQ(SystemFileTargetName(dir + "mysys.txt"), dir + "LOTTO_MYSYS.DVK");
}

TEST(SystemFile, CompleteAndAbbreviatedLayouts)
{
    TestEnv::resetHome();
    setLotto();
    const QString dir = systemsFolder();
    const QStringList rows{QStringLiteral("03,07,11,19,25,40"), QStringLiteral("07,11,19,25,40,44")};
    auto rowAt = [&](qint64 i) { return rows[int(i)]; };

    QString error;
    // The variable numbers are passed as 44, 3 and must appear in the header in ascending order.
    ASSERT_TRUE(WriteSystemFile(dir + "c.dvk", SystemFileHeader(numbers({7}), numbers({44, 3})), 2, rowAt, &error))
        << error.toStdString();
    const QStringList complete = fileLines(dir + "c.dvk");
    // Five header lines, the empty one included, and two rows.
    ASSERT_EQ(complete.size(), 7);
    EXPECT_TRUE(complete[0].contains(QStringLiteral("Lotto 6")) && complete[0].contains(QChar(0xA9)));
    EXPECT_EQ(complete[1], QStringLiteral("1 Standard Numbers : 07"));
    EXPECT_EQ(complete[2], QStringLiteral("2 Variable Numbers : 03,44"));
    EXPECT_EQ(complete[3], QStringLiteral("Combinations: "));
    EXPECT_EQ(complete[4], QString());
    EXPECT_EQ(complete.mid(5), rows);   // the first combination on line 6

    ASSERT_TRUE(WriteSystemFile(dir + "a.dvk", AbbrSystemFileHeader({}, range(1, 15), 4, 6), 2, rowAt));
    const QStringList abbreviated = fileLines(dir + "a.dvk");
    ASSERT_EQ(abbreviated.size(), 8);
    EXPECT_EQ(abbreviated[1], QStringLiteral("0 Standard Numbers : "));
    EXPECT_EQ(abbreviated[3], QStringLiteral("Numbers guarantee to Hit : 4 out of 6 - if all 6 numbers drawn, are "
                                             "found in the above group! "));
    EXPECT_EQ(abbreviated[4], QStringLiteral("Combinations: "));
    EXPECT_EQ(abbreviated[5], QString());
    EXPECT_EQ(abbreviated[6], rows[0]);   // line 7

    ASSERT_TRUE(WriteSystemFile(dir + "e.dvk", SystemFileHeader({}, {}), 0, rowAt));
    EXPECT_EQ(fileLines(dir + "e.dvk").size(), 5);   // an empty table: the header alone

    // Read as raw bytes, because the exact line ends matter here: CR LF after each line, also
    // after the empty one.
    QFile raw(dir + "e.dvk");
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().endsWith("Combinations: \r\n\r\n"));
}

TEST(SystemFile, PowerballLinesCarryTheBonus)
{
    setLotto();
    // A bonus is passed in both calls, but it is written only when the game's bonus is a
    // Powerball; then three spaces set it off.
    EXPECT_EQ(SystemFileLine(QStringLiteral("01,02,03,04,05,06"), QStringLiteral("07")),
              QStringLiteral("01,02,03,04,05,06"));
    CurrentGame.BonusIsPB = true;
    EXPECT_EQ(SystemFileLine(QStringLiteral("01,02,03,04,05,06"), QStringLiteral("07")),
              QStringLiteral("01,02,03,04,05,06   07"));
}

TEST(SystemFile, AFailedWriteReportsAndLeavesNothing)
{
    TestEnv::resetHome();
    setLotto();
    // The folder does not exist, so the file cannot be created there.
    const QString missing = TestEnv::home() + QStringLiteral("NoSuchFolder/x.dvk");
    QString error;
    EXPECT_FALSE(WriteSystemFile(missing, SystemFileHeader({}, {}), 0, nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(missing));

    // A write abandoned half-way leaves the earlier file as it was, and no temporary file beside it.
    const QString dir = systemsFolder();
    writeText(dir + "keep.dvk", "old");
    {
        // The block ends without a commit: destroying the writer is what abandons the write.
        SystemFileWriter writer(dir + "keep.dvk");
        ASSERT_TRUE(writer.open(SystemFileHeader({}, {})));
        ASSERT_TRUE(writer.writeLine(QStringLiteral("01,02,03,04,05,06")));
    }
    EXPECT_EQ(fileLines(dir + "keep.dvk"), QStringList{"old"});
    // The full listing of the folder would also show a temporary file under any name.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"keep.dvk"});
}

// A generator's batches of lines (small ones that wait in the buffer, and ones larger than it that go straight
// to the file) make the bytes that the lines written one by one make, in their order.
TEST(SystemFile, BatchesOfLinesWriteWhatSingleLinesWrite)
{
    TestEnv::resetHome();
    setLotto();
    const QString dir = systemsFolder();
    const QString header = SystemFileHeader({}, range(1, 30));
    QStringList lines;
    // The ä takes two bytes in UTF-8, so a size counted in characters would not match the bytes
    // written.
    for (int i = 0; i < 12000; ++i)
        lines << QStringLiteral("%1,%2,ä%3").arg(i % 100, 2, 10, QLatin1Char('0')).arg(i).arg(i % 7);
    SystemFileWriter one(dir + "one.dvk");
    SystemFileWriter batched(dir + "batched.dvk");
    ASSERT_TRUE(one.open(header));
    ASSERT_TRUE(batched.open(header));
    qsizetype at = 0;
    // The sizes add up to the 12000 lines. Small batches stand before the large ones, so lines
    // still waiting in the buffer must go out first or the order would break.
    for (const qsizetype size : {1, 3, 7000, 2, 4000, 994}) {   // some 90 KB in the third batch
        QByteArray batch;
        // A batch carries its own line ends, while writeLine adds them itself.
        for (const QString& line : lines.mid(at, size))
            batch += line.toUtf8() + "\r\n";
        ASSERT_TRUE(batched.writeLines(batch));
        at += size;
    }
    ASSERT_EQ(at, lines.size());
    for (const QString& line : lines)
        ASSERT_TRUE(one.writeLine(line));
    // Both files are read only after their commit, since before it the target names do not hold
    // the new content.
    ASSERT_TRUE(one.commit());
    ASSERT_TRUE(batched.commit());
    QFile a(dir + "one.dvk"), b(dir + "batched.dvk");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_EQ(b.readAll(), bytes);
    EXPECT_GT(bytes.size(), 2 * 65536);
}

TEST(SystemFile, AFailedFlushToTheDiskReportsAndKeepsTheOldFile)
{
    TestEnv::resetHome();
    setLotto();
    const QString dir = systemsFolder();
    const QString file = dir + "keep.dvk";
    writeText(file, "old");
    const auto rowAt = [](qint64) { return QStringLiteral("01,02,03,04,05,06"); };
    QString error;
    {
        // The flush fails only while this object lives; the block ends it, so the later write can
        // succeed.
        FailingSync failing;
        EXPECT_FALSE(WriteSystemFile(file, SystemFileHeader({}, {}), 3, rowAt, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    // The rows were written without trouble and only the flush failed, yet this must not replace
    // the old file.
    EXPECT_EQ(fileLines(file), QStringList{"old"});
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"keep.dvk"});

    // The same file written on a sound disk replaces the old one.
    ASSERT_TRUE(WriteSystemFile(file, SystemFileHeader({}, {}), 3, rowAt, &error)) << error.toStdString();
    // The first five lines are the header; the old text must be gone and the same row stand there
    // three times.
    EXPECT_EQ(fileLines(file).mid(5), QStringList(3, QStringLiteral("01,02,03,04,05,06")));
}

TEST(SystemFile, SavedFromATableInItsOrder)
{
    TestEnv::resetHome();
    setLotto();
    // Needed for the B column to show up in the lines at all.
    CurrentGame.BonusIsPB = true;
    Table table;
    table.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    table.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    table.AddFieldDef(QStringLiteral("B"), FieldType::String, 3);
    table.CreateDataSet();
    const QStringList rows{QStringLiteral("01,02,03,04,05,06"), QStringLiteral("07,08,09,10,11,12")};
    for (int i = 0; i < rows.size(); ++i) {
        table.Append();
        table.FieldByName(QStringLiteral("COMBS")).SetAsString(rows[i]);
        table.FieldByName(QStringLiteral("ROW")).SetAsInteger(i + 1);
        table.FieldByName(QStringLiteral("B")).SetAsString(QString::number(20 + i));
        table.Post();
    }
    const QString file = systemsFolder() + QStringLiteral("Lotto 6_6V_.dvk");
    QString error;
    ASSERT_TRUE(WriteSystemFile(file, SystemFileHeader({}, range(1, 6)), table, &error)) << error.toStdString();
    // Each line joins COMBS and B of one record, and the ROW field does not appear in the file.
    EXPECT_EQ(fileLines(file).mid(5), (QStringList{"01,02,03,04,05,06   20", "07,08,09,10,11,12   21"}));
    // The table belongs to the caller, so the write must not leave its controls disabled.
    EXPECT_FALSE(table.ControlsDisabled());
}
