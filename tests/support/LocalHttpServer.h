#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QTcpServer;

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
    qint64 bodyBytesSent(const QString& path) const { return sent_.value(path); }

signals:
    void requested(const QString& path);

private:
    friend class LocalHttpConnection;
    void incoming();
    Response responseFor(const QString& path) const;
    void logRequest(const Request& r);
    void countSent(const QString& path, qint64 bytes) { sent_[path] += bytes; }

    QTcpServer* server_ = nullptr;
    QHash<QString, Response> routes_;
    QList<Request> requests_;
    QHash<QString, qint64> sent_;
};
