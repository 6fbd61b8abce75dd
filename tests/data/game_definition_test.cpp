/*
 * Checks the rules that make a lottery game definition valid and the functions that store it as a
 * row of the games table with a draw file beside it. The first group calls plain functions with
 * tables of values and needs no files. The later group runs on a fixture: a definition is built,
 * answers for the expected questions are scripted, a store function is called, and the row and
 * draw file are then read back by game name. The globals DrawWordSuffix and CurrentGame are shared
 * state, set by the tests that depend on them before the call under test.
 */
#include "GamesFixture.h"
#include "ScriptedPrompt.h"

#include "common/DrawWording.h"
#include "common/platform/RegSettings.h"
#include "data/GameDefinition.h"
#include "data/SettingsSections.h"

#include <QFile>

using namespace gamesfixture;

namespace {
// Holds the two tables that the store functions take. The games table has its file name when a
// test starts; the draws table has none, and only the overwrite test gives it one to play the part
// of an open game.
class GameDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so that the file name and the index set up after it belong to an
        // emptied games table and not to rows of an earlier test.
        resetFolder();
        params.SetFileName(GameParamsFile());
        EnsureGameNameIndex(params);
    }
    Table params;
    Table draws;
};

// Lists the fields of a draw file as name/size, such as DRAW/17, so that one list comparison
// covers order, names and widths. It loads the file into a table of its own and leaves the tables
// of the fixture alone.
QStringList fieldNames(const QString& file)
{
    Table t;
    t.LoadFromFile(file);
    QStringList names;
    for (int i = 0; i < t.FieldCount(); ++i)
        names << t.Fields(i).FieldName() + QLatin1Char('/') + QString::number(t.Fields(i).Size());
    return names;
}
}   // namespace

// ---------------------------------------------------------------- checks as plain functions

