#include "draw_maintenance_fixture.h"
#include "UiChecks.h"

#include "analysis/ui/AskRefreshDlg.h"
#include "analysis/ui/FilterDlg.h"
#include "common/DrawWording.h"
#include "common/NumbersText.h"
#include "data/DrawDates.h"
#include "data/DrawEntry.h"
#include "data/DrawMatches.h"
#include "data/GameSession.h"
#include "data/table/TableBatch.h"
#include "data/ui/GotoRow.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "wheels/ui/DrawSelect.h"
#include "wheels/HitCriteria.h"
#include "common/ui/TextFileWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QPushButton>

using namespace drawmaint_test;

namespace {
const QString Lotto = QStringLiteral("Lotto 6");
const QString Triple = QStringLiteral("Triple");

class DrawMaintenanceTest : public DrawMaintenanceWindow {
protected:
    // "Lotto 6": 6 of 49 with a bonus number, drawn on Saturdays; `count` weekly draws.
    void lottoGame(int count, int bonus = 1)
    {
        fixture::GameDef lotto{.name = Lotto, .bonus = bonus, .drawDays = QStringLiteral("7")};
        fixture::WriteGamesTable(fixture::GamesFile(), {lotto});
        WriteDraws(Lotto, 6, bonus, WeeklyDraws(count, 6, bonus));
    }

    QString lastDate() { return draws().FieldByName(QStringLiteral("DATE")).AsDateTime().date().toString(Qt::ISODate); }
};
}   // namespace

// Six numbers and a bonus marked on the board and Insert: the draw is stored with the next Saturday after the
// last draw, the board is emptied, the count follows, and the draws' listeners hear of it.
TEST_F(DrawMaintenanceTest, InsertStoresTheMarkedDrawAtTheNextDrawDate)
{
    lottoGame(12);
    start();
    open(Lotto);
    QSignalSpy changed(&GameSession::instance(), &GameSession::drawsChanged);
    QPushButton* insert = page()->recordButton(0);
    EXPECT_FALSE(insert->isEnabled());

    pick({3, 9, 12, 25, 33, 41});
    EXPECT_FALSE(insert->isEnabled());   // the whole pick is drawn: the bonus is needed too
    pick({}, {7});
    EXPECT_EQ(page()->Edit3()->text(), QStringLiteral("03,09,12,25,33,41"));
    EXPECT_EQ(page()->Edit4()->text(), QStringLiteral("07"));
    EXPECT_EQ(page()->TP2Label()->text(), QStringLiteral("Numbers : 6"));
    ASSERT_TRUE(insert->isEnabled());
    QTest::mouseClick(insert, Qt::LeftButton);

    ASSERT_EQ(draws().RecordCount(), 13);
    draws().Last();
    EXPECT_EQ(lastDate(), QDate(2020, 1, 4).addDays(7 * 12).toString(Qt::ISODate));
    EXPECT_EQ(draws().FieldByName(QStringLiteral("DRAW")).AsString(), QStringLiteral("03,09,12,25,33,41"));
    EXPECT_EQ(draws().FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("07"));
    EXPECT_TRUE(board()->Picks().IsEmpty());
    EXPECT_FALSE(insert->isEnabled());
    EXPECT_EQ(form->statusText(1), QStringLiteral("13 draw") + DrawWordSuffix + QStringLiteral("s"));
    EXPECT_EQ(page()->DBGrid1()->model()->rowCount(), 13);
    EXPECT_EQ(changed.count(), 1);
    // The draw reaches the game's file at once, not only when the game closes.
    QTest::qWait(5);
    EXPECT_EQ(fileRows(Lotto).size(), 13);
    EXPECT_TRUE(prompt.messages().empty()) << prompt.messageTexts().join('\n').toStdString();

    // A draw the table refuses (here the same numbers again, under a unique index of the test's) is reported,
    // and nothing is stored.
    draws().AddIndex(QStringLiteral("BYDRAW"), QStringLiteral("DRAW"), ixUnique);
    draws().SetIndexName(QStringLiteral("DDATE"));
    pick({3, 9, 12, 25, 33, 41}, {7});
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(draws().RecordCount(), 13);
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("The draw could not be stored: ")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(board()->Picks().Count(), 6);   // the marked draw stays for another try
}

