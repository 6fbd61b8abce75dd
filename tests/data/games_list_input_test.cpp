// Games lists that a merge must not take as they stand: names longer than the table holds, numbers no field can
// hold, texts longer than their field.
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "data/GamesTable.h"
#include "data/table/Table.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class GamesListInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        drawBase = TestEnv::home() + "DrawBase/";
        DefineGameParams(games);
        games.CreateDataSet();
        EnsureGameNameIndex(games);
    }

    // A line of the list: the name, then the fields given by name, in table order.
    static QString line(const QString& name, const QMap<QString, QString>& values)
    {
        QStringList cells;
        for (const FieldDef& f : GameParamsFields())
            cells << (f.name == "GAMENAME" ? name : values.value(f.name));
        return cells.join(';');
    }

    GameParamsMergeResult merge(const QStringList& lines)
    {
        const QString file = TestEnv::home() + "list.txt";
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((lines.join("\r\n") + "\r\n").toUtf8());
        f.close();
        return MergeGameParamsText(games, file, drawBase);
    }

    QString value(const QString& game, const QString& field)
    {
        if (!games.Locate("GAMENAME", {game}, loCaseInsensitive))
            return "<no row>";
        return games.FieldByName(field).IsNull() ? "<null>" : games.FieldByName(field).AsString();
    }

    Table games;
    QString drawBase;
};

const QString Forty = QString("POWERBALL DOUBLE PLAY NORTH CAROLINA EVE").left(40);

}   // namespace

TEST_F(GamesListInput, NamesLongerThanTheFieldAreRefusedNeverCut)
{
    ASSERT_EQ(Forty.size(), 40);
    ScriptedPrompt prompt;
    // A known game whose name fills the field, and longer names that share its first 40 characters.
    ASSERT_EQ(merge({line(Forty, {{"MAXNUMBER", "69"}, {"NUMS_DRAWN", "5"}})}).added, 1);
    const GameParamsMergeResult r = merge({
        line(Forty + "NING", {{"MAXNUMBER", "26"}, {"NUMS_DRAWN", "1"}}),   // would have become the known game
        line(Forty + "ING 2", {{"MAXNUMBER", "45"}, {"NUMS_DRAWN", "6"}}),  // would have been added under its cut name
        line("PICK 3", {{"MAXNUMBER", "9"}, {"NUMS_DRAWN", "3"}}),
        line(QString(41, QChar(0x00C9)), {{"MAXNUMBER", "10"}}),          // counted in characters, not bytes
    });
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.failed, 3);
    EXPECT_EQ(games.RecordCount(), 2);
    EXPECT_EQ(value(Forty, "MAXNUMBER"), "69");
    EXPECT_EQ(value(Forty, "NUMS_DRAWN"), "5");
    EXPECT_EQ(value("PICK 3", "MAXNUMBER"), "9");
    for (const QString& entry : r.newGames)
        EXPECT_FALSE(entry.contains(Forty + "N")) << entry.toStdString();
    // The user hears of it once, with the names.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(Forty + "NING"));
    EXPECT_TRUE(prompt.messages()[0].text.contains("at most 40 characters"));
    EXPECT_EQ(prompt.beeps(), 3);
}

TEST_F(GamesListInput, NumbersNoFieldCanHoldAreRefused)
{
    ScriptedPrompt prompt;
    const struct {
        const char* token;
        const char* field;
    } cases[] = {
        {"1e19", "MAXNUMBER"},   {"-1e19", "SELECTION"}, {"nan", "NUMS_DRAWN"}, {"inf", "PANELS"},
        {"-inf", "BONUS"},       {"1e300", "PBMAXVAL"},  {"inf", "TOPMARGIN"},  {"nan", "BOXWIDTH"},
        {"-inf", "LEFTMARGIN"},  {"1e400", "PNLHPITCH"}, {"4294967296", "MINVALUE"},
    };
    QStringList lines;
    for (int i = 0; i < int(std::size(cases)); ++i)
        lines << line(QString("GAME %1").arg(i), {{cases[i].field, cases[i].token}, {"DRAWSPERDAY", "2"}});
    const GameParamsMergeResult r = merge(lines);
    EXPECT_EQ(r.added, int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        EXPECT_EQ(value(QString("GAME %1").arg(i), cases[i].field), "<null>") << cases[i].token << " in " << cases[i].field;
        EXPECT_EQ(value(QString("GAME %1").arg(i), "DRAWSPERDAY"), "2");   // the rest of the line is taken
    }
}

TEST_F(GamesListInput, ASlipLayoutWithANumberNoFieldCanHoldIsNotTaken)
{
    ScriptedPrompt prompt;
    ASSERT_EQ(merge({line("LOTTO", {{"MAXNUMBER", "49"}})}).added, 1);
    QMap<QString, QString> layout;
    const QStringList values = {"4", "2", "6", "9", "11.5", "13.5", "4.5", "3.5", "6.5", "5.5", "90", "45"};
    for (int i = 0; i < PrintFieldCount; ++i)
        layout[PrintFieldNames()[i]] = values[i];
    for (const char* bad : {"inf", "-inf", "nan"}) {
        QMap<QString, QString> withBad = layout;
        withBad["BOXHEIGHT"] = bad;
        EXPECT_EQ(merge({line("LOTTO", withBad)}).layoutsTaken, 0) << bad;
        EXPECT_EQ(value("LOTTO", "BOXHEIGHT"), "<null>") << bad;
    }
    EXPECT_EQ(merge({line("LOTTO", layout)}).layoutsTaken, 1);
    EXPECT_EQ(value("LOTTO", "BOXHEIGHT"), "3.5");
}

TEST_F(GamesListInput, TextsLongerThanTheirFieldAreLeftOutNeverCut)
{
    ScriptedPrompt prompt;
    const QString linked = Forty + "X";   // a cut name would link another game
    const GameParamsMergeResult r = merge({line("KENO", {{"LINKEDGAMES", linked}, {"DRAWDATE", "1234567"}}),
                                           line("LOTTO", {{"LINKEDGAMES", Forty}, {"DRAWDATE", QString(21, '8')}})});
    EXPECT_EQ(r.added, 2);
    EXPECT_EQ(value("KENO", "LINKEDGAMES"), "<null>");
    EXPECT_EQ(value("KENO", "DRAWDATE"), "1234567");
    EXPECT_EQ(value("LOTTO", "LINKEDGAMES"), Forty);
    EXPECT_EQ(value("LOTTO", "DRAWDATE"), "<null>");
}
