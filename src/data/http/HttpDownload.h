#pragma once
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

#include <QElapsedTimer>

class QNetworkAccessManager;
class QTemporaryFile;
class QTimer;

// The most of a body that waits in memory between the network and the file: the reply reads no more from the
// connection until it has been written out, so a server faster than the disk (or than a busy window) cannot
// fill the memory.
constexpr qint64 DownloadReadBufferBytes = 256 * 1024;

// One GET of a file into a temporary file of a folder, on the main thread. The body goes to the file as it
// arrives, never more than DownloadReadBufferBytes of it in memory. The file is complete when the download
// succeeded (the server answered 2xx, the connection did not break, every announced byte arrived and the body
// stayed within its limit); in every other way out (failure, time-out, abort) it is gone before finished() is
// sent. The time-out counts from the start of this download alone. Certificate errors of https are never ignored.
class HttpDownload : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Succeeded, Failed, TooLarge, TimedOut, Aborted };

    HttpDownload(QNetworkAccessManager& manager, QObject* parent = nullptr);
    ~HttpDownload() override;   // a running download ends quietly, its file removed

    // Starts the GET; false (and finished() not sent) when the temporary file cannot be made, with the reason
    // in errorText(). A body (announced or received) longer than maxBytes ends the download as TooLarge.
    bool start(const QUrl& url, const QString& folder, int timeoutMs, qint64 maxBytes);
    // Ends a running download at once: finished() is sent before this returns.
    void abort();

    Outcome outcome() const { return outcome_; }
    bool running() const { return outcome_ == Outcome::Running && reply_; }
    int httpCode() const { return httpCode_; }     // 0 until the server answered
    QString reasonText() const { return reason_; }  // the server's reason phrase ("Not Found")
    QString errorText() const { return error_; }    // why it failed: the reason phrase or the network's error
    qint64 size() const { return written_; }   // bytes of the body received so far
    qint64 maxBytes() const { return maxBytes_; }
    // Milliseconds since the last bytes of the body (or the start) arrived; -1 when nothing runs.
    qint64 msSinceData() const { return running() ? sinceData_.elapsed() : -1; }
    // The most bytes that waited in the reply at one time during this download.
    qint64 peakBuffered() const { return peakBuffered_; }
    // The complete download (Succeeded only); removed with discardFile() or this object.
    QString filePath() const;
    void discardFile();

signals:
    // The server's answer arrived: its status, reason phrase and Server header.
    void responseStarted(int code, const QString& reason, const QString& server);
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void readAvailable();
    void replyFinished();
    void end(Outcome outcome, const QString& error);
    void stopReply();
    void tooLarge(qint64 bytes);

    QNetworkAccessManager& manager_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QTemporaryFile> file_;
    QTimer* timer_ = nullptr;
    Outcome outcome_ = Outcome::Running;
    int httpCode_ = 0;
    QString reason_;
    QString error_;
    qint64 written_ = 0;
    qint64 maxBytes_ = 0;
    qint64 peakBuffered_ = 0;
    QElapsedTimer sinceData_;
};
