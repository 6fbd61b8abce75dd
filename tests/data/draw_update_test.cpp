// The draw update against a local HTTP server: names asked for, merges, failures, time-outs, abort, the games
// list and the proxy.
#include "DrawTestTables.h"
#include "EventLoopWait.h"
#include "JobHold.h"
#include "LocalHttpServer.h"
#include "ScriptedPrompt.h"
#include "TestEnv.h"

#include "common/GameRecord.h"
#include "common/JobRegistry.h"
#include "data/DataModule.h"
#include "data/DrawFiles.h"
#include "data/GamesTable.h"
#include "data/ServerDraws.h"
#include "data/TableCommit.h"
#include "data/UpdateSettings.h"
#include "data/table/Table.h"
#include "data/http/DrawUpdate.h"
#include "data/http/HttpDownload.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace drawtest;
using LocalResponse = LocalHttpServer::Response;

namespace {

// The draw files on the server give a date as its day number: 38353 is 2005-01-01, so 2005-01-08
// is 38360.
QString serial(int y, int m, int d) { return QString::number(date(y, m, d).dayNumber()); }

// Files a download left in the test home. The list must be empty after each kind of ending:
// success, failure, time-out and abort.
QStringList leftovers() { return downloadLeftovers(TestEnv::home()); }

// A response sent in pieces, which makes its duration predictable: a body of 44 bytes in pieces of
// 7 takes 7 pieces, at 30 ms apart about 200 ms.
LocalResponse trickled(const QByteArray& body, int pieceBytes, int everyMs)
{
    LocalResponse r = LocalHttpServer::text(body);
    r.trickleBytes = pieceBytes;
    r.trickleMs = everyMs;
    return r;
}

// Runs a real update between a data module in the test home and a server in this process. start()
// records the signals in lists, and the tests compare those lists with what the server was asked
// for and what the draw files hold afterwards.
class DrawUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        InitialiseGameState();
        CurrentGame.DrawBaseFolder = TestEnv::home() + QStringLiteral("DrawBase/");
        CurrentGame.CombsFolder = TestEnv::home() + QStringLiteral("Combs/");
        // The format settings are global to the process. They are replaced by the defaults, so the
        // texts do not depend on the machine, and put back in TearDown for the tests that follow.
        saved_ = DefaultFormatSettings();
        DefaultFormatSettings() = FormatSettings();
        // The four starter games, each with an empty draw file.
        dm_ = std::make_unique<TDataModule2>();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may rely on the
        // data module and the server being there.
        ASSERT_TRUE(dm_->DataModule2Create());
        dm_->ImportPendingGameParams();
        ASSERT_TRUE(server_.listen());
    }
    void TearDown() override
    {
        // The update works on the data module by reference, so it has to be freed first.
        update_.reset();
        dm_.reset();
        DefaultFormatSettings() = saved_;
    }

    DrawUpdateRequest request(const QStringList& entries, const QString& base = QString())
    {
        // Without a base address the request goes to the local server's draws folder. The time-out
        // of 5 seconds is a default that tests about slow or silent servers replace before the
        // start.
        DrawUpdateRequest r;
        QString reason;
        r.baseUrl = CheckedBaseUrl(base.isEmpty() ? server_.baseUrl() + QStringLiteral("draws/") : base, reason);
        r.entries = entries;
        r.timeoutMs = 5000;
        return r;
    }

    // Starts a run and records what it reports.
    void start(const DrawUpdateRequest& r)
    {
        // Takes the place of an earlier run, whose connections end with it. The recorded lists are
        // not emptied here, so a test with several runs clears those it compares.
        update_ = std::make_unique<TDrawUpdate>(*dm_);
        // Connected before start(), so that texts sent during the start itself are recorded too.
        QObject::connect(update_.get(), &TDrawUpdate::infoText, [this](const QString& t) { info_ << t; });
        QObject::connect(update_.get(), &TDrawUpdate::statusText, [this](const QString& t) { status_ << t; });
        QObject::connect(update_.get(), &TDrawUpdate::gameDone, [this](const QString& e) { done_ << e; });
        QObject::connect(update_.get(), &TDrawUpdate::drawsStored, [this](const QString& g) { stored_ << g; });
        update_->start(r);
    }
    // Keeps the event loop going until the run is over, and gives false if it takes longer than
    // the limit. The server lives in the same thread, so a plain blocking wait would stop the
    // answers as well.
    bool finish(int ms = 20000) { return test_support::waitFor([this] { return !update_->running(); }, ms); }
    void run(const DrawUpdateRequest& r)
    {
        // An ASSERT that fails in a helper returns from the helper alone; the calling test carries
        // on with its own checks.
        start(r);
        ASSERT_TRUE(finish());
    }
    // The info lines that end each game: results and failures.
    QStringList outcomes() const
    {
        QStringList out;
        // The text of a cancelled merge matches none of these, so an aborted game has no outcome
        // at all.
        for (const QString& t : info_)
            if (t.startsWith(QLatin1String("Failed")) || t.startsWith(QLatin1String("Connection Timed Out")) ||
                t.contains(QLatin1String(" draws updated on ")) || t.startsWith(QLatin1String("No new draws")))
                out << t;
        return out;
    }

    ScriptedPrompt prompt_;
    LocalHttpServer server_;
    std::unique_ptr<TDataModule2> dm_;
    std::unique_ptr<TDrawUpdate> update_;
    QStringList info_, status_, done_, stored_;
    // What the global settings were before the test.
    FormatSettings saved_;
};

