/*
 * Builds the migration window and drives a migration from the choice of folders to the final
 * message. Both folder edits feed one check that enables the start button or shows why a start is
 * refused. Starting repeats that check, asks for confirmation, lists the old folder again and
 * hands the result to a job, whose signals move the progress bar and finally bring the window
 * back. While running_ is set the inputs are disabled, a second start returns at once and closing
 * is ignored.
 */
#include "migrate/ui/MigrateForm.h"

#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "migrate/MigrationJob.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace uMain {

namespace {
// Gives the form for display, such as a\b for a/b on Windows. The start handler sends such text
// back through ToInternalPath before the job gets it.
QString shown(const QString& path) { return QDir::toNativeSeparators(path); }
}   // namespace

TForm1::TForm1(const QStringList& arguments, QWidget* parent) : QWidget(parent)
{
    // The parameters come before the widgets because the title and the labels below are put
    // together from the product titles in them.
    params_ = ReadCommandLine(arguments);
    const MigrationFolders folders = DiscoverFolders(params_);

    setWindowTitle(QStringLiteral("Migration of Files and Settings from ") + params_.OldTitle +
                   QStringLiteral(" to ") + params_.NewTitle);

    lblInfo = new QLabel(this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setText(QStringLiteral("This utility allows you to migrate all of your draw files and settings from your "
                                    "previous version of Dravik Elmora PRO or FIRANO  to your current ") +
                     params_.NewTitle + QStringLiteral(".") + QStringLiteral("\r\n") +
                     QStringLiteral("NOTE: All existing draw files and settings on the new Dravik will be ") +
                     QStringLiteral("overriden (copied over) from your old Dravik. ") +
                     QStringLiteral("Your old Dravik will remain as previously and fully functional."));

    lblOldDvk = new QLabel(QStringLiteral("Old ") + params_.OldTitle + QStringLiteral(" Folder: "), this);
    edElmPath = new QLineEdit(this);
    edElmPath->setObjectName(QStringLiteral("edElmPath"));
    btnOpen1 = new QToolButton(this);
    btnOpen1->setObjectName(QStringLiteral("btnOpen1"));
    lblNewDvk = new QLabel(QStringLiteral("New ") + params_.NewTitle + QStringLiteral(" Folder: "), this);
    edFirPath = new QLineEdit(this);
    edFirPath->setObjectName(QStringLiteral("edFirPath"));
    btnOpen2 = new QToolButton(this);
    btnOpen2->setObjectName(QStringLiteral("btnOpen2"));
    for (QToolButton* b : {btnOpen1, btnOpen2}) {
        b->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        b->setToolTip(QStringLiteral("Browse for Folder"));
    }
    lblOldDvk->setBuddy(edElmPath);
    lblNewDvk->setBuddy(edFirPath);

    auto* folderGrid = new QGridLayout;
    folderGrid->addWidget(lblOldDvk, 0, 0);
    folderGrid->addWidget(edElmPath, 0, 1);
    folderGrid->addWidget(btnOpen1, 0, 2);
    folderGrid->addWidget(lblNewDvk, 1, 0);
    folderGrid->addWidget(edFirPath, 1, 1);
    folderGrid->addWidget(btnOpen2, 1, 2);
    folderGrid->setColumnStretch(1, 1);

    // Builds one half of the splitter and sets the members through the reference parameters, so
    // the pointers are valid once the call returns. The 4-pixel margin lies on the edge facing the
    // splitter handle: the right edge of the left half, the left edge of the right half.
    auto makeSide = [this](QLabel*& caption, QLabel*& count, QListWidget*& list, const QString& text,
                           const char* name, bool left) {
        auto* side = new QWidget(this);
        auto* v = new QVBoxLayout(side);
        v->setContentsMargins(left ? 0 : 4, 0, left ? 4 : 0, 0);
        auto* head = new QHBoxLayout;
        caption = new QLabel(text, side);
        count = new QLabel(QStringLiteral("0 Files"), side);
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        head->addWidget(caption, 1);
        head->addWidget(count);
        list = new QListWidget(side);
        list->setObjectName(QString::fromLatin1(name));
        // Sorted rows need not follow the order in which items were added. Code that needs a
        // file's row must therefore read the order back from the list, as btnStartClick does.
        list->setSortingEnabled(true);
        list->setTextElideMode(Qt::ElideMiddle);
        v->addLayout(head);
        v->addWidget(list, 1);
        return side;
    };
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(makeSide(lblOldList, lbl1, ListBox1, QStringLiteral("Old Dravik Files and Settings:"), "ListBox1", true));
    splitter->addWidget(makeSide(lblNewList, lbl2, ListBox2, QStringLiteral("New Dravik Files and Settings:"), "ListBox2", false));
    splitter->setChildrenCollapsible(false);

    lblStatus = new QLabel(this);
    progress = new QProgressBar(this);
    progress->setVisible(false);
    btnStart = new QPushButton(QStringLiteral("Start Migration"), this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setEnabled(false);
    BitBtn1 = new QPushButton(QStringLiteral("Close"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(progress, 1);
    buttons->addWidget(btnStart);
    buttons->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addLayout(folderGrid);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // The texts are set before textChanged is connected, so the first check does not run with one
    // edit still empty. The edPathChange call at the end judges both folders together.
    edElmPath->setText(shown(folders.oldFolder));
    edFirPath->setText(shown(folders.newFolder));
    connect(edElmPath, &QLineEdit::textChanged, this, &TForm1::edPathChange);
    connect(edFirPath, &QLineEdit::textChanged, this, &TForm1::edPathChange);
    connect(btnOpen1, &QToolButton::clicked, this, &TForm1::btnOpen1Click);
    connect(btnOpen2, &QToolButton::clicked, this, &TForm1::btnOpen2Click);
    connect(btnStart, &QPushButton::clicked, this, &TForm1::btnStartClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    resize(720, 520);
    edPathChange();
}

// Defined here because the header only declares MigrationJob, and destroying the unique_ptr needs
// the complete type.
TForm1::~TForm1() = default;

// Qt sends a show event again whenever a hidden window reappears. The flag limits the initial
// listing to the first one, so later events do not scan the folders again.
void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        FormShow();
    }
}

// The Close button is disabled during a migration, but the window frame can still ask to close, so
// the refusal has to sit here.
void TForm1::closeEvent(QCloseEvent* event)
{
    // A migration runs to its end: stopping halfway would leave the new installation half old, half new.
    if (running_)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void TForm1::FormShow()
{
    fillList(ListBox1, lbl1, edElmPath->text(), QString::fromLatin1(OldExtensions));
    fillList(ListBox2, lbl2, edFirPath->text(), QString::fromLatin1(NewExtensions));
}

// Replaces the list's content with the matching files of the folder. An empty path or the
// SelectOldFolderText placeholder is not scanned: the list stays empty and the label reads "0
// Files".
void TForm1::fillList(QListWidget* list, QLabel* count, const QString& folder, const QString& extensions)
{
    list->clear();
    const QString path = folder.trimmed();
    if (!path.isEmpty() && path != QString::fromLatin1(SelectOldFolderText)) {
        const QStringList files = ListFilesByExt(WithTrailingSlash(path), extensions);
        for (const QString& f : files)
            list->addItem(shown(f));
    }
    count->setText(QStringLiteral("%1 Files").arg(list->count()));
}

// Decides whether a start is possible, and runs after edits, after browsing and from setBusy. An
// empty refusal means the folders are acceptable; any other text disables the button and appears
// both as its tooltip and in the status label.
void TForm1::edPathChange()
{
    const QString oldFolder = edElmPath->text().trimmed();
    QString refusal = StartRefusal(oldFolder, edFirPath->text().trimmed());
    // The placeholder is no real path, so its own hint replaces whatever StartRefusal said about
    // it.
    if (oldFolder == QString::fromLatin1(SelectOldFolderText))
        refusal = QStringLiteral("Choose the folder of the old Dravik with the button beside it.");
    btnStart->setEnabled(refusal.isEmpty() && !running_);
    btnStart->setToolTip(refusal);
    lblStatus->setText(refusal);
}

// Serves both browse buttons. If the edit does not name an existing folder, the dialog opens at
// the program's own folder. An empty answer, or one that is not a folder, leaves edit and list as
// they were.
void TForm1::browse(QLineEdit* edit, QListWidget* list, QLabel* count, const QString& extensions)
{
    QString start = edit->text().trimmed();
    if (start.isEmpty() || !QFileInfo(ToInternalPath(start)).isDir())
        start = QCoreApplication::applicationDirPath();
    const QString chosen = Prompt().existingFolder(QStringLiteral("Browse for Folder"), ToInternalPath(start));
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return;
    edit->setText(shown(WithTrailingSlash(chosen)));
    // A browsed folder is listed at once, whereas typing in the edit only reruns the check.
    fillList(list, count, edit->text(), extensions);
    // The same folder chosen again changes no text, but what it holds may have changed since it was judged.
    edPathChange();
}

void TForm1::btnOpen1Click() { browse(edElmPath, ListBox1, lbl1, QString::fromLatin1(OldExtensions)); }

void TForm1::btnOpen2Click() { browse(edFirPath, ListBox2, lbl2, QString::fromLatin1(NewExtensions)); }

// running_ must change first, because edPathChange at the end reads it: when busy, the start
// button stays off even for good folders, and afterwards the folders are judged afresh. The
// progress bar and the status label share one row, so one is hidden while the other shows.
void TForm1::setBusy(bool busy)
{
    running_ = busy;
    for (QWidget* w : std::initializer_list<QWidget*>{edElmPath, edFirPath, btnOpen1, btnOpen2, BitBtn1})
        w->setEnabled(!busy);
    progress->setVisible(busy);
    lblStatus->setVisible(!busy);
    edPathChange();
}

void TForm1::btnStartClick()
{
    // This method is public, so the disabled button alone does not prevent a second call, which
    // would replace job_ in the middle of a migration.
    if (running_)
        return;
    const QString oldFolder = WithTrailingSlash(ToInternalPath(edElmPath->text().trimmed()));
    const QString newFolder = WithTrailingSlash(ToInternalPath(edFirPath->text().trimmed()));
    // The folders may have changed on disk since the last edit, so the check is repeated on the
    // converted paths that the job will receive.
    const QString refusal = StartRefusal(oldFolder, newFolder);
    if (!refusal.isEmpty()) {
        Prompt().message(MsgKind::Warning, windowTitle(), refusal);
        edPathChange();
        return;
    }
    if (MainProgramRunning(newFolder)) {
        Prompt().message(MsgKind::Warning, windowTitle(),
                         QStringLiteral("Please close ") + params_.NewTitle +
                             QStringLiteral(" first: when it closes it writes its settings over the migrated ones."));
        return;
    }
    const QString question = QStringLiteral("You are about to migrate files and settings from ") + params_.OldTitle +
                             QStringLiteral(" to ") + params_.NewTitle + QStringLiteral("! ") +
                             QStringLiteral("\r\n") + QStringLiteral("Note: Your existing ") + params_.NewTitle +
                             QStringLiteral(" settings and draw files will be replaced by ") + params_.OldTitle +
                             QStringLiteral("!") + QStringLiteral("\r\n") + QStringLiteral("Proceed?");
    if (Prompt().ask(MsgKind::Confirmation, windowTitle(), question, mbYesNo, mbNo) != mbYes)
        return;

    // What is migrated is what the old folder holds now, not what it held when it was listed.
    fillList(ListBox1, lbl1, oldFolder, QString::fromLatin1(OldExtensions));
    // The paths are read from the sorted rows, so index i in files is also row i in ListBox1. The
    // progress handler relies on this when it selects the current file's row.
    QStringList files;
    for (int i = 0; i < ListBox1->count(); ++i)
        files << ToInternalPath(ListBox1->item(i)->text());

    // The window is locked before the job starts, so running_ is already set when the first signal
    // arrives.
    setBusy(true);
    // The range has one step more than there are files: with 12 files it ends at 13, so a count of
    // 12 does not yet fill the bar.
    progress->setRange(0, int(files.size()) + 1);
    progress->setValue(0);
    ListBox2->clear();
    // The files are copied and converted on the job's worker; the window shows the file in hand meanwhile.
    job_ = std::make_unique<MigrationJob>(oldFolder, newFolder, files,
                                          EditionSettingsPath(QString::fromLatin1(OldEditionName)),
                                          RegSettings().fileName());
    // Both signals are connected before startJob so that none is missed. With the window as
    // context object, the handlers run in its thread even when the worker emits the signal. A
    // negative currentFile leaves the selected row unchanged.
    connect(job_.get(), &LongJob::progress, this, [this](qint64 done) {
        if (job_->currentFile() >= 0)
            ListBox1->setCurrentRow(job_->currentFile());
        progress->setValue(int(done));
    });
    // newFolder is captured by value because this handler runs after btnStartClick has returned.
    connect(job_.get(), &LongJob::ended, this, [this, newFolder] { migrationEnded(newFolder); });
    job_->startJob();
}

// The finished job stays in job_, so its result can still be read here and through migration()
// until the next start replaces it.
void TForm1::migrationEnded(const QString& newFolder)
{
    fillList(ListBox2, lbl2, newFolder, QString::fromLatin1(NewExtensions));
    // Clearing the busy state before the message means that a close request arriving while it is
    // open is no longer ignored.
    setBusy(false);
    const bool clean = job_->result().failures.isEmpty();
    Prompt().message(clean ? MsgKind::Information : MsgKind::Warning, windowTitle(), job_->FinalMessage());
}

}   // namespace uMain