TEST(GameDefinitionRules, PanelGeometryAgainstTheHighestNumber)
{
    // The panel needs maxNumber - minValue + 1 boxes. It fits when rows x cols reaches that count
    // and the boxes left empty are fewer than cols.
    struct Case {
        int maxNumber, minValue, rows, cols;
        bool fits;
    };
    const Case cases[] = {
        {46, 1, 10, 5, true},    // 50 boxes, 4 empty: less than a column
        {46, 1, 9, 5, false},    // 45 < 46
        {46, 1, 11, 5, false},   // 55 - 46 >= 5
        {45, 1, 10, 5, false},   // exactly a column empty
        {45, 1, 9, 5, true},
        {49, 0, 10, 5, true},    // 0..49 needs 50 boxes
        {50, 0, 10, 5, false},   // 0..50 needs 51
        {29, 0, 10, 3, true},    // Pick 3
        {100, 1, 10, 10, true},
        {1, 1, 1, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelGeometryFits(c.maxNumber, c.minValue, c.rows, c.cols), c.fits)
            << c.maxNumber << " lowest " << c.minValue << ": " << c.rows << " x " << c.cols;
}

TEST(GameDefinitionRules, ColumnsAndRowsFollowTheHighestNumber)
{
    struct Case {
        int maxNumber, other, least;
    };
    // The expected count is maxNumber / other rounded up: 49 over 7 is exactly 7, while 50 over 7
    // needs 8. The same function serves both directions, as 46 gives 5 over 10 and 10 over 5.
    const Case cases[] = {{46, 10, 5}, {46, 5, 10}, {49, 7, 7}, {50, 7, 8}, {1, 99, 1}, {100, 1, 100}};
    for (const Case& c : cases) {
        const int least = LeastCountToHold(c.maxNumber, c.other);
        EXPECT_EQ(least, c.least) << c.maxNumber << " over " << c.other;
        // The least count that holds every number: one less would not.
        EXPECT_GE(c.other * least, c.maxNumber);
        // For 46 over 10 this compares 40 with 46. For 1 over 99 it compares 0 with 1, so the
        // result may never drop to 0.
        EXPECT_LT(c.other * (least - 1), c.maxNumber);
    }
}

TEST(GameDefinitionRules, HighestNumberLimits)
{
    EXPECT_EQ(ClampHighestNumber(101), 100);
    EXPECT_EQ(ClampHighestNumber(100), 100);
    EXPECT_EQ(ClampHighestNumber(46), 46);
    // From 0 to 99 there are 100 numbers; from 0 to 100 there would be 101, so a highest number of
    // 100 rules out 0 as the lowest.
    EXPECT_FALSE(LowestZeroAllowed(100));
    EXPECT_TRUE(LowestZeroAllowed(99));
    // New games have no floor; an edited game cannot drop numbers its draws may hold.
    EXPECT_EQ(HighestNumberFloor(GameDialogMode::New, 49), 1);
    EXPECT_EQ(HighestNumberFloor(GameDialogMode::Properties, 49), 49);
    EXPECT_EQ(HighestNumberFloor(GameDialogMode::UpdateGame, 35), 35);
    // The limit follows the highest number but stops at 99, which makes a difference only for a
    // highest number of 100.
    EXPECT_EQ(PickCountLimit(46), 46);
    EXPECT_EQ(PickCountLimit(100), 99);
}

TEST(GameDefinitionRules, DrawDaysText)
{
    struct Case {
        std::vector<int> days;   // 1 Sunday .. 7 Saturday, 8 Daily
        QString text;
    };
    // Days ticked out of order come out in ascending order, as {7, 1} gives "1,7". Daily replaces
    // single days, so {3, 8} gives just "8".
    const Case cases[] = {
        {{2, 4, 7}, "2,4,7"}, {{1, 6}, "1,6"}, {{8}, "8"}, {{7, 1}, "1,7"}, {{}, ""}, {{3, 8}, "8"},
    };
    for (const Case& c : cases) {
        DrawDayBoxes boxes;
        for (int d : c.days) {
            // Daily has a flag of its own; days 1 to 7 go to indexes 0 to 6.
            if (d == 8)
                boxes.daily = true;
            else
                boxes.day[size_t(d - 1)] = true;
        }
        EXPECT_EQ(DrawDaysText(boxes), c.text);
        // Reads the expected text back into boxes and writes it again, so reading and writing must
        // agree on the same form, the empty text included.
        EXPECT_EQ(DrawDaysText(DrawDayBoxesOf(c.text)), c.text) << "round trip of " << c.text.toStdString();
    }
    // Reading skips what is not a day: "8" among other characters is no Daily.
    EXPECT_EQ(DrawDaysText(DrawDayBoxesOf(QStringLiteral("18"))), QStringLiteral("1"));
    // Neither 9 nor 0 is a day, so no box is ticked and the text stays empty.
    EXPECT_EQ(DrawDaysText(DrawDayBoxesOf(QStringLiteral("x9,0"))), QString());
}

TEST(GameDefinitionRules, DigitGameLayout)
{
    // Three digits take 10 rows of 3 boxes, numbered 0 to 29; four digits take 40 boxes, which
    // gives 39 as the highest number.
    const Pick34Layout p3 = Pick34LayoutFor(3);
    EXPECT_EQ(p3.panelRows, 10);
    EXPECT_EQ(p3.maxNumber, 29);
    EXPECT_EQ(p3.selection, 3);
    EXPECT_EQ(p3.numsDrawn, 3);
    EXPECT_EQ(Pick34LayoutFor(4).maxNumber, 39);

    // The definition starts with values a digit game cannot keep, namely six numbers, two bonus
    // numbers and the Powerball flag, to show that ApplyPick34 overwrites them. The 3 columns are
    // set before that call, as in the other test that uses it.
    GameDefinition d = lotto(QStringLiteral("Pick 3"), 6, 2);
    d.panelCols = 3;
    d.bonusIsPB = true;
    ApplyPick34(d);
    EXPECT_TRUE(d.pick34);
    EXPECT_EQ(d.minValue, 0);
    EXPECT_EQ(d.bonus, 0);
    EXPECT_FALSE(d.bonusIsPB);
    EXPECT_EQ(d.maxNumber, 29);
    EXPECT_EQ(d.panelRows, 10);
    EXPECT_EQ(d.selection, 3);
    EXPECT_EQ(d.numsDrawn, 3);
    EXPECT_TRUE(d.numsGoDown);
    EXPECT_TRUE(d.doNotSortDraws);
    // The resulting panel passes the geometry rule exactly: 10 x 3 boxes for the 30 numbers 0 to
    // 29.
    EXPECT_TRUE(ValidateGameDefinition(d).ok());
}

TEST(GameDefinitionRules, PowerballPanelAndLinkLists)
{
    // The flags alone do not decide. Two bonus numbers hide the panel even with the Powerball flag
    // set, and a digit game hides it even when it draws a single number.
    struct Case {
        const char* what;
        int numsDrawn, bonus;
        bool powerball, pick34;
        bool visible, range;
        LinkList list;
    };
    const Case cases[] = {
        {"one Powerball bonus", 5, 1, true, false, true, true, LinkList::LinkedTo},
        {"one plain bonus", 6, 1, false, false, false, false, LinkList::None},
        {"a one-number game", 1, 0, false, false, true, false, LinkList::LinkedBy},
        {"two bonus numbers", 6, 2, true, false, false, false, LinkList::None},
        {"a digit game", 1, 0, false, true, false, false, LinkList::None},
    };
    for (const Case& c : cases) {
        GameDefinition d;
        d.numsDrawn = c.numsDrawn;
        d.bonus = c.bonus;
        d.bonusIsPB = c.powerball;
        d.pick34 = c.pick34;
        const PowerballPanel p = PowerballPanelFor(d);
        EXPECT_EQ(p.visible, c.visible) << c.what;
        EXPECT_EQ(p.showsRange, c.range) << c.what;
        EXPECT_EQ(p.list, c.list) << c.what;
    }
    // The choice between a plain and a Powerball bonus makes sense for exactly one bonus number,
    // so 0 and 2 both refuse it.
    EXPECT_TRUE(BonusKindOffered(1));
    EXPECT_FALSE(BonusKindOffered(0));
    EXPECT_FALSE(BonusKindOffered(2));
}

TEST(GameDefinitionRules, ValidationRefusesInTheDialogsOrder)
{
    // The expected text about missing days says "drawing", so the suffix has to be set before the
    // messages are made.
    DrawWordSuffix = QStringLiteral("ing");
    struct Case {
        const char* what;
        QString name;
        int rows;
        QString days;
        DefinitionProblem problem;
        MsgKind kind;
        QString text;
    };
    const QString geometry = QStringLiteral("Incorrect Rows, Columns or MaxNumbers  !\r\nPlease, check your input !");
    // The failing rows break several rules at once, and only the first problem may be reported.
    // "Lotto.6" with 9 rows and no days also fails the geometry (9 x 5 = 45 boxes for 46 numbers)
    // and the days, yet the character is named. Moving a check inside ValidateGameDefinition
    // changes which message the user sees first.
    const Case cases[] = {
        {"blank name", "   ", 9, "", DefinitionProblem::EmptyName, MsgKind::Plain, "You must give a Name to the Game !"},
        {"refused character before geometry", "Lotto.6", 9, "", DefinitionProblem::RefusedCharacter, MsgKind::Error,
         "Please, remove (.)"},
        {"geometry before draw days", "Lotto 6", 9, "", DefinitionProblem::Geometry, MsgKind::Error, geometry},
        {"no draw days", "Lotto 6", 10, "", DefinitionProblem::NoDrawDays, MsgKind::Warning,
         "You must enter the drawing date(s) !"},
        {"all good", "  Lotto 6!-_=9  ", 10, "2,4,7", DefinitionProblem::None, MsgKind::Plain, ""},
    };
    for (const Case& c : cases) {
        GameDefinition d = lotto(c.name, 6, 0, 46);
        d.panelRows = c.rows;
        d.drawDays = c.days;
        const DefinitionCheck check = ValidateGameDefinition(d);
        EXPECT_EQ(check.problem, c.problem) << c.what;
        EXPECT_EQ(check.kind, c.kind) << c.what;
        // Any text starts with an empty one, so the valid case needs a check of its own; otherwise
        // a stray message would go unnoticed.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(check.text.isEmpty()) << c.what;
        } else {
            EXPECT_TRUE(check.text.startsWith(c.text)) << c.what << ": " << check.text.toStdString();
        }
    }
}