TEST_F(DrawUpdateTest, EachGameIsFetchedByItsNameRuleAndMerged)
{
    // The draws are written with a raw day number in one line and serial() in the other, and must
    // end up a week apart in the table.
    LocalResponse lotto = LocalHttpServer::text(
        (QStringLiteral("38353;01,02,03,04,05,06;07\r\n") + serial(2005, 1, 8) + QStringLiteral(";11,12,13,14,15,16;17\r\n")).toUtf8(),
        true);
    // Sent without announcing its length, so the merge cannot depend on knowing the size
    // beforehand.
    lotto.chunked = true;
    server_.route(QStringLiteral("/draws/lotto_649.txt"), lotto);
    // The first line has the single digit 9 in its draw field, which is no Pick 3 draw, so it is
    // refused. The second has 4,4,1 there and is stored under 38354, which is 2005-01-02.
    server_.route(QStringLiteral("/draws/pick_3.txt"), LocalHttpServer::text("38353;9;0;9\n38354;4,4,1\n"));

    run(request({QStringLiteral("Lotto 649.cds"), QStringLiteral("Pick 3.cds")}));

    // The file name comes from the entry: lower case, an underscore for the blank and .txt for
    // .cds. The games are asked for in the order of the request.
    EXPECT_EQ(server_.requestedPaths(), (QStringList{QStringLiteral("/draws/lotto_649.txt"), QStringLiteral("/draws/pick_3.txt")}));
    EXPECT_EQ(storedDraws(QStringLiteral("Lotto 649")),
              (QStringList{QStringLiteral("2005-01-01 00:00|01,02,03,04,05,06|07"), QStringLiteral("2005-01-08 00:00|11,12,13,14,15,16|17")}));
    // A digit game's fields are positional: only the first digit field is its draw.
    EXPECT_EQ(storedDraws(QStringLiteral("Pick 3")), QStringList{QStringLiteral("2005-01-02 00:00|4,4,1")});
    EXPECT_EQ(outcomes(), (QStringList{QStringLiteral("2 draws updated on \"Lotto 649.cds\" - Finished"),
                                       QStringLiteral("1 draws updated on \"Pick 3.cds\" - Finished")}));
    EXPECT_EQ(status_.last(), QStringLiteral("Finished downloading draws!"));
    EXPECT_EQ(done_, (QStringList{QStringLiteral("Lotto 649.cds"), QStringLiteral("Pick 3.cds")}));
    EXPECT_EQ(stored_, QStringList{QStringLiteral("LOTTO 649")});   // Pick 3 has no bonus field to carry over
    // A refused line does not fail its game: Pick 3 still counts as finished, and the line is
    // reported under the entry it came from.
    ASSERT_EQ(update_->refusals().size(), 1);
    EXPECT_EQ(update_->refusals()[0].source, QStringLiteral("Pick 3.cds"));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
    EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::Download));
}

