/*
 * Checks the rules behind keeping a game's draws: how dates are written, how a draw is added or
 * corrected, how hits are counted against picks, and how a linked game is rebuilt from bonus
 * numbers. Most tests walk a table of cases and name the failing one in the message. Draws go into
 * a table as text, "date|numbers|bonus", and are compared in the same form through rowsOf, where
 * an empty bonus keeps its place between the bars. CurrentGame is global, so the tests that depend
 * on it initialise it first, and those that look at files start from a reset home folder.
 */
#include "DrawTestTables.h"
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "data/DrawDateFormat.h"
#include "data/DrawEntry.h"
#include "data/DrawFiles.h"
#include "data/DrawMatches.h"
#include "data/LinkedGames.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace drawtest;

namespace {
// Gives an empty array for a file that cannot be opened, just as for an empty one. Two missing
// files would therefore compare equal, so a before-and-after check needs a file known to exist.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}   // namespace

// The draws' date format: the game's own with the dd-mon-yy option ("mm/dd/yy" as "dd-mmm-yy"), else the
// system's short format, whose long forms are cut to two-digit parts in the system's order.
TEST(DrawDateFormat, FollowsTheOptionAndTheSystemsOrder)
{
    struct Case {
        bool option;
        const char* game;
        const char* system;
        char separator;
        const char* expected;
    };
    // The first two rows have the option on, so the system's format must not show through. The
    // last row has long names and a comma; what counts there is that d comes before m and m before
    // y, which gives dd/mm/yy with the separator of the settings.
    const Case cases[] = {
        {true, "mm/dd/yy", "M/d/yyyy", '/', "dd-mmm-yy"},
        {true, "dd.mm.yyyy", "M/d/yyyy", '/', "dd.mm.yyyy"},
        {false, "mm/dd/yy", "m/d/yyyy", '/', "m/d/yyyy"},       // short enough as it is
        {false, "mm/dd/yy", "dd/mm/yyyy", '/', "dd/mm/yy"},     // day, month, year
        {false, "mm/dd/yy", "dd.mm.yyyy", '.', "dd.mm.yy"},
        {false, "mm/dd/yy", "mm/dd/yyyy", '/', "mm/dd/yy"},     // month first
        {false, "mm/dd/yy", "yyyy-mm-dd", '-', "yy-mm-dd"},     // year first
        {false, "mm/dd/yy", "dddd, d mmmm yyyy", '/', "dd/mm/yy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        // New settings for each case, so that nothing but the two values set here can change the
        // result.
        FormatSettings fs;
        fs.shortDateFormat = QString::fromLatin1(c.system);
        fs.dateSeparator = QLatin1Char(c.separator);
        EXPECT_EQ(GetDrawDateFormat(c.option, QString::fromLatin1(c.game), fs), QString::fromLatin1(c.expected));
    }
    // Default settings supply the English short month name; the day is padded to two digits, 7 to
    // 07.
    FormatSettings fs;
    EXPECT_EQ(FormatDrawDate(DateTime::encode(2020, 3, 7), QStringLiteral("dd-mmm-yy"), fs), QStringLiteral("07-Mar-20"));
}

// The insert proposes the next draw date after the last draw and takes the values into their fields; a refused
// post stores nothing and says why.
TEST(DrawEntry, InsertNextDrawStoresTheValuesOrNothing)
{
    // The next date is worked out from the global game, so it is initialised before the draw days
    // are set. With "7" and one draw a day, 2020-01-04 leads to 2020-01-11, both Saturdays.
    InitialiseGameState();
    CurrentGame.DrawDays = QStringLiteral("7");
    CurrentGame.DrawsPerDay = 1;
    GameShape two = lotto649();
    // Two bonus fields make the place of a value visible: the new row must read "||09", with the
    // first bonus empty, and not "|09|".
    two.Bonus = 2;
    auto t = drawsTable(two);
    addDraws(*t, {QStringLiteral("2020-01-04|01,02,03,04,05,06|07|08")});
    int drawNumber = 1;
    const DateTime d = InsertNextDraw(*t, {QStringLiteral("10,11,12,13,14,15"), {QString(), QStringLiteral("09")}},
                                      drawNumber);
    EXPECT_EQ(d, date(2020, 1, 11));
    EXPECT_EQ(rowsOf(*t).last(), QStringLiteral("2020-01-11 00:00|10,11,12,13,14,15||09"));

    // A post the table refuses (here: the same numbers under a unique index) stores nothing.
    t->AddIndex(QStringLiteral("BYDRAW"), QStringLiteral("DRAW"), ixUnique);
    // Back to date order for the insert. The proposed date would be 2020-01-18, which no row has
    // yet, so the numbers alone make the table refuse the post.
    t->SetIndexName(QStringLiteral("DDATE"));
    EXPECT_THROW(InsertNextDraw(*t, {QStringLiteral("10,11,12,13,14,15"), {QStringLiteral("01")}}, drawNumber),
                 TableError);
    EXPECT_EQ(t->RecordCount(), 2);
    // The refused row must be cancelled as well as not counted: a table still in its insert state
    // would carry the half-filled row into the next operation.
    EXPECT_EQ(t->State(), TableState::Browse);

    // After the last draw date there can be: 2099-12-31 proposes a day of 2100, which is not stored.
    t->DeleteIndex(QStringLiteral("BYDRAW"));
    addDraws(*t, {QStringLiteral("2099-12-26|01,02,03,04,05,07|07|08")});
    // Caught by hand instead of with EXPECT_THROW, because the message, with the date that was
    // proposed, is part of what is promised.
    try {
        InsertNextDraw(*t, {QStringLiteral("10,11,12,13,14,16"), {QStringLiteral("01")}}, drawNumber);
        ADD_FAILURE() << "a draw of 2100 was stored";
    } catch (const TableError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The next draw date cannot be stored: the date 2100-01-02 is not between "
                                              "1900-01-01 and 2099-12-31"));
    }
    // The two earlier draws and the one of 2099-12-26.
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(t->State(), TableState::Browse);
}

