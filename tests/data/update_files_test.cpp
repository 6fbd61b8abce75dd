// The pieces of the draw update that need no network: names on the server, the base address, the settings,
// the name filter of the list, the checks of a downloaded games list and the merge of a downloaded draw file.
#include "DrawTestTables.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/platform/RegSettings.h"
#include "data/GamesTable.h"
#include "data/ServerDraws.h"
#include "data/SettingsSections.h"
#include "data/ServerGamesList.h"
#include "data/StarterGames.h"
#include "data/UpdateSettings.h"
#include "data/table/Table.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace drawtest;

namespace {

// ------------------------------------------------------------------ names and addresses

TEST(UpdateNames, ServerFileNamesFollowTheGameName)
{
    // Folders and a ".cds" ending are dropped, letters become lower case and spaces become
    // underscores. "DrawBase/Sub/Lotto 6 49.cds" therefore ends as "lotto_6_49.txt".
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Florida Lotto", "florida_lotto.txt"},
        {"Florida Lotto.cds", "florida_lotto.txt"},
        {"DrawBase/Sub/Lotto 6 49.cds", "lotto_6_49.txt"},
        {"PICK 3", "pick_3.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ServerFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
    EXPECT_EQ(GamesListServerName(), QStringLiteral("gameparams.txt"));
}

TEST(UpdateNames, BaseAddressMustBeAWebServer)
{
    // Accepted text is trimmed, loses its query and fragment, and gets a closing slash so that a
    // file name can be put straight after it. Only http and https with a host pass.
    const struct {
        const char* text;
        const char* expected;   // empty: refused
    } cases[] = {
        {"http://127.0.0.1:8080/draws/", "http://127.0.0.1:8080/draws/"},
        {"  https://example.test/draws  ", "https://example.test/draws/"},
        {"http://example.test", "http://example.test/"},
        {"http://example.test/d/?x=1#top", "http://example.test/d/"},
        {"", ""},
        {"ftp://example.test/", ""},
        {"file:///etc/", ""},
        {"example.test/draws", ""},
        {"http:///nohost", ""},
    };
    for (const auto& c : cases) {
        QString reason;
        const QUrl url = CheckedBaseUrl(QString::fromUtf8(c.text), reason);
        EXPECT_EQ(url.toString(), QString::fromUtf8(c.expected)) << c.text;
        // A reason is given exactly when the address is refused. The string is new in each round,
        // so a reason from an earlier case cannot leak into this check.
        EXPECT_EQ(reason.isEmpty(), url.isValid()) << c.text;
    }
    // A name only ever extends the path: it cannot reach another host or add a query.
    QString reason;
    const QUrl base = CheckedBaseUrl(QStringLiteral("http://example.test/draws/"), reason);
    EXPECT_EQ(ServerFileUrl(base, QStringLiteral("lotto_649.txt")).toString(), QStringLiteral("http://example.test/draws/lotto_649.txt"));
    // The name carries the characters that would start a query, a fragment, a port or a host if it
    // were pasted in as plain URL text.
    const QUrl odd = ServerFileUrl(base, QStringLiteral("a?b#c:@//evil.test.txt"));
    EXPECT_EQ(odd.host(), QStringLiteral("example.test"));
    EXPECT_TRUE(odd.query().isEmpty());
    EXPECT_TRUE(odd.fragment().isEmpty());
    // QUrl::path() returns the decoded form, so the "?" and "#" show up here although they count
    // as part of the path in the URL itself.
    EXPECT_EQ(odd.path(), QStringLiteral("/draws/a?b#c:@//evil.test.txt"));
}

TEST(UpdateNames, NameFilterRules)
{
    // Case is ignored, and the blank line in the middle has to be skipped: every name contains,
    // starts with and ends with the empty string, so it would let all of them through.
    const QStringList lines = {QStringLiteral("lotto"), QString(), QStringLiteral("PICK")};
    const struct {
        const char* entry;
        NameFilterRule rule;
        bool expected;
    } cases[] = {
        {"Florida Lotto.cds", NameFilterRule::EndsWith, true},   // without its ".cds"
        {"Lotto 649.cds", NameFilterRule::EndsWith, false},
        {"Lotto 649.cds", NameFilterRule::StartsWith, true},
        {"Pick 3.cds", NameFilterRule::StartsWith, true},
        {"Daily Pick 4.cds", NameFilterRule::StartsWith, false},
        {"Daily Pick 4.cds", NameFilterRule::Contains, true},
        {"Keno.cds", NameFilterRule::Contains, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameMatchesFilter(QString::fromUtf8(c.entry), lines, c.rule), c.expected) << c.entry;
    // A filter made only of blank lines matches nothing; it does not mean "no filter".
    EXPECT_FALSE(NameMatchesFilter(QStringLiteral("Keno.cds"), {QString()}, NameFilterRule::Contains));
}

// ------------------------------------------------------------------ settings

class UpdateSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnv::resetHome(); }
};

TEST_F(UpdateSettingsTest, DefaultsAndRoundTrip)
{
    RegSettings reg;
    UpdateSettings s = ReadUpdateSettings(reg);
    EXPECT_TRUE(s.DefaultUpdateURL.isEmpty());   // no built-in server
    EXPECT_TRUE(s.UpdateURL().isEmpty());
    EXPECT_EQ(s.ProxyPort, QStringLiteral("80"));
    EXPECT_FALSE(s.Overwrite);

    // With no address of the user's own, UpdateURL() falls back to the stored default. Once URL is
    // filled below, that one wins.
    reg.WriteString(URLSettingsSection(), QStringLiteral("DefaultUpdateURL"), QStringLiteral("http://draws.test/"));
    s = ReadUpdateSettings(reg);
    EXPECT_EQ(s.UpdateURL(), QStringLiteral("http://draws.test/"));

    s.URL = QStringLiteral("http://mine.test/");
    s.ProxyHost = QStringLiteral("proxy.test");
    s.ProxyPort = QStringLiteral("3128");
    s.Overwrite = true;
    // The last argument tells whether the user changed the address; only with true is URL written.
    WriteUpdateSettings(reg, s, true);
    const UpdateSettings back = ReadUpdateSettings(reg);
    EXPECT_EQ(back.UpdateURL(), QStringLiteral("http://mine.test/"));
    EXPECT_EQ(back.ProxyHost, QStringLiteral("proxy.test"));
    EXPECT_EQ(back.proxyPortNumber(), 3128);
    EXPECT_TRUE(back.Overwrite);

    // Without a change of the address by the user, the stored address stays.
    UpdateSettings other = back;
    // An emptied URL makes the difference visible: if it were written in spite of the false below,
    // the read would give back an empty string.
    other.URL.clear();
    WriteUpdateSettings(reg, other, false);
    EXPECT_EQ(ReadUpdateSettings(reg).URL, QStringLiteral("http://mine.test/"));
}

TEST_F(UpdateSettingsTest, BadPortsAndSelectedIndexes)
{
    UpdateSettings s;
    // Text that is empty, not a number, zero, negative or above 65535 gives port 80, the same as
    // the default.
    for (const char* port : {"", "abc", "0", "70000", "-5"}) {
        s.ProxyPort = QString::fromUtf8(port);
        EXPECT_EQ(s.proxyPortNumber(), 80) << port;
    }
    RegSettings reg;
    // "x", the empty item and -1 are dropped, and so is the second 2. The rest keeps its stored
    // order, so the result is 2, 0, 7 and not a sorted list.
    reg.WriteString(SettingsSection(), QStringLiteral("SelGamesUpd"), QStringLiteral("2,x,,-1,0,2,7"));
    EXPECT_EQ(LoadSelectedGames(reg), (QList<int>{2, 0, 7}));
    SaveSelectedGames(reg, {1, 4});
    EXPECT_EQ(reg.ReadString(SettingsSection(), QStringLiteral("SelGamesUpd"), QString()), QStringLiteral("1,4"));
}

// ------------------------------------------------------------------ games list

// A games-list line with the starter definition of a 6/49 game and the given changes (field name -> text).
QString gameLine(const QString& name, const QHash<QString, QString>& changes = {})
{
    // The numbers depend on each other: 10 times 5 boxes give 50 places for the numbers 1 to 49. A
    // test that changes one of them can break the fit of the panel as well as the range of the
    // value.
    const QHash<QString, QString> base = {
        {"MAXNUMBER", "49"}, {"SELECTION", "6"},   {"NUMS_DRAWN", "6"}, {"PANELS", "10"},  {"TICKETROWS", "2"},
        {"PANELROW", "10"},  {"PANELCOL", "5"},    {"DRAWDATE", "4,7"}, {"MINVALUE", "1"}, {"BONUS", "1"},
        {"STARTCOL", "1"},   {"STARTROW", "1"},    {"BONUSCARD", "False"},
    };
    QStringList cells{name};
    // The name is already the first cell, so the field list is taken from its second entry on.
    // Fields found in neither table become empty cells, which keeps each value in the column of
    // its field.
    for (const FieldDef& f : GameParamsFields().mid(1))
        cells << changes.value(f.name, base.value(f.name));
    // Cells are joined without quoting. A value that holds a ";" has to bring its own quotes, or
    // it would shift the cells behind it.
    return cells.join(QLatin1Char(';'));
}

QStringList cellsOf(const QString& vettedLine)
{
    // A copy is used up token by token until nothing is left. Splitting at each ";" would not do,
    // since a quoted cell may hold one.
    QString rest = vettedLine;
    QStringList cells;
    while (!rest.isEmpty())
        cells << NextQuotedToken(rest, QLatin1Char(';'));
    return cells;
}

int fieldAt(const char* name)
{
    const QList<FieldDef> fields = GameParamsFields();
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name == QLatin1String(name))
            return i;
    // Callers use the result directly as a list index, so they may only ask for names that
    // GameParamsFields() has.
    return -1;
}