TEST_F(DrawUpdateTest, FailedDownloadsShowWhyAndMergeNothing)
{
    const QByteArray body = "38353;01,02,03,04,05,06;07\r\n38360;11,12,13,14,15,16;17\r\n";
    LocalResponse broken = LocalHttpServer::text(body);
    // The first line is 28 bytes long with its line end, so 30 bytes contain one complete draw and
    // the start of the next. Even that complete draw must not be stored when the transfer breaks
    // off.
    broken.closeAfterBytes = 30;
    LocalResponse brokenChunks = broken;
    brokenChunks.chunked = true;
    // The 30 bytes arrive in three pieces, so the connection closes after data has already been
    // received and not with the first of it.
    brokenChunks.trickleBytes = 10;
    brokenChunks.trickleMs = 20;
    // The summary says what the server answered; only without an answer can the connection be to blame.
    const struct {
        const char* what;
        LocalResponse response;
        // Both texts are compared by their beginning. For a broken transfer the part after the
        // status 200 is left open, since it describes a network error.
        const char* info;
        const char* status;
    } cases[] = {
        {"missing file", LocalHttpServer::status(404, "Not Found"), "Failed : 404 Not Found",
         "Downloading failed! The server answered 404 Not Found"},
        {"server error", LocalHttpServer::status(500, "Internal Server Error"), "Failed : 500 Internal Server Error",
         "Downloading failed! The server answered 500 Internal Server Error"},
        {"closed in the middle", broken, "Failed : 200 ", "Downloading failed! "},
        {"chunks closed in the middle", brokenChunks, "Failed : 200 ", "Downloading failed! "},
    };
    for (const auto& c : cases) {
        // The list of finished games is left alone on purpose: it has to stay empty through all
        // the cases.
        info_.clear();
        status_.clear();
        server_.route(QStringLiteral("/draws/lotto_649.txt"), c.response);
        run(request({QStringLiteral("Lotto 649.cds")}));
        ASSERT_EQ(outcomes().size(), 1) << c.what;
        EXPECT_TRUE(outcomes()[0].startsWith(QString::fromUtf8(c.info))) << c.what << ": " << outcomes()[0].toStdString();
        EXPECT_TRUE(outcomes()[0].endsWith(QStringLiteral("\r\nUpdated Draw File may not exist."))) << c.what;
        EXPECT_TRUE(status_.last().startsWith(QString::fromUtf8(c.status))) << c.what << ": " << status_.last().toStdString();
        EXPECT_FALSE(status_.last().contains(QStringLiteral("connected to the Internet"))) << c.what;
        EXPECT_TRUE(storedDraws(QStringLiteral("Lotto 649")).isEmpty()) << c.what;
        EXPECT_TRUE(done_.isEmpty()) << c.what;   // the game stays checked
        EXPECT_TRUE(leftovers().isEmpty()) << c.what;
    }

    // Nobody listening at all.
    QTcpServer closed;
    // Listening for a moment gets a free port from the system; once closed, nobody answers there
    // and the connection is refused at once.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    info_.clear();
    run(request({QStringLiteral("Lotto 649.cds")}, QStringLiteral("http://127.0.0.1:%1/").arg(port)));
    ASSERT_EQ(outcomes().size(), 1);
    // The 0 stands where the HTTP status would be, as no answer came. This is also the case in
    // which the advice about the Internet connection fits.
    EXPECT_TRUE(outcomes()[0].startsWith(QStringLiteral("Failed : 0 "))) << outcomes()[0].toStdString();
    EXPECT_EQ(status_.last(), QStringLiteral("Downloading failed! Make sure you are connected to the Internet!"));
}

