// A game's settings section is named after the game, so a game may not be named like one of the program's own
// sections: every place that checks a game name refuses those names, in any case, and only those.
#include "GamesFixture.h"
#include "ScriptedPrompt.h"

#include "data/GameDefinition.h"
#include "data/GameRename.h"
#include "data/GamesTable.h"
#include "data/ServerGamesList.h"
#include "data/SettingsSections.h"

#include <QFile>

using namespace gamesfixture;

namespace {
// One name and the verdict that the dialogs, the server list and the merge must all agree on.
struct NameCase {
    const char* name;
    bool reserved;
};

// The match is on the whole trimmed name in any case: "  Settings " is refused, while a digit, a
// word or a blank inside makes "Settings2", "My Settings" and "File List" ordinary names.
const NameCase Names[] = {
    {"Settings", true},   {"settings", true},     {"SETTINGS", true},     {"  Settings ", true},
    {"FileList", true},   {"filelist", true},     {"URLSettings", true},  {"urlSETTINGS", true},
    {"Settings2", false}, {"My Settings", false}, {"File List", false},   {"URL Settings", false},
    {"ImportNum", false}, {"Lotto 6", false},
};

// The message shows the name trimmed, and both dialogs must give exactly this text.
QString reservedText(const QString& name)
{
    return QStringLiteral("The name ") + name.trimmed() +
           QStringLiteral(" is reserved by the program. Please choose another name.");
}
}   // namespace

TEST(ReservedGameNames, EveryNameCheckRefusesTheProgramsOwnSections)
{
    for (const NameCase& c : Names) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsReservedGameName(name), c.reserved);

        // The game definition dialog.
        const DefinitionCheck def = ValidateGameDefinition(lotto(name));
        // The definition from lotto() has to be valid in all but its name, since allowed names
        // must give None.
        EXPECT_EQ(def.problem, c.reserved ? DefinitionProblem::ReservedName : DefinitionProblem::None);
        EXPECT_EQ(def.text, c.reserved ? reservedText(name) : QString());
        if (c.reserved) {
            EXPECT_EQ(def.kind, MsgKind::Error);
        }

        // The rename dialog.
        const NewNameVerdict renamed = CheckNewGameName(QStringLiteral("Lotto A"), name);
        EXPECT_EQ(renamed.check, c.reserved ? NewNameCheck::ReservedName : NewNameCheck::Ok);
        EXPECT_EQ(renamed.text, c.reserved ? reservedText(name) : QString());

        // A games list from a server.
        const QString listed = GamesListNameReason(name.trimmed());
        // An empty reason means the name is accepted, so the second check also rules out a refusal
        // of an allowed name on other grounds.
        EXPECT_EQ(listed.contains(QStringLiteral("reserved by the program")), c.reserved) << listed.toStdString();
        EXPECT_EQ(listed.isEmpty(), !c.reserved) << listed.toStdString();
    }
}

TEST(ReservedGameNames, TheGamesListMergeLeavesThemOutAndSaysSo)
{
    resetFolder();
    Table games;
    games.SetFileName(GameParamsFile());
    EnsureGameNameIndex(games);
    QStringList lines;
    // Trimmed and in capitals, the first four names all become SETTINGS. Repeated lines are
    // refused one by one: the eight reserved entries count as 8 failed, the six others as 6 added.
    for (const NameCase& c : Names)
        lines << QString::fromUtf8(c.name).trimmed().toUpper();
    const QString file = TestEnv::home() + QStringLiteral("list.txt");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    // Closing puts the lines on disk before the merge reads the file.
    f.close();

    ScriptedPrompt prompt;
    const GameParamsMergeResult r = MergeGameParamsText(games, file, drawBase());
    int reserved = 0;
    for (const NameCase& c : Names) {
        const QString name = QString::fromUtf8(c.name).trimmed();
        reserved += c.reserved;
        // The list gave the names in capitals, so the lookup has to ignore case.
        EXPECT_EQ(games.Locate(QStringLiteral("GAMENAME"), {name}, loCaseInsensitive), !c.reserved) << c.name;
        if (c.reserved) {
            // All refusals share one message instead of one each. The assertion also guards the
            // index on the next line.
            ASSERT_EQ(prompt.messages().size(), 1u);
            EXPECT_TRUE(prompt.messages()[0].text.contains(name.toUpper())) << c.name;
        }
    }
    EXPECT_EQ(r.failed, reserved);
    EXPECT_EQ(r.added, int(std::size(Names)) - reserved);
    EXPECT_TRUE(prompt.messages()[0].text.startsWith(QStringLiteral("These games were not added:")));
}
