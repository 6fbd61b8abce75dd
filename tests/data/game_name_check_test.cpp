// One check of a typed game name serves the game definition, the rename and the games list of a server: each
// case below gets the same verdict on every path, and a name in use is found whatever its case.
#include "GamesFixture.h"

#include "data/GameDefinition.h"
#include "data/GameName.h"
#include "data/GameRename.h"
#include "data/ServerGamesList.h"

using namespace gamesfixture;

namespace {
struct NameCase {
    QString typed;
    GameNameProblem problem;
    QString name;   // the name as checked: trimmed
};

// The length is measured on the trimmed name: 35 characters pass and 36 do not, and the last case
// types 39 characters of which 35 are left, so it passes. Refused names come back trimmed too, as
// the messages quote them: " FileList " becomes FileList. A tab counts as a blank at the ends but
// is a refused character inside a name.
const NameCase Cases[] = {
    {"Lotto 6", GameNameProblem::None, "Lotto 6"},
    {"  Mega-Millions_2 !  ", GameNameProblem::None, "Mega-Millions_2 !"},
    {"", GameNameProblem::Empty, ""},
    {" \t ", GameNameProblem::Empty, ""},
    {"Lotto/6", GameNameProblem::RefusedCharacter, "Lotto/6"},
    {"a.b", GameNameProblem::RefusedCharacter, "a.b"},
    {"tab\there", GameNameProblem::RefusedCharacter, "tab\there"},
    {" FileList ", GameNameProblem::Reserved, "FileList"},
    {"urlsettings", GameNameProblem::Reserved, "urlsettings"},
    {QString(35, QLatin1Char('x')), GameNameProblem::None, QString(35, QLatin1Char('x'))},
    {QString(36, QLatin1Char('x')), GameNameProblem::TooLong, QString(36, QLatin1Char('x'))},
    {"  " + QString(35, QLatin1Char('y')) + "  ", GameNameProblem::None, QString(35, QLatin1Char('y'))},
};

// The switch has no default, so a compiler that warns about missing enumerators points here when
// GameNameProblem gains a value. Until it is added, the return at the end would expect such a name
// to be accepted.
DefinitionProblem definitionProblem(GameNameProblem p)
{
    switch (p) {
    case GameNameProblem::None: return DefinitionProblem::None;
    case GameNameProblem::Empty: return DefinitionProblem::EmptyName;
    case GameNameProblem::RefusedCharacter: return DefinitionProblem::RefusedCharacter;
    case GameNameProblem::Reserved: return DefinitionProblem::ReservedName;
    case GameNameProblem::TooLong: return DefinitionProblem::NameTooLong;
    }
    return DefinitionProblem::None;
}

NewNameCheck renameCheck(GameNameProblem p)
{
    switch (p) {
    case GameNameProblem::None: return NewNameCheck::Ok;
    case GameNameProblem::Empty: return NewNameCheck::Empty;
    case GameNameProblem::RefusedCharacter: return NewNameCheck::RefusedCharacter;
    case GameNameProblem::Reserved: return NewNameCheck::ReservedName;
    case GameNameProblem::TooLong: return NewNameCheck::TooLong;
    }
    return NewNameCheck::Ok;
}
}   // namespace

TEST(GameNameCheck, TheDefinitionTheRenameAndTheGamesListAgreeOnEveryName)
{
    for (const NameCase& c : Cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const GameNameCheck check = CheckGameName(c.typed);
        EXPECT_EQ(check.problem, c.problem);
        EXPECT_EQ(check.name, c.name);

        const DefinitionCheck def = ValidateGameDefinition(lotto(c.typed));
        EXPECT_EQ(def.problem, definitionProblem(c.problem));
        // The current name is one that no case types, so the rename's extra answer for two equal
        // names cannot come up and the two enums map one to one.
        const NewNameVerdict renamed = CheckNewGameName(QStringLiteral("Lotto A"), c.typed);
        EXPECT_EQ(renamed.check, renameCheck(c.problem));
        // The games list gives its verdict as a text alone: an empty reason means the name is
        // accepted.
        EXPECT_EQ(GamesListNameReason(c.typed).isEmpty(), c.problem == GameNameProblem::None);

        // A refused name is said the same way on both dialog paths (only the rename's wording of the refused
        // characters differs).
        if (c.problem == GameNameProblem::TooLong || c.problem == GameNameProblem::Reserved) {
            EXPECT_EQ(def.text, renamed.text);
            EXPECT_TRUE(def.text.contains(c.name));
            EXPECT_EQ(def.kind, MsgKind::Error);
        }
        if (c.problem == GameNameProblem::RefusedCharacter) {
            // The expected start is built from the character that CheckGameName reports, so both
            // texts must name that same one: for Lotto/6 both begin with "Please, remove (/".
            EXPECT_FALSE(check.refused.isNull());
            EXPECT_TRUE(def.text.startsWith(QStringLiteral("Please, remove (") + check.refused));
            EXPECT_TRUE(renamed.text.startsWith(QStringLiteral("Please, remove (") + check.refused));
        }
    }
}

TEST(GameNameCheck, ANameInUseIsFoundWhateverItsCaseAndBlanks)
{
    resetFolder();
    Table params;
    params.SetFileName(GameParamsFile());
    EnsureGameNameIndex(params);
    addGame(params, lotto(QStringLiteral("Lotto A")));
    addGame(params, lotto(QStringLiteral("Lotto C")));

    for (const char* name : {"Lotto C", "LOTTO c", " lotto c "}) {
        ASSERT_TRUE(LocateGameRow(params, QString::fromUtf8(name))) << name;
        // A found row alone would not tell which one it is; the stored name, kept in upper case,
        // shows that the table now stands on Lotto C.
        EXPECT_EQ(params.FieldByName(QStringLiteral("GAMENAME")).AsString(), QStringLiteral("LOTTO C"));
    }
    // Lotto B sorts between the two stored names, so stopping at the nearest row would show here.
    EXPECT_FALSE(LocateGameRow(params, QStringLiteral("Lotto B")));
}
