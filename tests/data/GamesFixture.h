#pragma once
// A program folder with a games table and a draws folder, for the tests of defining and renaming games.
#include "common/CommonRoutines.h"
#include "common/DateTime.h"
#include "common/GameRecord.h"
#include "data/DrawFiles.h"
#include "data/GameDefinition.h"
#include "data/GamesTable.h"
#include "data/table/Table.h"
#include "TestEnv.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace gamesfixture {

inline QString drawBase() { return TestEnv::home() + QStringLiteral("DrawBase/"); }

// A fresh program folder: an empty games table on disk and an empty draws folder.
inline void resetFolder()
{
    TestEnv::resetHome();
    InitialiseGameState();
    CurrentGame.DrawBaseFolder = drawBase();
    QDir().mkpath(drawBase());
    Table params;
    DefineGameParams(params);
    params.SetFileName(GameParamsFile());
    params.CreateDataSet();
    params.SaveToFile();
    params.Close();
}

// A lotto-style definition with its draw days set.
inline GameDefinition lotto(const QString& name, int numsDrawn = 6, int bonus = 0, int maxNumber = 49)
{
    GameDefinition d;
    d.name = name;
    d.maxNumber = maxNumber;
    d.selection = numsDrawn;
    d.numsDrawn = numsDrawn;
    d.bonus = bonus;
    d.panelCols = 5;
    d.panelRows = LeastCountToHold(maxNumber, 5);
    d.drawDays = QStringLiteral("4,7");
    return d;
}

// Stores a game's row and its empty draw file directly, without any question.
inline void addGame(Table& params, const GameDefinition& d)
{
    EnsureGameNameIndex(params);
    params.Append();
    GameDefinition stored = d;
    stored.name = d.name;
    WriteGameParams(params, stored);
    params.Post();
    params.SaveToFile();
    ASSERT_TRUE(CreateDrawFile(CapitaliseWords(d.name), d.numsDrawn, d.bonusCard, d.bonus));
}

// Adds draws to a game's draw file: day k of January 2020 gets "01,02,..".
inline void addDraws(const QString& game, int count)
{
    Table draws;
    draws.SetFileName(DrawFilePath(game));
    OpenDrawDataset(draws);
    const int drawn = (draws.FieldByName(QStringLiteral("DRAW")).Size() + 1) / 3;
    for (int k = 1; k <= count; ++k) {
        draws.Append();
        draws.FieldByName(QStringLiteral("DATE")).SetAsDateTime(DateTime::fromDate(QDate(2020, 1, k)));
        QStringList numbers;
        for (int i = 1; i <= drawn; ++i)
            numbers << QString::asprintf("%.2d", i + k % 10);
        draws.FieldByName(QStringLiteral("DRAW")).SetAsString(numbers.join(QLatin1Char(',')));
        draws.Post();
    }
    draws.Close();
}

inline int drawCount(const QString& game) { return int(Table::FileRecordCount(DrawFilePath(game))); }

// A field of a game's row as stored on disk ("<no row>" when the game has none, "<null>" when empty).
inline QString storedField(const QString& game, const QString& field)
{
    Table t;
    t.SetFileName(GameParamsFile());
    t.Open();
    if (!t.Locate(QStringLiteral("GAMENAME"), {game.toUpper()}, loCaseInsensitive))
        return QStringLiteral("<no row>");
    const Field& f = t.FieldByName(field);
    return f.IsNull() ? QStringLiteral("<null>") : f.AsString();
}

inline int storedGameCount()
{
    Table t;
    t.SetFileName(GameParamsFile());
    t.Open();
    return t.RecordCount();
}

// The names of the files in the draws folder, sorted.
inline QStringList drawFiles()
{
    return QDir(drawBase()).entryList(QDir::Files, QDir::Name);
}

}   // namespace gamesfixture