TEST(GameDefinitionRules, EveryRefusedCharacterIsNamed)
{
    const QString refused = QStringLiteral("\"#$%&'()*+,./:;<>?@[\\]^`{|}~");
    // Guards the list itself: a slip in the escapes would otherwise quietly drop a character from
    // the loop.
    ASSERT_EQ(refused.size(), 28);
    for (QChar c : refused) {
        GameDefinition d = lotto(QStringLiteral("Lotto ") + c + QStringLiteral(" 6"));
        const DefinitionCheck check = ValidateGameDefinition(d);
        ASSERT_EQ(check.problem, DefinitionProblem::RefusedCharacter) << QString(c).toStdString();
        EXPECT_TRUE(check.text.startsWith(QStringLiteral("Please, remove (") + c + QStringLiteral(") and enter only")))
            << QString(c).toStdString();
        // The line of refused characters lists all 28, each after a blank.
        EXPECT_TRUE(check.text.endsWith(RefusedCharactersLine()));
        // The search includes a blank on both sides, which finds the first and last characters
        // only because the line itself begins and ends with a blank.
        EXPECT_TRUE(RefusedCharactersLine().contains(QLatin1Char(' ') + c + QLatin1Char(' ')));
    }
    EXPECT_EQ(RefusedCharactersLine(), QStringLiteral(" ; : @ # $ % ^ & * ( ) + [ ] { } \" < > ? / | \\ ' ~ ` , . "));
    // Letters, digits, blanks, hyphens, underscores, exclamation and equals signs and non-ASCII letters pass.
    EXPECT_TRUE(ValidateGameDefinition(lotto(QStringLiteral("Lotto_6-49 ! = Süd"))).ok());
}

