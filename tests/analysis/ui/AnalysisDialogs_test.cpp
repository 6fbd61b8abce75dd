/*
 * Works the option dialogs for the range of draws, the priorities, the top-list length and the
 * refresh question through their own widgets, and checks what each leaves in CurrentGame, the
 * stored settings and the draws table. These are shared by the whole program, so the fixture opens
 * the game and resets the job tag, refresh mode and separators before each test. Settings are read
 * back as text, with "-" for one that was not written, which tells "not stored" from "stored as
 * 0". Several tests show the same dialog again, and their later steps build on what the earlier
 * ones left.
 */
#include "../AnalysisFixtures.h"
#include "ScriptedPrompt.h"
#include "UiChecks.h"
#include "analysis/AnalysisOptions.h"
#include "analysis/ui/AskRefreshDlg.h"
#include "analysis/ui/FilterDlg.h"
#include "analysis/ui/FrmPriority.h"
#include "analysis/ui/FrmTopMax.h"
#include "common/DrawWording.h"
#include "data/table/Table.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace AnalysisFixtures;

namespace {
// Three days of a game with three draws a day: 2024-03-01 .. 03-03, slots of 0, 1 and 2 minutes.
void makeSlotDraws(Table& t)
{
    t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 8);
    // The index allows one record per date and time. The minute added for each slot is what lets
    // three draws share a day; with the bare date, the second draw of a day would repeat the key.
    t.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    t.CreateDataSet();
    for (int day = 0; day < 3; ++day) {
        for (int slot = 0; slot < 3; ++slot) {
            t.Append();
            t.FieldByName(QStringLiteral("DATE")).SetAsDateTime(DateTime::encode(2024, 3, 1 + day).addMinutes(slot));
            t.FieldByName(QStringLiteral("DRAW")).SetAsString(QStringLiteral("01,02,03"));
            t.Post();
        }
    }
}

// Reads from the section of the game that is open at the time of the call, so a game must be open.
// The default "-" comes back when the setting does not exist.
QString stored(const char* ident)
{
    return RegSettings().ReadString(GameSection(CurrentGame.GameName), QString::fromLatin1(ident), QStringLiteral("-"));
}

class DialogTest : public ::testing::Test {
protected:
    // The separators are global and one test changes the decimal sign to a comma, so they are set
    // again here for whichever test runs next.
    void SetUp() override
    {
        openGame(small9());
        CurrentGame.JobTag.clear();
        CurrentGame.DrawRefresh = 0;
        DecimalSeparatorText = QStringLiteral(".");
        ThousandSeparatorText = QStringLiteral(",");
    }
    // Collects the messages the dialogs would show, so a test can check their text, or that there
    // were none, without anyone closing a box.
    ScriptedPrompt prompt;
};
}

// --- Range of draws

