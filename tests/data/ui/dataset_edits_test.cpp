/*
 * Drives the row editing window over a table of five draws: deleting and undoing, selecting rows,
 * typing into cells, and showing times. The fixture builds the table and the game, and each test
 * opens its own window on them. An answer to a question has to be queued on the ScriptedPrompt
 * before the action that asks it. Results are mostly read back from the table with rowsOf, so they
 * show what was stored and not just what the grid displays.
 */
#include "../DrawTestTables.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"

#include "common/DrawWording.h"
#include "data/ui/DatasetEdits.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace drawtest;

namespace {
// The fixture is made anew for each test, so edits do not carry over. The windows are locals of
// the test bodies and are therefore destroyed before the table they were opened on.
class DatasetEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        shape = lotto649();
        // With two bonus fields a row can lack either one: the second draw below has no first
        // bonus ("||09") and the third no second ("|10|"). A value that slipped into the
        // neighbouring field would show in rowsOf.
        shape.Bonus = 2;
        table = drawsTable(shape);
        addDraws(*table, {QStringLiteral("2020-01-04|01,02,03,04,05,06|07|08"),
                          QStringLiteral("2020-01-11|02,03,04,05,06,07||09"),
                          QStringLiteral("2020-01-18|03,04,05,06,07,08|10|"),
                          QStringLiteral("2020-01-25|04,05,06,07,08,09|11|12"),
                          QStringLiteral("2020-02-01|05,06,07,08,09,10|13|14")});
        table->Fields(0).SetDisplayFormat(QStringLiteral("mm/dd/yy"));
        game.gameName = QStringLiteral("Lotto");
        game.shape = shape;
    }

    void selectRows(TFrmDatasetEdits& w, std::initializer_list<int> rows)
    {
        // Only the selection is replaced; the current row stays where it was. Tests that depend on
        // the current row set it themselves.
        QItemSelectionModel* sel = w.DBGrid1->selectionModel();
        sel->clearSelection();
        for (int r : rows)
            sel->select(w.DBGrid1->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    static QList<int> selected(TFrmDatasetEdits& w)
    {
        QList<int> rows;
        for (const QModelIndex& i : w.DBGrid1->selectionModel()->selectedRows())
            rows << i.row();
        // selectedRows promises no order, so the rows are sorted before they are compared with a
        // list.
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    ScriptedPrompt prompt;
    GameShape shape;
    std::unique_ptr<Table> table;
    DrawRowsEditing game;
};
}   // namespace

// Three selected rows deleted, then Undo: the rows come back with their bonus numbers, each in its own field
// (an empty first bonus stays empty, the second does not move into it).
TEST_F(DatasetEditsTest, DeletingSelectedRowsAndUndoRestoresThem)
{
    const QStringList before = rowsOf(*table);
    TFrmDatasetEdits w(*table, game);
    QSignalSpy changed(&w, &TFrmDatasetEdits::rowsChanged);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ui_checks::expectReadable(w);
    EXPECT_FALSE(w.DBGrid1->horizontalScrollBar()->isVisible());   // every field in sight
    ui_checks::save(w, QStringLiteral("drawmaint_edit_rows.png"));

    // The rows are not adjacent on purpose of the check: once row 1 is gone, the old row 4 sits at
    // index 3, so deleting by stale indexes would remove the wrong draws. Rows 0 and 3 must
    // remain.
    selectRows(w, {1, 2, 4});
    prompt.expectAsk(QStringLiteral("Delete selected records ?\r\nFrom \"Lotto\""), mbYes);
    QTest::mouseClick(w.btnDelete, Qt::LeftButton);
    EXPECT_EQ(rowsOf(*table), (QStringList{before[0], before[3]}));
    ASSERT_EQ(w.UndoRows().size(), 3u);
    // Three rows deleted give one signal, not three. Its argument is true here, while a cell edit
    // sends false.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());

    w.mnFile->popup(w.mapToGlobal(QPoint(0, 0)));   // the menu opens: Undo is offered
    EXPECT_TRUE(w.mnUndo->isEnabled());
    w.mnFile->hide();
    w.mnUndo->trigger();
    EXPECT_EQ(rowsOf(*table), before);
    // A finished undo uses up its rows, so the same deletion cannot be undone twice.
    EXPECT_TRUE(w.UndoRows().empty());
    EXPECT_EQ(changed.count(), 2);
}

// An Undo after a new draw took a deleted date asks before overwriting it; No leaves the new draw.
TEST_F(DatasetEditsTest, UndoAsksBeforeItOverwritesANewDraw)
{
    const QStringList before = rowsOf(*table);
    TFrmDatasetEdits w(*table, game);
    w.show();
    selectRows(w, {1});
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    prompt.expectAsk(QStringLiteral("Delete selected records"), mbYes);
    w.btnDeleteClick();
    // This is the date of the draw just deleted, so the undo finds it taken and has to ask.
    addDraws(*table, {QStringLiteral("2020-01-11|11,12,13,14,15,16|17|18")});
    const QStringList replaced = rowsOf(*table);
    const QString question = QStringLiteral("Deleted draw") + DrawWordSuffix +
                             QStringLiteral("s has already been replaced!  Continue and undo?");
    prompt.expectAsk(question, mbNo);
    w.mnUndoClick();
    EXPECT_EQ(rowsOf(*table), replaced);
    // No also empties the undo list: the deleted draw is given up, not kept for a later try.
    EXPECT_TRUE(w.UndoRows().empty());

    // Row 1 is now the replacement draw, so this round deletes that one. The numbers expected at
    // the end are therefore 11 to 16, not the 02 to 07 of the row from SetUp.
    selectRows(w, {1});
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(1, 0));
    prompt.expectAsk(QStringLiteral("Delete selected records"), mbYes);
    w.btnDeleteClick();
    addDraws(*table, {QStringLiteral("2020-01-11|11,12,13,14,15,16|17|18")});
    EXPECT_EQ(w.UndoRows().size(), 1u);
    prompt.expectAsk(question, mbYes);
    w.mnUndoClick();
    EXPECT_EQ(rowsOf(*table)[1], QStringLiteral("2020-01-11 00:00|11,12,13,14,15,16|17|18"));
    Q_UNUSED(before);
}

