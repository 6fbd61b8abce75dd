#pragma once
// What every fuzz target shares: a scratch folder (in memory when /dev/shm is there), a prompt that stays
// silent, and writing whole files quickly.
#include "common/platform/UserPrompt.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace fuzz {

// A finding: libFuzzer keeps the input that got here.
[[noreturn]] inline void finding(const char* what)
{
    fprintf(stderr, "finding: %s\n", what);
    abort();
}

// Answers every question with one button (Cancel unless told otherwise); shows, asks for and opens nothing.
class SilentPrompt final : public UserPrompt {
public:
    explicit SilentPrompt(MsgButton answer = mbCancel) : answer_(answer) {}
    MsgButton ask(MsgKind, const QString&, const QString&, MsgButtons, MsgButton) override { return answer_; }
    void message(MsgKind, const QString&, const QString&) override {}
    bool inputQuery(const QString&, const QString&, QString&) override { return false; }
    int chooseItem(const QString&, const QString&, const QStringList&, int) override { return -1; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
    void beep() override {}

private:
    MsgButton answer_;
};

// The scratch folder of this process, with a trailing "/"; also the program folder (DRAVIK_HOME).
// Removed when the run ends, so that runs leave nothing behind in memory.
inline const QString& folder()
{
    struct Scratch {
        QString path;
        ~Scratch() { QDir(path).removeRecursively(); }
    };
    static const Scratch scratch{[] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        const QString dir = base + QStringLiteral("/dravik-fuzz-%1/").arg(qint64(::getpid()));
        QDir().mkpath(dir);
        qputenv("DRAVIK_HOME", dir.toLocal8Bit());
        static SilentPrompt prompt;
        SetPrompt(&prompt);
        return dir;
    }()};
    return scratch.path;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        finding("cannot write the scratch file");
    f.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Seeds are written into the folder named by DRAVIK_FUZZ_SEEDS when it is set (the run script sets it to each
// target's corpus), so the corpus starts from real files without binary files in the repository.
inline QString seedFolder()
{
    const QByteArray dir = qgetenv("DRAVIK_FUZZ_SEEDS");
    if (dir.isEmpty())
        return {};
    QDir().mkpath(QString::fromLocal8Bit(dir));
    return QString::fromLocal8Bit(dir) + QLatin1Char('/');
}

}   // namespace fuzz
