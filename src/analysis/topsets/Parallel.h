#pragma once
#include <atomic>
#include <cstdint>
#include <functional>

// Threads for a search: a region of parts, and work handed out in blocks.
namespace topsets {

// Runs body(t) for t = 0..threads-1, part 0 on the caller, which returns once its own part and every part begun
// on another thread are done. On a busy machine a new thread may wait long for a core: one that has not begun by
// then finds the region closed and ends at once, its part not run, so bodies share their work out dynamically.
// An exception of any part is raised afterwards.
void parallel(int threads, const std::function<void(int)>& body);

// Work handed out in blocks from a shared cursor, with a count of the blocks finished. A thread that runs out of
// blocks waits only for the blocks others still hold, never for a thread that has not started: on a busy machine
// a thread may wait long for a core, and equal shares fixed in advance would make every other thread wait with it.
class BlockQueue {
public:
    explicit BlockQueue(std::uint64_t blocks) : blocks_(blocks) {}
    // The next block, or false when every block is taken.
    bool take(std::uint64_t& block)
    {
        block = next_.fetch_add(1, std::memory_order_relaxed);
        return block < blocks_;
    }
    // Every block taken must be finished, also one given up, else waitAll never returns.
    void finish()
    {
        if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == blocks_)
            done_.notify_all();
    }
    // Returns once every block is finished; what their threads wrote is then visible.
    void waitAll()
    {
        for (std::uint64_t seen; (seen = done_.load(std::memory_order_acquire)) < blocks_;)
            done_.wait(seen, std::memory_order_acquire);
    }

private:
    const std::uint64_t blocks_;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::uint64_t> done_{0};
};

// Finishes a block taken, also when its work throws.
struct BlockDone {
    BlockQueue& queue;
    ~BlockDone() { queue.finish(); }
};

inline std::uint64_t blocksOf(std::uint64_t count, std::uint64_t block) { return (count + block - 1) / block; }

}