TEST(ServerGamesList, GameNamesAreCheckedAsNames)
{
    // Names with path characters, dots, a colon or a tab are refused, as is the empty name. The
    // longest name that passes has 35 characters.
    const struct {
        const char* name;
        bool passes;
    } cases[] = {
        {"Florida Lotto", true},
        {"Mega-Millions_2 !", true},
        {"", false},
        {"..", false},
        {"../../etc/passwd", false},
        {"sub\\game", false},
        {"C:game", false},
        {"a.b", false},
        {"tab\there", false},
        {"123456789012345678901234567890123456", false},   // 36 characters
        {"12345678901234567890123456789012345", true},
    };
    // CheckGameName returns the reason for a refusal, so an empty result means the name passed.
    for (const auto& c : cases)
        EXPECT_EQ(CheckGameName(QString::fromUtf8(c.name)).isEmpty(), c.passes) << c.name;
}

TEST(ServerGamesList, StarterGamesPassAndNamesTurnUpperCase)
{
    QString list = StarterGamesText();
    // One name is put in mixed case first; otherwise the list would already be upper case and the
    // conversion would go untested.
    list.replace(QStringLiteral("LOTTO 649"), QStringLiteral("Lotto 649"));
    // The byte order mark in front and the blank lines at the end must neither spoil the first
    // name nor count as refused lines.
    const VettedGamesList v = VetGamesList(QStringLiteral("\xFEFF") + list + QStringLiteral("\r\n\r\n"), GameParamsFields());
    EXPECT_TRUE(v.refused.isEmpty()) << (v.refused.isEmpty() ? std::string() : v.refused[0].reason.toStdString());
    EXPECT_EQ(v.names, StarterGameNames());
    EXPECT_TRUE(v.text.startsWith(QStringLiteral("LOTTO 649;49;6;6;")));
}

