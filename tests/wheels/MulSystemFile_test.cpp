// Multi-system files: the writer, the reader's checks on hostile files, and the import's line checks.
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "wheels/MulSystemFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

// The plain game has no Powerball pool; with the flag, a bonus from 1 to 26 is valid. NumberFormat
// gives two digits, which is why rows are expected as 01 and not 1.
GameShape lotto(bool powerball = false)
{
    GameShape s;
    s.MaxNumber = 49;
    s.MinValue = 1;
    s.Selection = 6;
    s.NumsDrawn = 6;
    s.NumberFormat = QStringLiteral("%.2d");
    if (powerball) {
        s.Bonus = 1;
        s.BonusIsPB = true;
        s.PBMinVal = 1;
        s.PBMaxVal = 26;
    }
    return s;
}

QByteArray header(const QByteArray& line4 = "2 - (6 Number Systems)")
{
    return "Dravik Ternis\r\nMulti System Selection for [Lotto 6]\r\nSaved on : 1/2/26 10:00:00\r\n" + line4 +
           "\r\n\r\n";
}

const QByteArray ValidRows = "01,02,03,04,05,06\r\n07,08,09,10,11,12\r\n";

// Every row the reader gives is k distinct numbers of the game, written as the game writes them.
void expectOnlyValidRows(const MulFileContent& c, const GameShape& shape)
{
    for (const MulFileRow& row : c.rows) {
        const QStringList parts = row.numbers.split(',');
        // A fatal assertion leaves only this helper, not the test that called it, so the caller
        // goes on with its next case.
        ASSERT_EQ(parts.size(), c.k) << row.numbers.toStdString();
        std::set<int> seen;
        for (const QString& p : parts) {
            // toInt gives 0 for text that is no number. Both shapes used here start at 1, so such
            // a part fails the lower bound without a check of its own.
            const int v = p.toInt();
            EXPECT_GE(v, shape.MinValue);
            EXPECT_LE(v, shape.MaxNumber);
            // insert reports false in `second` when the value is already there, which catches a
            // repeated number within the row.
            EXPECT_TRUE(seen.insert(v).second) << row.numbers.toStdString();
        }
    }
}

}   // namespace

TEST(MulSystemFile, SavedRowsReadBackInOrderWithKAndTheirBonus)
{
    const GameShape shape = lotto(true);
    // The numbers are deliberately out of order, and the middle row has no bonus. Reading back
    // must give the same strings, so neither the writer nor the reader may sort them.
    const std::vector<MulFileRow> rows = {{"05,03,44,12,01,09,30,31", "07"},
                                          {"01,02,03,04,05,06,07,08", ""},
                                          {"49,48,47,46,45,44,43,42", "26"}};
    const QByteArray bytes = MulSystemFileBytes("Multi System Selection for [Power 5]", "Saved on : x", 8, rows, true);
    // Splitting at the line feed leaves the carriage return on each line, so the expected texts
    // below end in \r and prove the \r\n line ends.
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_EQ(lines[0], "Dravik Ternis\r");
    EXPECT_EQ(lines[3], "3 - (8 Number Systems)\r");
    EXPECT_EQ(lines[4], "\r");
    // Three blanks separate the numbers from the bonus. The check without a bonus column further
    // down looks for the same three blanks, and the one-letter captions there keep them from
    // turning up elsewhere.
    EXPECT_EQ(lines[5], "05,03,44,12,01,09,30,31   07\r");
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    const MulFileContent c = ParseMulSystemFile(bytes, shape);
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_EQ(c.k, 8);
    EXPECT_EQ(c.skipped, 0);
    // Fatal, because the loop indexes c.rows by the size of the written rows and would run past
    // the end if some were lost.
    ASSERT_EQ(c.rows.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(c.rows[i].numbers, rows[i].numbers);
        EXPECT_EQ(c.rows[i].bonus, rows[i].bonus);
    }
    // Without the bonus column nothing follows the numbers.
    EXPECT_FALSE(MulSystemFileBytes("c", "s", 8, rows, false).contains("   "));
}

