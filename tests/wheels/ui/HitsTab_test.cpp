// The hits sheet on its own over the program's data module, driven offscreen.
#include "../HitsFixture.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"
#include "common/DrawWording.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "common/ui/ElidedLabel.h"
#include "data/FilterBuilder.h"
#include "data/SettingsSections.h"
#include "data/table/TableModel.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/HitCriteria.h"
#include "wheels/ui/HitsAgainstCombDlg.h"
#include "wheels/ui/HitsChart.h"
#include "wheels/ui/MatchesDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>
#include <numeric>

using namespace hits_test;

namespace {

// The complete system of ten numbers taken six at a time (210 rows), as the generator stores it.
QStringList tenTakenSix()
{
    TSmallIntArray variable;
    // The numbers are added in ascending order, and several tests count on the resulting row
    // order: row 0 is 03,07,11,19,25,31 and row 1 differs from it in one number.
    for (int v : {3, 7, 11, 19, 25, 31, 33, 40, 44, 48})
        variable.Add(v);
    QStringList rows;
    // The empty first list means there are no standard numbers, so the six places are filled from
    // the ten variable numbers alone.
    CompSystemEnumerator combinations({}, variable, 6, false);
    // next() has to be called before the first combination() as well; it returns false when the
    // combinations are used up.
    while (combinations.next())
        rows << NumbersToText(combinations.combination());
    return rows;
}

// Sets up the hits sheet alone, without a report sheet or printer, over 210 combinations. The
// links take the place of the neighbouring sheets: one supplies the system's texts, the other
// catches the numbers handed to the draw entry.
class HitsTab : public ModuleTest {
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        // The globals are reset first. For a pick of six the default is "Greater than 3", on which
        // the expected HIT texts below rest.
        WinningCriteria() = HitCriteria::Defaults(6);
        FilterHistory().clear();
        ASSERT_TRUE(module->PrepareCombTable(*module->TblComb));
        // The table is filled before the sheet is built, so the sheet finds its 210 rows when it
        // first binds to it.
        fill(*module->TblComb, tenTakenSix());
        criteria = std::make_unique<TMatchesDlg>();
        HitsTabLinks links;
        links.completeSystem = [] {
            SystemNumbers n;
            n.variable = QStringLiteral("03,07,11,19,25,31,33,40,44,48");
            n.variableCount = 10;
            n.total = QStringLiteral("210 Combinations");
            return n;
        };
        // Keeps the picks as text in the fixture, where a test can compare them after pressing the
        // transfer button.
        links.transferToDrawMaintenance = [this](TTicketPanel& panel) { transferred = panel.PicksAsString(); };
        tab = std::make_unique<THitsAgainstCombDlg>(*module, *criteria, links);
        tab->resize(900, 520);
        tab->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    }
    void TearDown() override
    {
        // The sheet holds a reference to the criteria dialog, so it is dropped first, and the
        // module goes last.
        tab.reset();
        criteria.reset();
        ModuleTest::TearDown();
    }

    // Clicks the centre of the number's button, worked out from the board's present size. With the
    // right button the number goes on as a bonus number in games that have one.
    void click(int number, Qt::MouseButton button = Qt::LeftButton)
    {
        TTicketPanel* board = tab->TicketPanel4();
        const QPoint at = board->ButtonRect(board->ButtonOfNumber(number), board->size()).center();
        QTest::mouseClick(board, button, {}, at);
    }
    // Sums the bars. Each row is counted in one bar, so the sum must equal the number of rows; a
    // row missed or counted twice would show here.
    double barsTotal() const
    {
        const std::vector<double> bars = tab->chart()->values();
        return std::accumulate(bars.begin(), bars.end(), 0.0);
    }
    QString writeFile(const QString& name, const QStringList& lines)
    {
        QDir().mkpath(CurrentGame.SystemsFolder);
        const QString path = CurrentGame.SystemsFolder + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Joins the lines with CR LF and adds none after the last. The file is closed when f goes
        // out of scope, before the caller gets to use the path.
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
        return path;
    }

    ScriptedPrompt prompt;
    std::unique_ptr<TMatchesDlg> criteria;
    std::unique_ptr<THitsAgainstCombDlg> tab;
    QString transferred;
};