TEST(ServerGamesList, LinesWithValuesNoTypedDefinitionTakesAreRefused)
{
    // Each line but the last starts from the valid definition and spoils one thing, so the
    // expected reason can only come from that change. The panel cases bracket the fit: 9 times 5
    // is 45 boxes, too few for 49 numbers, and 11 times 5 is 55, which leaves more than a whole
    // row of 5 unused. A new case needs its reason text beside it, since results are matched by
    // position.
    const struct {
        QString line;
        const char* reasonContains;
    } cases[] = {
        {gameLine(QStringLiteral("../evil")), "holds the character"},
        {gameLine(QStringLiteral("A")) .replace(QStringLiteral(";49;"), QStringLiteral(";101;")), "MAXNUMBER 101 is out of range"},
        {gameLine(QStringLiteral("B"), {{"NUMS_DRAWN", "0"}}), "NUMS_DRAWN 0 is out of range"},
        {gameLine(QStringLiteral("C"), {{"BONUS", "11"}}), "BONUS 11"},
        {gameLine(QStringLiteral("D"), {{"PANELS", "x"}}), "PANELS \"x\" is not a whole number"},
        {gameLine(QStringLiteral("E"), {{"MINVALUE", "2"}}), "MINVALUE 2"},
        {gameLine(QStringLiteral("F"), {{"PANELROW", "9"}}), "does not fit"},          // 45 boxes for 49 numbers
        {gameLine(QStringLiteral("G"), {{"PANELROW", "11"}}), "does not fit"},         // a spare row of boxes
        {gameLine(QStringLiteral("H"), {{"DRAWDATE", "9"}}), "DRAWDATE"},
        {gameLine(QStringLiteral("I"), {{"DRAWDATE", ""}}), "DRAWDATE is missing"},
        {gameLine(QStringLiteral("J"), {{"SELECTION", ""}}), "SELECTION is missing"},
        {gameLine(QStringLiteral("K"), {{"BONUSCARD", "maybe"}}), "neither True nor False"},
        {gameLine(QStringLiteral("L"), {{"DRAWSPERDAY", "2000"}}), "DRAWSPERDAY"},
        {gameLine(QStringLiteral("M"), {{"LINKEDGAMES", "../x"}}), "LINKEDGAMES"},
        {gameLine(QStringLiteral("N"), {{"BOXESTOSKIP", QString(300, QLatin1Char('1'))}}), "longer than 255"},
        {QStringLiteral("OnlyAName"), "is missing"},
    };
    QString text;
    for (const auto& c : cases)
        text += c.line + QStringLiteral("\r\n");
    // A valid line after all the bad ones shows that a refusal drops just its own line and the
    // reading goes on.
    text += gameLine(QStringLiteral("Good Game")) + QStringLiteral("\r\n");
    const VettedGamesList v = VetGamesList(text, GameParamsFields());
    // Fatal on purpose: the loop below uses the position of a refusal as an index into the cases,
    // so the two counts must agree first.
    ASSERT_EQ(v.refused.size(), int(std::size(cases)));
    for (int i = 0; i < v.refused.size(); ++i) {
        // Lines are counted from 1 and refusals are kept in the order of the text.
        EXPECT_EQ(v.refused[i].line, i + 1);
        EXPECT_TRUE(v.refused[i].reason.contains(QString::fromUtf8(cases[i].reasonContains)))
            << i << ": " << v.refused[i].reason.toStdString();
    }
    EXPECT_EQ(v.names, QStringList{QStringLiteral("GOOD GAME")});
}

