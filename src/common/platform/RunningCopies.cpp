/*
 * Claims a number for this copy by trying lock files from 0 upwards, and keeps the lock until
 * release() or destruction.
 */
#include "common/platform/RunningCopies.h"

#include <QDir>
#include <QLockFile>

RunningCopySlot::RunningCopySlot(const QString& lockFolder, const QString& name, int maxSlots)
{
    QDir().mkpath(lockFolder);
    for (int n = 0; n < maxSlots; ++n) {
        auto lock = std::make_unique<QLockFile>(QDir(lockFolder).filePath(QStringLiteral("%1.%2.lock").arg(name).arg(n)));
        lock->setStaleLockTime(0);   // only a dead holder makes a lock stale, never its age
        // A zero timeout makes a slot in use fail at once, so the search moves on.
        if (lock->tryLock(0)) {
            lock_ = std::move(lock);
            slot_ = n;
            return;
        }
    }
}

RunningCopySlot::~RunningCopySlot() { release(); }

void RunningCopySlot::release()
{
    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }
    slot_ = -1;
}
