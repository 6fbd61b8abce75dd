/*
 * Drives the group range dialog with key presses and clicks and checks the result in the grid, in
 * the stored settings and in the globals behind them. Showing the dialog loads the current values;
 * type() edits a cell and leaveGrid() moves the focus away, which is when gaps between groups are
 * closed. OK checks the ranges, stores them and signals a change, while Cancel drops the edits.
 * Stored lists and GroupMinList begin with "-", so group 1 is at index 1 there but at index 0 in
 * minima() and maxima().
 */
#include "../AnalysisFixtures.h"
#include "ScriptedPrompt.h"
#include "UiChecks.h"
#include "analysis/ui/FrmGrpOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace AnalysisFixtures;

namespace {
class GroupOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        openGame(lotto649());
        // Set after openGame(), so each test starts from five groups without overlap whatever the
        // previous one left behind.
        GroupCount = 5;
        AllowGroupOverlap = false;
    }

    void open(TFrmGrpOptions& dlg)
    {
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }

    // Types into a cell through its editor, then leaves the grid for the OK button.
    static void type(TFrmGrpOptions& dlg, int row, int col, const QString& keys)
    {
        QTableWidget* grid = dlg.sgrdGroups;
        grid->setFocus();
        grid->setCurrentCell(row, col);
        // The line edit exists only while the cell is being edited, so editing has to start before
        // indexWidget() can find it.
        grid->editItem(grid->item(row, col));
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        ASSERT_NE(editor, nullptr);
        // With the old text selected, the keys replace it instead of adding to it.
        editor->selectAll();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();   // the editor hands its text over through a queued call
    }

    static void leaveGrid(TFrmGrpOptions& dlg)
    {
        // Only the focus moves to Cancel; the button is not pressed, so the edits are kept.
        dlg.btnCancel->setFocus();
        QApplication::processEvents();
    }

    ScriptedPrompt prompt;
};

QStringList storedList(const char* ident)
{
    return RegSettings().ReadString(GameSection(CurrentGame.GameName), QString::fromLatin1(ident), {}).split(',');
}
}

