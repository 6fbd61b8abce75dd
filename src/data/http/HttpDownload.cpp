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
        stopReply();
        end(Outcome::TimedOut, QStringLiteral("Timed out"));
    });
}

HttpDownload::~HttpDownload()
{
    stopReply();
    file_.reset();
}

bool HttpDownload::start(const QUrl& url, const QString& folder, int timeoutMs)
{
    stopReply();
    outcome_ = Outcome::Running;
    httpCode_ = 0;
    reason_.clear();
    error_.clear();
    written_ = 0;
    writeFailed_ = false;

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
    connect(reply_, &QNetworkReply::readyRead, this, &HttpDownload::readAvailable);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        if (!reply_ || httpCode_ > 0)
            return;
        httpCode_ = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reason_ = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        if (httpCode_ > 0)
            emit responseStarted(httpCode_, reason_, QString::fromLatin1(reply_->rawHeader("Server")));
    });
    connect(reply_, &QNetworkReply::downloadProgress, this, &HttpDownload::progress);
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
    const QByteArray data = reply_->readAll();
    if (data.isEmpty())
        return;
    if (file_->write(data) != data.size()) {
        error_ = file_->errorString();
        stopReply();
        end(Outcome::Failed, error_);
        return;
    }
    written_ += data.size();
}

void HttpDownload::replyFinished()
{
    if (!reply_)
        return;
    readAvailable();
    if (!reply_)
        return;   // the file could not be written
    QNetworkReply* reply = reply_;
    httpCode_ = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reason_ = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorString = reply->errorString();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    reply_ = nullptr;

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
    emit finished();
}
