/*
 * Drives the form that makes or edits a game with key strokes and mouse clicks, then checks its
 * widgets, the definition it yields and what lands in the parameters table, the draw files and the
 * settings. Given only a caption the form makes a new game; given a game name or draw file path as
 * well, it edits that game. The fixture sets up the folder and the parameters table before each
 * test and lends both tables to the form. A question the form will ask has to be queued in the
 * ScriptedPrompt before the click that raises it.
 */
#include "../GamesFixture.h"
#include "DialogTestSupport.h"
#include "ScriptedPrompt.h"

#include "common/DrawWording.h"
#include "common/ui/ElidedLabel.h"
#include "data/SettingsSections.h"
#include "data/ui/NewGameForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>

using namespace gamesfixture;
using namespace dialogtest;

namespace {
class NewGameFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder comes first: the parameters file named below lives in it, and the index is
        // made for that file.
        resetFolder();
        DrawWordSuffix = QStringLiteral("ing");
        params.SetFileName(GameParamsFile());
        EnsureGameNameIndex(params);
    }

    // Types into a spin box as a user does: select all, type, leave with Tab.
    static void type(QSpinBox* s, const QString& text)
    {
        // With all the text selected, the first key replaces the old value instead of adding
        // digits to it.
        s->setFocus();
        s->selectAll();
        QTest::keyClicks(s, text);
        // Leaving the box ends the edit. The tests look at corrected values and at the fields that
        // follow only after this step.
        QTest::keyClick(s, Qt::Key_Tab);
    }

    // Only a widget in the active window has the keyboard focus. Without the wait, setFocus() and
    // the Tab in type() might not end an edit.
    static void showActive(QWidget& w)
    {
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // Sends real keys instead of calling setText(), so the form's own key handling runs. Delete on
    // the selection clears the name shown at the start, such as "No Game Selected".
    static void setName(TNewGameForm& f, const QString& name)
    {
        f.NameEdit->selectAll();
        QTest::keyClick(f.NameEdit, Qt::Key_Delete);
        QTest::keyClicks(f.NameEdit, name);
    }

    // Fills just three fields of the global CurrentGame. It adds no row to the table, so a test
    // that needs the game stored calls addGame() as well.
    void openGame(const QString& name, int maxNumber)
    {
        CurrentGame.GameLoaded = true;
        CurrentGame.GameName = name;
        CurrentGame.MaxNumber = maxNumber;
    }

    Table params;
    Table draws;
};
}   // namespace

TEST_F(NewGameFormTest, NewGameThroughTheControls)
{
    ScriptedPrompt prompt;
    TNewGameForm f(params, draws, QStringLiteral("New1"));
    showActive(f);
    // The caption "New1" is shown as "New Game", whereas "Update Game" in the properties test
    // appears as it was passed.
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Dravik Ternis - New Game"));
    EXPECT_EQ(f.mode(), GameDialogMode::New);
    // Without an open game the defaults stand.
    EXPECT_EQ(f.NameEdit->text(), QStringLiteral("No Game Selected"));
    const GameDefinition d = f.definition();
    // The defaults agree with each other: 5 columns of 10 rows give 50 places for the numbers 1 to
    // 46.
    EXPECT_EQ(d.maxNumber, 46);
    EXPECT_EQ(d.minValue, 1);
    EXPECT_EQ(d.selection, 6);
    EXPECT_EQ(d.numsDrawn, 6);
    EXPECT_EQ(d.bonus, 0);
    EXPECT_EQ(d.panels, 5);
    EXPECT_EQ(d.ticketRows, 1);
    EXPECT_EQ(d.panelCols, 5);
    EXPECT_EQ(d.panelRows, 10);
    EXPECT_EQ(d.drawsPerDay, 1);
    EXPECT_TRUE(d.drawDays.isEmpty());

    setName(f, QStringLiteral("lotto test"));
    for (int day : {1, 3, 6})   // Monday, Wednesday, Saturday
        QTest::mouseClick(f.CkBDays[size_t(day)], Qt::LeftButton);
    type(f.BonusMEdit, QStringLiteral("1"));
    EXPECT_TRUE(f.cboxBNSType->isVisible());
    // 49 still fits the default 10 x 5 panel, so OK has no geometry to refuse.
    type(f.FieldsMEdit, QStringLiteral("49"));

    QTest::mouseClick(f.OKButton, Qt::LeftButton);
    EXPECT_TRUE(prompt.messages().empty()) << prompt.messageTexts().join('\n').toStdString();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.DrawFileCreated);
    EXPECT_EQ(f.storedName(), QStringLiteral("Lotto Test"));
    // The table keeps the name in capitals, while storedName() and the draw file capitalise each
    // word.
    EXPECT_EQ(storedField(QStringLiteral("LOTTO TEST"), QStringLiteral("GAMENAME")), QStringLiteral("LOTTO TEST"));
    // Days are stored as the box index plus one: boxes 1, 3 and 6 become 2, 4 and 7.
    EXPECT_EQ(storedField(QStringLiteral("LOTTO TEST"), QStringLiteral("DRAWDATE")), QStringLiteral("2,4,7"));
    EXPECT_EQ(storedField(QStringLiteral("LOTTO TEST"), QStringLiteral("MAXNUMBER")), QStringLiteral("49"));
    EXPECT_EQ(storedField(QStringLiteral("LOTTO TEST"), QStringLiteral("BONUS")), QStringLiteral("1"));
    EXPECT_EQ(drawFiles(), QStringList{QStringLiteral("Lotto Test.cds")});
    // The numbers drawn stayed at the default 6 and one bonus was typed, so the new draw file has
    // to fit 6 and 1.
    EXPECT_TRUE(DrawFileFits(DrawFilePath(QStringLiteral("Lotto Test")), 6, 1, false));
}