TEST(ServerGamesList, SlipCountsAreClampedAndUnreasonableDistancesLeftOut)
{
    // None of these values refuses the game. Counts that are too high are cut to their limit (50
    // to 20, 1000 to 100), while a negative count and distances that are huge, not finite or not
    // numbers become empty cells. A decimal comma is kept as written.
    const QString line = gameLine(QStringLiteral("Slip Game"), {{"PNLSACROSS", "50"},
                                                                {"PNLSDOWN", "3"},
                                                                {"BOXSACROSS", "1000"},
                                                                {"BOXSDOWN", "-4"},
                                                                {"TOPMARGIN", "12,5"},
                                                                {"LEFTMARGIN", "1e300"},
                                                                {"BOXWIDTH", "nan"},
                                                                {"BOXHEIGHT", "wide"},
                                                                {"PREVPRNVAL", "\"1|2;3|\""}});
    const VettedGamesList v = VetGamesList(line, GameParamsFields());
    ASSERT_TRUE(v.refused.isEmpty()) << v.refused[0].reason.toStdString();
    // The line end is trimmed off first so it cannot end up inside the last cell.
    const QStringList cells = cellsOf(v.text.trimmed());
    EXPECT_EQ(cells[fieldAt("PNLSACROSS")], QStringLiteral("20"));
    EXPECT_EQ(cells[fieldAt("PNLSDOWN")], QStringLiteral("1"));   // 20 panels across leave room for one row
    EXPECT_EQ(cells[fieldAt("BOXSACROSS")], QStringLiteral("100"));
    EXPECT_EQ(cells[fieldAt("BOXSDOWN")], QString());
    EXPECT_EQ(cells[fieldAt("TOPMARGIN")], QStringLiteral("12,5"));
    EXPECT_EQ(cells[fieldAt("LEFTMARGIN")], QString());
    EXPECT_EQ(cells[fieldAt("BOXWIDTH")], QString());
    EXPECT_EQ(cells[fieldAt("BOXHEIGHT")], QString());
    EXPECT_EQ(cells[fieldAt("PREVPRNVAL")], QStringLiteral("1|2;3|"));   // quoted so the ";" stays inside
}

// ------------------------------------------------------------------ draw files

class ServerDrawsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        // The format settings are shared by the whole process. Each test runs with freshly built
        // ones, and TearDown puts the former ones back so other tests see no change.
        saved_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
    }
    void TearDown() override { DefaultFormatSettings() = saved_; }
    FormatSettings saved_;
};

// Day serial of a date (days since 1899-12-30).
QString serial(int y, int m, int d) { return QString::number(date(y, m, d).dayNumber()); }

TEST_F(ServerDrawsTest, LineOfTheServerStoresDateNumbersAndBonus)
{
    // Fields are date, numbers and bonus. 38353 days after 1899-12-30 is 2005-01-01.
    auto t = drawsTable(lotto649());
    const ServerDrawsResult r =
        MergeServerDraws(*t, lotto649(), QStringLiteral("38353;01,02,03,04,05,06;07\r\n"), false);
    EXPECT_EQ(r.inserted, 1);
    EXPECT_TRUE(r.refused.isEmpty());
    EXPECT_EQ(rowsOf(*t), QStringList{QStringLiteral("2005-01-01 00:00|01,02,03,04,05,06|07")});
}

