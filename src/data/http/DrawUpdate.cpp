#include "data/http/DrawUpdate.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/JobRegistry.h"
#include "common/platform/AppFolder.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/DrawFiles.h"
#include "data/ServerDraws.h"
#include "data/ServerGamesList.h"
#include "data/UpdateSettings.h"
#include "data/table/Table.h"
#include "data/http/HttpDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTemporaryFile>

namespace {
QString quotedName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }
}   // namespace

TDrawUpdate::TDrawUpdate(TDataModule2& data, QObject* parent)
    : QObject(parent), data_(data), manager_(new QNetworkAccessManager(this))
{
    download_ = new HttpDownload(*manager_, this);
    connect(download_, &HttpDownload::finished, this, &TDrawUpdate::downloadFinished);
    connect(download_, &HttpDownload::responseStarted, this, [this](int code, const QString& reason, const QString& server) {
        if (phase_ != Phase::Game)
            return;
        DebugLog(QStringLiteral("HttpCli1Connected - ResponseTest: %1 %2").arg(code).arg(reason));
        DebugLog(QStringLiteral("HttpCli1Connected - Response.Server: ") + server);
    });
    connect(download_, &HttpDownload::progress, this, [this](qint64 received, qint64 total) {
        if (phase_ != Phase::Game)
            return;
        if (!sizeShown_ && total > 0) {
            sizeShown_ = true;
            DebugLog(QStringLiteral("HttpCli1WorkBegin - AWorkCountMax: %1").arg(total));
            emit infoText(QStringLiteral("Size of File: %1 Bytes").arg(total));
        }
        DebugLog(QStringLiteral("HttpCli1Work - AWorkCount: %1").arg(received));
        emit infoText(QStringLiteral("Transferring data: %1 Bytes").arg(received));
        emit transferProgress(received, total);
    });
}

TDrawUpdate::~TDrawUpdate()
{
    // Nobody listens any more: the download ends without a word and its file goes with it.
    disconnect(download_, nullptr, this, nullptr);
    delete download_;
    download_ = nullptr;
    if (jobId_)
        JobRegistry::instance().finish(jobId_);
}

void TDrawUpdate::start(const DrawUpdateRequest& request)
{
    if (running_)
        return;
    request_ = request;
    running_ = true;
    aborted_ = false;
    downloadSucceeded_ = false;
    newGames_.clear();
    refusals_.clear();
    index_ = -1;
    if (request_.proxyHost.trimmed().isEmpty())
        manager_->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    else
        manager_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, request_.proxyHost.trimmed(),
                                         quint16(request_.proxyPort)));
    jobId_ = JobRegistry::instance().add(JobRegistry::Kind::Download, QStringLiteral("Update Draws via Internet"),
                                         [this] { abort(); });
    if (request_.autoCreate)
        startGamesList();
    else
        nextGame();
}

void TDrawUpdate::abort()
{
    if (!running_)
        return;
    aborted_ = true;
    if (download_->running())
        download_->abort();   // its end finishes the run
}

void TDrawUpdate::startGamesList()
{
    phase_ = Phase::GamesList;
    emit infoText(QStringLiteral("Checking for new games..."));
    if (!download_->start(ServerFileUrl(request_.baseUrl, GamesListServerName()), AppFolder(), request_.timeoutMs)) {
        DebugLog(QStringLiteral("ERROR: games list - ") + download_->errorText());
        nextGame();
    }
}

void TDrawUpdate::nextGame()
{
    phase_ = Phase::Game;
    while (!aborted_ && ++index_ < request_.entries.size()) {
        const QString entry = request_.entries[index_];
        emit gameStarted(entry);
        downloadSucceeded_ = false;
        sizeShown_ = false;
        emit infoText(QStringLiteral("Connecting to website..."));
        const QUrl url = ServerFileUrl(request_.baseUrl, ServerFileName(entry));
        DebugLog(QStringLiteral("HttpCli1Status - AStatusText: GET ") + url.toDisplayString());
        if (download_->start(url, AppFolder(), request_.timeoutMs))
            return;   // downloadFinished goes on
        emit infoText(QStringLiteral("Failed : 0 ") + download_->errorText());
        emit statusText(QStringLiteral("Downloading failed! Make sure you are connected to the Internet!"));
    }
    finishRun();
}

void TDrawUpdate::downloadFinished()
{
    if (!running_)
        return;
    if (phase_ == Phase::GamesList) {
        // A games list that cannot be fetched changes nothing and says nothing: the draws come next.
        if (download_->outcome() == HttpDownload::Outcome::Succeeded)
            mergeGamesList(download_->filePath());
        else
            DebugLog(QStringLiteral("Games list not fetched: %1 %2").arg(download_->httpCode()).arg(download_->errorText()));
        download_->discardFile();
        nextGame();
        return;
    }
    gameDownloadFinished();
    download_->discardFile();
    nextGame();
}

void TDrawUpdate::gameDownloadFinished()
{
    const QString entry = request_.entries.value(index_);
    const HttpDownload::Outcome outcome = download_->outcome();
    if (outcome == HttpDownload::Outcome::Succeeded) {
        downloadSucceeded_ = true;
        emit infoText(QStringLiteral("Received %1 bytes").arg(download_->size()));
        emit infoText(QStringLiteral("Preparing to import draws.  Please wait..."));
        importDrawFile(entry, download_->filePath());
        return;
    }
    QString text = outcome == HttpDownload::Outcome::TimedOut
                       ? QStringLiteral("Connection Timed Out : %1").arg(download_->httpCode())
                       : QStringLiteral("Failed : %1 %2").arg(download_->httpCode()).arg(download_->errorText());
    if (!aborted_) {
        text += QStringLiteral("\r\nUpdated Draw File may not exist.");
        emit statusText(QStringLiteral("Downloading failed! Make sure you are connected to the Internet!"));
    }
    emit infoText(text);
}

