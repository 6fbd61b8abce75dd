/*
 * Tests on real files how an older installation is carried over into the current one. The fixture
 * makes two temporary folders, the old one for Paradox tables written by pxtest and the new one
 * for what the current program holds; migrate() runs the migration between them, and the tests
 * read back files, settings and the final message. Old files and settings must be written before
 * migrate() is called, since it lists the old folder at that moment. Some tests skip the run and
 * feed damaged bytes straight to ParadoxTable.
 */
#include "ParadoxWriter.h"
#include "TestEnv.h"
#include "common/platform/RegSettings.h"
#include "common/platform/RunningCopies.h"
#include "data/DrawFiles.h"
#include "data/GameDefinition.h"
#include "data/GamesTable.h"
#include "data/table/Table.h"
#include "migrate/Migration.h"
#include "migrate/MigrationSetup.h"
#include "migrate/ParadoxTable.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

// Failures name paths and texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using pxtest::Null;
using pxtest::Row;

namespace {
// A file that cannot be opened reads as empty, so a missing file and an empty one look alike here.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the folders on the way and replaces any earlier content. The assertion inside leaves
// only this helper, not the calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every value of a settings file, subsections included, as "section/.../name=value" lines.
QStringList settingsLines(const QString& file, const RegSettings::Section& section = {})
{
    const RegSettings reg(file);
    QStringList lines;
    // The empty section is the root of the walk and adds no values itself. A value Delim two
    // sections down comes out as "Settings/ImportNum/Delim=;".
    if (!section.isEmpty())
        for (const QString& ident : reg.ReadSection(section))
            lines << section.join(QLatin1Char('/')) + QLatin1Char('/') + ident + QLatin1Char('=') +
                         reg.ReadString(section, ident, QString());
    for (const QString& sub : reg.ReadSubSections(section))
        lines += settingsLines(file, section + RegSettings::Section{sub});
    // Sorted so that two files compare equal whatever order their sections are read in.
    lines.sort();
    return lines;
}

// GAMENAME stands first because the writer takes the key from the leading columns. OLDONLY is
// there to show whether an older table's own field survives.
std::vector<pxtest::Column> gamesColumns()
{
    return {{"GAMENAME", pxfAlpha, 40}, {"MAXNUMBER", pxfShort, 2}, {"NUMS_DRAWN", pxfShort, 2},
            {"DRAWDATE", pxfAlpha, 20}, {"BONUSCARD", pxfLogical, 1}, {"OLDONLY", pxfAlpha, 10}};
}

// GoogleTest builds a new fixture for each test, so every test gets two folders of its own. The
// settings files do not lie in them and have to be reset separately.
class MigrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        // Names are appended straight to the roots, so both must end in a slash.
        oldRoot_ = old_.path() + QLatin1Char('/');
        newRoot_ = new_.path() + QLatin1Char('/');
        QDir(oldRoot_).mkpath(QStringLiteral("DrawBase"));
        QDir(newRoot_).mkpath(QStringLiteral("DrawBase"));
        // Removed before a test as well as after it, so that a file left by an aborted run is not
        // migrated here.
        QFile::remove(oldSettings());
    }
    void TearDown() override { QFile::remove(oldSettings()); }

    static QString oldSettings() { return EditionSettingsPath(QString::fromLatin1(OldEditionName)); }

    // Rows that can be made again for comparing after the migration. The dates are seven days
    // apart, which keeps the key unique; the first number runs through 1 to 9, and every third row
    // has no bonus. Row 10, counted from 0, is 17 March 2001 with "02 12 23 34 41 49" and bonus
    // 11.
    static std::vector<Row> draws(int count)
    {
        std::vector<Row> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({QDate(2001, 1, 6).addDays(7 * i), QStringLiteral("%1 12 23 34 41 49").arg(1 + i % 9, 2, 10, QLatin1Char('0')),
                            i % 3 == 0 ? pxtest::Value{Null{}} : pxtest::Value{i % 49 + 1}});
        return rows;
    }

    // The name is relative to DrawBase and may climb out of it with "../".
    void writeOldDraws(const QString& name, int count)
    {
        ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("DrawBase/") + name, pxtest::drawColumns(), 1,
                                       draws(count)));
    }

    // The current games table with two games.
    void writeCurrentGames()
    {
        Table games;
        DefineGameParams(games);
        games.CreateDataSet();
        // The limit of 45 differs from the 49 that the older tables bring, so a merged row can be
        // told from an untouched one.
        for (const auto& [name, max] : {std::pair{"LOTTO A", 45}, std::pair{"OTHER", 36}}) {
            games.Append();
            games.FieldByName(QStringLiteral("GAMENAME")).SetAsString(QString::fromLatin1(name));
            games.FieldByName(QStringLiteral("MAXNUMBER")).SetAsInteger(max);
            games.FieldByName(QStringLiteral("DRAWDATE")).SetAsString(QStringLiteral("Sat"));
            games.Post();
        }
        games.SaveToFile(newRoot_ + QStringLiteral("GameParams.cds"));
    }

    // Each call uses a new MigrationRun, so failures of an earlier call in the same test do not
    // carry over. The message is fetched last because it reports on the files and the settings
    // alike, and it is kept in the fixture for the tests to search.
    MigrationResult migrate()
    {
        MigrationRun run(oldRoot_, newRoot_);
        run.MigrateFiles(ListFilesByExt(oldRoot_, QString::fromLatin1(OldExtensions)));
        run.CopySettingsKey(oldSettings(), TestEnv::settingsFile());
        message_ = run.FinalMessage();
        return run.result();
    }

    QTemporaryDir old_;
    QTemporaryDir new_;
    QString oldRoot_;
    QString newRoot_;
    QString message_;
};