// Checks the sheet against a count made here independently, row by row: first with an empty board,
// then with six winning numbers, then cleared again. Grid texts, bars and the state of the
// commands have to move together.
TEST_F(HitsTab, ClickingSixWinningNumbersFillsHitAndTheBarsAddUpToTheRows)
{
    Table& t = *module->TblComb;
    ASSERT_EQ(tab->CheckedTable(), &t);
    EXPECT_EQ(tab->findChild<QLabel*>(QStringLiteral("TotLabel"))->text(), QStringLiteral("210 Combinations"));
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(),
              QStringLiteral("03,07,11,19,25,31,33,40,44,48"));
    // Nothing picked yet: every row at no hit, no HIT text.
    EXPECT_EQ(tab->chart()->values().front(), 210);
    // Without picks there is nothing to search for, so the command stays disabled; it is checked
    // again after the six clicks.
    EXPECT_FALSE(tab->command(HitsCmd::tbFindMatches)->isEnabled());

    const TSmallIntArray winning = sorted({3, 11, 25, 31, 40, 44});
    for (int v : winning)
        click(v);
    // The board returns its picks in ascending order, so they compare equal to the sorted list.
    ASSERT_EQ(tab->TicketPanel4()->Picks(), winning);
    EXPECT_EQ(tab->edPicks()->text(), QStringLiteral("03,11,25,31,40,44"));

    // One bar per hit total 0..6, adding up to the system's rows.
    ASSERT_EQ(tab->chart()->values().size(), 7u);
    EXPECT_EQ(tab->chart()->labels().front(), QStringLiteral("00"));
    EXPECT_EQ(barsTotal(), 210);
    // Every row's HIT is its hit count where it passes "Greater than 3", else empty.
    const int combs = t.FieldIndex(QStringLiteral("COMBS")), hit = t.FieldIndex(QStringLiteral("HIT"));
    std::vector<double> counted(7, 0);
    for (int r = 0; r < t.RecordCount(); ++r) {
        // Counts the common numbers from the COMBS text itself. The six are among the system's
        // ten, so the rows split into 15, 80, 90, 24 and 1 for 2, 3, 4, 5 and 6 hits, 210
        // together.
        const int hits = CountCommonNumbers(winning, ParseNumberList(t.ValueAt(r, combs).toString(), shape));
        counted[size_t(hits)] += 1;
        // The bars count each row, but HIT is written just for those above the limit: 90 + 24 + 1
        // = 115 rows get a text and 95 stay null.
        const QString expected = hits > 3 ? QString::number(hits) : QString();
        ASSERT_EQ(t.IsNullAt(r, hit) ? QString() : t.ValueAt(r, hit).toString(), expected) << "row " << r;
    }
    EXPECT_EQ(tab->chart()->values(), counted);
    // Six numbers out of the ten make up one combination of the system, so a single row has all
    // six.
    EXPECT_EQ(counted[6], 1);
    // The grid shows the HIT column.
    auto* model = qobject_cast<TableModel*>(tab->MemoHits()->model());
    ASSERT_TRUE(model);
    // The model gives -1 for a field without a column, so 0 or more means that HIT is in the grid.
    EXPECT_GE(model->columnOfField(hit), 0);
    EXPECT_TRUE(tab->command(HitsCmd::tbFindMatches)->isEnabled());

    // The transfer hands the picks to the draw entry.
    tab->toolButton(HitsCmd::tbTransferToDBM)->click();
    EXPECT_EQ(transferred, QStringLiteral("03,11,25,31,40,44"));

    // Clearing the board empties every HIT again.
    tab->TicketPanel4()->ClearPanel();
    // The field must be null again, not merely hold an old text that the grid hides.
    for (int r = 0; r < t.RecordCount(); ++r)
        ASSERT_TRUE(t.IsNullAt(r, hit)) << "row " << r;
    EXPECT_EQ(tab->chart()->values().front(), 210);
}

TEST_F(HitsTab, TypedNumbersGoOnTheBoard)
{
    // The box puts the comma after two digits by itself: "0512" becomes "05,12," and each finished
    // number goes on the board.
    QTest::keyClicks(tab->edPicks(), QStringLiteral("0512"));
    EXPECT_EQ(tab->TicketPanel4()->Picks(), sorted({5, 12}));
    EXPECT_EQ(tab->edPicks()->text(), QStringLiteral("05,12,"));
    // Letters do not get in.
    QTest::keyClicks(tab->edPicks(), QStringLiteral("x"));
    EXPECT_EQ(tab->edPicks()->text(), QStringLiteral("05,12,"));
    // Two picks are fewer than a full draw, yet the rows are counted all the same and still add up
    // to 210.
    EXPECT_EQ(barsTotal(), 210);
}

// Searches twice, once through the criteria dialog and once with the dialog switched off. Each
// match raises a question: Yes goes on to the next match, No stops the search on the present row.
TEST_F(HitsTab, FindMatchesStepsThroughTheMatchingRows)
{
    // Without numbers it says so.
    tab->tbFindMatchesClick();
    ASSERT_EQ(prompt.messageTexts(), QStringList{QStringLiteral("You have not selected any numbers to check for matches !")});
    // The search must leave no job tag behind even when it is refused, since the criteria dialog
    // chooses its options by that tag.
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());

    for (int v : {3, 7, 11, 19, 25, 31})
        click(v);
    // The criteria dialog comes first; "Equal to 6" matches the first row only.
    QTimer::singleShot(0, [this] {
        criteria->relationButton(HitCriteria::EqualTo)->setChecked(true);
        criteria->UpDown1()->setValue(6);
        EXPECT_TRUE(criteria->CkboxIncludeSuppl()->isHidden());
        criteria->OKBtn()->click();
    });
    prompt.expectAsk(QStringLiteral("Matches Found : 6"), mbYes);
    tab->tbFindMatchesClick();
    // After the Yes the search runs on to the last row without a further match, and the grid stays
    // on the one match it found.
    EXPECT_EQ(tab->MemoHits()->currentIndex().row(), 0);
    EXPECT_EQ(prompt.beeps(), 2);   // no numbers, then the end of the rows
    EXPECT_TRUE(CurrentGame.JobTag.isEmpty());
    // OK also writes the choice to the settings under the game's section; the relation "Equal to"
    // is stored as 1, while the fallback given here is 0.
    EXPECT_EQ(RegSettings().ReadInteger(GameSection(shape.GameName), QStringLiteral("RdoMatch"), 0), 1);

    // "Do not show this box again !": straight to the search; "Greater than 4" stops at row 1 when told so.
    WinningCriteria().ShowMatchBox = true;
    // ShowMatchBox set to true means that the dialog is skipped, so no timer is set up to answer
    // one this time.
    WinningCriteria().RdoMatch = HitCriteria::GreaterThan;
    WinningCriteria().Match = 4;
    prompt.expectAsk(QStringLiteral("Matches Found : 6"), mbYes);
    // Row 0 has 6 hits. Row 1 is 03,07,11,19,25,33 and shares five numbers with the picks, so it
    // passes "Greater than 4" as well, and the No leaves the grid on it.
    prompt.expectAsk(QStringLiteral("Matches Found : 5"), mbNo);
    tab->tbFindMatchesClick();
    EXPECT_EQ(tab->MemoHits()->currentIndex().row(), 1);
}

