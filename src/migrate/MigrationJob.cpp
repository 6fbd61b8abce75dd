/*
 * Runs the file migration, then the settings copy, in work(), which reports progress to LongJob
 * through checkpoint().
 */
#include "migrate/MigrationJob.h"

MigrationJob::MigrationJob(const QString& oldFolder, const QString& newFolder, QStringList files,
                           QString oldSettings, QString newSettings, QObject* parent)
    : LongJob(JobRegistry::Kind::Migration, QStringLiteral("Migration"), parent),
      run_(oldFolder, newFolder),
      files_(std::move(files)),
      oldSettings_(std::move(oldSettings)),
      newSettings_(std::move(newSettings))
{
}

// Stopped here because work() uses this class's members, which are gone by the time the base
// destructor runs.
MigrationJob::~MigrationJob() { stopWorker(); }

QString MigrationJob::prepare()
{
    // With three files the total is 4: 3 is reported before the settings copy, 4 after it.
    setTotal(files_.size() + 1);
    return {};
}

bool MigrationJob::work()
{
    int started = 0;
    run_.setFileStarted([this, &started](int index, const QString&) {
        current_ = index;
        checkpoint(started++);   // a cancel is not taken: the files go on
    });
    run_.MigrateFiles(files_);
    checkpoint(files_.size());
    run_.CopySettingsKey(oldSettings_, newSettings_);
    checkpoint(files_.size() + 1);
    return true;
}