TEST(DrawEntry, TheDrawOfTheDayCyclesAndRowValuesKeepTheirFields)
{
    // Each row holds the current draw, the draws per day and the expected next draw. 2 of 3 gives
    // 3 and 3 of 3 wraps to 1; a day with one draw, or with none set, stays at 1.
    const int sequence[][3] = {{1, 3, 2}, {2, 3, 3}, {3, 3, 1}, {1, 1, 1}, {1, 0, 1}};
    for (const auto& s : sequence)
        EXPECT_EQ(NextDrawOfDay(s[0], s[1]), s[2]) << s[0] << " of " << s[1];

    GameShape two = lotto649();
    two.Bonus = 2;
    auto t = drawsTable(two);
    addDraws(*t, {QStringLiteral("2020-01-04|01,02,03,04,05,06||08")});
    t->First();
    const RowValues kept = CurrentRowValues(*t);
    // One value for each field: the date, the numbers and two bonuses, so index 2 is the first
    // bonus.
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_FALSE(kept[2].isValid());   // the empty first bonus stays empty, the second keeps its place
    // With the old row gone, the row compared at the end can come from the kept values alone; they
    // have to outlive the record they were read from.
    t->Delete();
    t->Append();
    SetRowValues(*t, kept);
    t->Post();
    EXPECT_EQ(rowsOf(*t), QStringList{QStringLiteral("2020-01-04 00:00|01,02,03,04,05,06||08")});
}

TEST(DrawEntry, GotoDrawRowStaysInsideTheDraws)
{
    auto t = drawsTable(lotto649());
    QStringList rows;
    for (int i = 1; i <= 9; ++i)
        rows << QStringLiteral("2020-01-0%1|01,02,03,04,05,06|07").arg(i);
    addDraws(*t, rows);
    // Pairs of the row asked for and the row reached: anything below 1 ends on 1 and anything
    // above 9 on 9.
    const int cases[][2] = {{0, 1}, {1, 1}, {-5, 1}, {2, 2}, {8, 8}, {9, 9}, {10, 9}, {1000000, 9}};
    for (const auto& c : cases) {
        // Starts from row 5 each time, a row no case expects, so a call that moved nothing would
        // be noticed.
        t->SetRecNo(5);
        GotoDrawRow(*t, c[0]);
        EXPECT_EQ(t->RecNo(), c[1]) << c[0];
    }
}