TEST_F(NewGameFormTest, RefusalsKeepTheDialogOpen)
{
    // The text is only the start of the message, as it is compared with startsWith().
    struct Case {
        const char* what;
        QString name;
        int panelRows;
        bool days;
        MsgKind kind;
        QString text;
    };
    // Each case breaks one rule and keeps the others, so exactly one message is due. Nine rows of
    // the default 5 columns give 45 places, one short of 46.
    const Case cases[] = {
        {"no name", "  ", 10, true, MsgKind::Plain, "You must give a Name to the Game !"},
        {"a comma", "Lotto, the game", 10, true, MsgKind::Error, "Please, remove (,) and enter only alphanumeric"},
        {"the program's own section", "settings", 10, true, MsgKind::Error,
         "The name settings is reserved by the program. Please choose another name."},
        {"nine rows for 46 numbers", "Lotto", 9, true, MsgKind::Error, "Incorrect Rows, Columns or MaxNumbers  !"},
        {"no draw days", "Lotto", 10, false, MsgKind::Warning, "You must enter the drawing date(s) !"},
    };
    for (const Case& c : cases) {
        // A new prompt and form for each case let the message and beep counts start afresh.
        ScriptedPrompt prompt;
        TNewGameForm f(params, draws, QStringLiteral("New1"));
        showActive(f);
        setName(f, c.name);
        {
            // With signals on, the form would answer nine rows with 6 columns (9 x 6 = 54), and
            // the geometry would no longer be wrong.
            const QSignalBlocker quiet(f.PanelRowMEdit);   // keep the columns as they are
            f.PanelRowMEdit->setValue(c.panelRows);
        }
        if (c.days)
            f.CkBoxDaily->setChecked(true);
        QTest::mouseClick(f.OKButton, Qt::LeftButton);
        // Stops the test here when there is no message, because the next lines read messages()[0].
        ASSERT_EQ(prompt.messages().size(), 1u) << c.what;
        EXPECT_EQ(prompt.messages()[0].kind, c.kind) << c.what;
        EXPECT_TRUE(prompt.messages()[0].text.startsWith(c.text)) << c.what;
        EXPECT_GE(prompt.beeps(), 1) << c.what;
        EXPECT_TRUE(f.isVisible()) << c.what;
        // A refusal has to come before anything is written to the table.
        EXPECT_EQ(storedGameCount(), 0) << c.what;
    }
}