// ---------------------------------------------------------------- the games table row

TEST_F(GameDefinitionTest, NewGameWritesItsRowAndDrawFile)
{
    DrawWordSuffix = QStringLiteral("ing");
    GameDefinition d;
    d.name = QStringLiteral("  lotto test ");
    d.maxNumber = 49;
    d.panelRows = 10;
    d.panelCols = 5;
    d.bonus = 1;
    DrawDayBoxes days;
    // The boxes count from 0 and the text from 1, so indexes 1, 3 and 6 are stored as "2,4,7".
    days.day[1] = days.day[3] = days.day[6] = true;   // Monday, Wednesday, Saturday
    d.drawDays = DrawDaysText(days);
    d.linkedGame = QStringLiteral("POWER DRAW");
    ASSERT_TRUE(ValidateGameDefinition(d).ok());

    ScriptedPrompt prompt;   // nothing exists yet: no question
    const GameStoreResult r = StoreNewGame(params, draws, d);
    EXPECT_TRUE(r.stored);
    EXPECT_TRUE(r.closeDialog);
    EXPECT_TRUE(r.drawFileCreated);
    EXPECT_FALSE(params.Active());   // left closed after a stored row

    // Fields not set above show the defaults of GameDefinition, such as six numbers and a highest
    // Powerball number of 46. The name is stored trimmed and in capitals, whereas the draw file
    // below capitalizes only the first letter of each word.
    const QStringList expected = {
        "GAMENAME=LOTTO TEST", "MAXNUMBER=49", "SELECTION=6", "NUMS_DRAWN=6", "PANELS=5", "TICKETROWS=1",
        "PANELROW=10", "PANELCOL=5", "DRAWDATE=2,4,7", "MINVALUE=1", "BONUS=1", "STARTCOL=1", "STARTROW=1",
        "NUMSGODOWN=False", "PNLSGODOWN=False", "BONUSCARD=False", "BONUS_IS_PB=False", "LINKEDGAMES=POWER DRAW",
        "PBMINVAL=1", "PBMAXVAL=46", "UNSORTED=False", "DRAWSPERDAY=1", "ROTATE_NUM=False", "ISP34TYPE=False",
        "TOPMARGIN=<null>",   // the print fields are not touched
    };
    for (const QString& e : expected) {
        // Splits at the first equals sign: the part before it is the field, the rest is the
        // expected value. A null field reads back as the text <null>.
        const QString field = e.section('=', 0, 0);
        EXPECT_EQ(storedField(QStringLiteral("Lotto Test"), field), e.section('=', 1)) << field.toStdString();
    }
    EXPECT_EQ(drawFiles(), QStringList{QStringLiteral("Lotto Test.cds")});
    // Six numbers of two digits with a separator between them take 6 x 3 - 1 = 17 characters; the
    // single bonus number takes 2.
    EXPECT_EQ(fieldNames(drawBase() + QStringLiteral("Lotto Test.cds")),
              (QStringList{QStringLiteral("DATE/0"), QStringLiteral("DRAW/17"), QStringLiteral("B/2")}));
}

TEST_F(GameDefinitionTest, DigitGameAndCardBonusRows)
{
    // The games differ in what shapes their files: the digit game has no bonus field and a DRAW of
    // 3 x 3 - 1 = 8 characters, while the card bonus widens B from 2 to 3.
    GameDefinition p3 = lotto(QStringLiteral("pick 3"));
    p3.panelCols = 3;
    ApplyPick34(p3);
    p3.drawDays = QStringLiteral("8");
    GameDefinition card = lotto(QStringLiteral("card lotto"), 5, 1, 40);
    card.bonusCard = true;
    {
        ScriptedPrompt prompt;
        EXPECT_TRUE(StoreNewGame(params, draws, p3).stored);
        EXPECT_TRUE(StoreNewGame(params, draws, card).stored);
    }
    // A game without a linked game stores null in LINKEDGAMES, not an empty text.
    const QStringList pick3 = {"MAXNUMBER=29", "MINVALUE=0",    "SELECTION=3",     "NUMS_DRAWN=3",
                               "PANELROW=10",  "PANELCOL=3",    "BONUS=0",         "NUMSGODOWN=True",
                               "ROTATE_NUM=True", "ISP34TYPE=True", "DRAWDATE=8", "LINKEDGAMES=<null>"};
    for (const QString& e : pick3)
        EXPECT_EQ(storedField(QStringLiteral("PICK 3"), e.section('=', 0, 0)), e.section('=', 1)) << e.toStdString();
    EXPECT_EQ(fieldNames(drawBase() + QStringLiteral("Pick 3.cds")),
              (QStringList{QStringLiteral("DATE/0"), QStringLiteral("DRAW/8")}));
    EXPECT_EQ(fieldNames(drawBase() + QStringLiteral("Card Lotto.cds")),
              (QStringList{QStringLiteral("DATE/0"), QStringLiteral("DRAW/14"), QStringLiteral("B/3")}));
}

