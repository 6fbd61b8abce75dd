/*
 * Fetches draw files one after another and merges each into its game's table, as a chain in which
 * the end of one step starts the next. start() fetches the games list when asked to, then
 * nextGame() starts the download of one entry; downloadFinished() passes a received file on to
 * importDrawFile(), whose merge ends in mergeEnded(), and that calls nextGame() again. One
 * download object serves all steps, so a file must be discarded before the next download and must
 * not be discarded while a merge still reads it. phase_, index_ and aborted_ tell the handlers
 * where the run stands, and finishRun() closes it.
 */
#include "data/http/DrawUpdate.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/JobRegistry.h"
#include "common/platform/AppFolder.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/DrawFiles.h"
#include "data/DrawsImportJob.h"
#include "data/ServerDraws.h"
#include "data/ServerGamesList.h"
#include "data/UpdateSettings.h"
#include "data/table/Table.h"
#include "data/http/HttpDownload.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTemporaryFile>
#include <QTimer>

namespace {
QString quotedName(const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); }

const QString NoConnectionText = QStringLiteral("Downloading failed! Make sure you are connected to the Internet!");
}   // namespace

TDrawUpdate::TDrawUpdate(TDataModule2& data, QObject* parent)
    : QObject(parent), data_(data), manager_(new QNetworkAccessManager(this))
{
    download_ = new HttpDownload(*manager_, this);
    ticker_ = new QTimer(this);
    ticker_->setInterval(250);
    connect(ticker_, &QTimer::timeout, this, &TDrawUpdate::downloadTick);
    connect(download_, &HttpDownload::finished, this, &TDrawUpdate::downloadFinished);
    // This handler and the progress handler ignore the games list's download, so only draw files
    // show their transfer to the user.
    connect(download_, &HttpDownload::responseStarted, this, [this](int code, const QString& reason, const QString& server) {
        if (phase_ != Phase::Game)
            return;
        DebugLog(QStringLiteral("HttpCli1Connected - ResponseTest: %1 %2").arg(code).arg(reason));
        DebugLog(QStringLiteral("HttpCli1Connected - Response.Server: ") + server);
        if (download_->size() == 0)
            emit infoText(QStringLiteral("Connected: waiting for the file..."));
    });
    connect(download_, &HttpDownload::progress, this, [this](qint64 received, qint64 total) {
        if (phase_ != Phase::Game)
            return;
        // Progress arrives many times per file, but the size is announced once; nextGame() clears
        // the flag for each entry. A total of 0 or less is not announced, only the bytes received.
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
    // Nobody listens any more: the download ends without a word and its file goes with it; a merge stops without
    // storing anything.
    disconnect(download_, nullptr, this, nullptr);
    ticker_->stop();
    if (merge_) {
        merge_->disconnect(this);
        merge_->cancel();
        merge_.reset();
    }
    // The table goes after the merge, because the job was built on a reference to it.
    own_.reset();
    delete download_;
    download_ = nullptr;
    // finishRun() sets the id to 0, so this applies only when the object is destroyed in the
    // middle of a run.
    if (jobId_)
        JobRegistry::instance().finish(jobId_);
}

// Null until the first merge. A finished job stays here until the next import replaces it, so a
// non-null result does not mean that a merge is going on.
LongJob* TDrawUpdate::mergeJob() const { return merge_.get(); }

// A call during a run is ignored. Everything an earlier run left behind is reset before the first
// step, because that step may fail at once and go straight on to the next.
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
    // nextGame() increments before it reads, so -1 makes entry 0 the first. finishRun() also takes
    // a negative index as the sign that no entry was reached.
    index_ = -1;
    // An empty host sets "no proxy" explicitly; otherwise the manager would follow the
    // application's default proxy. The port is narrowed to 16 bits, so the request must bring one
    // that fits, as proxyPortNumber() does.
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

// Only asks for the stop: the run is over when finishRun() emits finished(). Between two steps
// neither the download nor the merge is running, and then the flag alone ends the run at the next
// test in nextGame().
void TDrawUpdate::abort()
{
    if (!running_)
        return;
    // Set before anything is stopped, because the handlers of the download's or merge's end read
    // it to decide whether to go on.
    aborted_ = true;
    if (download_->running())
        download_->abort();   // its end finishes the run
    if (merge_ && merge_->isGoing())
        merge_->cancel();   // stops at its next step; its end finishes the run
}

// What a download is doing when nothing has arrived for a while: never "Connecting" once the server answered.
void TDrawUpdate::downloadTick()
{
    // The timer is started for draw files only; this test also ends it when a tick comes after the
    // download is over.
    if (phase_ != Phase::Game || !download_->running()) {
        ticker_->stop();
        return;
    }
    // Until the silence reaches stallMs the last progress text stays in place. After that the text
    // is renewed at each tick, with whole seconds rounded down: 2900 ms of silence shows as 2 s.
    const qint64 quiet = download_->msSinceData();
    if (quiet < request_.stallMs)
        return;
    const int seconds = int(quiet / 1000);
    if (download_->size() > 0)
        emit infoText(QStringLiteral("Received %1 bytes - waiting for the server (nothing for %2 s)...")
                          .arg(download_->size())
                          .arg(seconds));
    else if (download_->httpCode() > 0)
        emit infoText(QStringLiteral("Connected: waiting for the file (nothing for %1 s)...").arg(seconds));
    else
        emit infoText(QStringLiteral("Connecting to website... (no answer for %1 s)").arg(seconds));
}

// The games list is a bonus to the run: whether it fails to start, fails to arrive or is merged,
// the draw files come next. When start() returns false no end is waited for, so nextGame() is
// called right here.
void TDrawUpdate::startGamesList()
{
    phase_ = Phase::GamesList;
    emit infoText(QStringLiteral("Checking for new games..."));
    emit statusText(QStringLiteral("Downloading the games list..."));
    if (!download_->start(ServerFileUrl(request_.baseUrl, GamesListServerName()), AppFolder(), request_.timeoutMs,
                          MaxGamesListBytes)) {
        DebugLog(QStringLiteral("ERROR: games list - ") + download_->errorText());
        nextGame();
    }
}

// Starts the next download that can be started and returns; the loop goes round only when a start
// fails, so one bad entry does not hold up the rest. When the entries are used up or the run is
// aborted, it ends the run.
void TDrawUpdate::nextGame()
{
    phase_ = Phase::Game;
    // The abort test comes first, so index_ is not moved by an aborted run: with three entries and
    // an abort during the second, it stays at 1. An abort during the games list leaves it at -1.
    while (!aborted_ && ++index_ < request_.entries.size()) {
        const QString entry = request_.entries[index_];
        emit gameStarted(entry);
        downloadSucceeded_ = false;
        sizeShown_ = false;
        emit infoText(QStringLiteral("Connecting to website..."));
        emit statusText(QStringLiteral("Downloading draws..."));
        const QUrl url = ServerFileUrl(request_.baseUrl, ServerFileName(entry));
        DebugLog(QStringLiteral("HttpCli1Status - AStatusText: GET ") + url.toDisplayString());
        if (download_->start(url, AppFolder(), request_.timeoutMs, request_.maxDrawFileBytes)) {
            ticker_->start();
            return;   // downloadFinished goes on
        }
        emit infoText(QStringLiteral("Failed : 0 ") + download_->errorText());
        emit statusText(QStringLiteral("Downloading failed! The file could not be made: ") + download_->errorText());
    }
    finishRun();
}

// Sees the end of both kinds of download, successful or not, and decides who goes on: this method,
// or the merge it has set going.
void TDrawUpdate::downloadFinished()
{
    ticker_->stop();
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
    // True means that the file and the next step now belong to the merge: mergeEnded() discards
    // the one and calls the other. Doing it here as well would remove the file under the worker
    // and skip ahead.
    if (gameDownloadFinished())
        return;   // the merge's end goes on
    download_->discardFile();
    nextGame();
}

// Returns true only when an import has taken over the file. In all other cases the user has been
// told the reason and the caller goes on with the next entry.
bool TDrawUpdate::gameDownloadFinished()
{
    const QString entry = request_.entries.value(index_);
    const HttpDownload::Outcome outcome = download_->outcome();
    if (outcome == HttpDownload::Outcome::Succeeded) {
        downloadSucceeded_ = true;
        emit infoText(QStringLiteral("Received %1 bytes").arg(download_->size()));
        emit infoText(QStringLiteral("Preparing to import draws.  Please wait..."));
        return importDrawFile(entry, download_->filePath());
    }
    const int code = download_->httpCode();
    QString text = outcome == HttpDownload::Outcome::TimedOut
                       ? QStringLiteral("Connection Timed Out : %1").arg(code)
                       : QStringLiteral("Failed : %1 %2").arg(code).arg(download_->errorText());
    // After an abort the cause does not matter, so the texts that blame the server or the
    // connection are left out.
    if (aborted_) {
        emit statusText(QStringLiteral("Update aborted: the draws of ") + quotedName(FileBaseName(entry)) +
                        QStringLiteral(" were not changed"));
        emit infoText(text);
        return false;
    }
    // Say what the server answered; only when none answered can the connection be the cause.
    QString status;
    // The order of the cases matters. An oversized file can come with a good code, so it is tested
    // first; then codes outside 200 to 299 are quoted as the server gave them. What remains with a
    // code had a 2xx answer: a timeout after 5000 bytes is "stopped sending", a timeout with none
    // is "sent no file in time". Code 0 means that no answer came, and the text about the Internet
    // connection is kept for that.
    if (outcome == HttpDownload::Outcome::TooLarge) {
        text += QStringLiteral(", more than any draw history");
        status = QStringLiteral("Downloading failed! The server sent more than a draw file holds");
    } else if (code >= 300 || (code > 0 && code < 200)) {
        status = QStringLiteral("Downloading failed! The server answered %1 %2")
                     .arg(code)
                     .arg(download_->reasonText())
                     .trimmed();
    } else if (outcome == HttpDownload::Outcome::TimedOut && download_->size() > 0) {
        status = QStringLiteral("Downloading failed! The server stopped sending after %1 bytes").arg(download_->size());
    } else if (outcome == HttpDownload::Outcome::TimedOut && code > 0) {
        status = QStringLiteral("Downloading failed! The server answered %1 but sent no file in time").arg(code);
    } else if (code > 0) {
        status = QStringLiteral("Downloading failed! ") + download_->errorText();
    } else {
        status = NoConnectionText;
    }
    text += QStringLiteral("\r\nUpdated Draw File may not exist.");
    emit statusText(status);
    emit infoText(text);
    return false;
}

// Reads the list, vets its lines against the fields of the parameters table and merges those that
// passed. Each way out before the merge leaves the table's records as they were, and the caller
// goes on to the draws in any case.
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
    // At most RefusedLinesKept lines are kept for display, but the full number is passed along, so
    // the count can be larger than the list.
    addRefusals(GamesListServerName(), vetted.refused.mid(0, RefusedLinesKept), int(vetted.refused.size()));
    if (vetted.names.isEmpty())
        return;

    // Only the lines that passed reach the merge; the merge deletes its file.
    QTemporaryFile checked(AppFolder() + QStringLiteral("gamelist_XXXXXX.txt"));
    // The flush brings a write error, such as a full disk, to light here, before the merge reads
    // an incomplete list.
    if (!checked.open() || checked.write(vetted.text.toUtf8()) < 0 || !checked.flush()) {
        DebugLog(QStringLiteral("ERROR: games list - ") + checked.errorString());
        return;
    }
    // Closing lets the merge open the file by its name. A QTemporaryFile is removed when its
    // object is destroyed, not when it is closed, so `checked` has to outlive the call below.
    checked.close();
    const GameParamsMergeResult merged = data_.ImportGameParameters(checked.fileName());
    for (const QString& game : merged.newGames) {
        // A game is reported once per run, compared without regard to case. The whole comma text
        // is kept in newGames_; only its GAMENAME value is shown.
        if (newGames_.contains(game, Qt::CaseInsensitive))
            continue;
        newGames_ << game;
        const QString name = ValueOfNameInCommaText(QStringLiteral("GAMENAME"), game).toString();
        emit infoText(QStringLiteral("Found new game: ") + quotedName(CapitaliseWords(name.toLower())));
    }
}

// Prepares the game's shape and table, then starts the merge as a job. False means that no merge
// took over and the caller must discard the file and go on; true means that mergeEnded() does so,
// or already has.
bool TDrawUpdate::importDrawFile(const QString& entry, const QString& file)
{
    const QString baseName = FileBaseName(entry);
    const bool isOpenGame = !request_.openGame.isEmpty() && baseName.compare(request_.openGame, Qt::CaseInsensitive) == 0;
    emit infoText(QStringLiteral("Updating Draws..."));

    // Opened here only to find out early whether the file can be read and to get its size for the
    // progress display; the worker opens it again for itself.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                         QStringLiteral("Error loading Text :") + in.errorString());
        emit gameDone(entry);
        return false;
    }
    const qint64 size = in.size();
    in.close();

    // The draws are checked against their own game's definition.
    GameShape shape = request_.openShape;
    if (!isOpenGame) {
        // The parameters table is left as it was found: it is closed again only if this lookup
        // opened it. A failure to close does not matter, since the shape has already been read.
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
            return false;
        }
    }

    if (!isOpenGame) {
        const QString path = DrawFilePath(baseName);
        if (!DataFileExists(path)) {
            const QString info = QStringLiteral("The draw file of ") + quotedName(baseName) + QStringLiteral(" is missing");
            emit infoText(info);
            emit statusText(info);
            return false;
        }
        // A game that is not open gets a table of its own for the length of the merge, and
        // closeOwn() releases it. The open game is merged through the table in use, so that no
        // second table works on the same file.
        own_ = std::make_unique<Table>();
        own_->SetFileName(ResolveDataPath(path));
    }
    Table& draws = isOpenGame ? *data_.TblGame : *own_;
    // Shared by the worker, which fills it, and the end handler, which reads it; the shared
    // pointer keeps it alive after this method has returned.
    auto merged = std::make_shared<ServerDrawsResult>();
    try {
        if (!draws.Active())
            OpenDrawDataset(draws);
        // Every stored date is read: a draw filter of the grid is lifted (its window puts it back afterwards).
        if (draws.Active() && draws.RangeActive()) {
            draws.CancelRange();
            merged->rangeCancelled = true;
        }
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: Update [") + draws.FileName() + QStringLiteral("] ") + e.message());
    }

    // The window goes on while the lines are read on the merge's worker; Abort stops it before anything is stored.
    emit statusText(QStringLiteral("Please wait.  Scanning draws..."));
    emit importProgress(0, size);
    const bool overwrite = request_.overwrite;
    // The worker's function captures values and no `this`, so it touches neither the members nor
    // the widgets from its thread. It works on the table the job hands it, not on `draws`.
    merge_ = std::make_unique<DrawsImportJob>(
        draws, QStringLiteral("Importing the draws of ") + baseName,
        [shape, file, overwrite, merged](Table& copy, const DrawsImportJob::Checkpoint& checkpoint) {
            QFile lines(file);
            if (!lines.open(QIODevice::ReadOnly)) {
                merged->failed = true;
                merged->error = lines.errorString();
                return false;
            }
            // The assignment below replaces the whole result, which would lose the note that the
            // range was lifted, so the flag is carried across it.
            const bool rangeCancelled = merged->rangeCancelled;
            *merged = MergeServerDraws(copy, shape, lines, overwrite, checkpoint);
            merged->rangeCancelled = rangeCancelled;
            // True only when every line was read without failure or stop and at least one draw is
            // to be stored.
            return !merged->cancelled && !merged->failed && merged->stored() > 0;
        });
    connect(merge_.get(), &LongJob::progress, this, [this](qint64 done, qint64 total) {
        emit importProgress(done, total);
        // The progress counts the reading of the lines, so reaching the total means that the
        // storing is what remains.
        if (total > 0 && done >= total)
            emit statusText(QStringLiteral("Please wait.  Storing draws..."));
    });
    connect(merge_.get(), &LongJob::ended, this, [this, entry, merged, isOpenGame] {
        // The worker's counts tell what it prepared, not what reached the table. If it prepared 12
        // draws and the storing failed or was stopped, they are set to 0 here, so that
        // mergeEnded() does not report 12 draws updated.
        ServerDrawsResult result = *merged;
        if (!merge_->storeError().isEmpty()) {
            DebugLog(QStringLiteral("ERROR: Update [") + entry + QStringLiteral("] ") + merge_->storeError());
            result.failed = true;
            result.error = merge_->storeError();
            result.inserted = result.overwritten = 0;
        } else if (merge_->outcome().cancelled && !result.cancelled) {
            // Stopped after every line was read, before the draws were stored.
            result.cancelled = true;
            result.inserted = result.overwritten = result.skipped = 0;
        }
        mergeEnded(entry, result, isOpenGame);
    });
    // A job that was refused is ended by hand as a failed merge. The method still returns true,
    // because mergeEnded() has already discarded the file and gone on; false would make the caller
    // do both a second time.
    if (const QString refused = merge_->startJob(); !refused.isEmpty()) {
        ServerDrawsResult result = *merged;
        result.failed = true;
        result.error = refused;
        mergeEnded(entry, result, isOpenGame);
    }
    return true;
}

