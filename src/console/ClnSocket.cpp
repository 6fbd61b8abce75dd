/*
 * Runs the console's single client connection: its settings, its state, and the lines sent and
 * received. CreateConsoleSocket() must come first, as the other functions do nothing useful
 * without a socket. ConnectConsoleSocket() rereads the settings and starts connecting; the outcome
 * arrives later through the socket's signals, whose slots log it and record the state.
 * DisconnectConsoleSocket() ends it all and deletes the socket.
 */
#include "console/ClnSocket.h"

#include "common/platform/RegSettings.h"
#include "console/ConsoleCore.h"
#include "console/ConsoleHistory.h"
#include "console/ConsoleSettings.h"

namespace {
// Returns a reference to the pointer itself, so creating and deleting the socket can set it. It is
// null before the one and after the other, which is why callers test it.
TClnSocket*& socketRef()
{
    static TClnSocket* socket = nullptr;
    return socket;
}

QByteArray lineBytes(const QString& line) { return line.toUtf8() + "\r\n"; }

bool validPort(int port) { return port >= 1 && port <= 65535; }

QString eventTail() { return ' ' + ConsoleTimeStamp() + QStringLiteral(" - ") + ConsoleTitle(); }
}

TClnSocket::TClnSocket(QObject* parent)
    : QTcpSocket(parent)
{
    connect(this, &QTcpSocket::connected, this, &TClnSocket::ClnSocketConnect);
    connect(this, &QTcpSocket::disconnected, this, &TClnSocket::ClnSocketDisconnect);
    connect(this, &QTcpSocket::errorOccurred, this, &TClnSocket::ClnSocketError);
    connect(this, &QTcpSocket::readyRead, this, &TClnSocket::ClnSocketRead);
}

void TClnSocket::ClnSocketConnect()
{
    // Kept in a member so that the disconnection line names the same peer. The address stands in
    // when the peer has no name.
    remoteHost_ = peerName().isEmpty() ? peerAddress().toString() : peerName();
    ConsoleAppendLine(QStringLiteral("Connected to: ") + remoteHost_ + eventTail());
    SetConnectionState(kStateConnected);
}

void TClnSocket::ClnSocketDisconnect()
{
    ConsoleAppendLine(QStringLiteral("Disconnected from : ") + remoteHost_ + eventTail());
    SetConnectionState(kStateNotConnected);
}

void TClnSocket::ClnSocketError(QAbstractSocket::SocketError error)
{
    // A server that hangs up is a disconnection, reported as such.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    ConsoleAppendLine(QStringLiteral("Not connected to Address (") + Address + QStringLiteral(") : Host (") + Host +
                      ')' + eventTail());
    // An error that leaves the socket active is logged but does not change the state.
    if (!isActive())
        SetConnectionState(kStateError);
}

void TClnSocket::ClnSocketRead()
{
    const QByteArray data = readAll();
    if (!data.isEmpty())
        ConsoleAppendLine(QStringLiteral("Received text : ") + QString::fromUtf8(data));
}

TClnSocket* ConsoleSocket() { return socketRef(); }

bool ConsoleSocketCreated() { return socketRef() != nullptr; }

void CreateConsoleSocket()
{
    // The socket gets no parent, so it lives until DisconnectConsoleSocket() deletes it. A second
    // call keeps the existing one.
    if (!socketRef())
        socketRef() = new TClnSocket;
}

// True means that connecting was started or the socket was already active, not that the connection
// stands: connectToHost() returns at once. False means no socket, no server set, or a bad port.
bool ConnectConsoleSocket()
{
    TClnSocket* socket = socketRef();
    if (!socket)
        return false;
    ReadSocketSettings();
    if (socket->Host.isEmpty() && socket->Address.isEmpty()) {
        SetConnectionState(kStateNoServer);
        return false;
    }
    if (!validPort(socket->Port)) {
        ConsoleAppendLine(QStringLiteral("GetClientSocketParams ERROR: Invalid port: ") +
                          QString::number(socket->Port));
        // A bad setting fails the same way every time: wait for the configuration dialog as after an error.
        SetConnectionState(kStateError);
        return false;
    }
    // The host name wins when both are set; the address is used only when it is empty.
    if (!socket->isActive())
        socket->connectToHost(socket->Host.isEmpty() ? socket->Address : socket->Host, quint16(socket->Port));
    return true;
}