// A corrected cell is checked as the game requires before it is stored.
TEST(DrawEntry, TypedValuesAreCheckedAsTheGameRequires)
{
    struct Case {
        const char* typed;
        bool bonus;
        bool ok;
        const char* stored;
    };
    // Accepted numbers are stored in order and in two digits, so "6 5 4 3 2 1" becomes
    // "01,02,03,04,05,06". Stray letters are dropped, as in "x1". An empty bonus is accepted,
    // while a draw short of a number is not.
    const Case lotto[] = {
        {"6 5 4 3 2 1", false, true, "01,02,03,04,05,06"},
        {"01,02,03,04,05,50", false, false, ""},   // out of range
        {"01,02,03,04,05", false, false, ""},      // too few
        {"01,02,03,04,05,05", false, false, ""},   // repeated
        {"x1,02,03,04,05,06", false, true, "01,02,03,04,05,06"},
        {"7", true, true, "07"},
        {"", true, true, ""},
        {"50", true, false, ""},
        {"7 8", true, false, ""},
    };
    for (const Case& c : lotto) {
        SCOPED_TRACE(c.typed);
        QString stored;
        const QString problem = c.bonus ? CheckBonusText(QString::fromLatin1(c.typed), lotto649(), stored)
                                        : CheckDrawNumbersText(QString::fromLatin1(c.typed), lotto649(), stored);
        EXPECT_EQ(problem.isEmpty(), c.ok) << problem.toStdString();
        // The stored text counts when the value was accepted; after a refusal the test makes no
        // demand on it.
        if (c.ok) {
            EXPECT_EQ(stored, QString::fromLatin1(c.stored));
        }
    }
    GameShape cards = lotto649();
    // With a card as bonus the text is checked as a card and not as a number: "10h" is accepted
    // and stored in upper case.
    cards.BonusCard = true;
    QString stored;
    EXPECT_TRUE(CheckBonusText(QStringLiteral("10h"), cards, stored).isEmpty());
    EXPECT_EQ(stored, QStringLiteral("10H"));
    EXPECT_FALSE(CheckBonusText(QStringLiteral("ZZ"), cards, stored).isEmpty());
}

