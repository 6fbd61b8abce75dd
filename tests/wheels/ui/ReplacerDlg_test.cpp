// The "Number Replacement" dialog over a combination table, driven offscreen.
#include "../HitsFixture.h"
#include "ModalDialogs.h"
#include "ScriptedPrompt.h"
#include "UiChecks.h"
#include "common/NumbersText.h"
#include "data/table/Table.h"
#include "wheels/NumberReplacement.h"
#include "wheels/ui/ReplacerDlg.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace hits_test;

namespace {

// Drives the replacement dialog the way a user would: rows go into a combination table, a dialog
// is built over it, replacements are typed into grid cells, and OK or Cancel is clicked. The tests
// then compare the cells, the dialog result and the table's columns. The table is prepared in
// SetUp and filled before the dialog is built, because the grid lists the numbers found in it.
// Most edits go through type(), which runs the timer's handler directly instead of waiting.
class ReplacerDlg : public ModuleTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because table() dereferences module. A failed preparation is
        // fatal here, so the test body is then skipped.
        ModuleTest::SetUp();
        ASSERT_TRUE(module->PrepareCombTable(table()));
    }
    Table& table() { return *module->TblAbbr; }
    static int rowOf(QTableWidget* grid, int number)
    {
        // Column 0 holds the number without a leading zero, so 9 matches "9" and not "09".
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->text() == QString::number(number))
                return r;
        // The failure is not fatal: the caller carries on with row 0, so later mismatches in the
        // same test may only be a consequence of this one.
        ADD_FAILURE() << "no row for " << number;
        return 0;
    }
    static QString replacement(QTableWidget* grid, int number) { return grid->item(rowOf(grid, number), 2)->text(); }
    // Typed into the cell: the check comes after the delay (run here at once).
    static void type(TfrmReplacer& dialog, QTableWidget* grid, int number, const QString& text)
    {
        // Setting the text must itself start the timer. That is checked before the handler is
        // called by hand, or an edit the dialog missed would still pass.
        grid->item(rowOf(grid, number), 2)->setText(text);
        EXPECT_TRUE(dialog.Timer1()->isActive());
        dialog.Timer1Timer();
    }
    static QPushButton* okButton(TfrmReplacer& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("OKBtn")); }
};

TEST_F(ReplacerDlg, ListsEveryNumberWithItsFrequencyAndChecksTypedReplacementsAfterTheDelay)
{
    // The distinct numbers are 1, 2, 3 and 9, hence four rows. 2 is in both combinations, so row 1
    // shows "(2)", and its replacement starts as the number itself.
    fill(table(), {QStringLiteral("01,02,03"), QStringLiteral("02,03,09")});
    TfrmReplacer dialog(table(), shape, true);
    dialog.show();
    QTableWidget* grid = dialog.SGridReplacer();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Number Replacement"));
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("2"));
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("(2)"));
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("2"));
    EXPECT_FALSE(dialog.pnlReplacer2()->isVisible());

    // 60 in a 49-number game becomes 49 half a second later.
    grid->item(rowOf(grid, 9), 2)->setText(QStringLiteral("60"));
    // The raw text is still there because no events have run since the edit. The wait that follows
    // lets the real timer fire.
    EXPECT_EQ(replacement(grid, 9), QStringLiteral("60"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return replacement(grid, 9) == QStringLiteral("49"); }, 2000));

    // One replacement for two numbers: the first one's cell is emptied.
    type(dialog, grid, 1, QStringLiteral("30"));
    type(dialog, grid, 2, QStringLiteral("30"));
    EXPECT_EQ(replacement(grid, 1), QString());
    EXPECT_EQ(replacement(grid, 2), QStringLiteral("30"));
}

TEST_F(ReplacerDlg, SwappingTwoNumbersRewritesTheRowsInPlace)
{
    fill(table(), {QStringLiteral("01,02,03")});
    TfrmReplacer dialog(table(), shape, true);
    dialog.show();
    QTableWidget* grid = dialog.SGridReplacer();
    // 3 starts as its own replacement, so giving 3 to 1 empties the cell of 3 until it gets a new
    // value.
    type(dialog, grid, 1, QStringLiteral("3"));
    EXPECT_EQ(replacement(grid, 3), QString());
    type(dialog, grid, 3, QStringLiteral("1"));
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Both replacements apply at once and positions are kept. One after the other, 01,02,03 would
    // become 03,02,03 and then 01,02,01.
    EXPECT_EQ(column(table(), "COMBS"), QStringList{QStringLiteral("03,02,01")});
}