// A draw inserted while an import appends rows (the import lets the window's events run) reaches the file once
// the import has ended, without an error on the way.
TEST_F(DrawMaintenanceTest, ADrawInsertedDuringAnImportIsSavedAfterIt)
{
    lottoGame(12);
    start();
    open(Lotto);
    pick({3, 9, 12, 25, 33, 41}, {7});
    {
        QTest::mouseClick(page()->recordButton(0), Qt::LeftButton);
        ASSERT_EQ(draws().RecordCount(), 13);
        TableBatch import(draws());
        QTest::qWait(300);
        EXPECT_EQ(fileRows(Lotto).size(), 12);
    }
    EXPECT_TRUE(QTest::qWaitFor([this] { return fileRows(Lotto).size() == 13; }, 2000));
    EXPECT_TRUE(prompt.messages().empty()) << prompt.messageTexts().join('\n').toStdString();
}

// A date that already holds a draw is refused with the message, and the draws stay as they were; a draw at a
// free date goes in at that date.
TEST_F(DrawMaintenanceTest, ADuplicateDateIsRefusedAndNothingChanges)
{
    lottoGame(12);
    start();
    open(Lotto);
    const std::vector<RowValues> before = rows();
    page()->DateTimePicker1()->setDate(QDate(2020, 1, 11));   // the second draw's day

    // "Insert Date": the selected draw would take a date that is taken.
    prompt.expectAsk(QStringLiteral("Insert Date "), mbYes);
    command(Cmd::MnInsertDate)->trigger();
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Date already exists..., \r\nCan not enter the same date twice !"));
    EXPECT_EQ(rows(), before);

    // "Insert Date & Numbers" at a taken date asks first; No keeps the draw there.
    pick({1, 2, 3, 4, 5, 6}, {7});
    prompt.expectAsk(QStringLiteral("A Draw on this date already exists! Overwrite?"), mbNo);
    command(Cmd::tbInsertDateNum)->trigger();
    EXPECT_EQ(rows(), before);

    // At a free day it is inserted in date order.
    page()->DateTimePicker1()->setDate(QDate(2020, 1, 12));
    command(Cmd::tbInsertDateNum)->trigger();
    ASSERT_EQ(draws().RecordCount(), 13);
    ASSERT_TRUE(draws().Locate(QStringLiteral("DATE"), {QVariant::fromValue(DateTime::fromDate(QDate(2020, 1, 12)))}));
    EXPECT_EQ(draws().RecNo(), 3);
    EXPECT_EQ(draws().FieldByName(QStringLiteral("DRAW")).AsString(), QStringLiteral("01,02,03,04,05,06"));
    EXPECT_EQ(draws().FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("07"));
}

// A game with three draws a day: four inserts fill the three slots of the day and begin the next day, and the
// draw-of-the-day box always shows the draw the next insert takes.
TEST_F(DrawMaintenanceTest, ThreeDrawsADayCycleTheDrawNumber)
{
    fixture::GameDef triple{.name = Triple, .maxNumber = 39, .selection = 5, .numsDrawn = 5,
                            .drawDays = QStringLiteral("8"), .drawsPerDay = 3};
    fixture::WriteGamesTable(fixture::GamesFile(), {triple});
    WriteDraws(Triple, 5, 0, {{DateTime::fromDate(QDate(2021, 3, 1)), QStringLiteral("01,02,03,04,05"), {}},
                              {DateTime::fromDate(QDate(2021, 3, 1)).addMinutes(1), QStringLiteral("06,07,08,09,10"), {}},
                              {DateTime::fromDate(QDate(2021, 3, 1)).addMinutes(2), QStringLiteral("11,12,13,14,15"), {}}});
    start();
    open(Triple);
    EXPECT_FALSE(form->control(FormControl::pnlMulDraws)->isHidden());
    EXPECT_EQ(page()->UpDNoDraws()->maximum(), 3);

    QStringList drawOfDay;
    QStringList days;
    QList<int> boxAfter;
    for (int i = 0; i < 4; ++i) {
        pick({1 + i, 10 + i, 20 + i, 30 + i, 35 + i});
        command(Cmd::tbEnterToDB2)->trigger();
        draws().Last();
        drawOfDay << page()->lblDrawNum()->text();
        days << lastDate();
        boxAfter << page()->UpDNoDraws()->value();
    }
    EXPECT_EQ(drawOfDay, (QStringList{QStringLiteral("Date Draw #: 1"), QStringLiteral("Date Draw #: 2"),
                                      QStringLiteral("Date Draw #: 3"), QStringLiteral("Date Draw #: 1")}));
    EXPECT_EQ(days, (QStringList{QStringLiteral("2021-03-02"), QStringLiteral("2021-03-02"), QStringLiteral("2021-03-02"),
                                 QStringLiteral("2021-03-03")}));
    EXPECT_EQ(boxAfter, (QList<int>{2, 3, 1, 2}));
}