TEST(MulSystemFile, AFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Lotto 6 a.mvn");
    ASSERT_TRUE(WriteMulSystemFile(path, "c", "s", 6, {{"01,02,03,04,05,06", ""}}, false).isEmpty());
    // The file object lives only inside the lambda, so the file is closed again before the test
    // goes on.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // A folder where the file should go cannot be replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Lotto 6 b.mvn"));
    EXPECT_FALSE(WriteMulSystemFile(dir.filePath("Lotto 6 b.mvn"), "c", "s", 6, {{"01,02,03,04,05,06", ""}}, false)
                     .isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

TEST(MulSystemFile, HostileFilesAreRefusedOrGiveExactlyTheValidRows)
{
    // `rows` is the number of rows the reader must return, or -1 when the whole file must be
    // refused; `skipped` counts lines dropped from a file that is still accepted.
    struct Case {
        const char* name;
        QByteArray bytes;
        int rows;   // -1: refused
        int skipped = 0;
    };
    const QByteArray tenMb(10 * 1024 * 1024, '1');
    const std::vector<Case> cases = {
        {"empty", "", -1},
        {"header only", header(), -1},
        {"line 4 missing", "Dravik Ternis\r\nx\r\ny\r\n", -1},
        {"no N", header("2 - ( 6 Systems") + ValidRows, -1},
        {"( N", header("2 - ( N") + ValidRows, -1},
        {"negative k", header("2 - ( -3 N") + ValidRows, -1},
        {"huge k", header("2 - ( 99999999999 N") + ValidRows, -1},
        {"k above the highest number", header("2 - (50 Number Systems)") + ValidRows, -1},
        {"k = 0", header("2 - (0 Number Systems)") + ValidRows, -1},
        {"valid", header() + ValidRows, 2},
        {"k - 1 numbers", header() + ValidRows + "01,02,03,04,05\r\n", 2, 1},
        {"k + 1 numbers", header() + ValidRows + "01,02,03,04,05,06,07\r\n", 2, 1},
        {"repeated numbers", header() + ValidRows + "01,02,03,04,05,05\r\n", 2, 1},
        {"0 in a 49 game", header() + ValidRows + "00,02,03,04,05,06\r\n", 2, 1},
        {"50 in a 49 game", header() + ValidRows + "50,02,03,04,05,06\r\n", 2, 1},
        {"letters", header() + ValidRows + "01,02,0x,04,05,06\r\n", 2, 1},
        {"only bad rows", header() + "1,2,3\r\n", -1},
        {"bonus xx", header() + "01,02,03,04,05,06   xx\r\n", 1},
        {"NUL bytes", header() + QByteArray("01,02,03,04,05,06\r\n\0\0", 21), -1},
        {"10 MB line", header() + ValidRows + tenMb + "\r\n", 2, 1},
        {"10 MB of commas", header() + ValidRows + QByteArray(10 * 1024 * 1024, ',') + "\r\n", 2, 1},
        {"CR-only line ends", QByteArray(header() + ValidRows).replace("\r\n", "\r"), 2},
        {"LF-only line ends", QByteArray(header() + ValidRows).replace("\r\n", "\n"), 2},
        {"cut last line", header() + ValidRows + "13,14,15,16,17,1", 3},
        {"cut inside a number list", header() + ValidRows + "13,14,15,", 2, 1},
    };
    const GameShape shape = lotto();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MulFileContent read = ParseMulSystemFile(c.bytes, shape);
        // A refusal must come with no rows at all, so that a caller can't pick up half a file
        // along with the error.
        if (c.rows < 0) {
            EXPECT_FALSE(read.error.isEmpty());
            EXPECT_TRUE(read.rows.empty());
            continue;
        }
        EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        EXPECT_EQ(int(read.rows.size()), c.rows);
        EXPECT_EQ(read.skipped, c.skipped);
        expectOnlyValidRows(read, shape);
    }
    // A bonus that is no number, or outside the pool, is not taken.
    EXPECT_TRUE(ParseMulSystemFile(header() + "01,02,03,04,05,06   xx\r\n", lotto(true)).rows[0].bonus.isEmpty());
    // 27 is the first value past the pool and 26 the last one in it. In each of these files the
    // row itself survives, since rows[0] is read; just its bonus is left blank.
    EXPECT_TRUE(ParseMulSystemFile(header() + "01,02,03,04,05,06   27\r\n", lotto(true)).rows[0].bonus.isEmpty());
    EXPECT_EQ(ParseMulSystemFile(header() + "01,02,03,04,05,06   26\r\n", lotto(true)).rows[0].bonus, "26");
}

TEST(MulSystemFile, RandomMutationsNeverGiveAWrongRow)
{
    // Four good rows, one with a bonus, are the start of every round, so a mutation can hit the
    // header, the numbers, the bonus or the line ends.
    const QByteArray valid = header("4 - (6 Number Systems)") + ValidRows +
                             "13,14,15,16,17,18   05\r\n19,20,21,22,23,24\r\n";
    const GameShape shapes[] = {lotto(), lotto(true)};
    // The fixed seed makes all 1000 rounds repeatable, so a failing round comes back on the next
    // run.
    QRandomGenerator random(4711);
    // The characters the format itself uses, plus some that don't belong in it. The NUL is
    // appended separately because a string literal given without a length ends at the first one.
    const QByteArray alphabet = QByteArray("0123456789, (N\r\n\t-x") + QByteArray(1, '\0') + "\xff";
    for (int round = 0; round < 1000; ++round) {
        QByteArray bytes = valid;
        const int edits = 1 + random.bounded(6);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, which lets an insert append at the end. Overwriting
            // has no byte there, so case 0 checks for it first.
            const int at = random.bounded(int(bytes.size()) + 1);
            switch (random.bounded(4)) {
            case 0: if (at < bytes.size()) bytes[at] = alphabet[random.bounded(int(alphabet.size()))]; break;
            case 1: bytes.insert(at, alphabet[random.bounded(int(alphabet.size()))]); break;
            // Takes out 0 to 7 bytes, enough to lose a line end or to join two numbers into one.
            case 2: bytes.remove(at, random.bounded(8)); break;
            default: bytes.truncate(at); break;
            }
        }
        // Even rounds read as the plain game, odd ones as the Powerball game.
        const GameShape& shape = shapes[round % 2];
        const MulFileContent c = ParseMulSystemFile(bytes, shape);
        SCOPED_TRACE(bytes.toStdString());
        // No particular result is expected of a mutated file. It must either be refused without
        // rows, or be accepted with k from 1 to 49 and at least one row, all of them valid.
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(c.rows.empty());
            continue;
        }
        EXPECT_GE(c.k, 1);
        EXPECT_LE(c.k, 49);
        EXPECT_FALSE(c.rows.empty());
        expectOnlyValidRows(c, shape);
        for (const MulFileRow& row : c.rows)
            if (!row.bonus.isEmpty()) {
                EXPECT_GE(row.bonus.toInt(), 1);
                EXPECT_LE(row.bonus.toInt(), 26);
            }
    }
}

