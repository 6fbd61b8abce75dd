// The update window against a local HTTP server, offscreen.
#include "../DrawTestTables.h"
#include "EventLoopWait.h"
#include "LocalHttpServer.h"
#include "ModalDialogs.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"
#include "UiChecks.h"

#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "data/DataModule.h"
#include "data/DrawFiles.h"
#include "data/GamesTable.h"
#include "data/ServerDraws.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"
#include "data/ui/CreateGamesForm.h"
#include "data/ui/FilterNamesDlg.h"
#include "data/ui/HttpGetForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace drawtest;
using test_support::onModal;

namespace {

// The tests that abort a run or close the window expect this list to be empty afterwards: an
// interrupted download must clear away its partial files.
QStringList leftovers() { return downloadLeftovers(TestEnv::home()); }

// The result follows the order of the list widget, so expected values must be written in that
// order.
QStringList checkedEntries(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked)
            out << list.item(i)->text();
    return out;
}

// Entries that are not named get unchecked, which also removes the checks the window sets when it
// opens. Names must match in full, with the .cds ending; a name that is not in the list is passed
// over without a failure.
void check(QListWidget& list, const QStringList& entries)
{
    for (int i = 0; i < list.count(); ++i)
        list.item(i)->setCheckState(entries.contains(list.item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

// Each test gets a fresh home folder, a data module with four games and an HTTP server of its own.
// The window learns the server's address through the settings, as it would in normal use, and the
// server records which paths were requested, so a test can also prove that something was not
// fetched.
class HttpGetFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        // The folders are set before the data module is created, and both lie below the home that
        // was just reset, so no test finds the draws of an earlier one.
        CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
        dm_ = std::make_unique<TDataModule2>();
        ASSERT_TRUE(dm_->DataModule2Create());
        dm_->ImportPendingGameParams();   // Lotto 539, Lotto 649, Pick 3, Pick 4 with empty draw files
        // The server has to listen before its address is written to the settings. The window falls
        // back on this default as long as no address is stored under "URL".
        ASSERT_TRUE(server_.listen());
        RegSettings reg;
        reg.WriteString(URLSettingsSection(), QStringLiteral("DefaultUpdateURL"), server_.baseUrl());
    }

    // Settings and the open game must be in place before this call, because the window reads them
    // when it opens. The connection check is replaced by one that says yes, so no question comes
    // up; a test that wants the question replaces it again.
    std::unique_ptr<THttpGetForm> shownForm()
    {
        auto form = std::make_unique<THttpGetForm>(*dm_);
        form->InternetConnected = [] { return true; };
        form->show();
        // Visibility checks, clicks and pictures need a window that is really on the screen.
        // EXPECT is used since ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // Waits until the run has ended, for at most 20000 ms, and returns false if it has not.
    // Callers assert the result, as the texts checked next are only final after the run.
    static bool finished(THttpGetForm& form) { return test_support::waitFor([&] { return !form.running(); }, 20000); }

    ScriptedPrompt prompt_;
    LocalHttpServer server_;
    // The windows are built on *dm_, so it must outlive them. They are locals of the test body and
    // are gone before the fixture's members are destroyed.
    std::unique_ptr<TDataModule2> dm_;
};

TEST_F(HttpGetFormTest, OpensWithTheDrawFilesAndTheOpenGameChecked)
{
    // In the second case the stored selection "3,x,9" is a list of positions counted from 0: 3 is
    // "Pick 4.cds", x is no number and 9 lies beyond the four entries, so both are skipped. The
    // open game is checked in addition. The label names the game only when a single one is
    // checked.
    const struct {
        const char* openGame;
        const char* selected;   // SelGamesUpd
        QStringList checked;
        const char* label;
    } cases[] = {
        {"LOTTO 539", "", {QStringLiteral("Lotto 539.cds")}, "Games to update: (1) Lotto 539"},   // the first entry
        {"lotto 649", "3,x,9", {QStringLiteral("Lotto 649.cds"), QStringLiteral("Pick 4.cds")}, "Games to update: (2) "},
        {"", "", {}, "Games to update: (0) "},
    };
    for (const auto& c : cases) {
        // The names are written in another case than the entries on purpose: the open game must be
        // found regardless of case. An empty name stands for no open game.
        CurrentGame.GameName = QString::fromUtf8(c.openGame);
        CurrentGame.GameLoaded = !CurrentGame.GameName.isEmpty();
        RegSettings().WriteString(SettingsSection(), QStringLiteral("SelGamesUpd"), QString::fromUtf8(c.selected));
        auto form = shownForm();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Update Draws via Internet"));
        ASSERT_EQ(form->cbxlGames->count(), 4);
        EXPECT_EQ(form->cbxlGames->item(0)->text(), QStringLiteral("Lotto 539.cds"));
        EXPECT_EQ(checkedEntries(*form->cbxlGames), c.checked) << c.openGame;
        if (CurrentGame.GameLoaded) {
            ASSERT_TRUE(form->cbxlGames->currentItem());
            EXPECT_EQ(form->cbxlGames->currentItem()->text().compare(CurrentGame.GameName + ".cds", Qt::CaseInsensitive), 0);
        }
        EXPECT_EQ(form->lblGame->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(form->lblInfo->text(), QStringLiteral("Make sure that you are connected to the Internet before updating"));
        EXPECT_EQ(form->edURL->text(), server_.baseUrl());
        EXPECT_EQ(form->btnClose->text(), QStringLiteral("&Close"));
    }
}

TEST_F(HttpGetFormTest, AbortDuringTheSecondOfThreeGamesFetchesNoMore)
{
    server_.route(QStringLiteral("/lotto_539.txt"), LocalHttpServer::text("38353;01,02,03,04,05\r\n"));
    // The body has 200 lines of 28 bytes, 5600 in all. At 16 bytes every 40 ms it takes about 14
    // seconds, so the download is still going when Abort is clicked.
    LocalHttpServer::Response slow = LocalHttpServer::text(QByteArray("38353;01,02,03,04,05,06;07\r\n").repeated(200));
    slow.trickleBytes = 16;
    slow.trickleMs = 40;
    server_.route(QStringLiteral("/lotto_649.txt"), slow);
    server_.route(QStringLiteral("/pick_3.txt"), LocalHttpServer::text("38353;1,2,3\r\n"));

    auto form = shownForm();
    // The games are fetched in list order, one after the other. That puts the slow answer in the
    // middle, with one game finished before it and one still to come.
    check(*form->cbxlGames, {QStringLiteral("Lotto 539.cds"), QStringLiteral("Lotto 649.cds"), QStringLiteral("Pick 3.cds")});
    QTest::mouseClick(form->GetButton, Qt::LeftButton);
    // Bytes of the second file prove that the first game is done. The short spin after it gives
    // the window time to take in what has arrived, without which the progress could still be 0.
    ASSERT_TRUE(test_support::waitFor([&] { return server_.bodyBytesSent(QStringLiteral("/lotto_649.txt")) >= 64; }));
    test_support::spinFor(100);

    // While the second game comes in: Abort, progress, the game being fetched, nothing else to click.
    EXPECT_TRUE(form->running());
    EXPECT_EQ(form->btnClose->text(), QStringLiteral("&Abort"));
    EXPECT_FALSE(form->GetButton->isEnabled());
    EXPECT_FALSE(form->cbxlGames->isEnabled());
    EXPECT_TRUE(form->ProgBar->isVisible());
    EXPECT_GT(form->ProgBar->value(), 0);
    EXPECT_EQ(form->lblGame->text(), QStringLiteral("Game to update: Lotto 649"));
    EXPECT_TRUE(form->infoText().startsWith(QStringLiteral("Transferring data: "))) << form->infoText().toStdString();
    ui_checks::expectReadable(*form);
    ui_checks::save(*form, QStringLiteral("http_get_form_running.png"));

    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    // No waiting here: an Abort during a download has ended the run by the time the click returns.
    EXPECT_FALSE(form->running());
    EXPECT_TRUE(form->isVisible());   // Abort stops the run, not the window
    EXPECT_EQ(form->btnClose->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(form->GetButton->isEnabled());
    // The server had already answered 200 when the transfer was cut, so the report carries that
    // status. The hint about a missing file belongs to answers such as 404 and must not appear.
    EXPECT_TRUE(form->infoText().startsWith(QStringLiteral("Failed : 200 "))) << form->infoText().toStdString();
    EXPECT_FALSE(form->infoText().contains(QStringLiteral("Updated Draw File may not exist.")));
    EXPECT_EQ(form->lblInfo->text(), QStringLiteral("Update aborted: the draws of \"Lotto 649\" were not changed"));
    ui_checks::expectReadable(*form);
    ui_checks::save(*form, QStringLiteral("http_get_form_after_download_abort.png"));
    // A request for the third game would go out a moment after the Abort, so the event loop gets
    // time to show it before the server is asked.
    test_support::spinFor(300);

    EXPECT_FALSE(server_.wasRequested(QStringLiteral("/pick_3.txt")));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
    // The first game was merged before the Abort and keeps its draw; an Abort does not undo games
    // that are finished. The day number 38353 is stored as 2005-01-01.
    EXPECT_EQ(storedDraws(QStringLiteral("Lotto 539")), QStringList{QStringLiteral("2005-01-01 00:00|01,02,03,04,05")});
    EXPECT_TRUE(storedDraws(QStringLiteral("Lotto 649")).isEmpty());
    EXPECT_TRUE(storedDraws(QStringLiteral("Pick 3")).isEmpty());
    // The game that was merged is unchecked; the others wait for the next update.
    EXPECT_EQ(checkedEntries(*form->cbxlGames), (QStringList{QStringLiteral("Lotto 649.cds"), QStringLiteral("Pick 3.cds")}));
    EXPECT_EQ(form->lblGame->text(), QStringLiteral("Games to update: (2) "));
    EXPECT_TRUE(prompt_.messages().empty());
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
}

TEST_F(HttpGetFormTest, AbortDuringTheImportLeavesTheDrawsAsTheyWere)
{
    QByteArray body;
    // One draw for each of 40000 days from 1950 on makes the import long enough to be caught
    // halfway. The range runs past 2005, so it also covers the day of the draw stored below.
    for (int i = 0; i < 40000; ++i)
        body += QByteArray::number(date(1950, 1, 1).dayNumber() + i) + ";01,02,03,04,05,06;07\r\n";
    server_.route(QStringLiteral("/lotto_649.txt"), LocalHttpServer::text(body));
    {
        // The table lives in a block of its own, so it is gone before the window works on the same
        // file.
        Table t;
        t.SetFileName(DrawFilePath(QStringLiteral("Lotto 649")));
        OpenDrawDataset(t);
        ASSERT_EQ(MergeServerDraws(t, lotto649(), QStringLiteral("38353;01,02,03,04,05,06;07"), false).stored(), 1);
    }
    // One draw is there beforehand, so the comparison later notices a lost draw as well as an
    // added one.
    const QStringList before = storedDraws(QStringLiteral("Lotto 649"));

    auto form = shownForm();
    check(*form->cbxlGames, {QStringLiteral("Lotto 649.cds")});
    // A person clicks Abort while the import shows its progress: the click only arrives if the window goes on.
    bool seen = false;
    // The timer fires only while events are processed. If the import blocked the window, the
    // handler would never run and the check of "seen" would fail.
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        // The format text tells the import from the download, which uses the same bar. A value
        // above 0 means that some draws have already been worked through, so the Abort really has
        // something to undo.
        if (seen || form->ProgBar->format() != QStringLiteral("Updating Draws... %p%") || form->ProgBar->value() <= 0)
            return;
        // Set before anything else, because taking the picture or clicking may process events, and
        // the timer, due every millisecond, could then enter this handler again.
        seen = true;
        EXPECT_EQ(form->infoText(), QStringLiteral("Updating Draws..."));
        EXPECT_TRUE(form->ProgBar->isVisible());
        EXPECT_EQ(form->btnClose->text(), QStringLiteral("&Abort"));
        ui_checks::expectReadable(*form);
        ui_checks::save(*form, QStringLiteral("http_get_form_importing.png"));
        QTest::mouseClick(form->btnClose, Qt::LeftButton);
    });
    person.start(1);
    // The timer is already running at this point; started after the click, it could miss the
    // import.
    QTest::mouseClick(form->GetButton, Qt::LeftButton);
    ASSERT_TRUE(finished(*form));
    // The handler reads the form variable, which is given a new window further down, so the timer
    // must be stopped by then.
    person.stop();

    EXPECT_TRUE(seen);
    // The import is all or nothing: draws handled before the Abort are not kept.
    EXPECT_EQ(storedDraws(QStringLiteral("Lotto 649")), before);
    EXPECT_EQ(form->infoText(), QStringLiteral("Updating was cancelled - no draws of \"Lotto 649.cds\" were changed"));
    EXPECT_EQ(form->lblInfo->text(), QStringLiteral("Update aborted: the draws of \"Lotto 649\" were not changed"));
    EXPECT_FALSE(form->ProgBar->isVisible());
    EXPECT_EQ(form->btnClose->text(), QStringLiteral("&Close"));
    // A game whose import was aborted stays checked, so the next update tries it again.
    EXPECT_EQ(checkedEntries(*form->cbxlGames), QStringList{QStringLiteral("Lotto 649.cds")});
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
    EXPECT_TRUE(prompt_.messages().empty());
    ui_checks::expectReadable(*form);
    ui_checks::save(*form, QStringLiteral("http_get_form_after_abort.png"));

    // Closing the window in the middle of the import is an Abort too.
    form = shownForm();
    check(*form->cbxlGames, {QStringLiteral("Lotto 649.cds")});
    bool closed = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!closed && form->ProgBar->format() == QStringLiteral("Updating Draws... %p%") && form->ProgBar->value() > 0) {
            closed = true;
            form->close();
        }
    });
    closer.start(1);
    QTest::mouseClick(form->GetButton, Qt::LeftButton);
    // Closing only hides the window. The object is still owned here, so its running state can be
    // asked until the reset below.
    ASSERT_TRUE(finished(*form));
    closer.stop();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(storedDraws(QStringLiteral("Lotto 649")), before);
    // A run that ends by closing must also take back the wait cursor; an override left behind
    // would stay for the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    form.reset();
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
}

