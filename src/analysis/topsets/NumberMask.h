#pragma once
#include <bit>
#include <cstdint>

namespace topsets {

// A set of numbers (or indexes) 0..127.
struct Mask {
    std::uint64_t w[2] = {0, 0};
    void set(int i) { w[i >> 6] |= std::uint64_t(1) << (i & 63); }
    Mask operator&(const Mask& o) const
    {
        Mask m;
        m.w[0] = w[0] & o.w[0];
        m.w[1] = w[1] & o.w[1];
        return m;
    }
    Mask operator|(const Mask& o) const
    {
        Mask m;
        m.w[0] = w[0] | o.w[0];
        m.w[1] = w[1] | o.w[1];
        return m;
    }
    // Every bit moved s places down (0 <= s < 128).
    Mask shiftedDown(int s) const
    {
        if (s == 0)
            return *this;
        Mask m;
        if (s >= 64) {
            m.w[0] = w[1] >> (s - 64);
        } else {
            m.w[0] = (w[0] >> s) | (w[1] << (64 - s));
            m.w[1] = w[1] >> s;
        }
        return m;
    }
    bool any() const { return (w[0] | w[1]) != 0; }
    // Bit count in plain arithmetic: the pairwise pass counts billions of masks, and without a popcount
    // instruction in the target a call per word would cost more than the count.
    int count() const
    {
        auto fold = [](std::uint64_t x) {
            x = x - ((x >> 1) & 0x5555555555555555ULL);
            x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
            return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        };
        return int(((fold(w[0]) + fold(w[1])) * 0x0101010101010101ULL) >> 56);
    }
    // The set indexes, ascending; returns how many.
    int extract(std::uint8_t* out) const
    {
        int n = 0;
        for (int half = 0; half < 2; ++half)
            for (std::uint64_t bits = w[half]; bits; bits &= bits - 1)
                out[n++] = std::uint8_t(half * 64 + std::countr_zero(bits));
        return n;
    }
};

}
