#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

struct HitCriteria;

// Hits of a combination row against winning numbers: the main hits and the bonus hits, over a copy of the
// game's shape (so a worker may count too).

// Hit slots N: hit counts run from 0 to N. The pick size plus one in a game with a single Powerball-style bonus,
// else the pick size plus the bonus numbers drawn.
int HitSlots(const GameShape& shape);

struct RowHits {
    int main = 0;
    int bonus = 0;
    int total() const { return main + bonus; }
};

// The HIT text of a row (at most 8 characters): empty with no winning numbers; the main hits when the total
// meets the criterion; then "+" and the bonus hits when there are bonus hits, met or not ("+1" alone when the
// criterion fails).
QString HitText(const RowHits& hits, bool anyWinning, const HitCriteria& criteria);
// The same into a buffer of HitTextSize characters; returns its length.
constexpr int HitTextSize = 8;
int HitTextInto(char* out, const RowHits& hits, bool anyWinning, const HitCriteria& criteria);

namespace hitcount {
// Bits counted without a branch and without assuming the processor's own instruction.
inline int bitCount(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555u);
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return int((x * 0x0101010101010101u) >> 56);
}

// Reads the numbers of a row's text in place, the way the hit counts compare them: numbers (a "00" is 100 in a
// game whose highest number is 100), column numbers of a digit game compared straight, or digits of a digit game
// compared in any order.
struct RowReader {
    enum class Mode { Numbers, Straight, AnyOrder };
    // A set of numbers 0..127; the numbers texts never hold more than 100.
    struct Mask {
        std::uint64_t lo = 0, hi = 0;
        void set(int v)
        {
            if (v >= 0 && v < 64)
                lo |= std::uint64_t(1) << v;
            else if (v >= 64 && v < 128)
                hi |= std::uint64_t(1) << (v - 64);
        }
        Mask operator|(const Mask& o) const { return {lo | o.lo, hi | o.hi}; }
        int common(const Mask& o) const { return bitCount(lo & o.lo) + bitCount(hi & o.hi); }
    };
    // How many times each value stands in a list (digits compared in any order keep their repeats).
    using Counts = std::array<std::uint8_t, 128>;

    RowReader(const GameShape& shape, bool straight);
    // A board's number as this reader compares it (a digit board's column number becomes its digit).
    int boardValue(int v) const { return mode == Mode::AnyOrder ? v % 10 : v; }
    Mask mask(QByteArrayView text) const;
    void counts(QByteArrayView text, Counts& out) const;
    TSmallIntArray numbers(QByteArrayView text) const;
    static void add(Counts& counts, int v);
    static int common(const Counts& a, const Counts& b);

    Mode mode = Mode::Numbers;
    bool hundred = false;
    int minValue = 0;
    int selection = 0;
};
}

// Counts the hits of rows against the winning numbers of a board: its standard picks and its variable picks as
// the board holds them (column numbers on a digit board). Each row's texts are read once, in place.
//
// - Winning main numbers: the standard picks in a game with bonus numbers, else both lists together.
// - Bonus hits: with one Powerball-style bonus, the row's B against the variable picks; with other bonus
//   numbers, the variable picks found in the combination; none otherwise.
// - Digit games compare digits in any order, or with `straight` each digit in its own position only.
class HitCounter {
public:
    HitCounter(const GameShape& shape, const TSmallIntArray& picks, const TSmallIntArray& varPicks, bool straight);

    // Whether the board holds any number; without one every row has no hits and no HIT text.
    bool anyWinning() const { return any_; }
    int slotCount() const { return slots_; }
    // Whether a row's B takes part (a single Powerball-style bonus).
    bool readsBonusField() const { return pbBonus_; }

    // COMBS and B as a table stores them (ASCII numbers texts); a total never passes the slots.
    RowHits count(QByteArrayView combs, QByteArrayView bonus = {}) const;
    RowHits count(const QString& combs, const QString& bonus = QString()) const;
    // count for each of `n` rows into `out`; `bonus` may be null when no B is read.
    void countRows(const QByteArrayView* combs, const QByteArrayView* bonus, int n, RowHits* out) const;

private:
    using Reader = hitcount::RowReader;
    bool storedScore(QByteArrayView text, unsigned& score) const;
    Reader::Mask numbersMask(QByteArrayView text) const;
    RowHits numbersHits(QByteArrayView combs, QByteArrayView bonus) const;

    Reader reader_;
    int slots_ = 0;
    bool any_ = false;
    bool pbBonus_ = false;      // B against the variable picks
    bool comboBonus_ = false;   // the variable picks in the combination
    Reader::Mask winMain_, winVar_;
    Reader::Counts winMainCounts_{}, winVarCounts_{};
    std::array<std::uint8_t, 128> numberOf_{};   // a value read from a row as the number it stands for
    std::array<std::uint16_t, 128> score_{};
};

// The hit count of Find Matches: the winning numbers (the standard picks in a game with a Powerball-style bonus,
// else both lists) against the row's numbers, which take the row's bonus B too in a game with bonus numbers when
// the bonus option is on or the bonus is Powerball-style (never a card); with a Powerball-style bonus the
// variable picks found in B add to it.
class MatchCounter {
public:
    MatchCounter(const GameShape& shape, const TSmallIntArray& picks, const TSmallIntArray& varPicks, bool straight,
                 bool includeBonus);
    bool anyWinning() const { return any_; }
    bool readsBonusField() const { return rowBonus_ || pbBonus_; }
    int count(QByteArrayView combs, QByteArrayView bonus = {}) const;

private:
    using Reader = hitcount::RowReader;
    Reader reader_;
    bool any_ = false;
    bool rowBonus_ = false;
    bool pbBonus_ = false;
    Reader::Mask win_, var_;
    Reader::Counts winCounts_{}, varCounts_{};
};
