#include "data/ImportLines.h"

#include "data/DrawLineSplit.h"

namespace drawlines {

namespace {

// Lines of a text, without their line ends (LF, CR LF or CR).
std::vector<LineSpan> splitLines(const char16_t* t, qsizetype n)
{
    std::vector<LineSpan> lines;
    lines.reserve(size_t(n / 16) + 1);
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i];
        if (c > u'\r')
            continue;   // most characters: no line end is above CR
        if (c == u'\n' || c == u'\r') {
            lines.push_back(LineSpan{quint32(start), quint32(i - start)});
            if (c == u'\r' && i + 1 < n && t[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines.push_back(LineSpan{quint32(start), quint32(n - start)});
    return lines;
}

// Whether the bytes are all ASCII: then UTF-8 and Latin-1 read them alike, as the characters they are.
bool isAscii(const char* p, qsizetype n)
{
    // Eight bytes at a time: files run to megabytes.
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    for (; i < n; ++i)
        any |= static_cast<unsigned char>(p[i]);
    return (any & 0x8080808080808080ull) == 0;
}

// A byte that cleanPiece removes from the ends of a line (in ASCII).
bool isBlankByte(char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == '\\'; }

// The line ends in the bytes p .. e as the lines are split: a CR, or an LF that does not follow a CR (`before`:
// the byte ahead of p, 0 for none).
quint64 lineEnds(const char* p, const char* e, char before)
{
    auto isEnd = [](char c, char prev) { return c == '\r' || (c == '\n' && prev != '\r'); };
    quint64 n = 0;
    if (p < e) {
        n += isEnd(*p, before);
        ++p;
    }
#if defined(__SSE2__)
    // Sixteen bytes a step.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; e - p >= 16; p += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i prev = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p - 1));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(w, cr),
                                          _mm_andnot_si128(_mm_cmpeq_epi8(prev, cr), _mm_cmpeq_epi8(w, lf)));
        unsigned m = unsigned(_mm_movemask_epi8(ends));   // counted in plain arithmetic, as below
        m = m - ((m >> 1) & 0x5555u);
        m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
        m = (m + (m >> 4)) & 0x0F0Fu;
        n += (m + (m >> 8)) & 0x1Fu;
    }
#endif
    constexpr quint64 Cr = 0x0D0D0D0D0D0D0D0Dull, Lf = 0x0A0A0A0A0A0A0A0Aull;
    for (; e - p >= 8; p += 8) {
        quint64 w, prev;   // prev: the same eight bytes one back, whatever the byte order
        std::memcpy(&w, p, 8);
        std::memcpy(&prev, p - 1, 8);
        const quint64 ends = bytesEqual(w, Cr) | (bytesEqual(w, Lf) & ~bytesEqual(prev, Cr));
        n += ((ends >> 7) * 0x0101010101010101ull) >> 56;   // a byte each summed in the top one: no popcount call
    }
    for (; p < e; ++p)
        n += isEnd(*p, p[-1]);
    return n;
}

// Whether a line holds nothing but blanks and backslashes: what cleanPiece leaves nothing of.
template <class View> bool isBlankLine(View line) { return cleanPiece(line).empty(); }

}   // namespace

TextLines::TextLines(const char16_t* text, qsizetype size) : text_(text), spans_(splitLines(text, size))
{
    while (!spans_.empty() && isBlankLine(at(spans_.size() - 1)))
        spans_.pop_back();   // blank lines at the end
}

// Reads the file through once. False when it holds a byte outside ASCII (it is then read as decoded text) or
// cannot be read (error() says why); else count() is its number of lines up to the last that is not blank,
// and next() starts from its first line.
bool FileLines::scan()
{
    checkAscii_ = true;
    count_ = 0;
    if (!restart())
        return false;
    // Line ends are counted, not lines split: a block at a time, eight bytes at a step.
    quint64 ends = 0;   // in the blocks before this one
    char before = 0;    // the last byte of the block before
    for (;;) {
        const char* const p = buffer_.data() + begin_;
        const char* const e = buffer_.data() + end_;
        const char* last = e;   // after the last byte that is not blank
        while (last > p && isBlankByte(last[-1]))
            --last;
        const char* const split = last > p ? last - 1 : p;
        const quint64 head = lineEnds(p, split, before);
        if (last > p)
            count_ = int(ends + head + 1);   // the line that holds that byte
        ends += head + lineEnds(split, e, split > p ? split[-1] : before);
        if (e > p)
            before = e[-1];
        begin_ = end_;
        if (!fill())
            return false;   // unreadable, or a byte outside ASCII
        if (eof_)
            break;
    }
    checkAscii_ = false;
    return restart();
}

bool FileLines::restart()
{
    begin_ = end_ = 0;
    eof_ = false;
    atStart_ = true;
    if (!file_.seek(0)) {
        error_ = file_.errorString();
        return false;
    }
    return fill();
}

// Moves the bytes not yet read to the front and reads more after them (a line longer than the buffer
// doubles it). False on a read error and when a byte outside ASCII came.
bool FileLines::fill()
{
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size())
        buffer_.resize(2 * buffer_.size());
    const qint64 got = file_.read(buffer_.data() + end_, qint64(buffer_.size() - end_));
    if (got < 0) {
        error_ = file_.errorString();
        return false;
    }
    if (got == 0) {
        eof_ = true;
        return true;
    }
    size_t from = end_;
    end_ += size_t(got);
    if (atStart_) {
        atStart_ = false;
        if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0)
            begin_ = from = 3;
    }
    if (checkAscii_ && !isAscii(buffer_.data() + from, qsizetype(end_ - from)))
        ascii_ = false;
    return ascii_;
}

}   // namespace drawlines