// Names without their folders, because the temporary paths change from run to run.
QStringList failedFiles(const MigrationResult& r)
{
    QStringList files;
    for (const MigrationFailure& f : r.failures)
        files << QFileInfo(f.file).fileName();
    return files;
}
}   // namespace

TEST_F(MigrationTest, AnOlderInstallationIsCarriedOverWhole)
{
    writeOldDraws(QStringLiteral("Lotto A.db"), 300);
    const QByteArray system = "Lotto A system\r\n01 02 03 04 05 06\r\n";
    writeBytes(oldRoot_ + QStringLiteral("DvkSystems/Lotto A_1.dvk"), system);
    writeBytes(oldRoot_ + QStringLiteral("Reports/2005/deep.txt"), "two folders down");
    // This one must stay behind although deep.txt is copied, so it is not the extension .txt alone
    // that decides.
    writeBytes(oldRoot_ + QStringLiteral("GameParams.db.txt"), "LOTTO A;1;2;3\r\n");
    // "Lotto A" must find the current LOTTO A despite its case; "Pick Three" has no counterpart
    // and must be added.
    ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("GameParams.db"), gamesColumns(), 1,
                                   {{QStringLiteral("Lotto A"), 49, 6, QStringLiteral("Wed,Sat"), true, QStringLiteral("x")},
                                    {QStringLiteral("Pick Three"), 9, 3, Null{}, false, Null{}}}));
    writeCurrentGames();
    {
        // The block ends both settings objects before the migration works on the same files.
        RegSettings older(oldSettings());
        older.WriteString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("AnyNumPie"), QStringLiteral("1"));
        older.WriteString({QStringLiteral("Settings"), QStringLiteral("ImportNum")}, QStringLiteral("Delim"), QStringLiteral(";"));
        older.WriteString({QStringLiteral("LOTTO A"), QStringLiteral("HP LaserJet")}, QStringLiteral("TopMargin"), QStringLiteral("1.5"));
        older.sync();
        RegSettings current;
        // A value only the current settings have. It must be gone afterwards, since the older
        // settings replace the current ones and are not merged into them.
        current.WriteString(RegSettings::sec(QStringLiteral("OnlyNew")), QStringLiteral("Gone"), QStringLiteral("1"));
        current.sync();
    }

    const MigrationResult result = migrate();
    EXPECT_TRUE(result.failures.isEmpty()) << message_.toStdString();
    EXPECT_TRUE(message_.startsWith(QStringLiteral("Finished!\r\nFiles and settings have been migrated")));

    // The draw table opens through the draw-file routines with the same rows, nulls and dates, in the draw
    // file's own layout, its numbers written as the game writes them (the older text's blanks become commas).
    Table drawsTable;
    drawsTable.SetFileName(newRoot_ + QStringLiteral("DrawBase/Lotto A.cds"));
    OpenDrawDataset(drawsTable);
    ASSERT_EQ(drawsTable.RecordCount(), 300);
    // The same count yields the same rows, so these are the ones written to the old table.
    const std::vector<Row> expected = draws(300);
    drawsTable.First();
    for (const Row& row : expected) {
        EXPECT_EQ(drawsTable.FieldByName(QStringLiteral("DATE")).AsDateTime().date(), std::get<QDate>(row[0]));
        EXPECT_EQ(drawsTable.FieldByName(QStringLiteral("DRAW")).AsString(),
                  QString(std::get<QString>(row[1])).replace(QLatin1Char(' '), QLatin1Char(',')));
        const Field& b = drawsTable.FieldByName(QStringLiteral("B"));
        if (std::holds_alternative<Null>(row[2]))
            EXPECT_TRUE(b.IsNull());
        else
            EXPECT_EQ(b.AsInteger(), std::get<int>(row[2]));
        drawsTable.Next();
    }
    // The games table gives "Lotto A" a card bonus: three characters.
    EXPECT_TRUE(DrawFileFits(newRoot_ + QStringLiteral("DrawBase/Lotto A.cds"), 6, 1, true));
    // The primary key is a unique index.
    ASSERT_FALSE(drawsTable.IndexDefs().isEmpty());
    EXPECT_TRUE(drawsTable.IndexDefs()[0].isUnique());
    EXPECT_EQ(drawsTable.IndexDefs()[0].fields, QStringLiteral("DATE"));

    EXPECT_EQ(readAll(newRoot_ + QStringLiteral("DvkSystems/Lotto A_1.dvk")), system);
    EXPECT_EQ(readAll(newRoot_ + QStringLiteral("Reports/2005/deep.txt")), QByteArray("two folders down"));
    EXPECT_FALSE(QFile::exists(newRoot_ + QStringLiteral("GameParams.db.txt")));

    // Known games updated by field name, new ones appended in upper case, the others kept.
    Table games;
    games.LoadFromFile(newRoot_ + QStringLiteral("GameParams.cds"));
    ASSERT_EQ(games.RecordCount(), 3);
    ASSERT_TRUE(games.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO A")}));
    EXPECT_EQ(games.FieldByName(QStringLiteral("MAXNUMBER")).AsInteger(), 49);
    EXPECT_EQ(games.FieldByName(QStringLiteral("DRAWDATE")).AsString(), QStringLiteral("Wed,Sat"));
    EXPECT_TRUE(games.FieldByName(QStringLiteral("BONUSCARD")).AsBoolean());
    ASSERT_TRUE(games.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("PICK THREE")}));
    EXPECT_EQ(games.FieldByName(QStringLiteral("NUMS_DRAWN")).AsInteger(), 3);
    EXPECT_TRUE(games.FieldByName(QStringLiteral("DRAWDATE")).IsNull());
    ASSERT_TRUE(games.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("OTHER")}));
    EXPECT_EQ(games.FieldByName(QStringLiteral("MAXNUMBER")).AsInteger(), 36);

    // The settings are now the older ones, subsections included, and the record of this installation's folder
    // that tells the program's next start that the migration is done.
    EXPECT_TRUE(result.settingsCopied);
    QStringList migrated = settingsLines(oldSettings());
    migrated << QStringLiteral("Settings/DVKInstallDir=") + newRoot_;
    migrated.sort();
    EXPECT_EQ(settingsLines(TestEnv::settingsFile()), migrated);
    // These are the three values written above: the migration leaves the older settings with what
    // they had.
    EXPECT_EQ(settingsLines(oldSettings()).size(), 3);
}

