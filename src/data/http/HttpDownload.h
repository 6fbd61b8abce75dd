#pragma once
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QTemporaryFile;
class QTimer;

// One GET of a file into a temporary file of a folder, on the main thread. The file is complete when the
// download succeeded (the server answered 2xx, the connection did not break and every announced byte arrived);
// in every other way out (failure, time-out, abort) it is gone before finished() is sent. The time-out counts
// from the start of this download alone. Certificate errors of https are never ignored.
class HttpDownload : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Running, Succeeded, Failed, TimedOut, Aborted };

    HttpDownload(QNetworkAccessManager& manager, QObject* parent = nullptr);
    ~HttpDownload() override;   // a running download ends quietly, its file removed

    // Starts the GET; false (and finished() not sent) when the temporary file cannot be made, with the reason
    // in errorText().
    bool start(const QUrl& url, const QString& folder, int timeoutMs);
    // Ends a running download at once: finished() is sent before this returns.
    void abort();

    Outcome outcome() const { return outcome_; }
    bool running() const { return outcome_ == Outcome::Running && reply_; }
    int httpCode() const { return httpCode_; }     // 0 until the server answered
    QString reasonText() const { return reason_; }  // the server's reason phrase ("Not Found")
    QString errorText() const { return error_; }    // why it failed: the reason phrase or the network's error
    qint64 size() const { return written_; }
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

    QNetworkAccessManager& manager_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QTemporaryFile> file_;
    QTimer* timer_ = nullptr;
    Outcome outcome_ = Outcome::Running;
    int httpCode_ = 0;
    QString reason_;
    QString error_;
    qint64 written_ = 0;
    bool writeFailed_ = false;
};