// Takes the file source through its states: a file loaded, a foreign file refused, the dialog
// cancelled, the game closed and the program ended. File rows live in TblHits, apart from the
// complete system in TblComb, so going back needs no reloading.
TEST_F(HitsTab, ASystemFileIsCheckedAndAnotherGamesFileIsRefused)
{
    // Five heading lines, then one combination per line. The last one has seven numbers where the
    // game takes six and is meant to be left out.
    const QString mine = writeFile(QStringLiteral("Lotto 6_4V_.dvk"),
                                   {"Dravik Ternis", "0 Standard Numbers : ", "7 Variable Numbers : 01,02,03,04,05,06,07",
                                    "Combinations: ", "", "01,02,03,04,05,06", "01,02,03,04,05,07",
                                    "01,02,03,04,05,06,07", ""});
    // The file dialog opens within the click on the source button, so its answer must be waiting
    // beforehand.
    prompt.expectOpenFile(mine);
    tab->sourceButton(THitsAgainstCombDlg::Source::File)->click();
    ASSERT_EQ(tab->CheckedTable(), module->TblHits);
    EXPECT_EQ(tab->checkedSource(), THitsAgainstCombDlg::Source::File);
    EXPECT_EQ(module->TblHits->RecordCount(), 2);
    EXPECT_EQ(CurrentGame.JobTag, QStringLiteral("Check File"));
    // The line of seven numbers was left out, with one message.
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("1 line(s)")));
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("Edit2"))->text(), QStringLiteral("01,02,03,04,05,06,07"));
    for (int v : {1, 2, 3, 4, 5, 6})
        click(v);
    // With 1 to 6 picked the first row has six hits and the second, which ends in 07 instead of
    // 06, has five.
    EXPECT_EQ(tab->chart()->values(), (std::vector<double>{0, 0, 0, 0, 0, 1, 1}));

    // A file of another game: refused before TblHits changes, and the file stays the source.
    const QString other = writeFile(QStringLiteral("Powerball_4V_.dvk"), {"x", "x", "x", "x", "", "01,02,03,04,05"});
    prompt.expectOpenFile(other);
    // File is already the source, yet a click on it asks for a file again; that is how one file is
    // exchanged for another.
    tab->sourceButton(THitsAgainstCombDlg::Source::File)->click();
    EXPECT_EQ(prompt.messages().back().text, QStringLiteral("Current game and game wheeling system file must be the same!"));
    // Still the two rows of the first file: the refusal must come before the table is emptied for
    // new ones.
    EXPECT_EQ(module->TblHits->RecordCount(), 2);
    EXPECT_EQ(tab->CheckedTable(), module->TblHits);

    // Cancelling the dialog goes back to the source before.
    tab->sourceButton(THitsAgainstCombDlg::Source::Complete)->click();
    ASSERT_EQ(tab->CheckedTable(), module->TblComb);
    // An empty name stands for a cancelled dialog.
    prompt.expectOpenFile(QString());
    tab->sourceButton(THitsAgainstCombDlg::Source::File)->click();
    EXPECT_EQ(tab->checkedSource(), THitsAgainstCombDlg::Source::Complete);
    EXPECT_EQ(tab->CheckedTable(), module->TblComb);

    // Closing the game lets go of the file; the next game starts on its complete/partial system.
    prompt.expectOpenFile(mine);
    tab->sourceButton(THitsAgainstCombDlg::Source::File)->click();
    ASSERT_EQ(tab->CheckedTable(), module->TblHits);
    // The grid's model has to go together with the table, or the grid would go on showing a table
    // that is about to close.
    tab->DetachCheckedTable();
    EXPECT_EQ(tab->CheckedTable(), nullptr);
    EXPECT_EQ(tab->MemoHits()->model(), nullptr);
    // The file source is not remembered across games: although File was chosen last, the sheet
    // comes up on the complete system.
    tab->InitializeObjects();
    EXPECT_EQ(tab->checkedSource(), THitsAgainstCombDlg::Source::Complete);
    EXPECT_EQ(tab->CheckedTable(), module->TblComb);

    // At the end of the program the loaded file's table goes.
    const QString hitsFile = module->TblHits->FileName();
    ASSERT_TRUE(QFile::exists(hitsFile));
    tab->FormDestroy();
    EXPECT_FALSE(QFile::exists(hitsFile));
}

