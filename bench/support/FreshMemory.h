#pragma once
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace bench {

// Gives the memory the allocator holds free back to the system. Called before each iteration of both sides of a
// comparison, once their last rows are dropped, it has each side take its memory as a program's first run does:
// otherwise whether freed memory is kept for the next iteration depends on the allocator's thresholds, which
// the other side's allocations move.
inline void GiveBackFreeMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}