TEST_F(NewGameFormTest, GeometryFollowsTheHighestNumber)
{
    TNewGameForm f(params, draws, QStringLiteral("New1"));
    showActive(f);
    type(f.FieldsMEdit, QStringLiteral("49"));
    EXPECT_EQ(f.PanelColMEdit->value(), 5);   // 10 rows hold 49 in 5 columns
    // The field edited last rules the other one: 7 rows need 7 columns for 49 numbers.
    type(f.PanelRowMEdit, QStringLiteral("7"));
    EXPECT_EQ(f.PanelColMEdit->value(), 7);
    type(f.PanelColMEdit, QStringLiteral("9"));
    // 49 numbers in 9 columns fill 5 rows and part of a sixth, so the rows are rounded up to 6.
    EXPECT_EQ(f.PanelRowMEdit->value(), 6);
    EXPECT_TRUE(PanelGeometryFits(49, 1, f.PanelRowMEdit->value(), f.PanelColMEdit->value()));
    // Numbers selected and drawn cannot pass the highest number.
    type(f.FieldsMEdit, QStringLiteral("5"));
    // Both counts stood at 6, so lowering the highest number to 5 has to pull them down along with
    // their limits.
    EXPECT_EQ(f.SelectMEdit->maximum(), 5);
    EXPECT_EQ(f.NumDrawnMEdit->maximum(), 5);
    EXPECT_LE(f.NumDrawnMEdit->value(), 5);

    // 101 typed becomes 100 when the edit is left; "0" cannot be the lowest number then.
    f.rdoZero->setChecked(true);
    // Zero was chosen first so that the forced change to One can be seen.
    type(f.FieldsMEdit, QStringLiteral("101"));
    EXPECT_EQ(f.FieldsMEdit->value(), 100);
    EXPECT_FALSE(f.rdoZero->isEnabled());
    EXPECT_TRUE(f.rdoOne->isChecked());
    type(f.FieldsMEdit, QStringLiteral("99"));
    // At 99 the choice of zero is offered again. Which button is checked by then is not tested.
    EXPECT_TRUE(f.rdoZero->isEnabled());
    // The Powerball's own highest value rules its own "0".
    type(f.edPBMaxVal, QStringLiteral("100"));
    // The main highest number is 99 here and the Powerball's is 100, which shows that each looks
    // at its own value.
    EXPECT_FALSE(f.rdoPBZero->isEnabled());
    EXPECT_TRUE(f.rdoZero->isEnabled());
}

TEST_F(NewGameFormTest, DigitGameBox)
{
    TNewGameForm f(params, draws, QStringLiteral("New1"));
    showActive(f);
    // A bonus of 2 is typed first to show that the digit game sets it to 0. The 3 columns are kept
    // and become the count of numbers drawn.
    type(f.BonusMEdit, QStringLiteral("2"));
    type(f.PanelColMEdit, QStringLiteral("3"));
    QTest::mouseClick(f.cbxPick34Type, Qt::LeftButton);
    GameDefinition d = f.definition();
    EXPECT_TRUE(d.pick34);
    EXPECT_EQ(d.panelRows, 10);
    // 3 columns of 10 rows make 30 places, and counting from 0 ends at 29.
    EXPECT_EQ(d.maxNumber, 29);
    EXPECT_EQ(d.minValue, 0);
    EXPECT_EQ(d.selection, 3);
    EXPECT_EQ(d.numsDrawn, 3);
    EXPECT_EQ(d.bonus, 0);
    EXPECT_TRUE(d.doNotSortDraws);
    EXPECT_TRUE(d.numsGoDown);
    // The list type is spelled out because the pointers are of different widget classes and need
    // their common base.
    for (QWidget* w : std::initializer_list<QWidget*>{f.FieldsMEdit, f.GbxMin, f.SelectMEdit, f.NumDrawnMEdit,
                                                      f.BonusMEdit, f.PanelRowMEdit, f.cBoxUnsortedDraws, f.cboNumDown})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    // Pick 4: the columns drive the rest.
    type(f.PanelColMEdit, QStringLiteral("4"));
    d = f.definition();
    // 4 x 10 places counted from 0 end at 39. The columns are the one panel field not locked, so
    // they can still be typed.
    EXPECT_EQ(d.maxNumber, 39);
    EXPECT_EQ(d.numsDrawn, 4);
    EXPECT_TRUE(PanelGeometryFits(d.maxNumber, d.minValue, d.panelRows, d.panelCols));

    QTest::mouseClick(f.cbxPick34Type, Qt::LeftButton);
    d = f.definition();
    EXPECT_FALSE(d.pick34);
    EXPECT_EQ(d.minValue, 1);
    EXPECT_FALSE(d.doNotSortDraws);
    // cboNumDown is not in this list, so its state after the box is cleared is left untested.
    for (QWidget* w : std::initializer_list<QWidget*>{f.FieldsMEdit, f.GbxMin, f.SelectMEdit, f.NumDrawnMEdit,
                                                      f.BonusMEdit, f.PanelRowMEdit, f.cBoxUnsortedDraws})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
}

