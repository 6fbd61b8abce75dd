/*
 * Follows stored wheels from their text form to finished lines. The text is parsed, filled into a
 * Table and saved as a library file, which is then opened, listed by key and expanded onto chosen
 * numbers. A key holds pick, group, guarantee and winning hits, and the number of rows picks one
 * wheel among those of the same key. The fixture gives each test a fresh home folder with the
 * library's path in file_ and its table in lib_; the last test covers copying a shipped library
 * into that place.
 */
#include "common/GameShape.h"
#include "common/NumberList.h"
#include "data/table/Table.h"
#include "wheels/StoredSystems.h"

#include "TestEnv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

GameShape Lotto(int max = 49, int pick = 6)
{
    GameShape s;
    s.GameName = QStringLiteral("LOTTO");
    s.Selection = pick;
    s.MaxNumber = max;
    s.MinValue = 1;
    s.NumsDrawn = pick;
    return s;
}

// A library of a few wheels written as the build writes it, opened as the tab opens it.
class StoredSystemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        file_ = TestEnv::home() + QStringLiteral("Combs/AbbrSys.cds");
        // Only the folder is made, so a test that writes no library finds the file missing.
        QDir().mkpath(TestEnv::home() + QStringLiteral("Combs"));
    }

    // With statId left at 0 no wheel gets a status. The asserts need a void function, and a failed
    // one leaves only this helper, not the calling test.
    void writeLibrary(const QString& text, const QString& statOfId = {}, int statId = 0)
    {
        QList<StoredSystemSource> systems;
        ASSERT_EQ(ParseStoredSystemsText(text, &systems), QString());
        Table t;
        FillStoredSystemsTable(t, systems);
        if (statId > 0) {
            // Locate also moves to the record it finds, and that is the one Edit then changes.
            ASSERT_TRUE(t.Locate(QStringLiteral("ID"), {statId}));
            t.Edit();
            t.FieldByName(QStringLiteral("STAT")).SetAsString(statOfId);
            t.Post();
        }
        t.SaveToFile(file_);
    }

    QString file_;
    Table lib_;
};

// A heading reads pick, group, guarantee, winning hits and number of rows: [4 10 3 3 2] announces
// two rows of four positions between 1 and 10.
const QString kTwoWheels = QStringLiteral(
    "# two wheels for the same keys, the larger first\n"
    "[4 10 3 3 3]\n1,2,3,4\n5,6,7,8\n7,8,9,10\n"
    "[4 10 3 3 2]\n1,3,4,10\n2,5,6,7\n"
    "[3 4 2 2 2]\n1,2,3\n2,3,4\n");

}  // namespace

TEST(StoredSystemKeys, TakeTheStandardNumbersOutOfPickAndWinningHits)
{
    // Two standard numbers leave 6 - 2 = 4 places to wheel and 5 - 2 = 3 hits to find there. Group
    // and guarantee stay as they are.
    EXPECT_EQ(StoredSystemKeyFor(6, 2, 10, 3, 5), (StoredSystemKey{4, 10, 3, 3}));
    EXPECT_EQ(StoredSystemKeyFor(6, 0, 20, 3, 3), (StoredSystemKey{6, 20, 3, 3}));
}

TEST(StoredSystemsText, RefusesWheelsThatAreNotWhole)
{
    struct Case {
        const char* text;
        const char* error;   // part of the message, empty when the text is good
    } cases[] = {
        {"[3 5 2 2 1]\n1,2,3\n", ""},
        {"[3 5 2 2 1]\n1,2,6\n", "line 2"},      // above the group
        {"[3 5 2 2 1]\n0,2,3\n", "line 2"},      // no position 0
        {"[3 5 2 2 1]\n1,2,2\n", "line 2"},      // repeated
        {"[3 5 2 2 1]\n1,2\n", "line 2"},        // short
        {"[3 5 2 2 2]\n1,2,3\n", "lacks 1"},     // cut
        {"[3 5 3 2 1]\n1,2,3\n", "bad heading"}, // G above W
        {"1,2,3\n", "heading"},
    };
    for (const Case& c : cases) {
        QList<StoredSystemSource> out;
        const QString error = ParseStoredSystemsText(QString::fromLatin1(c.text), &out);
        if (*c.error)
            EXPECT_TRUE(error.contains(QLatin1String(c.error))) << c.text << " -> " << error.toStdString();
        else
            EXPECT_EQ(error, QString()) << c.text;
    }
}

TEST_F(StoredSystemsTest, ListsTheSmallerWheelFirstAndHidesAWheelWithAStatus)
{
    writeLibrary(kTwoWheels);
    ASSERT_TRUE(OpenStoredSystems(lib_, file_));
    auto entries = ListStoredSystems(lib_, StoredSystemKeyFor(6, 2, 10, 3, 5));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].Total, 2);
    EXPECT_EQ(entries[0].Text, QStringLiteral("2 Combinations"));
    EXPECT_EQ(entries[1].Total, 3);
    // The key must match in full: a wheel for 10 numbers is not offered for a group of 11.
    EXPECT_TRUE(ListStoredSystems(lib_, {4, 11, 3, 3}).isEmpty());

    lib_.Close();
    // ID 2 is the second wheel of the text, the one with two rows, so the wheel with three must
    // remain.
    writeLibrary(kTwoWheels, QStringLiteral("withdrawn"), 2);
    ASSERT_TRUE(OpenStoredSystems(lib_, file_));
    entries = ListStoredSystems(lib_, {4, 10, 3, 3});
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].Total, 3);
}