TEST_F(DrawUpdateTest, EndlessHugeAndSlowBodiesStayWithinBounds)
{
    const QByteArray line = "38353;01,02,03,04,05,06;07\r\n";
    LocalResponse endless = LocalHttpServer::text(line);
    endless.chunked = true;
    // A negative count makes the server go on generating body bytes without an end, so the run can
    // end only by the client's own limit.
    endless.generatedBytes = -1;
    LocalResponse huge = LocalHttpServer::text(line);
    huge.generatedBytes = MaxDrawFileBytes + 1;   // announced: refused before its body is read
    LocalResponse hugeChunks = huge;
    hugeChunks.chunked = true;                     // not announced: refused once the limit is passed
    const QByteArray draws = "38353;01,02,03,04,05\r\n38360;11,12,13,14,15\r\n";
    const struct {
        const char* what;
        LocalResponse response;
        bool stored;
    } cases[] = {
        {"endless chunked body", endless, false},
        {"huge body", huge, false},
        {"huge chunked body", hugeChunks, false},
        {"slow body", trickled(draws, 7, 30), true},
    };
    for (const auto& c : cases) {
        info_.clear();
        status_.clear();
        const QString path = QStringLiteral("/draws/lotto_539.txt");
        server_.route(path, c.response);
        // The count goes on across the cases, as they share one path, so each case compares the
        // difference. That may exceed the limit by 16 MB, because bytes still in the socket
        // buffers already count as sent.
        const qint64 sentBefore = server_.bodyBytesSent(path);
        // What the download holds on the disk, looked at as it arrives.
        qint64 largestFile = 0;
        start(request({QStringLiteral("Lotto 539.cds")}));
        // The lambda refers to variables of this pass, so the run has to be over before the pass
        // ends; the wait below sees to that.
        QObject::connect(update_.get(), &TDrawUpdate::transferProgress, [&] {
            for (const QString& f : QDir(TestEnv::home()).entryList({QStringLiteral("download_*")}, QDir::Files))
                largestFile = std::max(largestFile, QFileInfo(TestEnv::home() + f).size());
        });
        ASSERT_TRUE(finish(60000)) << c.what;

        // Holds for every look taken during the transfer: the part that passes the limit must not
        // reach the disk first and be removed afterwards.
        EXPECT_LE(largestFile, MaxDrawFileBytes) << c.what;
        EXPECT_TRUE(leftovers().isEmpty()) << c.what;
        ASSERT_EQ(outcomes().size(), 1) << c.what;
        if (c.stored) {
            // The slow body shows the other side: bounds on size must not turn away a small file
            // that merely arrives in pieces.
            EXPECT_EQ(storedDraws(QStringLiteral("Lotto 539")).size(), 2) << c.what;
            EXPECT_EQ(outcomes()[0], QStringLiteral("2 draws updated on \"Lotto 539.cds\" - Finished"));
            continue;
        }
        EXPECT_TRUE(outcomes()[0].startsWith(QStringLiteral("Failed : 200 The file is larger than 64 MB")))
            << c.what << ": " << outcomes()[0].toStdString();
        EXPECT_EQ(status_.last(), QStringLiteral("Downloading failed! The server sent more than a draw file holds")) << c.what;
        // The server was stopped near the limit, not at the time-out.
        EXPECT_LE(server_.bodyBytesSent(path) - sentBefore, MaxDrawFileBytes + 16 * 1024 * 1024) << c.what;
        EXPECT_TRUE(storedDraws(QStringLiteral("Lotto 539")).isEmpty()) << c.what;
    }
}

