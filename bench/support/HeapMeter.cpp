/*
 * Replaces the process's malloc family with versions that forward to the C library and, while a
 * meter runs, count usable block sizes. Allocations go through taken and frees through givenBack,
 * which update one process-wide set of atomics that HeapMeter resets, switches and reads. As that
 * set is shared, a second meter would zero the first one's counts. Nothing on these paths may
 * allocate, or it would re-enter malloc.
 */
#include "support/HeapMeter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

extern "C" {
// The C library's own entry points; calling plain malloc from the replacements would recurse.
void* __libc_malloc(size_t size) noexcept;
void __libc_free(void* p) noexcept;
void* __libc_realloc(void* p, size_t size) noexcept;
void* __libc_calloc(size_t count, size_t size) noexcept;
void* __libc_memalign(size_t alignment, size_t size) noexcept;
void* __libc_valloc(size_t size) noexcept;
void* __libc_pvalloc(size_t size) noexcept;
}

namespace {
// Constant-initialized, so they are ready even for allocations made before main.
std::atomic<bool> metering{false};
std::atomic<std::int64_t> live{0};
std::atomic<std::int64_t> highest{0};

void taken(void* p)
{
    if (!p || !metering.load(std::memory_order_relaxed))
        return;
    const auto size = std::int64_t(malloc_usable_size(p));
    const std::int64_t now = live.fetch_add(size, std::memory_order_relaxed) + size;
    std::int64_t top = highest.load(std::memory_order_relaxed);
    // A failed exchange reloads top: with now = 120 and top = 100, another thread storing 150 ends
    // the loop and its higher peak stays.
    while (now > top && !highest.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
    }
}

// Must run before the block is freed, while its size can still be read. Blocks taken before the
// meter started are subtracted too, so live can fall below zero.
void givenBack(void* p)
{
    if (p && metering.load(std::memory_order_relaxed))
        live.fetch_sub(std::int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
}

void* aligned(size_t alignment, size_t size)
{
    void* p = __libc_memalign(alignment, size);
    taken(p);
    return p;
}
}

extern "C" {
void* malloc(size_t size) noexcept
{
    void* p = __libc_malloc(size);
    taken(p);
    return p;
}

void free(void* p) noexcept
{
    givenBack(p);
    __libc_free(p);
}

void* calloc(size_t count, size_t size) noexcept
{
    void* p = __libc_calloc(count, size);
    taken(p);
    return p;
}

void* realloc(void* p, size_t size) noexcept
{
    // Counted as giving the old block back and taking the new one; a failed realloc keeps the old block.
    const bool counting = metering.load(std::memory_order_relaxed);
    // Read first, since p may be gone after the call.
    const std::int64_t before = counting && p ? std::int64_t(malloc_usable_size(p)) : 0;
    void* q = __libc_realloc(p, size);
    // With size 0 a null result means the block was freed, not that the call failed, so its bytes
    // still come off.
    if (counting && (q || size == 0)) {
        live.fetch_sub(before, std::memory_order_relaxed);
        taken(q);
    }
    return q;
}

void* memalign(size_t alignment, size_t size) noexcept { return aligned(alignment, size); }
void* aligned_alloc(size_t alignment, size_t size) noexcept { return aligned(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) noexcept
{
    // A power of two no smaller than a pointer is also a multiple of its size. For 24, 24 & 23 is
    // 16, so it is refused.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = aligned(alignment, size);
    if (!p && size != 0)
        return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t size) noexcept
{
    void* p = __libc_valloc(size);
    taken(p);
    return p;
}

void* pvalloc(size_t size) noexcept
{
    void* p = __libc_pvalloc(size);
    taken(p);
    return p;
}
}

namespace bench {

HeapMeter::HeapMeter()
{
    // Zeroed before counting is switched on, or early counts would be wiped.
    live.store(0, std::memory_order_relaxed);
    highest.store(0, std::memory_order_relaxed);
    metering.store(true, std::memory_order_seq_cst);
}

HeapMeter::~HeapMeter() { metering.store(false, std::memory_order_seq_cst); }

std::int64_t HeapMeter::current() const { return live.load(std::memory_order_relaxed); }

std::int64_t HeapMeter::peak() const { return highest.load(std::memory_order_relaxed); }

}