// The hits of one draw: the bonus numbers count when asked (never a Powerball's), a Powerball counts against
// the marked bonus, digits count in their own position with straight matches.
TEST(DrawMatches, HitsOfADrawFollowTheCriteria)
{
    struct Case {
        const char* name;
        GameShape shape;
        TSmallIntArray picks;
        TSmallIntArray bonusPicks;
        bool straight;
        bool includeBonus;
        const char* draw;
        QStringList bonus;
        int hits;
    };
    // Each position has its own ten board numbers, so digit 2 in position 2 is 10 + 2 = 12 and
    // digit 3 in position 3 is 20 + 3 = 23.
    TSmallIntArray p3Columns{1, 12, 23};   // digits 1, 2, 3 in positions 1, 2, 3
    // In the first row 1, 2 and 3 hit and the 9 does not count, as it is just the bonus; asking
    // for the bonus makes it 4. With straight matches "3,2,1" against 1, 2, 3 leaves the middle
    // digit alone in its place, so 1 hit.
    const Case cases[] = {
        {"main numbers only", lotto649(), {1, 2, 3, 9}, {}, false, false, "01,02,03,04,05,06", {"09"}, 3},
        {"bonus counts", lotto649(), {1, 2, 3, 9}, {}, false, true, "01,02,03,04,05,06", {"09"}, 4},
        {"bonus picks count", lotto649(), {1, 2}, {9}, false, true, "01,02,03,04,05,06", {"09"}, 3},
        {"powerball against its pick", powerball(), {1, 2}, {9}, false, true, "01,02,03,04,05", {"09"}, 3},
        {"powerball missed", powerball(), {1, 2}, {8}, false, true, "01,02,03,04,05", {"09"}, 2},
        {"straight digits", pick3(), p3Columns, {}, true, false, "1,2,3", {}, 3},
        {"straight order matters", pick3(), p3Columns, {}, true, false, "3,2,1", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bonus text stays empty even where there are bonus picks, so those hits have to come
        // from the array of picks.
        QString picksText, bonusText;
        for (int v : c.picks)
            picksText += (picksText.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(v);
        const MatchSearch s = PrepareMatchSearch(c.shape, c.picks, c.bonusPicks, picksText, bonusText, c.straight,
                                                 c.includeBonus);
        EXPECT_EQ(CountDrawHits(s, QString::fromLatin1(c.draw), c.bonus).hits, c.hits);
    }
    // Unordered digit matches: the digits the board shows.
    const MatchSearch digits = PrepareMatchSearch(pick3(), p3Columns, {}, QStringLiteral("1,2,3"), {}, false, false);
    EXPECT_EQ(CountDrawHits(digits, QStringLiteral("3,2,1"), {}).hits, 3);
}

// Counts above the numbers drawn (bonus numbers included) have their place too: the best is the highest.
TEST(DrawMatches, TheLatestRowOfTheHighestCountWins)
{
    LatestMatchRows latest;
    // Starts at a value best() must overwrite: with nothing recorded it returns row 0 and sets the
    // hits to 0.
    int hits = -1;
    EXPECT_EQ(latest.best(hits), 0);
    EXPECT_EQ(hits, 0);
    latest.record(0, 1);
    latest.record(3, 2);
    latest.record(7, 3);   // six numbers and a bonus
    // Rows 4 and 6 come later but with fewer hits than row 3, so they must not displace it. Row 5
    // equals its 7 hits and, being later, wins.
    latest.record(3, 4);
    latest.record(7, 5);
    latest.record(2, 6);
    EXPECT_EQ(latest.best(hits), 5);
    EXPECT_EQ(hits, 7);
}

TEST(DrawMatches, TheReportIsWrittenOnlyWithAMatch)
{
    // A report left by an earlier test would make the check for a missing file fail.
    TestEnv::resetHome();
    const MatchSearch s = PrepareMatchSearch(lotto649(), {1, 2, 3}, {}, QStringLiteral("01,02,03"), {}, false, false);
    QStringList report = MatchReportHeader(QStringLiteral("Lotto"), s);
    EXPECT_EQ(report[0], QStringLiteral("Lotto : Checking [01,02,03] for Hits."));
    // The header alone is no match: the returned path is empty and no file appears.
    EXPECT_TRUE(WriteMatchReport(report).isEmpty());
    EXPECT_FALSE(QFile::exists(AppFolder() + HitSearchFile));
    report << MatchReportLine(3, QStringLiteral("01/04/20"), QStringLiteral("01,02,03,04,05,06"));
    EXPECT_EQ(report.last(), QStringLiteral("3 mathes found : on 01/04/20 : 01,02,03,04,05,06"));
    const QString path = WriteMatchReport(report);
    ASSERT_EQ(path, AppFolder() + HitSearchFile);
    // Compared as raw bytes, so the CR LF after each line, the last one included, is part of the
    // check.
    EXPECT_EQ(fileBytes(path), (report.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// The rebuild of a linked game: one row per draw when the linked game can hold the values, else nothing.
class LinkedGames : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        CurrentGame.DrawBaseFolder = AppFolder() + QStringLiteral("DrawBase/");
        QDir().mkpath(CurrentGame.DrawBaseFolder);
    }

    // Writes a linked game holding one old draw of 2019, which a rebuild has to remove. The draw
    // size decides what fits: 2 characters hold one number, while 17 hold six numbers with their
    // five commas.
    static void writeLinked(const QString& name, int drawSize, int extraFields = 0)
    {
        Table t;
        t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
        t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, drawSize);
        for (int i = 1; i <= extraFields; ++i)
            t.AddFieldDef(QStringLiteral("B%1").arg(i), FieldType::String, 2);
        // Fields and index are defined before CreateDataSet, which builds the table from these
        // definitions.
        t.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
        t.CreateDataSet();
        t.Append();
        t.Fields(0).SetAsDateTime(date(2019, 1, 1));
        t.Fields(1).SetAsString(QStringLiteral("01"));
        t.Post();
        t.SaveToFile(DrawFilePath(name));
    }

    // Three draws a week apart, on 4, 11 and 18 January 2020. The bonus is 10 + d + b, so with two
    // bonus numbers the rows are 10 and 11, 11 and 12, 12 and 13.
    static std::vector<DrawBonusRow> source(int bonusCount)
    {
        std::vector<DrawBonusRow> rows;
        for (int d = 0; d < 3; ++d) {
            DrawBonusRow r{date(2020, 1, 4 + 7 * d), {}};
            for (int b = 0; b < bonusCount; ++b)
                r.bonus << QString::asprintf("%.2d", 10 + d + b);
            rows.push_back(r);
        }
        return rows;
    }
};

TEST_F(LinkedGames, TheRebuildReplacesTheLinkedDrawsOnlyWhenTheyFit)
{
    using Outcome = LinkedSyncResult::Outcome;
    struct Case {
        const char* name;
        const char* linked;
        int drawSize;
        int extra;
        int bonusCount;
        Outcome outcome;
    };
    // With two bonus numbers the first goes into DRAW and the second into B1, so a linked game
    // without B1 is unfit. A name with a folder in it, or the game's own name, is refused before
    // fit matters, and a name without a file counts as no link.
    const Case cases[] = {
        {"one number", "Bonus", 2, 0, 1, Outcome::Rebuilt},
        {"two bonus numbers into two fields", "Bonus", 2, 1, 2, Outcome::Rebuilt},
        {"a game of six numbers", "Bonus", 17, 0, 1, Outcome::Unfit},
        {"too few fields", "Bonus", 2, 0, 2, Outcome::Unfit},
        {"a folder", "../Bonus", 2, 0, 1, Outcome::Refused},
        {"itself", "Main", 2, 0, 1, Outcome::Refused},
        {"missing", "Nowhere", 2, 0, 1, Outcome::NoLink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, so that the result of an earlier rebuild cannot pass for
        // this one's.
        writeLinked(QStringLiteral("Bonus"), c.drawSize, c.extra);
        const QByteArray before = fileBytes(DrawFilePath(QStringLiteral("Bonus")));
        const LinkedSyncResult r =
            RebuildLinkedGameDraws(QStringLiteral("Main"), QString::fromLatin1(c.linked), source(c.bonusCount), c.bonusCount);
        EXPECT_EQ(r.outcome, c.outcome) << r.reason.toStdString();
        Table t;
        t.LoadFromFile(DrawFilePath(QStringLiteral("Bonus")));
        // Unless the rebuild succeeded, the file must be the same byte for byte, also when the
        // name given was not that of this file.
        if (c.outcome != Outcome::Rebuilt) {
            EXPECT_EQ(fileBytes(DrawFilePath(QStringLiteral("Bonus"))), before);
            continue;
        }
        t.SetIndexName(QStringLiteral("DDATE"));
        // Three rows and not four: the old draw of 2019 is gone.
        EXPECT_EQ(r.rows, 3);
        ASSERT_EQ(t.RecordCount(), 3);
        t.First();
        EXPECT_EQ(t.Fields(0).AsDateTime(), date(2020, 1, 4));
        EXPECT_EQ(t.Fields(1).AsString(), QStringLiteral("10"));
        if (c.bonusCount == 2) {
            EXPECT_EQ(t.Fields(2).AsString(), QStringLiteral("11"));
        }
    }
    // Where "../Bonus" would have led from the draw folder.
    EXPECT_FALSE(QFile::exists(AppFolder() + QStringLiteral("Bonus.cds")));
}

// A value wider than the linked game's field (a card into a two-character field) leaves it untouched.
TEST_F(LinkedGames, AValueTooWideLeavesTheLinkedGameAlone)
{
    writeLinked(QStringLiteral("Bonus"), 2);
    const QByteArray before = fileBytes(DrawFilePath(QStringLiteral("Bonus")));
    std::vector<DrawBonusRow> rows = source(1);
    // The misfit is in the second of three rows, so a rebuild that stored rows as it went would
    // already have changed the file by then.
    rows[1].bonus = {QStringLiteral("10H")};
    EXPECT_EQ(RebuildLinkedGameDraws(QStringLiteral("Main"), QStringLiteral("Bonus"), rows, 1).outcome,
              LinkedSyncResult::Outcome::Unfit);
    EXPECT_EQ(fileBytes(DrawFilePath(QStringLiteral("Bonus"))), before);
}

TEST_F(LinkedGames, TheLinkedNameIsSpelledAsItsFile)
{
    writeLinked(QStringLiteral("PowerBonus"), 2);
    Table games;
    games.AddFieldDef(QStringLiteral("GAMENAME"), FieldType::String, 40);
    games.AddFieldDef(QStringLiteral("LINKEDGAMES"), FieldType::String, 40);
    games.CreateDataSet();
    // The first link differs from its file in case and must come back in the file's spelling; the
    // second has no file and comes back as it is listed. The game itself is also found whatever
    // the case of its name.
    for (const auto& [game, linked] : {std::pair{"POWER", "powerbonus"}, std::pair{"OTHER", "Gone"}}) {
        games.Append();
        games.Fields(0).SetAsString(QString::fromLatin1(game));
        games.Fields(1).SetAsString(QString::fromLatin1(linked));
        games.Post();
    }
    EXPECT_EQ(FindLinkedGameName(games, QStringLiteral("Power"), CurrentGame.DrawBaseFolder), QStringLiteral("PowerBonus"));
    EXPECT_EQ(FindLinkedGameName(games, QStringLiteral("other"), CurrentGame.DrawBaseFolder), QStringLiteral("Gone"));
    EXPECT_EQ(FindLinkedGameName(games, QStringLiteral("Missing"), CurrentGame.DrawBaseFolder), QString());
    // The second text is "1" for an accepted name. Dots alone and both kinds of slash are refused
    // because they would lead to another folder, yet a dot inside a name, as in "St. Ives", is
    // allowed.
    const char* names[][2] = {{"PowerBonus", "1"}, {"..", "0"}, {".", "0"}, {"a/b", "0"}, {"a\\b", "0"}, {"", "0"}, {"St. Ives", "1"}};
    for (const auto& n : names)
        EXPECT_EQ(IsPlainGameName(QString::fromLatin1(n[0])), n[1][0] == '1') << n[0];
}