TEST_F(HttpGetFormTest, NoRunLeavesTheConnectionTextBehind)
{
    // Only the draw file is routed. The second case asks for the list of games, which this server
    // does not have, and must still end with its own closing text.
    server_.route(QStringLiteral("/lotto_649.txt"), LocalHttpServer::text("38353;01,02,03,04,05,06;07\r\n"));
    const struct {
        QStringList checked;
        bool gamesList;
        const char* status;
    } cases[] = {
        {{QStringLiteral("Lotto 649.cds")}, false, "Finished downloading draws!"},
        {{}, true, "Finished checking for new games"},
        {{}, false, "No game is checked: nothing to update"},
    };
    // The window opens with the advice about the connection in lblInfo. Whichever way a run ends,
    // with draws, with the games list or with nothing to do, that text must have been replaced.
    for (const auto& c : cases) {
        auto form = shownForm();
        check(*form->cbxlGames, c.checked);
        form->cBoxAutoCreate->setChecked(c.gamesList);
        QTest::mouseClick(form->GetButton, Qt::LeftButton);
        ASSERT_TRUE(finished(*form));
        EXPECT_EQ(form->lblInfo->text(), QString::fromUtf8(c.status));
    }
}

TEST_F(HttpGetFormTest, ALongGameNameStaysInsideTheReport)
{
    // A draw file of a game that the games table does not know, named beyond what the program gives a game.
    const QString name = QStringLiteral("Wednesday") + QString(60, QLatin1Char('W'));
    // Copying an empty draw file is enough to make the game appear in the list, since the window
    // lists files. The games table has no entry for it, so the downloaded draws cannot be stored.
    QFile::copy(DrawFilePath(QStringLiteral("Lotto 649")), DrawFilePath(name));
    // The address is formed from the lower-case game name, so the route has to be lower case too.
    server_.route(QStringLiteral("/") + name.toLower() + QStringLiteral(".txt"), LocalHttpServer::text("38353;01,02,03,04,05,06;07\r\n"));

    auto form = shownForm();
    check(*form->cbxlGames, {name + QStringLiteral(".cds")});
    QTest::mouseClick(form->GetButton, Qt::LeftButton);
    ASSERT_TRUE(finished(*form));
    const QString report = QStringLiteral("The game \"") + name + QStringLiteral("\" is not in the games table: its draws were not stored");
    // infoText gives the full report however much of it the label has room for, so it can be
    // compared at any size.
    EXPECT_EQ(form->infoText(), report);
    EXPECT_EQ(form->statusText(), report);
    for (const QSize size : {form->minimumSizeHint(), QSize(640, 480), QSize(1000, 700)}) {
        // The wanted size is raised to the minimum where it is smaller, and the short wait lets
        // the layout settle before the label is read.
        form->resize(size.expandedTo(form->minimumSizeHint()));
        QTest::qWait(30);
        ui_checks::expectReadable(*form, {}, std::to_string(form->width()));
        // Shortened where it does not fit, the whole text one hover away.
        if (form->InfoLabel->text() != report) {
            EXPECT_TRUE(form->InfoLabel->text().contains(QStringLiteral("\u2026")));
            EXPECT_EQ(form->InfoLabel->toolTip(), report);
        }
    }
    // The loop accepts both a full and a shortened text. At the minimum size the report cannot
    // fit, so here the shortening itself is required.
    form->resize(form->minimumSizeHint());
    QTest::qWait(30);
    EXPECT_NE(form->InfoLabel->text(), report);
    ui_checks::save(*form, QStringLiteral("http_get_form_long_name.png"));
}