// All merges end here, whether cancelled, failed or complete. Each path first settles the table
// and then calls next() as its last act, since that may start another download or end the run.
void TDrawUpdate::mergeEnded(const QString& entry, const ServerDrawsResult& result, bool isOpenGame)
{
    const QString baseName = FileBaseName(entry);
    addRefusals(entry, result.refused, result.refusedCount);
    auto next = [this] {
        download_->discardFile();
        nextGame();
    };

    if (result.cancelled) {
        const QString info = QStringLiteral("Updating was cancelled - no draws of ") + quotedName(entry) +
                             QStringLiteral(" were changed");
        emit infoText(info);
        emit statusText(QStringLiteral("Update aborted: the draws of ") + quotedName(baseName) +
                        QStringLiteral(" were not changed"));
        if (isOpenGame)
            emit openGameDrawsChanged();   // its draw filter was lifted to read every stored date
        else
            closeOwn(entry, true);
        next();
        return;
    }

    bool postError = false;
    if (result.failed) {
        postError = true;
        Beep();
        const MsgButton answer = Prompt().ask(MsgKind::Error, QStringLiteral("Error"),
                                              QStringLiteral("Error: ") + result.error + QStringLiteral("\r\nContinue ?"),
                                              mbYesNo, mbYes);
        // "No" ends the whole run, not just this game: the flag stops the loop in nextGame(),
        // while the table is still closed and the file discarded below. "Yes" goes on with the
        // next entry.
        if (answer != mbYes) {
            Prompt().message(MsgKind::Information, QString(), QStringLiteral("Updating was aborted!"));
            aborted_ = true;
        }
    }

    const int n = result.stored();
    QString info = n > 0 ? QStringLiteral("%1 draws updated on %2").arg(n).arg(quotedName(entry))
                         : QStringLiteral("No new draws for ") + quotedName(entry) + QStringLiteral(" to update");
    Table* draws = isOpenGame ? data_.TblGame : own_.get();
    // Sent while the table is still open, thus before closeOwn(), and only when draws were stored.
    if (n > 0 && draws && draws->Active() && draws->FieldCount() > 2)
        emit drawsStored(baseName.toUpper());
    // After a failure the texts lack the word "Finished" and gameDone is not sent, so a listener
    // can tell that the entry was not completed.
    if (postError) {
        emit infoText(info);
        emit statusText(info);
    } else {
        emit infoText(info + QStringLiteral(" - Finished"));
        emit statusText(QStringLiteral("Finished downloading draws!"));
        emit gameDone(entry);
    }

    if (isOpenGame)
        emit openGameDrawsChanged();
    else
        closeOwn(entry, result.failed);
    next();
}

