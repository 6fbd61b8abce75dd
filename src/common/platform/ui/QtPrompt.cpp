#include "common/platform/ui/QtPrompt.h"

#include "common/platform/ui/WindowTitleFit.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <utility>
#include <vector>

namespace {
QWidget* parentWindow() { return QApplication::activeWindow(); }

// Each answer has a button of its own. Qt has no "All" button (its YesAll is another name for YesToAll), so
// "All" is a button of ours: a caller that offers All gets All back, never "Yes to All".
struct ButtonMap {
    MsgButton ours;
    QMessageBox::StandardButton qt;   // NoButton: a button of ours
};
constexpr ButtonMap kButtons[] = {
    {mbOK, QMessageBox::Ok},         {mbCancel, QMessageBox::Cancel}, {mbYes, QMessageBox::Yes},
    {mbNo, QMessageBox::No},         {mbAbort, QMessageBox::Abort},   {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore}, {mbYesToAll, QMessageBox::YesToAll}, {mbNoToAll, QMessageBox::NoToAll},
    {mbAll, QMessageBox::NoButton},
};

// A message box fixes its own size from its layout's minimum and a title width of its own estimate, too narrow
// for a short text under a longer title: a row as wide as the title bar needs (as far as the screen goes) makes
// its layout, and so the box, wide enough to show the whole title.
void showTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    int width = TitleBarWidth(box.windowTitle());
    if (const QScreen* screen = box.screen())
        width = std::min(width, screen->availableGeometry().width());
    const QMargins margins = grid->contentsMargins();
    width -= margins.left() + margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

QMessageBox::Icon iconOf(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Confirmation: return QMessageBox::Question;
    case MsgKind::Plain: break;
    }
    return QMessageBox::NoIcon;
}
}

MsgButton QtPrompt::ask(MsgKind kind, const QString& caption, const QString& text, MsgButtons buttons,
                        MsgButton defaultButton)
{
    QMessageBox box(iconOf(kind), caption, text, QMessageBox::NoButton, parentWindow());
    std::vector<std::pair<QAbstractButton*, MsgButton>> shown;
    for (const auto& b : kButtons) {
        if (!(buttons & b.ours))
            continue;
        QPushButton* button = b.qt != QMessageBox::NoButton
                                  ? box.addButton(b.qt)
                                  : box.addButton(QStringLiteral("&All"), QMessageBox::YesRole);
        shown.emplace_back(button, b.ours);
        if (b.ours == defaultButton)
            box.setDefaultButton(button);
    }
    if (shown.empty())
        shown.emplace_back(box.addButton(QMessageBox::Ok), mbOK);
    // Escape and the window's close button give the box's "cancel" answer, whatever else it offers.
    const MsgButton dismissed = (buttons & mbCancel) ? mbCancel : ((buttons & mbNo) ? mbNo : mbNone);
    for (const auto& [button, answer] : shown)
        if (answer == dismissed)
            box.setEscapeButton(button);
    showTitleWhole(box);
    box.exec();
    for (const auto& [button, answer] : shown)
        if (button == box.clickedButton())
            return answer;
    return dismissed != mbNone ? dismissed : mbOK;
}

void QtPrompt::message(MsgKind kind, const QString& caption, const QString& text)
{
    QMessageBox box(iconOf(kind), caption, text, QMessageBox::Ok, parentWindow());
    showTitleWhole(box);
    box.exec();
}

bool QtPrompt::inputQuery(const QString& caption, const QString& label, QString& value)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parentWindow(), caption, label, QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

int QtPrompt::chooseItem(const QString& caption, const QString& label, const QStringList& items, int current)
{
    bool ok = false;
    const QString answer = QInputDialog::getItem(parentWindow(), caption, label, items, qMax(0, current), false, &ok);
    return ok ? items.indexOf(answer) : -1;
}

namespace {
// Qt's file dialog puts a size grip in its corner, over a corner of its lower button, where it takes that button's
// clicks; the window's frame resizes the dialog all the same.
QStringList chosen(QFileDialog& dialog)
{
    dialog.setSizeGripEnabled(false);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// Opens in the request's folder, with its file selected when it names one.
QStringList chosenToOpen(const FileDialogRequest& r, QFileDialog::FileMode mode)
{
    QString start = r.folder;
    if (!r.fileName.isEmpty())
        start = QFileInfo(r.folder, r.fileName).filePath();
    QFileDialog dialog(parentWindow(), r.caption, start, r.filter);
    dialog.setFileMode(mode);
    return chosen(dialog);
}
}

QString QtPrompt::openFileName(const FileDialogRequest& r)
{
    return chosenToOpen(r, QFileDialog::ExistingFile).value(0);
}

QStringList QtPrompt::openFileNames(const FileDialogRequest& r)
{
    return chosenToOpen(r, QFileDialog::ExistingFiles);
}

namespace {
// The extension every mask of a name filter ends in ("Text (*.txt)": "txt"); empty when the masks name several,
// none, or one with a wildcard.
QString FilterExtension(const QString& nameFilter)
{
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = nameFilter.lastIndexOf(QLatin1Char(')'));
    const QString masks = open >= 0 && close > open ? nameFilter.mid(open + 1, close - open - 1) : nameFilter;
    QString extension;
    for (const QString& mask : masks.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype dot = mask.lastIndexOf(QLatin1Char('.'));
        const QString ext = dot >= 0 ? mask.mid(dot + 1) : QString();
        const bool wild =
            ext.contains(QLatin1Char('*')) || ext.contains(QLatin1Char('?')) || ext.contains(QLatin1Char('['));
        if (ext.isEmpty() || wild || (!extension.isEmpty() && ext.compare(extension, Qt::CaseInsensitive) != 0))
            return {};
        extension = ext;
    }
    return extension;
}
}

QString QtPrompt::saveFileName(const FileDialogRequest& r)
{
    QFileDialog dialog(parentWindow(), r.caption, r.folder, r.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension takes the one of the file type chosen, else the request's.
    const auto followFilter = [&dialog, &r](const QString& nameFilter) {
        const QString extension = FilterExtension(nameFilter);
        dialog.setDefaultSuffix(extension.isEmpty() ? r.defaultSuffix : extension);
    };
    followFilter(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (!r.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!r.fileName.isEmpty())
        dialog.selectFile(r.fileName);
    return chosen(dialog).value(0);
}

QString QtPrompt::existingFolder(const QString& caption, const QString& folder)
{
    QFileDialog dialog(parentWindow(), caption, folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosen(dialog).value(0);
}

void QtPrompt::beep() { QApplication::beep(); }

bool QtLauncher::openDocument(const QString& fileOrUrl)
{
    const QString t = fileOrUrl.trimmed();
    if (t.isEmpty())
        return false;
    const QUrl url = QFileInfo::exists(t) ? QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath())
                                          : QUrl::fromUserInput(t);
    return QDesktopServices::openUrl(url);
}

bool QtLauncher::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

void QtLauncher::openWrittenFile(const QString& path, const std::function<void()>& notOpened)
{
    // Qt starts xdg-open and counts that as opened; xdg-open finds no program for the file only later, and
    // says so by its exit code. It may also wait for the program it starts, so its answer is awaited, not
    // waited for.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !QCoreApplication::instance()) {
        Launcher::openWrittenFile(path, notOpened);
        return;
    }
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, notOpened](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((exitCode != 0 || status != QProcess::NormalExit) && notOpened)
                             notOpened();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, notOpened](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;   // the others end in finished
        process->deleteLater();
        if (notOpened)
            notOpened();
    });
    process->start(opener, {QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()});
}
