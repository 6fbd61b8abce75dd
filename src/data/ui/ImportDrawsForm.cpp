/*
 * Dialog that imports draws from a text file into a table, with the reading done by a background
 * job. Showing it restores the last delimiter, file and date format; Update copies the fields into
 * options, starts the job and locks the fields. The job's progress signal drives the bar, and its
 * ended signal leads to importEnded, which settles the result, reports refused lines and emits
 * drawsChanged. The running_ flag ties these steps together: while it is set, closing in any way
 * only asks the job to cancel, and the settings are saved when the window really closes.
 */
#include "data/ui/ImportDrawsForm.h"

#include "common/IntegerDisplay.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/SettingsSections.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShowEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString Caption = QStringLiteral("Import Draws");
const QString CloseText = QStringLiteral("&Close");
const QString CancelText = QStringLiteral("&Cancel");
constexpr int RefusalsShown = 10;
const QString DateLettersText =
    QStringLiteral("Date letters: d dd: day, ddd dddd: day name, m mm: month, mmm mmmm: month name,\n"
                   "yy yyyy: year, hh nn: time; others as they stand. \"June 12, 1982\" is mmmm d, yyyy");

// Builds the warning shown after a finished import: a count, a hint if the date format looks
// wrong, then the first RefusalsShown lines with their reasons.
QString refusalSummary(const DrawImportResult& result)
{
    const QList<ImportRefusal>& refused = result.refused;
    // The lines that held a draw, stored or not.
    const qsizetype read = result.updated() + result.skipped + refused.size();
    QString text = refused.size() == 1 ? QStringLiteral("1 line of the file was not imported:")
                                       : QStringLiteral("%1 lines of the file were not imported:").arg(IntegerDisplayText(refused.size()));
    // Date trouble is recognised by the wording of the reason, so this phrase must stay in step
    // with the text the import writes; otherwise the hint below silently disappears.
    const auto misread = std::count_if(refused.begin(), refused.end(), [](const ImportRefusal& r) {
        return r.reason.contains(QLatin1String("does not match the format"));
    });
    // More than half of the draw lines must be misread: 3 of 5 gives 6 > 5 and shows the hint, 2
    // of 4 gives 4 > 4 and does not.
    if (misread >= 2 && misread * 2 > read)   // a header line alone is no sign of a wrong format
        text += QStringLiteral("\nMost dates do not match the date format: the letters under \"The format of the Date in "
                               "file is:\" show how to write one.");
    for (int i = 0; i < refused.size() && i < RefusalsShown; ++i) {
        QString line = refused[i].text;
        // A line of 61 characters or more is cut to 57 plus three dots, so no quoted line exceeds
        // 60.
        if (line.size() > 60)
            line = line.left(57) + QStringLiteral("...");
        // The line and the reason go into one arg call, which fills both places in a single pass;
        // chained calls would also replace a "%3" that happens to stand in the file's own text.
        text += QStringLiteral("\nLine %1: %2  (%3)").arg(refused[i].line).arg(line, refused[i].reason);
    }
    // With 13 refusals, ten are listed and this adds "... and 3 more."
    if (refused.size() > RefusalsShown)
        text += QStringLiteral("\n... and %1 more.").arg(refused.size() - RefusalsShown);
    return text;
}
}   // namespace