TEST(MulSystemFile, OpenIsRefusedForAMissingFileOrAnotherGame)
{
    QTemporaryDir dir;
    // Written with a small l while the game is called "Lotto 6", so its acceptance below shows
    // that case doesn't matter in the name.
    const QString mine = dir.filePath("lotto 6_2 - (6 Number Systems).mvn");
    const QString other = dir.filePath("Keno_2.mvn");
    for (const QString& p : {mine, other}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Both files get the same good content, whose caption even names Lotto 6. The Keno file is
        // therefore refused for its file name alone.
        f.write(header() + ValidRows);
    }
    EXPECT_EQ(MulFileOpenRefusal(dir.filePath("none.mvn"), "Lotto 6"), "Multi-system file does not exist! ");
    EXPECT_EQ(MulFileOpenRefusal(other, "Lotto 6"), "Current game and game Multi-system file must be the same!");
    EXPECT_TRUE(MulFileOpenRefusal(mine, "Lotto 6").isEmpty());
}

TEST(MulSystemFile, ABlankInTheGameNameDoesNotSplitTheMasks)
{
    // Qt separates the masks inside the brackets by blanks, so "Lotto 6*.mvn" would be taken as
    // two masks. The ? stands for any one character and so still matches the blank.
    EXPECT_EQ(MulOpenFilter("Lotto 6"),
              "Lotto 6 Multi System Files *.mvn (Lotto?6*.mvn);;Lotto 6 Multi System Text Files *.txt (Lotto?6*.txt)");
    const QStringList save = MulSaveFilter("Lotto 6").split(";;");
    ASSERT_EQ(save.size(), 4);
    EXPECT_EQ(save[1], "Lotto 6 Multi System Files *.txt (Lotto?6*.txt)");
    EXPECT_EQ(save[2], "Any Multi System Files *.mvn (*.mvn)");
    // The masks, as Qt reads them, match the game's files and no other game's.
    const QRegularExpression mask(QRegularExpression::wildcardToRegularExpression("Lotto?6*.mvn"));
    EXPECT_TRUE(mask.match("Lotto 6_3 - (6 Number Systems).mvn").hasMatch());
    // The ? accepts the blank here as well; it is the 6 after it that keeps the file out.
    EXPECT_FALSE(mask.match("Lotto 7 picks.mvn").hasMatch());
}

