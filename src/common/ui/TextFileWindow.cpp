/*
 * Hands a written file to the launcher and falls back to a read-only window when the launcher
 * calls back. One overload carries the text along; the other reads the file only inside the
 * callback, and then only its first part. Both end in showWindow(), which picks an owner that
 * leaves the window usable. The window then belongs to nobody in particular and goes when it is
 * closed.
 */
#include "common/ui/TextFileWindow.h"

#include "common/platform/Launcher.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// A report of a million lines is not read into a window whole.
constexpr qint64 ShownBytes = qint64(1) << 20;

// The file's text, or its beginning up to a line end when it is longer; `cut` tells which.
QString beginningOf(const QString& path, bool& cut)
{
    QFile file(path);
    cut = false;
    // A file that cannot be opened gives an empty text with `cut` false.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The one byte beyond the limit tells a longer file from one that is exactly ShownBytes long,
    // which is shown whole.
    QByteArray bytes = file.read(ShownBytes + 1);
    if (bytes.size() > ShownBytes) {
        cut = true;
        // Cutting after a line end also keeps a UTF-8 character from being split. With a limit of
        // 10 and the last line end at index 7, 8 bytes stay.
        bytes.truncate(bytes.lastIndexOf('\n', ShownBytes - 1) + 1);
    }
    return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void showWindow(const QString& title, const QString& path, const QString& text, QWidget* parent, bool cut)
{
    // Under a modal window (the multi-system window runs as one) a window outside it would take no click.
    QWidget* modal = QApplication::activeModalWidget();
    // A parent that is the modal window or lies inside it is kept; otherwise the modal window
    // takes its place.
    if (modal && (!parent || (parent != modal && !modal->isAncestorOf(parent))))
        parent = modal;
    (new TTextFileWindow(title, path, text, parent, cut))->show();
}
}   // namespace

TTextFileWindow::TTextFileWindow(const QString& title, const QString& path, const QString& text, QWidget* parent,
                                 bool cut)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TextFileWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("TextView"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setPlainText(text);
    where_ = new QLabel(this);
    where_->setObjectName(QStringLiteral("WhereLabel"));
    where_->setWordWrap(true);
    where_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QString where = path.isEmpty() ? QStringLiteral("The text could not be saved to a file.")
                                   : QStringLiteral("Saved as ") + QDir::toNativeSeparators(path);
    if (cut)
        where += QStringLiteral("\nShown here: its beginning.");
    where_->setText(where);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(where_);
    layout->addWidget(buttons);
    resize(640, 420);
}

void OpenOrShowTextFile(const QString& title, const QString& path, const QString& text, QWidget* parent)
{
    if (path.isEmpty()) {
        showWindow(title, path, text, parent, false);
        return;
    }
    // The launcher may call back after the parent is gone; the guarded pointer is then null and
    // the window opens without that owner.
    const QPointer<QWidget> owner(parent);
    TheLauncher().openWrittenFile(path, [=] { showWindow(title, path, text, owner, false); });
}

void OpenOrShowTextFile(const QString& title, const QString& path, QWidget* parent)
{
    const QPointer<QWidget> owner(parent);
    // The lambda holds copies, as it may run after this function has returned.
    TheLauncher().openWrittenFile(path, [=] {
        bool cut = false;
        const QString text = beginningOf(path, cut);
        showWindow(title, path, text, owner, cut);
    });
}
