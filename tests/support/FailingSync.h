#pragma once
// A disk whose last flush of a rewritten file fails (as a full or failing disk does), for the life of the object:
// every file the program rewrites must then report the failure and keep its old contents.
#include "common/platform/AtomicFile.h"

#include <cerrno>

class FailingSync {
public:
    FailingSync() { atomicfile::SetSyncCall(&fail); }
    ~FailingSync() { atomicfile::SetSyncCall(nullptr); }
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;

private:
    static int fail(int)
    {
        errno = EIO;
        return -1;
    }
};