// The selection items: all, up to and down from the current row, inverted, none.
TEST_F(DatasetEditsTest, TheSelectionItemsPickTheirRows)
{
    TFrmDatasetEdits w(*table, game);
    w.show();
    // Row 2 is the middle of five, so selecting up gives 0 to 2 and selecting down 2 to 4, the
    // current row included in both.
    w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(2, 0));
    const struct {
        QAction* item;
        // The steps share one selection and their order matters: the inversion gives 3 and 4 only
        // because 0 to 2 were selected just before. Selecting down then replaces that selection
        // and does not add to it.
        QList<int> rows;
    } steps[] = {{w.mnSelectAll, {0, 1, 2, 3, 4}}, {w.mnSelectUp, {0, 1, 2}}, {w.mnInvert, {3, 4}},
                 {w.mnSelectDown, {2, 3, 4}}, {w.mnDeselect, {}}};
    for (const auto& s : steps) {
        s.item->trigger();
        EXPECT_EQ(selected(w), s.rows) << s.item->text().toStdString();
    }
}

// With "Allow editing" a typed value is checked as the game requires: a number out of range is refused with its
// reason and nothing changes; a good one is stored in the game's form.
TEST_F(DatasetEditsTest, EditedCellsAreCheckedBeforeTheyAreStored)
{
    TFrmDatasetEdits w(*table, game);
    QSignalSpy changed(&w, &TFrmDatasetEdits::rowsChanged);
    w.show();
    // isHidden tells the control's own state, whether or not its parents are on screen.
    EXPECT_TRUE(w.navEdit->isHidden());
    EXPECT_FALSE(w.DBGrid1->model()->flags(w.DBGrid1->model()->index(0, 1)) & Qt::ItemIsEditable);
    w.cbxAllowEdits->setChecked(true);
    EXPECT_FALSE(w.navEdit->isHidden());
    QAbstractItemModel* m = w.DBGrid1->model();
    const QStringList before = rowsOf(*table);

    // Five of the numbers are good; the single 60 is enough to refuse the whole text.
    EXPECT_FALSE(m->setData(m->index(0, 1), QStringLiteral("01,02,03,04,05,60"), Qt::EditRole));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("out of range")));
    EXPECT_FALSE(m->setData(m->index(0, 2), QStringLiteral("77"), Qt::EditRole));
    // Dates outside 1900-01-01 .. 2099-12-31 are misread texts, never draws; nor is the start of a longer text.
    prompt.clear();
    for (const char* typed : {"1899-12-25", "12/31/2100", "12/31/18 and more"})
        EXPECT_FALSE(m->setData(m->index(0, 0), QString::fromLatin1(typed), Qt::EditRole)) << typed;
    ASSERT_EQ(prompt.messages().size(), 3u);
    EXPECT_TRUE(prompt.messages()[0].text.contains(QStringLiteral("1899-12-25 is not between 1900-01-01 and 2099-12-31")))
        << prompt.messages()[0].text.toStdString();
    EXPECT_EQ(rowsOf(*table), before);
    // A refused value sends no signal either, so listeners hear only of stored changes.
    EXPECT_EQ(changed.count(), 0);

    // Spaces and falling order are accepted as input, but the value is stored sorted, with two
    // digits and commas: 04,05,06,07,08,09.
    EXPECT_TRUE(m->setData(m->index(0, 1), QStringLiteral("9 8 7 6 5 4"), Qt::EditRole));
    // An empty text is a valid bonus and clears the 08, leaving the row to end in "07|".
    EXPECT_TRUE(m->setData(m->index(0, 3), QStringLiteral(""), Qt::EditRole));
    EXPECT_TRUE(m->setData(m->index(0, 0), QStringLiteral("01/03/2099"), Qt::EditRole));
    EXPECT_EQ(rowsOf(*table).last(), QStringLiteral("2099-01-03 00:00|04,05,06,07,08,09|07|"));
    // The date 2099 moved the edited draw to the end, so it is now addressed as row 4. The
    // two-digit year 20 is read as 2020 and brings it back to the top.
    EXPECT_TRUE(m->setData(m->index(4, 0), QStringLiteral("01/04/20"), Qt::EditRole));
    EXPECT_EQ(rowsOf(*table)[0], QStringLiteral("2020-01-04 00:00|04,05,06,07,08,09|07|"));
    // One signal for each of the four stored values; moving a row to its new place adds none.
    ASSERT_EQ(changed.count(), 4);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
}

// In a game with several draws a day the dates show their time while the window is open.
TEST_F(DatasetEditsTest, SeveralDrawsADayShowTheTime)
{
    game.shape.DrawsPerDay = 3;
    game.drawDateFormat = QStringLiteral("mm/dd/yy");
    // The table already has a draw on 2020-02-01 at 00:00. This one sorts after it as row 5, and
    // without the time both would show the same date.
    addDraws(*table, {QStringLiteral("2020-02-01 00:01|01,02,03,04,05,06|07|08")});
    {
        // The window sets the longer format on the table's own field. The inner block closes and
        // destroys it, so the check after the block sees what it leaves behind.
        TFrmDatasetEdits w(*table, game);
        w.show();
        EXPECT_EQ(table->Fields(0).DisplayFormat(), QStringLiteral("mm/dd/yy hh:nn"));
        EXPECT_EQ(w.DBGrid1->model()->data(w.DBGrid1->model()->index(5, 0)).toString(), QStringLiteral("02/01/20 00:01"));
        w.reject();
    }
    EXPECT_EQ(table->Fields(0).DisplayFormat(), QStringLiteral("mm/dd/yy"));
}