TEST_F(MigrationTest, AGamesTableWithoutACurrentOneIsConvertedAsItIs)
{
    ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("GameParams.db"), gamesColumns(), 1,
                                   {{QStringLiteral("Lotto A"), 49, 6, QStringLiteral("Sat"), false, Null{}}}));
    // A folder named like the games table is no games table.
    QDir(oldRoot_).mkpath(QStringLiteral("GameParams"));
    writeOldDraws(QStringLiteral("../GameParams/Lotto B.db"), 3);
    QDir(newRoot_).mkpath(QStringLiteral("GameParams"));
    // A result that is already there but is no table must be replaced, not kept.
    writeBytes(newRoot_ + QStringLiteral("GameParams/Lotto B.cds"), "stale");
    EXPECT_TRUE(migrate().failures.isEmpty()) << message_.toStdString();
    Table games;
    games.LoadFromFile(newRoot_ + QStringLiteral("GameParams.cds"));
    EXPECT_EQ(games.RecordCount(), 1);
    // With no current table to merge into, the older table's own fields are kept, OLDONLY among
    // them.
    EXPECT_EQ(games.FieldByName(QStringLiteral("OLDONLY")).DataType(), FieldType::String);
    Table lottoB;
    lottoB.LoadFromFile(newRoot_ + QStringLiteral("GameParams/Lotto B.cds"));
    EXPECT_EQ(lottoB.RecordCount(), 3);
}

