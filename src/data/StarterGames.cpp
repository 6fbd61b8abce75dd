/*
 * Turns a built-in table of game definitions into list text, one line per game. The definitions
 * hold name and value pairs only; the order of the cells comes from GameParamsFields(), so the
 * text follows the games table when its fields are reordered. Both public functions read the same
 * definitions, which keeps names and text in step.
 */
#include "data/StarterGames.h"

#include "data/GamesTable.h"

#include <QHash>

namespace {
using Definition = QHash<QString, QString>;

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// Values are the texts that go into the cells. For LOTTO 649, DRAWDATE 47 means Wednesday and
// Saturday, and 10 by 5 gives 50 places for 49 numbers; for PICK 3, three columns of ten from 0
// make 29 the highest number.
const QList<Definition>& definitions()
{
    // Draw days: "1" Sunday ... "7" Saturday, "8" every day.
    static const QList<Definition> games = {
        {{"GAMENAME", "LOTTO 649"}, {"MAXNUMBER", "49"}, {"SELECTION", "6"}, {"NUMS_DRAWN", "6"}, {"PANELS", "10"},
         {"TICKETROWS", "2"}, {"PANELROW", "10"}, {"PANELCOL", "5"}, {"DRAWDATE", "47"}, {"MINVALUE", "1"},
         {"BONUS", "1"}, {"STARTCOL", "1"}, {"STARTROW", "1"}, {"NUMSGODOWN", "False"}, {"PNLSGODOWN", "False"},
         {"ROTATE_NUM", "False"}, {"BONUSCARD", "False"}, {"BONUS_IS_PB", "False"}, {"UNSORTED", "False"},
         {"DRAWSPERDAY", "1"}, {"ISP34TYPE", "False"}},
        {{"GAMENAME", "LOTTO 539"}, {"MAXNUMBER", "39"}, {"SELECTION", "5"}, {"NUMS_DRAWN", "5"}, {"PANELS", "5"},
         {"TICKETROWS", "1"}, {"PANELROW", "8"}, {"PANELCOL", "5"}, {"DRAWDATE", "8"}, {"MINVALUE", "1"},
         {"BONUS", "0"}, {"STARTCOL", "1"}, {"STARTROW", "1"}, {"NUMSGODOWN", "False"}, {"PNLSGODOWN", "False"},
         {"ROTATE_NUM", "False"}, {"BONUSCARD", "False"}, {"BONUS_IS_PB", "False"}, {"UNSORTED", "False"},
         {"DRAWSPERDAY", "1"}, {"ISP34TYPE", "False"}},
        // Digit games: one column of ten numbers per digit, lowest number 0, digits kept in drawn order.
        {{"GAMENAME", "PICK 3"}, {"MAXNUMBER", "29"}, {"SELECTION", "3"}, {"NUMS_DRAWN", "3"}, {"PANELS", "5"},
         {"TICKETROWS", "1"}, {"PANELROW", "10"}, {"PANELCOL", "3"}, {"DRAWDATE", "8"}, {"MINVALUE", "0"},
         {"BONUS", "0"}, {"STARTCOL", "1"}, {"STARTROW", "1"}, {"NUMSGODOWN", "True"}, {"PNLSGODOWN", "False"},
         {"ROTATE_NUM", "False"}, {"BONUSCARD", "False"}, {"BONUS_IS_PB", "False"}, {"UNSORTED", "True"},
         {"DRAWSPERDAY", "1"}, {"ISP34TYPE", "True"}},
        {{"GAMENAME", "PICK 4"}, {"MAXNUMBER", "39"}, {"SELECTION", "4"}, {"NUMS_DRAWN", "4"}, {"PANELS", "5"},
         {"TICKETROWS", "1"}, {"PANELROW", "10"}, {"PANELCOL", "4"}, {"DRAWDATE", "8"}, {"MINVALUE", "0"},
         {"BONUS", "0"}, {"STARTCOL", "1"}, {"STARTROW", "1"}, {"NUMSGODOWN", "True"}, {"PNLSGODOWN", "False"},
         {"ROTATE_NUM", "False"}, {"BONUSCARD", "False"}, {"BONUS_IS_PB", "False"}, {"UNSORTED", "True"},
         {"DRAWSPERDAY", "1"}, {"ISP34TYPE", "True"}},
    };
    return games;
}
}

QString StarterGamesText()
{
    QString text;
    for (const Definition& game : definitions()) {
        QStringList cells;
        // A field without an entry yields an empty cell, which keeps later cells in their columns.
        // A key that matches no field name is left out without notice.
        for (const FieldDef& f : GameParamsFields())
            cells << game.value(f.name);
        // Cells are not quoted, so a value must hold no semicolon. The last line ends with a line
        // break too.
        text += cells.join(QLatin1Char(';')) + QLatin1String("\r\n");
    }
    return text;
}

QStringList StarterGameNames()
{
    QStringList names;
    for (const Definition& game : definitions())
        names << game.value(QStringLiteral("GAMENAME"));
    return names;
}
