#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "../FixtureGames.h"
#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "data/GameSession.h"
#include "data/SettingsSections.h"
#include "data/ui/ReopenMenu.h"
#include "common/DrawWording.h"
#include "mainwindow/ui/DrawMaintenancePage.h"
#include "mainwindow/ui/MainWindow.h"
#include "mainwindow/ui/QuickPickPage.h"
#include "mainwindow/ui/performance/CompleteSystems.h"
#include "panels/ui/TicketPanel.h"
#include "panels/ui/TicketSheet.h"
#include "wheels/ui/DockedTab.h"

#include <QAction>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class GameOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        fixture::GameDef lotto{.name = QStringLiteral("Lotto 6"), .bonus = 1};
        fixture::GameDef fortuna{.name = QStringLiteral("Fortuna"), .maxNumber = 39, .selection = 5,
                                 .numsDrawn = 5, .panels = 8, .ticketRows = 2, .panelCols = 6};
        fixture::GameDef pick3{.name = QStringLiteral("Pick 3"), .maxNumber = 29, .selection = 3, .numsDrawn = 3,
                               .minValue = 0, .panels = 5, .ticketRows = 1, .panelCols = 3, .isP34 = true};
        fixture::GameDef power{.name = QStringLiteral("Power"), .maxNumber = 59, .selection = 5, .numsDrawn = 5,
                               .bonus = 1, .bonusIsPB = true, .linkedGames = QStringLiteral("PowerBonus")};
        fixture::WriteGamesTable(fixture::GamesFile(), {lotto, fortuna, pick3, power});
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Lotto 6")), 6, 1, 12);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Fortuna")), 5, 0, 4, 39);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Pick 3")), 3, 0, 5, 29, true);
        fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("Power")), 5, 1, 3, 59);
    }

    // The boards the modes will hold, placed where their pages put them.
    // Boards of the pages that are not built yet stand in for theirs; a page that has its own keeps it.
    static void placeBoards(TForm1& w)
    {
        if (!w.control(FormControl::TicketPanel2)) {
            auto* entry = new TTicketPanel;
            w.drawMaintenancePage()->setContent(entry);
            w.setControl(FormControl::TicketPanel2, entry);
        }
        if (!w.control(FormControl::TicketSheet1)) {
            auto* sheet = new TTicketSheet;
            w.quickPickPage()->setContent(sheet);
            w.setControl(FormControl::TicketSheet1, sheet);
        }
    }

    static void showAndSettle(TForm1& w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(QTest::qWaitFor([&w] { return w.formShown(); }));
    }

    void openByDialog(TForm1& w, const QString& game)
    {
        prompt.expectOpenFile(fixture::DrawFile(game));
        w.command(Cmd::Open1)->trigger();
    }

    static TTicketPanel* board(TForm1& w, int n)
    {
        return n == 1 ? w.completeSystems()->TicketPanel1() : w.control<TTicketPanel>(FormControl::TicketPanel2);
    }

    ScriptedPrompt prompt;
    RecordingLauncher launcher;
    fixture::FixtureTables tables;
};
}

