/*
 * Replaces whole files: on Unix through a temporary neighbour that is flushed and renamed,
 * elsewhere through QSaveFile. A Writer goes through open(), any number of write() calls and
 * commit(), and WriteFile runs that sequence once. A step that fails on the way goes through
 * State::fail, which records the reason and drops the temporary file, so later writes return false
 * and errorString() still gives the first reason. The flush call and the serial number in
 * temporary names are shared by the writers of the process.
 */
#include "common/platform/AtomicFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <utility>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace atomicfile {
namespace {

#ifdef Q_OS_UNIX
int realSync(int fd) { return ::fsync(fd); }
std::atomic<SyncCall> syncCall{&realSync};
std::atomic<quint32> serial{0};

QString systemCause(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does but
// belongs to another user.
bool processRuns(qint64 pid)
{
    // kill() takes 0 and negative numbers as process groups, and a larger number would not survive
    // the cast to pid_t.
    if (pid <= 0 || pid > 0x7FFFFFFF)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// "<name>.~<pid>-<n>.tmp" in `folder` whose process is gone; of every name when `name` is empty.
void removeLeftovers(const QString& folder, const QString& name)
{
    const QString prefix = name + QStringLiteral(".~");
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString entry = it.fileName();
        if (!entry.endsWith(QLatin1String(".tmp")))
            continue;
        qsizetype from = prefix.size();
        if (name.isEmpty()) {
            // The last ".~" is taken because the file's own name may contain one; at position 0
            // there would be no file name before it.
            from = entry.lastIndexOf(prefix);
            if (from <= 0)
                continue;
            from += prefix.size();
        } else if (!entry.startsWith(prefix)) {
            continue;
        }
        // For the name "a.cds", the entry "a.cds.~123-4.tmp" has from = 7 and 16 characters, which
        // leaves the 5 of "123-4".
        const QString middle = entry.mid(from, entry.size() - from - 4);
        const int dash = int(middle.indexOf(QLatin1Char('-')));
        if (dash <= 0)
            continue;
        bool pidOk = false, serialOk = false;
        const qint64 pid = middle.left(dash).toLongLong(&pidOk);
        middle.mid(dash + 1).toUInt(&serialOk);
        // This process's own files are spared too: another Writer may be filling one at this
        // moment.
        if (pidOk && serialOk && pid != ::getpid() && !processRuns(pid))
            QFile::remove(it.filePath());
    }
}

bool writeAll(int fd, const char* p, size_t n)
{
    // write() may take fewer bytes than asked, so the rest is offered again; an interruption by a
    // signal is not an error.
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Flushing the file does not cover its directory entry; flushing the folder makes the rename
// itself last through a crash.
void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);   // the rename is done: the old file is gone whatever this says
        ::close(fd);
    }
}
#endif

}   // namespace

void RemoveLeftovers(const QString& folder)
{
#ifdef Q_OS_UNIX
    removeLeftovers(folder, QString());
#else
    Q_UNUSED(folder);   // QSaveFile removes its own
#endif
}

SyncCall SetSyncCall(SyncCall call)
{
#ifdef Q_OS_UNIX
    return syncCall.exchange(call ? call : &realSync);
#else
    Q_UNUSED(call);
    return nullptr;
#endif
}

// While `fd` is not negative the temporary file exists and belongs to this state, which must close
// and unlink it. discard() resets `fd`, so a second call, such as the destructor's after a
// failure, does nothing.
struct Writer::State {
    QString path;
    QString failedStep;   // "create", "write" or "save" once a step failed
    QString cause;
#ifdef Q_OS_UNIX
    QString folder;
    QByteArray target;
    QByteArray temp;
    int fd = -1;
    qint64 written = 0;
    qint64 sentToDisk = 0;   // the bytes before this are on their way to the disk
#else
    std::unique_ptr<QSaveFile> file;
#endif

    bool fail(const char* step, const QString& why)
    {
        failedStep = QLatin1String(step);
        cause = why;
        discard();
        return false;
    }

    void discard()
    {
#ifdef Q_OS_UNIX
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
            ::unlink(temp.constData());
        }
#else
        if (file) {
            file->cancelWriting();
            file.reset();
        }
#endif
    }
};

Writer::Writer(const QString& path) : d_(std::make_unique<State>()) { d_->path = path; }

Writer::~Writer() { cancel(); }

QString Writer::path() const { return d_->path; }

QString Writer::cause() const { return d_->cause; }

QString Writer::errorString() const
{
    if (d_->failedStep.isEmpty())
        return QString();
    // One arg() call with all three texts fills the places in a single pass, so a "%2" inside a
    // path is not taken for a place.
    return QStringLiteral("Cannot %1 the file %2: %3").arg(d_->failedStep, d_->path, d_->cause);
}

