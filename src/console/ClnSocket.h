#pragma once
#include <QString>
#include <QTcpSocket>

// Connection states of the trace client.
enum : quint8 {
    kStateNotConnected = 0,
    kStateConnected = 1,
    kStateConnecting = 2,
    kStateError = 4,
    kStateNoServer = 5,
};

inline constexpr int kDefaultTracePort = 1313;

// The trace client's socket: a TCP client with the connection state and the configured server.
class TClnSocket : public QTcpSocket {
    Q_OBJECT
public:
    explicit TClnSocket(QObject* parent = nullptr);

    bool isActive() const { return state() != QAbstractSocket::UnconnectedState; }

    quint8 ConnectionState = kStateNotConnected;
    QString Address;
    QString Host;
    int Port = kDefaultTracePort;

private slots:
    void ClnSocketConnect();
    void ClnSocketDisconnect();
    void ClnSocketError(QAbstractSocket::SocketError error);
    void ClnSocketRead();

private:
    QString remoteHost_;   // kept while connected: the socket forgets it on disconnecting
};

struct ConsoleSocketSettings {
    QString address;
    int port = kDefaultTracePort;
    QString host;
};

TClnSocket* ConsoleSocket();
bool ConsoleSocketCreated();
void CreateConsoleSocket();
// Reads the settings and starts connecting; false when no socket, no server or bad settings.
bool ConnectConsoleSocket();
// Reads section ClientSocket and gives the socket the values when it may change them; false without a
// socket. `values` gets what was read.
bool ReadSocketSettings(ConsoleSocketSettings* values = nullptr);
void WriteSocketSettings();
// At program end: logs it, closes and frees the socket.
void DisconnectConsoleSocket();
void SetConnectionState(int state);
// The socket's state, or kStateNotConnected when there is none.
int ConsoleConnectionState();
bool ConsoleConnected();
// Sends every line of the history not sent yet, oldest first, each ended by CR LF.
void ConsoleSendLine();
// Sends text unchanged while the socket is active.
void ConsoleSendRaw(const QString& text);

// The window's "Disconnect".
void ConsoleDisconnectCommand();
// The socket dialog's OK: the server typed in, stored and tried. False (with the reason) when the port is
// not a number from 1 to 65535 or there is no socket; nothing changes then.
bool ApplySocketConfig(const QString& address, const QString& port, const QString& host, QString* error);
