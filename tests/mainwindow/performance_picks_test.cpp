// The numbers the Performance page puts on its panel, what it says about them, and the system file it asks for.
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "common/GameRecord.h"
#include "common/platform/Random.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "mainwindow/performance/PanelSummary.h"
#include "wheels/SystemFileChoice.h"
#include "mainwindow/performance/SystemPicks.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// Resets the state first, so nothing that an earlier test put into CurrentGame carries over into
// the fields not set here.
void setGame(int selection, int numsDrawn, int maxNumber, int minValue = 1, int bonus = 0)
{
    InitialiseGameState();
    CurrentGame.GameName = QStringLiteral("Lotto 6");
    CurrentGame.Selection = selection;
    CurrentGame.NumsDrawn = numsDrawn;
    CurrentGame.MaxNumber = maxNumber;
    CurrentGame.MinValue = minValue;
    CurrentGame.Bonus = bonus;
    CurrentGame.GameLoaded = true;
    CurrentGame.SystemsFolder = TestEnv::home() + QStringLiteral("DvkSystems/");
}

// Turns a list into a vector that can be compared with the expected numbers, order included.
std::vector<int> values(const TSmallIntArray& list) { return list.toVector(); }

TSmallIntArray list(std::initializer_list<int> numbers)
{
    TSmallIntArray out;
    for (int v : numbers)
        out.Add(v);
    return out;
}
}

// Runs 200 seeds for each of four games and checks limits instead of exact picks, since the
// numbers are random.
TEST(RandomSystem, StandardBelowPickSizeMinusOneAndVariableApartFromIt)
{
    struct Game {
        int pick, low, high;
    };
    for (const Game g : {Game{6, 1, 49}, Game{5, 1, 39}, Game{3, 0, 9}, Game{7, 1, 100}}) {
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(testing::Message() << "pick " << g.pick << " of " << g.high << ", seed " << seed);
            // Seeding each round makes a failure repeatable from the seed in its trace.
            SeedRandom(seed);
            SystemPicks picks;
            ASSERT_TRUE(RandomSystemPicks(g.pick, g.low, g.high, picks));
            // For a pick size of 6 this allows at most 4 standard numbers, and the next line asks
            // for at least 6 + 3 = 9 in all. For a pick size of 3 the limits are 1 and 3 + 1 = 4.
            EXPECT_LE(picks.standard.Count(), g.pick - 2);
            EXPECT_GE(picks.standard.Count() + picks.variable.Count(), g.pick + g.pick / 2);
            for (int n : picks.variable) {
                // A number in both lists would count twice towards the total checked above.
                EXPECT_FALSE(picks.standard.Contains(n)) << n;
                EXPECT_GE(n, g.low);
                EXPECT_LE(n, g.high);
            }
            for (int n : picks.standard) {
                EXPECT_GE(n, g.low);
                EXPECT_LE(n, g.high);
            }
        }
    }
}

TEST(RandomSystem, GivesUpInAGameTooSmallToFillIt)
{
    // 6 of 8: the count is drawn below 9, but 9 are needed; 3 of 3 likewise.
    for (auto [pick, high] : {std::pair{6, 8}, std::pair{3, 3}}) {
        SystemPicks picks;
        // Filled beforehand to show that a failed call empties the picks instead of leaving old
        // ones.
        picks.standard = {1};
        EXPECT_FALSE(RandomSystemPicks(pick, 1, high, picks));
        EXPECT_TRUE(picks.standard.IsEmpty());
        EXPECT_TRUE(picks.variable.IsEmpty());
    }
    // The text names the count needed: 6 + 6 / 2 = 9.
    EXPECT_TRUE(RandomSystemTooSmallText(6).contains(QStringLiteral("9")));
}