void Writer::cancel() { d_->discard(); }

bool Writer::isOpen() const
{
#ifdef Q_OS_UNIX
    return d_->fd >= 0;
#else
    return d_->file != nullptr;
#endif
}

bool Writer::open()
{
    cancel();
    d_->failedStep.clear();
    d_->cause.clear();
#ifdef Q_OS_UNIX
    // A link is followed: its target is the file rewritten, and the link stays.
    QFileInfo info(d_->path);
    // The limit of 64 ends a circle of links. Following them first puts the temporary file in the
    // target's folder, where a rename does not cross file systems.
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    d_->folder = info.absolutePath();
    removeLeftovers(d_->folder, info.fileName());

    // A file that is replaced keeps its permissions.
    mode_t mode = 0666;
    struct stat old;
    d_->target = QFile::encodeName(info.absoluteFilePath());
    const bool existed = ::stat(d_->target.constData(), &old) == 0;
    if (existed)
        mode = old.st_mode & 07777;

    int fd = -1;
    // O_EXCL refuses a name already taken; the next serial number is then tried. Any other error
    // ends the loop at once with errno intact for the message.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        d_->temp = d_->target + QByteArrayLiteral(".~") + QByteArray::number(qint64(::getpid())) + '-' +
                   QByteArray::number(serial.fetch_add(1)) + QByteArrayLiteral(".tmp");
        fd = ::open(d_->temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return d_->fail("create", systemCause(errno));
    d_->fd = fd;
    d_->written = d_->sentToDisk = 0;
    // open() reduced the mode by the umask: an old 0666 under umask 022 would have become 0644.
    if (existed)
        ::fchmod(fd, mode);
    return true;
#else
    d_->file = std::make_unique<QSaveFile>(d_->path);
    if (!d_->file->open(QIODevice::WriteOnly))
        return d_->fail("create", d_->file->errorString());
    return true;
#endif
}

bool Writer::write(QByteArrayView data)
{
    if (!isOpen())
        return false;
#ifdef Q_OS_UNIX
    if (!writeAll(d_->fd, data.data(), size_t(data.size())))
        return d_->fail("write", systemCause(errno));
    d_->written += data.size();
#ifdef Q_OS_LINUX
    // A big file starts on its way to the disk while the rest is being made, so that the flush of commit() has
    // little left to wait for. Only a start: the flush still decides.
    constexpr qint64 SendAhead = qint64(4) << 20;
    // With pieces of 1 MiB this runs after every fourth piece and covers just the bytes added
    // since the last start.
    if (d_->written - d_->sentToDisk >= SendAhead) {
        ::sync_file_range(d_->fd, d_->sentToDisk, d_->written - d_->sentToDisk, SYNC_FILE_RANGE_WRITE);
        d_->sentToDisk = d_->written;
    }
#endif
#else
    if (d_->file->write(data.data(), data.size()) != data.size())
        return d_->fail("write", d_->file->errorString());
#endif
    return true;
}

// The flush must come before the rename, or a crash could leave the new name on a file without its
// bytes. EINVAL and ENOTSUP pass, as they say that the file cannot be synced, not that a write was
// lost.
bool Writer::commit()
{
    if (!isOpen())
        return false;
#ifdef Q_OS_UNIX
    // The flush is the last word of the disk: a failure here means the bytes may never arrive.
    if (syncCall.load()(d_->fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return d_->fail("save", systemCause(errno));
    // The descriptor leaves the state before close(), so that discard() cannot close the number
    // again; the failure branches below therefore unlink the file themselves.
    const int fd = std::exchange(d_->fd, -1);
    if (::close(fd) != 0 && errno != EINTR) {
        // Kept because unlink() may overwrite errno.
        const int err = errno;
        ::unlink(d_->temp.constData());
        return d_->fail("save", systemCause(err));
    }
    if (::rename(d_->temp.constData(), d_->target.constData()) != 0) {
        const int err = errno;
        ::unlink(d_->temp.constData());
        return d_->fail("save", systemCause(err));
    }
    syncFolder(d_->folder);
    return true;
#else
    const bool ok = d_->file->commit();
    // Read before the reset, which destroys the object holding the message.
    const QString why = d_->file->errorString();
    d_->file.reset();
    return ok || d_->fail("save", why);
#endif
}

QString WriteFile(const QString& path, QByteArrayView data)
{
    Writer writer(path);
    if (writer.open() && writer.write(data) && writer.commit())
        return QString();
    return writer.errorString();
}

}   // namespace atomicfile
