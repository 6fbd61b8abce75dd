#pragma once
#include "RealDraws.h"
#include "TestEnv.h"
#include "analysis/DrawWindow.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"

#include <gtest/gtest.h>
#include <vector>

// Game shapes and draw windows for the analysis tests.
namespace AnalysisFixtures {

struct Shape {
    int minValue = 1;
    int maxNumber = 49;
    int numsDrawn = 6;
    int selection = 6;
    int bonus = 0;
    bool unsorted = false;
    bool digits = false;
    bool bonusIsPB = false;
};

inline Shape lotto649() { return {}; }
inline Shape small9() { return {1, 9, 3, 3, 0, false, false, false}; }   // 3 of 1..9
inline Shape small9From0() { return {0, 8, 3, 3, 0, false, false, false}; }

// A clean program state with the game open and TopMax stored for it (0 stores nothing).
inline void openGame(const Shape& s, int topMax = 0, const QString& name = QStringLiteral("Test Game"))
{
    TestEnv::resetHome();
    InitialiseGameState();
    TGame& g = CurrentGame;
    g.GameName = name;
    g.MinValue = s.minValue;
    g.MaxNumber = s.maxNumber;
    g.NumsDrawn = s.numsDrawn;
    g.Selection = s.selection;
    g.Bonus = s.bonus;
    g.Unsorted = s.unsorted || s.digits;
    g.IsP34Type = s.digits;
    g.BonusIsPB = s.bonusIsPB;
    g.NumberFormat = s.digits ? QStringLiteral("%.1d") : QStringLiteral("%.2d");
    g.GameLoaded = true;
    if (topMax > 0) {
        RegSettings reg;
        reg.WriteInteger(GameSection(name), QStringLiteral("TopMax"), topMax);
        reg.sync();
    }
}

inline void storeGameValue(const QString& ident, const QString& value)
{
    RegSettings reg;
    reg.WriteString(GameSection(CurrentGame.GameName), ident, value);
    reg.sync();
}

// A window from number lists, oldest first, going through the numbers text as the draw file stores it.
inline DrawWindow windowOf(const std::vector<std::vector<int>>& draws,
                           const std::vector<std::vector<int>>& bonus = {})
{
    DrawWindow w;
    for (size_t i = 0; i < draws.size(); ++i) {
        TSmallIntArray list;
        for (int v : draws[i])
            list.Add(v);
        QStringList bonusTexts;
        if (i < bonus.size())
            for (int b : bonus[i])
                bonusTexts << NumberText(b);
        w.push_back(ReadAnalysisDraw(QStringLiteral("day %1").arg(i + 1), NumbersToText(list), bonusTexts.join(',')));
    }
    return w;
}

inline std::vector<int> topEntries(const TopList& list)
{
    return std::vector<int>(list.begin(), list.begin() + TopMax);
}

inline std::vector<int> numbersOf(const TSmallIntArray* list)
{
    return list ? list->toVector() : std::vector<int>{};
}

// Each value plus d (the empty mark of a game from 1 moves with it to the mark of a game from 0).
inline std::vector<int> shifted(std::vector<int> v, int d)
{
    for (int& x : v)
        x += d;
    return v;
}

// The hand-worked fixture of the golden tests: six draws of a 3-of-9 game, oldest first.
//   draw 1: 1 2 3    draw 2: 1 4 5    draw 3: 2 4 6
//   draw 4: 1 2 7    draw 5: 3 4 8    draw 6: 1 2 4
inline std::vector<std::vector<int>> smallDraws()
{
    return {{1, 2, 3}, {1, 4, 5}, {2, 4, 6}, {1, 2, 7}, {3, 4, 8}, {1, 2, 4}};
}

// The real 6-of-49 history with its bonus numbers, oldest first ("June 12, 1982" as the date text); empty when
// the file cannot be read. Open a 6-of-49 game with one bonus number first.
inline DrawWindow lotto649History()
{
    DrawWindow w;
    for (const test_support::RealDraw& d : test_support::Lotto649RealDraws())
        w.push_back(ReadAnalysisDraw(d.date, d.numbers.join(QLatin1Char(',')), d.bonus));
    return w;
}

// The same draws in a game from 0: every number one lower.
inline std::vector<std::vector<int>> smallDrawsFrom0()
{
    auto d = smallDraws();
    for (auto& draw : d)
        for (int& v : draw)
            --v;
    return d;
}
}