TEST_F(MigrationTest, HostileTablesAreListedFailuresAndLeaveTheOldTableWhileTheRestMigrates)
{
    writeOldDraws(QStringLiteral("Good.db"), 50);
    writeOldDraws(QStringLiteral("Bad.db"), 400);
    const QByteArray good = readAll(oldRoot_ + QStringLiteral("DrawBase/Bad.db"));
    // The cuts and the changed offsets below have to fall inside the file.
    ASSERT_GT(good.size(), 4096);
    QByteArray flipped = good;
    flipped[0x5F] = char(0xE3);   // a data block pointer: the chain of blocks goes round in circles
    QByteArray header = good;
    // Turns over every bit of four header bytes, among them the low bytes of the record count and
    // of the field count.
    for (int at : {0x02, 0x04, 0x06, 0x21})
        header[at] = char(~header[at]);
    QByteArray fewer = good;
    // 300 is 0x012C, so 0x2C goes first and 0x01 second, while the blocks still hold 400 records.
    fewer[0x06] = char(300 & 0xFF);   // the record count, little-endian
    fewer[0x07] = char(300 >> 8);
    // The length 16 takes in the string's closing zero, which belongs to the SQLite file
    // signature; with the padding the file is 4096 bytes long.
    QByteArray sqlite("SQLite format 3", 16);
    sqlite.append(4080, '\x01');
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() / 3)},
        {"header only", good.left(0x400)},
        {"an SQLite file", sqlite},
        {"block chain", flipped},
        {"flipped header bytes", header},
        {"fewer records in its header", fewer},
    };
    {
        RegSettings older(oldSettings());
        older.WriteString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("AnyNumPie"), QStringLiteral("1"));
    }
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        writeBytes(oldRoot_ + QStringLiteral("DrawBase/Bad.db"), bytes);
        // Put back in each round, so that the comparison below shows that a failed conversion
        // leaves an existing result untouched.
        writeBytes(newRoot_ + QStringLiteral("DrawBase/Bad.cds"), "the old converted table");
        // Removed so that the 50 records found below come from this round's conversion.
        QFile::remove(newRoot_ + QStringLiteral("DrawBase/Good.cds"));
        QFile::remove(TestEnv::settingsFile());
        const MigrationResult result = migrate();
        EXPECT_EQ(failedFiles(result), QStringList{QStringLiteral("Bad.db")});
        // Stops here when the list is empty, since its first entry is read next.
        ASSERT_FALSE(result.failures.isEmpty());
        EXPECT_FALSE(result.failures[0].reason.isEmpty());
        if (QByteArray(what) == "fewer records in its header") {
            // Found when the table is opened: converting the first 300 rows would lose the others unnoticed.
            EXPECT_TRUE(result.failures[0].reason.contains(QStringLiteral("its blocks hold 400 records, its header says 300")))
                << message_.toStdString();
        }
        EXPECT_TRUE(message_.contains(QStringLiteral("Bad.db: ") + result.failures[0].reason));
        EXPECT_FALSE(message_.startsWith(QStringLiteral("Finished!")));
        EXPECT_EQ(readAll(newRoot_ + QStringLiteral("DrawBase/Bad.cds")), QByteArray("the old converted table"));
        EXPECT_EQ(Table::FileRecordCount(newRoot_ + QStringLiteral("DrawBase/Good.cds")), 50u);
        EXPECT_TRUE(result.settingsCopied);
    }
    // No temporary file is left behind.
    EXPECT_EQ(QDir(newRoot_ + QStringLiteral("DrawBase")).entryList(QDir::Files).size(), 2);
}

