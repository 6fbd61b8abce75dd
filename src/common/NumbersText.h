#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Numbers text: each number with CurrentGame.NumberFormat ("%.2d", "%.1d" in digit games), joined by ",".
// In a game whose highest number is 100, 100 is written "00" and 0 is read back as 100.

int HundredAsZero(int v);
int ZeroAsHundred(int v);

QString NumbersToText(const TSmallIntArray& list);
// One number as the numbers text writes it.
QString NumberText(int v);

// The same for a copy of the game's shape, as workers and plain routines hold it: the shape's NumberFormat, 100
// as "00" when its MaxNumber is 100, and (parsing) sorted without duplicates unless the game is Unsorted.
QString NumbersToText(const TSmallIntArray& list, const GameShape& shape);
QString NumberText(int v, const GameShape& shape);
// The numbers texts of one game's rows as UTF-8 bytes, the bytes of NumbersToText(list, shape) without a string
// a row: a generator's rows go by the million to its table and its system file.
class NumbersTextBytes {
public:
    explicit NumbersTextBytes(const GameShape& shape);
    // The room that write() may take for a list of `count` numbers; 0 when the game's format is written only
    // through text().
    qsizetype mostBytes(int count) const { return precision_ > 0 ? qsizetype(count) * 7 : 0; }
    // Writes the text of `list` at `out`, which has mostBytes() of room, and returns its end.
    char* write(char* out, const TSmallIntArray& list) const;
    QByteArray text(const TSmallIntArray& list) const;

private:
    QString format_;
    int precision_ = 0;   // of "%.Nd" up to 4; 0 for another format
    bool hundred_ = false;
};
TSmallIntArray ParseNumberList(const QString& text, const GameShape& shape);
// The parsers read a text in one pass without allocating per token: this one takes any view of the text (a
// field's text, a line of a file) without a copy.
TSmallIntArray ParseNumberList(QStringView text, const GameShape& shape);
// A text in the form the draw file stores (two-digit numbers joined by single commas, "03,12,25"), at most
// MostStoredNumbers of them, read into `out` in their order ("00" as 100 when zeroIs100): their count, or -1 for
// any other text. What the parsers read such a text as, before sorting. When given, `rising` tells whether each
// number read is above the one before.
constexpr int MostStoredNumbers = 64;
inline int ReadStoredNumbers(QStringView text, bool zeroIs100, TSmallIntArray::value_type* out, bool* rising = nullptr)
{
    // Read and checked in one pass without a branch a character; what was written counts only when all is well.
    const qsizetype length = text.size();
    if (length < 2 || (length + 1) % 3 != 0 || (length + 1) / 3 > MostStoredNumbers)
        return -1;
    const char16_t* const p = text.utf16();
    const int count = int((length + 1) / 3);
#if defined(__SSE2__)
    if (count >= 3) {
        // Eight characters from the start of a number are three numbers and the two commas between them
        // ("dd,dd,dd"): three numbers at a time, the last three from the end of the text, overlapping the ones
        // before. The comma after a group is checked apart.
        const __m128i base = _mm_setr_epi16('0', '0', ',', '0', '0', ',', '0', '0');
        const __m128i limit = _mm_setr_epi16(9, 9, 0, 9, 9, 0, 9, 9);   // digits 0..9, the commas exactly
        const __m128i weight = _mm_setr_epi16(10, 1, 0, 10, 1, 0, 10, 1);
        const __m128i hundred = _mm_set1_epi16(zeroIs100 ? 100 : 0);
        __m128i bad = _mm_setzero_si128();
        unsigned commas = 0;
        unsigned falling = 0;
        auto group = [&](int first) {
            const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 3 * first));
            const __m128i digits = _mm_sub_epi16(chars, base);
            bad = _mm_or_si128(bad, _mm_subs_epu16(digits, limit));
            const __m128i parts = _mm_mullo_epi16(digits, weight);
            __m128i values = _mm_add_epi16(parts, _mm_srli_si128(parts, 2));   // number i in lane 3 i
            values = _mm_add_epi16(values, _mm_and_si128(_mm_cmpeq_epi16(values, _mm_setzero_si128()), hundred));
            const int a = _mm_extract_epi16(values, 0), b = _mm_extract_epi16(values, 3);
            const int c = _mm_extract_epi16(values, 6);
            const int before = first > 0 ? out[first - 1] : -1;
            falling |= unsigned(a <= before) | unsigned(b <= a) | unsigned(c <= b);
            out[first] = static_cast<TSmallIntArray::value_type>(a);
            out[first + 1] = static_cast<TSmallIntArray::value_type>(b);
            out[first + 2] = static_cast<TSmallIntArray::value_type>(c);
        };
        int first = 0;
        for (; first + 3 < count; first += 3) {
            group(first);
            commas |= unsigned(p[3 * first + 8] != u',');
        }
        group(count - 3);
        const bool clean = _mm_movemask_epi8(_mm_cmpeq_epi16(bad, _mm_setzero_si128())) == 0xFFFF;
        if (rising)
            *rising = falling == 0;
        return clean && commas == 0 ? count : -1;
    }
