#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QSet>
#include <QtGlobal>
#include <string>
#include <unordered_set>
#include <vector>

// The rows of the multi-system table by their numbers, for its duplicate test: a row is known by its numbers in
// their order, as read from the stored text. A row of k ascending numbers from 0 to values - 1 (the usual row) is
// one bit at its rank among all such rows, when those are few enough; another row of up to eight numbers of 0 to
// 253 is one packed integer; a longer row a string of its numbers. A value: a run takes a copy when it starts.
class MulRowKeys {
public:
    // Empty, for rows of k numbers below `values`.
    void reset(int k, int values);
    void reserve(qsizetype n);
    bool contains(const TSmallIntArray& numbers) const;
    void insert(const TSmallIntArray& numbers);

    // The key of a combination as a row of the game stores it: the numbers themselves, in digit games the digits
    // of the numbers text (the table keeps digits).
    static TSmallIntArray keyOf(const TSmallIntArray& combination, const GameShape& shape);

private:
    // 2 MB of bits at most: the rows of 6 of 49 fit.
    static constexpr quint64 MaxRankedRows = quint64(1) << 24;

    bool rank(const TSmallIntArray& numbers, quint64& key) const;
    static bool pack(const TSmallIntArray& numbers, quint64& key);
    static std::string longKey(const TSmallIntArray& numbers);

    int k_ = 0;
    int values_ = 0;                     // 0: no row is ranked
    std::vector<quint64> binomials_;     // C(v, j) at v * (k + 1) + j
    std::vector<quint64> ranked_;        // a bit per rank
    QSet<quint64> packed_;
    std::unordered_set<std::string> long_;
};