TEST_F(GameDefinitionTest, RowReadsBackIntoTheDefinition)
{
    // Most values are changed from what lotto() gives, so a field that is not written or not read
    // shows up as a difference. The panel still fits: 14 x 5 = 70 boxes for 0 to 69.
    GameDefinition d = lotto(QStringLiteral("Round Trip"), 5, 1, 69);
    d.minValue = 0;
    d.panelRows = 14;
    d.bonusIsPB = true;
    d.pbMinValue = 0;
    d.pbMaxValue = 26;
    d.linkedGame = QStringLiteral("PB DRAW");
    d.unsorted = true;
    d.numsGoDown = true;
    d.drawsPerDay = 3;
    d.panels = 10;
    d.ticketRows = 2;
    addGame(params, d);

    GameDefinition back;
    QString linked;
    // The name is found regardless of case. The linked game comes back through its own parameter,
    // not only as part of the definition.
    ASSERT_TRUE(ReadGameParams(params, QStringLiteral("round trip"), back, linked));
    EXPECT_EQ(linked, QStringLiteral("PB DRAW"));
    EXPECT_EQ(back.maxNumber, 69);
    EXPECT_EQ(back.minValue, 0);
    EXPECT_EQ(back.selection, 5);
    EXPECT_EQ(back.numsDrawn, 5);
    EXPECT_EQ(back.bonus, 1);
    EXPECT_EQ(back.panels, 10);
    EXPECT_EQ(back.ticketRows, 2);
    EXPECT_EQ(back.panelRows, 14);
    EXPECT_EQ(back.panelCols, 5);
    EXPECT_EQ(back.drawDays, QStringLiteral("4,7"));
    EXPECT_TRUE(back.bonusIsPB);
    EXPECT_EQ(back.pbMinValue, 0);
    EXPECT_EQ(back.pbMaxValue, 26);
    EXPECT_TRUE(back.unsorted);
    EXPECT_TRUE(back.numsGoDown);
    EXPECT_EQ(back.drawsPerDay, 3);
    EXPECT_FALSE(back.pick34);
    // An unknown name is reported by the return value, so callers must test it before using the
    // two output arguments.
    EXPECT_FALSE(ReadGameParams(params, QStringLiteral("No Such Game"), back, linked));
}

TEST_F(GameDefinitionTest, LinkListsFromTheGamesTable)
{
    GameDefinition pb = lotto(QStringLiteral("PB Draw"), 1, 0, 26);
    GameDefinition megaBall = lotto(QStringLiteral("Mega Ball"), 1, 0, 25);
    GameDefinition power = lotto(QStringLiteral("Power Five"), 5, 1, 69);
    power.bonusIsPB = true;
    power.linkedGame = QStringLiteral("PB DRAW");
    GameDefinition plainBonus = lotto(QStringLiteral("Plain Bonus"), 6, 1);   // bonus, but no Powerball
    for (const GameDefinition& g : {pb, megaBall, power, plainBonus})
        addGame(params, g);

    // The list holds games that draw one number, sorted by name: Mega Ball was added second but
    // comes first. Plain Bonus has a bonus number but draws six, so it is not a Powerball drawing.
    EXPECT_EQ(PowerballGames(params, 1), (QStringList{QStringLiteral("MEGA BALL"), QStringLiteral("PB DRAW")}));
    QString first;
    EXPECT_EQ(GamesLinkingTo(params, QStringLiteral("Pb Draw"), 1, &first), QStringList{QStringLiteral("POWER FIVE")});
    EXPECT_EQ(first, QStringLiteral("POWER FIVE"));
    // A game that nobody names still lists the Powerball games with as many bonus numbers as it draws.
    EXPECT_EQ(GamesLinkingTo(params, QStringLiteral("Mega Ball"), 1, &first), QStringList{QStringLiteral("POWER FIVE")});
    // The call before left POWER FIVE in this variable, so an empty text proves that it is cleared
    // when no game names the one asked for.
    EXPECT_TRUE(first.isEmpty());
    // Power Five has one bonus number, so asking for games with two leaves nothing to list.
    EXPECT_TRUE(GamesLinkingTo(params, QStringLiteral("Mega Ball"), 2, &first).isEmpty());
}

