/*
 * Works by table lookup: the tables are filled once during static initialisation, and the function
 * then takes sixteen bytes a step, then eight, then one, carrying a single state through all three
 * loops. A length of 29 runs one step of sixteen, one of eight and five single bytes. The state is
 * inverted on entry and again on return, which is why a finished result can be passed back as the
 * previous one.
 */
#include "data/table/Crc32.h"

#include <array>
#include <cstring>

namespace {
// Sixteen tables for slicing by sixteen bytes at a time.
struct Tables {
    std::array<std::array<quint32, 256>, 16> t{};
    Tables()
    {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        // Entry i of table s is the effect of byte i followed by s zero bytes, so the first byte
        // of a block uses the highest table.
        for (quint32 i = 0; i < 256; ++i)
            for (int s = 1; s < 16; ++s)
                t[size_t(s)][i] = (t[size_t(s - 1)][i] >> 8) ^ t[0][t[size_t(s - 1)][i] & 0xFF];
    }
};
const Tables tables;
}   // namespace

quint32 Crc32(const void* data, size_t length, quint32 previous)
{
    const auto& t = tables.t;
    const auto* p = static_cast<const unsigned char*>(data);
    quint32 c = ~previous;
    while (length >= 16) {
        quint32 w[4];
        std::memcpy(w, p, 16);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
        for (quint32& x : w)
            x = qFromLittleEndian(x);
#endif
        // Only the first word takes in the running state.
        w[0] ^= c;
        c = t[15][w[0] & 0xFF] ^ t[14][(w[0] >> 8) & 0xFF] ^ t[13][(w[0] >> 16) & 0xFF] ^ t[12][w[0] >> 24] ^
            t[11][w[1] & 0xFF] ^ t[10][(w[1] >> 8) & 0xFF] ^ t[9][(w[1] >> 16) & 0xFF] ^ t[8][w[1] >> 24] ^
            t[7][w[2] & 0xFF] ^ t[6][(w[2] >> 8) & 0xFF] ^ t[5][(w[2] >> 16) & 0xFF] ^ t[4][w[2] >> 24] ^
            t[3][w[3] & 0xFF] ^ t[2][(w[3] >> 8) & 0xFF] ^ t[1][(w[3] >> 16) & 0xFF] ^ t[0][w[3] >> 24];
        p += 16;
        length -= 16;
    }
    while (length >= 8) {
        quint32 lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
        lo = qFromLittleEndian(lo);
        hi = qFromLittleEndian(hi);
#endif
        lo ^= c;
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
        p += 8;
        length -= 8;
    }
    while (length--)
        c = t[0][(c ^ *p++) & 0xFF] ^ (c >> 8);
    return ~c;
}
