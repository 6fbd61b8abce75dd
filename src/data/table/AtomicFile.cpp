/*
 * Replaces a file's content as a whole. On Unix, WriteFile resolves links, clears the leftovers of
 * dead processes, writes and flushes a uniquely named temporary file in the target's folder,
 * renames it over the target and then flushes the folder; elsewhere QSaveFile does this work. The
 * order matters: a rename before the flush could leave an empty or partial file after a power cut.
 * Calls share the flush function and the serial number, both atomic.
 */
#include "data/table/AtomicFile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace atomicfile {
namespace {

#ifdef Q_OS_UNIX
int realSync(int fd) { return ::fsync(fd); }
std::atomic<SyncCall> syncCall{&realSync};
std::atomic<quint32> serial{0};

QString cause(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

bool processRuns(qint64 pid)
{
    // Zero and negative ids would address process groups rather than one process.
    if (pid <= 0 || pid > 0x7FFFFFFF)
        return false;
    // Signal 0 delivers nothing and only asks whether the process exists; EPERM means that it
    // does, but belongs to another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// "<name>.~<pid>-<n>.tmp" beside `path` whose process is gone.
void removeLeftovers(const QString& folder, const QString& name)
{
    const QString prefix = name + QStringLiteral(".~");
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString entry = it.fileName();
        if (!entry.startsWith(prefix) || !entry.endsWith(QLatin1String(".tmp")))
            continue;
        // For "a.cds.~1234-7.tmp" the middle is "1234-7": process 1234, serial 7. Names that do
        // not split this way are left alone.
        const QString middle = entry.mid(prefix.size(), entry.size() - prefix.size() - 4);
        const int dash = int(middle.indexOf(QLatin1Char('-')));
        if (dash <= 0)
            continue;
        bool pidOk = false, serialOk = false;
        const qint64 pid = middle.left(dash).toLongLong(&pidOk);
        middle.mid(dash + 1).toUInt(&serialOk);
        // This process's own files are spared, as another thread may be writing one.
        if (pidOk && serialOk && pid != ::getpid() && !processRuns(pid))
            QFile::remove(it.filePath());
    }
}

bool writeAll(int fd, const char* p, size_t n)
{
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

SyncCall SetSyncCall(SyncCall call)
{
#ifdef Q_OS_UNIX
    return syncCall.exchange(call ? call : &realSync);
#else
    Q_UNUSED(call);
    return nullptr;
#endif
}

QString WriteFile(const QString& path, QByteArrayView data)
{
#ifdef Q_OS_UNIX
    // A link is followed: its target is the file rewritten, and the link stays.
    QFileInfo info(path);
    // The step limit ends the walk on links that point at each other.
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    const QString folder = info.absolutePath();
    removeLeftovers(folder, info.fileName());

    // A file that is replaced keeps its permissions.
    mode_t mode = 0666;
    struct stat old;
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    const bool existed = ::stat(target.constData(), &old) == 0;
    if (existed)
        mode = old.st_mode & 07777;

    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = target + QByteArrayLiteral(".~") + QByteArray::number(qint64(::getpid())) + '-' +
               QByteArray::number(serial.fetch_add(1)) + QByteArrayLiteral(".tmp");
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return QStringLiteral("Cannot create the file %1: %2").arg(path, cause(errno));
    // The error number comes in as an argument because close and unlink may change errno.
    auto fail = [&](const char* what, int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.constData());
        return QStringLiteral("Cannot %1 the file %2: %3").arg(QLatin1String(what), path, cause(err));
    };
    // The mode given to open is cut by the umask, so the old permissions are set again.
    if (existed)
        ::fchmod(fd, mode);
    if (!writeAll(fd, data.data(), size_t(data.size())))
        return fail("write", errno);
    // The flush is the last word of the disk: a failure here means the bytes may never arrive.
    if (syncCall.load()(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return fail("save", errno);
    const int closed = ::close(fd);
    // The descriptor is given up even when close fails, so fail() must not close it again.
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return fail("save", errno);
    if (::rename(temp.constData(), target.constData()) != 0)
        return fail("save", errno);
    // The rename itself is on the disk only once the folder's entry is.
    syncFolder(folder);
    return QString();
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Cannot create the file %1: %2").arg(path, file.errorString());
    if (file.write(data.data(), data.size()) != data.size()) {
        // Read before cancelWriting(), which sets an error of its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Cannot write the file %1: %2").arg(path, reason);
    }
    if (!file.commit())
        return QStringLiteral("Cannot save the file %1: %2").arg(path, file.errorString());
    return QString();
#endif
}

}   // namespace atomicfile