// Delete then Undo gives back every field in its own place, an empty first bonus field included; an Undo after
// a new draw took the deleted date asks before it overwrites that draw.
TEST_F(DrawMaintenanceTest, DeleteThenUndoRestoresTheDrawFieldForField)
{
    fixture::GameDef lotto{.name = Lotto, .bonus = 2, .drawDays = QStringLiteral("7")};
    fixture::WriteGamesTable(fixture::GamesFile(), {lotto});
    std::vector<DrawRow> weekly = WeeklyDraws(5, 6, 2);
    weekly[2].bonus = {QString(), QStringLiteral("17")};   // only the second bonus number known
    WriteDraws(Lotto, 6, 2, weekly);
    start();
    open(Lotto);
    QPushButton* undo = page()->recordButton(5);
    draws().SetRecNo(3);
    const RowValues deleted = CurrentRowValues(draws());

    prompt.expectAsk(QStringLiteral("Delete draw of : "), mbYes);
    QTest::mouseClick(page()->recordButton(3), Qt::LeftButton);
    ASSERT_EQ(draws().RecordCount(), 4);
    EXPECT_EQ(draws().RecNo(), 3);   // the row number kept
    ASSERT_TRUE(undo->isEnabled());

    QTest::mouseClick(undo, Qt::LeftButton);
    ASSERT_EQ(draws().RecordCount(), 5);
    ASSERT_TRUE(draws().Locate(QStringLiteral("DATE"), {deleted[0]}));
    EXPECT_EQ(CurrentRowValues(draws()), deleted);
    EXPECT_TRUE(draws().FieldByName(QStringLiteral("B1")).IsNull());
    EXPECT_FALSE(undo->isEnabled());

    // Deleted, then a new draw at that date: Undo asks, and Yes puts the old numbers back over it.
    prompt.expectAsk(QStringLiteral("Delete draw of : "), mbYes);
    page()->TableBtnClick(3);
    page()->DateTimePicker1()->setDate(deleted[0].value<DateTime>().date());
    pick({1, 2, 3, 4, 5, 6}, {8, 9});
    command(Cmd::tbInsertDateNum)->trigger();
    ASSERT_EQ(draws().RecordCount(), 5);
    prompt.expectAsk(QStringLiteral("Last deleted draw") + DrawWordSuffix + QStringLiteral(" has already been replaced!  Continue and undo?"),
                     mbYes);
    page()->TableBtnClick(5);
    ASSERT_TRUE(draws().Locate(QStringLiteral("DATE"), {deleted[0]}));
    EXPECT_EQ(CurrentRowValues(draws()), deleted);
    EXPECT_EQ(draws().RecordCount(), 5);
}

