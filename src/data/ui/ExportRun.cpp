/*
 * Takes the cells of a table or grid as ExportLines and passes them to startExport, which sets up
 * the job, its progress box and the handler of its end before it starts the job. The returned
 * pointer is good only until the job has ended, as the handler then frees it.
 */
#include "data/ui/ExportRun.h"

#include "common/platform/AppFolder.h"
#include "common/platform/Launcher.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/JobProgressBox.h"

#include <QProgressDialog>
#include <QWidget>

namespace {
ExportJob* startExport(QWidget* window, ExportLines lines, const QString& fileName)
{
    auto* job = new ExportJob(std::move(lines), AppFolder() + fileName, window);
    // The box goes first at the end: what follows may be a message box of its own.
    QProgressDialog* box = ShowJobProgress(*job, QStringLiteral("Exporting \"%1\"...").arg(fileName), window);
    // Connected before startJob, so that even an early end is handled. An outcome with neither an
    // error nor completion opens nothing and shows no message.
    QObject::connect(job, &LongJob::ended, job, [job](const JobOutcome& outcome) {
        if (!outcome.error.isEmpty())
            ShowError(outcome.error);
        else if (outcome.complete)
            OpenWrittenFile(outcome.made);
        // Deleted later because the job is still emitting this signal.
        job->deleteLater();
    });
    if (const QString refused = job->startJob(); !refused.isEmpty()) {
        delete box;
        delete job;
        ShowError(refused);
        return nullptr;
    }
    return job;
}
}   // namespace

ExportJob* StartTableExport(QWidget* window, Table& table, const QString& fileName, const QString& separator)
{
    WarnOfExcelRows(table.RecordCount(), fileName);
    try {
        return startExport(window, ExportLines::ofTable(table, separator, true), fileName);
    } catch (const ExportError& e) {
        // An ExportError ends like a refused start: a message and nullptr.
        ShowError(e.message());
        return nullptr;
    }
}

ExportJob* StartGridExport(QWidget* window, const GridCells& grid, const QString& fileName, const QString& separator)
{
    const bool transpose = AskToTransposeGrid(GridColumnCount(grid), fileName);
    WarnOfExcelRows(grid.size(), fileName);
    return startExport(window, ExportLines::ofGrid(grid, separator, transpose), fileName);
}
