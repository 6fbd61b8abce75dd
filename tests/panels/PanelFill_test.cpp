/*
 * Follows numbers on their way to a ticket board: the text of a draw or combination row, the top
 * lists or typed text becomes number lists, which are written to a TicketPanelModel and read back.
 * Standard numbers land in Picks; bonus, top list and variable numbers land in VarPicks. Two game
 * shapes feed the cases: a sorted 1-49 game, and a digit game whose numbers 0-29 stand for three
 * columns of ten digits.
 */
#include "common/GameRecord.h"
#include "common/GameShape.h"
#include "panels/PanelFill.h"
#include "panels/TicketPanelModel.h"

#include <gtest/gtest.h>

namespace {

GameShape lotto(int bonus = 1)
{
    GameShape s;
    s.GameName = QStringLiteral("Lotto 6");
    s.Selection = 6;
    s.NumsDrawn = 6;
    s.MinValue = 1;
    s.MaxNumber = 49;
    s.Bonus = bonus;
    return s;
}

GameShape pick3()
{
    GameShape s;
    s.GameName = QStringLiteral("Pick 3");
    s.Selection = 3;
    s.NumsDrawn = 3;
    s.MinValue = 0;
    // The range covers board numbers, not digits: three columns of ten, counted from 0, end at 29.
    s.MaxNumber = 29;
    s.IsP34Type = true;
    s.Unsorted = true;
    s.NumberFormat = QStringLiteral("%.1d");
    return s;
}

TSmallIntArray list(std::initializer_list<int> values) { return TSmallIntArray(values); }

// A 1-49 board as the hits tab sets it up: six standard picks, one extra (bonus) pick.
void setUpLottoBoard(TicketPanelModel& board, bool allowDuplicates = false)
{
    board.SetFields(49);
    board.SetMinField(1);
    board.SetMaxSelected(6);
    board.SetAcceptExtra(true);
    // The model checks this count against the numbers left beside the picks, here 49 - 6 = 43, and
    // stores 0 when it is too high, so the fields and the picks allowed are set first.
    board.SetAcceptExtraNumber(1);
    board.SetAllowDupSelection(allowDuplicates);
}

void setUpDigitBoard(TicketPanelModel& board)
{
    board.SetColumns(3);
    board.SetIsP34Panel(true);
    board.SetMinField(0);
}

TEST(PanelFill, ADrawWithItsBonusGoesOnTheBoardWithItsInformationLine)
{
    const GameShape shape = lotto();
    const PanelNumbers n = NumbersOfDraw(QStringLiteral("03,11,25,31,40,44"), {QStringLiteral("07")}, shape);
    EXPECT_EQ(n.main, list({3, 11, 25, 31, 40, 44}));
    EXPECT_EQ(n.bonus, list({7}));
    // The bonus counts in both parts: 3 + 11 + 25 + 31 + 40 + 44 is 154, and 7 makes it 161; 7 is
    // also the fifth odd number.
    EXPECT_EQ(NumbersInfoText(n, shape), QStringLiteral("(Sum: 161), (5 odd / 2 even)"));

    int clicks = 0;
    TicketPanelModel board;
    setUpLottoBoard(board);
    // Attached after the set-up, so that only reports caused by PutNumbersOnBoard are counted.
    board.setClickHandler([&] { ++clicks; });
    PutNumbersOnBoard(board, n);
    EXPECT_EQ(board.Picks(), list({3, 11, 25, 31, 40, 44}));
    EXPECT_EQ(board.VarPicks(), list({7}));
    EXPECT_GE(clicks, 1);
}

TEST(PanelFill, BonusTextsOutsideTheGameOrPastItsBonusCountAreIgnored)
{
    struct Case {
        int bonusCount;
        QStringList bonusTexts;
        TSmallIntArray bonus;
    };
    // A text that gives no number in the game's range is skipped, and what remains comes out
    // sorted: 12 and 09 give 9, 12.
    const Case cases[] = {
        {1, {QStringLiteral("AH")}, {}},                          // a card
        {1, {QStringLiteral("0")}, {}},                           // 0 in a game counted from 1
        {1, {QStringLiteral("50")}, {}},                          // above the highest number
        {1, {QStringLiteral(" 09 ")}, list({9})},
        {1, {QStringLiteral("09"), QStringLiteral("12")}, list({9})},   // only the game's bonus fields
        {2, {QStringLiteral("12"), QStringLiteral("09")}, list({9, 12})},
        {2, {QStringLiteral("12")}, list({12})},                  // as far as the row has them
        {0, {QStringLiteral("12")}, {}},
    };
    for (const Case& c : cases) {
        const PanelNumbers n = NumbersOfDraw(QStringLiteral("01,02,03,04,05,06"), c.bonusTexts, lotto(c.bonusCount));
        EXPECT_EQ(n.bonus, c.bonus) << c.bonusTexts.join('|').toStdString();
    }
    // Main numbers out of range are dropped too.
    EXPECT_EQ(NumbersOfDraw(QStringLiteral("01,02,03,04,05,60"), {}, lotto()).main, list({1, 2, 3, 4, 5}));
}

TEST(PanelFill, ACombinationRowTakesBOnlyWhereTheGameHasABonusAndTheGridShowsIt)
{
    struct Case {
        int bonusCount;
        bool pb;
        bool shown;
        TSmallIntArray bonus;
    };
    // The game needs a bonus count and the grid must show the column for 7 to come through;
    // BonusIsPB makes no difference, as the last row shows.
    const Case cases[] = {{1, false, true, list({7})}, {1, false, false, {}}, {0, false, true, {}},
                          {1, true, true, list({7})}};
    for (const Case& c : cases) {
        GameShape shape = lotto(c.bonusCount);
        shape.BonusIsPB = c.pb;
        const PanelNumbers n =
            NumbersOfCombination(QStringLiteral("01,02,03,04,05,06"), QStringLiteral("07"), c.shown, shape);
        EXPECT_EQ(n.main, list({1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(n.bonus, c.bonus) << c.bonusCount << c.pb << c.shown;
    }
}

TEST(PanelFill, ADigitDrawKeepsItsOrderAndLandsInItsColumns)
{
    const GameShape shape = pick3();
    const PanelNumbers n = NumbersOfDraw(QStringLiteral("3,1,3"), {}, shape);
    EXPECT_EQ(n.main, list({3, 1, 3}));
    EXPECT_EQ(NumbersInfoText(n, shape), QStringLiteral("(Sum: 7), (3 odd / 0 even)"));
    TicketPanelModel board;
    setUpDigitBoard(board);
    PutNumbersOnBoard(board, n);
    EXPECT_EQ(board.PicksAsString(), QStringLiteral("3,1,3"));
    // The board holds one number per column, not a digit: 10 x column + digit, with columns
    // counted from 0, turns 3,1,3 into 3, 11 and 23. That is how the same digit can be picked in
    // two columns.
    EXPECT_EQ(board.Picks(), list({3, 11, 23}));
}

class TopListsFill : public ::testing::Test {
protected:
    void SetUp() override
    {
        hot.fill(0);
        cold.fill(0);
        empty.fill(0);
        // The lists are held as pointers, so a test can fill hot or cold after SetUp and the
        // functions still see the new values. The position decides the label and the tick index: 0
        // is hot, 2 is cold. One zeroed array serves the four positions that stay empty.
        lists = {&hot, &empty, &cold, &empty, &empty, &empty};
    }
    TopList hot{}, cold{}, empty{};
    TopLists lists{};
};

TEST_F(TopListsFill, LinesShowTheFirstTopMaxNumbersInTheGame)
{
    // The limit counts slots, not numbers found: of the first four slots the 0 is dropped, and 12
    // in the fifth does not move up to replace it.
    hot[0] = 7, hot[1] = 3, hot[2] = 0, hot[3] = 49, hot[4] = 12;   // 0: an empty slot of a 1-based game
    const QStringList lines = TopListLines(lists, 4, lotto());
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("Top Hot  : 07,03,49"));
    EXPECT_EQ(lines[1], QStringLiteral("Top Due  : "));
    EXPECT_EQ(lines[5], QStringLiteral("Top Pred : "));

    GameShape hundred = lotto();
    hundred.MaxNumber = 100;
    hot[0] = 100;
    EXPECT_EQ(TopNumbersText(hot, 2, hundred), QStringLiteral("00,03"));
}

TEST_F(TopListsFill, TickedListsReplaceOrJoinTheVariablePicks)
{
    hot[0] = 7, hot[1] = 3, hot[2] = 12;
    cold[0] = 12, cold[1] = 40, cold[2] = 1;
    const TSmallIntArray present = list({20});
    // Lists 0 and 2 give 7, 3, 12 and 12, 40, 1; the shared 12 is kept once and the result is
    // sorted. With the join flag false the present 20 is lost.
    EXPECT_EQ(TopNumbersForBoard(lists, {0, 2}, 3, false, present, lotto()), list({1, 3, 7, 12, 40}));
    EXPECT_EQ(TopNumbersForBoard(lists, {2}, 3, true, present, lotto()), list({1, 12, 20, 40}));
    EXPECT_TRUE(TopNumbersForBoard(lists, {}, 3, false, present, lotto()).IsEmpty());
}

TEST_F(TopListsFill, DigitGameTopNumbersLandInTheirDigitsColumns)
{
    // Pick 3 counted from 0: 3 is column 1's 3, 15 column 2's 5, 27 column 3's 7.
    hot[0] = 15, hot[1] = 3, hot[2] = 27, hot[3] = 15;
    EXPECT_EQ(TopNumbersText(hot, 3, pick3()), QStringLiteral("5,3,7"));
    const TSmallIntArray numbers = TopNumbersForBoard(lists, {0}, 4, false, {}, pick3());
    EXPECT_EQ(numbers, list({15, 3, 27}));   // in the order added, without the repeat
    TicketPanelModel board;
    setUpDigitBoard(board);
    board.SetVarPicks(numbers);
    EXPECT_TRUE(board.IsVariable(board.ButtonOfNumber(15)));
    EXPECT_TRUE(board.IsVariable(board.ButtonOfNumber(27)));
    // 15 and 27 must be taken as board numbers. Read by their captions 5 and 7, they would mark
    // column 1 instead.
    EXPECT_FALSE(board.IsVariable(board.ButtonOfNumber(5)));
    EXPECT_FALSE(board.IsVariable(board.ButtonOfNumber(7)));
}

TEST(TypedBoxes, TypingPutsCompleteEntriesOnTheBoard)
{
    const GameShape shape = lotto();
    TicketPanelModel board;
    setUpLottoBoard(board);
    // Six numbers of two digits and the five commas between them make 6 x 2 + 5 = 17 characters;
    // the one bonus number needs 2.
    const int max = TypedBoxMaxLength(board, TypedBox::Standard);
    EXPECT_EQ(max, 17);
    EXPECT_EQ(TypedBoxMaxLength(board, TypedBox::Variable), 2);

    struct Step {
        const char* typed;
        const char* shown;
        TSmallIntArray picks;
    };
    const Step steps[] = {
        {"0", "0", {}},                    // one character: nothing yet
        {"05", "05,", list({5})},          // two digits make a number
        {"05,1", "05,1", list({5})},       // incomplete
        {"0512", "05,12,", list({5, 12})},
        {"05 12 40", "05,12,40,", list({5, 12, 40})},
        {"", "", {}},
    };
    // The steps share one board, and each text stands for the whole content of the box. Picks are
    // therefore replaced every time: the last, empty text takes away the three numbers of the step
    // before.
    for (const Step& s : steps) {
        EXPECT_EQ(ApplyTypedBox(board, TypedBox::Standard, QString::fromLatin1(s.typed), max, shape),
                  QString::fromLatin1(s.shown))
            << s.typed;
        EXPECT_EQ(board.Picks(), s.picks) << s.typed;
    }
    // A full box takes no comma after it.
    EXPECT_EQ(ApplyTypedBox(board, TypedBox::Standard, QStringLiteral("010203040506"), max, shape),
              QStringLiteral("01,02,03,04,05,06"));
}

TEST(TypedBoxes, NumbersAlreadyInTheOtherListAreAllDropped)
{
    const GameShape shape = lotto();
    TicketPanelModel board;
    setUpLottoBoard(board);
    board.SetAcceptExtra(false);
    board.SetAcceptVariable(true);
    board.SetVarPicks(list({5, 9}));
    const int max = TypedBoxMaxLength(board, TypedBox::Standard);
    // Pasted at once: every number that is already variable goes, not only the last.
    EXPECT_EQ(ApplyTypedBox(board, TypedBox::Standard, QStringLiteral("05,07,09,"), max, shape),
              QStringLiteral("07,"));
    EXPECT_EQ(board.Picks(), list({7}));
    EXPECT_EQ(board.VarPicks(), list({5, 9}));
    // And the other way round.
    EXPECT_EQ(ApplyTypedBox(board, TypedBox::Variable, QStringLiteral("07,11,"), TypedBoxMaxLength(board, TypedBox::Variable),
                            shape),
              QStringLiteral("11,"));
    // The box text replaces the whole list: 7 is dropped as a standard pick, and 5 and 9 go
    // because the text does not have them.
    EXPECT_EQ(board.VarPicks(), list({11}));

    // A board that allows a number in both lists keeps it.
    TicketPanelModel both;
    setUpLottoBoard(both, true);
    both.SetVarPicks(list({5}));
    EXPECT_EQ(ApplyTypedBox(both, TypedBox::Standard, QStringLiteral("05,07,"), 17, shape), QStringLiteral("05,07,"));
}

TEST(TypedBoxes, EmptyingABoxClearsOnlyItsOwnList)
{
    const GameShape shape = lotto();
    TicketPanelModel board;
    setUpLottoBoard(board);
    board.SetPicks(list({1, 2}));
    board.SetVarPicks(list({9}));
    // The empty text must count as a change and not as an entry still being typed, or the old
    // picks would stay.
    EXPECT_EQ(ApplyTypedBox(board, TypedBox::Standard, QString(), 17, shape), QString());
    EXPECT_TRUE(board.Picks().IsEmpty());
    EXPECT_EQ(board.VarPicks(), list({9}));
    EXPECT_EQ(ApplyTypedBox(board, TypedBox::Variable, QString(), 2, shape), QString());
    EXPECT_TRUE(board.VarPicks().IsEmpty());
}

TEST(TypedBoxes, KeysTheBoxesTake)
{
    struct Case {
        TypedKey key;
        char character;
        const char* text;
        int max;
        bool pass;
        bool beep;
        // Set when the text ends in a comma: ApplyTypedBox puts a comma after a complete number,
        // so a Backspace that took only the comma would get it back and never reach the digits.
        bool dropComma;
    };
    // A refused letter or space is silent; the beep is for a digit that finds the box full, as
    // with the 17 characters of six numbers. Backspace still passes at that length, or a full box
    // could not be corrected.
    const Case cases[] = {
        {TypedKey::Character, '7', "05,", 17, true, false, false},
        {TypedKey::Character, ',', "05", 17, true, false, false},
        {TypedKey::Character, 'a', "05", 17, false, false, false},
        {TypedKey::Character, ' ', "05", 17, false, false, false},
        {TypedKey::Character, '7', "01,02,03,04,05,06", 17, false, true, false},
        {TypedKey::Backspace, 0, "05,12,", 17, true, false, true},
        {TypedKey::Backspace, 0, "05,12", 17, true, false, false},
        {TypedKey::Backspace, 0, "01,02,03,04,05,06", 17, true, false, false},
        {TypedKey::Paste, 0, "05", 17, true, false, false},
        {TypedKey::Copy, 0, "05", 17, true, false, false},
        {TypedKey::Enter, 0, "05", 17, true, false, false},
        {TypedKey::Other, 0, "05", 17, false, false, false},
    };
    for (const Case& c : cases) {
        const TypedKeyVerdict v = TypedBoxKey(c.key, QChar::fromLatin1(c.character), QString::fromLatin1(c.text), c.max);
        EXPECT_EQ(v.pass, c.pass) << int(c.key) << " '" << c.character << "' " << c.text;
        EXPECT_EQ(v.beep, c.beep) << int(c.key) << " '" << c.character << "' " << c.text;
        EXPECT_EQ(v.dropTrailingComma, c.dropComma) << int(c.key) << " " << c.text;
    }
}

}