TEST_F(MigrationTest, DamagedBytesAnywhereNeverCrashTheReader)
{
    ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("t.db"), pxtest::drawColumns(), 1, draws(500)));
    const QByteArray good = readAll(oldRoot_ + QStringLiteral("t.db"));
    // A fixed seed damages the same bytes in every run, so a failing round can be repeated.
    QRandomGenerator random(42);
    int opened = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = good;
        // Odd rounds spread the damage over the first 2048 bytes; even ones keep it to the first
        // 256, where it strikes the header more often.
        const int span = round % 2 ? 0x800 : 0x100;
        // Changes one to six bytes, since bounded(6) yields 0 to 5; a byte may be hit twice or
        // keep its value.
        for (int k = 0, n = 1 + random.bounded(6); k < n; ++k)
            bytes[random.bounded(span)] = char(random.bounded(256));
        // Round 0 and every seventh after it are also cut short, possibly to nothing.
        if (round % 7 == 0)
            bytes.truncate(random.bounded(bytes.size()));
        writeBytes(oldRoot_ + QStringLiteral("t.db"), bytes);
        ParadoxTable table;
        if (!table.open(oldRoot_ + QStringLiteral("t.db"))) {
            EXPECT_FALSE(table.error().isEmpty());
            continue;
        }
        ++opened;
        Table dataset;
        for (const ParadoxTable::Column& c : table.columns())
            dataset.AddFieldDef(c.name, c.type, c.type == FieldType::String ? c.size : 0);
        dataset.CreateDataSet();
        // Copying is all or nothing: when it reports an error, no record may be left in the
        // dataset.
        const QString error = CopyTableRecords(table, dataset);
        if (!error.isEmpty()) {
            EXPECT_EQ(dataset.RecordCount(), 0);
        }
    }
    // If every damaged file were refused, the copying would never have been tried.
    EXPECT_GT(opened, 0);
}

TEST_F(MigrationTest, AHeaderClaimingMoreFieldsThanItHoldsIsRefusedBeforeItIsRead)
{
    ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("t.db"), pxtest::drawColumns(), 1, draws(3)));
    const QByteArray good = readAll(oldRoot_ + QStringLiteral("t.db"));
    // In a signed 16-bit number 40000 and 65535 would become -25536 and -1; the message must show
    // them as they are.
    for (const int fields : {0, 40000, 65535, 1025}) {
        SCOPED_TRACE(fields);
        // Too short for 1025 fields even at one byte each, so a reader that went by the count
        // would run past the end.
        QByteArray bytes = good.left(562);
        bytes[0x21] = char(fields & 0xFF);   // the field count, little-endian
        bytes[0x22] = char(fields >> 8);
        writeBytes(oldRoot_ + QStringLiteral("t.db"), bytes);
        ParadoxTable table;
        EXPECT_FALSE(table.open(oldRoot_ + QStringLiteral("t.db")));
        EXPECT_EQ(table.error(), QStringLiteral("The table's header claims %1 fields").arg(fields));
    }
}

