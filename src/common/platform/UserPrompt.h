#pragma once
#include <QString>
#include <QStringList>

// Every message box, question, input box, beep and file or folder dialog of the program goes through this
// one interface, on the GUI thread only. The program installs the Qt dialogs; tests install a scripted one.
enum class MsgKind { Information, Warning, Error, Confirmation, Plain };

// Buttons and answers; the values combine as flags for the buttons offered.
enum MsgButton : int {
    mbNone = 0,
    mbOK = 1 << 0,
    mbCancel = 1 << 1,
    mbYes = 1 << 2,
    mbNo = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbYesToAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbAll = 1 << 9,
};
using MsgButtons = int;
constexpr MsgButtons mbYesNo = mbYes | mbNo;
constexpr MsgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr MsgButtons mbOKCancel = mbOK | mbCancel;

struct FileDialogRequest {
    QString caption;
    QString folder;       // initial folder
    QString fileName;     // proposed file name
    QString filter;       // Qt filter text, e.g. "Draw files (*.cds);;All files (*)"
    QString defaultSuffix;
    // The dialog's own "replace?" question; off where the caller writes another name than the one chosen and
    // asks about that one itself.
    bool confirmOverwrite = true;
};

class UserPrompt {
public:
    virtual ~UserPrompt() = default;

    // A question or message with a caption; returns the button chosen (one of `buttons`), mbCancel or mbNo when
    // the box is dismissed. A message with only mbOK returns mbOK.
    virtual MsgButton ask(MsgKind kind, const QString& caption, const QString& text, MsgButtons buttons,
                          MsgButton defaultButton) = 0;

    // A box with only an OK button.
    virtual void message(MsgKind kind, const QString& caption, const QString& text) = 0;

    // Input box: false when cancelled; `value` holds the default on entry and the answer on return.
    virtual bool inputQuery(const QString& caption, const QString& label, QString& value) = 0;

    // A choice among items (the system's list pickers); -1 when cancelled.
    virtual int chooseItem(const QString& caption, const QString& label, const QStringList& items, int current) = 0;

    virtual QString openFileName(const FileDialogRequest& request) = 0;   // empty when cancelled
    // A dialog that allows a multiple selection; empty when cancelled. Prompts without one of their own ask for a
    // single file.
    virtual QStringList openFileNames(const FileDialogRequest& request);
    virtual QString saveFileName(const FileDialogRequest& request) = 0;   // empty when cancelled
    virtual QString existingFolder(const QString& caption, const QString& folder) = 0;

    virtual void beep() = 0;
};

// The installed prompt; before any is installed, a quiet one that answers every question with its
// "cancel" choice and writes messages to stderr.
UserPrompt& Prompt();
// Installs a prompt (not owned) and returns the previous one; nullptr restores the quiet one.
UserPrompt* SetPrompt(UserPrompt* prompt);
// A prompt for the calling thread alone, before the installed one (a job's worker asks through its job); returns
// the previous one; nullptr removes it.
UserPrompt* SetThreadPrompt(UserPrompt* prompt);

// Short forms of the common boxes.
void ShowMessage(const QString& text);   // plain box with the application title
void ShowError(const QString& text);     // error box, caption "Error"
bool AskYesNo(const QString& caption, const QString& text, MsgKind kind = MsgKind::Confirmation);
void Beep();