TfrmImportDraws::TfrmImportDraws(Table& draws, const GameShape& shape, QWidget* parent)
    : QDialog(parent), draws_(draws), shape_(shape)
{
    setObjectName(QStringLiteral("frmImportDraws"));
    setWindowTitle(Caption);

    lblNote = new QLabel(this);
    lblNote->setWordWrap(true);
    lblNote->setText(QStringLiteral("IMPORTANT:\r\nDraw numbers in file must follow the format below - one draw per line"));

    cbxDelimiter = new QComboBox(this);
    cbxDelimiter->setEditable(true);
    cbxDelimiter->addItems({QStringLiteral(","), QStringLiteral(";"), QStringLiteral("tab\t")});
    cbxDelimiter->setToolTip(QStringLiteral("Select or type in the delimiter in the import file"));

    lblFormatExample = new ElidedLabel(QStringLiteral("Date;#;#;#;#;#;#;..."), this);
    // The Ignored width policy keeps a long example from widening the dialog; the label takes
    // whatever width the layout gives it.
    lblFormatExample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    edFile = new QLineEdit(this);
    btnFileSelect = new QToolButton(this);
    btnFileSelect->setIcon(QIcon::fromTheme(QStringLiteral("document-open"),
                                            style()->standardIcon(QStyle::SP_DialogOpenButton)));
    btnFileSelect->setToolTip(QStringLiteral("Select the file of draws"));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edFile, 1);
    fileRow->addWidget(btnFileSelect);

    cbxDTFormat = new QComboBox(this);
    cbxDTFormat->setEditable(true);
    cbxDTFormat->addItems({QStringLiteral("dd/mm/yyyy"), QStringLiteral("mm/dd/yyyy"), QStringLiteral("dd-mmm-yyyy"),
                           QStringLiteral("mmm-dd-yyyy")});

    lblDateLetters = new QLabel(DateLettersText, this);
    lblDateLetters->setTextFormat(Qt::PlainText);
    cbxDTFormat->setToolTip(DateLettersText);

    cboxOverwrite = new QCheckBox(QStringLiteral("Overwrite Existing Draws"), this);
    cboxOverwrite->setToolTip(QStringLiteral("Overwrite existing draws if checked"));

    InfoLabel = new ElidedLabel(this);
    InfoLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ProgBar = new QProgressBar(this);
    ProgBar->setVisible(false);
    ProgBar->setFormat(QStringLiteral("%v / %m"));

    btnUpdate = new QPushButton(QStringLiteral("&Update"), this);
    btnUpdate->setDefault(true);
    btnUpdate->setToolTip(QStringLiteral("Start updating draws"));
    btnUpdate->setIcon(QIcon::fromTheme(QStringLiteral("document-import")));
    btnClose = new QPushButton(CloseText, this);
    // Without this, Close would become the default button whenever it had the focus, and Enter
    // would no longer mean Update.
    btnClose->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(QStringLiteral("Delimiter:"), cbxDelimiter);
    form->addRow(QString(), lblFormatExample);
    form->addRow(QStringLiteral("File:"), fileRow);
    form->addRow(QStringLiteral("The format of the Date in file is:"), cbxDTFormat);
    form->addRow(lblDateLetters);
    form->addRow(QString(), cboxOverwrite);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNote);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(InfoLabel);
    layout->addWidget(ProgBar);
    layout->addLayout(buttons);

    connect(btnUpdate, &QPushButton::clicked, this, &TfrmImportDraws::btnUpdateClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmImportDraws::btnCloseClick);
    connect(btnFileSelect, &QToolButton::clicked, this, &TfrmImportDraws::btnFileSelectClick);
    connect(edFile, &QLineEdit::textChanged, this, &TfrmImportDraws::edFileChange);
    // editTextChanged covers both typing and picking an entry, so the example follows either.
    connect(cbxDelimiter, &QComboBox::editTextChanged, this, &TfrmImportDraws::refreshExample);
    connect(cbxDTFormat, &QComboBox::editTextChanged, this, &TfrmImportDraws::refreshExample);

    resize(460, 300);
    // No file is entered yet, so this starts the dialog with Update disabled.
    edFileChange();
}

// Spontaneous show events come from the window system, for instance when a minimised window is
// restored. Reloading the settings then would overwrite what the user has typed since opening.
void TfrmImportDraws::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmImportDraws::FormShow()
{
    RegSettings reg;
    const auto sec = SettingsSection();
    cbxDelimiter->setEditText(reg.ReadString(sec, QStringLiteral("LastDelimiter"), QStringLiteral(",")));
    edFile->setText(reg.ReadString(sec, QStringLiteral("LastFile"), QString()));
    cbxDTFormat->setEditText(reg.ReadString(sec, QStringLiteral("LastDTFormat"), QStringLiteral("mm/dd/yyyy")));
    // Setting a text equal to the present one emits no change signal, so the example and the
    // Update button are refreshed explicitly. Otherwise stored values equal to the initial ones
    // would leave the constructor's placeholder example in place.
    refreshExample();
    edFileChange();
}

