#pragma once
#include "common/DateTime.h"

#include <QString>
#include <QStringList>
#include <vector>

class Table;

// A game whose bonus is drawn as a game of its own (a Powerball-style number) names that game in LINKEDGAMES;
// after every change of its draws the linked game's draws are rebuilt from its bonus values: one row per draw,
// the k-th bonus value in the linked game's k-th field after DATE (its DRAW, then further fields).

// A draw's date and its bonus values (the fields after DRAW), as the rebuild reads them.
struct DrawBonusRow {
    DateTime date;
    QStringList bonus;
};
// The rows of the table's current view, in view order, with their first `bonusCount` bonus values.
std::vector<DrawBonusRow> DrawBonusRows(Table& draws, int bonusCount);

// The game's LINKEDGAMES value from the games table (its row found by the upper-cased name, any case), spelled as
// the draw file of that name is when one lies in the draws folder or below it; empty when there is none.
QString FindLinkedGameName(Table& games, const QString& gameName, const QString& drawBaseFolder);

// A linked name that can only be a game of the draws folder: no folder part, not "." or "..", not empty.
bool IsPlainGameName(const QString& name);

struct LinkedSyncResult {
    enum class Outcome {
        NoLink,     // nothing named, or no draw file of that name
        Refused,    // the name is not a plain game name, or names the game itself
        Unfit,      // the linked game's draws cannot hold the bonus values: left as it was
        Rebuilt,    // the linked game's file was replaced
        Failed      // reading or writing failed: left as it was
    };
    Outcome outcome = Outcome::NoLink;
    QString linkedName;
    int rows = 0;
    QString reason;
};

// Rebuilds the linked game's draw file (`linkedName` in the draws folder) from `rows`: the new draws are made in
// memory from the file's own definitions and replace the file in one step, only when every value fits the
// linked game's fields (DATE first, then `bonusCount` text fields of at most 3 characters, each wide enough).
// A game never links to itself; an unfitting or missing linked game is left untouched.
LinkedSyncResult RebuildLinkedGameDraws(const QString& gameName, const QString& linkedName,
                                        const std::vector<DrawBonusRow>& rows, int bonusCount);
