/*
 * Turns typed text into number or card tokens and checks values against the limits of a game.
 * Splitting only cuts the text and judges no range; the checks come afterwards and return an empty
 * string for a pass or the reason for a refusal. Main and bonus checks share the same basic
 * limits, which a Powerball range can replace for the bonus.
 */
#include "data/DrawValues.h"

#include "common/NumbersText.h"

#include <algorithm>
#include <bitset>

namespace {
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

bool isCardLetter(QChar c)
{
    switch (c.unicode()) {
    case 'A': case 'C': case 'D': case 'H': case 'J': case 'K': case 'Q': case 'S': return true;
    default: return false;
    }
}

// Digit games run from 0 to 9 whatever MinValue and MaxNumber hold.
int lowest(const GameShape& s) { return s.IsP34Type ? 0 : s.MinValue; }
int highest(const GameShape& s) { return s.IsP34Type ? 9 : s.MaxNumber; }
}   // namespace

void SplitNumberGroups(QStringView text, const GameShape& shape, std::vector<DrawToken>& out)
{
    // The group size also bounds the value: no token exceeds 99. An odd run leaves a short last
    // piece, so "051" gives 5 and 1.
    const qsizetype groupSize = shape.IsP34Type ? 1 : 2;
    auto kept = [&](QChar c) { return isDigit(c) || (shape.BonusCard && isCardLetter(c)); };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        if (!kept(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        int value = 0;
        bool letters = false;
        while (i < n && i - start < groupSize && kept(text[i])) {
            if (isDigit(text[i]))
                value = value * 10 + (text[i].unicode() - '0');
            else
                letters = true;
            ++i;
        }
        // One letter makes the whole piece a text: in a card-bonus game "K5" keeps its characters
        // and the value stays -1, which is how isNumber() tells the two kinds apart.
        DrawToken t;
        if (letters)
            t.text = text.sliced(start, i - start).toString();
        else
            t.value = value;
        out.push_back(std::move(t));
    }
}

QString CardText(QStringView raw)
{
    QString t;
    for (QChar c : raw)
        if (!c.isSpace() && c != QLatin1Char('"'))
            t += c.toUpper();
    // Four characters leave room for a rank of up to three digits, so "010h" still becomes "10H".
    // At least two are needed for the rank not to be empty when its first character is read below.
    if (t.size() < 2 || t.size() > 4)
        return {};
    const QChar suit = t.back();
    if (suit != QLatin1Char('H') && suit != QLatin1Char('S') && suit != QLatin1Char('D') && suit != QLatin1Char('C'))
        return {};
    const QString rank = t.left(t.size() - 1);
    if (rank == QLatin1String("A") || rank == QLatin1String("J") || rank == QLatin1String("Q") ||
        rank == QLatin1String("K"))
        return t;
    bool ok = false;
    const int v = rank.toInt(&ok);
    // toInt() accepts a sign, so the first character is tested as well: "+5H" is refused, while
    // "07D" passes and is stored as "7D".
    if (!ok || v < 1 || v > 10 || !isDigit(rank[0]))
        return {};
    return QString::number(v) + suit;
}

// The range is checked first, then the count, then repeats, so the first rule broken gives the
// reason. The list is sorted in place before repeats are looked for, which means a caller may find
// it reordered even when it is refused.
QString CheckMainNumbers(std::vector<int>& numbers, const GameShape& shape, int count)
{
    const int lo = lowest(shape), hi = highest(shape);
    for (int v : numbers)
        if (v < lo || v > hi)
            return QStringLiteral("number %1 is out of range (%2 to %3)").arg(v).arg(lo).arg(hi);
    if (int(numbers.size()) != count)
        return QStringLiteral("%1 numbers instead of %2").arg(numbers.size()).arg(count);
    if (!KeepsDrawnOrder(shape)) {
        // A handful of numbers: insertion sort.
        for (size_t i = 1; i < numbers.size(); ++i) {
            // Larger numbers move one place up until v fits: with 5, 12 sorted and v = 9, 12 moves
            // up and 9 takes its place.
            const int v = numbers[i];
            size_t j = i;
            for (; j > 0 && numbers[j - 1] > v; --j)
                numbers[j] = numbers[j - 1];
            numbers[j] = v;
        }
    }
    if (!shape.IsP34Type) {
        // Sorted: a repeat stands next to itself. Else one bit per number (numbers texts hold up to 100).
        if (!KeepsDrawnOrder(shape)) {
            for (size_t i = 1; i < numbers.size(); ++i)
                if (numbers[i] == numbers[i - 1])
                    return QStringLiteral("number %1 is repeated").arg(numbers[i]);
        } else {
            std::bitset<1024> seen;
            for (int v : numbers) {
                // The bitset has places for 0 to 1023 only, and indexing past them is undefined,
                // so other values skip the repeat check.
                if (v < 0 || v >= 1024)
                    continue;
                if (seen[size_t(v)])
                    return QStringLiteral("number %1 is repeated").arg(v);
                seen[size_t(v)] = true;
            }
        }
    }
    return {};
}

void BonusRange(const GameShape& shape, int& lo, int& hi)
{
    lo = lowest(shape);
    hi = highest(shape);
    // A maximum of 0 or one below the minimum counts as no range set, and the limits assigned
    // above stay.
    if (shape.BonusIsPB && shape.PBMaxVal > 0 && shape.PBMaxVal >= shape.PBMinVal) {
        lo = shape.PBMinVal;
        hi = shape.PBMaxVal;
    }
}

QString CheckBonusNumber(int value, const GameShape& shape, QString& stored)
{
    int lo = 0, hi = 0;
    BonusRange(shape, lo, hi);
    if (value < lo || value > hi)
        return QStringLiteral("bonus %1 is out of range (%2 to %3)").arg(value).arg(lo).arg(hi);
    // Written only on a pass; after a refusal the caller's string is unchanged.
    stored = NumberText(value, shape);
    return {};
}