TEST_F(DrawUpdateTest, ASlowReaderKeepsLittleOfTheBodyInMemory)
{
    // The server sends from its own thread as fast as it can while this thread is often busy.
    LocalResponse endless = LocalHttpServer::text(QByteArray("38353;01,02,03,04,05,06;07\r\n").repeated(100));
    endless.chunked = true;
    endless.generatedBytes = -1;
    // The server needs its own thread here. In this one it would pause whenever the client does,
    // and nothing could pile up.
    LocalHttpServerThread server({{QStringLiteral("/endless.txt"), endless}});
    ASSERT_TRUE(server.listening());
    QNetworkAccessManager manager;
    HttpDownload download(manager);
    constexpr qint64 limit = 24 * 1024 * 1024;
    qint64 largestFile = 0;
    QObject::connect(&download, &HttpDownload::progress, [&] {
        largestFile = std::max(largestFile, QFileInfo(download.filePath()).size());
        // Blocks the event loop at each progress report, while the server goes on sending. A
        // network reply without a limit on its read buffer would collect all of that in memory.
        QThread::msleep(15);
    });
    ASSERT_TRUE(download.start(QUrl(server.baseUrl() + QStringLiteral("endless.txt")), TestEnv::home(), 60000, limit));
    ASSERT_TRUE(test_support::waitFor([&] { return !download.running(); }, 60000));

    EXPECT_EQ(download.outcome(), HttpDownload::Outcome::TooLarge);
    EXPECT_TRUE(download.errorText().startsWith(QStringLiteral("The file is larger than 24 MB")))
        << download.errorText().toStdString();
    // Bounds memory apart from the file: at the busiest moment no more than the read buffer may be
    // waiting, with 64 KB allowed on top.
    EXPECT_LE(download.peakBuffered(), DownloadReadBufferBytes + 64 * 1024);
    EXPECT_LE(largestFile, limit);
    EXPECT_LE(download.size(), limit);
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(DrawUpdateTest, AbortDuringTheImportStoresNothing)
{
    // Far more draws than a merge reads between two looks at the window.
    QByteArray body;
    // 40000 days in a row from 1950 reach into 2059, so each line has a date of its own inside the
    // range a draw can be stored in, and the merge has real work to do for all of them.
    for (int i = 0; i < 40000; ++i)
        body += QByteArray::number(date(1950, 1, 1).dayNumber() + i) + ";01,02,03,04,05,06;07\r\n";
    server_.route(QStringLiteral("/draws/lotto_649.txt"), LocalHttpServer::text(body));
    // The merge is tried on a game that is closed, where the file is the target, and on the open
    // game, where the table in memory is.
    for (const bool openGame : {false, true}) {
        {
            Table t;
            t.SetFileName(DrawFilePath(QStringLiteral("Lotto 649")));
            OpenDrawDataset(t);
            // True in the first pass alone; the second finds the draw still there, as the abort
            // changed nothing. One stored draw makes a lost or replaced one visible, which an
            // empty file would not.
            if (t.RecordCount() == 0) {
                ASSERT_EQ(MergeServerDraws(t, lotto649(), QStringLiteral("38353;01,02,03,04,05,06;07"), false).stored(), 1);
            }
            t.Close();
        }
        const QStringList before = storedDraws(QStringLiteral("Lotto 649"));
        ASSERT_EQ(before.size(), 1);
        DrawUpdateRequest r = request({QStringLiteral("Lotto 649.cds")});
        if (openGame) {
            // The open game has to be named in the global record and in the request, and its table
            // has to be loaded; the update then merges into that table.
            CurrentGame.GameName = QStringLiteral("Lotto 649");
            dm_->TblGame->SetFileName(DrawFilePath(QStringLiteral("Lotto 649")));
            OpenDrawDataset(*dm_->TblGame);
            r.openGame = QStringLiteral("Lotto 649");
            r.openShape = lotto649();
        }
        info_.clear();
        status_.clear();
        // The merge held at its first look at the window, however fast its worker reads.
        test_support::HoldJobAtStart hold([this] { return update_ ? update_->mergeJob() : nullptr; }, 1);
        // The hold asks for the merge job through a function, because at the time it is set up
        // update_ is still empty or holds the run of the pass before.
        start(r);
        // Abort as a click would come: from the event loop, while the merge shows its progress.
        QList<qint64> steps;
        qint64 total = 0;
        // Connecting after start() loses nothing here, since the import follows a download that
        // needs the event loop first.
        QObject::connect(update_.get(), &TDrawUpdate::importProgress, [&](qint64 done, qint64 all) {
            steps << done;
            total = all;
        });
        QTimer click;
        QObject::connect(&click, &QTimer::timeout, [&] {
            // Waits for a report above zero, so the abort falls into a merge that has already read
            // draws and not into the download before it.
            if (!steps.isEmpty() && steps.last() > 0)
                update_->abort();
        });
        click.start(1);
        ASSERT_TRUE(finish()) << openGame;
        click.stop();

        // A single report could be the one at the start; two, with the last below the total, show
        // that the merge was under way and did not reach its end.
        ASSERT_GE(steps.size(), 2) << openGame;
        EXPECT_LT(steps.last(), total) << openGame;   // stopped in the middle
        EXPECT_TRUE(info_.contains(QStringLiteral("Updating Draws..."))) << openGame;
        EXPECT_EQ(outcomes(), QStringList{}) << openGame;
        EXPECT_TRUE(info_.contains(QStringLiteral("Updating was cancelled - no draws of \"Lotto 649.cds\" were changed")))
            << info_.join('|').toStdString();
        EXPECT_EQ(status_.last(), QStringLiteral("Update aborted: the draws of \"Lotto 649\" were not changed"));
        // The date of the stored draw, 38353, is also among the 40000 lines, so the run had the
        // chance to rewrite it as well as to add others.
        EXPECT_EQ(storedDraws(QStringLiteral("Lotto 649")), before) << openGame;
        if (openGame) {
            // The table in memory must be back to its one draw too; otherwise the next save would
            // write the aborted merge to the file.
            EXPECT_EQ(rowsOf(*dm_->TblGame), QStringList{QStringLiteral("2005-01-01 00:00|01,02,03,04,05,06|07")});
        }
        EXPECT_TRUE(done_.isEmpty()) << openGame;   // the game stays checked
        EXPECT_TRUE(stored_.isEmpty()) << openGame;
        EXPECT_TRUE(leftovers().isEmpty()) << openGame;
        EXPECT_FALSE(JobRegistry::instance().anyRunning()) << openGame;
    }
}

TEST_F(DrawUpdateTest, AStalledDownloadSaysWhatArrivedAndThatItWaits)
{
    // The whole 80 KB are announced, but the server falls silent after 56 * 1024 = 57344 bytes,
    // the number the texts below must show.
    LocalResponse stalled = LocalHttpServer::text(QByteArray(80 * 1024, '1'));
    stalled.stallAfterBytes = 56 * 1024;
    server_.route(QStringLiteral("/draws/lotto_649.txt"), stalled);
    DrawUpdateRequest r = request({QStringLiteral("Lotto 649.cds")});
    // Well below the time-out, so the notice about waiting appears before the run gives up.
    r.stallMs = 400;
    r.timeoutMs = 2000;
    run(r);

    const qsizetype firstData = info_.indexOf(QStringLiteral("Transferring data: 57344 Bytes"));
    // Must hold before the list is cut at this place, as the checks below are about what came
    // after the first data.
    ASSERT_GE(firstData, 0) << info_.join('|').toStdString();
    const QStringList after = info_.mid(firstData);
    EXPECT_FALSE(after.join('|').contains(QStringLiteral("Connecting"))) << after.join('|').toStdString();
    // The seconds are matched as any number, because they depend on when the notice was written.
    const qsizetype waiting = after.indexOf(QRegularExpression(QStringLiteral(
        "^Received 57344 bytes - waiting for the server \\(nothing for \\d+ s\\)...$")));
    EXPECT_GE(waiting, 0) << after.join('|').toStdString();
    // The status is 200, since the header had arrived before the silence. A server that gives no
    // answer at all leads to 0 here.
    EXPECT_EQ(outcomes(), QStringList{QStringLiteral("Connection Timed Out : 200\r\nUpdated Draw File may not exist.")});
    EXPECT_EQ(status_.last(), QStringLiteral("Downloading failed! The server stopped sending after 57344 bytes"));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(DrawUpdateTest, TheTimeOutCountsForEachDownloadOnItsOwn)
{
    // Each of the first three answers takes about 600 ms, together far longer than the time-out; the fourth
    // server never answers.
    const QByteArray lotto = "38353;01,02,03,04,05,06;07\n";
    // The bodies have 27, 21 and 12 bytes and are cut so that each needs three pieces, 200 ms
    // apart.
    server_.route(QStringLiteral("/draws/lotto_649.txt"), trickled(lotto, 9, 200));
    server_.route(QStringLiteral("/draws/lotto_539.txt"), trickled("38353;01,02,03,04,05\n", 8, 200));
    server_.route(QStringLiteral("/draws/pick_3.txt"), trickled("38353;1,2,3\n", 4, 200));
    LocalResponse silent = LocalHttpServer::text("38353;1,2,3,4\n");
    // Far beyond the time-out, so this answer cannot arrive by chance.
    silent.delayMs = 60000;
    server_.route(QStringLiteral("/draws/pick_4.txt"), silent);

    DrawUpdateRequest r = request({QStringLiteral("Lotto 539.cds"), QStringLiteral("Lotto 649.cds"),
                                   QStringLiteral("Pick 3.cds"), QStringLiteral("Pick 4.cds")});
    r.timeoutMs = 1200;
    QElapsedTimer clock;
    clock.start();
    run(r);
    // Three pieces have two pauses of 200 ms between them, at least 400 ms for each answered
    // download, and the silent one uses up its full 1200 ms. A time-out shared by the whole run
    // would have ended it at 1200 ms.
    EXPECT_GE(clock.elapsed(), 1200 + 3 * 400);
    EXPECT_EQ(outcomes(), (QStringList{QStringLiteral("1 draws updated on \"Lotto 539.cds\" - Finished"),
                                       QStringLiteral("1 draws updated on \"Lotto 649.cds\" - Finished"),
                                       QStringLiteral("1 draws updated on \"Pick 3.cds\" - Finished"),
                                       QStringLiteral("Connection Timed Out : 0\r\nUpdated Draw File may not exist.")}));
    EXPECT_TRUE(storedDraws(QStringLiteral("Pick 4")).isEmpty());
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(DrawUpdateTest, TheGamesListCreatesNewGamesAndLeavesKnownGamesAlone)
{
    ASSERT_TRUE(dm_->ActivateParams());
    // Read before the run, to show afterwards that the 51 in the served list did not replace it.
    const QString lotto649Before = [&] {
        Table& t = *dm_->TblParams;
        return t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO 649")}, loCaseInsensitive)
                   ? t.FieldByName(QStringLiteral("MAXNUMBER")).AsString()
                   : QString();
    }();
    // One cell for each field of the games table. The values below fill the first eleven and the
    // others stay empty, so a new game may come with a partial definition.
    QStringList cells(GameParamsFields().size());
    const QStringList florida = {QStringLiteral("florida lotto"), "53", "6", "6", "10", "2", "11", "5", "4,7", "1", "0"};
    for (int i = 0; i < florida.size(); ++i)
        cells[i] = florida[i];
    QString list = cells.join(';') + QStringLiteral("\r\n");
    cells[0] = QStringLiteral("Lotto 649");
    cells[1] = QStringLiteral("51");   // a known game: its definition does not change
    list += cells.join(';') + QStringLiteral("\r\n");
    // The name of a game becomes the name of its draw file, so one that leads out of the folder
    // has to be refused. It is the third line of the list, the number the refusal must give.
    cells[0] = QStringLiteral("../../escape");
    list += cells.join(';') + QStringLiteral("\r\n");
    server_.route(QStringLiteral("/draws/gameparams.txt"), LocalHttpServer::text(list.toUtf8(), true));

    // No games are asked for, so the list of games is the sole file the server should see
    // requested.
    DrawUpdateRequest r = request({});
    r.autoCreate = true;
    run(r);

    EXPECT_EQ(server_.requestedPaths(), QStringList{QStringLiteral("/draws/gameparams.txt")});
    EXPECT_EQ(update_->newGames(),
              QStringList{QStringLiteral("GAMENAME=FLORIDA LOTTO,NUMS_DRAWN=6,BONUS=0,BONUSCARD=")});
    // Shown to the user with capitals at the start of the words, while the table and the text for
    // new games have it in upper case.
    EXPECT_TRUE(info_.contains(QStringLiteral("Found new game: \"Florida Lotto\"")));
    ASSERT_EQ(update_->refusals().size(), 1);
    EXPECT_EQ(update_->refusals()[0].source, QStringLiteral("gameparams.txt"));
    EXPECT_EQ(update_->refusals()[0].lines.size(), 1);
    EXPECT_EQ(update_->refusals()[0].lines[0].line, 3);

    ASSERT_TRUE(dm_->ActivateParams());
    Table& t = *dm_->TblParams;
    EXPECT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("FLORIDA LOTTO")}, 0));   // stored upper case
    ASSERT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO 649")}, 0));
    EXPECT_EQ(t.FieldByName(QStringLiteral("MAXNUMBER")).AsString(), lotto649Before);
    // The four starter games and the new one.
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(',').toStdString();
}

