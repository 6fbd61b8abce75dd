/*
 * Answers HTTP requests from a table of scripted responses. Each accepted socket gets a connection
 * object, which gathers the request head, copies the response for its path, logs the request and
 * sends the header. The body then goes out through sendPiece, whether at once, on a timer or as
 * the client takes it, and sendPiece alone decides when the answer ends, stalls or breaks off. The
 * threaded wrapper fills the table first, then has the server listen, and later be deleted, on its
 * own thread.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <limits>

// One client connection: reads one request, answers it as scripted, closes.
class LocalHttpConnection : public QObject {
public:
    LocalHttpConnection(LocalHttpServer& server, QTcpSocket* socket) : QObject(&server), server_(server), socket_(socket)
    {
        // The connection takes over the socket, so both go together when the client disconnects or
        // the server is destroyed.
        socket_->setParent(this);
        connect(socket_, &QTcpSocket::readyRead, this, &LocalHttpConnection::readRequest);
        connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    }

private:
    void readRequest()
    {
        // One request per connection: whatever arrives after the first head is ignored.
        if (answered_)
            return;
        buffer_ += socket_->readAll();
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        // A head may arrive in several reads; the buffer is kept until the blank line that ends
        // it.
        if (end < 0)
            return;
        answered_ = true;
        const QList<QByteArray> lines = buffer_.left(end).split('\n');
        LocalHttpServer::Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        request.path = request.target.startsWith('/') ? QString::fromLatin1(request.target).section(QLatin1Char('?'), 0, 0)
                                                       : QUrl(QString::fromLatin1(request.target)).path();
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            // Split at the first colon only, so that a Host value keeps its port.
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        }
        path_ = request.path;
        // The response is copied before the request is logged, so a slot on the requested signal
        // that changes the route affects only later requests.
        response_ = server_.responseFor(request.path);
        server_.logRequest(request);
        if (response_.delayMs > 0)
            QTimer::singleShot(response_.delayMs, this, &LocalHttpConnection::answer);
        else
            answer();
    }

    void answer()
    {
        // The client may have gone during the delay.
        if (socket_->state() != QAbstractSocket::ConnectedState)
            return;
        // The byte-order mark becomes part of the body and counts in its length: "abc" with a mark
        // is 6 bytes.
        body_ = (response_.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + response_.body;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response_.status) + ' ' + response_.reason + "\r\n";
        head += "Content-Type: text/plain\r\nServer: LocalHttpServer\r\nConnection: close\r\n";
        if (response_.chunked)
            head += "Transfer-Encoding: chunked\r\n";
        else
            head += "Content-Length: " + QByteArray::number(bodySize()) + "\r\n";
        head += "\r\n";
        socket_->write(head);
        if (response_.generatedBytes != 0 && response_.trickleMs <= 0) {
            // Written as the client takes it.
            connect(socket_, &QTcpSocket::bytesWritten, this, [this] {
                // Refilling stops once 256 KB are waiting, which keeps an endless body from piling
                // up in memory when the client reads slowly.
                while (socket_->bytesToWrite() < 256 * 1024 && sendPiece(64 * 1024)) {
                }
            });
            sendPiece(64 * 1024);
            return;
        }
        if (response_.trickleBytes > 0 && response_.trickleMs > 0) {
            // The first piece goes out one interval after the header. As a child of the
            // connection, the timer cannot outlive it.
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this, timer] {
                if (!sendPiece(response_.trickleBytes))
                    timer->stop();
            });
            timer->start(response_.trickleMs);
            return;
        }
        // An empty body still takes one call, which writes no data but ends the answer.
        while (sendPiece(body_.size() > 0 ? int(body_.size()) : 1)) {
        }
    }

    qint64 bodySize() const
    {
        // An endless body gets a length that at_ will not reach in practice; without chunking, it
        // is also sent as the Content-Length.
        if (response_.generatedBytes < 0)
            return std::numeric_limits<qint64>::max();
        return response_.generatedBytes > 0 ? response_.generatedBytes : body_.size();
    }

    QByteArray slice(qint64 from, qint64 size) const
    {
        if (response_.generatedBytes == 0)
            return body_.mid(from, size);
        QByteArray out;
        out.reserve(size);
        while (out.size() < size) {
            // The position wraps around the pattern: with "abc", from 4 and size 4, it takes "bc"
            // and then "ab".
            const qint64 at = (from + out.size()) % body_.size();
            out += body_.mid(at, size - out.size());
        }
        return out;
    }

    // Sends the next piece of the body; false once the answer is complete (or broken off).
    bool sendPiece(int size)
    {
        if (socket_->state() != QAbstractSocket::ConnectedState)
            return false;
        if (response_.stallAfterBytes >= 0 && at_ >= response_.stallAfterBytes)
            return false;   // silent from here on, the connection open
        // The piece is cut to the nearest limit: for a body of 100, pieces of 64 and a break after
        // 70, the calls send 64 and then 6 bytes.
        qint64 take = std::min<qint64>(size, bodySize() - at_);
        if (response_.closeAfterBytes >= 0)
            take = std::min<qint64>(take, response_.closeAfterBytes - at_);
        if (response_.stallAfterBytes >= 0)
            take = std::min<qint64>(take, response_.stallAfterBytes - at_);
        // A chunk of size zero would tell the client that the body is complete, so an empty piece
        // is not written.
        if (take > 0) {
            const QByteArray piece = slice(at_, take);
            socket_->write(response_.chunked ? QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n" : piece);
            at_ += take;
            // Counts body bytes handed to the socket, without the chunk framing.
            server_.countSent(path_, take);
        }
        if (response_.closeAfterBytes >= 0 && at_ >= response_.closeAfterBytes) {
            // abort() drops whatever is still buffered, so the bytes before the break are pushed
            // out first.
            socket_->flush();
            socket_->abort();   // broken off: no end of the body
            return false;
        }
        if (at_ < bodySize())
            return response_.stallAfterBytes < 0 || at_ < response_.stallAfterBytes;
        if (response_.chunked)
            socket_->write("0\r\n\r\n");
        // Closes only after the waiting data is written; the disconnected signal then deletes this
        // connection.
        socket_->disconnectFromHost();
        return false;
    }

    LocalHttpServer& server_;
    QTcpSocket* socket_;
    QByteArray buffer_;
    bool answered_ = false;
    QString path_;
    LocalHttpServer::Response response_;
    QByteArray body_;
    qint64 at_ = 0;
};

QByteArray LocalHttpServer::Request::header(const QByteArray& name) const
{
    // Header names match in any case, and the first of several equal ones wins; a missing one
    // gives an empty value.
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

LocalHttpServer::LocalHttpServer(QObject* parent) : QObject(parent), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &LocalHttpServer::incoming);
}

LocalHttpServer::~LocalHttpServer() { server_->close(); }

// Port 0 lets the system pick a free port, so port() and baseUrl() are of use only after this
// succeeds.
bool LocalHttpServer::listen() { return server_->listen(QHostAddress::LocalHost, 0); }

quint16 LocalHttpServer::port() const { return server_->serverPort(); }

QString LocalHttpServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port()); }

void LocalHttpServer::route(const QString& path, const Response& response) { routes_.insert(path, response); }

LocalHttpServer::Response LocalHttpServer::text(const QByteArray& body, bool bom)
{
    Response r;
    r.body = body;
    r.bom = bom;
    return r;
}

LocalHttpServer::Response LocalHttpServer::status(int code, const QByteArray& reason)
{
    Response r;
    r.status = code;
    r.reason = reason;
    r.body = reason;
    return r;
}

QStringList LocalHttpServer::requestedPaths() const
{
    QStringList paths;
    for (const Request& r : requests_)
        paths << r.path;
    return paths;
}

void LocalHttpServer::incoming()
{
    // One signal may stand for several waiting clients, so the queue is emptied.
    while (QTcpSocket* socket = server_->nextPendingConnection())
        new LocalHttpConnection(*this, socket);
}

LocalHttpServer::Response LocalHttpServer::responseFor(const QString& path) const
{
    return routes_.value(path, status(404, "Not Found"));
}

void LocalHttpServer::logRequest(const Request& r)
{
    requests_.append(r);
    emit requested(r.path);
}

LocalHttpServerThread::LocalHttpServerThread(const QHash<QString, LocalHttpServer::Response>& routes)
    : thread_(new QThread), server_(new LocalHttpServer)
{
    // Routes are filled in before the server changes threads, so the table needs no lock.
    for (auto r = routes.cbegin(); r != routes.cend(); ++r)
        server_->route(r.key(), r.value());
    server_->moveToThread(thread_);
    thread_->start();
    // The blocking call makes the constructor wait until the port is known; 0 means that listening
    // failed.
    QMetaObject::invokeMethod(
        server_, [this] { port_ = server_->listen() ? server_->port() : 0; }, Qt::BlockingQueuedConnection);
}

LocalHttpServerThread::~LocalHttpServerThread()
{
    // The server is deleted on its own thread while that thread's event loop still runs; after
    // quit() this blocking call would never return.
    QMetaObject::invokeMethod(server_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
    delete thread_;
}