// Filters on the value of the current cell, then checks that leaving the page lifts the filter.
// Other sheets read the same table and would otherwise find rows missing.
TEST_F(HitsTab, TheValueFilterShowsTheRowsOfOneHitText)
{
    for (int v : {3, 7, 11, 19, 25, 31})
        click(v);
    // The current cell is given in grid columns, so the field index of HIT is translated first.
    const int hitColumn = qobject_cast<TableModel*>(tab->MemoHits()->model())->columnOfField(
        module->TblComb->FieldIndex(QStringLiteral("HIT")));
    tab->MemoHits()->setCurrentIndex(tab->MemoHits()->model()->index(0, hitColumn));
    // The menu text is made from the current cell; it has to be refreshed after the cell has been
    // chosen.
    tab->updateGridMenu();
    EXPECT_EQ(tab->command(HitsCmd::mnFilterOnValue)->text(), QStringLiteral("Filter On Selected Value ('6')"));
    tab->FilterOnSelectedValueClick();
    // RecordCount() counts the rows that pass the filter, and one row alone has all six numbers.
    EXPECT_EQ(module->TblComb->RecordCount(), 1);
    EXPECT_EQ(tab->filterHistory(), QStringList{QStringLiteral("HIT = '6'")});
    // Leaving the sheet switches the filter off.
    tab->PerformancePageChanged(0);
    // Page 0 is another page and page 2 is the hits sheet. Leaving drops the filter and hides the
    // sheet's menu; coming back brings the menu but not the filter.
    EXPECT_FALSE(module->TblComb->Filtered());
    EXPECT_EQ(module->TblComb->RecordCount(), 210);
    EXPECT_FALSE(tab->mnHitsMainMenu()->menuAction()->isVisible());
    tab->PerformancePageChanged(2);
    EXPECT_TRUE(tab->mnHitsMainMenu()->menuAction()->isVisible());
}

// ---- The criteria dialog

class CriteriaDialog : public ::testing::Test {
protected:
    // Needs neither module nor sheet, just empty settings. The criteria start from Defaults(0), so
    // values fitting a game show that the dialog loaded them itself.
    void SetUp() override
    {
        TestEnv::resetHome();
        WinningCriteria() = HitCriteria::Defaults(0);
    }
    ScriptedPrompt prompt;
};

TEST_F(CriteriaDialog, LoadsTheGamesCriteriaAndOffersOnlyTheOptionsOfTheGame)
{
    // One row per situation: the game, the job the dialog is opened for, and whether each of the
    // two optional boxes may be offered.
    struct Case {
        Kind kind;
        const char* jobTag;
        bool bonusShown;
        bool straightShown;
    };
    // The bonus box belongs to a game with a bonus drawn along, not to Powerball, and is withheld
    // for the job tagged MemoHitSearchTag. The straight-hits box belongs to digit games.
    const Case cases[] = {{Kind::OneBonus, "", true, false},
                          {Kind::Powerball, "", false, false},
                          {Kind::Lotto, "", false, false},
                          {Kind::OneBonus, MemoHitSearchTag, false, false},
                          {Kind::Pick3, "", false, true}};
    for (const Case& c : cases) {
        setGame(c.kind);
        // Set after the game and before LoadCriteria(), which reads both to decide what to offer.
        CurrentGame.JobTag = QString::fromLatin1(c.jobTag);
        TMatchesDlg dialog;
        dialog.LoadCriteria();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Search Criteria - ") + CurrentGame.GameName);
        // The dialog is not shown in this test, so isVisible() would be false for every box;
        // isHidden() tells whether the box itself was switched off.
        EXPECT_EQ(!dialog.CkboxIncludeSuppl()->isHidden(), c.bonusShown) << CurrentGame.GameName.toStdString();
        EXPECT_EQ(!dialog.cbxStraightHits()->isHidden(), c.straightShown) << CurrentGame.GameName.toStdString();
        // A game never set up: "Greater than" half the pick size.
        EXPECT_TRUE(dialog.relationButton(HitCriteria::GreaterThan)->isChecked());
        // Half the pick size in whole numbers: 6 gives 3, and for a pick of three 3 / 2 gives 1.
        EXPECT_EQ(dialog.UpDown1()->value(), CurrentGame.Selection / 2);
    }
    // The tag is global and would otherwise reach the tests that follow.
    CurrentGame.JobTag.clear();
}