TEST_F(HttpGetFormTest, ClosingTheWindowDuringADownloadIsSafe)
{
    // 5000 bytes in pieces of 10 every 40 ms take about 20 seconds, so the window is certain to
    // close in the middle of the transfer.
    LocalHttpServer::Response slow = LocalHttpServer::text(QByteArray(5000, '1'));
    slow.trickleBytes = 10;
    slow.trickleMs = 40;
    server_.route(QStringLiteral("/gameparams.txt"), slow);
    server_.route(QStringLiteral("/lotto_649.txt"), slow);
    // The first round closes while the games list is loading, the second while a draw file is. The
    // game is checked in both, but in the first its turn must never come.
    for (const bool gamesList : {true, false}) {
        auto form = shownForm();
        check(*form->cbxlGames, {QStringLiteral("Lotto 649.cds")});
        form->cBoxAutoCreate->setChecked(gamesList);
        const QString path = gamesList ? QStringLiteral("/gameparams.txt") : QStringLiteral("/lotto_649.txt");
        // The server counts over its whole life, so the wait compares with the count before the
        // click and not with 0.
        const qint64 before = server_.bodyBytesSent(path);
        QTest::mouseClick(form->GetButton, Qt::LeftButton);
        ASSERT_TRUE(test_support::waitFor([&] { return server_.bodyBytesSent(path) > before; }));
        form->close();
        EXPECT_FALSE(form->isVisible()) << gamesList;
        EXPECT_FALSE(form->running()) << gamesList;
        EXPECT_FALSE(JobRegistry::instance().anyRunning()) << gamesList;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << gamesList;
        // The window is destroyed while the server may still be sending. The spin then lets late
        // network events arrive with the window already gone.
        form.reset();
        test_support::spinFor(100);
        EXPECT_TRUE(leftovers().isEmpty()) << gamesList;
        EXPECT_TRUE(storedDraws(QStringLiteral("Lotto 649")).isEmpty()) << gamesList;
    }
    // Exactly one request from each round: closing during the games list did not go on to the
    // checked game.
    EXPECT_EQ(server_.requestedPaths(), (QStringList{QStringLiteral("/gameparams.txt"), QStringLiteral("/lotto_649.txt")}));
}

