#pragma once
#include "common/LongJob.h"
#include "data/TableCommit.h"

#include <QString>
#include <functional>
#include <vector>

class Table;

// An import into a draws table as a job. The table belongs to the main thread (grids show it), so the import runs
// on the job's worker against a copy of the table's rows, taken when the job starts (a filter lifted, a range as
// it stands), and what the import changed in the copy goes into the table itself in one step when the job ends:
// rewritten rows as rewrites, new rows in the order the import made them (TableCommit: saved to the table's file,
// or nothing changes). The table must not change meanwhile.
//
// The import is given the copy and a checkpoint (done, total) that says whether to go on (false: cancelled); it
// returns whether what it did to the copy is to be kept. A question it asks goes to the main thread.
class DrawsImportJob : public LongJob {
    Q_OBJECT
public:
    using Checkpoint = std::function<bool(qint64 done, qint64 total)>;
    using Import = std::function<bool(Table& copy, const Checkpoint& checkpoint)>;

    DrawsImportJob(Table& draws, QString name, Import import, QObject* parent = nullptr);
    ~DrawsImportJob() override;

    // After the end: the rows rewritten and added in the table; `storeError` says why they could not be stored
    // (the outcome is then neither complete nor cancelled, and the table is as it was).
    int rowsRewritten() const { return int(updates_.size()); }
    int rowsAdded() const { return int(inserts_.size()); }
    const QString& storeError() const { return storeError_; }

protected:
    QString prepare() override;
    bool work() override;
    void conclude(JobOutcome& outcome) override;

private:
    Table& draws_;
    Import import_;
    QList<FieldDef> fields_;
    QList<IndexDef> indexes_;
    std::vector<RowValues> rows_;      // the table's rows when the job started
    std::vector<Bookmark> records_;    // their records in the table
    std::vector<RowUpdate> updates_;   // worker, then the end
    std::vector<RowValues> inserts_;
    QString storeError_;
};