TEST_F(NewGameFormTest, DrawDaysAndBonusKinds)
{
    TNewGameForm f(params, draws, QStringLiteral("New1"));
    showActive(f);
    QTest::mouseClick(f.CkBoxDaily, Qt::LeftButton);
    // A daily game and single days exclude each other, in both directions.
    for (QCheckBox* day : f.CkBDays)
        EXPECT_FALSE(day->isEnabled());
    // Daily has its own code, 8, after the codes 1 to 7 of the single days.
    EXPECT_EQ(f.definition().drawDays, QStringLiteral("8"));
    QTest::mouseClick(f.CkBoxDaily, Qt::LeftButton);
    QTest::mouseClick(f.CkBDays[0], Qt::LeftButton);
    QTest::mouseClick(f.CkBDays[5], Qt::LeftButton);
    EXPECT_FALSE(f.CkBoxDaily->isEnabled());
    EXPECT_EQ(f.definition().drawDays, QStringLiteral("1,6"));
    QTest::mouseClick(f.CkBDays[0], Qt::LeftButton);
    QTest::mouseClick(f.CkBDays[5], Qt::LeftButton);
    // Daily comes back only when the last single day is cleared.
    EXPECT_TRUE(f.CkBoxDaily->isEnabled());

    // A Powerball game (one number drawn) and a game whose bonus is a Powerball.
    addGame(params, lotto(QStringLiteral("PB Draw"), 1, 0, 26));
    EXPECT_FALSE(f.cboxBNSType->isVisible());
    type(f.BonusMEdit, QStringLiteral("1"));
    EXPECT_TRUE(f.cboxBNSType->isVisible());
    EXPECT_FALSE(f.pnlPB->isVisible());
    QTest::mouseClick(f.cboxPBBonus, Qt::LeftButton);
    EXPECT_TRUE(f.pnlPB->isVisible());
    EXPECT_TRUE(f.edPBMaxVal->isVisible());
    EXPECT_EQ(f.linkList(), LinkList::LinkedTo);
    EXPECT_EQ(f.lblLinkedGame->text(), QStringLiteral("Bonus (Powerball) number is linked to game:"));
    // The game was added after the form was built and is listed all the same, so the list is
    // filled later than the constructor. The game stands second, behind another entry.
    ASSERT_EQ(f.CboLinkedGame->count(), 2);
    EXPECT_EQ(f.CboLinkedGame->itemText(1), QStringLiteral("PB DRAW"));
    f.CboLinkedGame->setCurrentIndex(1);
    // Card and Powerball exclude each other.
    QTest::mouseClick(f.cboxCard, Qt::LeftButton);
    EXPECT_FALSE(f.cboxPBBonus->isChecked());
    EXPECT_FALSE(f.cboxPBBonus->isEnabled());
    EXPECT_FALSE(f.pnlPB->isVisible());
    // Clearing Card makes the Powerball box usable again but does not tick it, so it is clicked
    // once more below.
    QTest::mouseClick(f.cboxCard, Qt::LeftButton);
    EXPECT_TRUE(f.cboxPBBonus->isEnabled());
    // A count other than one hides the kinds and clears them.
    QTest::mouseClick(f.cboxPBBonus, Qt::LeftButton);
    type(f.BonusMEdit, QStringLiteral("2"));
    EXPECT_FALSE(f.cboxBNSType->isVisible());
    EXPECT_FALSE(f.cboxPBBonus->isChecked());
    EXPECT_FALSE(f.pnlPB->isVisible());
}

