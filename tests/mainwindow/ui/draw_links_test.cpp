#include "draw_maintenance_fixture.h"
#include "UiChecks.h"

#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "data/ui/ClipboardForm.h"
#include "data/ui/ImportDrawsForm.h"
#include "mainwindow/ui/drawmaint/NumPanelDlg.h"
#include "mainwindow/ui/performance/CompleteSystems.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

using namespace drawmaint_test;

namespace {
const QString Power = QStringLiteral("Power");
const QString PowerBonus = QStringLiteral("PowerBonus");

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "Power": 5 of 59 with a Powerball-style bonus that is also drawn as a game of its own, named in LINKEDGAMES.
class LinkedGameTest : public DrawMaintenanceWindow {
protected:
    void powerGame(const QString& linked, int draws = 6)
    {
        fixture::GameDef power{.name = Power, .maxNumber = 59, .selection = 5, .numsDrawn = 5, .bonus = 1,
                               .drawDays = QStringLiteral("7"), .bonusIsPB = true, .linkedGames = linked};
        fixture::GameDef single{.name = PowerBonus, .maxNumber = 39, .selection = 1, .numsDrawn = 1,
                                .drawDays = QStringLiteral("7")};
        fixture::WriteGamesTable(fixture::GamesFile(), {power, single});
        WriteDraws(Power, 5, 1, WeeklyDraws(draws, 5, 1));
        // The linked game holds an older history of its own, which the rebuild replaces.
        WriteDraws(PowerBonus, 1, 0, {{DateTime::fromDate(QDate(2019, 6, 1)), QStringLiteral("05"), {}}});
    }

    // The linked game as the Power draws say it should be: one row per draw, its bonus as the number drawn.
    QStringList expectedLinked()
    {
        QStringList out;
        Table& t = draws();
        const Bookmark here = t.GetBookmark();
        for (t.First(); !t.Eof(); t.Next())
            out << t.Fields(0).AsDateTime().date().toString(Qt::ISODate) + QLatin1Char('|') +
                       t.FieldByName(QStringLiteral("B")).AsString();
        t.GotoBookmark(here);
        return out;
    }

    void deleteThirdDraw()
    {
        draws().SetRecNo(3);
        prompt.expectAsk(QStringLiteral("Delete draw of : "), mbYes);
        page()->TableBtnClick(3);
    }
};
}   // namespace

// Deleting a draw rebuilds the linked game's draws from the remaining draws' bonus numbers: one row a draw,
// whatever case LINKEDGAMES spells the name in.
TEST_F(LinkedGameTest, DeletingADrawRebuildsTheLinkedGame)
{
    for (const QString& linked : {PowerBonus, QStringLiteral("powerbonus")}) {
        SCOPED_TRACE(linked.toStdString());
        TestEnv::resetHome();
        InitialiseGameState();
        powerGame(linked);
        start();
        open(Power);
        deleteThirdDraw();
        ASSERT_EQ(draws().RecordCount(), 5);
        EXPECT_EQ(fileRows(PowerBonus), expectedLinked());
        EXPECT_TRUE(QFile::exists(fixture::DrawFile(PowerBonus)));
        EXPECT_FALSE(QFile::exists(AppFolder() + QStringLiteral("DrawBase/powerbonus.cds")));
        TearDown();
    }
}

