/*
 * Checks the ways numbers reach a board from outside it: a row of a table, two edit boxes the user
 * types into, and a dialog of top number lists. In each case the result is read back from the
 * board as text, regular and variable picks apart. The edit boxes work in both directions, so one
 * test makes sure that text written by the program is not taken for typing. The dialog is modal
 * and is operated from a timer while the call that opened it waits.
 */
#include "panels/ui/BoardFill.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TopNumbersDlg.h"

#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

GameShape lotto()
{
    GameShape s;
    s.GameName = QStringLiteral("Lotto 6");
    s.Selection = 6;
    s.NumsDrawn = 6;
    s.MinValue = 1;
    s.MaxNumber = 49;
    s.Bonus = 1;
    return s;
}

// The range, the pick count and the single extra number match lotto(), so the typed boxes and the
// board work to the same limits.
void setUpBoard(TTicketPanel& board)
{
    board.SetFields(49);
    board.SetMaxSelected(6);
    board.SetAcceptExtra(true);
    board.SetAcceptExtraNumber(1);
}

TEST(BoardFill, ARowGoesOnTheBoardWithOneClickNotice)
{
    TTicketPanel board;
    setUpBoard(board);
    // The spy starts after the set-up, so it counts the notice of the fill alone. Two lists are
    // written, yet one notice is expected.
    QSignalSpy clicks(&board, &TTicketPanel::OnClick);
    PutNumbersOnPanel(board, PanelNumbers{TSmallIntArray{3, 11, 25}, TSmallIntArray{7}});
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(board.PicksAsString(), QStringLiteral("03,11,25"));
    EXPECT_EQ(board.VarPicksAsString(), QStringLiteral("07"));
}

class TypedBoxWidgets : public ::testing::Test {
protected:
    // Done here and not in a constructor, because ASSERT_TRUE returns from the function it is in
    // and a constructor does not allow that.
    void SetUp() override
    {
        setUpBoard(board);
        boxes.setShape(lotto());
        for (QLineEdit* e : {&standard, &variable}) {
            e->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
        }
    }
    ScriptedPrompt prompt;
    TTicketPanel board;
    QLineEdit standard, variable;
    // Declared last because it is given the addresses of the board and both boxes: they exist
    // before it and outlive it.
    TypedNumberBoxes boxes{&board, &standard, &variable};
};

TEST_F(TypedBoxWidgets, TypingFillsTheBoardAndOnlyNumbersGetIn)
{
    QTest::keyClicks(&standard, QStringLiteral("05a12"));
    // The letter is dropped without a beep, and a comma follows each second digit, so the user
    // types digits only.
    EXPECT_EQ(standard.text(), QStringLiteral("05,12,"));
    EXPECT_EQ(board.PicksAsString(), QStringLiteral("05,12"));
    // Backspace after the comma takes the comma and the digit before it.
    QTest::keyClick(&standard, Qt::Key_Backspace);
    EXPECT_EQ(standard.text(), QStringLiteral("05,1"));
    EXPECT_EQ(prompt.beeps(), 0);

    // The bonus box of a board with one extra number is full after two digits: a third beeps.
    QTest::keyClicks(&variable, QStringLiteral("07"));
    EXPECT_EQ(board.VarPicksAsString(), QStringLiteral("07"));
    QTest::keyClicks(&variable, QStringLiteral("8"));
    EXPECT_EQ(variable.text(), QStringLiteral("07"));
    EXPECT_EQ(prompt.beeps(), 1);

    // The program's own text (the board shown after a click) does not go back onto the board.
    board.ClearPicks();
    boxes.showBoard();
    EXPECT_TRUE(standard.text().isEmpty());
    EXPECT_TRUE(board.Picks().IsEmpty());
}

TEST(TopNumbersDialog, TickedListsBecomeTheVariablePicks)
{
    TopList hot{}, cold{}, none{};
    hot[0] = 7, hot[1] = 3;
    cold[0] = 40, cold[1] = 3;
    const TopLists lists = {&hot, &none, &cold, &none, &none, &none};
    TTicketPanel board;
    board.SetFields(49);
    board.SetAcceptVariable(true);
    board.SetVarPicks(TSmallIntArray{20});

    // Queued before the dialog opens, because the call below does not return until the dialog
    // closes. The timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TDlgGetTopNums*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->lines()->count(), 6);
        EXPECT_EQ(dialog->lines()->item(0)->text(), QStringLiteral("Top Hot  : 07,03"));
        EXPECT_EQ(dialog->lines()->item(2)->text(), QStringLiteral("Top Cold : 40,03"));
        dialog->allButton()->click();
        EXPECT_EQ(dialog->tickedLines().size(), 6u);
        // Takes back the six ticks just made, so that only the two lists ticked next count.
        dialog->clearButton()->click();
        dialog->lines()->item(0)->setCheckState(Qt::Checked);
        dialog->lines()->item(2)->setCheckState(Qt::Checked);
        dialog->accept();
    });
    ASSERT_TRUE(TopNumbersToPanel(nullptr, board, lists, 2, lotto()));
    // The lists 7, 3 and 40, 3 merge in ascending order with the shared 3 kept once. The board's
    // earlier 20 is replaced.
    EXPECT_EQ(board.VarPicksAsString(), QStringLiteral("03,07,40"));

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TDlgGetTopNums*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->ckAddNumbers()->setChecked(true);
        dialog->lines()->item(0)->setCheckState(Qt::Checked);
        dialog->accept();
    });
    // The first run overwrote the 20, so it is put back to show that ckAddNumbers keeps it.
    board.SetVarPicks(TSmallIntArray{20});
    ASSERT_TRUE(TopNumbersToPanel(nullptr, board, lists, 2, lotto()));
    EXPECT_EQ(board.VarPicksAsString(), QStringLiteral("03,07,20"));
}

}
