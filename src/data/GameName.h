#pragma once
#include <QChar>
#include <QString>

class Table;

// The one check of a typed game name, shared by the game definition and the rename: the name is trimmed, then it must
// not be empty, hold a refused or a control character, be a name the program keeps for its own settings ("Settings",
// "FileList", "URLSettings", any case) or be longer than the name field. Each caller words its own messages.
constexpr int GameNameMaxLength = 35;

enum class GameNameProblem { None, Empty, RefusedCharacter, Reserved, TooLong };
struct GameNameCheck {
    GameNameProblem problem = GameNameProblem::None;
    QString name;    // the typed name, trimmed
    QChar refused;   // the first refused character, for RefusedCharacter
    bool ok() const { return problem == GameNameProblem::None; }
};
GameNameCheck CheckGameName(const QString& typed);

// "The name X is too long ..." for a name over GameNameMaxLength.
QString NameTooLongText(const QString& name);

// Puts the games table on the row of the named game, found by its upper-case name ignoring case (so a name in use
// is found whatever its case). False when there is none.
bool LocateGameRow(Table& params, const QString& name);
