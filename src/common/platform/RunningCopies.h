#pragma once
#include <QString>
#include <memory>

class QLockFile;

// The n-th running copy of the program holds lock slot n (0 for the first). A slot in use is never taken by a
// second copy; a slot whose holder died is taken over.
class RunningCopySlot {
public:
    // Takes the lowest free slot under `lockFolder` (files "<name>.<n>.lock"); slot() is -1 when none could be
    // taken (the folder cannot be written).
    RunningCopySlot(const QString& lockFolder, const QString& name, int maxSlots = 64);
    ~RunningCopySlot();
    RunningCopySlot(const RunningCopySlot&) = delete;
    RunningCopySlot& operator=(const RunningCopySlot&) = delete;

    int slot() const { return slot_; }
    void release();

private:
    std::unique_ptr<QLockFile> lock_;
    int slot_ = -1;
};
