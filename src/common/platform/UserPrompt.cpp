/*
 * Decides which UserPrompt answers a call: the calling thread's own, else the installed one, else
 * a quiet one that opens no box. The short forms look it up on each call, so a newly installed
 * prompt serves the next box. Both setters hand back the previous pointer for the caller to
 * restore; a prompt must outlive its installation.
 */
#include "common/platform/UserPrompt.h"

#include <QTextStream>
#include <cstdio>

namespace {
class QuietPrompt final : public UserPrompt {
public:
    MsgButton ask(MsgKind, const QString& caption, const QString& text, MsgButtons buttons, MsgButton) override
    {
        log(caption, text);
        // The most cautious button offered wins: mbYesNoCancel gives mbCancel and mbYesNo gives
        // mbNo, so unattended code never gets a yes.
        if (buttons & mbCancel) return mbCancel;
        if (buttons & mbNo) return mbNo;
        if (buttons & mbAbort) return mbAbort;
        return mbOK;
    }
    void message(MsgKind, const QString& caption, const QString& text) override { log(caption, text); }
    bool inputQuery(const QString&, const QString&, QString&) override { return false; }
    int chooseItem(const QString&, const QString&, const QStringList&, int) override { return -1; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    void beep() override {}

private:
    static void log(const QString& caption, const QString& text)
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

QuietPrompt quiet;
UserPrompt* installed = nullptr;
// One pointer per thread: setting it in a worker leaves the other threads' prompts alone.
thread_local UserPrompt* threadPrompt = nullptr;
}

QStringList UserPrompt::openFileNames(const FileDialogRequest& request)
{
    const QString one = openFileName(request);
    return one.isEmpty() ? QStringList() : QStringList{one};
}

UserPrompt& Prompt()
{
    if (threadPrompt)
        return *threadPrompt;
    return installed ? *installed : quiet;
}

UserPrompt* SetPrompt(UserPrompt* prompt)
{
    UserPrompt* previous = installed;
    installed = prompt;
    return previous;
}

UserPrompt* SetThreadPrompt(UserPrompt* prompt)
{
    UserPrompt* previous = threadPrompt;
    threadPrompt = prompt;
    return previous;
}

void ShowMessage(const QString& text) { Prompt().message(MsgKind::Plain, QStringLiteral("Dravik Ternis"), text); }
void ShowError(const QString& text) { Prompt().message(MsgKind::Error, QStringLiteral("Error"), text); }

bool AskYesNo(const QString& caption, const QString& text, MsgKind kind)
{
    // Anything but mbYes counts as no, including a dismissed box.
    return Prompt().ask(kind, caption, text, mbYesNo, mbYes) == mbYes;
}

void Beep() { Prompt().beep(); }