TEST_F(GameDefinitionTest, DrawFileFitsOnlyTheSameShape)
{
    ASSERT_TRUE(CreateDrawFile(QStringLiteral("Shape"), 6, false, 1));
    const QString file = DrawFilePath(QStringLiteral("Shape"));
    struct Case {
        int drawn, bonus;
        bool card, fits;
    };
    // Apart from the first, each case changes one property of the stored 6/1/plain shape. Seven
    // numbers would need a DRAW of 20 characters instead of 17, a card bonus needs a wider B, and
    // no bonus means no B field.
    const Case cases[] = {{6, 1, false, true}, {7, 1, false, false}, {6, 2, false, false},
                          {6, 1, true, false}, {6, 0, false, false}, {5, 1, false, false}};
    for (const Case& c : cases)
        EXPECT_EQ(DrawFileFits(file, c.drawn, c.bonus, c.card), c.fits) << c.drawn << "/" << c.bonus << "/" << c.card;
    ASSERT_TRUE(CreateDrawFile(QStringLiteral("Two Bonus"), 5, false, 2));
    // The path is built from a name in another case and must still lead to the file created above.
    EXPECT_TRUE(DrawFileFits(DrawFilePath(QStringLiteral("two bonus")), 5, 2, false));
    // A file that does not exist counts as not fitting; it is no error.
    EXPECT_FALSE(DrawFileFits(DrawFilePath(QStringLiteral("Missing")), 6, 1, false));
}

// ---------------------------------------------------------------- storing a new game over an old one

TEST_F(GameDefinitionTest, OverwritingAGameAndItsDraws)
{
    DrawWordSuffix = QStringLiteral("ing");
    addGame(params, lotto(QStringLiteral("Lotto Six")));
    addDraws(QStringLiteral("Lotto Six"), 5);
    // The draws table is opened on the very file that is about to be replaced, so the store
    // function has to close it first.
    draws.SetFileName(DrawFilePath(QStringLiteral("Lotto Six")));
    OpenDrawDataset(draws);   // the open game is the one being overwritten
    ASSERT_EQ(draws.RecordCount(), 5);

    struct Case {
        const char* what;
        MsgButton overwrite;
        MsgButton keep;   // mbNone: not asked
        int numsDrawn;
        bool stored;
        int drawsAfter;
    };
    // The cases run one after another on the same stored game, so their order matters. The two
    // refused ones come first and must still find 5 panels, six numbers and 5 draws; the third
    // then stores 7 panels, and the last replaces the draw file with an empty one for seven
    // numbers.
    const Case cases[] = {
        {"No to overwrite keeps everything", mbNo, mbNone, 6, false, 5},
        {"keeping draws that no longer fit is refused", mbYes, mbYes, 7, false, 5},
        {"keeping draws of the same shape", mbYes, mbYes, 6, true, 5},
        {"No to keeping makes an empty draw file", mbYes, mbNo, 7, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDefinition d = lotto(QStringLiteral("lotto six"), c.numsDrawn, 0, 49);
        d.panels = 7;
        ScriptedPrompt prompt;
        prompt.expectAsk(QStringLiteral("Overwrite existing settings of \"Lotto Six\" ?"), c.overwrite);
        // The question about the draws comes only after a Yes to overwriting, so the first case
        // must not script it.
        if (c.keep != mbNone)
            prompt.expectAsk(QStringLiteral("Click NO to delete them and create a new database for \"lotto six\" ?"),
                             c.keep);
        const GameStoreResult r = StoreNewGame(params, draws, d);
        EXPECT_EQ(r.stored, c.stored);
        EXPECT_EQ(r.closeDialog, c.stored);
        // Only a No to keeping the draws makes a new file; keeping them stores the row and reports
        // no created file.
        EXPECT_EQ(r.drawFileCreated, c.keep == mbNo);
        EXPECT_EQ(storedField(QStringLiteral("Lotto Six"), QStringLiteral("PANELS")), c.stored ? "7" : "5");
        EXPECT_EQ(storedField(QStringLiteral("Lotto Six"), QStringLiteral("NUMS_DRAWN")),
                  QString::number(c.stored ? c.numsDrawn : 6));
        EXPECT_EQ(drawCount(QStringLiteral("Lotto Six")), c.drawsAfter);
        if (c.keep == mbYes && !c.stored) {
            EXPECT_TRUE(prompt.messageTexts().join('\n').contains(QStringLiteral("do not fit this game")));
        }
        // The name typed in lower case must replace the existing row instead of adding a second
        // one.
        EXPECT_EQ(storedGameCount(), 1);
        if (!c.stored) {
            EXPECT_TRUE(params.Active());   // the dialog stays open on its table
        }
    }
    // The draws table of the overwritten game was closed before its file was replaced, and stays closed.
    EXPECT_FALSE(draws.Active());
    EXPECT_EQ(drawFiles(), QStringList{QStringLiteral("Lotto Six.cds")});
}

TEST_F(GameDefinitionTest, ANewNameBesideAnOrphanDrawFile)
{
    // Here a draw file exists without a row in the games table, so the overwrite question is left
    // out and only the one about keeping the draws is scripted.
    ASSERT_TRUE(CreateDrawFile(QStringLiteral("Orphan"), 6, false, 0));
    addDraws(QStringLiteral("Orphan"), 3);
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("new database for \"Orphan\" ?"), mbYes);
    const GameStoreResult r = StoreNewGame(params, draws, lotto(QStringLiteral("orphan")));
    EXPECT_TRUE(r.stored);
    EXPECT_FALSE(r.drawFileCreated);   // the draws were kept
    EXPECT_EQ(drawCount(QStringLiteral("Orphan")), 3);
    EXPECT_EQ(storedField(QStringLiteral("Orphan"), QStringLiteral("GAMENAME")), QStringLiteral("ORPHAN"));
}