TEST_F(ServerDrawsTest, EveryValueIsCheckedAndRefusedLinesAreReported)
{
    // Each dated line has a day of its own, so none can be skipped as a known date before its
    // values are checked. The ".5" is noon, a second time slot that a game with one draw a day
    // does not have.
    const struct {
        QString line;
        const char* reasonContains;
    } cases[] = {
        {serial(2005, 1, 2) + QStringLiteral(";1,2,3,4,5;7"), "5 numbers instead of 6"},
        {serial(2005, 1, 3) + QStringLiteral(";1,2,3,4,5,50;7"), "out of range"},
        {serial(2005, 1, 4) + QStringLiteral(";1,2,3,4,5,5;7"), "repeated"},
        {serial(2005, 1, 5) + QStringLiteral(";1,2,3,4,5,6;77"), "bonus 77 is out of range"},
        {serial(2005, 1, 6) + QStringLiteral(";1,2,3,4,5,6;x"), "not a number"},
        {serial(2005, 1, 7) + QStringLiteral(";1,2,3,4,x,6;7"), "not a number"},
        {QStringLiteral("yesterday;1,2,3,4,5,6;7"), "is not a date"},
        {QStringLiteral("1e12;1,2,3,4,5,6;7"), "is not a date"},
        {serial(2005, 1, 8) + QStringLiteral(".5;1,2,3,4,5,6;7"), "one draw a day"},
        {QStringLiteral(";1,2,3,4,5,6;7"), "no date"},
        {serial(2005, 1, 9) + QStringLiteral(";;7"), "without numbers"},
    };
    QString text;
    for (const auto& c : cases)
        text += c.line + QStringLiteral("\n");
    // The one valid line comes last, in falling order and with a one-digit bonus: 6,5,4,3,2,1 is
    // stored as 01 to 06 and 8 as 08.
    text += serial(2005, 1, 10) + QStringLiteral(";6,5,4,3,2,1;8\n");   // sorted on the way in
    auto t = drawsTable(lotto649());
    const ServerDrawsResult r = MergeServerDraws(*t, lotto649(), text, false);
    // Checked as a fatal condition because the loop pairs each refusal with the case at the same
    // position.
    ASSERT_EQ(r.refused.size(), int(std::size(cases)));
    for (int i = 0; i < r.refused.size(); ++i) {
        EXPECT_EQ(r.refused[i].line, i + 1);
        EXPECT_TRUE(r.refused[i].reason.contains(QString::fromUtf8(cases[i].reasonContains)))
            << i << ": " << r.refused[i].reason.toStdString();
    }
    EXPECT_EQ(rowsOf(*t), QStringList{QStringLiteral("2005-01-10 00:00|01,02,03,04,05,06|08")});
}

TEST_F(ServerDrawsTest, KnownDatesAreRewrittenOnlyWithOverwriteAndEmptyFieldsStay)
{
    // Each pass builds its own table, so the rewritten rows of one cannot become the starting rows
    // of the other.
    for (const bool overwrite : {false, true}) {
        auto t = drawsTable(lotto649());
        addDraws(*t, {QStringLiteral("2005-01-01|01,02,03,04,05,06|07"), QStringLiteral("2005-01-08|11,12,13,14,15,16|17")});
        // Two known dates and a new one. The line for 8 January has a bonus but no numbers, which
        // is allowed because the date exists: with overwrite the bonus turns from 17 to 30 and 11
        // to 16 stay. For a new date the same form would be refused.
        const QString text = serial(2005, 1, 1) + QStringLiteral(";21,22,23,24,25,26;27\n") + serial(2005, 1, 8) +
                             QStringLiteral(";;30\n") + serial(2005, 1, 15) + QStringLiteral(";31,32,33,34,35,36;37\n");
        const ServerDrawsResult r = MergeServerDraws(*t, lotto649(), text, overwrite);
        EXPECT_EQ(r.inserted, 1);
        // Each known date counts once, as overwritten or as skipped, never as refused; the new
        // date is inserted either way.
        EXPECT_EQ(r.overwritten, overwrite ? 2 : 0);
        EXPECT_EQ(r.skipped, overwrite ? 0 : 2);
        const QStringList expected =
            overwrite ? QStringList{QStringLiteral("2005-01-01 00:00|21,22,23,24,25,26|27"),
                                    QStringLiteral("2005-01-08 00:00|11,12,13,14,15,16|30"),
                                    QStringLiteral("2005-01-15 00:00|31,32,33,34,35,36|37")}
                      : QStringList{QStringLiteral("2005-01-01 00:00|01,02,03,04,05,06|07"),
                                    QStringLiteral("2005-01-08 00:00|11,12,13,14,15,16|17"),
                                    QStringLiteral("2005-01-15 00:00|31,32,33,34,35,36|37")};
        EXPECT_EQ(rowsOf(*t), expected) << overwrite;
    }
}

