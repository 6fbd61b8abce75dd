#pragma once
#include "common/platform/Launcher.h"
#include "common/platform/UserPrompt.h"

#include <QStringList>
#include <deque>
#include <functional>

// The prompt of the tests. Every question (a box with more than an OK button, an input box, a pick list, a
// file or folder dialog) must have been scripted, in order; an unexpected or mismatched question fails the
// current test and is answered with its "cancel" choice. Messages with only OK and beeps are recorded.
class ScriptedPrompt final : public UserPrompt {
public:
    enum class Kind { Ask, Input, Choose, OpenFile, OpenFiles, SaveFile, Folder };

    struct Step {
        Kind kind = Kind::Ask;
        QString textContains;   // must occur in the question's text (or caption); empty matches any
        MsgButton button = mbYes;   // Ask
        QString answer;             // Input / files / folder; empty answer to Input means cancel
        QStringList answers;        // a multiple selection; empty means cancel
        int index = -1;             // Choose
        bool accept = true;         // Input
    };

    ScriptedPrompt();   // installs itself
    ~ScriptedPrompt() override;   // restores the previous prompt; fails when scripted steps were not used

    ScriptedPrompt& expectAsk(const QString& textContains, MsgButton answer);
    ScriptedPrompt& expectInput(const QString& textContains, const QString& answer, bool accept = true);
    ScriptedPrompt& expectChoose(const QString& textContains, int index);
    ScriptedPrompt& expectOpenFile(const QString& answer);
    // A dialog that allows a multiple selection (its caption must contain `captionContains` when not empty).
    ScriptedPrompt& expectOpenFiles(const QStringList& answers, const QString& captionContains = QString());
    ScriptedPrompt& expectSaveFile(const QString& answer);
    ScriptedPrompt& expectFolder(const QString& answer);

    struct Message {
        MsgKind kind;
        QString caption;
        QString text;
    };
    const std::vector<Message>& messages() const { return messages_; }
    QStringList messageTexts() const;
    int beeps() const { return beeps_; }
    QStringList askedTexts() const { return asked_; }   // every question asked, in order
    bool allUsed() const { return steps_.empty(); }
    void clear();

    MsgButton ask(MsgKind kind, const QString& caption, const QString& text, MsgButtons buttons,
                  MsgButton defaultButton) override;
    void message(MsgKind kind, const QString& caption, const QString& text) override;
    bool inputQuery(const QString& caption, const QString& label, QString& value) override;
    int chooseItem(const QString& caption, const QString& label, const QStringList& items, int current) override;
    QString openFileName(const FileDialogRequest& request) override;
    QStringList openFileNames(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString existingFolder(const QString& caption, const QString& folder) override;
    void beep() override { ++beeps_; }

private:
    bool take(Kind kind, const QString& text, Step& step);

    std::deque<Step> steps_;
    std::vector<Message> messages_;
    QStringList asked_;
    int beeps_ = 0;
    UserPrompt* previous_ = nullptr;
};

// A launcher that records instead of starting anything.
class RecordingLauncher final : public Launcher {
public:
    RecordingLauncher();
    ~RecordingLauncher() override;
    bool openDocument(const QString& fileOrUrl) override
    {
        documents << fileOrUrl;
        return opens;
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        programs << program;
        programArguments << arguments;
        return true;
    }
    // False: a desktop with no program to open documents.
    bool opens = true;
    QStringList documents;
    QStringList programs;
    QList<QStringList> programArguments;

private:
    Launcher* previous_ = nullptr;
};
