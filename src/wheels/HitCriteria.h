#pragma once
#include "common/GameShape.h"

#include <QString>
#include <QtGlobal>

class RegSettings;

// When a combination (or a draw) counts as a winning match: its hit count compared with Match by one relation,
// plus three options. One value per game, stored in the game's section; every reader takes it from here.
struct HitCriteria {
    enum Relation { None = 0, EqualTo = 1, GreaterThan = 2, GreaterOrEqual = 3 };

    bool ShowMatchBox = false;       // "Do not show this box again !": callers search without asking
    bool IncludeBonus = false;       // "Include the bonus number(s) in search !"
    bool StraightHitsOnly = false;   // "Straight matches only!": a digit hits only in its own position
    int Match = 0;                   // 0 .. 99
    int RdoMatch = GreaterThan;      // the relation's Tag; 0 when none is chosen

    static constexpr int MaxMatch = 99;

    // A game never set up: "Greater than" half the pick size, the options off.
    static HitCriteria Defaults(int selection);
    // MeetsWinningCriterion: the hit count against Match by the relation; false without a relation.
    bool Meets(int hits) const
    {
        // The up-down's position is read as a 16-bit signed value.
        const int m = static_cast<qint16>(Match);
        switch (RdoMatch) {
        case EqualTo: return hits == m;
        case GreaterThan: return hits > m;
        case GreaterOrEqual: return hits >= m;
        default: return false;
        }
    }
    // The straight option counts only in digit games.
    bool Straight(const GameShape& shape) const { return shape.IsP34Type && StraightHitsOnly; }
    bool operator==(const HitCriteria&) const = default;
};

// The job tag under which the hits tab's Find Matches shows the criteria: the bonus option is not offered then.
inline constexpr auto MemoHitSearchTag = "MemoHitSearch";

// "Include the bonus number(s) in search !" is offered in a game that draws bonus numbers of its own kind (not
// a Powerball-style number), except to Find Matches.
bool IncludeBonusOffered(const GameShape& shape, const QString& jobTag);
// "Straight matches only!" is offered in digit games.
bool StraightOffered(const GameShape& shape);

// The game's stored criteria over `current`: each value read with its default (Match: the pick size div 2,
// clamped to 0..99); a stored relation outside 1..3 leaves current's; the bonus option is off where it is not
// offered.
HitCriteria ReadHitCriteria(const RegSettings& reg, const GameShape& shape, const QString& jobTag,
                            const HitCriteria& current);
// Writes ShowMatchBox, IncludeBonus, StraightHitsOnly, Match and RdoMatch in that order into the game's section;
// the bonus option is stored off where it is not offered.
void WriteHitCriteria(RegSettings& reg, const GameShape& shape, const QString& jobTag, const HitCriteria& criteria);

// The criteria of the open game, as the criteria dialog last loaded or stored them (main thread).
HitCriteria& WinningCriteria();
// MeetsWinningCriterion over WinningCriteria().
bool MeetsWinningCriterion(int hits);