TEST_F(ServerDrawsTest, GameShapesDecideWhatPasses)
{
    // The bonus is a card here: "kh" is stored in upper case as KH, and the plain number 7 is
    // refused.
    GameShape cards = lotto649();
    cards.BonusCard = true;
    // A day's draws are told apart by minutes. The fraction .000694 times 1440 is about 1, the
    // second slot; .0014 gives about 2, a third slot that a game with two draws a day refuses.
    GameShape twice = lotto649();
    twice.DrawsPerDay = 2;
    // 100 is stored as 00 to keep two digits, but it still sorts as the highest number, so it ends
    // up behind 06 and not in front of 02.
    GameShape hundred = lotto649();
    hundred.MaxNumber = 100;
    const QString day = serial(2006, 3, 4);
    // The date limits are tested on both sides: day 1 is 1899-12-31 and 73051 is 2100-01-01, each
    // one day outside, while the first day of 1900 and the last of 2099 pass. In the digit game a
    // repeated 9 is fine, but 10 is no digit.
    const struct {
        const char* what;
        GameShape shape;
        QString text;
        QStringList rows;
        int refused;
    } cases[] = {
        {"card bonus", cards, day + QStringLiteral(";1,2,3,4,5,6;kh\n") + serial(2006, 3, 5) + QStringLiteral(";1,2,3,4,5,6;7"),
         {QStringLiteral("2006-03-04 00:00|01,02,03,04,05,06|KH")}, 1},
        {"draw slots in minutes", twice,
         day + QStringLiteral(";1,2,3,4,5,6;7\n") + day + QStringLiteral(".000694;7,8,9,10,11,12;1\n") + day +
             QStringLiteral(".0014;1,2,3,4,5,6;7"),
         {QStringLiteral("2006-03-04 00:00|01,02,03,04,05,06|07"), QStringLiteral("2006-03-04 00:01|07,08,09,10,11,12|01")}, 1},
        {"100 written as 00 or 100", hundred, day + QStringLiteral(";100,2,3,4,5,6;00"),
         {QStringLiteral("2006-03-04 00:00|02,03,04,05,06,00|00")}, 0},
        {"Powerball range", powerball(), day + QStringLiteral(";1,2,3,4,69;26\n") + serial(2006, 3, 5) + QStringLiteral(";1,2,3,4,69;27"),
         {QStringLiteral("2006-03-04 00:00|01,02,03,04,69|26")}, 1},
        // Day numbers before 1900 or after 2099 are no draws: -5 was stored as 25/12/1899, 340000 as the year 2830.
        {"draw dates from 1900 to 2099", lotto649(),
         QStringLiteral("-5;01,02,03,04,05,06;07\n1;1,2,3,4,5,6;7\n340000;1,2,3,4,5,6;7\n73051;1,2,3,4,5,6;7\n") +
             serial(1900, 1, 1) + QStringLiteral(";1,2,3,4,5,6;7\n") + serial(2099, 12, 31) + QStringLiteral(";1,2,3,4,5,7;8"),
         {QStringLiteral("1900-01-01 00:00|01,02,03,04,05,06|07"), QStringLiteral("2099-12-31 00:00|01,02,03,04,05,07|08")}, 4},
        {"digit game keeps the drawn order", pick3(), day + QStringLiteral(";9,0,9\n") + serial(2006, 3, 5) + QStringLiteral(";10,1,2"),
         {QStringLiteral("2006-03-04 00:00|9,0,9")}, 1},
    };
    for (const auto& c : cases) {
        auto t = drawsTable(c.shape);
        // Overwrite is off, so a row can only come from an insert into the empty table.
        const ServerDrawsResult r = MergeServerDraws(*t, c.shape, c.text, false);
        EXPECT_EQ(rowsOf(*t), c.rows) << c.what;
        EXPECT_EQ(r.refused.size(), c.refused) << c.what;
    }
}