TEST_F(NewGameFormTest, NameHoldsAtMost35Characters)
{
    ScriptedPrompt prompt;
    TNewGameForm f(params, draws, QStringLiteral("New1"));
    showActive(f);
    setName(f, QString(35, QLatin1Char('a')));
    // Counted after the name is typed, so that only the two surplus keys add beeps, one for each.
    const int before = prompt.beeps();
    QTest::keyClicks(f.NameEdit, QStringLiteral("bc"));
    EXPECT_EQ(f.NameEdit->text(), QString(35, QLatin1Char('a')));
    EXPECT_EQ(prompt.beeps(), before + 2);
    // Editing keys still have to work when the name is full.
    QTest::keyClick(f.NameEdit, Qt::Key_Backspace);
    EXPECT_EQ(f.NameEdit->text().size(), 34);
}

TEST_F(NewGameFormTest, PropertiesLockTheDrawShapeAndFloorTheHighestNumber)
{
    GameDefinition stored = lotto(QStringLiteral("Lotto Six"), 6, 1, 49);
    stored.drawDays = QStringLiteral("1,4");
    addGame(params, stored);
    addGame(params, lotto(QStringLiteral("Small"), 5, 0, 10));
    // The open game is another one, with fewer numbers: the floor comes from the game edited.
    openGame(QStringLiteral("Small"), 10);
    CurrentGame.DoNotSortDraws = true;

    ScriptedPrompt prompt;
    // The game is given by its draw file's path, and the form takes "Lotto Six" out of it. The
    // next test passes a bare name.
    TNewGameForm f(params, draws, QStringLiteral("Update Game"), drawBase() + QStringLiteral("Lotto Six.cds"));
    showActive(f);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Dravik Ternis - Update Game"));
    EXPECT_EQ(f.NameEdit->text(), QStringLiteral("Lotto Six"));
    EXPECT_FALSE(params.Active());   // closed after the row was loaded
    const GameDefinition d = f.definition();
    EXPECT_EQ(d.maxNumber, 49);
    EXPECT_EQ(d.bonus, 1);
    EXPECT_EQ(d.drawDays, QStringLiteral("1,4"));
    EXPECT_TRUE(d.doNotSortDraws);
    // The numbers drawn and the bonus count give a draw file its shape, so they are locked once
    // the game exists. The highest number is not locked, but it can only be raised.
    for (QWidget* w : std::initializer_list<QWidget*>{f.NameEdit, f.NumDrawnMEdit, f.BonusMEdit, f.GbxMin, f.cboxCard,
                                                      f.cbxPick34Type})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(f.SelectMEdit->isEnabled());
    // The floor is the 49 stored for Lotto Six, not the 10 of the open game.
    EXPECT_EQ(f.FieldsMEdit->minimum(), 49);
    type(f.FieldsMEdit, QStringLiteral("40"));
    EXPECT_GE(f.FieldsMEdit->value(), 49);

    type(f.SelectMEdit, QStringLiteral("8"));
    QTest::mouseClick(f.CkBDays[6], Qt::LeftButton);
    prompt.expectAsk(QStringLiteral("Update existing parameters of \"Lotto Six\" ?"), mbYes);
    QTest::mouseClick(f.OKButton, Qt::LeftButton);
    EXPECT_TRUE(f.GameUpdated);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(storedField(QStringLiteral("Lotto Six"), QStringLiteral("SELECTION")), QStringLiteral("8"));
    // Box 6 adds day 7 to the stored 1 and 4.
    EXPECT_EQ(storedField(QStringLiteral("Lotto Six"), QStringLiteral("DRAWDATE")), QStringLiteral("1,4,7"));
    // Selection went up to 8, but the numbers drawn have to stay at 6.
    EXPECT_EQ(storedField(QStringLiteral("Lotto Six"), QStringLiteral("NUMS_DRAWN")), QStringLiteral("6"));
    // Not the open game: its "Do not sort Draws" went to its own settings.
    RegSettings reg;
    // The default is false, so only a value really stored as true passes.
    EXPECT_TRUE(reg.ReadBool(GameSection(QStringLiteral("Lotto Six")), QStringLiteral("DoNotSortDraws"), false));
}