TEST_F(ReplacerDlg, AReplacementByAnUnusedNumberRewritesEveryRowAndTheBoard)
{
    fill(table(), {QStringLiteral("01,05,09"), QStringLiteral("05,06,08"), QStringLiteral("02,03,04")});
    TSmallIntArray standard = sorted({1, 5});
    TSmallIntArray variable = sorted({5, 6, 8, 9});
    // ReplaceNumbers opens the dialog itself and returns after it closes, so the answer has to be
    // in place before the call.
    auto* answer = new test_support::ModalAnswer<TfrmReplacer>([&](TfrmReplacer& dialog) {
        type(dialog, dialog.SGridReplacer(), 5, QStringLiteral("7"));
        QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    });
    answer->deleteWhenDone();
    EXPECT_TRUE(ReplaceNumbers(nullptr, table(), shape, standard, variable, true));
    EXPECT_EQ(column(table(), "COMBS"),
              (QStringList{QStringLiteral("01,07,09"), QStringLiteral("07,06,08"), QStringLiteral("02,03,04")}));
    EXPECT_EQ(NumbersToText(standard), QStringLiteral("01,07"));
    // The board lists come back in ascending order, with 7 after 6, while the table row keeps 07
    // in the place 05 had.
    EXPECT_EQ(NumbersToText(variable), QStringLiteral("06,07,08,09"));
}

TEST_F(ReplacerDlg, AReplacementThatWouldRepeatANumberInARowIsRefused)
{
    fill(table(), {QStringLiteral("04,05,06"), QStringLiteral("01,02,03")});
    // Saving first clears the changed state, so the later check can show that the refused
    // replacement left the table alone.
    table().SaveToFile();
    TSmallIntArray standard = sorted({1});
    TSmallIntArray variable = sorted({2, 3});
    TfrmReplacer dialog(table(), shape, true);
    dialog.setPanelNumbers(&standard, &variable);
    dialog.show();
    QTableWidget* grid = dialog.SGridReplacer();
    type(dialog, grid, 1, QStringLiteral("2"));
    EXPECT_EQ(replacement(grid, 2), QString());   // 2 is kept
    ScriptedPrompt prompt;
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    // A refusal keeps the dialog open. Row 1 has neither number, but 1 to 2 would turn row 2 into
    // 02,02,03; the message counts rows from 1.
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("Row 2 (01,02,03) would hold a number twice")));
    EXPECT_EQ(column(table(), "COMBS"), (QStringList{QStringLiteral("04,05,06"), QStringLiteral("01,02,03")}));
    EXPECT_FALSE(table().ChangedSinceSave());
    EXPECT_EQ(NumbersToText(standard), QStringLiteral("01"));
    // Cancel changes nothing either.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn")), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(column(table(), "COMBS")[1], QStringLiteral("01,02,03"));
}

TEST_F(ReplacerDlg, TheBonusGridKeepsToTheBonusRangeAndRewritesB)
{
    switchGame(Kind::Powerball);
    fill(table(), {QStringLiteral("01,02,03,04,05"), QStringLiteral("06,07,08,09,10")},
         {QStringLiteral("05"), QStringLiteral("12")});
    TfrmReplacer dialog(table(), shape, true);
    dialog.show();
    ASSERT_TRUE(dialog.pnlReplacer2()->isVisible());
    QTableWidget* bonus = dialog.SGridReplacer2();
    ASSERT_EQ(bonus->rowCount(), 2);
    EXPECT_EQ(bonus->item(1, 1)->text(), QStringLiteral("(1)"));
    // 40 is above the bonus range and is lowered to 26, its upper end, although the numbers grid
    // accepts 69 further down.
    type(dialog, bonus, 12, QStringLiteral("40"));
    EXPECT_EQ(replacement(bonus, 12), QStringLiteral("26"));
    // The numbers grid is not touched by a bonus edit.
    EXPECT_EQ(replacement(dialog.SGridReplacer(), 2), QStringLiteral("2"));
    type(dialog, dialog.SGridReplacer(), 1, QStringLiteral("69"));
    ui_checks::checkAndShoot(dialog, QStringLiteral("number-replacement-powerball"));
    QTest::mouseClick(okButton(dialog), Qt::LeftButton);
    EXPECT_EQ(column(table(), "B"), (QStringList{QStringLiteral("05"), QStringLiteral("26")}));
    EXPECT_EQ(column(table(), "COMBS")[0], QStringLiteral("69,02,03,04,05"));
}

TEST_F(ReplacerDlg, LooksRightWithManyNumbers)
{
    QStringList rows;
    // The rows run from 1-6 to 40-45, so the grid gets 45 numbers. The remainder would keep the
    // highest at 49 if more rows were added.
    for (int r = 0; r < 40; ++r)
        rows << QString::asprintf("%.2d,%.2d,%.2d,%.2d,%.2d,%.2d", r % 44 + 1, r % 44 + 2, r % 44 + 3, r % 44 + 4,
                                  r % 44 + 5, r % 44 + 6);
    fill(table(), rows);
    TfrmReplacer dialog(table(), shape, true);
    ui_checks::checkAndShoot(dialog, QStringLiteral("number-replacement"));
}

}   // namespace
