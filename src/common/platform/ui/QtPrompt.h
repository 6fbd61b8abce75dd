#pragma once
#include "common/platform/Launcher.h"
#include "common/platform/UserPrompt.h"

class QWidget;

// The prompt of the running program: Qt's standard dialogs, parented to the active window.
class QtPrompt final : public UserPrompt {
public:
    MsgButton ask(MsgKind kind, const QString& caption, const QString& text, MsgButtons buttons,
                  MsgButton defaultButton) override;
    void message(MsgKind kind, const QString& caption, const QString& text) override;
    bool inputQuery(const QString& caption, const QString& label, QString& value) override;
    int chooseItem(const QString& caption, const QString& label, const QStringList& items, int current) override;
    QString openFileName(const FileDialogRequest& request) override;
    QStringList openFileNames(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString existingFolder(const QString& caption, const QString& folder) override;
    void beep() override;
};

// Documents and pages through the desktop's handlers; programs detached with an argument list.
class QtLauncher final : public Launcher {
public:
    bool openDocument(const QString& fileOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    // Where the desktop's opener is xdg-open, its exit tells whether a program took the file.
    void openWrittenFile(const QString& path, const std::function<void()>& notOpened) override;
};