TEST_F(GameOpening, OpeningSetsCaptionBoardsAndReopen)
{
    TForm1 w;
    placeBoards(w);
    showAndSettle(w);

    openByDialog(w, QStringLiteral("lotto 6"));   // typed in lower case
    ASSERT_TRUE(CurrentGame.GameLoaded);
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("lotto 6"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravik Ternis v4.05 - lotto 6"));
    EXPECT_EQ(board(w, 1)->Fields(), 49);
    EXPECT_EQ(board(w, 1)->MaxSelected(), 6);
    EXPECT_EQ(board(w, 1)->Columns(), 5);
    EXPECT_FALSE(board(w, 1)->isHidden());
    // The entry board takes the drawn numbers and the bonus.
    EXPECT_EQ(board(w, 2)->MaxSelected(), 6);
    EXPECT_TRUE(board(w, 2)->AcceptExtra());
    EXPECT_EQ(board(w, 2)->AcceptExtraNumber(), 1);
    auto* sheet = w.control<TTicketSheet>(FormControl::TicketSheet1);
    EXPECT_EQ(sheet->MaxPanels(), 10);
    EXPECT_EQ(sheet->Fields(), 49);
    EXPECT_EQ(CurrentGame.BonusFieldName, QStringLiteral("B"));
    EXPECT_EQ(GroupCount, 5);
    EXPECT_EQ(w.Reopen1()->firstGame(), QStringLiteral("lotto 6"));
    EXPECT_EQ(w.statusText(1), QStringLiteral("12 draw") + DrawWordSuffix + QStringLiteral("s"));
    EXPECT_TRUE(w.statusText(0).startsWith(QStringLiteral("Last Draw Date "))) << w.statusText(0).toStdString();
    EXPECT_TRUE(w.command(Cmd::mnAnalysis)->isEnabled());
    EXPECT_EQ(tables.restores, 1);
    EXPECT_EQ(tables.prepares, 1);

    // A digit game: single digits, one group per digit; the menu caption follows TopMax.
    openByDialog(w, QStringLiteral("Pick 3"));
    EXPECT_EQ(CurrentGame.NumberFormat, QStringLiteral("%.1d"));
    EXPECT_EQ(GroupCount, 3);
    EXPECT_TRUE(board(w, 1)->IsP34Panel());
    EXPECT_EQ(w.Reopen1()->list().games(), (QStringList{QStringLiteral("Pick 3"), QStringLiteral("lotto 6")}));
    EXPECT_EQ(w.command(Cmd::TopTenHot1)->text(), QStringLiteral("&Top %1 Hot").arg(TopMax));

    // Screenshots of every mode with the game open, for a person to look at.
    openByDialog(w, QStringLiteral("Lotto 6"));
    static const Cmd items[6] = {Cmd::mnModeAnalysis, Cmd::mnModePerformance, Cmd::mnModePrintingCenter,
                                 Cmd::mnModeDMaintenance, Cmd::mnMode3and4, Cmd::mnModeProbCalc};
    for (int page = 0; page < 6; ++page) {
        w.command(items[page])->trigger();
        QTest::qWait(10);
        const QString file = TestEnv::outputFolder() + QStringLiteral("mainwindow_game_mode%1.png").arg(page + 1);
        EXPECT_TRUE(w.grab().save(file)) << file.toStdString();
    }
}

TEST_F(GameOpening, MissingDrawFileSaysSoAndLeavesReopen)
{
    TForm1 w;
    placeBoards(w);
    showAndSettle(w);
    openByDialog(w, QStringLiteral("Fortuna"));
    openByDialog(w, QStringLiteral("Lotto 6"));
    ASSERT_EQ(w.Reopen1()->list().count(), 2);
    ASSERT_TRUE(QFile::remove(fixture::DrawFile(QStringLiteral("Fortuna"))));

    // Through the Reopen list: the message, and the name leaves the list; the open game stays.
    w.Reopen1()->ReopenMenuClick(w.Reopen1()->entryAction(1));
    ASSERT_EQ(prompt.messages().size(), 1u);
    EXPECT_EQ(prompt.messages()[0].caption, QStringLiteral("Error Message"));
    EXPECT_EQ(prompt.messages()[0].text, QStringLiteral("Game \"Fortuna\" not Found ! "));
    EXPECT_EQ(w.Reopen1()->list().games(), QStringList{QStringLiteral("Lotto 6")});
    EXPECT_EQ(RegSettings().ReadString(FileListSection(), QStringLiteral("1"), QStringLiteral("-1")),
              QStringLiteral("-1"));
    // The open game's draws view is shown again.
    EXPECT_TRUE(w.statusText(0).startsWith(QStringLiteral("Last Draw Date ")));
    EXPECT_TRUE(CurrentGame.GameLoaded);
    EXPECT_EQ(CurrentGame.GameName, QStringLiteral("Lotto 6"));
}

TEST_F(GameOpening, FailureAfterClosingLeavesNoGame)
{
    TForm1 w;
    showAndSettle(w);
    openByDialog(w, QStringLiteral("Lotto 6"));
    ASSERT_TRUE(CurrentGame.GameLoaded);
    tables.failDrawOpen = true;
    openByDialog(w, QStringLiteral("Fortuna"));
    EXPECT_GE(prompt.beeps(), 1);
    ASSERT_FALSE(prompt.messages().empty());
    EXPECT_TRUE(prompt.messages().back().text.startsWith(QStringLiteral("Error opening game! \r\n")));
    EXPECT_FALSE(CurrentGame.GameLoaded);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravik Ternis v4.05 - No Game Selected"));
    EXPECT_FALSE(w.command(Cmd::mnAnalysis)->isEnabled());
}

TEST_F(GameOpening, LinkedGameIsMarkedOnlyWhenFound)
{
    TForm1 w;
    showAndSettle(w);
    openByDialog(w, QStringLiteral("Power"));
    ASSERT_TRUE(CurrentGame.GameLoaded);
    EXPECT_FALSE(LinkedGame.IsLinkedGame);   // "PowerBonus" has no row

    fixture::GameDef power{.name = QStringLiteral("Power"), .maxNumber = 59, .selection = 5, .numsDrawn = 5,
                           .bonus = 1, .bonusIsPB = true, .linkedGames = QStringLiteral("PowerBonus")};
    fixture::GameDef bonus{.name = QStringLiteral("PowerBonus"), .maxNumber = 35, .selection = 1, .numsDrawn = 1};
    tables.CloseGamesTable();
    fixture::WriteGamesTable(fixture::GamesFile(), {power, bonus});
    fixture::WriteDrawFile(fixture::DrawFile(QStringLiteral("PowerBonus")), 1, 0, 3, 35);
    openByDialog(w, QStringLiteral("Power"));
    EXPECT_TRUE(LinkedGame.IsLinkedGame);
    EXPECT_EQ(LinkedGame.MaxNumber, 35);
}

TEST_F(GameOpening, SettingsDecideTheNextStart)
{
    {
        TForm1 w;
        showAndSettle(w);
        openByDialog(w, QStringLiteral("Lotto 6"));
        w.command(Cmd::MnFormSizePos)->trigger();
        w.resize(760, 520);
        w.move(20, 20);
        EXPECT_TRUE(w.close());
    }
    // Saved on exit: the game comes back, and with "Size and Position" the window's place too.
    InitialiseGameState();
    {
        TForm1 w;
        showAndSettle(w);
        EXPECT_TRUE(CurrentGame.GameLoaded);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravik Ternis v4.05 - Lotto 6"));
        EXPECT_EQ(w.size(), QSize(760, 520));
        w.command(Cmd::MnSaveOnExit1)->trigger();   // off
        ASSERT_FALSE(w.command(Cmd::MnSaveOnExit1)->isChecked());
        EXPECT_TRUE(w.close());
    }
    // Not saved on exit: centred at the default size, no game.
    InitialiseGameState();
    TForm1 w;
    showAndSettle(w);
    EXPECT_FALSE(CurrentGame.GameLoaded);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Dravik Ternis v4.05 - No Game Selected"));
    // The design size as far as the screen's free area holds it with the frame, centred on that area.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame = w.frameMargins();
    const QSize outer(std::min(800 + frame.left() + frame.right(), free.width()),
                      std::min(580 + frame.top() + frame.bottom(), free.height()));
    EXPECT_EQ(w.size(), outer - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    EXPECT_EQ(w.pos(), QPoint(free.left() + (free.width() - outer.width()) / 2,
                              free.top() + (free.height() - outer.height()) / 2));
    EXPECT_FALSE(w.command(Cmd::MnSaveOnExit1)->isChecked());
}

TEST_F(GameOpening, CloseQuestionWhileJobsRun)
{
    TForm1 w;
    showAndSettle(w);
    openByDialog(w, QStringLiteral("Lotto 6"));
    // A complete/partial run stands in: a listed job that ends a moment after it is told to stop.
    JobRegistry& jobs = JobRegistry::instance();
    bool waited = false;
    int job = 0;
    job = jobs.add(JobRegistry::Kind::Combinations, QStringLiteral("stand-in run"), [&] {
        QTimer::singleShot(50, [&] {
            waited = true;
            jobs.finish(job);
        });
    });
    ASSERT_TRUE(CurrentGame.CombinationsRunning);
    prompt.expectAsk(QStringLiteral("Combinations are running, exit anyway ?"), mbNo);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(CurrentGame.CombinationsRunning);
    EXPECT_FALSE(CurrentGame.Closing);
    EXPECT_EQ(tables.closeAlls, 0);

    // Yes stops the run and waits for its worker before the tables close.
    prompt.expectAsk(QStringLiteral("Combinations are running, exit anyway ?"), mbYes);
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(waited);
    EXPECT_TRUE(CurrentGame.StopRequest);
    EXPECT_TRUE(CurrentGame.Closing);
    EXPECT_EQ(tables.closeAlls, 1);
    // The close saved the open game.
    EXPECT_EQ(RegSettings().ReadString({QStringLiteral("Settings")}, QStringLiteral("Game"), QString()),
              QStringLiteral("Lotto 6"));
}

// The features follow the game through the session's signals, told in the order of the open and the close.
TEST_F(GameOpening, TheSessionTellsTheGamesLifeInOrder)
{
    TForm1 w;
    showAndSettle(w);
    GameSession& session = GameSession::instance();
    QStringList told;
    QString gameAtOpened;
    QString gameAtAboutToClose;
    QObject context;
    QObject::connect(&session, &GameSession::aboutToClose, &context, [&] {
        told << QStringLiteral("aboutToClose");
        gameAtAboutToClose = CurrentGame.GameName;
    });
    QObject::connect(&session, &GameSession::closed, &context, [&] { told << QStringLiteral("closed"); });
    QObject::connect(&session, &GameSession::analysisDone, &context, [&] { told << QStringLiteral("analysisDone"); });
    QObject::connect(&session, &GameSession::opened, &context, [&] {
        told << QStringLiteral("opened");
        gameAtOpened = session.shape().GameName;
    });

    openByDialog(w, QStringLiteral("Lotto 6"));   // no game was open: nothing to save first
    EXPECT_EQ(told, (QStringList{"closed", "analysisDone", "opened"}));
    EXPECT_EQ(gameAtOpened, QStringLiteral("Lotto 6"));

    told.clear();
    openByDialog(w, QStringLiteral("Fortuna"));
    EXPECT_EQ(told, (QStringList{"aboutToClose", "closed", "analysisDone", "opened"}));
    EXPECT_EQ(gameAtAboutToClose, QStringLiteral("Lotto 6"));   // the old game is still there to save
    EXPECT_EQ(gameAtOpened, QStringLiteral("Fortuna"));

    // A game that cannot be found changes nothing: nothing is told.
    told.clear();
    ASSERT_TRUE(QFile::remove(fixture::DrawFile(QStringLiteral("Lotto 6"))));
    openByDialog(w, QStringLiteral("Lotto 6"));
    EXPECT_TRUE(told.isEmpty()) << told.join(' ').toStdString();
    EXPECT_TRUE(session.isOpen());
}

// A docked tab of another subsystem joins the Performance page: its sheet in tab order, its sub-mode item, and
// its top menu in place of the Performance menu while its page shows.
TEST_F(GameOpening, DockedPerformanceTabsJoinInOrderWithTheirMenus)
{
    TForm1 w;
    showAndSettle(w);
    auto* hits = new QWidget;
    auto* hitsMenu = new QMenu(QStringLiteral("&Hits"), &w);
    auto* abbreviated = new QWidget;
    auto* abbrMenu = new QMenu(QStringLiteral("A&bbreviated"), &w);
    EXPECT_FALSE(w.command(Cmd::mnHitsComb)->isEnabled());   // pending until its tab is hosted
    w.hostPerformanceTab(PerformanceTab::HitsAgainstCombinations, hits, QStringLiteral("Hits Against Combinations"),
                         hitsMenu);
    w.hostPerformanceTab(PerformanceTab::Abbreviated, abbreviated, QStringLiteral("Abbreviated Systems"), abbrMenu);
    ASSERT_EQ(w.PageControl2()->count(), 3);
    EXPECT_EQ(w.PageControl2()->widget(1), abbreviated);
    EXPECT_EQ(w.PageControl2()->widget(2), hits);
    EXPECT_TRUE(w.hasHandler(Cmd::mnHitsComb));
    EXPECT_FALSE(w.hasHandler(Cmd::mnReports));

    QList<int> pages;
    QObject::connect(&w, &TForm1::performancePageChanged, &w, [&](int tab) { pages << tab; });
    w.command(Cmd::mnModePerformance)->trigger();
    w.command(Cmd::mnHitsComb)->trigger();
    EXPECT_EQ(w.PageControl2()->currentWidget(), hits);
    EXPECT_TRUE(w.HitsTabActive());
    EXPECT_TRUE(hitsMenu->menuAction()->isVisible());
    EXPECT_FALSE(abbrMenu->menuAction()->isVisible());
    EXPECT_FALSE(w.command(Cmd::mnPerformance)->isVisible());

    // By its tab too; then back to the complete/partial systems and the Performance menu.
    w.PageControl2()->setCurrentWidget(abbreviated);
    EXPECT_TRUE(CurrentGame.AbbrPageActive);
    EXPECT_TRUE(abbrMenu->menuAction()->isVisible());
    EXPECT_FALSE(hitsMenu->menuAction()->isVisible());
    w.command(Cmd::mnComplete)->trigger();
    EXPECT_EQ(w.PageControl2()->currentIndex(), 0);
    EXPECT_FALSE(abbrMenu->menuAction()->isVisible());
    EXPECT_TRUE(w.command(Cmd::mnPerformance)->isVisible());
    EXPECT_EQ(pages, (QList<int>{2, 1, 0}));

    // Another mode shows its own menu only.
    w.PageControl2()->setCurrentWidget(hits);
    w.command(Cmd::mnModeAnalysis)->trigger();
    EXPECT_FALSE(hitsMenu->menuAction()->isVisible());
    EXPECT_TRUE(w.command(Cmd::mnAnalysis)->isVisible());
}

namespace {
// A docked tab that writes down what its host tells it.
class RecordingTab : public QWidget, public DockedTab {
public:
    explicit RecordingTab(QMenu* menu) : menu_(menu) { setWindowTitle(QStringLiteral("Hit Reports")); }
    QWidget* sheet() override { return this; }
    QString caption() const override { return windowTitle(); }
    QMenu* menu() const override { return menu_; }
    void prepareForGame(const TTicketPanel* drawEntry, const TTicketPanel*) override
    {
        seen << QStringLiteral("prepare");
        entry = drawEntry;
    }
    void gameClosing() override { seen << QStringLiteral("closing"); }
    void gameClosed() override { seen << QStringLiteral("closed"); }
    void performancePageChanged(int tab) override { seen << QStringLiteral("page %1").arg(tab); }
    void viewOptionsChanged(const DockedTabLook& look) override { flat = look.flatButtons; }
    void settingsLoaded(const ProgramSettings&) override { seen << QStringLiteral("loaded"); }
    void settingsSaving(ProgramSettings&) override { seen << QStringLiteral("saving"); }
    void windowClosing() override { seen << QStringLiteral("closing window"); }
    void closeTab() override { seen << QStringLiteral("close"); }

    QStringList seen;
    const TTicketPanel* entry = nullptr;
    bool flat = false;

private:
    QMenu* menu_;
};
}   // namespace

// Hosting a tab is one call: its sheet and caption on the Performance page, its sub-mode item, its menu in place of
// the Performance menu on its page, and the window's events and the game's life reach it.
TEST_F(GameOpening, ADockedTabHostedThroughItsInterfaceShowsMergesAndFollows)
{
    TForm1 w;
    placeBoards(w);
    showAndSettle(w);
    auto* menu = new QMenu(QStringLiteral("&Reports"), &w);
    auto* tab = new RecordingTab(menu);
    w.hostPerformanceTab(PerformanceTab::HitReports, *tab);
    ASSERT_EQ(w.performanceTab(PerformanceTab::HitReports), tab);
    EXPECT_EQ(w.PageControl2()->indexOf(tab), 1);
    EXPECT_EQ(w.PageControl2()->tabText(1), QStringLiteral("Hit Reports"));
    EXPECT_TRUE(w.hasHandler(Cmd::mnReports));
    w.hostPerformanceTab(PerformanceTab::HitReports, *tab);   // once only
    EXPECT_EQ(w.PageControl2()->count(), 2);

    w.command(Cmd::mnModePerformance)->trigger();
    w.command(Cmd::mnReports)->trigger();
    EXPECT_EQ(w.PageControl2()->currentWidget(), tab);
    EXPECT_TRUE(w.ReportsTabActive());
    EXPECT_TRUE(menu->menuAction()->isVisible());
    EXPECT_FALSE(w.command(Cmd::mnPerformance)->isVisible());
    w.command(Cmd::mnComplete)->trigger();
    EXPECT_FALSE(menu->menuAction()->isVisible());
    EXPECT_TRUE(w.command(Cmd::mnPerformance)->isVisible());
    EXPECT_EQ(tab->seen, (QStringList{"page 3", "page 0"}));

    tab->seen.clear();
    openByDialog(w, QStringLiteral("Lotto 6"));
    ASSERT_TRUE(CurrentGame.GameLoaded);
    EXPECT_TRUE(tab->seen.contains(QStringLiteral("prepare")));
    EXPECT_EQ(tab->entry, w.control<TTicketPanel>(FormControl::TicketPanel2));
    tab->seen.clear();
    openByDialog(w, QStringLiteral("Fortuna"));   // the open game closes first
    ASSERT_GE(tab->seen.size(), 3);
    EXPECT_EQ(tab->seen.mid(0, 2), (QStringList{"closing", "closed"}));

    const bool flat = w.isChecked(Cmd::MnFlatNumPnls);
    w.command(Cmd::MnFlatNumPnls)->trigger();
    EXPECT_EQ(tab->flat, !flat);

    tab->seen.clear();
    ProgramSettings settings;
    emit w.settingsLoaded(settings);
    emit w.settingsSaving(settings);
    emit w.windowClosing();
    emit w.dockedTabsClose();
    EXPECT_EQ(tab->seen, (QStringList{"loaded", "saving", "closing window", "close"}));
}
