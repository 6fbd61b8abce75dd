#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QTcpServer;
class QThread;

// A small HTTP/1.1 server on 127.0.0.1 for the tests of the draw update: each path answers as scripted (status,
// body with or without a UTF-8 byte-order mark, chunked or with a length, after a delay, a few bytes at a time,
// or breaking the connection off in the middle of the body). Every request is logged. Unknown paths answer
// 404. It runs on the thread that made it, so the test's event loop serves it. Requests in proxy form
// ("GET http://host/path") are served by their path.
class LocalHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        bool bom = false;           // a UTF-8 byte-order mark before the body
        bool chunked = false;       // Transfer-Encoding: chunked instead of Content-Length
        int delayMs = 0;            // wait this long before answering at all
        int trickleBytes = 0;       // send the body this many bytes at a time ...
        int trickleMs = 0;          // ... one piece every trickleMs
        int closeAfterBytes = -1;   // break the connection off after this many bytes of the body
        int stallAfterBytes = -1;   // send nothing more after this many bytes of the body, keeping the connection
        // A body made as it is sent, never held whole: `body` repeated to this many bytes (-1: without end).
        // Written as fast as the client takes it, with at most a few hundred KB waiting in the server.
        qint64 generatedBytes = 0;
    };
    struct Request {
        QByteArray method;
        QByteArray target;   // as sent: "/x.txt", or "http://host/x.txt" through a proxy
        QString path;        // "/x.txt"
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray header(const QByteArray& name) const;
    };

    explicit LocalHttpServer(QObject* parent = nullptr);
    ~LocalHttpServer() override;

    bool listen();   // on 127.0.0.1, a free port
    quint16 port() const;
    QString baseUrl() const;   // "http://127.0.0.1:<port>/"

    void route(const QString& path, const Response& response);
    static Response text(const QByteArray& body, bool bom = false);
    static Response status(int code, const QByteArray& reason);

    const QList<Request>& requests() const { return requests_; }
    QStringList requestedPaths() const;
    bool wasRequested(const QString& path) const { return requestedPaths().contains(path); }
    // Bytes of the body sent so far for the path (all requests together).
    qint64 bodyBytesSent(const QString& path) const
    {
        const QMutexLocker lock(&mutex_);
        return sent_.value(path);
    }

signals:
    void requested(const QString& path);

private:
    friend class LocalHttpConnection;
    void incoming();
    Response responseFor(const QString& path) const;
    void logRequest(const Request& r);
    void countSent(const QString& path, qint64 bytes)
    {
        const QMutexLocker lock(&mutex_);
        sent_[path] += bytes;
    }

    QTcpServer* server_ = nullptr;
    QHash<QString, Response> routes_;
    QList<Request> requests_;
    QHash<QString, qint64> sent_;
    mutable QMutex mutex_;   // sent_ is read from the test's thread while a server thread sends
};

// The server on a thread of its own, so that it goes on sending while the test's thread is busy (a slow reader).
// Its routes are set before it starts; it stops when this is destroyed.
class LocalHttpServerThread {
public:
    explicit LocalHttpServerThread(const QHash<QString, LocalHttpServer::Response>& routes);
    ~LocalHttpServerThread();
    LocalHttpServerThread(const LocalHttpServerThread&) = delete;
    LocalHttpServerThread& operator=(const LocalHttpServerThread&) = delete;

    bool listening() const { return port_ != 0; }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port_); }
    qint64 bodyBytesSent(const QString& path) const { return server_->bodyBytesSent(path); }

private:
    QThread* thread_;
    LocalHttpServer* server_;
    quint16 port_ = 0;
};
