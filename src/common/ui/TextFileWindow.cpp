#include "common/ui/TextFileWindow.h"

#include "common/platform/Launcher.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TTextFileWindow::TTextFileWindow(const QString& title, const QString& path, const QString& text, QWidget* parent)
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
    where_->setText(path.isEmpty() ? QStringLiteral("The text could not be saved to a file.")
                                   : QStringLiteral("Saved as ") + QDir::toNativeSeparators(path));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addWidget(where_);
    layout->addWidget(buttons);
    resize(640, 420);
}

TTextFileWindow* OpenOrShowTextFile(const QString& title, const QString& path, const QString& text,
                                    QWidget* parent)
{
    if (!path.isEmpty() && TheLauncher().openDocument(path))
        return nullptr;
    auto* window = new TTextFileWindow(title, path, text, parent);
    window->show();
    return window;
}