// Reads the stored settings, hands them to `values` if given, and moves them into the socket only
// when its state allows. The result is false only when there is no socket.
bool ReadSocketSettings(ConsoleSocketSettings* values)
{
    TClnSocket* socket = socketRef();
    if (!socket)
        return false;
    const RegSettings reg(ConsoleSettingsFile());
    const RegSettings::Section section{kConsoleSocketSection};
    ConsoleSocketSettings read;
    read.address = reg.ReadString(section, QStringLiteral("Address"), QString());
    read.port = reg.ReadInteger(section, QStringLiteral("Port"), kDefaultTracePort);
    read.host = reg.ReadString(section, QStringLiteral("Host"), QString());
    if (values)
        *values = read;

    const int state = socket->ConnectionState;
    const bool differs = read.address != socket->Address || read.port != socket->Port || read.host != socket->Host;
    // With no connection or no server set, the stored values are always taken. In states 1 to 3
    // they must differ, so that rereading the same settings does not abort a connection. In any
    // other state the socket keeps its own values, though `values` has already received the stored
    // ones.
    if (state == kStateNotConnected || state == kStateNoServer || (state >= 1 && state <= 3 && differs)) {
        // A connection made with the old values is dropped before the new ones go in.
        if (socket->isActive())
            socket->abort();
        socket->Address = read.address;
        socket->Port = read.port;
        socket->Host = read.host;
    }
    return true;
}

void WriteSocketSettings()
{
    TClnSocket* socket = socketRef();
    if (!socket)
        return;
    RegSettings reg(ConsoleSettingsFile());
    const RegSettings::Section section{kConsoleSocketSection};
    reg.WriteString(section, QStringLiteral("Address"), socket->Address);
    reg.WriteInteger(section, QStringLiteral("Port"), socket->Port);
    reg.WriteString(section, QStringLiteral("Host"), socket->Host);
}

void DisconnectConsoleSocket()
{
    TClnSocket* socket = socketRef();
    if (!socket)
        return;
    ConsoleAppendLine(QStringLiteral("Disconnecting from server...") + ConsoleTimeStamp() + QStringLiteral(" - ") +
                      ConsoleTitle());
    // The program is ending: no more event lines, but what is written still goes out.
    socket->disconnect();
    if (socket->isActive()) {
        socket->disconnectFromHost();
        // The socket may have closed at once when nothing was left to write; otherwise the
        // remaining bytes get up to two seconds.
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(2000);
    }
    // Cleared before the delete, so that ConsoleSocket() does not return an object that is being
    // destroyed.
    socketRef() = nullptr;
    delete socket;
}

void SetConnectionState(int state)
{
    TClnSocket* socket = socketRef();
    // Setting the same state again does nothing, so the slots and the commands may both report a
    // change and only the first adds a line.
    if (!socket || socket->ConnectionState == state)
        return;
    // Stored before the line is appended, so that whatever the append runs already sees the new
    // state.
    socket->ConnectionState = quint8(state);
    ConsoleAppendLine(QString());
}

int ConsoleConnectionState()
{
    const TClnSocket* socket = socketRef();
    return socket ? int(socket->ConnectionState) : int(kStateNotConnected);
}

bool ConsoleConnected()
{
    const TClnSocket* socket = socketRef();
    return socket && socket->ConnectionState == kStateConnected;
}

void ConsoleSendLine()
{
    TClnSocket* socket = socketRef();
    // Lines that cannot go now stay unsent and go first after the next connection.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    // All waiting lines go out in one write: "a" and "b" become "a\r\nb\r\n", 6 bytes.
    QByteArray bytes;
    for (const QString& line : ConsoleHistory().takeUnsent())
        bytes += lineBytes(line);
    socket->write(bytes);
}

// Sends the text as it is, with no line end added. Without a connection it is dropped, not kept
// for later as lines are.
void ConsoleSendRaw(const QString& text)
{
    TClnSocket* socket = socketRef();
    if (socket && socket->state() == QAbstractSocket::ConnectedState)
        socket->write(text.toUtf8());
}

void ConsoleDisconnectCommand()
{
    TClnSocket* socket = socketRef();
    if (!socket)
        return;
    if (socket->isActive())
        socket->disconnectFromHost();
    // Set here without waiting for the disconnected() signal; whichever of the two comes second
    // finds the state already set and does nothing.
    SetConnectionState(kStateNotConnected);
}

bool ApplySocketConfig(const QString& address, const QString& port, const QString& host, QString* error)
{
    TClnSocket* socket = socketRef();
    if (!socket) {
        if (error)
            *error = QStringLiteral("The client is not running.");
        return false;
    }
    bool ok = false;
    // Nothing is changed until the port has passed: " 8080 " is taken as 8080, while "abc" fails
    // to parse and "70000" parses but is out of range.
    const int portNumber = port.trimmed().toInt(&ok);
    if (!ok || !validPort(portNumber)) {
        if (error)
            *error = QStringLiteral("'%1' is not a valid port (1 to 65535)").arg(port);
        return false;
    }
    // The old connection is dropped first, as ConnectConsoleSocket() would leave an active socket
    // alone.
    if (socket->isActive())
        socket->abort();
    socket->Address = address.trimmed();
    socket->Port = portNumber;
    socket->Host = host.trimmed();
    // Written before connecting, because ConnectConsoleSocket() reads the settings again and could
    // otherwise bring the old values back.
    WriteSocketSettings();
    ConnectConsoleSocket();
    // True says that the settings were accepted; whether the connection comes about shows later in
    // the state.
    return true;
}