// A linked game that cannot take the bonus numbers, a name that is no game of the draws folder, the game itself
// and a missing game: nothing but the game's own draws changes.
TEST_F(LinkedGameTest, ALinkedGameThatDoesNotFitIsLeftAlone)
{
    struct Case {
        const char* linked;
        const char* why;
    };
    const Case cases[] = {{"Wide", "its DRAW holds six numbers"},
                          {"../PowerBonus", "a folder part"},
                          {"Power", "the game itself"},
                          {"Nothing", "no such game"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TestEnv::resetHome();
        InitialiseGameState();
        powerGame(QString::fromLatin1(c.linked));
        WriteDraws(QStringLiteral("Wide"), 6, 0, WeeklyDraws(3, 6, 0));
        // A file the folder name would reach, outside the draws folder.
        WriteDraws(QStringLiteral("Outside"), 1, 0, {{DateTime::fromDate(QDate(2019, 6, 1)), QStringLiteral("05"), {}}});
        QFile::copy(fixture::DrawFile(QStringLiteral("Outside")), AppFolder() + QStringLiteral("PowerBonus.cds"));
        const QByteArray wide = fileBytes(fixture::DrawFile(QStringLiteral("Wide")));
        const QByteArray bonus = fileBytes(fixture::DrawFile(PowerBonus));
        const QByteArray outside = fileBytes(AppFolder() + QStringLiteral("PowerBonus.cds"));
        start();
        open(Power);
        deleteThirdDraw();
        ASSERT_EQ(draws().RecordCount(), 5);
        EXPECT_EQ(fileBytes(fixture::DrawFile(QStringLiteral("Wide"))), wide);
        EXPECT_EQ(fileBytes(fixture::DrawFile(PowerBonus)), bonus);
        EXPECT_EQ(fileBytes(AppFolder() + QStringLiteral("PowerBonus.cds")), outside);
        EXPECT_FALSE(QFile::exists(fixture::DrawFile(QStringLiteral("Nothing"))));
        TearDown();
        // The game's own draws keep their numbers (a game never becomes its own bonus list).
        EXPECT_EQ(fileRows(Power).size(), 5);
        EXPECT_TRUE(fileRows(Power).front().contains(QLatin1Char(',')));
    }
}

// An import from a file through the window's command adds the draws, and the linked game follows.
TEST_F(LinkedGameTest, AnImportUpdatesTheLinkedGame)
{
    powerGame(PowerBonus, 3);
    const QString file = AppFolder() + QStringLiteral("more.txt");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("01/25/2020;1;2;3;4;5;9\r\n02/01/2020;6;7;8;9;10;11\r\n");
    }
    {
        RegSettings reg;
        reg.WriteString(SettingsSection(), QStringLiteral("LastDelimiter"), QStringLiteral(";"));
        reg.WriteString(SettingsSection(), QStringLiteral("LastFile"), file);
        reg.WriteString(SettingsSection(), QStringLiteral("LastDTFormat"), QStringLiteral("mm/dd/yyyy"));
    }
    start();
    open(Power);
    page()->PopMenTxtPopup(2);
    ASSERT_TRUE(command(Cmd::ImportDrawsfromafile1)->isVisible());
    ASSERT_TRUE(command(Cmd::ImportDrawsfromafile1)->isEnabled());
    onModal<TfrmImportDraws>([](TfrmImportDraws& d) {
        QTest::mouseClick(d.btnUpdate, Qt::LeftButton);
        EXPECT_TRUE(test_support::waitFor([&d] { return !d.running(); }));
        d.btnClose->click();
    });
    command(Cmd::ImportDrawsfromafile1)->trigger();
    ASSERT_EQ(draws().RecordCount(), 5) << prompt.messageTexts().join('\n').toStdString();
    EXPECT_EQ(fileRows(PowerBonus), expectedLinked());
    EXPECT_TRUE(fileRows(PowerBonus).contains(QStringLiteral("2020-02-01|11")));
    EXPECT_EQ(form->statusText(1).section(QLatin1Char(' '), 0, 0), QStringLiteral("5"));
}

// The clipboard window on the Draw Maintenance page replaces the draws by the edited lines, and the linked game
// follows; on the Performance page it shows the combinations instead.
TEST_F(LinkedGameTest, AClipboardReplacementUpdatesTheLinkedGame)
{
    powerGame(PowerBonus, 4);
    start();
    open(Power);
    onModal<TFrmCombClpBoard>([](TFrmCombClpBoard& d) {
        EXPECT_EQ(d.mode(), TFrmCombClpBoard::Mode::Draws);
        QStringList lines = d.RedCombs->toPlainText().split(QLatin1Char('\n'));
        lines.removeFirst();   // the first draw goes
        d.RedCombs->setPlainText(lines.join(QLatin1Char('\n')));
        d.OKBtn->click();
    });
    prompt.expectAsk(QStringLiteral("Draws will be updated to reflect your edits! Continue?"), mbYes);
    command(Cmd::mnClipBoardCombs)->trigger();
    ASSERT_EQ(draws().RecordCount(), 3);
    EXPECT_EQ(fileRows(PowerBonus), expectedLinked());
    EXPECT_EQ(fileRows(PowerBonus).size(), 3);

    form->command(Cmd::mnModePerformance)->trigger();
    onModal<TFrmCombClpBoard>([](TFrmCombClpBoard& d) {
        EXPECT_EQ(d.mode(), TFrmCombClpBoard::Mode::Combinations);
        d.reject();
    });
    command(Cmd::mnClipBoardCombs)->trigger();
}

