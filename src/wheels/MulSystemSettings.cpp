/*
 * Moves the Powerball pool and the restricting number set between a game record and that game's
 * settings section, and picks the pool number for an appended row. Lists are stored as numbers
 * text and parsed again on loading. PowerballOfRow works from the record alone, so LoadPBNumbers
 * has to fill the pool before it can give a number.
 */
#include "wheels/MulSystemSettings.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"

#include <algorithm>

namespace {
const QString PBNumbersKey = QStringLiteral("PBNumbers");
const QString PBAlterKey = QStringLiteral("PBAlter");
const QString MulSysSetKey = QStringLiteral("MulSysSet");
const QString UseMulSysSetKey = QStringLiteral("UseMulSysSet");

// An exception from reading or parsing ends here as an empty list, so one bad setting does not
// stop a load.
TSmallIntArray readList(const RegSettings& reg, const RegSettings::Section& section, const QString& key)
{
    try {
        return ParseNumberList(reg.ReadString(section, key, QString()));
    } catch (const std::exception&) {
        return {};
    }
}
}

void LoadPBNumbers(const RegSettings& reg, TGame& game)
{
    const RegSettings::Section section = GameSection(game.GameName);
    game.PBAlter = std::clamp(reg.ReadInteger(section, PBAlterKey, 1), 1, 1000);
    game.PBPool.Clear();
    const TSmallIntArray stored = readList(reg, section, PBNumbersKey);
    // A highest value of 0 or less means the game has no Powerball range, and the whole stored
    // pool is then kept.
    const bool ranged = game.PBMaxVal > 0;
    for (int v : stored)
        if (!ranged || (v >= game.PBMinVal && v <= game.PBMaxVal))
            game.PBPool.Add(v);
}

// Writes the settings only: the game's own PBPool and PBAlter keep their values, unlike
// SaveMulSysSet, which updates the record too.
void SavePBNumbers(RegSettings& reg, const TGame& game, const TSmallIntArray& pool, int alter)
{
    const RegSettings::Section section = GameSection(game.GameName);
    reg.WriteString(section, PBNumbersKey, NumbersToText(pool));
    reg.WriteInteger(section, PBAlterKey, std::clamp(alter, 1, 1000));
}

QString PowerballOfRow(const TGame& game, int rowsBefore)
{
    const TSmallIntArray& pool = game.PBPool;
    if (pool.IsEmpty())
        return {};
    // Keeps the divisor at 1 or more even when the record was not filled by LoadPBNumbers.
    const int alter = std::max(1, game.PBAlter);
    // With alter 2 and a pool of 3, rows 0 and 1 take entry 0, rows 2 and 3 entry 1, rows 4 and 5
    // entry 2, and row 6 starts again at entry 0.
    return NumberText(pool[(rowsBefore / alter) % pool.Count()]);
}

QString PowerballWord(const QString& gameName)
{
    return gameName.toUpper().contains(QStringLiteral("THUNDERBALL")) ? QStringLiteral("Thunderball")
                                                                      : QStringLiteral("Powerball");
}

void LoadMulSysSet(const RegSettings& reg, TGame& game)
{
    const RegSettings::Section section = GameSection(game.GameName);
    game.UseMulSysSet = reg.ReadBool(section, UseMulSysSetKey, false);
    game.MulSysSet = readList(reg, section, MulSysSetKey);
}

void SaveMulSysSet(RegSettings& reg, TGame& game, const TSmallIntArray& set, bool use)
{
    const RegSettings::Section section = GameSection(game.GameName);
    reg.WriteString(section, MulSysSetKey, NumbersToText(set));
    reg.WriteBool(section, UseMulSysSetKey, use);
    game.MulSysSet = set;
    game.UseMulSysSet = use;
}