void TDrawUpdate::mergeGamesList(const QString& file)
{
    QString text, error;
    if (!ReadImportText(file, text, error)) {
        DebugLog(QStringLiteral("ERROR: games list - ") + error);
        return;
    }
    if (!data_.ActivateParams())
        return;
    const VettedGamesList vetted = VetGamesList(text, data_.TblParams->FieldDefs());
    addRefusals(GamesListServerName(), vetted.refused);
    if (vetted.names.isEmpty())
        return;

    // Only the lines that passed reach the merge; the merge deletes its file.
    QTemporaryFile checked(AppFolder() + QStringLiteral("gamelist_XXXXXX.txt"));
    if (!checked.open() || checked.write(vetted.text.toUtf8()) < 0 || !checked.flush()) {
        DebugLog(QStringLiteral("ERROR: games list - ") + checked.errorString());
        return;
    }
    checked.close();
    const GameParamsMergeResult merged = data_.ImportGameParameters(checked.fileName());
    for (const QString& game : merged.newGames) {
        if (newGames_.contains(game, Qt::CaseInsensitive))
            continue;
        newGames_ << game;
        const QString name = ValueOfNameInCommaText(QStringLiteral("GAMENAME"), game).toString();
        emit infoText(QStringLiteral("Found new game: ") + quotedName(CapitaliseWords(name.toLower())));
    }
}

void TDrawUpdate::importDrawFile(const QString& entry, const QString& file)
{
    const QString baseName = FileBaseName(entry);
    const bool isOpenGame = !request_.openGame.isEmpty() && baseName.compare(request_.openGame, Qt::CaseInsensitive) == 0;
    emit infoText(QStringLiteral("Updating Draws..."));

    QString text, error;
    if (!ReadImportText(file, text, error)) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), QStringLiteral("Error loading Text :") + error);
        emit gameDone(entry);
        return;
    }

    // The draws are checked against their own game's definition.
    GameShape shape = request_.openShape;
    if (!isOpenGame) {
        const bool wasOpen = data_.TblParams->Active();
        const bool found = data_.ActivateParams() && GameShapeOfRow(*data_.TblParams, baseName, shape);
        if (!wasOpen && data_.TblParams->Active()) {
            try {
                data_.TblParams->Close();
            } catch (const TableError&) {
            }
        }
        if (!found) {
            const QString info = QStringLiteral("The game ") + quotedName(baseName) +
                                 QStringLiteral(" is not in the games table: its draws were not stored");
            emit infoText(info);
            emit statusText(info);
            return;
        }
    }

    Table own;
    Table& draws = isOpenGame ? *data_.TblGame : own;
    if (!isOpenGame) {
        const QString path = DrawFilePath(baseName);
        if (!DataFileExists(path)) {
            const QString info = QStringLiteral("The draw file of ") + quotedName(baseName) + QStringLiteral(" is missing");
            emit infoText(info);
            emit statusText(info);
            return;
        }
        own.SetFileName(ResolveDataPath(path));
        OpenDrawDataset(own);
    }
    emit infoText(QStringLiteral("Please wait.  Scanning draws..."));
    const ServerDrawsResult result = MergeServerDraws(draws, shape, text, request_.overwrite);
    addRefusals(entry, result.refused);

    bool postError = false;
    if (result.failed) {
        postError = true;
        Beep();
        const MsgButton answer = Prompt().ask(MsgKind::Error, QStringLiteral("Error"),
                                              QStringLiteral("Error: ") + result.error + QStringLiteral("\r\nContinue ?"),
                                              mbYesNo, mbYes);
        if (answer != mbYes) {
            Prompt().message(MsgKind::Information, QString(), QStringLiteral("Updating was aborted!"));
            aborted_ = true;
        }
    }

    const int n = result.stored();
    QString info = n > 0 ? QStringLiteral("%1 draws updated on %2").arg(n).arg(quotedName(entry))
                         : QStringLiteral("No new draws for ") + quotedName(entry) + QStringLiteral(" to update");
    if (n > 0 && draws.Active() && draws.FieldCount() > 2)
        emit drawsStored(baseName.toUpper());
    if (postError) {
        emit infoText(info);
        emit statusText(info);
    } else {
        emit infoText(info + QStringLiteral(" - Finished"));
        emit statusText(QStringLiteral("Finished downloading draws!"));
        emit gameDone(entry);
    }

    if (isOpenGame) {
        emit openGameDrawsChanged();
    } else {
        // Whatever the merge kept in memory after a failure never reaches the file.
        if (result.failed)
            own.SetFileName(QString());
        try {
            own.Close();
        } catch (const TableError& e) {
            DebugLog(QStringLiteral("ERROR: Close [") + entry + QStringLiteral("] ") + e.message());
        }
    }
}

void TDrawUpdate::addRefusals(const QString& source, const QList<ImportRefusal>& lines)
{
    if (!lines.isEmpty())
        refusals_.append(UpdateRefusals{source, lines});
}

void TDrawUpdate::finishRun()
{
    if (!running_)
        return;
    running_ = false;
    phase_ = Phase::Idle;
    if (jobId_) {
        JobRegistry::instance().finish(jobId_);
        jobId_ = 0;
    }
    emit finished();
}
