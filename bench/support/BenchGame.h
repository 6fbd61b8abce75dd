#pragma once
#include "common/GameRecord.h"

#include <QString>

// The 6-of-49 game the table benchmarks run on, its folders below `folder`.
inline void SetLottoSixOfFortyNine(const QString& folder)
{
    InitialiseGameState();
    TGame& g = CurrentGame;
    g.GameName = QStringLiteral("Lotto 6");
    g.Selection = 6;
    g.NumsDrawn = 6;
    g.MinValue = 1;
    g.MaxNumber = 49;
    g.NumberFormat = QStringLiteral("%.2d");
    g.GameLoaded = true;
    g.DrawBaseFolder = folder + QStringLiteral("/DrawBase/");
    g.CombsFolder = folder + QStringLiteral("/Combs/");
    g.ReportFolder = folder + QStringLiteral("/ReportBase/");
}