// A "Recent 10" filter on 100 draws shows the draws 91 to 100, the filter buttons stay down and the status
// alternates between "Filtered" and the last draw's date; a date range takes every slot of its last day.
TEST_F(DrawMaintenanceTest, TheDrawFilterLimitsTheGridAndTheStatusBlinks)
{
    lottoGame(100);
    start();
    open(Lotto);
    const std::vector<RowValues> all = rows();
    onModal<TFilterDlg>([](TFilterDlg& d) {
        d.rdoRecent->setChecked(true);
        d.Edit1->setValue(10);
        d.OKBtn->click();
    });
    command(Cmd::tbFilter3)->trigger();
    ASSERT_EQ(draws().RecordCount(), 10);
    EXPECT_EQ(page()->DBGrid1()->model()->rowCount(), 10);
    EXPECT_EQ(rows().front(), all[90]);
    EXPECT_EQ(rows().back(), all[99]);
    for (Cmd id : {Cmd::tbFilter, Cmd::tbFilter2, Cmd::tbFilter3, Cmd::MnFilter})
        EXPECT_TRUE(command(id)->isChecked()) << CommandName(id).toStdString();
    EXPECT_EQ(form->statusText(1), QStringLiteral("10 draw") + DrawWordSuffix + QStringLiteral("s"));
    ASSERT_TRUE(form->TimerFilter()->isActive());
    EXPECT_EQ(form->TimerFilter()->interval(), 2000);
    page()->TimerFilterTimer();
    EXPECT_EQ(form->statusText(0), QStringLiteral("Filtered"));
    page()->TimerFilterTimer();
    EXPECT_EQ(form->statusText(0), QStringLiteral("Last Draw Date ") + form->LastDrawDate);

    // An insert sees every draw, and the stored filter comes back over the new one.
    pick({1, 2, 3, 4, 5, 6}, {7});
    command(Cmd::tbEnterToDB2)->trigger();
    ASSERT_EQ(draws().RecordCount(), 10);
    draws().Last();
    EXPECT_EQ(lastDate(), QDate(2020, 1, 4).addDays(7 * 100).toString(Qt::ISODate));
    EXPECT_TRUE(command(Cmd::tbFilter)->isChecked());

    // Back to all draws: the buttons go up and the blinking stops at its next turn.
    onModal<TFilterDlg>([](TFilterDlg& d) {
        d.rdoAll->setChecked(true);
        d.OKBtn->click();
    });
    command(Cmd::MnFilter)->trigger();
    EXPECT_EQ(draws().RecordCount(), 101);
    EXPECT_FALSE(command(Cmd::tbFilter)->isChecked());
    EXPECT_FALSE(form->TimerFilter()->isActive());
}

TEST_F(DrawMaintenanceTest, ADateRangeTakesEverySlotOfItsLastDay)
{
    fixture::GameDef triple{.name = Triple, .maxNumber = 39, .selection = 5, .numsDrawn = 5,
                            .drawDays = QStringLiteral("8"), .drawsPerDay = 3};
    fixture::WriteGamesTable(fixture::GamesFile(), {triple});
    std::vector<DrawRow> drawSlots;
    for (int day = 0; day < 4; ++day)
        for (int slot = 0; slot < 3; ++slot)
            drawSlots.push_back({DateTime::fromDate(QDate(2021, 3, 1 + day)).addMinutes(slot),
                             QString::asprintf("%.2d,%.2d,%.2d,%.2d,%.2d", 1 + slot, 5 + day, 10, 20, 30), {}});
    WriteDraws(Triple, 5, 0, drawSlots);
    start();
    open(Triple);
    onModal<TFilterDlg>([](TFilterDlg& d) {
        d.StartDateTP->setDate(QDate(2021, 3, 2));
        d.EndDateTP->setDate(QDate(2021, 3, 3));
        d.OKBtn->click();
    });
    command(Cmd::tbFilter)->trigger();
    ASSERT_EQ(draws().RecordCount(), 6);
    draws().Last();
    EXPECT_EQ(MinutesOfDay(draws().Fields(0).AsDateTime()), 2);
    EXPECT_EQ(draws().Fields(0).AsDateTime().date(), QDate(2021, 3, 3));
}