TEST_F(GameDefinitionTest, AFailedDrawFileStoresNoRow)
{
    // The draws folder is a file: no draw file can be made there.
    QFile blocker(TestEnv::home() + QStringLiteral("Blocked"));
    // Opening for writing creates the file, and the handle is closed at once because only its
    // presence matters.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The trailing slash makes the plain file stand where a folder is expected, so creating a draw
    // file below it must fail.
    CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("Blocked/");

    ScriptedPrompt prompt;
    const GameStoreResult r = StoreNewGame(params, draws, lotto(QStringLiteral("Nowhere")));
    EXPECT_FALSE(r.stored);
    EXPECT_FALSE(r.closeDialog);
    EXPECT_FALSE(r.drawFileCreated);
    // A row without its draw file would leave a game that cannot hold draws, so the failure of the
    // file must keep the row out as well.
    EXPECT_EQ(storedGameCount(), 0);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].kind, MsgKind::Error);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("could not be created")));
}

// ---------------------------------------------------------------- the edit modes

TEST_F(GameDefinitionTest, EditKeepsTheDrawShapeAndTheHighestNumber)
{
    GameDefinition stored = lotto(QStringLiteral("Edit Me"), 6, 1, 49);
    addGame(params, stored);
    addDraws(QStringLiteral("Edit Me"), 4);

    GameDefinition d = stored;
    d.name = QStringLiteral("Edit Me");
    d.numsDrawn = 7;     // cannot change: the draw file holds six numbers
    d.bonus = 2;
    d.bonusCard = true;
    d.minValue = 0;
    d.maxNumber = 40;    // below the stored highest number
    d.selection = 8;     // may change
    d.drawDays = QStringLiteral("1,2");

    {
        ScriptedPrompt prompt;
        // The same changed definition is first cancelled and then confirmed. Cancelling must leave
        // the row as it was and keep the dialog open for another try.
        prompt.expectAsk(QStringLiteral("Update existing parameters of \"Edit Me\" ?"), mbCancel);
        const GameStoreResult r = StoreEditedGame(params, d, LinkList::None, QString());
        EXPECT_FALSE(r.stored);
        EXPECT_FALSE(r.closeDialog);
        EXPECT_EQ(storedField(QStringLiteral("Edit Me"), QStringLiteral("SELECTION")), QStringLiteral("6"));
    }
    ScriptedPrompt prompt;
    prompt.expectAsk(QStringLiteral("Update existing parameters of \"Edit Me\" ?"), mbYes);
    const GameStoreResult r = StoreEditedGame(params, d, LinkList::None, QString());
    EXPECT_TRUE(r.stored);
    EXPECT_TRUE(r.closeDialog);
    EXPECT_FALSE(params.Active());
    // Only the selection and the draw days come from the edited definition. The drawn and bonus
    // numbers, the card flag and the lowest number keep their stored values, and the highest
    // number 40 is raised back to 49, because the four stored draws were made under the old
    // limits.
    const QStringList expected = {"SELECTION=8", "DRAWDATE=1,2", "NUMS_DRAWN=6", "BONUS=1",
                                  "BONUSCARD=False", "MINVALUE=1", "MAXNUMBER=49"};
    for (const QString& e : expected)
        EXPECT_EQ(storedField(QStringLiteral("Edit Me"), e.section('=', 0, 0)), e.section('=', 1)) << e.toStdString();
    EXPECT_EQ(drawCount(QStringLiteral("Edit Me")), 4);
    EXPECT_TRUE(DrawFileFits(DrawFilePath(QStringLiteral("Edit Me")), 6, 1, false));
}