TEST_F(DrawUpdateTest, MergingOurOwnGamesListBackChangesNothing)
{
    ASSERT_TRUE(dm_->ActivateParams());
    Table& t = *dm_->TblParams;
    // Give one game a complete slip layout, so the list carries every kind of value.
    ASSERT_TRUE(t.Locate(QStringLiteral("GAMENAME"), {QStringLiteral("LOTTO 539")}, 0));
    // The fractions matter: values such as 12.5 and 5.08 go through text and back, and would show
    // a loss of digits or a wrong decimal sign.
    ASSERT_TRUE(StorePrintValues(t, {2, 3, 5, 8, 12.5, 7.25, 4, 3.5, 5.08, 6.35, 80, 40}, 1, 1));
    const std::vector<RowValues> before = ViewRows(t);
    const QString exported = TestEnv::home() + QStringLiteral("export.txt");
    ASSERT_TRUE(WriteGameParamsText(t, exported));
    QFile f(exported);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The server gets the bytes themselves, so the exported file can be removed before the run
    // starts.
    server_.route(QStringLiteral("/draws/gameparams.txt"), LocalHttpServer::text(f.readAll()));
    f.close();
    QFile::remove(exported);

    DrawUpdateRequest r = request({});
    r.autoCreate = true;
    run(r);

    EXPECT_TRUE(update_->refusals().isEmpty())
        << update_->refusals().value(0).lines.value(0).reason.toStdString();
    EXPECT_TRUE(update_->newGames().isEmpty());
    ASSERT_TRUE(dm_->ActivateParams());
    // Compares whole rows, so a field that the text drops, or an empty value that comes back as
    // zero, would be noticed.
    EXPECT_EQ(ViewRows(*dm_->TblParams), before);
}

