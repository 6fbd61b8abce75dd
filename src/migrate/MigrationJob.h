#pragma once
#include "common/LongJob.h"
#include "migrate/Migration.h"

#include <QString>
#include <QStringList>
#include <atomic>

// "Start Migration" as a job: the listed files of the old folder, then the older settings over the current ones,
// on a worker while the window goes on. Its steps are the files (the settings the last one); the window follows
// the file in hand. It runs to its end: half a migration would leave the new installation half old, so a cancel
// is not taken.
class MigrationJob : public LongJob {
    Q_OBJECT
public:
    MigrationJob(const QString& oldFolder, const QString& newFolder, QStringList files, QString oldSettings,
                 QString newSettings, QObject* parent = nullptr);
    ~MigrationJob() override;

    // The position in the list of the file in hand (-1 before the first).
    int currentFile() const { return current_; }
    // What was migrated and what failed; complete once the job has ended.
    const MigrationResult& result() const { return run_.result(); }
    QString FinalMessage() const { return run_.FinalMessage(); }

protected:
    QString prepare() override;
    bool work() override;

private:
    MigrationRun run_;
    QStringList files_;
    QString oldSettings_;
    QString newSettings_;
    std::atomic<int> current_{-1};
};