TEST(MulSystemImport, LinesAreCheckedAgainstK)
{
    const GameShape shape = lotto();
    // The fifth line of k + 1 numbers is dropped; blanks, quotes and a bonus part go; the last number is read whole.
    MulImportCheck c = ValidateMulImportLines({"1,2,3,4,5,6", "", " 7, 8, 9,10,11,12   33", "\"13\",14,15,16,17,18",
                                               "19,20,21,22,23,24", "1,2,3,4,5,6,7", "01,02,03,04,05,049"},
                                              6, shape);
    // Accepted although one line has seven numbers: once the first line fits k, a later line with
    // the wrong count is dropped without refusing the file.
    EXPECT_TRUE(c.accepted);
    // Results are rewritten in the game's format, so 1 becomes 01 and 049 becomes 49. The empty
    // line leaves no entry, and the 33 after the blanks is cut off as a bonus.
    EXPECT_EQ(c.lines, QStringList({"01,02,03,04,05,06", "07,08,09,10,11,12", "13,14,15,16,17,18",
                                    "19,20,21,22,23,24", "01,02,03,04,05,49"}));

    struct Case {
        const char* name;
        QStringList lines;
        QString message;
    };
    const QString head = "The numbers in the file can not be for a set of 6 numbers !\r\n";
    const QString tail = "Please, check your file and/or load the proper game and try again!";
    // A number out of range refuses the file even when it stands in a later line. If just the
    // upper limit is broken the message gives the largest number, and if both are it gives the
    // range, as in [0..60]. A first line with the wrong count refuses the file too, although the
    // second line is good; the message then names Pick 5, k - 1, even for a line of three numbers.
    const std::vector<Case> refused = {
        {"a number above 49", {"1,2,3,4,5,6", "7,8,9,10,11,50"},
         head + "They could be for another Pick 6 game.\r\nLargest number in file: 50.\r\n"
                "Numbers can not be greater than 49.\r\n" + tail},
        {"the last number is read whole", {"1,2,3,4,5,100"},
         head + "They could be for another Pick 6 game.\r\nLargest number in file: 100.\r\n"
                "Numbers can not be greater than 49.\r\n" + tail},
        {"both ends", {"0,2,3,4,5,60"},
         head + "They could be for another Pick 6 game.\r\nRange of numbers in file:[0..60].\r\n"
                "Numbers can not be greater than 49 and smaller than 1.\r\n" + tail},
        {"k - 1 everywhere", {"1,2,3,4,5", "6,7,8,9,10"}, head + "They could be for a Pick 5 game.\r\n" + tail},
        {"first line wrong", {"1,2,3", "1,2,3,4,5,6"}, head + "They could be for a Pick 5 game.\r\n" + tail},
    };
    for (const Case& r : refused) {
        SCOPED_TRACE(r.name);
        // The check's result is passed on to MulImportRefusal, which builds its text from it, so
        // both must be given the same k and shape.
        c = ValidateMulImportLines(r.lines, 6, shape);
        EXPECT_FALSE(c.accepted);
        EXPECT_EQ(MulImportRefusal(c, 6, shape), r.message);
    }
}

TEST(MulSystemImport, TheSavedNameCountsUpWhileTaken)
{
    QTemporaryDir dir;
    // The game's name at the start of the source file takes the game's own spelling, the rest of
    // the name is kept, and .txt becomes .mvn.
    const QString first = MulImportFileName(dir.path(), "Lotto 6", "/x/LOTTO 6 my picks.txt");
    EXPECT_EQ(QFileInfo(first).fileName(), "Lotto 6 my picks.mvn");
    // Opening for writing creates an empty file, which is enough to make the name taken. The
    // temporary QFile closes it at the end of the statement.
    QFile(first).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(MulImportFileName(dir.path(), "Lotto 6", "/x/LOTTO 6 my picks.txt")).fileName(),
              "Lotto 6 my picks_1.mvn");
    EXPECT_EQ(MulImportSourceLine("/x/a b.txt"), "These numbers were imported from file \"a b.txt\"");
}