TEST(VornSystem, DefaultTakesCoreAndCommonCustomTakesTheSuggestedInOrder)
{
    // The three lists share no number, so each expected result shows which list it came from.
    const TSmallIntArray vorn{9, 3, 7, 1, 5, 2, 8};
    const TSmallIntArray core{4, 11};
    const TSmallIntArray common{12, 6, 20};
    struct Case {
        const char* what;
        VornChoice choice;
        bool unsorted;
        std::vector<int> standard;
        std::vector<int> variable;
    };
    // The standard numbers are taken from the front of the suggested list and the variable ones
    // follow: counts 2 and 3 take 9,3 and then 7,1,5, and each part is sorted unless the game is
    // unsorted. When the list runs short, the variable part gets what is left, here 2 and 8. The
    // default choice ignores the counts and keeps the order of its lists.
    const Case cases[] = {
        {"default values", {true, 2, 3}, false, {4, 11}, {12, 6, 20}},
        {"two standard, three variable", {false, 2, 3}, false, {3, 9}, {1, 5, 7}},
        {"unsorted game keeps the order", {false, 2, 3}, true, {9, 3}, {7, 1, 5}},
        {"more than the list holds", {false, 5, 9}, false, {1, 3, 5, 7, 9}, {2, 8}},
        {"no standard numbers", {false, 0, 2}, false, {}, {3, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemPicks picks = VornSystemPicks(c.choice, &vorn, &core, &common, c.unsorted);
        EXPECT_EQ(values(picks.standard), c.standard);
        EXPECT_EQ(values(picks.variable), c.variable);
    }
    // Lists not computed yet give nothing.
    const SystemPicks none = VornSystemPicks({false, 2, 3}, nullptr, nullptr, nullptr, false);
    EXPECT_TRUE(none.standard.IsEmpty() && none.variable.IsEmpty());
}

TEST(VornSystem, OptionsReadWithTheirDefaultsAndRanges)
{
    TestEnv::resetHome();
    setGame(6, 6, 49);
    RegSettings reg;
    // Nothing is stored yet, so the defaults apply; the variable count comes out as the 8 passed
    // in.
    VornChoice c = ReadVornChoice(reg, CurrentGame, 8);
    EXPECT_TRUE(c.useDefault);
    EXPECT_EQ(c.standardCount, 3);
    EXPECT_EQ(c.variableCount, 8);

    // The section goes by game name and must match the name setGame() gives, or the values written
    // here would not be read.
    const RegSettings::Section game = GameSection(QStringLiteral("Lotto 6"));
    reg.WriteBool(game, QStringLiteral("DefaultSys"), false);
    reg.WriteInteger(game, QStringLiteral("StandardSys"), 9);   // beyond pick size - 1
    reg.WriteInteger(game, QStringLiteral("VariableSys"), -4);
    c = ReadVornChoice(reg, CurrentGame, 8);
    EXPECT_FALSE(c.useDefault);
    // The stored 9 is cut to 6 - 1 = 5, and the negative variable count is raised to 0.
    EXPECT_EQ(c.standardCount, 5);
    EXPECT_EQ(c.variableCount, 0);
}

TEST(PanelSummary, SumsOneDrawAndTheDrawEntryTransfer)
{
    // 3 + 8 + 11 = 22, with 3 and 11 odd and 8 even. The empty list below must give zeros, not an
    // empty text.
    EXPECT_EQ(PicksSumText(QStringLiteral("Variable Numbers"), TSmallIntArray{3, 8, 11}),
              QStringLiteral("Variable Numbers - (Sum: 22), (2 odd / 1 even)"));
    EXPECT_EQ(PicksSumText(QStringLiteral("Standard (Fixed) Numbers"), {}),
              QStringLiteral("Standard (Fixed) Numbers - (Sum: 0), (0 odd / 0 even)"));

    struct Case {
        int pick, drawn, bonus, standard, variable;
        bool oneDraw;
    };
    // With bonus numbers, the variable picks must supply them: 6 and 1 make a draw, 6 and 0 do
    // not. With a pick size of 5 and 6 numbers drawn, 5 standard and 1 variable make up the six,
    // while 6 standard or 2 variable do not fit.
    const Case cases[] = {
        {6, 6, 0, 6, 0, true},  {6, 6, 0, 5, 0, false}, {6, 6, 0, 6, 3, true},   // variable ignored
        {6, 6, 1, 6, 1, true},  {6, 6, 1, 6, 0, false}, {5, 6, 0, 5, 1, true},
        {5, 6, 0, 6, 0, false}, {5, 6, 0, 5, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pick << "/" << c.drawn << "+" << c.bonus << ": " << c.standard << " "
                                        << c.variable);
        setGame(c.pick, c.drawn, 49, 1, c.bonus);
        EXPECT_EQ(PicksFormOneDraw(CurrentGame, c.standard, c.variable), c.oneDraw);
    }

    // Pick size below the numbers drawn: every number becomes a standard pick of the draw entry.
    setGame(5, 6, 49);
    // The variable 9 is appended to the five standard picks to fill the six numbers drawn, and
    // setVariable stays false because nothing is left for a second list.
    DrawPanelTransfer t = DrawPanelPicks(CurrentGame, {1, 2, 3, 4, 5}, {9});
    EXPECT_EQ(values(t.standard), (std::vector<int>{1, 2, 3, 4, 5, 9}));
    EXPECT_FALSE(t.setVariable);
    // With bonus numbers the variable picks are the bonus.
    setGame(6, 6, 49, 1, 1);
    t = DrawPanelPicks(CurrentGame, {1, 2, 3, 4, 5, 6}, {9});
    EXPECT_EQ(values(t.standard), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(t.setVariable);
    EXPECT_EQ(values(t.variable), std::vector<int>{9});
}

// The name typed is not the name used: "mine.txt" becomes "Lotto 6_mine.dvk" in the same folder.
// The overwrite question must therefore look at the second name.
TEST(SystemFileChoice, TheRealNameIsReturnedAndOnlyItsExistenceAsked)
{
    TestEnv::resetHome();
    setGame(6, 6, 49);
    const QString folder = CurrentGame.SystemsFolder;
    const QString chosen = folder + QStringLiteral("mine.txt");
    const QString target = folder + QStringLiteral("Lotto 6_mine.dvk");
    QDir().mkpath(folder);
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(chosen).open(QIODevice::WriteOnly);   // only the name typed exists: nothing to ask

    ScriptedPrompt prompt;
    prompt.expectSaveFile(chosen);
    EXPECT_EQ(AskSystemFileName(SystemFileFilter(QStringLiteral("Complete Lotto")), QStringLiteral("x.dvk")), target);

    // From here on the real target exists, so the same typed name now leads to the question.
    QFile(target).open(QIODevice::WriteOnly);
    prompt.expectSaveFile(chosen).expectAsk(QStringLiteral("File exists, overwrite?"), mbNo);
    EXPECT_EQ(AskSystemFileName(QString(), QString()), QString());
    prompt.expectSaveFile(chosen).expectAsk(QStringLiteral("File exists, overwrite?"), mbYes);
    EXPECT_EQ(AskSystemFileName(QString(), QString()), target);
    prompt.expectSaveFile(QString());   // cancelled
    EXPECT_EQ(AskSystemFileName(QString(), QString()), QString());
    // Matches the two overwrite questions; the plain save and the cancelled dialog add no beep.
    EXPECT_EQ(prompt.beeps(), 2);

    // The blank in the game name turns into "?", which matches one character. Qt separates the
    // patterns of a filter by blanks, so a blank left in would split this one.
    EXPECT_EQ(SystemFileFilter(QStringLiteral("Complete Lotto")),
              QStringLiteral("Lotto 6 Complete Lotto System Files (Lotto?6*.dvk)"));
}

// The digit panel's numbers as kept for the next start: column numbers, read back one entry per column; digits
// kept by earlier editions stay in column order.
TEST(DigitPicksKept, ColumnNumbersComeBackInTheirColumns)
{
    // Stores just the numbers, without a mark for an empty column; the gap is worked out again
    // when they are read.
    EXPECT_EQ(StoredDigitPicksText(list({1, 25})), QStringLiteral("1,25"));
    EXPECT_EQ(StoredDigitPicksText({}), QString());
    struct Case {
        const char* name;
        TSmallIntArray kept;
        int lowest;
        TSmallIntArray picks;
    };
    // Column numbers run on in tens, so 1 and 25 belong to the first and third columns and the gap
    // between them reads back as -1. Columns after the last number get no entry. 1,2,3 would all
    // fall into the first column, so they are taken as digits, one per column. The lowest number
    // shifts the bounds: with 1, the number 10 still belongs to the first column.
    const Case cases[] = {
        {"every column", list({1, 12, 23}), 0, list({1, 12, 23})},
        {"a column left empty", list({1, 25}), 0, list({1, -1, 25})},
        {"only the last column", list({27}), 0, list({-1, -1, 27})},
        {"lowest number 1: 10 is the first column's 0", list({10, 20}), 1, list({10, 20})},
        {"digits in column order", list({1, 2, 3}), 0, list({1, 2, 3})},
        {"one digit", list({7}), 0, list({7})},
        {"nothing", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DigitStandardPicks(c.kept, c.lowest), c.picks);
    }
}
