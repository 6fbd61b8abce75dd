#include "common/ui/JobProgressBox.h"

#include "common/LongJob.h"

#include <QProgressDialog>

namespace {
// A job that ends before this shows no box at all.
constexpr int ShowAfterMs = 500;
constexpr int Steps = 1000;
}

QProgressDialog* ShowJobProgress(LongJob& job, const QString& text, QWidget* parent)
{
    auto* box = new QProgressDialog(text, QStringLiteral("&Cancel"), 0, Steps, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: a modal box would run the event loop from setValue, and the window stays usable anyway.
    box->setWindowModality(Qt::NonModal);
    box->setWindowTitle(job.jobName());
    box->setAutoClose(false);
    box->setAutoReset(false);
    box->setMinimumDuration(ShowAfterMs);
    box->setValue(0);
    QObject::connect(&job, &LongJob::progress, box, [box](qint64 done, qint64 total) {
        if (total <= 0) {
            box->setRange(0, 0);
            return;
        }
        box->setValue(int(std::min(done, total) * Steps / total));
    });
    QObject::connect(box, &QProgressDialog::canceled, &job, [box, &job] {
        job.cancel();
        box->setLabelText(QStringLiteral("Stopping..."));
        box->setCancelButton(nullptr);
    });
    QObject::connect(&job, &LongJob::ended, box, &QWidget::close);
    return box;
}
