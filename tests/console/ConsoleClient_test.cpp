/*
 * Runs the console's client against a real TraceServer on the loopback address and compares what
 * was logged with what came over the wire. A typical test lays down a marker file, writes the
 * socket settings, starts the console, waits for a state or a line with events running, and then
 * reads the server's lines or the history. Client and server share the test's thread, so nothing
 * can be expected to arrive until WaitFor has run events. The cases cover the backlog, a dropped
 * and a refused server, several writing threads, the history limit and the last lines at the end.
 */
#include "console/ConsoleTestSupport.h"

#include "console/ClnSocket.h"

#include <atomic>
#include <thread>

namespace {
// Both helpers return void because gtest's ASSERT macros leave the function they stand in with a
// plain return.
class ConsoleClient : public ConsoleFixture {
protected:
    // The client connected to `server` through "ClientMsg.txt", after start.
    void startConnected(TraceServer& server)
    {
        // The marker and the server settings are in place before ConsoleStart, so the client finds
        // both when it begins.
        marker(kClientMarker);
        configureServer(QStringLiteral("127.0.0.1"), server.port());
        ConsoleStart(nullptr);
        ASSERT_TRUE(WaitFor([] { return ConsoleConnected(); }));
    }

    // Used as a fence: TCP keeps the order within a connection, so once this line has arrived,
    // everything sent before it on that connection has too. The line must be new to the server,
    // since an equal line received earlier would end the wait at once.
    static void writeAndWait(TraceServer& server, const QString& line)
    {
        ConsoleWrite(line);
        ASSERT_TRUE(WaitFor([&] { return server.received(line); })) << line.toStdString();
    }
};

TEST_F(ConsoleClient, ClientMarkerSendsStartLineAndBacklogBeforeLiveLines)
{
    TraceServer server;
    marker(kClientMarker);
    configureServer(QStringLiteral("127.0.0.1"), server.port());
    ConsoleStart(nullptr);
    // These two are logged before the test waits for the connection, so they have to be kept and
    // sent from the backlog.
    ConsoleWrite(QStringLiteral("before 1"));
    ConsoleWrite(QStringLiteral("before 2"));
    ASSERT_TRUE(WaitFor([] { return ConsoleConnected(); }));
    writeAndWait(server, QStringLiteral("live 1"));

    const QStringList lines = server.lines(0);
    // The exact count matters: a line sent both from the backlog and live would make it eight.
    ASSERT_EQ(lines.size(), 7) << lines.join('|').toStdString();
    EXPECT_EQ(lines[0], QString());   // the client began connecting
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("OculoSight initialized! [")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("] - ") + ConsoleTitle()));
    EXPECT_EQ(lines[2], QStringLiteral("before 1"));
    EXPECT_EQ(lines[3], QStringLiteral("before 2"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Connected to: 127.0.0.1 ["))) << lines[4].toStdString();
    EXPECT_EQ(lines[5], QString());   // connected
    EXPECT_EQ(lines[6], QStringLiteral("live 1"));
    // Every line ends with CR LF and nothing else is on the wire.
    EXPECT_EQ(server.data(0), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    EXPECT_FALSE(ConsoleWindowOn());
}

TEST_F(ConsoleClient, WithoutHostOrAddressNoConnectionIsTried)
{
    marker(kClientMarker);
    // A port alone names no server: with address and host both empty the client goes to
    // kStateNoServer and not to an error.
    configureServer(QString(), 1313, QString());
    ConsoleStart(nullptr);
    ASSERT_NE(ConsoleSocket(), nullptr);
    EXPECT_EQ(ConsoleConnectionState(), kStateNoServer);
    // Each line could set off a new attempt, as it does after a drop. Without a server the socket
    // must stay unconnected every time.
    for (int i = 0; i < 3; ++i) {
        ConsoleWrite(QStringLiteral("more"));
        EXPECT_EQ(ConsoleSocket()->state(), QAbstractSocket::UnconnectedState);
    }
    EXPECT_EQ(ConsoleConnectionState(), kStateNoServer);
    // The blank line that marks the client's start is there once, so the three writes did not
    // begin it again.
    EXPECT_EQ(countOf(ConsoleHistoryLines(), QString()), 1);
}

TEST_F(ConsoleClient, ReconnectsAfterTheServerDropsAndSendsTheOutageOnce)
{
    TraceServer server;
    startConnected(server);
    writeAndWait(server, QStringLiteral("before drop"));

    server.dropAll();
    // The client has to notice the drop first. A line written while it still believes in the old
    // connection would not test the outage.
    ASSERT_TRUE(WaitFor([] { return ConsoleConnectionState() == kStateNotConnected; }));
    // The first line after a drop starts the reconnection itself, which is why the state is
    // already kStateConnecting before any events run.
    ConsoleWrite(QStringLiteral("outage 1"));
    EXPECT_EQ(ConsoleConnectionState(), kStateConnecting);
    // Written while the connection is still being made, so it has to wait with "outage 1" and go
    // out after it.
    ConsoleWrite(QStringLiteral("outage 2"));
    ASSERT_TRUE(WaitFor([] { return ConsoleConnected(); }));
    writeAndWait(server, QStringLiteral("after"));

    ASSERT_EQ(server.connections(), 2);
    const QStringList all = server.lines();
    for (const QString& line : {QStringLiteral("before drop"), QStringLiteral("outage 1"), QStringLiteral("outage 2"),
                                QStringLiteral("after")})
        EXPECT_EQ(countOf(all, line), 1) << line.toStdString();
    // The start line went over the first connection. A second one would mean that the whole
    // history had been sent again.
    EXPECT_EQ(all.filter(QStringLiteral("OculoSight initialized! ")).size(), 1);

    // Connection 1 is the second one, counted from 0. It has to carry the disconnect line, both
    // outage lines in order, the connect line and then "after".
    const QStringList second = server.lines(1);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_TRUE(second[0].startsWith(QStringLiteral("Disconnected from : 127.0.0.1 ["))) << second[0].toStdString();
    const qsizetype outage1 = second.indexOf(QStringLiteral("outage 1"));
    const qsizetype outage2 = second.indexOf(QStringLiteral("outage 2"));
    const qsizetype connectedAt = indexStartingWith(second, QStringLiteral("Connected to: "));
    EXPECT_LT(outage1, outage2);
    EXPECT_LT(outage2, connectedAt);
    EXPECT_LT(connectedAt, second.indexOf(QStringLiteral("after")));
}

TEST_F(ConsoleClient, LinesOfFourThreadsAllArriveInTheirOrder)
{
    TraceServer server;
    startConnected(server);
    constexpr int kThreads = 4;
    constexpr int kLines = 10000;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &finished] {
            for (int i = 0; i < kLines; ++i)
                ConsoleWrite(QStringLiteral("T%1 %2").arg(t).arg(i));
            ++finished;
        });
    // The main thread logs meanwhile too.
    int mainLines = 0;
    // Each round of the wait logs one more main-thread line and then runs events, which lets the
    // socket send while the threads write. mainLines is raised with every write, so it ends as the
    // number of lines logged here.
    const bool done = WaitFor([&] {
        ConsoleWrite(QStringLiteral("M %1").arg(mainLines++));
        return finished == kThreads;
    }, 60000);
    // Joined before the assertion below, because leaving the test with a joinable std::thread
    // would end the whole program.
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(done);
    // Logged after all threads are done, so its arrival means the other lines are in. It starts
    // with neither "T" nor "M " and is skipped by the check below.
    writeAndWait(server, QStringLiteral("end"));

    std::vector<int> next(kThreads, 0);
    int mainNext = 0;
    for (const QString& line : server.lines()) {
        // For "T2 37" the parts are "2" and "37": next[2] must be 37 and then becomes 38. A lost,
        // doubled or swapped line of a thread fails at once, while the threads may interleave
        // freely.
        if (line.startsWith('T')) {
            const QStringList parts = line.mid(1).split(' ');
            const int t = parts[0].toInt();
            ASSERT_EQ(parts[1].toInt(), next[size_t(t)]) << line.toStdString();
            ++next[size_t(t)];
        } else if (line.startsWith(QStringLiteral("M "))) {
            ASSERT_EQ(line.mid(2).toInt(), mainNext++);
        }
    }
    // The loop above cannot notice lines missing at a thread's end, so the totals are checked as
    // well.
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(next[size_t(t)], kLines);
    EXPECT_EQ(mainNext, mainLines);
}

TEST_F(ConsoleClient, TextFromTheServerIsLoggedAndEchoed)
{
    TraceServer server;
    startConnected(server);
    // The bytes carry no line end, and the client logs them all the same.
    server.send(0, "hello");
    const QString expected = QStringLiteral("Received text : hello");
    // The received text is logged like any other line, and so it travels back to the server too.
    ASSERT_TRUE(WaitFor([&] { return server.received(expected); }));
    EXPECT_TRUE(ConsoleHistoryLines().contains(expected));
}

TEST_F(ConsoleClient, HistoryIsBoundedAndEveryLineIsSentOnce)
{
    TraceServer server;
    startConnected(server);
    // The lines logged by the start and the connection already take up part of the limit, so only
    // the rest is filled.
    const qsizetype room = ConsoleHistoryList::kLimit - ConsoleHistoryLines().size();
    for (qsizetype i = 0; i < room; ++i)
        ConsoleWrite(QStringLiteral("L%1").arg(i));
    EXPECT_EQ(ConsoleHistoryLines().size(), ConsoleHistoryList::kLimit);
    // One line beyond the limit empties the history, and only that line is left in it.
    ConsoleWrite(QStringLiteral("trigger"));
    EXPECT_EQ(ConsoleHistoryLines(), QStringList{QStringLiteral("trigger")});
    writeAndWait(server, QStringLiteral("next"));
    EXPECT_EQ(ConsoleHistoryLines(), (QStringList{QStringLiteral("trigger"), QStringLiteral("next")}));

    // Emptying the history must not lose or repeat anything on the wire: from L0 on, the server
    // has each line at its place, followed by the two last ones.
    const QStringList all = server.lines();
    const qsizetype first = all.indexOf(QStringLiteral("L0"));
    ASSERT_GE(first, 0);
    for (qsizetype i = 0; i < room; ++i)
        ASSERT_EQ(all[first + i], QStringLiteral("L%1").arg(i));
    EXPECT_EQ(all.mid(first + room), (QStringList{QStringLiteral("trigger"), QStringLiteral("next")}));
}

TEST_F(ConsoleClient, WithoutMarkerTheConsoleOnlyKeepsHistory)
{
    ConsoleStart(nullptr);
    for (int i = 0; i < 3; ++i)
        ConsoleWrite(QStringLiteral("quiet"));
    EXPECT_EQ(ConsoleSocket(), nullptr);
    EXPECT_FALSE(ConsoleWindowOn());
    // One line from the start and the three quiet ones. Without a marker there is no client to add
    // its own.
    EXPECT_EQ(ConsoleHistoryLines().size(), 4);

    // A marker laid down while running is found by a later line.
    ConsoleSetMarkerCheckInterval(0);
    configureServer(QString(), 1313, QString());
    marker(kClientMarker);
    // This write looks for the marker itself. With the interval at 0 it need not wait for the next
    // check, and the settings, written before the marker, name no server.
    ConsoleWrite(QStringLiteral("now"));
    ASSERT_NE(ConsoleSocket(), nullptr);
    EXPECT_EQ(ConsoleConnectionState(), kStateNoServer);
}

TEST_F(ConsoleClient, ShowMarkerWithoutWindowLibraryStartsOnlyTheClient)
{
    TraceServer server;
    marker(kShowMarker);
    configureServer(QStringLiteral("127.0.0.1"), server.port());
    // The null argument stands where the window tests pass CreateConsoleWindow. The show marker
    // then still switches the client on, but no window can be made.
    ConsoleStart(nullptr);
    ASSERT_TRUE(WaitFor([] { return ConsoleConnected(); }));
    EXPECT_FALSE(ConsoleWindowOn());
}

TEST_F(ConsoleClient, RefusedConnectionIsAnErrorAndNotRetried)
{
    quint16 closedPort = 0;
    {
        // Listening and closing again yields a port that was free a moment ago, so a connection to
        // it is refused.
        TraceServer gone;
        closedPort = gone.port();
    }
    marker(kClientMarker);
    configureServer(QString(), closedPort, QStringLiteral("127.0.0.1"));
    ConsoleStart(nullptr);
    ASSERT_TRUE(WaitFor([] { return ConsoleConnectionState() == kStateError; }));
    const QStringList history = ConsoleHistoryLines();
    EXPECT_GE(indexStartingWith(history, QStringLiteral("Not connected to Address () : Host (127.0.0.1) [")), 0);
    // Unlike a dropped connection, a refused one is not tried again by the next line.
    ConsoleWrite(QStringLiteral("later"));
    EXPECT_EQ(ConsoleSocket()->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(ConsoleConnectionState(), kStateError);
}

TEST_F(ConsoleClient, SocketConfigurationStoresAndConnects)
{
    TraceServer server;
    marker(kClientMarker);
    configureServer(QString(), 1313, QString());
    ConsoleStart(nullptr);
    ASSERT_EQ(ConsoleConnectionState(), kStateNoServer);

    QString error;
    // 70000 is above 65535, the highest TCP port. The call must name the bad value and store
    // nothing, not even the valid address.
    EXPECT_FALSE(ApplySocketConfig(QStringLiteral("127.0.0.1"), QStringLiteral("70000"), QString(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("70000")));
    // The default "?" tells a missing entry from the empty address stored above.
    EXPECT_EQ(RegSettings(settingsFile()).ReadString({kConsoleSocketSection}, QStringLiteral("Address"), QStringLiteral("?")),
              QString());

    // Valid values reach the running client without a restart.
    ASSERT_TRUE(ApplySocketConfig(QStringLiteral("127.0.0.1"), QString::number(server.port()), QString(), &error));
    ASSERT_TRUE(WaitFor([] { return ConsoleConnected(); }));
    const RegSettings reg(settingsFile());
    EXPECT_EQ(reg.ReadString({kConsoleSocketSection}, QStringLiteral("Address"), QString()), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(reg.ReadInteger({kConsoleSocketSection}, QStringLiteral("Port"), 0), server.port());
}

TEST_F(ConsoleClient, EndSendsItsLastLinesBeforeClosing)
{
    TraceServer server;
    startConnected(server);
    ConsoleWrite(QStringLiteral("last words"));
    // The server reads only when events run, so its lines are waited for after this call. TearDown
    // calls ConsoleEnd a second time, which must do no harm.
    ConsoleEnd();
    ASSERT_TRUE(WaitFor([&] { return indexStartingWith(server.lines(), QStringLiteral("Disconnecting from server...[")) >= 0; }));
    EXPECT_TRUE(server.received(QStringLiteral("last words")));
    EXPECT_EQ(ConsoleSocket(), nullptr);
}
}