void TfrmImportDraws::FormClose()
{
    RegSettings reg;
    const auto sec = SettingsSection();
    reg.WriteString(sec, QStringLiteral("LastDelimiter"), cbxDelimiter->currentText());
    reg.WriteString(sec, QStringLiteral("LastFile"), edFile->text());
    reg.WriteString(sec, QStringLiteral("LastDTFormat"), cbxDTFormat->currentText());
    reg.sync();
}

TfrmImportDraws::~TfrmImportDraws() = default;

// The common end of every way of closing, and so the place where the settings are saved. During a
// run it only requests the cancel, and the user has to close again once the run has ended.
void TfrmImportDraws::done(int result)
{
    if (running_) {
        job_->cancel();   // the run ends first; its window stays
        return;
    }
    FormClose();
    QDialog::done(result);
}

// Escape and the window's close button arrive here. Returning without hiding the dialog makes
// QDialog ignore the close event; when idle, the base class goes on to done(), which saves the
// settings.
void TfrmImportDraws::reject()
{
    if (running_) {
        job_->cancel();
        return;
    }
    QDialog::reject();
}

// The button reads Cancel during a run and Close otherwise; close() goes through reject() to
// done().
void TfrmImportDraws::btnCloseClick()
{
    if (running_)
        job_->cancel();
    else
        close();
}

void TfrmImportDraws::refreshExample()
{
    lblFormatExample->setText(ImportExampleLine(cbxDelimiter->currentText(), cbxDTFormat->currentText()));
}

// Update is available only when no import runs and the path names an existing file; an empty field
// or a folder disables it.
void TfrmImportDraws::edFileChange()
{
    const QString file = edFile->text();
    btnUpdate->setEnabled(!running_ && !file.isEmpty() && QFileInfo(file).isFile());
}

void TfrmImportDraws::btnFileSelectClick()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Open");
    const QFileInfo current(edFile->text());
    // The picker opens in the folder of the entered path only if that folder still exists;
    // otherwise the request's folder stays unset.
    if (!edFile->text().isEmpty() && current.absoluteDir().exists())
        request.folder = current.absolutePath();
    request.fileName = edFile->text().isEmpty() ? QString() : current.fileName();
    request.filter = QStringLiteral("Text Files (*.txt *.sdf *.csv);;All Files *.* (*)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString chosen = Prompt().openFileName(request);
    // An empty answer means nothing was chosen and keeps the old path. A new path triggers
    // edFileChange through the field's signal.
    if (!chosen.isEmpty())
        edFile->setText(QDir::toNativeSeparators(chosen));
}

void TfrmImportDraws::setRunning(bool on)
{
    // Must be set before the edFileChange call at the end, which reads it to decide whether Update
    // is enabled.
    running_ = on;
    for (QWidget* w : std::initializer_list<QWidget*>{cbxDelimiter, edFile, btnFileSelect, cbxDTFormat, cboxOverwrite})
        w->setEnabled(!on);
    btnClose->setText(on ? CancelText : CloseText);
    btnClose->setToolTip(on ? QStringLiteral("Stop the import; no draws are changed") : QString());
    ProgBar->setVisible(on);
    edFileChange();
}