// The grids' pop-up menu offers the draws grid its row editor and import and never the hit check or the
// numbers used; the combinations grid the other way round.
TEST_F(LinkedGameTest, ThePopUpMenuFollowsItsGrid)
{
    powerGame(PowerBonus, 3);
    start();
    open(Power);
    const struct {
        int gridTag;
        bool draws;
    } grids[] = {{2, true}, {1, false}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.gridTag);
        if (!g.draws)
            form->command(Cmd::mnModePerformance)->trigger();
        page()->PopMenTxtPopup(g.gridTag);
        EXPECT_EQ(command(Cmd::mnCheckNumbers)->isVisible(), !g.draws);
        EXPECT_EQ(command(Cmd::mnNumbersUsed)->isVisible(), !g.draws);
        EXPECT_EQ(command(Cmd::mnGetTopNums)->isVisible(), !g.draws);
        EXPECT_EQ(command(Cmd::mnEditRows)->isVisible(), g.draws);
        EXPECT_EQ(command(Cmd::ImportDrawsfromafile1)->isVisible(), g.draws);
        EXPECT_TRUE(command(Cmd::mnClipBoardCombs)->isVisible());
        EXPECT_EQ(command(Cmd::mnPBOptions2)->isVisible(), !g.draws);   // a Powerball game
        EXPECT_EQ(Tag(command(Cmd::mnGetNumDraws)), g.gridTag);
    }
    // The Performance page's hits tab has no clipboard window.
    form->PageControl2()->setCurrentIndex(form->PageControl2()->count() - 1);
    if (form->PageControl2()->currentIndex() != 0) {
        page()->PopMenTxtPopup(1);
        EXPECT_FALSE(command(Cmd::mnClipBoardCombs)->isVisible());
    }
}

// In a card game the floating panel writes the card: 10 then H gives "10H"; a rank clears the number, a suit
// keeps the rank.
TEST_F(LinkedGameTest, TheFloatingPanelWritesACard)
{
    fixture::GameDef cards{.name = QStringLiteral("Cards"), .maxNumber = 39, .selection = 5, .numsDrawn = 5,
                           .bonus = 1, .drawDays = QStringLiteral("7")};
    fixture::WriteGamesTable(fixture::GamesFile(), {cards});
    SetGameFlag(QStringLiteral("Cards"), "BONUSCARD", true);
    WriteDraws(QStringLiteral("Cards"), 5, 1, WeeklyDraws(4, 5, 1), 3);
    start();
    open(QStringLiteral("Cards"));
    QTableView* grid = page()->DBGrid1();
    const int bonusColumn = page()->gridModel()->columnOfField(2);
    ASSERT_GE(bonusColumn, 0);
    grid->setCurrentIndex(page()->gridModel()->index(1, bonusColumn));
    const QRect cell = grid->visualRect(grid->currentIndex());
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    TNumPanelDlg* panel = page()->NumPanelDlg();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->pnlCard->isHidden());
    EXPECT_EQ(panel->TicketPanel3->Fields(), 10);
    EXPECT_TRUE(panel->Label1->text().endsWith(QStringLiteral("] - [B]")));
    opened_windows::expectOpenedWhole(*panel);
    ui_checks::save(*panel, QStringLiteral("drawmaint_card_panel.png"));

    TTicketPanel* board = panel->TicketPanel3;
    auto clickNumber = [board](int n) {
        QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier,
                          board->ButtonRect(board->ButtonOfNumber(n), board->size()).center());
    };
    clickNumber(10);
    EXPECT_FALSE(panel->btnInsert->isEnabled());   // no suit yet
    panel->suitButton(0)->click();                 // H
    ASSERT_TRUE(panel->btnInsert->isEnabled());
    panel->btnInsert->click();
    draws().SetRecNo(2);
    EXPECT_EQ(draws().FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("10H"));

    clickNumber(7);
    panel->rankButton(3)->click();   // K clears the 7
    EXPECT_TRUE(board->Picks().IsEmpty());
    panel->suitButton(1)->click();   // S keeps the K
    EXPECT_TRUE(panel->rankButton(3)->isChecked());
    EXPECT_EQ(panel->CardRank, QStringLiteral("K"));
    panel->btnInsert->click();
    draws().SetRecNo(2);
    EXPECT_EQ(draws().FieldByName(QStringLiteral("B")).AsString(), QStringLiteral("KS"));
    EXPECT_TRUE(panel->CardRank.isEmpty());
    EXPECT_FALSE(panel->rankButton(3)->isChecked());

    panel->btnClose->click();
    EXPECT_FALSE(panel->isVisible());
}