TEST_F(MigrationTest, ATableWithTwiceTheSameKeyIsNotConverted)
{
    std::vector<Row> rows = draws(5);
    // The copy of the first row repeats its date, which is the key. The converted table has a
    // unique index on the key, so it cannot take every row.
    rows.push_back(rows.front());
    ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("DrawBase/Twice.db"), pxtest::drawColumns(), 1, rows));
    EXPECT_EQ(failedFiles(migrate()), QStringList{QStringLiteral("Twice.db")});
    EXPECT_FALSE(QFile::exists(newRoot_ + QStringLiteral("DrawBase/Twice.cds")));
}

// Draw tables in the draw file's layout: the numbers drawn from the draws when no game defines them, a card bonus
// as its value and suit; a table whose rows are no draws of one shape is copied as it stands, and says so.
TEST_F(MigrationTest, DrawTablesTakeTheDrawFileLayoutOrAreCopiedAsTheyStand)
{
    struct Case {
        const char* name;
        std::vector<pxtest::Column> columns;
        std::vector<Row> rows;
        QStringList fields;      // "name/size" of the converted table
        QStringList firstRow;    // its first row's texts
        const char* note;        // part of the note; "" when none but the undefined game's
    };
    const QDate day(2003, 5, 3);
    // Five Cards: the numbers get two digits each, 1 as 01 and 100 as 00, which with four commas
    // fills the 14 characters; the card column becomes B, its suit in upper case. Two Bonus: the
    // short 3 and the text " 4" both become two-digit texts. Mixed: six numbers and then five, so
    // the table keeps its own shape.
    const std::vector<Case> cases = {
        {"Five Cards", {{"DATE", pxfDate, 4}, {"DRAW", pxfAlpha, 14}, {"CARD", pxfAlpha, 3}},
         {{day, QStringLiteral("1,2,3,40,100"), QStringLiteral("10h")}, {day.addDays(1), QStringLiteral("5,6,7,8,9"), Null{}}},
         {"DATE/0", "DRAW/14", "B/3"}, {"01,02,03,40,00", "10H"}, "(5 numbers drawn, 1 bonus number, a card)"},
        {"Two Bonus", {{"DATE", pxfDate, 4}, {"DRAW", pxfAlpha, 8}, {"B1", pxfShort, 2}, {"B2", pxfAlpha, 2}},
         {{day, QStringLiteral("07 08 09"), 3, QStringLiteral(" 4")}},
         {"DATE/0", "DRAW/8", "B1/2", "B2/2"}, {"07,08,09", "03", "04"}, "(3 numbers drawn, 2 bonus numbers)"},
        {"Mixed", {{"DATE", pxfDate, 4}, {"DRAW", pxfAlpha, 17}},
         {{day, QStringLiteral("01,02,03,04,05,06")}, {day.addDays(1), QStringLiteral("01,02,03,04,05")}},
         {"DATE/0", "DRAW/17"}, {"01,02,03,04,05,06"},
         "Mixed.db was copied as it stands, not as the draws of a game: record 2 holds 5 numbers, not 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("DrawBase/") + name + QStringLiteral(".db"),
                                       c.columns, 1, c.rows));
        EXPECT_TRUE(migrate().failures.isEmpty()) << message_.toStdString();
        EXPECT_TRUE(message_.contains(QString::fromLatin1(c.note))) << message_.toStdString();
        Table t;
        t.LoadFromFile(newRoot_ + QStringLiteral("DrawBase/") + name + QStringLiteral(".cds"));
        QStringList fields;
        for (int f = 0; f < t.FieldCount(); ++f)
            fields << t.Fields(f).FieldName() + QLatin1Char('/') + QString::number(t.Fields(f).Size());
        EXPECT_EQ(fields, c.fields);
        t.First();
        QStringList first;
        // Starts at 1 to leave out DATE, whose text is not compared.
        for (int f = 1; f < t.FieldCount(); ++f)
            first << t.Fields(f).AsString();
        EXPECT_EQ(first, c.firstRow);
        // Otherwise the next case would migrate this table again, and its note would turn up in
        // that message too.
        QFile::remove(oldRoot_ + QStringLiteral("DrawBase/") + name + QStringLiteral(".db"));
    }
}