// "Find All Matches" with "Greater or Equal to" 3 lists every draw with three or more of the marked numbers in
// "HitSearch.txt" and opens it; numbers that no draw holds leave no file. "Most Recent Match" goes to the latest
// draw of the highest count.
TEST_F(DrawMaintenanceTest, TheSearchesFindTheMatchingDraws)
{
    lottoGame(20);
    start();
    open(Lotto);
    HitCriteria& c = WinningCriteria();
    c.ShowMatchBox = true;   // the criteria dialog is not shown
    c.RdoMatch = HitCriteria::GreaterOrEqual;
    c.Match = 3;
    c.IncludeBonus = false;

    // Draws 0 and 7 hold 1, 8, 15, ... : three of the marked numbers are 1, 8 and 15.
    pick({1, 8, 15, 47, 48});
    prompt.expectAsk(QStringLiteral("Matches Found : "), mbYesToAll);
    command(Cmd::tbFindMatches)->trigger();
    const QString file = AppFolder() + HitSearchFile;
    ASSERT_TRUE(QFile::exists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], Lotto + QStringLiteral(" : Checking [01,08,15,47,48] for Hits."));
    EXPECT_EQ(lines[1], QString(62, QLatin1Char('-')));
    for (int i = 2; i < lines.size(); ++i) {
        bool ok = false;
        EXPECT_GE(lines[i].section(QLatin1Char(' '), 0, 0).toInt(&ok), 3) << lines[i].toStdString();
        EXPECT_TRUE(lines[i].contains(QStringLiteral(" matches found : on "))) << lines[i].toStdString();
    }
    EXPECT_EQ(launcher.documents, QStringList{file});
    EXPECT_EQ(page()->MatchLabel()->text(), QStringLiteral("Finished"));

    // "Most Recent Match": the latest draw among those with the most matches.
    page()->tbGotoDrawingClick(1);
    EXPECT_TRUE(page()->MatchLabel()->text().startsWith(QStringLiteral("Matches found : ")));
    const int best = page()->MatchLabel()->text().section(QLatin1Char(':'), 1).trimmed().toInt();
    EXPECT_GE(best, 3);
    const int row = draws().RecNo();
    for (int r = row + 1; r <= draws().RecordCount(); ++r) {
        draws().SetRecNo(r);
        const TSmallIntArray drawn = ParseNumberList(draws().FieldByName(QStringLiteral("DRAW")).AsString());
        EXPECT_LT(CountCommonNumbers(board()->Picks(), drawn), best) << "row " << r;
    }

    // Numbers no draw shares: no file, nothing opened.
    QFile::remove(file);
    board()->ClearPanel();
    pick({2, 3, 4, 5});   // not drawn together three times
    c.Match = 5;
    command(Cmd::tbFindMatches)->trigger();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(launcher.documents.size(), 1);
    EXPECT_EQ(page()->MatchLabel()->text(), QStringLiteral("Finished"));
}

// The criteria dialog comes before "Find All Matches" unless the user asked not to see it; Cancel ends the search.
TEST_F(DrawMaintenanceTest, FindAllAsksForTheCriteriaFirst)
{
    lottoGame(5);
    start();
    open(Lotto);
    WinningCriteria().ShowMatchBox = false;
    pick({1, 8, 15});
    onModal<QDialog>([](QDialog& d) { d.reject(); });
    command(Cmd::tbFindMatches)->trigger();
    EXPECT_TRUE(page()->MatchLabel()->text().isEmpty());
    EXPECT_FALSE(QFile::exists(AppFolder() + HitSearchFile));

    // Nothing marked: the searches are off, and asked all the same they say why.
    board()->ClearPanel();
    EXPECT_FALSE(command(Cmd::tbFindMatches)->isEnabled());
    EXPECT_FALSE(command(Cmd::mnRecentMatch)->isEnabled());
    page()->tbFindMatchesClick();
    ASSERT_FALSE(prompt.messages().empty());
    EXPECT_EQ(prompt.messages().back().text, QStringLiteral("You have not selected any numbers to check for matches !"));
}