TEST_F(ServerDrawsTest, AFailedCommitStoresNothing)
{
    auto t = drawsTable(lotto649());
    addDraws(*t, {QStringLiteral("2005-01-01|01,02,03,04,05,06|07")});
    t->SetFileName(TestEnv::home() + QStringLiteral("no folder/Lotto.cds"));   // the save fails
    // The text holds a change to a stored row and a new row, so both kinds of work have to be
    // undone when the save fails.
    const ServerDrawsResult r = MergeServerDraws(
        *t, lotto649(), serial(2005, 1, 1) + QStringLiteral(";;9\n") + serial(2005, 1, 8) + QStringLiteral(";1,2,3,4,5,6;7"), true);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.stored(), 0);
    EXPECT_FALSE(r.error.isEmpty());
    // The rows in memory must match the state before the merge too: the bonus is still 07 and 8
    // January is absent.
    EXPECT_EQ(rowsOf(*t), QStringList{QStringLiteral("2005-01-01 00:00|01,02,03,04,05,06|07")});
}

TEST_F(ServerDrawsTest, DatesHiddenByAFilterOrRangeStillCount)
{
    auto t = drawsTable(lotto649());
    addDraws(*t, {QStringLiteral("2005-01-01|01,02,03,04,05,06|07"), QStringLiteral("2005-01-08|11,12,13,14,15,16|17"),
                  QStringLiteral("2005-01-15|21,22,23,24,25,26|27")});
    // The range leaves only 15 January in view, and the filter added next would hide the first two
    // rows as well. A search limited to visible rows would take 1 January for a new date and
    // insert it a second time.
    t->SetRange({QVariant::fromValue(date(2005, 1, 15))}, {QVariant::fromValue(date(2005, 1, 15))});
    t->SetFilter(QStringLiteral("B = '27'"));
    t->SetFiltered(true);
    const ServerDrawsResult r = MergeServerDraws(
        *t, lotto649(), serial(2005, 1, 1) + QStringLiteral(";1,2,3,4,5,9;7\n") + serial(2005, 1, 22) + QStringLiteral(";1,2,3,4,5,6;27"), false);
    EXPECT_FALSE(r.failed) << r.error.toStdString();
    EXPECT_EQ(r.inserted, 1);
    EXPECT_EQ(r.skipped, 1);
    // The range is not restored, unlike the filter, and the result says so to let the caller
    // react.
    EXPECT_TRUE(r.rangeCancelled);
    EXPECT_TRUE(t->Filtered());   // the filter is put back
    // Switched off before counting, so that hidden rows are included: three from the start and the
    // one inserted.
    t->SetFiltered(false);
    EXPECT_EQ(t->RecordCount(), 4);
}

TEST_F(ServerDrawsTest, EveryKindOfLineEndAndAByteOrderMarkAreRead)
{
    auto t = drawsTable(lotto649());
    const QString text = QChar(0xFEFF) + serial(2005, 1, 1) + QStringLiteral(";1,2,3,4,5,6;7\r") + serial(2005, 1, 8) +
                         QStringLiteral(";1,2,3,4,5,6;7\r\n\r\nx\n") + serial(2005, 1, 15) + QStringLiteral(";1,2,3,4,5,6;7");
    const ServerDrawsResult r = MergeServerDraws(*t, lotto649(), text, false);
    EXPECT_EQ(r.inserted, 3);
    ASSERT_EQ(r.refused.size(), 1);
    EXPECT_EQ(r.refused[0].line, 4);   // the blank line counts
}

TEST_F(ServerDrawsTest, RefusedLinesKeepAThousandTextsAndAnOverlongLineIsNotReadWhole)
{
    QString text;
    text.reserve(2'000'000);
    // These lines are refused one by one and the overlong one makes 200001, far above the number
    // of refusals kept.
    for (int i = 0; i < 200000; ++i)
        text += QStringLiteral("x;1\n");
    text += QString(100000, QLatin1Char('9')) + QStringLiteral(";1,2,3,4,5,6;7\n");
    text += serial(2005, 1, 8) + QStringLiteral(";1,2,3,4,5,6;7");
    auto t = drawsTable(lotto649());
    const ServerDrawsResult r = MergeServerDraws(*t, lotto649(), text, false);

    EXPECT_EQ(r.refusedCount, 200001);
    // refusedCount goes on counting after the list is full. The list keeps the first refusals, so
    // its last entry has the line number RefusedLinesKept.
    ASSERT_EQ(r.refused.size(), RefusedLinesKept);
    EXPECT_EQ(r.refused.front().line, 1);
    EXPECT_EQ(r.refused.back().line, RefusedLinesKept);
    // The valid line behind the overlong one is still stored, so the reader has to skip to the end
    // of that line and start again there.
    EXPECT_EQ(r.inserted, 1);
    EXPECT_EQ(rowsOf(*t), QStringList{QStringLiteral("2005-01-08 00:00|01,02,03,04,05,06|07")});

    // Alone, the overlong line is reported by its beginning.
    const ServerDrawsResult one = MergeServerDraws(*t, lotto649(), QString(100000, QLatin1Char('9')), false);
    ASSERT_EQ(one.refused.size(), 1);
    // At most 83 of the 100000 characters are kept, so one huge line cannot fill the report.
    EXPECT_LE(one.refused[0].text.size(), 83);
    EXPECT_TRUE(one.refused[0].reason.contains(QStringLiteral("longer than 4096 characters"))) << one.refused[0].reason.toStdString();
}

