/*
 * Keeps a set of number rows in three stores and tells whether a row is in it. insert and contains
 * try the bit table, the packed integers and the strings in the same order, so a row is looked for
 * where it was put. reset empties all three and decides, from k and values, whether the bit table
 * is used.
 */
#include "wheels/MulRowKeys.h"

#include "common/NumbersText.h"

#include <QStringList>
#include <algorithm>

void MulRowKeys::reset(int k, int values)
{
    packed_.clear();
    long_.clear();
    k_ = k;
    values_ = 0;
    ranked_.clear();
    // C(v, j) for v below values and j up to k, by Pascal's rule; held at most near 2^62, far above any rank
    // taken (a rank is below C(values, k)).
    constexpr quint64 Cap = quint64(1) << 62;
    // Leaving values_ at 0 turns ranking off; rows then go to the other two stores.
    if (k <= 0 || values <= k || values > 255)
        return;
    std::vector<quint64> c(size_t(values + 1) * size_t(k + 1), 0);
    auto at = [k](int v, int j) { return size_t(v) * size_t(k + 1) + size_t(j); };
    for (int v = 0; v <= values; ++v) {
        c[at(v, 0)] = 1;
        // Both terms of the sum are at most 2^62, so it cannot overflow 64 bits before min cuts
        // it.
        for (int j = 1; j <= k && v > 0; ++j)
            c[at(v, j)] = std::min(Cap, c[at(v - 1, j - 1)] + c[at(v - 1, j)]);
    }
    const quint64 rows = c[at(values, k)];
    if (rows > MaxRankedRows)
        return;
    values_ = values;
    binomials_.assign(c.begin(), c.begin() + qsizetype(at(values, 0)));
    // Rounded up to whole words: 6 numbers below 50 are 15,890,700 rows, under MaxRankedRows, and
    // take 248,293 words.
    ranked_.assign(size_t((rows + 63) / 64), 0);
}

void MulRowKeys::reserve(qsizetype n)
{
    if (ranked_.empty())
        packed_.reserve(n);
}

bool MulRowKeys::contains(const TSmallIntArray& numbers) const
{
    quint64 key;
    if (rank(numbers, key))
        return (ranked_[size_t(key >> 6)] >> (key & 63)) & 1;
    if (pack(numbers, key))
        return packed_.contains(key);
    return long_.count(longKey(numbers)) > 0;
}

void MulRowKeys::insert(const TSmallIntArray& numbers)
{
    quint64 key;
    if (rank(numbers, key))
        ranked_[size_t(key >> 6)] |= quint64(1) << (key & 63);
    else if (pack(numbers, key))
        packed_.insert(key);
    else
        long_.insert(longKey(numbers));
}

TSmallIntArray MulRowKeys::keyOf(const TSmallIntArray& combination, const GameShape& shape)
{
    if (!shape.IsP34Type)
        return combination;
    QStringList digits = NumbersToText(combination, shape).split(QLatin1Char(','));
    for (QString& token : digits) {
        bool ok = false;
        const int v = token.trimmed().toInt(&ok);
        // Just the last digit is kept: 13 becomes 3.
        if (ok)
            token = QString::number(v % 10);
    }
    return ParseNumberList(digits.join(QLatin1Char(',')), shape);
}

bool MulRowKeys::rank(const TSmallIntArray& numbers, quint64& key) const
{
    if (values_ == 0 || numbers.Count() != k_)
        return false;
    key = 0;
    int below = -1;
    for (int i = 0; i < k_; ++i) {
        const int v = numbers[i];
        if (v <= below || v >= values_)
            return false;
        // Row 0,2,3 gets C(0,1) + C(2,2) + C(3,3) = 2, after 0,1,2 at 0 and 0,1,3 at 1. Strict
        // ascent, tested above, keeps two rows from sharing a rank.
        key += binomials_[size_t(v) * size_t(k_ + 1) + size_t(i + 1)];
        below = v;
    }
    return true;
}

bool MulRowKeys::pack(const TSmallIntArray& numbers, quint64& key)
{
    if (numbers.Count() > 8)
        return false;
    key = 0;
    for (int v : numbers) {
        if (v < 0 || v > 253)
            return false;
        key = key << 8 | quint64(v + 1);   // no byte 0: the count is known from the bytes
    }
    return true;
}

std::string MulRowKeys::longKey(const TSmallIntArray& numbers)
{
    std::string key;
    for (int v : numbers) {
        key += char(v & 0xFF);
        key += char((v >> 8) & 0xFF);
    }
    return key;
}