// Works on one dialog object throughout, to show that controls changed and not confirmed leave no
// trace, neither in the criteria, nor in the settings, nor at the next showing.
TEST_F(CriteriaDialog, OkStoresTheControlsAndCancelChangesNothing)
{
    setGame(Kind::OneBonus);
    TMatchesDlg dialog;
    dialog.LoadCriteria();
    dialog.relationButton(HitCriteria::GreaterOrEqual)->setChecked(true);
    dialog.UpDown1()->setValue(5);
    dialog.CkboxIncludeSuppl()->setChecked(true);
    // exec() blocks, so the button is pressed from a zero timer that fires once the dialog's event
    // loop runs.
    QTimer::singleShot(0, [&] { dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click(); });
    dialog.exec();
    // Defaults(6), not the Defaults(0) of SetUp: loading put the game's own defaults in place, and
    // the changed controls did not get past Cancel.
    EXPECT_EQ(WinningCriteria(), HitCriteria::Defaults(6));
    EXPECT_FALSE(RegSettings().ValueExists(GameSection(CurrentGame.GameName), QStringLiteral("Match")));

    // Each showing loads the stored criteria again; OK stores the controls.
    QTimer::singleShot(0, [&] {
        // Back at 3, not the 5 left in the control before Cancel, since exec() loads the stored
        // criteria again.
        EXPECT_EQ(dialog.UpDown1()->value(), 3);
        dialog.relationButton(HitCriteria::EqualTo)->setChecked(true);
        dialog.UpDown1()->setValue(4);
        dialog.CkboxIncludeSuppl()->setChecked(true);
        dialog.CkBoxMatches()->setChecked(true);
        dialog.OKBtn()->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    const HitCriteria c = WinningCriteria();
    EXPECT_EQ(c.RdoMatch, HitCriteria::EqualTo);
    EXPECT_EQ(c.Match, 4);
    EXPECT_TRUE(c.IncludeBonus);
    EXPECT_TRUE(c.ShowMatchBox);
    // Reads the settings back through the program's own reader and compares the whole record, so a
    // field that is not written shows up too.
    EXPECT_EQ(ReadHitCriteria(RegSettings(), ShapeOf(CurrentGame), QString(), HitCriteria()), c);

    // The main window's per-game settings: a relation outside 1..3 leaves the one there.
    dialog.LoadCriteriaSettings(false, 2, 0);
    EXPECT_EQ(WinningCriteria().RdoMatch, HitCriteria::EqualTo);
    EXPECT_EQ(WinningCriteria().Match, 2);
    EXPECT_TRUE(dialog.relationButton(HitCriteria::EqualTo)->isChecked());
}

}

namespace {

// The sheet as a person sees it: at the size it gets in a 640 x 480 main window and in a larger one, with a
// game with a bonus (both typed boxes) and the grid showing HIT. Pictures go to the test output folder.
TEST_F(HitsTab, ScreenshotsShowNoOverlapAndNoCutText)
{
    switchGame(Kind::OneBonus);
    // The table is filled anew for the game switched to, and InitializeObjects() then binds the
    // sheet to it and brings out the bonus box.
    fill(*module->TblComb, tenTakenSix());
    tab->InitializeObjects();
    for (int v : {3, 11, 25, 31, 40, 44})
        click(v);
    // The right button marks 7 as the bonus number, so that it appears in VarPicks() and not among
    // the six.
    click(7, Qt::RightButton);
    ASSERT_EQ(tab->TicketPanel4()->VarPicks(), sorted({7}));
    ASSERT_TRUE(tab->edBonus()->isVisibleTo(tab.get()));

    struct Size {
        QSize size;
        const char* file;
        // At the small size long texts may be shortened with an ellipsis; at the large one they
        // have to appear whole.
        bool allowElided;
    };
    for (const Size& s : {Size{QSize(630, 360), "hits_tab_640x480.png", true},
                          Size{QSize(1000, 620), "hits_tab_large.png", false}}) {
        tab->resize(s.size);
        QTest::qWait(20);
        const QString file = TestEnv::outputFolder() + QString::fromLatin1(s.file);
        EXPECT_TRUE(tab->grab().save(file)) << file.toStdString();
        ui_checks::expectReadable(*tab, s.allowElided ? ui_checks::Options() : ui_checks::WholeTexts(), s.file);
        // The board and the grid keep a usable size, and the proportions hold: chart and right side about half.
        EXPECT_GE(tab->TicketPanel4()->width(), 100) << s.file;
        EXPECT_GE(tab->MemoHits()->width(), 80) << s.file;
        // Compared as a share of the width, so the same bounds serve both sizes: the chart takes
        // between 42 and 58 percent.
        const double chartShare = double(tab->chart()->width()) / tab->width();
        EXPECT_NEAR(chartShare, 0.5, 0.08) << s.file;
        // A larger minimum would keep the sheet from shrinking to the 630 pixels it gets in the
        // small window.
        EXPECT_LE(tab->minimumSizeHint().width(), 630) << s.file;
    }
}

// The counts over a big system (6 winning numbers against all 13,983,816 rows of 6 of 49) as a person sees them:
// whole numbers, inside the plot, none running into another nor into a bar, at the smallest and a large size.
TEST_F(HitsTab, TheCountsOfABigSystemStandWholeAndApart)
{
    // The rows of 6 of 49 that share k numbers with a given six: C(6,k) x C(43,6-k). For k = 5
    // that is 6 x 43 = 258, for k = 4 it is 15 x 903 = 13,545, and the seven counts add up to
    // 13,983,816.
    const std::vector<double> counts{6096454, 5775588, 1851150, 246820, 13545, 258, 1};
    QStringList texts;
    for (double c : counts)
        texts << QString::number(qint64(c));
    for (const QSize& size : {QSize(630, 360), QSize(1000, 620)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        tab->resize(size);
        HitsChart& chart = *tab->chart();
        // The bars are handed to the chart directly; filling a table with nearly 14 million rows
        // is not needed to test how the counts are drawn.
        chart.ShowBars(QStringLiteral("Winning Hits Against Combinations"), QStringLiteral("Winning Numbers"),
                       {"00", "01", "02", "03", "04", "05", "06"}, counts, QColor(Qt::magenta));
        QTest::qWait(50);
        EXPECT_TRUE(chart.grab().save(TestEnv::outputFolder() +
                                      QStringLiteral("hits_chart_big_%1.png").arg(size.width())));
        QList<QRectF> labels, bars;
        QStringList shown;
        for (QGraphicsItem* item : chart.scene()->items()) {
            if (!item->isVisible())
                continue;
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
                static const QRegularExpression scientific(QStringLiteral("^[0-9.]+e[+-][0-9]+$"));
                // The scene also holds the title and the axis texts, which are passed over. Counts
                // in scientific form are collected on purpose, so that one drawn as 6.09645e+06
                // makes the comparison below fail. The axis label "01" does not clash with the
                // count "1".
                if (texts.contains(text->toPlainText()) || scientific.match(text->toPlainText()).hasMatch()) {
                    shown << text->toPlainText();
                    labels << text->sceneBoundingRect();
                }
            } else if (auto* bar = dynamic_cast<QGraphicsRectItem*>(item)) {
                // The magenta passed to ShowBars() tells the bars from other rectangles in the
                // scene, and bars without width are left out.
                if (bar->rect().width() > 0 && bar->brush().color() == QColor(Qt::magenta))
                    bars << bar->sceneBoundingRect();
            }
        }
        shown.sort();
        QStringList expected = texts;
        // The scene lists its items in an order of its own, so both lists are sorted before they
        // are compared.
        expected.sort();
        EXPECT_EQ(shown.join(' ').toStdString(), expected.join(' ').toStdString());
        // The plot area is given in the chart's coordinates and is mapped to the scene, where the
        // labels and bars were measured.
        const QRectF plot = chart.chart()->mapToScene(chart.chart()->plotArea()).boundingRect();
        for (int i = 0; i < labels.size(); ++i) {
            // One unit of slack on each side allows for rounding at the edge of the plot.
            EXPECT_TRUE(plot.adjusted(-1, -1, 1, 1).contains(labels[i])) << shown[i].toStdString();
            // Starting at i + 1 compares each pair once and no label with itself.
            for (int j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].intersects(labels[j]))
                    << shown[i].toStdString() << " " << shown[j].toStdString();
            for (const QRectF& bar : bars)
                EXPECT_LE(labels[i].intersected(bar).height(), 1.0) << shown[i].toStdString();
        }
    }
}

TEST_F(CriteriaDialog, ScreenshotShowsNoOverlapAndNoCutText)
{
    setGame(Kind::OneBonus);
    TMatchesDlg dialog;
    // Opened with show() and not exec(), so the test goes on while the dialog is on screen and can
    // take its picture.
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString file = TestEnv::outputFolder() + QStringLiteral("criteria_dialog.png");
    EXPECT_TRUE(dialog.grab().save(file)) << file.toStdString();
    ui_checks::expectReadable(dialog, ui_checks::WholeTexts());
    dialog.close();
}

}