// "Go to Line Number...": 0 and 1 go to the first draw, a number beyond the count to the last, others to their
// row; F3 in the grid opens it too.
TEST_F(DrawMaintenanceTest, GoToRowMovesToTheTypedRow)
{
    lottoGame(30);
    start();
    open(Lotto);
    const struct {
        const char* typed;
        int row;
    } cases[] = {{"0", 1}, {"1", 1}, {"17", 17}, {"30", 30}, {"999999999", 30}, {"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        draws().SetRecNo(10);
        onModal<TFrmGoto>([typed = QString::fromLatin1(c.typed)](TFrmGoto& d) {
            EXPECT_EQ(d.Edit1->text(), QStringLiteral("10"));
            EXPECT_TRUE(d.Label1->text().endsWith(QStringLiteral("30 Draws")));
            d.Edit1->setText(typed);
            d.accept();
        });
        QTest::keyClick(page()->DBGrid1(), Qt::Key_F3);
        EXPECT_EQ(draws().RecNo(), c.row);
        EXPECT_EQ(page()->DBGrid1()->currentIndex().row(), c.row - 1);
    }
}

// "Find Date" goes to the draw nearest to the calendar's day; the record buttons move through the draws.
TEST_F(DrawMaintenanceTest, FindDateAndTheRecordButtonsMove)
{
    lottoGame(10);
    start();
    open(Lotto);
    page()->DateTimePicker1()->setDate(QDate(2020, 1, 20));   // between the third and the fourth draw
    command(Cmd::GotoDatebtn)->trigger();
    EXPECT_EQ(lastDate(), QStringLiteral("2020-01-25"));
    EXPECT_EQ(page()->lblRecNum()->text(), QStringLiteral("Line #: 4"));
    const struct {
        int tag;
        int row;
    } steps[] = {{1, 1}, {6, 2}, {6, 3}, {2, 2}, {7, 10}};
    for (const auto& s : steps) {
        page()->TableBtnClick(s.tag);
        EXPECT_EQ(draws().RecNo(), s.row) << "Tag " << s.tag;
    }
    EXPECT_EQ(page()->DBEdit(1)->text(), draws().Fields(0).DisplayText());
}

// Replacing the bonus numbers of the selected draw (button and menu item alike), and the numbers only.
TEST_F(DrawMaintenanceTest, TheBonusAndTheNumbersOfTheSelectedDrawAreReplaced)
{
    lottoGame(6);
    start();
    open(Lotto);
    draws().SetRecNo(2);
    pick({}, {33});
    ASSERT_TRUE(command(Cmd::MnInsertSup)->isEnabled());
    ASSERT_TRUE(command(Cmd::tbInsertSup)->isEnabled());
    prompt.expectAsk(QStringLiteral("Replace bonus(es) 42 with 33 ?"), mbYes);
    command(Cmd::MnInsertSup)->trigger();
    EXPECT_EQ(draws().FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("33"));

    board()->ClearPanel();
    pick({4, 14, 24, 34, 44, 49});
    prompt.expectAsk(QStringLiteral("Insert Picked Numbers \"04,14,24,34,44,49\" at selected row ?"), mbYes);
    command(Cmd::MnInsertNum)->trigger();
    EXPECT_EQ(draws().RecNo(), 2);
    EXPECT_EQ(draws().FieldByName(QStringLiteral("DRAW")).AsString(), QStringLiteral("04,14,24,34,44,49"));
    EXPECT_EQ(draws().FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("33"));
}

// With the refresh question on ("ask"), a change of the draws asks it; Yes runs Refresh Graphs.
TEST_F(DrawMaintenanceTest, AChangeOfTheDrawsAsksAboutTheGraphs)
{
    lottoGame(6);
    start();
    open(Lotto);
    int refreshes = 0;
    form->setCommandHandler({Cmd::mnRefreshGraphs}, [&refreshes](QObject*) { ++refreshes; });
    CurrentGame.DrawRefresh = 0;
    onModal<TAskRefreshDlg>([](TAskRefreshDlg& d) { d.YesBtn->click(); });
    prompt.expectAsk(QStringLiteral("Delete draw of : "), mbYes);
    page()->TableBtnClick(3);
    EXPECT_EQ(refreshes, 1);
    CurrentGame.DrawRefresh = 2;
    page()->TableBtnClick(5);
    EXPECT_EQ(refreshes, 1);
}

// "Smaller" and "Smallest" set 7 and 6 points on the draws grid alone (the user's choice for it); the fields
// and the rest of the page keep the desktop's size, and the next resize gives the grid its size again.
TEST_F(DrawMaintenanceTest, TextSizesApplyToTheDrawsGridOnly)
{
    lottoGame(6);
    start();
    open(Lotto);
    const int fieldSize = page()->DBEdit(1)->font().pointSize();
    const struct {
        Cmd item;
        int size;
    } sizes[] = {{Cmd::mnLargest, 12}, {Cmd::mnLarge, 10}, {Cmd::mnNormal, 8}, {Cmd::mnSmall, 7}, {Cmd::mnSmallest, 6}};
    for (const auto& s : sizes) {
        command(s.item)->trigger();
        EXPECT_EQ(page()->DBGrid1()->font().pointSize(), s.size) << CommandName(s.item).toStdString();
        EXPECT_EQ(page()->DBEdit(1)->font().pointSize(), fieldSize);
        EXPECT_EQ(page()->MatchLabel()->font().pointSize(), QApplication::font().pointSize());
    }
    form->resize(form->width() + 40, form->height());
    QTest::qWait(30);
    EXPECT_GE(page()->DBGrid1()->font().pointSize(), fieldSize);
}

// From the Performance page: "Transfer Numbers to Draw Maintenance" puts the main board's draw on the entry board
// and shows the page; "Insert Draw Directly in the Database" stores it at once and empties the main board.
TEST_F(DrawMaintenanceTest, ThePerformanceBoardsDrawGoesToTheDraws)
{
    fixture::GameDef lotto{.name = Lotto, .drawDays = QStringLiteral("7")};
    fixture::WriteGamesTable(fixture::GamesFile(), {lotto});
    WriteDraws(Lotto, 6, 0, WeeklyDraws(8, 6, 0));
    start();
    open(Lotto);
    TTicketPanel* main = form->completeSystems()->TicketPanel1();
    form->command(Cmd::mnModePerformance)->trigger();
    main->SetPicks({5, 10, 15, 20, 25, 30});
    ASSERT_TRUE(command(Cmd::UpdateDatabase1)->isEnabled());
    command(Cmd::UpdateDatabase1)->trigger();
    EXPECT_EQ(form->PageControl1()->currentIndex(), 3);
    EXPECT_EQ(board()->Picks().toVector(), (std::vector<int>{5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(draws().RecordCount(), 8);

    board()->ClearPanel();
    form->command(Cmd::mnModePerformance)->trigger();
    main->SetPicks({6, 11, 16, 21, 26, 31});
    command(Cmd::tbEnterDB3)->trigger();
    ASSERT_EQ(draws().RecordCount(), 9);
    draws().Last();
    EXPECT_EQ(draws().FieldByName(QStringLiteral("DRAW")).AsString(), QStringLiteral("06,11,16,21,26,31"));
    EXPECT_EQ(lastDate(), QDate(2020, 1, 4).addDays(7 * 8).toString(Qt::ISODate));
}

// "Get Numbers From Draws..." on the draws grid puts the chosen draw on the entry board.
TEST_F(DrawMaintenanceTest, ADrawChosenFromTheListGoesOnTheEntryBoard)
{
    lottoGame(5);
    start();
    open(Lotto);
    page()->PopMenTxtPopup(2);
    onModal<TFrmDrawSelect>([](TFrmDrawSelect& d) {
        d.DBGDraws()->setCurrentIndex(d.DBGDraws()->model()->index(2, 0));
        d.accept();
    });
    command(Cmd::mnGetNumDraws)->trigger();
    EXPECT_EQ(board()->PicksAsString(), QStringLiteral("03,10,17,24,31,38"));
    EXPECT_EQ(board()->VarPicksAsString(), QStringLiteral("43"));
}

// On a desktop that cannot open the report, "Find All Matches" shows it in a window of its own that says where
// it is stored; every question names the draw date that matched.
TEST_F(DrawMaintenanceTest, AReportTheDesktopCannotOpenShowsInAWindow)
{
    lottoGame(20);
    start();
    open(Lotto);
    HitCriteria& c = WinningCriteria();
    c.ShowMatchBox = true;
    c.RdoMatch = HitCriteria::GreaterOrEqual;
    c.Match = 2;
    c.IncludeBonus = false;
    launcher.opens = false;

    pick({1, 8, 15, 47, 48});
    prompt.expectAsk(QStringLiteral("Matches Found : "), mbYes);
    prompt.expectAsk(QStringLiteral("Matches Found : "), mbYesToAll);
    command(Cmd::tbFindMatches)->trigger();
    const QString file = AppFolder() + HitSearchFile;
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(launcher.documents, QStringList{file});

    // The questions name the dates of the draws as the report lists them.
    const QStringList asked = prompt.askedTexts().filter(QStringLiteral("Matches Found : "));
    ASSERT_EQ(asked.size(), 2);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4);
    for (int i = 0; i < 2; ++i) {
        const QString date = lines[i + 2].section(QStringLiteral(" : on "), 1).section(QStringLiteral(" : "), 0, 0);
        ASSERT_FALSE(date.isEmpty());
        EXPECT_TRUE(asked[i].contains(QStringLiteral(" on ") + date)) << asked[i].toStdString();
    }

    TTextFileWindow* window = opened_windows::expectShownWhole<TTextFileWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->textView()->isReadOnly());
    EXPECT_EQ(window->textView()->toPlainText(), lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(window->whereLabel()->text().contains(QDir::toNativeSeparators(file)));
    ui_checks::checkAndShoot(*window, QStringLiteral("hit-search-window"));
    window->close();
}

// The status bar and the line label after each step a user takes: the count of the draws shown in one wording,
// the last date, the line number of the current draw (none in a game without draws), each text whole in its
// panel. An insert shows the new count while the refresh question still waits.
TEST_F(DrawMaintenanceTest, TheStatusTextsFollowEveryStep)
{
    const QString empty = QStringLiteral("No Draws");
    fixture::GameDef lotto{.name = Lotto, .bonus = 1, .drawDays = QStringLiteral("7")};
    fixture::GameDef none{.name = empty, .bonus = 1, .drawDays = QStringLiteral("7")};
    fixture::WriteGamesTable(fixture::GamesFile(), {lotto, none});
    WriteDraws(Lotto, 6, 1, WeeklyDraws(3622));
    WriteDraws(empty, 6, 1, {});
    start();
    form->resize(800, 580);
    const QString draws = QStringLiteral(" draw") + DrawWordSuffix + QStringLiteral("s");
    QString countWhileAsked;

    struct Step {
        const char* name;
        std::function<void()> act;
        QString count;
        QString line;
        bool dated;   // the status shows the last draw's date (else no date)
    };
    const Step steps[] = {
        {"open", [&] { open(Lotto); }, QStringLiteral("3622") + draws, QStringLiteral("Line #: 3622"), true},
        {"analysis", [&] { command(Cmd::mnRefreshGraphs)->trigger(); }, QStringLiteral("3622") + draws,
         QStringLiteral("Line #: 3622"), true},
        {"game without draws", [&] { open(empty); }, QStringLiteral("0") + draws, QStringLiteral("Line #: "), false},
        {"back", [&] { open(Lotto); }, QStringLiteral("3622") + draws, QStringLiteral("Line #: 3622"), true},
        {"filter",
         [&] {
             onModal<TFilterDlg>([](TFilterDlg& d) {
                 d.rdoRecent->setChecked(true);
                 d.Edit1->setValue(10);
                 d.OKBtn->click();
             });
             command(Cmd::tbFilter3)->trigger();
         },
         QStringLiteral("10") + draws, QStringLiteral("Line #: 10"), true},
        {"analysis under the filter", [&] { command(Cmd::mnRefreshGraphs)->trigger(); }, QStringLiteral("10") + draws,
         QStringLiteral("Line #: 10"), true},
        {"filter off",
         [&] {
             onModal<TFilterDlg>([](TFilterDlg& d) {
                 d.rdoAll->setChecked(true);
                 d.OKBtn->click();
             });
             command(Cmd::MnFilter)->trigger();
         },
         QStringLiteral("3622") + draws, QStringLiteral("Line #: 3622"), true},
        {"insert, refresh declined",
         [&] {
             CurrentGame.DrawRefresh = 0;
             onModal<TAskRefreshDlg>([&](TAskRefreshDlg& d) {
                 countWhileAsked = form->statusText(1);
                 QTest::mouseClick(d.NoBtn, Qt::LeftButton);
             });
             pick({1, 2, 3, 4, 5, 6}, {7});
             command(Cmd::tbEnterToDB2)->trigger();
             CurrentGame.DrawRefresh = 2;
         },
         QStringLiteral("3623") + draws, QStringLiteral("Line #: 3623"), true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        QTest::qWait(20);
        EXPECT_EQ(form->statusText(1), s.count);
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblRecNum"))->text(), s.line);
        if (s.dated)
            EXPECT_TRUE(form->statusText(0) == QStringLiteral("Filtered") ||
                        form->statusText(0).startsWith(QStringLiteral("Last Draw Date ") + form->LastDrawDate))
                << form->statusText(0).toStdString();
        else
            EXPECT_EQ(form->statusText(0), QStringLiteral("Last Draw Date "));
        // Every text whole: the status panels and the record bar, its buttons on one row.
        ui_checks::Options whole = ui_checks::WholeTexts();
        whole.ignore << form->StatusBar1()->findChild<QWidget*>(QStringLiteral("StatusPanel2"));
        ui_checks::expectReadable(*form, whole, s.name);
        QWidget* bar = form->control(FormControl::PnlDbButtons);
        int rowsOfButtons = 0;
        for (QPushButton* b : bar->findChildren<QPushButton*>())
            if (b->isVisible() && b->y() > bar->findChild<QLabel*>(QStringLiteral("lblRecNum"))->geometry().bottom())
                ++rowsOfButtons;
        EXPECT_EQ(rowsOfButtons, 0) << "the record buttons wrap onto a second row";
    }
    EXPECT_EQ(countWhileAsked, QStringLiteral("3623") + draws);
    EXPECT_FALSE(form->LastDrawDate.isEmpty());
    ui_checks::save(*form, QStringLiteral("status-texts-after-insert.png"));
}
