/*
 * Answers the program's dialogs from a queue of steps that a test fills in beforehand. The expect
 * functions append to steps_, and each dialog override hands its kind and text to take(), which
 * compares them with the front step and pops it only on a match. A mismatch or an empty queue
 * becomes a gtest failure, and the override then returns a fallback so that the test runs on.
 * Prompt and launcher each keep what was installed before them and put it back when destroyed, so
 * nested ones must go in reverse order of creation.
 */
#include "ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {
const char* kindName(ScriptedPrompt::Kind k)
{
    switch (k) {
    case ScriptedPrompt::Kind::Ask: return "question";
    case ScriptedPrompt::Kind::Input: return "input box";
    case ScriptedPrompt::Kind::Choose: return "pick list";
    case ScriptedPrompt::Kind::OpenFile: return "open-file dialog";
    case ScriptedPrompt::Kind::OpenFiles: return "open-files dialog";
    case ScriptedPrompt::Kind::SaveFile: return "save-file dialog";
    case ScriptedPrompt::Kind::Folder: return "folder dialog";
    }
    return "?";
}
}

ScriptedPrompt::ScriptedPrompt() { previous_ = SetPrompt(this); }

ScriptedPrompt::~ScriptedPrompt()
{
    SetPrompt(previous_);
    // A step that take() refused is still queued, so one mismatch is reported there and again
    // here, along with the steps behind it.
    for (const Step& s : steps_)
        ADD_FAILURE() << "scripted " << kindName(s.kind) << " was never asked: \"" << s.textContains.toStdString()
                      << "\"";
}

ScriptedPrompt& ScriptedPrompt::expectAsk(const QString& t, MsgButton answer)
{
    Step s;
    s.kind = Kind::Ask;
    s.textContains = t;
    s.button = answer;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectInput(const QString& t, const QString& answer, bool accept)
{
    Step s;
    s.kind = Kind::Input;
    s.textContains = t;
    s.answer = answer;
    s.accept = accept;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectChoose(const QString& t, int index)
{
    Step s;
    s.kind = Kind::Choose;
    s.textContains = t;
    s.index = index;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectOpenFile(const QString& answer)
{
    Step s;
    s.kind = Kind::OpenFile;
    // textContains stays empty, so a dialog of this kind matches whatever its caption.
    s.answer = answer;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectOpenFiles(const QStringList& answers, const QString& captionContains)
{
    Step s;
    s.kind = Kind::OpenFiles;
    s.textContains = captionContains;
    s.answers = answers;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectSaveFile(const QString& answer)
{
    Step s;
    s.kind = Kind::SaveFile;
    s.answer = answer;
    steps_.push_back(s);
    return *this;
}

ScriptedPrompt& ScriptedPrompt::expectFolder(const QString& answer)
{
    Step s;
    s.kind = Kind::Folder;
    s.answer = answer;
    steps_.push_back(s);
    return *this;
}

QStringList ScriptedPrompt::messageTexts() const
{
    QStringList out;
    for (const auto& m : messages_)
        out << m.text;
    return out;
}

// Steps dropped here are not reported by the destructor. The prompt stays installed.
void ScriptedPrompt::clear()
{
    steps_.clear();
    messages_.clear();
    asked_.clear();
    beeps_ = 0;
}

bool ScriptedPrompt::take(Kind kind, const QString& text, Step& step)
{
    // Logged before the checks, so askedTexts() also holds the questions that fail.
    asked_ << text;
    if (steps_.empty()) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << ": \"" << text.toStdString() << "\"";
        return false;
    }
    // Copied out even when the match below fails; callers may use the step only after true.
    step = steps_.front();
    if (step.kind != kind || (!step.textContains.isEmpty() && !text.contains(step.textContains))) {
        ADD_FAILURE() << "expected " << kindName(step.kind) << " containing \"" << step.textContains.toStdString()
                      << "\", got " << kindName(kind) << ": \"" << text.toStdString() << "\"";
        return false;
    }
    steps_.pop_front();
    return true;
}

MsgButton ScriptedPrompt::ask(MsgKind kind, const QString& caption, const QString& text, MsgButtons buttons,
                              MsgButton)
{
    // An exact comparison: OK together with another button still needs a scripted step.
    if (buttons == mbOK || buttons == mbNone) {
        message(kind, caption, text);
        return mbOK;
    }
    Step s;
    // Caption and text are joined, so a step may match words from either. On failure the first
    // button offered of Cancel, No and OK is the answer: a Yes/No box gives mbNo.
    if (!take(Kind::Ask, caption + '\n' + text, s))
        return (buttons & mbCancel) ? mbCancel : ((buttons & mbNo) ? mbNo : mbOK);
    // Only the test fails here; the scripted button is returned all the same.
    if (!(buttons & s.button))
        ADD_FAILURE() << "scripted answer is not one of the buttons offered for: \"" << text.toStdString() << "\"";
    return s.button;
}

void ScriptedPrompt::message(MsgKind kind, const QString& caption, const QString& text)
{
    messages_.push_back({kind, caption, text});
}

bool ScriptedPrompt::inputQuery(const QString& caption, const QString& label, QString& value)
{
    Step s;
    // A step with accept false is used up too, and the caller's value stays as it was.
    if (!take(Kind::Input, caption + '\n' + label, s) || !s.accept)
        return false;
    value = s.answer;
    return true;
}

int ScriptedPrompt::chooseItem(const QString& caption, const QString& label, const QStringList&, int)
{
    Step s;
    // -1 stands for no choice, both after a failed match and from a step scripted with it.
    return take(Kind::Choose, caption + '\n' + label, s) ? s.index : -1;
}

QString ScriptedPrompt::openFileName(const FileDialogRequest& r)
{
    Step s;
    return take(Kind::OpenFile, r.caption, s) ? s.answer : QString();
}

QStringList ScriptedPrompt::openFileNames(const FileDialogRequest& r)
{
    Step s;
    return take(Kind::OpenFiles, r.caption, s) ? s.answers : QStringList();
}

QString ScriptedPrompt::saveFileName(const FileDialogRequest& r)
{
    Step s;
    return take(Kind::SaveFile, r.caption, s) ? s.answer : QString();
}

QString ScriptedPrompt::existingFolder(const QString& caption, const QString&)
{
    Step s;
    return take(Kind::Folder, caption, s) ? s.answer : QString();
}

RecordingLauncher::RecordingLauncher() { previous_ = SetLauncher(this); }
RecordingLauncher::~RecordingLauncher() { SetLauncher(previous_); }