TEST_F(GameDefinitionTest, EditOfAMissingGameSaysSoAndCloses)
{
    ScriptedPrompt prompt;
    // The dialog closes although nothing was stored, unlike after a cancel: with no row to update,
    // trying again would not help. No question is scripted, since the missing row is reported
    // before any is asked.
    const GameStoreResult r = StoreEditedGame(params, lotto(QStringLiteral("Ghost")), LinkList::None, QString());
    EXPECT_FALSE(r.stored);
    EXPECT_TRUE(r.closeDialog);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, QStringLiteral("Error Message"));
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Game \"Ghost\" not Found ! "));
}

TEST_F(GameDefinitionTest, EditLinksTheChosenGameToThePowerballDrawing)
{
    GameDefinition pb = lotto(QStringLiteral("PB Draw"), 1, 0, 26);
    GameDefinition power = lotto(QStringLiteral("Power Five"), 5, 1, 69);
    power.bonusIsPB = true;
    GameDefinition other = lotto(QStringLiteral("Other Five"), 5, 1, 69);
    other.bonusIsPB = true;
    other.linkedGame = QStringLiteral("SOMEWHERE");
    for (const GameDefinition& g : {pb, power, other})
        addGame(params, g);

    // Editing the Powerball drawing: the game chosen in its list gets its name.
    {
        ScriptedPrompt prompt;
        prompt.expectAsk(QStringLiteral("Update existing parameters"), mbYes);
        // With LinkedBy the link is written to the row of the chosen game, not to that of the
        // edited one. Other Five is not chosen and must keep its own link.
        ASSERT_TRUE(StoreEditedGame(params, pb, LinkList::LinkedBy, QStringLiteral("POWER FIVE")).stored);
    }
    EXPECT_EQ(storedField(QStringLiteral("Power Five"), QStringLiteral("LINKEDGAMES")), QStringLiteral("PB DRAW"));
    EXPECT_EQ(storedField(QStringLiteral("Other Five"), QStringLiteral("LINKEDGAMES")), QStringLiteral("SOMEWHERE"));
    EXPECT_EQ(storedField(QStringLiteral("PB Draw"), QStringLiteral("LINKEDGAMES")), QStringLiteral("<null>"));

    // Editing a game with a Powerball bonus: its own row names the drawing; the drawing's row is left alone.
    GameDefinition edited = other;
    // With LinkedTo the definition itself carries the link, and the same name is passed as the
    // list's choice.
    edited.linkedGame = QStringLiteral("PB DRAW");
    {
        ScriptedPrompt prompt;
        prompt.expectAsk(QStringLiteral("Update existing parameters"), mbYes);
        ASSERT_TRUE(StoreEditedGame(params, edited, LinkList::LinkedTo, QStringLiteral("PB DRAW")).stored);
    }
    EXPECT_EQ(storedField(QStringLiteral("Other Five"), QStringLiteral("LINKEDGAMES")), QStringLiteral("PB DRAW"));
    EXPECT_EQ(storedField(QStringLiteral("PB Draw"), QStringLiteral("LINKEDGAMES")), QStringLiteral("<null>"));
}

TEST_F(GameDefinitionTest, DoNotSortDrawsGoesToTheGameItBelongsTo)
{
    CurrentGame.GameLoaded = true;
    CurrentGame.GameName = QStringLiteral("Open Game");
    CurrentGame.DoNotSortDraws = false;
    // The names differ only in case and must count as the same game, so the flag goes to the
    // loaded game in memory. The last check of this test confirms that no settings section was
    // written for it.
    StoreDoNotSortDraws(QStringLiteral("open game"), true);
    EXPECT_TRUE(CurrentGame.DoNotSortDraws);

    StoreDoNotSortDraws(QStringLiteral("another game"), true);
    RegSettings reg;
    // The default is false, so a true result can only come from a stored value.
    EXPECT_TRUE(reg.ReadBool(GameSection(QStringLiteral("Another Game")), QStringLiteral("DoNotSortDraws"), false));
    EXPECT_FALSE(reg.SectionExists(GameSection(QStringLiteral("Open Game"))));
}
