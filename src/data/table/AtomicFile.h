#pragma once
#include <QByteArrayView>
#include <QString>

// Rewrites a whole file so that a reader sees either the old file or the new one, never a part: the bytes go to a
// temporary file beside it ("<name>.~<process id>-<n>.tmp"), which is flushed to the disk and then renamed over
// the old file. Any failure on the way, the final flush included, removes the temporary file, leaves the old file
// as it was and is reported. Temporary files that a killed run of the program left beside the same file are
// removed first (those whose process no longer runs; another running copy's are left alone).
namespace atomicfile {

// Empty on success, else the reason, phrased "Cannot create/write/save the file <path>: <cause>".
QString WriteFile(const QString& path, QByteArrayView data);

// The call that flushes a written file to the disk (fsync). Tests install one that fails to see a save refused;
// nullptr restores the real one. Returns the previous call.
using SyncCall = int (*)(int fd);
SyncCall SetSyncCall(SyncCall call);

}   // namespace atomicfile