#endif
    unsigned bad = 0, falling = 0;
    int before = -1;
    for (int i = 0; i < count; ++i) {
        const unsigned tens = unsigned(p[3 * i] - u'0');
        const unsigned ones = unsigned(p[3 * i + 1] - u'0');
        bad |= unsigned(tens > 9) | unsigned(ones > 9);
        if (i + 1 < count)
            bad |= unsigned(p[3 * i + 2] != u',');
        int v = int(tens * 10 + ones);
        v = (zeroIs100 && v == 0) ? 100 : v;
        falling |= unsigned(v <= before);
        before = v;
        out[i] = static_cast<TSmallIntArray::value_type>(v);
    }
    if (rising)
        *rising = falling == 0;
    return bad == 0 ? count : -1;
}

// Splits like a comma text: commas and blanks separate, double quotes group ("" inside quotes is a quote).
QStringList SplitCommaText(const QString& text);

bool IsNumberToken(const QString& token);
TSmallIntArray ParseNumberList(const QString& text);
TSmallIntArray ParseNumberListSorted(const QString& text, bool sorted);
TSmallIntArray ParseNumberListP34(const QString& text, bool digits);

QString NormaliseDigitText(const QString& text, bool oneDigit);
QString NormaliseNumberText(const QString& text);
// The same for a copy of the game's shape (its card-bonus flag keeps the card letters).
QString NormaliseNumberText(const QString& text, const GameShape& shape);
TSmallIntArray DigitsOfText(const QString& text);
TSmallIntArray JoinNumberArrays(const TSmallIntArray* a, const TSmallIntArray* b);
TSmallIntArray JoinNumberTexts(const QString& standard, const QString& variable);

// Digit games: column numbers and digits.
int DigitColumnOf(int n);   // 0 when the number is in no column
QString NumberLabel(int n);
QString NumberTag(int n);
QString NumberTagWith(const QString& text, int n);
QString ColumnNumbersTextToDigits(const QString& text);
QString DigitsTextToColumnNumbers(const QString& text);
QString DigitsTextToColumnNumbers(const QString& text, const GameShape& shape);
void DigitsToColumnNumbers(TSmallIntArray& list);
void DigitsToColumnNumbers(TSmallIntArray& list, const GameShape& shape);
void ColumnNumbersToDigits(TSmallIntArray& list);

// Counting and set tests.
int CountCommonNumbers(const TSmallIntArray* a, const TSmallIntArray* b);
int CountCommonNumbers(const TSmallIntArray& a, const TSmallIntArray& b);
bool SameNumberSets(const TSmallIntArray& a, const TSmallIntArray& b);
bool SameDigitSequence(const TSmallIntArray& a, const TSmallIntArray& b);
bool NumberInArray(int v, const TSmallIntArray& list);
bool IntInList(int v, const std::vector<int>& values);
int CountOddNumbers(const TSmallIntArray& list);
int SumOfNumbers(const TSmallIntArray& list);
// `ok` is false when some run of consecutive values reaches the limit (below 2 counts as 2); `longest` is the
// longest such run.
void LongestRun(const TSmallIntArray& list, int limit, bool& ok, int& longest);

void QuickSortNumbers(TSmallIntArray& list, int lo, int hi);
TSmallIntArray RandomDistinctNumbers(int k, int a, int b);