void TfrmImportDraws::btnUpdateClick()
{
    if (running_)
        return;
    DrawImportOptions options;
    options.delimiterText = cbxDelimiter->currentText();
    options.dateFormat = cbxDTFormat->currentText();
    options.overwrite = cboxOverwrite->isChecked();
    const QString file = edFile->text();

    // The file is read and checked on the job's worker against a copy of the draws; the draws change at its end.
    auto result = std::make_shared<DrawImportResult>();
    QLabel* info = InfoLabel;
    // The worker gets copies of the shape, options and file name, so it never reads the input
    // widgets. The result is shared by the worker's function, which fills it, and the ended
    // handler, which reads it, so it lives as long as either needs it.
    job_ = std::make_unique<DrawsImportJob>(
        draws_, QStringLiteral("Import Draws"),
        [shape = shape_, options, file, result, info](Table& copy, const DrawsImportJob::Checkpoint& checkpoint) {
            DrawImport import(copy, shape, options);
            import.status = [info](const QString& text) {
                // Widgets may be touched only on the GUI thread, so the text is queued to the
                // label's thread. With the label as context, a pending call is dropped if the
                // label is destroyed.
                QMetaObject::invokeMethod(info, [info, text] { info->setText(text); }, Qt::QueuedConnection);
            };
            import.progress = [&checkpoint](int done, int total) { return checkpoint(done, total); };
            *result = import.run(file);
            return result->drawsChanged();
        });
    connect(job_.get(), &LongJob::progress, this, [this](qint64 done, qint64 total) {
        // A maximum of 0 would turn the bar into a busy indicator, so a total of 0 becomes 1. The
        // value is capped at the total: 120 of 100 shows as 100.
        ProgBar->setMaximum(int(std::max<qint64>(1, total)));
        ProgBar->setValue(int(std::min(done, total)));
    });
    connect(job_.get(), &LongJob::ended, this, [this, result] { importEnded(*result); });

    setRunning(true);
    ProgBar->setValue(0);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A non-empty text is the reason the job did not start. The override cursor is a stack and
    // needs one restore for each set: importEnded does it for a run that started, this branch for
    // one that was refused.
    if (const QString refused = job_->startJob(); !refused.isEmpty()) {
        QApplication::restoreOverrideCursor();
        setRunning(false);
        Prompt().message(MsgKind::Error, QStringLiteral("Error"), refused);
    }
}

// Takes its own copy of the result, because a run that read every line can still end without
// storing anything and its outcome then has to be rewritten before it is kept in last_.
void TfrmImportDraws::importEnded(DrawImportResult result)
{
    QApplication::restoreOverrideCursor();
    if (!job_->storeError().isEmpty()) {
        // The draws read could not go into the table: nothing changed.
        Beep();
        Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                         QStringLiteral("The draws could not be stored: ") + job_->storeError() +
                             QStringLiteral("\r\nNo draws were changed."));
        // The counts describe the worker's copy, not the table. If 40 draws were read as new and
        // storing failed, last_ must report 0 inserted and a failed end.
        result.end = ImportEnd::Failed;
        result.error = job_->storeError();
        result.inserted = result.overwritten = result.skipped = 0;
        result.infoText = QStringLiteral("Updating failed - no draws were changed");
    } else if (job_->outcome().cancelled && result.end == ImportEnd::Finished) {
        // Cancelled after every line was read, before the draws were stored.
        result.end = ImportEnd::Cancelled;
        result.inserted = result.overwritten = result.skipped = 0;
        result.infoText = QStringLiteral("Updating was cancelled - no draws were changed");
    }
    last_ = result;
    // The dialog is back in its idle state before the warning and the signal below, so a handler
    // of drawsChanged finds the import finished and last_ filled.
    setRunning(false);
    InfoLabel->setText(last_.infoText);

    // Refused lines are listed only for a completed import; a cancelled or failed one has already
    // replaced or reported its outcome.
    if (!last_.refused.isEmpty() && (last_.end == ImportEnd::Finished))
        Prompt().message(MsgKind::Warning, Caption, refusalSummary(last_));
    if (last_.drawsChanged()) {
        // Set before the signal so that handlers can see it; a later run that changes nothing
        // leaves it set.
        drawsUpdated_ = true;
        emit drawsChanged();
    }
}
