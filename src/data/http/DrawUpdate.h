#pragma once
#include "common/GameShape.h"
#include "data/DrawImport.h"
#include "data/ServerDraws.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class DrawsImportJob;
class HttpDownload;
class LongJob;
class QNetworkAccessManager;
class QTimer;
class Table;
class TDataModule2;

// The longest body taken for a game's draws: a draw history of a century with several draws a day stays far
// below it, while an endless or hostile body is cut off here instead of filling the disk and the memory.
constexpr qint64 MaxDrawFileBytes = 64 * 1024 * 1024;
// The longest games list taken (a few hundred bytes a game).
constexpr qint64 MaxGamesListBytes = 1024 * 1024;
// A download that received nothing for this long says that it is waiting for the server.
constexpr int DownloadStallMs = 3000;

// What one run of the draw update does.
struct DrawUpdateRequest {
    QUrl baseUrl;             // checked by CheckedBaseUrl (UpdateSettings.h)
    QString proxyHost;        // empty: a direct connection
    int proxyPort = 80;
    bool overwrite = false;   // rewrite the draws of dates already stored
    bool autoCreate = false;  // fetch the games list first and merge it into the games table
    QStringList entries;      // the checked draw files of the list ("Lotto 649.cds"), in list order
    QString openGame;         // the open game: its entry goes into the data module's TblGame; empty for none
    GameShape openShape;      // the open game's shape, copied when the run starts
    int timeoutMs = 30000;    // for each download on its own
    qint64 maxDrawFileBytes = MaxDrawFileBytes;
    int stallMs = DownloadStallMs;
};

// Lines of one downloaded file that were not stored.
struct UpdateRefusals {
    QString source;   // the list entry, or the games list's file name
    QList<ImportRefusal> lines;   // the first RefusedLinesKept (ServerDraws.h)
    int count = 0;                // every refused line
};

// The draw update over HTTP: optionally the games list (checked line by line, then merged into the games
// table), then for each entry its draw file from the server (checked line by line, then merged into the game's
// draws in one step). Driven by the main thread's event loop, never blocking it: every download is asynchronous,
// goes to a temporary file in the program folder and is merged only once complete; the merge is a job
// (DrawsImportJob) whose worker reads and checks the file a line at a time (importProgress) before every draw is
// stored in one step. abort() ends the run: a download at once, a merge at its next progress step, leaving no
// partial file and no partial merge. The run is listed in the job registry while it lasts, its merge beside it.
class TDrawUpdate : public QObject {
    Q_OBJECT
public:
    explicit TDrawUpdate(TDataModule2& data, QObject* parent = nullptr);
    ~TDrawUpdate() override;   // a running run is aborted quietly

    void start(const DrawUpdateRequest& request);
    // UpdateAborted: no further game is fetched. A running download ends at once and finished() is sent before
    // this returns; a running merge stops at its next step without storing anything and the run ends then;
    // called while a question of the run is open, the run ends once it is answered.
    void abort();

    bool running() const { return running_; }
    // The merge of a downloaded file while it runs (the last one afterwards); nullptr before the first.
    LongJob* mergeJob() const;
    bool aborted() const { return aborted_; }
    // New-game entries ("GAMENAME=...,NUMS_DRAWN=...,BONUS=...,BONUSCARD=...") of listed games without a draw
    // file, found by the games-list merge.
    const QStringList& newGames() const { return newGames_; }
    const QList<UpdateRefusals>& refusals() const { return refusals_; }
    // Whether the last game's download succeeded.
    bool downloadSucceeded() const { return downloadSucceeded_; }

signals:
    void gameStarted(const QString& entry);   // its download begins
    void gameDone(const QString& entry);      // its draws were merged (or there were none): uncheck it
    void infoText(const QString& text);       // the status line of the current step
    void statusText(const QString& text);     // the summary line
    void transferProgress(qint64 received, qint64 total);
    // The merge of a downloaded file: bytes of it read so far, of its size.
    void importProgress(qint64 done, qint64 total);
    // Draws of a game were stored: the game's name in upper case (its linked game's draws follow it).
    void drawsStored(const QString& gameName);
    // The open game's draws table was merged into (refresh what shows it; its draw filter was lifted).
    void openGameDrawsChanged();
    void finished();

private:
    enum class Phase { Idle, GamesList, Game };
    void startGamesList();
    void nextGame();
    void downloadFinished();
    // True when a merge started: its end goes on with the next game.
    bool gameDownloadFinished();
    void mergeGamesList(const QString& file);
    // Starts the merge of a downloaded file; false when it ended at once (said why).
    bool importDrawFile(const QString& entry, const QString& file);
    void mergeEnded(const QString& entry, const ServerDrawsResult& merged, bool isOpenGame);
    void finishRun();
    void addRefusals(const QString& source, const QList<ImportRefusal>& lines, int count);
    void downloadTick();
    void closeOwn(const QString& entry, bool discard);

    TDataModule2& data_;
    QNetworkAccessManager* manager_ = nullptr;
    HttpDownload* download_ = nullptr;
    QTimer* ticker_ = nullptr;   // the waiting text of a stalled download
    std::unique_ptr<DrawsImportJob> merge_;
    std::unique_ptr<Table> own_;   // the draws of a game that is not open, while they are merged
    DrawUpdateRequest request_;
    Phase phase_ = Phase::Idle;
    int index_ = -1;
    int jobId_ = 0;
    bool running_ = false;
    bool aborted_ = false;
    bool sizeShown_ = false;
    bool downloadSucceeded_ = false;
    QStringList newGames_;
    QList<UpdateRefusals> refusals_;
};
