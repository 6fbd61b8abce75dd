/*
 * Builds input for the top-sets tests: game shapes, short number lists, random draws and the real
 * 6-of-49 history. The helpers share no state and return new values, so a test may change what it
 * gets. Random draws depend on the caller's seed alone, which lets a test repeat them.
 */
#pragma once
#include "RealDraws.h"
#include "common/GameShape.h"
#include "common/NumberList.h"

#include <QStringList>
#include <random>
#include <vector>

// Game shapes and draw histories for the top-sets tests.
namespace TopSetsFixtures {

inline GameShape shape(int minValue, int maxNumber, int selection, bool digits = false, bool unsorted = false)
{
    GameShape s;
    s.GameName = QStringLiteral("Sets Game");
    s.MinValue = minValue;
    s.MaxNumber = maxNumber;
    s.Selection = selection;
    s.NumsDrawn = selection;
    s.IsP34Type = digits;
    // A digit game is unsorted whatever the caller passes for unsorted.
    s.Unsorted = unsorted || digits;
    s.NumberFormat = digits ? QStringLiteral("%.1d") : QStringLiteral("%.2d");
    return s;
}

inline TSmallIntArray numbers(std::initializer_list<int> values) { return TSmallIntArray(values); }

// range(1, 3, {7}) gives 1, 2, 3, 7. When from is above to, only the extra numbers remain.
inline TSmallIntArray range(int from, int to, std::initializer_list<int> more = {})
{
    TSmallIntArray list;
    for (int v = from; v <= to; ++v)
        list.Add(v);
    for (int v : more)
        list.Add(v);
    return list;
}

// n distinct numbers of from..to in random order.
inline TSmallIntArray randomDraw(std::mt19937& rng, int n, int from, int to)
{
    std::vector<int> pool;
    for (int v = from; v <= to; ++v)
        pool.push_back(v);
    std::shuffle(pool.begin(), pool.end(), rng);
    TSmallIntArray list;
    // Taking the front of the shuffled pool rules out repeats; when n exceeds the pool, the whole
    // pool is returned.
    for (int i = 0; i < n && i < int(pool.size()); ++i)
        list.Add(pool[size_t(i)]);
    return list;
}

// Draws of a Keno-like game (20 of 80).
inline std::vector<TSmallIntArray> kenoDraws(int count, unsigned seed)
{
    // One generator serves all draws; seeding it anew for each would make them identical.
    std::mt19937 rng(seed);
    std::vector<TSmallIntArray> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(randomDraw(rng, 20, 1, 80));
    return draws;
}

// The real 6-of-49 history ("date",n1..n6,bonus per line), oldest first, with or without the bonus number.
inline std::vector<TSmallIntArray> lotto649Draws(bool withBonus = false)
{
    std::vector<TSmallIntArray> draws;
    for (const test_support::RealDraw& real : test_support::Lotto649RealDraws()) {
        TSmallIntArray d = TSmallIntArray::sortedList();
        for (const QString& n : real.numbers)
            d.Add(n.toInt());
        if (withBonus)
            d.Add(real.bonus.toInt());
        draws.push_back(d);
    }
    return draws;
}

}