TEST_F(StoredSystemsTest, WithoutALibraryNothingIsOffered)
{
    EXPECT_FALSE(OpenStoredSystems(lib_, file_));
    // The table is not open after the failed call, and listing and expanding must still answer
    // with nothing.
    EXPECT_TRUE(ListStoredSystems(lib_, {4, 10, 3, 3}).isEmpty());
    EXPECT_FALSE(ExpandStoredSystem(lib_, {4, 10, 3, 3}, 2, {}, {}, Lotto()).Found);

    QFile bad(file_);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a table");
    bad.close();
    EXPECT_FALSE(OpenStoredSystems(lib_, file_));
}

TEST_F(StoredSystemsTest, LaysPositionsOntoTheChosenNumbers)
{
    writeLibrary(QStringLiteral("[3 4 2 2 2]\n1,3,4\n2,3,4\n"));
    ASSERT_TRUE(OpenStoredSystems(lib_, file_));
    // Position 1 stands for 10, 3 for 30 and 4 for 40, so the row 1,3,4 with the standard number 5
    // becomes 05,10,30,40.
    const auto got = ExpandStoredSystem(lib_, {3, 4, 2, 2}, 2, {5}, {10, 20, 30, 40}, Lotto());
    ASSERT_TRUE(got.Found);
    EXPECT_EQ(got.Lines, (QStringList{QStringLiteral("05,10,30,40"), QStringLiteral("05,20,30,40")}));
    // The key is right but its wheel has two rows, so asking for one with three finds nothing.
    EXPECT_FALSE(ExpandStoredSystem(lib_, {3, 4, 2, 2}, 3, {5}, {10, 20, 30, 40}, Lotto()).Found);
}

TEST_F(StoredSystemsTest, ADigitGameGetsItsDigitsBack)
{
    // Digit games hold column numbers on their panels: 1..10 the first column's 0..9, 11..20 the second's.
    writeLibrary(QStringLiteral("[2 3 1 1 1]\n1,3\n"));
    ASSERT_TRUE(OpenStoredSystems(lib_, file_));
    GameShape pick3 = Lotto(30, 3);
    pick3.IsP34Type = true;
    // One digit at least and no leading zero: 3 stays 3 where a two-digit format would give 03.
    pick3.NumberFormat = QStringLiteral("%.1d");
    // The row 1,3 takes the first and third chosen numbers, 3 and 28. The latter lies in the third
    // column, where 28 - 20 gives the digit 8.
    const auto got = ExpandStoredSystem(lib_, {2, 3, 1, 1}, 1, {}, {3, 14, 28}, pick3);
    ASSERT_TRUE(got.Found);
    ASSERT_EQ(got.Lines.size(), 1);
    EXPECT_EQ(got.Lines[0], QStringLiteral("3,8"));
}

TEST_F(StoredSystemsTest, AStoredRowThatDoesNotFitChangesNothing)
{
    // Written past the text reader, as a damaged or hand-edited library would hold them.
    for (const QString& bad : {QStringLiteral("1,2,0"), QStringLiteral("1,2,5"), QStringLiteral("1,2,2"),
                               QStringLiteral("1,2")}) {
        // The bad rows hold position 0, a position above the group of 4, a repeat, and one
        // position too few. A good row stands before each, so the empty result shows that no part
        // of a wheel is handed out.
        QList<StoredSystemSource> systems{{{3, 4, 2, 2}, {QStringLiteral("1,2,3"), bad}}};
        {
            Table t;
            FillStoredSystemsTable(t, systems);
            t.SaveToFile(file_);
        }
        ASSERT_TRUE(OpenStoredSystems(lib_, file_));
        const auto got = ExpandStoredSystem(lib_, {3, 4, 2, 2}, 2, {}, {10, 20, 30, 40}, Lotto());
        // Found tells only that the wheel exists; the caller has to look at Error as well.
        EXPECT_TRUE(got.Found);
        EXPECT_TRUE(got.Lines.isEmpty()) << bad.toStdString();
        EXPECT_TRUE(got.Error.contains(QStringLiteral("Row 2"))) << got.Error.toStdString();
        lib_.Close();
    }
}

TEST_F(StoredSystemsTest, TheShippedLibraryIsCopiedWhenMissingOrOlder)
{
    const QString shipped = TestEnv::home() + QStringLiteral("shipped.cds");
    writeLibrary(kTwoWheels);
    // Moving the file away both makes the shipped copy and leaves the target missing for the first
    // install.
    ASSERT_TRUE(QFile::rename(file_, shipped));

    EXPECT_EQ(InstallStoredSystems(shipped, file_), QString());
    ASSERT_TRUE(QFile::exists(file_));
    ASSERT_TRUE(OpenStoredSystems(lib_, file_));
    EXPECT_EQ(ListStoredSystems(lib_, {4, 10, 3, 3}).size(), 2);
    lib_.Close();

    // A newer copy in Combs/ is left alone; an older one is replaced.
    QFile f(file_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These five bytes are no valid table, but the size alone shows whether the file was replaced.
    f.write("newer");
    f.close();
    EXPECT_EQ(InstallStoredSystems(shipped, file_), QString());
    EXPECT_EQ(QFileInfo(file_).size(), 5);
    // ReadWrite keeps the content, where WriteOnly would cut the file to nothing. The time can
    // only be set on an open file.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
    f.close();
    EXPECT_EQ(InstallStoredSystems(shipped, file_), QString());
    EXPECT_EQ(QFileInfo(file_).size(), QFileInfo(shipped).size());

    // A shipped file that does not exist is no error.
    EXPECT_EQ(InstallStoredSystems(TestEnv::home() + QStringLiteral("none.cds"), file_), QString());
}