TEST_F(NewGameFormTest, EditingAPowerballDrawingLinksTheChosenGame)
{
    GameDefinition power = lotto(QStringLiteral("Power Five"), 5, 1, 69);
    power.bonusIsPB = true;
    power.linkedGame = QStringLiteral("PB DRAW");
    addGame(params, lotto(QStringLiteral("PB Draw"), 1, 0, 26));
    addGame(params, power);
    openGame(QStringLiteral("PB Draw"), 26);

    ScriptedPrompt prompt;
    TNewGameForm f(params, draws, QStringLiteral("Properties"), QStringLiteral("PB Draw"));
    showActive(f);
    EXPECT_TRUE(f.pnlPB->isVisible());
    EXPECT_FALSE(f.edPBMaxVal->isVisible());
    // The edited game draws a single number, so the link is seen from its other end: the list
    // names the games that point to it.
    EXPECT_EQ(f.linkList(), LinkList::LinkedBy);
    EXPECT_EQ(f.lblLinkedGame->text(), QStringLiteral("If Game is a Powerball Number, it's linked by:"));
    // The link stands only in the row of Power Five, so the form has to search the other games for
    // it.
    EXPECT_EQ(f.LinkedGameText, QStringLiteral("POWER FIVE"));
    EXPECT_EQ(f.CboLinkedGame->currentText(), QStringLiteral("POWER FIVE"));
    ui_checks::checkAndShoot(f, QStringLiteral("game-definition-powerball-drawing"));

    prompt.expectAsk(QStringLiteral("Update existing parameters"), mbCancel);
    QTest::mouseClick(f.OKButton, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());   // Cancel keeps the dialog
    EXPECT_FALSE(f.GameUpdated);
    // Each click asks again and uses up one queued answer, so the second question is queued
    // separately.
    prompt.expectAsk(QStringLiteral("Update existing parameters"), mbYes);
    QTest::mouseClick(f.OKButton, Qt::LeftButton);
    EXPECT_TRUE(f.GameUpdated);
    // Saving PB Draw writes the link into the row of the game chosen in the list, not into its
    // own.
    EXPECT_EQ(storedField(QStringLiteral("Power Five"), QStringLiteral("LINKEDGAMES")), QStringLiteral("PB DRAW"));
}

TEST_F(NewGameFormTest, HintsGoToTheStatusBar)
{
    TNewGameForm f(params, draws, QStringLiteral("New1"));
    showActive(f);
    EXPECT_EQ(f.NameEdit->toolTip(),
              QStringLiteral("Enter a name for the game with NO extension ! (up to 35 characters long)"));
    EXPECT_EQ(f.GbxDays->toolTip(), QStringLiteral("Select the drawing date(s) of the game"));
    QStatusTipEvent tip(f.FieldsMEdit->statusTip());
    // Sent by hand in place of moving the mouse. Qt passes a status tip that a widget does not
    // handle up to its parents, which is how it reaches the form.
    QApplication::sendEvent(f.FieldsMEdit, &tip);
    EXPECT_EQ(f.HintLine()->text(), QStringLiteral("Enter the highest number drawn in the game"));
}

TEST_F(NewGameFormTest, ScreenshotsAtTheirOwnSize)
{
    addGame(params, lotto(QStringLiteral("PB Draw"), 1, 0, 26));
    TNewGameForm f(params, draws, QStringLiteral("New1"));
    f.BonusMEdit->setValue(1);
    f.cboxPBBonus->setChecked(true);
    // The size is taken after the bonus and Powerball boxes are set, so that it allows for the
    // panel they open.
    f.resize(f.sizeHint());
    EXPECT_LE(f.width(), 640);
    EXPECT_LE(f.height(), 480);
    ui_checks::checkAndShoot(f, QStringLiteral("game-definition-new"));
    // The smallest the dialog goes still shows every text whole.
    f.resize(f.minimumSizeHint());
    ui_checks::checkAndShoot(f, QStringLiteral("game-definition-new-smallest"));
}