TEST_F(HttpGetFormTest, AFailedDownloadKeepsTheAddressAndTheChoicesAreStored)
{
    {
        // An address stored under "URL" takes precedence over the default from SetUp. The block
        // closes the settings before the window reads them.
        RegSettings reg;
        reg.WriteString(URLSettingsSection(), QStringLiteral("URL"), server_.baseUrl() + QStringLiteral("mine/"));
    }
    auto form = shownForm();
    EXPECT_EQ(form->edURL->text(), server_.baseUrl() + QStringLiteral("mine/"));
    check(*form->cbxlGames, {QStringLiteral("Lotto 649.cds"), QStringLiteral("Pick 4.cds")});
    QTest::mouseClick(form->GetButton, Qt::LeftButton);
    ASSERT_TRUE(finished(*form));
    // A failure does not end the run: the second game is requested although the first was not
    // found. Blanks in the names become underscores and the names are appended to the address as
    // it stands.
    EXPECT_EQ(server_.requestedPaths(), (QStringList{QStringLiteral("/mine/lotto_649.txt"), QStringLiteral("/mine/pick_4.txt")}));
    EXPECT_EQ(form->infoText(), QStringLiteral("Failed : 404 Not Found\r\nUpdated Draw File may not exist."));
    // What the server answered, not a guess at the connection.
    EXPECT_EQ(form->lblInfo->text(), QStringLiteral("Downloading failed! The server answered 404 Not Found"));
    ui_checks::expectReadable(*form);
    ui_checks::save(*form, QStringLiteral("http_get_form_404.png"));
    // Failed games keep their checks, unlike merged ones.
    EXPECT_EQ(checkedEntries(*form->cbxlGames), (QStringList{QStringLiteral("Lotto 649.cds"), QStringLiteral("Pick 4.cds")}));

    form->edProxyHost->setText(QStringLiteral("proxy.test"));
    form->edProxyPort->setText(QStringLiteral("3128"));
    form->cboxOverwrite->setChecked(true);
    // With no run going, this button closes the window, and closing stores the fields, including
    // those changed after the run.
    QTest::mouseClick(form->btnClose, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    {
        RegSettings reg;
        EXPECT_EQ(reg.ReadString(URLSettingsSection(), QStringLiteral("URL"), QString()), server_.baseUrl() + QStringLiteral("mine/"));
        EXPECT_EQ(reg.ReadString(URLSettingsSection(), QStringLiteral("ProxyHost"), QString()), QStringLiteral("proxy.test"));
        EXPECT_EQ(reg.ReadString(URLSettingsSection(), QStringLiteral("ProxyPort"), QString()), QStringLiteral("3128"));
        EXPECT_TRUE(reg.ReadBool(URLSettingsSection(), QStringLiteral("Overwrite"), false));
        // The selection is stored as positions from 0: "Lotto 649.cds" is 1 and "Pick 4.cds" is 3
        // in the list of four.
        EXPECT_EQ(reg.ReadString(SettingsSection(), QStringLiteral("SelGamesUpd"), QString()), QStringLiteral("1,3"));
    }

    // An address the user types is stored; an address that is no web server is refused before anything is sent.
    form = shownForm();
    form->edURL->setText(QStringLiteral("ftp://files.test/"));
    QTest::mouseClick(form->GetButton, Qt::LeftButton);
    ASSERT_EQ(prompt_.messages().size(), 1u);
    EXPECT_TRUE(prompt_.messageTexts()[0].contains(QStringLiteral("http://")));
    // Still the two requests of the first run, so the refused address led to no traffic.
    EXPECT_EQ(server_.requests().size(), 2);
    form->edURL->setText(server_.baseUrl() + QStringLiteral("other/"));
    // Closing the window directly stores the address as the Close button does, and the latest text
    // replaces the refused one.
    form->close();
    EXPECT_EQ(RegSettings().ReadString(URLSettingsSection(), QStringLiteral("URL"), QString()),
              server_.baseUrl() + QStringLiteral("other/"));
}

TEST_F(HttpGetFormTest, WithoutAConnectionTheUserIsAskedFirst)
{
    server_.route(QStringLiteral("/lotto_649.txt"), LocalHttpServer::text("38353;01,02,03,04,05,06;07\r\n"));
    auto form = shownForm();
    // Replaces the answer that shownForm put in, so the run begins with the question.
    form->InternetConnected = [] { return false; };
    check(*form->cbxlGames, {QStringLiteral("Lotto 649.cds")});

    // The expected answer must be scripted before the click, because the question comes up during
    // it. Only the beginning of the text is given.
    prompt_.expectAsk(QStringLiteral("There seems to be no active Internet connection!\r\nWould you like to attempt"), mbNo);
    QTest::mouseClick(form->GetButton, Qt::LeftButton);
    EXPECT_EQ(form->lblInfo->text(), QStringLiteral("No Internet connection found! "));
    // After No nothing was sent and the button is enabled again, so the same window can be used
    // for the second try.
    EXPECT_TRUE(server_.requests().isEmpty());
    EXPECT_TRUE(form->GetButton->isEnabled());
    EXPECT_EQ(prompt_.beeps(), 1);

    // Yes goes on despite the failed check. The server can be reached, so the run ends like a
    // normal one and the merged game is unchecked.
    prompt_.expectAsk(QStringLiteral("There seems to be no active Internet connection!"), mbYes);
    QTest::mouseClick(form->GetButton, Qt::LeftButton);
    ASSERT_TRUE(finished(*form));
    EXPECT_EQ(form->infoText(), QStringLiteral("1 draws updated on \"Lotto 649.cds\" - Finished"));
    EXPECT_EQ(form->lblInfo->text(), QStringLiteral("Finished downloading draws!"));
    EXPECT_TRUE(checkedEntries(*form->cbxlGames).isEmpty());
}

TEST_F(HttpGetFormTest, NewGamesOfTheListAreOfferedCreatedAndChecked)
{
    // The line has as many cells as there are parameter fields. Only the first eleven are filled
    // and the rest stay empty.
    QStringList cells(GameParamsFields().size());
    const QStringList florida = {QStringLiteral("FLORIDA LOTTO"), "53", "6", "6", "10", "2", "11", "5", "4,7", "1", "1"};
    for (int i = 0; i < florida.size(); ++i)
        cells[i] = florida[i];
    QString list = cells.join(';') + QStringLiteral("\r\n");
    // The second line differs only in its name. The slash cannot be part of a file name, so this
    // line must be refused while the first is taken.
    cells[0] = QStringLiteral("BAD/NAME");
    list += cells.join(';') + QStringLiteral("\r\n");
    server_.route(QStringLiteral("/gameparams.txt"), LocalHttpServer::text(list.toUtf8()));

    auto form = shownForm();
    // No game is checked, so the run deals with the games list alone and no draw file is
    // requested.
    check(*form->cbxlGames, {});
    form->cBoxAutoCreate->setChecked(true);
    QStringList offered;
    bool screenshotOk = false;
    // Set up before the click that starts the run, since the offer appears by itself later. The
    // results are kept in outer variables because the dialog is gone when they are checked.
    onModal<TfrmCreateGames>([&](TfrmCreateGames& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Create Games"));
        EXPECT_EQ(dlg.lblFound->text(), QStringLiteral("New Games Found: 1"));
        for (int i = 0; i < dlg.cbxlNewGames->count(); ++i)
            offered << dlg.cbxlNewGames->item(i)->text();
        ui_checks::expectReadable(dlg);
        ui_checks::save(dlg, QStringLiteral("create_games.png"));
        screenshotOk = true;
        QTest::mouseClick(dlg.btnAll, Qt::LeftButton);
        QTest::mouseClick(dlg.btnCreate, Qt::LeftButton);
        // Created games leave the dialog's list, so nothing is left to create a second time.
        EXPECT_EQ(dlg.cbxlNewGames->count(), 0);
        QTest::mouseClick(dlg.btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(form->GetButton, Qt::LeftButton);
    ASSERT_TRUE(finished(*form));
    // The end of the run does not prove that the dialog has come and gone. The wait needs both:
    // the handler has run and no modal window is open any more.
    ASSERT_TRUE(test_support::waitFor([&] { return screenshotOk && !QApplication::activeModalWidget(); }, 10000));

    // The capitals of the list become "Florida Lotto", and the draw file takes its name from this
    // form.
    EXPECT_EQ(offered, QStringList{QStringLiteral("Florida Lotto")});
    // The refused line of the list was reported before the offer.
    ASSERT_EQ(prompt_.messages().size(), 1u);
    EXPECT_TRUE(prompt_.messageTexts()[0].startsWith(QStringLiteral("1 line of \"gameparams.txt\" was not stored:\nLine 2: BAD/NAME")))
        << prompt_.messageTexts()[0].toStdString();
    EXPECT_TRUE(DataFileExists(DrawFilePath(QStringLiteral("Florida Lotto"))));
    Table created;
    created.LoadFromFile(DrawFilePath(QStringLiteral("Florida Lotto")));
    EXPECT_EQ(created.FieldCount(), 3);   // DATE, DRAW, B
    EXPECT_EQ(form->infoText(), QStringLiteral("Created new game: \"Florida Lotto\""));
    EXPECT_EQ(form->lblInfo->text(), QStringLiteral("Finished creating games!"));
    // Four games from SetUp and the new one. Only the new one is checked, ready for its draws to
    // be fetched.
    EXPECT_EQ(form->cbxlGames->count(), 5);
    EXPECT_EQ(checkedEntries(*form->cbxlGames), QStringList{QStringLiteral("Florida Lotto.cds")});
    EXPECT_TRUE(form->newGamesList().isEmpty());
}

TEST_F(HttpGetFormTest, NameFiltersCheckAndUncheckEntries)
{
    auto form = shownForm();
    QTest::mouseClick(form->btnAll, Qt::LeftButton);
    EXPECT_EQ(form->lblGame->text(), QStringLiteral("Games to update: (4) "));

    onModal<TDlgFilterNames>([](TDlgFilterNames& dlg) {
        EXPECT_EQ(dlg.lblHeading->text(), QStringLiteral("Do not include Games where the"));
        // Starting from four checked games, "pick" removes two and "lotto 5" removes "Lotto 539",
        // whatever the case. The blank line must be ignored: as an empty beginning it would match
        // every name and uncheck everything.
        dlg.memFilter->setPlainText(QStringLiteral("pick\n\nlotto 5"));
        dlg.rdoStartsWith->setChecked(true);
        dlg.accept();
    });
    form->mnFilterOut->trigger();
    EXPECT_EQ(checkedEntries(*form->cbxlGames), QStringList{QStringLiteral("Lotto 649.cds")});

    onModal<TDlgFilterNames>([](TDlgFilterNames& dlg) {
        EXPECT_EQ(dlg.lblHeading->text(), QStringLiteral("Include Games where the"));
        // The ending is compared with the name without .cds, otherwise "4" would match nothing.
        // Filtering in adds "Pick 4" and leaves "Lotto 649", checked before, as it is.
        dlg.memFilter->setPlainText(QStringLiteral("4"));
        dlg.rdoEndsWith->setChecked(true);
        dlg.accept();
    });
    form->mnFilterIn->trigger();
    EXPECT_EQ(checkedEntries(*form->cbxlGames), (QStringList{QStringLiteral("Lotto 649.cds"), QStringLiteral("Pick 4.cds")}));

    onModal<TDlgFilterNames>([](TDlgFilterNames& dlg) {
        dlg.memFilter->setPlainText(QStringLiteral("lotto"));
        // A rejected dialog changes nothing. Applied, "lotto" would have unchecked "Lotto 649" and
        // left one entry instead of two.
        dlg.reject();
    });
    form->mnFilterOut->trigger();
    EXPECT_EQ(checkedEntries(*form->cbxlGames).size(), 2);
    QTest::mouseClick(form->btnClear, Qt::LeftButton);
    EXPECT_EQ(form->lblGame->text(), QStringLiteral("Games to update: (0) "));
}

TEST_F(HttpGetFormTest, WindowIsReadableAtEverySize)
{
    auto form = shownForm();
    // A long address is entered first because it must scroll inside its field and not raise the
    // minimum size, which the loop holds to 640 by 480.
    form->edURL->setText(QStringLiteral("https://a.very.long.server.name.example/with/a/long/path/to/the/draw/files/"));
    const struct {
        QSize size;
        const char* file;
    } sizes[] = {{QSize(640, 480), "http_get_form_640x480.png"}, {form->minimumSizeHint(), "http_get_form_minimum.png"},
                 {QSize(1000, 700), "http_get_form_1000x700.png"}};
    for (const auto& s : sizes) {
        form->resize(s.size.expandedTo(form->minimumSizeHint()));
        QTest::qWait(30);
        EXPECT_LE(form->minimumSizeHint().width(), 640);
        EXPECT_LE(form->minimumSizeHint().height(), 480);
        ui_checks::expectReadable(*form);
        ui_checks::save(*form, QString::fromUtf8(s.file));
    }
    // A long name of a game elides instead of widening the window.
    const int width = form->width();
    form->lblGame->setText(QStringLiteral("Game to update: ") + QString(200, QLatin1Char('X')));
    QTest::qWait(20);
    EXPECT_EQ(form->width(), width);
    // The label keeps the full text and shows a shortened one, so the two differ once the text no
    // longer fits.
    EXPECT_NE(form->lblGame->shownText(), form->lblGame->text());
}

}   // namespace
