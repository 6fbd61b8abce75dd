#pragma once
#include <QString>

class LongJob;
class QProgressDialog;
class QWidget;

// The box of a job that has no window of its own (an export): its text, a bar of how far the job is, and Cancel.
// It comes up only when the job is still going after a moment, leaves the window usable meanwhile (it is not
// modal), and closes itself when the job ends. Cancel cancels the job.
QProgressDialog* ShowJobProgress(LongJob& job, const QString& text, QWidget* parent);
