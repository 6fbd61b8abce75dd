/*
 * Draws numbers from one 64-bit Mersenne Twister; the functions take the same mutex before
 * touching the engine, which has no locking of its own.
 */
#include "common/platform/Random.h"

#include <chrono>
#include <mutex>
#include <random>

namespace {
std::mutex& randomMutex()
{
    static std::mutex m;
    return m;
}

std::mt19937_64& engine()
{
    static std::mt19937_64 e(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return e;
}
}

void SeedRandom(std::uint64_t seed)
{
    std::lock_guard lock(randomMutex());
    engine().seed(seed);
}

int RandomBelow(int n)
{
    if (n <= 0)
        return 0;
    std::lock_guard lock(randomMutex());
    // Both bounds are inclusive, so n = 6 gives 0 to 5.
    return std::uniform_int_distribution<int>(0, n - 1)(engine());
}

double RandomUnit()
{
    std::lock_guard lock(randomMutex());
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}
