#include "data/DrawsImportJob.h"

#include "data/table/Table.h"
#include "data/table/TableBatch.h"

DrawsImportJob::DrawsImportJob(Table& draws, QString name, Import import, QObject* parent)
    : LongJob(JobRegistry::Kind::Import, std::move(name), parent), draws_(draws), import_(std::move(import))
{
}

DrawsImportJob::~DrawsImportJob() { stopWorker(); }

QString DrawsImportJob::prepare()
{
    if (!draws_.Active() || draws_.FieldCount() < 2)
        return QStringLiteral("The draws table is not open");
    try {
        draws_.CheckBrowseMode();
        // Every stored date counts for the import, also those a filter of the grid hides.
        const bool filtered = draws_.Filtered();
        if (filtered)
            draws_.SetFiltered(false);
        rows_ = ViewRows(draws_);
        records_.reserve(rows_.size());
        for (int r = 0; r < int(rows_.size()); ++r)
            records_.push_back(draws_.BookmarkAt(r));
        if (filtered)
            draws_.SetFiltered(true);
    } catch (const TableError& e) {
        return e.message();
    }
    fields_ = draws_.FieldDefs();
    indexes_ = draws_.IndexDefs();
    return {};
}

bool DrawsImportJob::work()
{
    // The copy: the table's definitions and rows, row i in the i-th place of the order of appending.
    Table copy;
    for (const FieldDef& f : fields_)
        copy.AddFieldDef(f.name, f.type, f.size, f.required);
    for (const IndexDef& ix : indexes_)
        copy.AddIndex(ix.name, ix.fields, ix.options, ix.descFields);
    copy.CreateDataSet();
    {
        TableBatch batch(copy);
        batch.Reserve(int(rows_.size()));
        for (const RowValues& row : rows_) {
            batch.AddRow();
            for (size_t f = 0; f < row.size(); ++f)
                if (row[f].isValid())
                    batch.SetValue(int(f), row[f]);
        }
        batch.Commit();
    }

    const bool keep = import_(copy, [this](qint64 done, qint64 total) {
        setTotal(total);
        return checkpoint(done);
    });
    if (!keep || cancelRequested())
        return false;

    // What the import changed: the rows it rewrote among the first ones, and the rows after them, which it added.
    copy.CheckBrowseMode();
    copy.SetFiltered(false);
    copy.CancelRange();
    copy.SetIndexName(QString());
    const std::vector<RowValues> now = ViewRows(copy);
    for (size_t r = 0; r < now.size(); ++r) {
        if (r >= rows_.size()) {
            inserts_.push_back(now[r]);
            continue;
        }
        // Only the fields that changed: an import writes values, it never empties a field.
        RowValues changed(now[r].size());
        bool any = false;
        for (size_t f = 0; f < now[r].size(); ++f) {
            if (now[r][f] != rows_[r][f]) {
                changed[f] = now[r][f];
                any = true;
            }
        }
        if (any)
            updates_.push_back(RowUpdate{records_[r], std::move(changed)});
    }
    return true;
}

void DrawsImportJob::conclude(JobOutcome& outcome)
{
    rows_.clear();
    records_.clear();
    if (!outcome.complete || (updates_.empty() && inserts_.empty()))
        return;
    // The rows rewritten may be hidden by the grid's filter, which is lifted meanwhile.
    const bool filtered = draws_.Filtered();
    try {
        if (filtered)
            draws_.SetFiltered(false);
        CommitRowChanges(draws_, updates_, inserts_);
    } catch (const TableError& e) {
        storeError_ = e.message();
        outcome.complete = false;
        outcome.error = storeError_;
    }
    try {
        if (filtered)
            draws_.SetFiltered(true);
    } catch (const TableError&) {
    }
}