TEST_F(DrawUpdateTest, AbortEndsTheGamesListAndEverythingAfterIt)
{
    // 400 pieces at 50 ms would take 20 seconds, so the list is certainly still on its way when
    // the abort comes.
    server_.route(QStringLiteral("/draws/gameparams.txt"), trickled(QByteArray(4000, 'x'), 10, 50));
    DrawUpdateRequest r = request({QStringLiteral("Lotto 649.cds")});
    r.autoCreate = true;
    start(r);
    // Waits for bytes that were really sent, and then a little longer, so that the abort meets a
    // transfer in progress and not a connection being made.
    ASSERT_TRUE(test_support::waitFor([&] { return server_.bodyBytesSent(QStringLiteral("/draws/gameparams.txt")) > 0; }));
    test_support::spinFor(100);
    update_->abort();
    // Checked without running the event loop again: abort() has to end the run before it returns.
    EXPECT_FALSE(update_->running());   // at once
    EXPECT_TRUE(update_->aborted());
    // Gives a request that was wrongly still queued the time to reach the server; the game after
    // the list must not be asked for.
    test_support::spinFor(200);
    EXPECT_EQ(server_.requestedPaths(), QStringList{QStringLiteral("/draws/gameparams.txt")});
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(JobRegistry::instance().isRunning(JobRegistry::Kind::Download));
}