TEST_F(DialogTest, RangeOfDrawsAppliesStoresAndShowsOnlyARealFilter)
{
    Table t;
    makeSlotDraws(t);
    TFilterDlg dlg;
    // The dialog is given the table's address. The table is declared first and so is destroyed
    // after the dialog.
    dlg.SetDrawsTable(&t);
    QSignalSpy applied(&dlg, &TFilterDlg::drawRangeApplied);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Dravik Ternis - Filter Draw") + DrawWordSuffix + QStringLiteral("s"));
    EXPECT_EQ(dlg.Edit1->maximum(), 9);   // the game's draws
    EXPECT_EQ(dlg.Edit1->value(), 9);     // 20 lowered with it
    EXPECT_TRUE(dlg.rdoAll->isChecked());

    // Clicking N chooses "Recent"; N equal to all draws is no filter, and is stored as none.
    QTest::mouseClick(dlg.Edit1, Qt::LeftButton);
    EXPECT_TRUE(dlg.rdoRecent->isChecked());
    dlg.OKBtn->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(CurrentGame.RecentFilterOn || CurrentGame.DateFilterOn);
    EXPECT_EQ(stored("DFiltered"), QStringLiteral("0"));
    EXPECT_EQ(stored("FNoRange"), QStringLiteral("0"));
    EXPECT_EQ(t.RecordCount(), 9);
    // Choosing all draws is applied and announced like any other choice, although no filter
    // results from it.
    ASSERT_EQ(applied.count(), 1);

    // Four of nine: the four most recent draws.
    dlg.show();
    dlg.rdoRecent->setChecked(true);
    dlg.Edit1->setValue(4);
    dlg.OKBtn->click();
    EXPECT_TRUE(CurrentGame.RecentFilterOn);
    EXPECT_EQ(DrawWindowCount, 4);
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(stored("DFiltered"), QStringLiteral("1"));
    EXPECT_EQ(stored("FNoRange"), QStringLiteral("4"));
    EXPECT_EQ(dlg.Filter().kind, DrawFilter::Kind::Recent);

    // A date range ending on 03-02 keeps all three slots of that day.
    dlg.show();
    EXPECT_TRUE(dlg.rdoRecent->isChecked());   // a filter on: the choice stays as it is
    EXPECT_EQ(dlg.Edit1->maximum(), 9);        // counted over all draws, not the window
    // One day as both start and end is the sharpest test of the end date: the draws are at 00:00,
    // 00:01 and 00:02, and an end taken as midnight would keep just the first of the three.
    dlg.StartDateTP->setDate({2024, 3, 2});
    dlg.EndDateTP->setDate({2024, 3, 2});
    EXPECT_TRUE(dlg.rdoFromTo->isChecked());   // changing a day chooses "From"
    dlg.OKBtn->click();
    EXPECT_TRUE(CurrentGame.DateFilterOn);
    EXPECT_FALSE(CurrentGame.RecentFilterOn);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(stored("DRange"), QStringLiteral("1"));
    // Dates are stored as day numbers counted from 1899-12-30, which makes 2024-03-02 day 45353.
    EXPECT_EQ(stored("SFDate"), QStringLiteral("45353"));
    EXPECT_EQ(stored("EFDate"), QStringLiteral("45353"));
    EXPECT_EQ(applied.count(), 3);
    EXPECT_TRUE(prompt.messages().empty());
}

TEST_F(DialogTest, AStartAfterTheEndIsRefusedAndNothingChanges)
{
    Table t;
    makeSlotDraws(t);
    TFilterDlg dlg;
    dlg.SetDrawsTable(&t);
    dlg.show();
    dlg.StartDateTP->setDate({2024, 3, 3});
    dlg.EndDateTP->setDate({2024, 3, 2});
    dlg.OKBtn->click();
    // A refused OK leaves the dialog open with the dates as entered. The game, the table and the
    // stored settings must all be as they were, hence nine records and "-" for the range.
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("after the end date")));
    EXPECT_FALSE(CurrentGame.DateFilterOn);
    EXPECT_EQ(t.RecordCount(), 9);
    EXPECT_EQ(stored("DRange"), QStringLiteral("-"));
    dlg.CancelBtn->click();
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DialogTest, PickingDrawsToPrintAppliesWithoutStoring)
{
    Table t;
    makeSlotDraws(t);
    TFilterDlg dlg;
    dlg.SetDrawsTable(&t);
    // The job tag decides two things here: the title, and that OK applies the range without
    // writing it to the settings.
    CurrentGame.JobTag = QStringLiteral("PrintDraws");
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Dravik Ternis - Draw") + DrawWordSuffix + QStringLiteral("s to Print"));
    dlg.rdoRecent->setChecked(true);
    dlg.Edit1->setValue(2);
    dlg.OKBtn->click();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(stored("DFiltered"), QStringLiteral("-"));

    // A stored filter of a game being opened is shown and applied as it stands, and not written again.
    CurrentGame.JobTag.clear();
    // The job tag is empty again by now, so a range still not stored at the end is due to
    // ApplyStoredFilter and not to the print job. The count of 20 plays no part in a date range:
    // the three draws of 03-03 remain.
    DrawFilter range{DrawFilter::Kind::DateRange, 20, {2024, 3, 3}, {2024, 3, 3}};
    dlg.ApplyStoredFilter(range);
    EXPECT_TRUE(dlg.rdoFromTo->isChecked());
    EXPECT_EQ(dlg.StartDateTP->date(), QDate(2024, 3, 3));
    EXPECT_TRUE(CurrentGame.DateFilterOn);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(stored("DRange"), QStringLiteral("-"));
}

// --- Priorities