TEST_F(ServerDrawsTest, ACancelledMergeStoresNothing)
{
    QByteArray body;
    // 20000 days in a row from 1950 end in October 2004, before the one stored draw. Each line
    // would be a valid new row, so anything stored by mistake shows up in the table.
    for (int i = 0; i < 20000; ++i)
        body += QByteArray::number(date(1950, 1, 1).dayNumber() + i) + ";01,02,03,04,05,06;07\n";
    for (const bool whileReading : {true, false}) {   // or just before storing
        auto t = drawsTable(lotto649());
        addDraws(*t, {QStringLiteral("2005-01-01|01,02,03,04,05,06|07")});
        // The buffer reads from body without a copy, so body must outlive it. A new buffer in each
        // pass starts at the beginning again.
        QBuffer in(&body);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        int calls = 0;
        // Returning false from the callback cancels the merge. The first pass lets one call
        // through and stops at the second, in the middle of the text; the other stops when done
        // reaches total, with everything read and nothing stored yet.
        const ServerDrawsResult r = MergeServerDraws(*t, lotto649(), in, true, [&](qint64 done, qint64 total) {
            ++calls;
            return !(whileReading ? calls > 1 : done >= total);
        });
        EXPECT_TRUE(r.cancelled) << whileReading;
        // Overwrite is on, yet the rows read before the stop must not reach the table in either
        // case.
        EXPECT_EQ(r.stored(), 0) << whileReading;
        EXPECT_EQ(rowsOf(*t), QStringList{QStringLiteral("2005-01-01 00:00|01,02,03,04,05,06|07")}) << whileReading;
    }
}

// ------------------------------------------------------------------ games table rows

TEST(GameRows, ShapeOfAGameNotOpen)
{
    Table params;
    // The order matters: the fields are defined before the data set is created, and the values of
    // the appended record belong to the table only after Post.
    DefineGameParams(params);
    params.CreateDataSet();
    params.Append();
    params.FieldByName(QStringLiteral("GAMENAME")).SetAsString(QStringLiteral("PICK 3"));
    // 29 has two digits, yet the format expected below has one, so the width cannot come from this
    // value alone.
    params.FieldByName(QStringLiteral("MAXNUMBER")).SetAsInteger(29);
    params.FieldByName(QStringLiteral("SELECTION")).SetAsInteger(3);
    params.FieldByName(QStringLiteral("NUMS_DRAWN")).SetAsInteger(3);
    params.FieldByName(QStringLiteral("MINVALUE")).SetAsInteger(0);
    params.FieldByName(QStringLiteral("BONUS")).SetAsInteger(0);
    params.FieldByName(QStringLiteral("ISP34TYPE")).SetAsBoolean(true);
    params.Post();
    GameShape s;
    // The name is found without regard to case. A failure ends the test here because the checks
    // below read the shape it fills.
    ASSERT_TRUE(GameShapeOfRow(params, QStringLiteral("Pick 3"), s));
    EXPECT_TRUE(s.IsP34Type);
    EXPECT_TRUE(s.Unsorted);
    EXPECT_EQ(s.NumberFormat, QStringLiteral("%.1d"));
    // DRAWSPERDAY was never set in the row, so 1 is what an empty field gives.
    EXPECT_EQ(s.DrawsPerDay, 1);
    EXPECT_EQ(s.NumsDrawn, 3);
    EXPECT_FALSE(GameShapeOfRow(params, QStringLiteral("Pick 4"), s));
    EXPECT_EQ(GameParamValue(params, QStringLiteral("pick 3"), QStringLiteral("NUMS_DRAWN")).toInt(), 3);
    // An empty field gives an invalid QVariant, which lets a caller tell "not set" from a stored
    // value.
    EXPECT_FALSE(GameParamValue(params, QStringLiteral("pick 3"), QStringLiteral("LINKEDGAMES")).isValid());
}

}   // namespace
