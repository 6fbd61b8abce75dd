/*
 * Provides the wait loop, the recording server and the fixture on which the console tests are
 * built. All sockets live in the test's thread and move only while events run, so a test writes,
 * calls WaitFor with a condition on the server or the console, and then compares. The fixture
 * resets the console's global state before each test and ends the console after it.
 */
#pragma once
// Shared by the console's tests: a trace server of their own on 127.0.0.1, waiting with events running,
// and a fixture that gives every test a clean program folder, its own console settings file and a console
// that is ended afterwards.
#include "TestEnv.h"
#include "common/platform/RegSettings.h"
#include "console/Console.h"
#include "console/ConsoleCore.h"
#include "console/ConsoleHistory.h"
#include "console/ConsoleSettings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

// The condition is tested before the deadline, so one that already holds succeeds at once, and one
// that comes true during the last sleep still counts.
inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Without this neither the client's nor the server's socket would get on, and the
        // condition could not change.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    return true;
}

class TraceServer {
public:
    TraceServer()
    {
        // Port 0 lets the system choose a free port, which port() then reports, so tests do not
        // clash over a fixed number.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so all are taken.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                // The index is the connection's number in the order of acceptance. The handler
                // keeps the index and not a reference, because data_ may move its elements when it
                // grows. Entries stay after a disconnect, so the numbers remain valid.
                const size_t index = data_.size();
                sockets_.push_back(socket);
                data_.emplace_back();
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket, index] { data_[index] += socket->readAll(); });
            }
        });
    }

    quint16 port() const { return server_.serverPort(); }
    int connections() const { return int(sockets_.size()); }
    QByteArray data(int connection) const { return data_.at(size_t(connection)); }

    // Complete CR LF lines of one connection, or of all in order.
    QStringList lines(int connection = -1) const
    {
        QByteArray all;
        for (size_t i = 0; i < data_.size(); ++i)
            if (connection < 0 || int(i) == connection)
                all += data_[i];
        // "a\r\nb\r\nc" gives "a" and "b"; "c" is left out until its line end arrives. With no
        // data at all the list is empty.
        QStringList out = QString::fromUtf8(all).split(QStringLiteral("\r\n"));
        out.removeLast();   // the part after the last line end
        return out;
    }

    bool received(const QString& line) const { return lines().contains(line); }

    void dropAll()
    {
        for (QTcpSocket* s : sockets_)
            s->disconnectFromHost();
    }

    // This only queues the bytes; they leave when events run.
    void send(int connection, const QByteArray& bytes) { sockets_.at(size_t(connection))->write(bytes); }

private:
    QTcpServer server_;
    std::vector<QTcpSocket*> sockets_;   // children of the server
    std::vector<QByteArray> data_;
};

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestEnv::resetHome();
        settingsFile_ = QFileInfo(TestEnv::settingsFile()).absolutePath() + QStringLiteral("/console.ini");
        QFile::remove(settingsFile_);
        SetConsoleSettingsFile(settingsFile_);
        // Set for every test, because one of them lowers it to 0 and the value would otherwise
        // carry over.
        ConsoleSetMarkerCheckInterval(500);
        // The history is shared by the whole program, so lines of the test before would upset the
        // counts.
        ConsoleHistory().clear();
    }

    // Runs also when an assertion has left the test early, so no socket or window reaches the next
    // test.
    void TearDown() override { ConsoleEnd(); }

    QString settingsFile() const { return settingsFile_; }

    static void marker(const QString& name, const QByteArray& content = {})
    {
        // Opening for writing empties an existing file. With no content given the marker is still
        // created, empty.
        QFile file(TestEnv::home() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static bool exists(const QString& name) { return QFileInfo::exists(TestEnv::home() + name); }

    void configureServer(const QString& address, int port, const QString& host = {})
    {
        RegSettings reg(settingsFile_);
        reg.WriteString({kConsoleSocketSection}, QStringLiteral("Address"), address);
        reg.WriteInteger({kConsoleSocketSection}, QStringLiteral("Port"), port);
        reg.WriteString({kConsoleSocketSection}, QStringLiteral("Host"), host);
    }

    static qsizetype countOf(const QStringList& lines, const QString& line) { return lines.count(line); }

    // Gives the first match, or -1 if there is none, so callers that need the line check for at
    // least 0.
    static qsizetype indexStartingWith(const QStringList& lines, const QString& start)
    {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(start))
                return i;
        return -1;
    }

private:
    QString settingsFile_;
};