TEST_F(GroupOptionsTest, ShowsTheDefaultsAndClosesGapsWhenTheGridIsLeft)
{
    TFrmGrpOptions dlg;
    open(dlg);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Select Range for Groups"));
    EXPECT_EQ(dlg.lblName->text(), QStringLiteral("Test Game"));
    EXPECT_EQ(dlg.spedNoGroups->maximum(), 10);
    EXPECT_EQ(dlg.spedNoGroups->value(), 5);
    EXPECT_EQ(dlg.minima(), (QStringList{"1", "11", "21", "31", "41"}));
    EXPECT_EQ(dlg.maxima(), (QStringList{"10", "20", "30", "40", "49"}));
    // Both ends count: 41 to 49 is 49 - 41 + 1 = 9 numbers.
    EXPECT_EQ(dlg.sgrdGroups->item(4, 0)->text(), QStringLiteral("Group 5 : (range=9)"));
    EXPECT_FALSE(dlg.btnAutofill->isEnabled());

    // A letter has no effect; digits do, and the row's label follows.
    type(dlg, 0, 2, QStringLiteral("1x5"));
    EXPECT_EQ(dlg.maxima()[0], QStringLiteral("15"));
    EXPECT_EQ(dlg.sgrdGroups->item(0, 0)->text(), QStringLiteral("Group 1 : (range=15)"));
    // Leaving the grid: group 2 starts one past 15 (never on 15 itself).
    leaveGrid(dlg);
    // Group 1 now ends at 15, so the start of group 2 moves from 11 to 16 and 16 to 20 leaves it
    // five numbers. The later groups already follow on and stay put.
    EXPECT_EQ(dlg.minima(), (QStringList{"1", "16", "21", "31", "41"}));
    EXPECT_EQ(dlg.sgrdGroups->item(1, 0)->text(), QStringLiteral("Group 2 : (range=5)"));

    QSignalSpy changed(&dlg, &TFrmGrpOptions::groupsChanged);
    dlg.btnOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(storedList("GroupSetupMin"), (QStringList{"-", "1", "16", "21", "31", "41"}));
    EXPECT_EQ(storedList("GroupSetupMax"), (QStringList{"-", "15", "20", "30", "40", "49"}));
    EXPECT_EQ(GroupMinList, (QStringList{"-", "1", "16", "21", "31", "41"}));

    // Shown again and left as it is: nothing to refresh.
    open(dlg);
    EXPECT_EQ(dlg.minima()[1], QStringLiteral("16"));
    dlg.btnOK->click();
    // The count is still 1 from the first OK, as an unchanged dialog closes without emitting
    // groupsChanged.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GroupOptionsTest, OverlapsStayAsTypedAndBadGroupsAreRefused)
{
    TFrmGrpOptions dlg;
    QSignalSpy changed(&dlg, &TFrmGrpOptions::groupsChanged);
    open(dlg);
    dlg.cbxAllowOverlap->click();
    type(dlg, 1, 1, QStringLiteral("5"));    // group 2: 5 - 20, over group 1
    leaveGrid(dlg);
    EXPECT_EQ(dlg.minima()[1], QStringLiteral("5"));

    // The end 12 lies below the start 21. OK must name the group, stay open and store nothing, not
    // even the valid change to group 2.
    type(dlg, 2, 2, QStringLiteral("12"));   // group 3: 21 - 12
    dlg.btnOK->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("Group 3")));
    EXPECT_FALSE(RegSettings().ValueExists(GameSection(CurrentGame.GameName), QStringLiteral("GroupSetupMin")));

    // 21 to 33 now runs into group 4, which starts at 31; this is accepted because overlap is
    // ticked.
    type(dlg, 2, 2, QStringLiteral("33"));
    dlg.btnOK->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(storedList("GroupSetupMin"), (QStringList{"-", "1", "5", "21", "31", "41"}));
    EXPECT_EQ(storedList("GroupSetupMax"), (QStringList{"-", "10", "20", "33", "40", "49"}));
    EXPECT_TRUE(RegSettings().ReadBool(GameSection(CurrentGame.GameName), QStringLiteral("AllowOverlap"), false));
    EXPECT_TRUE(AllowGroupOverlap);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GroupOptionsTest, AdjustRangeAndCancel)
{
    TFrmGrpOptions dlg;
    open(dlg);
    dlg.spedNoGroups->setValue(7);
    EXPECT_EQ(dlg.sgrdGroups->rowCount(), 7);
    EXPECT_TRUE(dlg.btnAutofill->isEnabled());
    dlg.btnAutofill->click();
    // 49 numbers over seven groups make seven each, so the starts are 1, 8, 15 and so on to 43,
    // and the last group ends at 49.
    EXPECT_EQ(dlg.minima(), (QStringList{"1", "8", "15", "22", "29", "36", "43"}));
    EXPECT_EQ(dlg.maxima().last(), QStringLiteral("49"));
    EXPECT_FALSE(dlg.btnAutofill->isEnabled());

    // With "Auto-Adjust Range" the ranges follow the count at once.
    dlg.cbxAutofill->click();
    dlg.spedNoGroups->setValue(2);
    // 49 does not divide by two: the first group takes 24 numbers, 1 to 24, and the second the
    // remaining 25.
    EXPECT_EQ(dlg.minima(), (QStringList{"1", "25"}));

    dlg.btnCancel->click();
    EXPECT_FALSE(RegSettings().ValueExists(GameSection(CurrentGame.GameName), QStringLiteral("GroupSetupMin")));
    EXPECT_EQ(GroupCount, 5);
    EXPECT_EQ(GroupMinList, (QStringList{"-", "1", "11", "21", "31", "41"}));
    // Shown again: what was stored, not what was edited.
    open(dlg);
    EXPECT_EQ(dlg.spedNoGroups->value(), 5);
    EXPECT_EQ(dlg.maxima()[0], QStringLiteral("10"));
}

TEST_F(GroupOptionsTest, SmallAndDigitGamesLimitTheCount)
{
    openGame({1, 10, 3, 3, 0, false, false, false});
    GroupCount = 5;
    TFrmGrpOptions small;
    open(small);
    // The range 1 to 10 holds ten numbers, and 10 / 2 = 5.
    EXPECT_EQ(small.spedNoGroups->maximum(), 5);   // each group needs two numbers on average
    EXPECT_TRUE(small.spedNoGroups->isEnabled());
    small.hide();

    openGame({0, 29, 3, 3, 0, false, true, false});
    GroupCount = 3;
    TFrmGrpOptions pick3;
    open(pick3);
    EXPECT_FALSE(pick3.spedNoGroups->isEnabled());
    // 0 to 29 is thirty numbers, ten to a group. The count is fixed for this game, so the spin box
    // is disabled.
    EXPECT_EQ(pick3.minima(), (QStringList{"0", "10", "20"}));
    ui_checks::expectReadable(pick3);
}

TEST_F(GroupOptionsTest, Screenshot)
{
    TFrmGrpOptions dlg;
    open(dlg);
    ui_checks::expectReadable(dlg);
    ui_checks::save(dlg, QStringLiteral("analysis-group-options.png"));
}