TEST_F(DrawUpdateTest, ProgramClosingCancelsTheRunThroughTheJobRegistry)
{
    server_.route(QStringLiteral("/draws/lotto_649.txt"), trickled(QByteArray(4000, '1'), 10, 50));
    // The second game is there to show that a cancelled run does not move on to its next entry.
    start(request({QStringLiteral("Lotto 649.cds"), QStringLiteral("Lotto 539.cds")}));
    ASSERT_TRUE(test_support::waitFor([&] { return server_.bodyBytesSent(QStringLiteral("/draws/lotto_649.txt")) > 0; }));
    EXPECT_TRUE(JobRegistry::instance().isRunning(JobRegistry::Kind::Download));
    // The test does not call abort() here: the run has to be known to the registry and stop when
    // the registry tells it to, within the 5 seconds.
    EXPECT_TRUE(JobRegistry::instance().cancelAllAndWait(5000));
    EXPECT_FALSE(update_->running());
    EXPECT_FALSE(server_.wasRequested(QStringLiteral("/draws/lotto_539.txt")));
    EXPECT_TRUE(leftovers().isEmpty());

    // Freeing a run in the middle of a download is quiet and leaves nothing behind either.
    server_.route(QStringLiteral("/draws/lotto_539.txt"), trickled(QByteArray(4000, '1'), 10, 50));
    start(request({QStringLiteral("Lotto 539.cds")}));
    ASSERT_TRUE(test_support::waitFor([&] { return server_.bodyBytesSent(QStringLiteral("/draws/lotto_539.txt")) > 0; }));
    test_support::spinFor(100);
    // Destroys the run while bytes are arriving. The event loop then runs on, so that late network
    // events or deferred deletions would come to light if they still reached the freed object.
    update_.reset();
    test_support::spinFor(100);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_FALSE(JobRegistry::instance().anyRunning());
}

TEST_F(DrawUpdateTest, TheOpenGameIsMergedIntoItsTableAndAProxyCarriesTheRequest)
{
    CurrentGame.GameName = QStringLiteral("Lotto 649");
    dm_->TblGame->SetFileName(DrawFilePath(QStringLiteral("Lotto 649")));
    OpenDrawDataset(*dm_->TblGame);
    ASSERT_TRUE(dm_->TblGame->Active());
    // The path is the one of the base address in the request, below /base/, and not the usual
    // draws folder.
    server_.route(QStringLiteral("/base/lotto_649.txt"), LocalHttpServer::text("38353;01,02,03,04,05,06;07\n"));

    // Through the proxy the request names the whole address; the host is never looked up here.
    DrawUpdateRequest r = request({QStringLiteral("Lotto 649.cds")}, QStringLiteral("http://draws.invalid/base/"));
    // The test server itself plays the proxy, so the request arrives there although the host in
    // the address does not exist.
    r.proxyHost = QStringLiteral("127.0.0.1");
    r.proxyPort = server_.port();
    r.openGame = QStringLiteral("Lotto 649");
    r.openShape = lotto649();
    start(r);
    int refreshed = 0;
    // Counts the signals, as the open game's view should be told of the change once for the whole
    // merge and not for each draw.
    QObject::connect(update_.get(), &TDrawUpdate::openGameDrawsChanged, [&] { ++refreshed; });
    ASSERT_TRUE(finish());

    ASSERT_EQ(server_.requests().size(), 1);
    // The form a proxy expects, with scheme and host; a request sent directly would name the path
    // alone.
    EXPECT_EQ(server_.requests()[0].target, QByteArray("http://draws.invalid/base/lotto_649.txt"));
    EXPECT_EQ(rowsOf(*dm_->TblGame), QStringList{QStringLiteral("2005-01-01 00:00|01,02,03,04,05,06|07")});
    // The draws are read from the file while the table is still open, so they must have been saved
    // by the run itself and not by a later close.
    EXPECT_EQ(storedDraws(QStringLiteral("Lotto 649")), rowsOf(*dm_->TblGame));   // saved at once
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(stored_, QStringList{QStringLiteral("LOTTO 649")});
}

}   // namespace
