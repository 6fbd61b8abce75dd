#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The one list of running jobs: worker threads and the long jobs that stay on the main thread. A job registers
// when it starts, with the call that asks it to stop, and says when it has ended. Closing the program, opening
// another game and deleting the open game cancel every job and wait for them with an event loop; nothing a job
// uses is freed while it is listed. Main thread only.
//
// The game record's running flags follow the list: CurrentGame.CombinationsRunning, AbbrSystemRunning,
// WheelRunning, GroupingRunning and AnalysisRunning are set while a job of their kind is listed and cleared when
// the last one ends, so the code that reads the flags keeps working.
class JobRegistry : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Combinations,       // complete and partial systems
        Abbreviated,        // abbreviated system search and its print runs
        Wheel,              // Pick 3/4 wheel
        Groupings,          // groupings of the draws
        TopSets,            // top sets of k numbers
        ThoroughAnalysis,   // the thorough statistical analysis
        HitReport,          // hit reports
        Download,           // draw update over HTTP
        Import,             // draws read from a file or a download into a draws table
        Export,             // tables and grids written as text files
        Migration,          // the migration tool's copy
        Other,
    };

    static JobRegistry& instance();

    // Lists a running job; `cancel` asks it to stop (it may take a while). Returns the job's id.
    int add(Kind kind, const QString& name, std::function<void()> cancel);
    // The job has ended (an unknown id is ignored, so a job may say it twice).
    void finish(int id);
    // Lists a worker thread: listed now, ended when the thread's finished signal arrives.
    int addThread(Kind kind, const QString& name, class QThread* thread, std::function<void()> cancel);

    bool isRunning(Kind kind) const;
    bool anyRunning() const { return !jobs_.empty(); }
    int count() const { return int(jobs_.size()); }
    QStringList runningNames() const;

    // Asks the jobs of one kind to stop (without waiting).
    void cancel(Kind kind);
    // Asks every job to stop and runs the event loop until all have ended or `patienceMs` has passed (-1: the
    // registry's patience). True when none is left. Callers that would free what a job uses go no further on
    // false.
    bool cancelAllAndWait(int patienceMs = -1);
    // Waits (event loop) without cancelling; true when none is left.
    bool waitAll(int patienceMs);

    // How long cancelAllAndWait waits by default (30 s; tests shorten it).
    int patience() const { return patienceMs_; }
    void setPatience(int ms) { patienceMs_ = ms; }

signals:
    void jobsChanged();

private:
    struct Job {
        int id;
        Kind kind;
        QString name;
        std::function<void()> cancel;
    };
    void updateFlag(Kind kind);

    std::vector<Job> jobs_;
    int nextId_ = 1;
    int patienceMs_ = 30000;
};
