/*
 * Loads, stores and limits the rule that decides when a hit count is a winning match. Reading and
 * writing go through the same game section, clamp Match to the same range and drop the bonus
 * option under the same test. One shared instance serves callers that have only a hit count to ask
 * about.
 */
#include "wheels/HitCriteria.h"

#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"

#include <algorithm>

HitCriteria HitCriteria::Defaults(int selection)
{
    HitCriteria c;
    // A pick size of 5 gives 2, which with the default relation GreaterThan means three hits or
    // more.
    c.Match = std::clamp(selection / 2, 0, MaxMatch);
    return c;
}

bool IncludeBonusOffered(const GameShape& shape, const QString& jobTag)
{
    return jobTag != QLatin1String(MemoHitSearchTag) && shape.Bonus >= 1 && !shape.BonusIsPB;
}

bool StraightOffered(const GameShape& shape) { return shape.IsP34Type; }

HitCriteria ReadHitCriteria(const RegSettings& reg, const GameShape& shape, const QString& jobTag,
                            const HitCriteria& current)
{
    HitCriteria c = current;
    const HitCriteria d = HitCriteria::Defaults(shape.Selection);
    const auto sec = GameSection(shape.GameName);
    c.ShowMatchBox = reg.ReadBool(sec, QStringLiteral("ShowMatchBox"), d.ShowMatchBox);
    c.IncludeBonus = reg.ReadBool(sec, QStringLiteral("IncludeBonus"), d.IncludeBonus);
    c.StraightHitsOnly = reg.ReadBool(sec, QStringLiteral("StraightHitsOnly"), d.StraightHitsOnly);
    c.Match = std::clamp(reg.ReadInteger(sec, QStringLiteral("Match"), d.Match), 0, HitCriteria::MaxMatch);
    const int relation = reg.ReadInteger(sec, QStringLiteral("RdoMatch"), d.RdoMatch);
    // A stored 0 (None) fails this test too, so the relation passed in stays.
    if (relation >= HitCriteria::EqualTo && relation <= HitCriteria::GreaterOrEqual)
        c.RdoMatch = relation;
    if (!IncludeBonusOffered(shape, jobTag))
        c.IncludeBonus = false;
    return c;
}

void WriteHitCriteria(RegSettings& reg, const GameShape& shape, const QString& jobTag, const HitCriteria& criteria)
{
    const auto sec = GameSection(shape.GameName);
    reg.WriteBool(sec, QStringLiteral("ShowMatchBox"), criteria.ShowMatchBox);
    reg.WriteBool(sec, QStringLiteral("IncludeBonus"), criteria.IncludeBonus && IncludeBonusOffered(shape, jobTag));
    reg.WriteBool(sec, QStringLiteral("StraightHitsOnly"), criteria.StraightHitsOnly);
    reg.WriteInteger(sec, QStringLiteral("Match"), std::clamp(criteria.Match, 0, HitCriteria::MaxMatch));
    reg.WriteInteger(sec, QStringLiteral("RdoMatch"), criteria.RdoMatch);
}

HitCriteria& WinningCriteria()
{
    // With Match 0 and GreaterThan, any hit meets the criterion until other values are set.
    // Callers get a reference, so a change made through it applies to the next
    // MeetsWinningCriterion.
    static HitCriteria criteria = HitCriteria::Defaults(0);
    return criteria;
}

bool MeetsWinningCriterion(int hits) { return WinningCriteria().Meets(hits); }