TEST_F(DialogTest, PrioritiesAreShownInsertedAndStoredWithAPoint)
{
    // One stored value has a point and the other a comma, and both must be read whatever the
    // current separator is. The settings count from 1 and the rows from 0, so GP2 belongs to row 1
    // and ExtraPercent[1].
    storeGameValue("GP1", "0.5");
    storeGameValue("GP2", "1,25");
    CurrentGame.UseGraphPriority = true;
    StatisticalPercent.fill(0);
    StatisticalPercent[0] = 0.1234;
    ExtraPercent.fill(0);
    DecimalSeparatorText = QStringLiteral(",");   // a locale writing decimal commas

    TFrmPriority dlg;
    QSignalSpy changed(&dlg, &TFrmPriority::priorityChanged);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Priority Options For The Top Predictions of [Test Game]"));
    EXPECT_EQ(dlg.Grid->item(0, 0)->text(), QStringLiteral("Top Hot"));
    EXPECT_EQ(dlg.Grid->item(6, 0)->text(), QStringLiteral("From No Graph"));
    EXPECT_EQ(dlg.Grid->item(0, 1)->text(), QStringLiteral(" 0,123%"));
    // A stored value is shown with the text it was stored with, so the point stays even under a
    // decimal comma. A value inserted in the dialog is formatted instead, with three decimals and
    // the current separator.
    EXPECT_EQ(dlg.extraCell(0), QStringLiteral("0.5%"));
    EXPECT_EQ(dlg.extraCell(1), QStringLiteral("1,25%"));
    EXPECT_EQ(ExtraPercent[1], 1.25);

    dlg.Grid->setCurrentCell(2, 0);
    dlg.NumEdit1->setValue(0.25);
    dlg.BtnInsert->click();
    EXPECT_EQ(dlg.extraCell(2), QStringLiteral(" 0,250%"));
    dlg.Grid->setCurrentCell(0, 0);
    dlg.BtnClear->click();
    EXPECT_EQ(dlg.extraCell(0), QStringLiteral("0%"));
    dlg.OKBtn->click();

    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(stored("USE_GP"), QStringLiteral("1"));
    EXPECT_EQ(stored("GP1"), QStringLiteral("0"));
    // Stored values are written with a point although the separator is a comma at this moment, so
    // they do not depend on the locale in which they are read later.
    EXPECT_EQ(stored("GP2"), QStringLiteral("1.25"));
    EXPECT_EQ(stored("GP3"), QStringLiteral("0.25"));
    EXPECT_EQ(stored("GP8"), QStringLiteral("0"));   // no row of its own
    LoadPriorityValues();
    EXPECT_EQ(ExtraPercent[2], 0.25);
}