TEST_F(MigrationTest, AMergeThatCannotFinishLeavesTheGamesTableAndBadValuesSkipOnlyTheirField)
{
    writeCurrentGames();
    const QByteArray before = readAll(newRoot_ + QStringLiteral("GameParams.cds"));
    // The second game has no name: the merge stops and nothing of it is kept.
    ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("GameParams.db"), gamesColumns(), 0,
                                   {{QStringLiteral("Lotto A"), 49, 6, Null{}, true, Null{}},
                                    {Null{}, 10, 3, Null{}, false, Null{}}}));
    EXPECT_EQ(failedFiles(migrate()), QStringList{QStringLiteral("GameParams.db")});
    // Compared byte for byte: the first game was valid, yet its update must not be kept either.
    EXPECT_EQ(readAll(newRoot_ + QStringLiteral("GameParams.cds")), before);

    // A value the current table cannot take (text in a number field) skips that field of that game only.
    ASSERT_TRUE(pxtest::writeTable(oldRoot_ + QStringLiteral("GameParams.db"),
                                   {{"GAMENAME", pxfAlpha, 40}, {"MAXNUMBER", pxfAlpha, 5}, {"NUMS_DRAWN", pxfShort, 2}},
                                   1,
                                   {{QStringLiteral("Lotto A"), QStringLiteral("many"), 7},
                                    {QStringLiteral("Zeta"), QStringLiteral("20"), 4}}));
    // MAXNUMBER is a text column in this older table: "many" is no number and leaves the current
    // 45, while "20" is converted for the new game.
    const MigrationResult result = migrate();
    EXPECT_TRUE(result.failures.isEmpty()) << message_.toStdString();
    // A skipped field is not a failure, but the message has to name it.
    EXPECT_TRUE(message_.contains(QStringLiteral("MAXNUMBER")));
    Table games;
    games.LoadFromFile(newRoot_ + QStringLiteral("GameParams.cds"));
    ASSERT_TRUE(games.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO A")}));
    EXPECT_EQ(games.FieldByName(QStringLiteral("MAXNUMBER")).AsInteger(), 45);
    EXPECT_EQ(games.FieldByName(QStringLiteral("NUMS_DRAWN")).AsInteger(), 7);
    ASSERT_TRUE(games.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("ZETA")}));
    EXPECT_EQ(games.FieldByName(QStringLiteral("MAXNUMBER")).AsInteger(), 20);
}

TEST_F(MigrationTest, MissingOrEmptyOlderSettingsLeaveTheCurrentOnes)
{
    {
        RegSettings current;
        current.WriteString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("Keep"), QStringLiteral("1"));
        current.sync();
    }
    const QByteArray before = readAll(TestEnv::settingsFile());
    // The first round has no older settings file at all, the second one without content.
    for (bool present : {false, true}) {
        if (present)
            writeBytes(oldSettings(), "");
        const MigrationResult result = migrate();
        EXPECT_FALSE(result.settingsCopied);
        EXPECT_TRUE(result.failures.isEmpty());
        // The bytes are the same as before, so not even the folder of this installation has been
        // recorded.
        EXPECT_EQ(readAll(TestEnv::settingsFile()), before);
        EXPECT_TRUE(message_.contains(QStringLiteral("the current settings were left as they were")));
    }
}

TEST_F(MigrationTest, AHeldSlotOfTheMainProgramIsSeen)
{
    EXPECT_FALSE(MainProgramRunning(newRoot_));
    {
        // Holds the slot until the end of the block; the check after the block shows that the
        // destructor gives it back.
        RunningCopySlot slot(newRoot_, QStringLiteral("Dravik"));
        ASSERT_EQ(slot.slot(), 0);
        EXPECT_TRUE(MainProgramRunning(newRoot_));
    }
    EXPECT_FALSE(MainProgramRunning(newRoot_));
}