#include "wheels/ui/DrawSelect.h"

#include <QSignalSpy>

namespace {

// Switches between the two charts over the same picks and rows. Four numbers are picked rather
// than six, so the expected bar can be worked out by hand.
TEST_F(HitsTab, ThePerformanceChartCountsBothListsAgainstTheRows)
{
    for (int v : {3, 7, 11, 19})
        click(v);
    tab->toolButton(HitsCmd::mnGraphPerf)->click();
    EXPECT_TRUE(tab->command(HitsCmd::mnGraphPerf)->isChecked());
    const std::vector<double> bars = tab->chart()->values();
    ASSERT_EQ(bars.size(), 7u);
    // With four of the ten numbers picked, the rows split into 1, 24, 90, 80 and 15 for 0 to 4
    // hits. That makes 210, and the bars for 5 and 6 stay at nothing.
    EXPECT_EQ(barsTotal(), 210);
    // Four of the ten numbers: C(4,4) * C(6,2) = 15 rows hold all four.
    EXPECT_EQ(bars[4], 15);
    EXPECT_EQ(tab->chart()->chart()->title(), QStringLiteral("Performance Hits Against Combinations"));
    tab->toolButton(HitsCmd::mnHitGraph)->click();
    EXPECT_EQ(tab->chart()->chart()->title(), QStringLiteral("Winning Hits Against Combinations"));
}

TEST_F(HitsTab, WithoutAGameTheSheetOffersNothing)
{
    CurrentGame.GameLoaded = false;
    // The flag alone changes nothing on the sheet; InitializeObjects() reads it and lets go of
    // table, chart and menu.
    tab->InitializeObjects();
    EXPECT_FALSE(tab->TicketPanel4()->isVisible());
    EXPECT_EQ(tab->CheckedTable(), nullptr);
    EXPECT_TRUE(tab->chart()->values().empty());
    EXPECT_FALSE(tab->mnHitsMainMenu()->isEnabled());
    EXPECT_FALSE(tab->sourceButton(THitsAgainstCombDlg::Source::File)->isEnabled());
    // The handler is called directly, as the menu is disabled, and must answer with a message
    // instead of opening the criteria dialog.
    tab->WinningHitsOptionsClick();
    EXPECT_EQ(prompt.messageTexts().back(), QStringLiteral("No Game is loaded to setup the search for matches !"));
}

TEST_F(HitsTab, APowerballRowHitsItsBonusFromB)
{
    switchGame(Kind::Powerball);
    // The second list fills column B, the bonus number of each row. The rows are chosen to hit by
    // main numbers and bonus, by the bonus alone, and by main numbers alone.
    fill(*module->TblComb, {"01,02,03,10,11", "10,11,12,13,14", "01,02,03,04,05"}, {"07", "07", "26"});
    tab->InitializeObjects();
    for (int v : {1, 2, 3, 4, 5})
        click(v);
    click(7, Qt::RightButton);
    // Against 1 to 5 with bonus 7, the first row has three numbers and the bonus ("3+1"), the
    // second just the bonus ("+1"), the third five numbers and the wrong bonus ("5").
    EXPECT_EQ(column(*module->TblComb, "HIT"), (QStringList{"3+1", "+1", "5"}));
    // The bars go by the sum of both parts: 3+1 counts as 4, +1 as 1 and 5 as 5, one row each.
    EXPECT_EQ(tab->chart()->values(), (std::vector<double>{0, 1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(tab->edBonus()->text(), QStringLiteral("07"));
}

TEST_F(HitsTab, DigitGamesHitInAnyOrderOrStraight)
{
    switchGame(Kind::Pick3);
    fill(*module->TblComb, {"1,2,3", "3,2,1", "1,1,2"});
    // The criteria are set after the game switch and before InitializeObjects(), so that the first
    // count already uses them.
    WinningCriteria() = HitCriteria::Defaults(3);   // "Greater than 1"
    tab->InitializeObjects();
    ASSERT_TRUE(tab->TicketPanel4()->IsP34Panel());
    // Digits 1, 2, 3 in columns one, two and three (Pick 3 counted from 0).
    for (int v : {1, 12, 23})
        click(v);
    ASSERT_EQ(tab->TicketPanel4()->PicksAsString(), QStringLiteral("1,2,3"));
    // In any order 3,2,1 has all three digits. 1,1,2 has two, because the single 1 drawn cannot be
    // matched twice.
    EXPECT_EQ(column(*module->TblComb, "HIT"), (QStringList{"3", "3", "2"}));
    WinningCriteria().StraightHitsOnly = true;
    // Changing the criteria does not recount by itself; showing the chart again does.
    tab->ShowChart(THitsAgainstCombDlg::HitsChartTag);
    EXPECT_EQ(column(*module->TblComb, "HIT"), (QStringList{"3", "", ""}));
    // Counted by place, 1,2,3 has three hits, while 3,2,1 matches in the middle alone and 1,1,2 in
    // the first place alone. One hit does not pass "Greater than 1", so those two rows have no HIT
    // text but still count in the bar for 1.
    EXPECT_EQ(tab->chart()->values(), (std::vector<double>{0, 2, 0, 1}));
}

// Gives the draw chooser the data module and scripted prompts, without a hits sheet: the board it
// writes to is made in the test.
class Chooser : public ModuleTest {
protected:
    ScriptedPrompt prompt;
};

TEST_F(Chooser, ADrawGoesOnTheBoardWithOneClickNotice)
{
    switchGame(Kind::OneBonus);
    Table draws;
    draws.AddFieldDef(QStringLiteral("DATE"), FieldType::Date);
    // Seventeen characters hold six two-digit numbers and the five commas between them.
    draws.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 17);
    draws.AddFieldDef(QStringLiteral("B"), FieldType::String, 3);
    // The fields have to be defined before the data set is created, and it has to exist before
    // rows are appended.
    draws.CreateDataSet();
    for (const auto& [draw, bonus] : {std::pair{"01,02,03,04,05,06", "09"}, std::pair{"03,11,25,31,40,44", "07"}}) {
        // DATE is left empty, since neither the sums nor the placing on the board depends on it.
        draws.Append();
        draws.FieldByName(QStringLiteral("DRAW")).SetAsString(QString::fromLatin1(draw));
        draws.FieldByName(QStringLiteral("B")).SetAsString(QString::fromLatin1(bonus));
        draws.Post();
    }
    TTicketPanel board;
    board.SetFields(49);
    board.SetMaxSelected(6);
    // The board has to accept one extra number, or the bonus of a draw would have no place on it.
    board.SetAcceptExtra(true);
    board.SetAcceptExtraNumber(1);
    // Counts the board's notices, to tell one notice for a whole draw from one for each number
    // placed.
    QSignalSpy clicks(&board, &TTicketPanel::OnClick);

    TFrmDrawSelect chooser(draws, TFrmDrawSelect::Rows::Draws, board, true);
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Draw") + DrawWordSuffix + QStringLiteral("s of Bonus Lotto"));
    // The chooser opens on the last draw.
    EXPECT_EQ(chooser.DBGDraws()->currentIndex().row(), 1);
    // The bonus is included: 3+11+25+31+40+44 = 154, plus 7 makes 161, and the 7 is the fifth odd
    // number.
    EXPECT_EQ(chooser.pnlSumInfo()->text(), QStringLiteral("(Sum: 161), (5 odd / 2 even)"));
    // Opening on a row must not touch the board; the numbers go there with putCurrentRow().
    EXPECT_EQ(clicks.count(), 0);
    ASSERT_TRUE(chooser.putCurrentRow());
    EXPECT_EQ(board.PicksAsString(), QStringLiteral("03,11,25,31,40,44"));
    EXPECT_EQ(board.VarPicksAsString(), QStringLiteral("07"));
    // Seven numbers were placed and one notice was sent, so whoever listens recounts once with the
    // full draw and not on half-filled boards.
    EXPECT_EQ(clicks.count(), 1);

    // With "Place numbers on Number-Panel During Selection" every row stepped onto goes on the board.
    chooser.ckBNumToTPnl()->setChecked(true);
    chooser.show();
    // Moving to another row is enough here; putCurrentRow() is not called again, and the new draw
    // replaces the old one, bonus included.
    chooser.DBGDraws()->setCurrentIndex(chooser.DBGDraws()->model()->index(0, 0));
    EXPECT_EQ(board.PicksAsString(), QStringLiteral("01,02,03,04,05,06"));
    EXPECT_EQ(board.VarPicksAsString(), QStringLiteral("09"));
}


// The tab's commands are reached by their typed id only: each id is an action named after it (hints and the
// settings see that name), the tool bar's buttons show theirs, and triggering an id runs its handler.
TEST_F(HitsTab, EveryTypedCommandIsItsNamedActionAndReachesItsHandler)
{
    // Walks the ids as numbers from 0 up to the count, so a command added to the enumeration
    // without an action of its name fails here.
    for (size_t i = 0; i < CommandCountOf<HitsCmd>; ++i) {
        const auto id = static_cast<HitsCmd>(i);
        SCOPED_TRACE(CommandNameOf(id));
        ASSERT_NE(tab->command(id), nullptr);
        EXPECT_EQ(tab->command(id)->objectName(), QString::fromLatin1(CommandNameOf(id)));
    }
    // The button's name can differ from its command's: the command mnHitGraph sits on the button
    // tbHitGraph.
    const std::pair<HitsCmd, const char*> buttons[] = {{HitsCmd::mnHitGraph, "tbHitGraph"},
                                                       {HitsCmd::mnGraphPerf, "tbGraphPerf"},
                                                       {HitsCmd::tbFindMatches, "tbFindMatches"},
                                                       {HitsCmd::tbTransferToDBM, "tbTransferToDBM"},
                                                       {HitsCmd::mnPrintChart, "tbPrintGraph"}};
    for (const auto& [id, name] : buttons) {
        ASSERT_NE(tab->toolButton(id), nullptr) << name;
        EXPECT_EQ(tab->toolButton(id)->objectName(), QString::fromLatin1(name));
        // The button has to carry the very same action, so that enabling or checking the command
        // shows on the button without further code.
        EXPECT_EQ(tab->toolButton(id)->defaultAction(), tab->command(id));
    }
    EXPECT_EQ(tab->toolButton(HitsCmd::mnFilterOff), nullptr);   // a grid item only

    for (int v : {3, 7, 11, 19})
        click(v);
    // Triggered through the command this time, not the button, and judged by what the handler
    // leaves behind: the chart's title, the transferred text, the filter.
    tab->command(HitsCmd::mnGraphPerf)->trigger();
    EXPECT_EQ(tab->chart()->chart()->title(), QStringLiteral("Performance Hits Against Combinations"));
    tab->command(HitsCmd::mnHitGraph)->trigger();
    EXPECT_EQ(tab->chart()->chart()->title(), QStringLiteral("Winning Hits Against Combinations"));
    tab->command(HitsCmd::tbTransferToDBM)->trigger();
    EXPECT_EQ(transferred, QStringLiteral("03,07,11,19"));
    // The grid's items: the value filter and its end.
    tab->MemoHits()->setCurrentIndex(tab->MemoHits()->model()->index(0, 0));
    // The value filter takes its text from the current cell, so the cell is chosen and the menu
    // refreshed before the trigger.
    tab->updateGridMenu();
    tab->command(HitsCmd::mnFilterOnValue)->trigger();
    EXPECT_TRUE(tab->CheckedTable()->Filtered());
    tab->updateGridMenu();   // as the pop-up does when it shows
    // Triggering a disabled action does nothing in Qt, so the menu's state has to be brought up to
    // date before this item is used.
    tab->command(HitsCmd::mnFilterOff)->trigger();
    EXPECT_FALSE(tab->CheckedTable()->Filtered());
}
}   // namespace
