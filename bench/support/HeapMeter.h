#pragma once
#include <cstdint>

// Counts the heap bytes the whole process takes from malloc and gives back while a meter runs (ours, Qt's and
// SQLite's alike), so that a benchmark can say what a step keeps and how high it went on the way.
//
// A program that uses a meter gets this file's malloc, free, realloc, calloc and aligned allocations, which
// forward to the C library's and only count while a meter runs; programs that never name HeapMeter do not link
// it and keep the plain allocator.
namespace bench {

class HeapMeter {
public:
    HeapMeter();    // starts counting from zero; one meter at a time
    ~HeapMeter();
    HeapMeter(const HeapMeter&) = delete;
    HeapMeter& operator=(const HeapMeter&) = delete;

    // Bytes taken minus bytes given back since the start (usable sizes, as the allocator hands them out).
    std::int64_t current() const;
    // The highest `current` reached since the start.
    std::int64_t peak() const;
};

}
