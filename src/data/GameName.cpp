/*
 * Decides whether a typed game name may be used and finds a game's row by its name. The checks
 * form one chain, so a name with several faults reports just the first: empty, then refused
 * character, unprintable character, reserved, and last the length.
 */
#include "data/GameName.h"

#include "common/CommonRoutines.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <algorithm>

GameNameCheck CheckGameName(const QString& typed)
{
    GameNameCheck check;
    check.name = typed.trimmed();
    if (check.name.isEmpty())
        check.problem = GameNameProblem::Empty;
    else if (FindForbiddenNameChar(check.name, check.refused))
        check.problem = GameNameProblem::RefusedCharacter;
    else if (const auto control =
                 std::find_if(check.name.cbegin(), check.name.cend(), [](QChar c) { return !c.isPrint(); });
             control != check.name.cend()) {
        // FindForbiddenNameChar has filled the refused character in its own case; here it is
        // copied from the search, since the callers' messages name it.
        check.problem = GameNameProblem::RefusedCharacter;
        check.refused = *control;
    }
    else if (IsReservedGameName(check.name))
        check.problem = GameNameProblem::Reserved;
    else if (check.name.size() > GameNameMaxLength)
        check.problem = GameNameProblem::TooLong;
    return check;
}

QString NameTooLongText(const QString& name)
{
    return QStringLiteral("The name ") + name.trimmed() + QStringLiteral(" is too long. Please use at most ") +
           QString::number(GameNameMaxLength) + QStringLiteral(" characters.");
}

bool LocateGameRow(Table& params, const QString& name)
{
    return params.Locate(QStringLiteral("GAMENAME"), {name.trimmed().toUpper()}, loCaseInsensitive);
}
