/*
 * Fetches one URL at a time into a temporary file and reports how it ended through outcome_,
 * error_ and finished(). start() makes the file, sends the request and arms the timer; readyRead
 * then moves the body to the file in pieces, and replyFinished() judges status, network error and
 * length. Time-out, abort, a body beyond the limit and a failed write detach the reply with
 * stopReply() and then go through end(), which drops the file and emits the signal. A null reply_
 * means that nothing runs any more.
 */
#include "data/http/HttpDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>

HttpDownload::HttpDownload(QNetworkAccessManager& manager, QObject* parent)
    : QObject(parent), manager_(manager), timer_(new QTimer(this))
{
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!running())
            return;
        // The reply is detached first, so running() is already false and no late signal of the
        // reply arrives when finished() reaches its receivers.
        stopReply();
        end(Outcome::TimedOut, QStringLiteral("Timed out"));
    });
}

HttpDownload::~HttpDownload()
{
    stopReply();
    file_.reset();
}

namespace {
// Whole megabytes are shown without a decimal, others with one: 67108864 bytes give "64", 1572864
// give "1.5".
QString megabytes(qint64 bytes)
{
    constexpr qint64 MB = 1024 * 1024;
    return QString::number(double(bytes) / double(MB), 'f', bytes % MB ? 1 : 0);
}
}   // namespace

bool HttpDownload::start(const QUrl& url, const QString& folder, int timeoutMs, qint64 maxBytes)
{
    stopReply();
    outcome_ = Outcome::Running;
    httpCode_ = 0;
    reason_.clear();
    error_.clear();
    written_ = 0;
    // A negative limit counts as 0, which refuses any body with a byte in it.
    maxBytes_ = std::max<qint64>(0, maxBytes);
    peakBuffered_ = 0;
    sinceData_.start();

    // The folder is joined as it stands, so it has to end with a separator; QTemporaryFile
    // replaces the XXXXXX to make the name unique.
    file_ = std::make_unique<QTemporaryFile>(folder + QStringLiteral("download_XXXXXX.tmp"));
    if (!file_->open()) {
        error_ = file_->errorString();
        file_.reset();
        outcome_ = Outcome::Failed;
        return false;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Dravik Ternis"));
    reply_ = manager_.get(request);
    reply_->setReadBufferSize(DownloadReadBufferBytes);
    connect(reply_, &QNetworkReply::readyRead, this, &HttpDownload::readAvailable);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        // The signal can come more than once for one reply; a status already noted keeps
        // responseStarted() from being sent again.
        if (!reply_ || httpCode_ > 0)
            return;
        httpCode_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reason_ = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        if (httpCode_ > 0)
            emit responseStarted(httpCode_, reason_, QString::fromLatin1(reply_->rawHeader("Server")));
        // A body announced beyond the limit is not fetched at all.
        bool ok = false;
        const qint64 announced = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok && httpCode_ >= 200 && httpCode_ < 300 && announced > maxBytes_)
            tooLarge(announced);
    });
    connect(reply_, &QNetworkReply::finished, this, &HttpDownload::replyFinished);
    timer_->start(std::max(1, timeoutMs));
    return true;
}

void HttpDownload::abort()
{
    if (!running())
        return;
    stopReply();
    end(Outcome::Aborted, QStringLiteral("Aborted"));
}

QString HttpDownload::filePath() const { return file_ ? file_->fileName() : QString(); }

void HttpDownload::discardFile() { file_.reset(); }

void HttpDownload::readAvailable()
{
    if (!reply_ || !file_)
        return;
    peakBuffered_ = std::max(peakBuffered_, reply_->bytesAvailable());
    bool got = false;
    while (reply_ && reply_->bytesAvailable() > 0) {
        const QByteArray data = reply_->read(64 * 1024);
        if (data.isEmpty())
            break;
        got = true;
        // Checked before the write, so the file never grows past the limit: with a limit of 100
        // and 90 written, a piece of 20 ends the download as TooLarge with 110.
        if (written_ + data.size() > maxBytes_) {
            tooLarge(written_ + data.size());
            return;
        }
        if (file_->write(data) != data.size()) {
            error_ = file_->errorString();
            stopReply();
            end(Outcome::Failed, error_);
            return;
        }
        written_ += data.size();
    }
    if (!got)
        return;
    sinceData_.start();
    // Told from what was written, not from the reply's own progress signal, which stays silent when a first
    // piece is followed by nothing.
    bool ok = false;
    const qint64 announced = reply_ ? reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok) : 0;
    emit progress(written_, ok ? announced : -1);
}

void HttpDownload::tooLarge(qint64 bytes)
{
    stopReply();
    end(Outcome::TooLarge,
        QStringLiteral("The file is larger than %1 MB (%2 bytes at least)").arg(megabytes(maxBytes_)).arg(bytes));
}

void HttpDownload::replyFinished()
{
    if (!reply_)
        return;
    // Bytes can still wait in the reply when it finishes; they are written before the length is
    // compared.
    readAvailable();
    if (!reply_)
        return;   // the file could not be written, or the body passed its limit
    QNetworkReply* reply = reply_;
    httpCode_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reason_ = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorString = reply->errorString();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    reply_ = nullptr;

    // Tested before the network error, because Qt reports an HTTP error status as one too, and the
    // server's own phrase is preferred to Qt's text.
    if (httpCode_ >= 300) {
        end(Outcome::Failed, reason_.isEmpty() ? errorString : reason_);
        return;
    }
    if (error != QNetworkReply::NoError) {
        end(Outcome::Failed, errorString);
        return;
    }
    if (httpCode_ < 200 || httpCode_ >= 300) {
        end(Outcome::Failed, reason_.isEmpty() ? QStringLiteral("No answer from the server") : reason_);
        return;
    }
    // A body that ended early is no draw file, even when the network did not say so.
    bool ok = false;
    const qint64 length = announced.toLongLong(&ok);
    if (announced.isValid() && ok && length != written_) {
        end(Outcome::Failed, QStringLiteral("The connection broke off after %1 of %2 bytes").arg(written_).arg(length));
        return;
    }
    // Bytes may still sit in the file's buffer, so a full disk can show up only here.
    if (!file_->flush()) {
        end(Outcome::Failed, file_->errorString());
        return;
    }
    file_->close();
    end(Outcome::Succeeded, QString());
}

void HttpDownload::stopReply()
{
    if (!reply_)
        return;
    QNetworkReply* reply = reply_;
    // reply_ is cleared and its signals are cut before abort(), which emits finished() from within
    // the call and would otherwise re-enter replyFinished().
    reply_ = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void HttpDownload::end(Outcome outcome, const QString& error)
{
    timer_->stop();
    if (outcome != Outcome::Succeeded)
        file_.reset();   // never a partial file
    outcome_ = outcome;
    error_ = error;
    // Sent last, when file, outcome and error are settled, so a receiver can read them or start
    // the next download.
    emit finished();
}