// Does nothing when the open game was merged, as own_ is then null. The table is released even
// when closing it throws, so the next entry starts with a fresh one.
void TDrawUpdate::closeOwn(const QString& entry, bool discard)
{
    if (!own_)
        return;
    // Whatever the merge kept in memory after a failure never reaches the file.
    if (discard)
        own_->SetFileName(QString());
    try {
        own_->Close();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: Close [") + entry + QStringLiteral("] ") + e.message());
    }
    own_.reset();
}

void TDrawUpdate::addRefusals(const QString& source, const QList<ImportRefusal>& lines, int count)
{
    // Sources without refusals get no entry, so an empty list means that nothing was refused.
    if (count > 0)
        refusals_.append(UpdateRefusals{source, lines, count});
}

void TDrawUpdate::finishRun()
{
    if (!running_)
        return;
    // These cases had no entry to speak for them. In all others the status text of the last game
    // stays visible.
    if (request_.entries.isEmpty())
        emit statusText(request_.autoCreate ? QStringLiteral("Finished checking for new games")
                                            : QStringLiteral("No game is checked: nothing to update"));
    else if (aborted_ && index_ < 0)
        emit statusText(QStringLiteral("Update aborted: no draws were changed"));
    ticker_->stop();
    // The state is cleared and the job unregistered before finished() is sent, so that a listener
    // may call start() again from its handler.
    running_ = false;
    phase_ = Phase::Idle;
    if (jobId_) {
        JobRegistry::instance().finish(jobId_);
        jobId_ = 0;
    }
    emit finished();
}
