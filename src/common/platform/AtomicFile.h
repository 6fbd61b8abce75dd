#pragma once
#include <QByteArrayView>
#include <QString>

#include <memory>

// Rewrites a whole file so that a reader sees either the old file or the new one, never a part: the bytes go to a
// temporary file beside it ("<name>.~<process id>-<n>.tmp"), which is flushed to the disk and then renamed over
// the old file. Any failure on the way, the final flush included, removes the temporary file, leaves the old file
// as it was and is reported. Temporary files that a killed run of the program left beside the same file are
// removed first (those whose process no longer runs; another running copy's are left alone).
namespace atomicfile {

// Empty on success, else the reason, phrased "Cannot create/write/save the file <path>: <cause>".
QString WriteFile(const QString& path, QByteArrayView data);

// The same for a file written piece by piece (a file too large to hold at once). Nothing reaches `path` before
// commit(); a writer cancelled, failed or destroyed before it removes its temporary file. A writer belongs to
// one thread at a time, not to any thread in particular.
class Writer {
public:
    explicit Writer(const QString& path);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Creates the temporary file.
    bool open();
    bool write(QByteArrayView data);
    // Flushes, closes and renames the temporary file over `path`.
    bool commit();
    void cancel();

    bool isOpen() const;
    QString path() const;
    // Why the writer failed, phrased as WriteFile's reason; empty while nothing failed.
    QString errorString() const;
    // The cause alone, as the system words it ("No space left on device").
    QString cause() const;

private:
    struct State;
    std::unique_ptr<State> d_;
};

// Removes the temporary files that killed runs left in `folder`, beside any file (only those whose process no
// longer runs): for folders whose files are not all written again, so that no later write would find them.
void RemoveLeftovers(const QString& folder);

// The call that flushes a written file to the disk (fsync). Tests install one that fails to see a save refused;
// nullptr restores the real one. Returns the previous call.
using SyncCall = int (*)(int fd);
SyncCall SetSyncCall(SyncCall call);

}   // namespace atomicfile
