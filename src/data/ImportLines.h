#pragma once
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <bit>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Reading a draw file for the import (DrawImport.h) a line at a time: the lines of a text in memory (UTF-16), or
// of a file of ASCII read where its bytes lie. LF, CR LF or CR end a line; blank lines at the end are not read.
// Both give a line as a view, valid until the next line is asked for, and count() the lines up to the last that
// is not blank.
namespace drawlines {

// The bytes of the eight in w that equal the byte repeated in c8: their top bit set. Exact, no borrow from a
// neighbour.
inline quint64 bytesEqual(quint64 w, quint64 c8)
{
    constexpr quint64 Low7 = 0x7F7F7F7F7F7F7F7Full;
    const quint64 x = w ^ c8;
    return ~(((x & Low7) + Low7) | x | Low7);
}

// The first CR or LF in p .. e, or e. Eight bytes at a step, inline: a call to look through a line of a few
// dozen bytes costs more than the looking.
inline const char* lineEnd(const char* p, const char* e)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    for (; e - p >= 16; p += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(w, cr), _mm_cmpeq_epi8(w, lf)));
        if (ends != 0)
            return p + std::countr_zero(unsigned(ends));
    }
#endif
    constexpr quint64 Cr = 0x0D0D0D0D0D0D0D0Dull, Lf = 0x0A0A0A0A0A0A0A0Aull;
    for (; e - p >= 8; p += 8) {
        quint64 w;
        std::memcpy(&w, p, 8);
        const quint64 ends = bytesEqual(w, Cr) | bytesEqual(w, Lf);
        if (ends != 0) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(ends) : std::countl_zero(ends);
            return p + bit / 8;
        }
    }
    while (p < e && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Where a line lies in its text, without its line end: half the size of a view, for files of many lines.
struct LineSpan {
    quint32 start = 0;
    quint32 length = 0;
};

// The lines of a text in memory, up to the last that is not blank.
class TextLines {
public:
    using View = std::u16string_view;
    TextLines(const char16_t* text, qsizetype size);
    int count() const { return int(spans_.size()); }
    bool next(View& line)
    {
        if (next_ >= spans_.size())
            return false;
        line = at(next_++);
        return true;
    }
    QString error() const { return {}; }

private:
    View at(size_t i) const { return View(text_ + spans_[i].start, spans_[i].length); }
    const char16_t* text_;
    std::vector<LineSpan> spans_;
    size_t next_ = 0;
};

// The lines of a file of ASCII, read block by block and read where they lie: the file is never held whole, nor
// a copy of it. LF, CR LF or CR end a line, as in a text. A UTF-8 byte-order mark at the start is passed over.
class FileLines {
public:
    using View = std::string_view;
    explicit FileLines(QFile& file) : file_(file) {}

    // Reads the file through once. False when it holds a byte outside ASCII (it is then read as decoded text) or
    // cannot be read (error() says why); else count() is its number of lines up to the last that is not blank,
    // and next() starts from its first line.
    bool scan();
    int count() const { return count_; }
    bool ascii() const { return ascii_; }
    QString error() const { return error_; }

    // The next line without its line end, valid until the next call; false at the end, when a byte outside
    // ASCII came (while scanning) or the file could not be read.
    bool next(View& line)
    {
        for (;;) {
            const char* const data = buffer_.data();
            const char* const p = data + begin_;
            const char* const e = data + end_;
            const char* const at = lineEnd(p, e);
            // A CR last in the buffer may have its LF in the bytes still to come.
            if (at < e && !(*at == '\r' && at + 1 == e && !eof_)) {
                line = View(p, size_t(at - p));
                begin_ = size_t(at - data) + 1;
                if (*at == '\r' && begin_ < end_ && data[begin_] == '\n')
                    ++begin_;   // CR LF
                return true;
            }
            // No line end here, or a CR that an LF may follow in the bytes still to come.
            if (eof_) {
                if (begin_ == end_)
                    return false;
                line = View(p, size_t(e - p));
                begin_ = end_;
                return true;
            }
            if (!fill())
                return false;
        }
    }

private:
    static constexpr size_t BlockSize = 1 << 16;

    bool restart();
    // Moves the bytes not yet read to the front and reads more after them (a line longer than the buffer
    // doubles it). False on a read error and when a byte outside ASCII came.
    bool fill();

    QFile& file_;
    std::vector<char> buffer_ = std::vector<char>(BlockSize);
    size_t begin_ = 0;   // the bytes not yet read lie in begin_ .. end_
    size_t end_ = 0;
    bool eof_ = false;
    bool atStart_ = true;
    bool checkAscii_ = false;
    bool ascii_ = true;
    QString error_;
    int count_ = 0;
};

}   // namespace drawlines