TEST_F(DialogTest, PriorityCancelAndClearAllGoBackToTheShownState)
{
    CurrentGame.UseGraphPriority = false;
    TFrmPriority dlg;
    QSignalSpy changed(&dlg, &TFrmPriority::priorityChanged);
    dlg.show();
    EXPECT_FALSE(dlg.CboxPriority->isChecked());
    dlg.CboxPriority->setChecked(true);
    dlg.NumEdit1->setValue(0.5);
    dlg.Grid->setCurrentCell(3, 0);
    dlg.BtnInsert->click();
    dlg.BtnClearAll->click();
    EXPECT_FALSE(dlg.CboxPriority->isChecked());
    EXPECT_EQ(dlg.extraCell(3), QStringLiteral("0%"));

    // Row 3 is still the current one and the box still holds 0.5, so this insert makes a change
    // that Cancel has to take back, together with the tick.
    dlg.CboxPriority->setChecked(true);
    dlg.BtnInsert->click();
    dlg.CancelBtn->click();
    EXPECT_FALSE(CurrentGame.UseGraphPriority);
    EXPECT_EQ(dlg.extraCell(3), QStringLiteral("0%"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(stored("USE_GP"), QStringLiteral("-"));
}

// --- Top-list length

TEST_F(DialogTest, TopListLengthIsBoundByTheGameAndStored)
{
    openGame(small9(), 7);
    TFrmTopMax dlg;
    QSignalSpy changed(&dlg, &TFrmTopMax::topMaxChanged);
    dlg.show();
    EXPECT_EQ(dlg.lblName->text(), QStringLiteral("Test Game"));
    EXPECT_EQ(dlg.SpEdTopMax->maximum(), 9);
    EXPECT_EQ(dlg.SpEdTopMax->value(), 7);
    // The spin box holds the value to its maximum of 9, so OK stores 9 and the signal carries 9,
    // not the 50 that was asked for.
    dlg.SpEdTopMax->setValue(50);   // above the highest number: cannot be chosen
    EXPECT_EQ(dlg.SpEdTopMax->value(), 9);
    dlg.OKBtn->click();
    EXPECT_EQ(stored("TopMax"), QStringLiteral("9"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 9);

    // Unchanged: stored, nothing to refresh. Cancel: nothing stored.
    dlg.show();
    dlg.OKBtn->click();
    EXPECT_EQ(changed.count(), 1);
    dlg.show();
    dlg.SpEdTopMax->setValue(3);
    dlg.CancelBtn->click();
    EXPECT_EQ(stored("TopMax"), QStringLiteral("9"));
    EXPECT_EQ(changed.count(), 1);
}

// --- Refresh after draw changes

TEST_F(DialogTest, RefreshModeDecidesOrAsks)
{
    // Modes 1 and 2 answer without asking. A dialog opened here would block the test, as nothing
    // is set up to close it.
    CurrentGame.DrawRefresh = 1;
    EXPECT_TRUE(AskRefreshGraphs());
    CurrentGame.DrawRefresh = 2;
    EXPECT_FALSE(AskRefreshGraphs());

    // `refresh` follows the button alone and `mode` the boxes alone: "No" with "always" gives
    // false now and mode 1 for later. No case ticks both boxes, since ticking one clears the
    // other.
    struct Case {
        const char* name;
        bool always, never, yes;
        bool refresh;
        int mode;
    };
    const Case cases[] = {
        {"Yes", false, false, true, true, 0},
        {"No", false, false, false, false, 0},
        {"Yes, always", true, false, true, true, 1},
        {"Yes, but never again", false, true, true, false, 2},
        {"No, but always from now on", true, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentGame.DrawRefresh = 0;
        bool shown = false;
        // AskRefreshGraphs() does not return until its dialog is closed, so the clicks are queued
        // beforehand and run inside the dialog's own event loop. The references captured are still
        // valid, because the call ends within the same round.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<TAskRefreshDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            shown = true;
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Confirm"));
            EXPECT_FALSE(dlg->CboxRefresh->isChecked() || dlg->CBoxNoRefresh->isChecked());
            dlg->CboxRefresh->setChecked(c.always);
            dlg->CBoxNoRefresh->setChecked(c.never);
            (c.yes ? dlg->YesBtn : dlg->NoBtn)->click();
        });
        EXPECT_EQ(AskRefreshGraphs(), c.refresh);
        // A failed ASSERT inside the callback leaves only the callback, so the flag shows whether
        // the dialog was really reached.
        EXPECT_TRUE(shown);
        EXPECT_EQ(CurrentGame.DrawRefresh, c.mode);
    }

    // Opened alone: the current mode is ticked, and ticking one box clears the other.
    CurrentGame.DrawRefresh = 2;
    TAskRefreshDlg dlg;
    dlg.show();
    EXPECT_TRUE(dlg.CBoxNoRefresh->isChecked());
    dlg.CboxRefresh->click();
    EXPECT_FALSE(dlg.CBoxNoRefresh->isChecked());
    // The ticked mode is kept with "No" as well; the button answers for this one time.
    dlg.NoBtn->click();
    EXPECT_EQ(CurrentGame.DrawRefresh, 1);
}

// --- Pictures

TEST_F(DialogTest, ScreenshotsOfTheOptionDialogs)
{
    Table t;
    makeSlotDraws(t);
    TFilterDlg filter;
    filter.SetDrawsTable(&t);
    TFrmPriority priority;
    TFrmTopMax topMax;
    TAskRefreshDlg refresh;
    const std::pair<QWidget*, const char*> dialogs[] = {
        {&filter, "analysis-range-of-draws.png"},
        {&priority, "analysis-priority-options.png"},
        {&topMax, "analysis-top-list-length.png"},
        {&refresh, "analysis-refresh-graphs.png"},
    };
    for (auto [w, file] : dialogs) {
        SCOPED_TRACE(file);
        w->show();
        // A window is checked and saved only once it is on the screen; before that its contents
        // may not be laid out or painted.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ui_checks::expectReadable(*w);
        ui_checks::save(*w, QString::fromLatin1(file));
        w->hide();
    }
}
