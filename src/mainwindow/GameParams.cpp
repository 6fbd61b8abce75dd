/*
 * Copies one games table row into a TGame. LoadGameParams places the table on the row, checks that
 * the draw file exists, reads the definition into locals and only then writes the record, so the
 * record changes in two stages: the definition as a whole, the later fields one by one. The
 * helpers read whichever row the table stands on, so nothing may move it between Locate and the
 * last read.
 */
#include "mainwindow/GameParams.h"

#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"

#include <algorithm>

namespace {
Field& field(Table& t, const char* name) { return t.FieldByName(QString::fromLatin1(name)); }

// Null and blanks-only text both count as empty, which lets a caller apply its default before any
// conversion is tried.
bool isEmpty(Table& t, const char* name)
{
    Field& f = field(t, name);
    return f.IsNull() || f.AsString().trimmed().isEmpty();
}
}

bool LoadGameParams(const QString& name, TGame& game, Table* games)
{
    if (!games)
        return false;
    try {
        // Locate leaves the table on the row it finds, and it stays there even when the draw file
        // check below fails.
        if (!games->Locate(QStringLiteral("GAMENAME"), {name.toUpper()}, loCaseInsensitive))
            return false;
        if (!DataFileExists(DrawFilePath(name)))
            return false;

        // The definition: read it whole before any of it is taken.
        Table& t = *games;
        const int maxNumber = field(t, "MAXNUMBER").AsInteger();
        const int selection = field(t, "SELECTION").AsInteger();
        const int minValue = field(t, "MINVALUE").AsInteger();
        const int bonus = field(t, "BONUS").AsInteger();
        const int numsDrawn = field(t, "NUMS_DRAWN").AsInteger();
        const int panels = field(t, "PANELS").AsInteger();
        const int ticketRows = field(t, "TICKETROWS").AsInteger();
        const int panelRows = field(t, "PANELROW").AsInteger();
        const int panelCols = field(t, "PANELCOL").AsInteger();
        const QString drawDays = field(t, "DRAWDATE").AsString();
        const bool numsGoDown = field(t, "NUMSGODOWN").AsBoolean();
        const bool pnlsGoDown = field(t, "PNLSGODOWN").AsBoolean();
        const bool bonusCard = field(t, "BONUSCARD").AsBoolean();
        const int startCol = field(t, "STARTCOL").AsInteger();
        const int startRow = field(t, "STARTROW").AsInteger();
        game.MaxNumber = maxNumber;
        game.Selection = selection;
        game.MinValue = minValue;
        game.Bonus = bonus;
        game.NumsDrawn = numsDrawn;
        game.Panels = panels;
        game.TicketRows = ticketRows;
        game.PanelRows = panelRows;
        game.PanelCols = panelCols;
        game.DrawDays = drawDays;
        game.NumsGoDown = numsGoDown;
        game.PnlsGoDown = pnlsGoDown;
        game.BonusCard = bonusCard;
        game.StartCol = startCol;
        game.StartRow = startRow;

        // The fields that older games tables may lack or leave empty; a failure keeps what was read.
        try {
            // An empty flag becomes false, while an empty PBMINVAL or PBMAXVAL keeps what the
            // caller's record already held. A throw skips the fields after the one that failed.
            game.BonusIsPB = !isEmpty(t, "BONUS_IS_PB") && field(t, "BONUS_IS_PB").AsBoolean();
            if (!isEmpty(t, "PBMINVAL"))
                game.PBMinVal = field(t, "PBMINVAL").AsInteger();
            if (!isEmpty(t, "PBMAXVAL"))
                game.PBMaxVal = field(t, "PBMAXVAL").AsInteger();
            // Has to come before the ISP34TYPE step, which overrides it with true.
            game.Unsorted = !isEmpty(t, "UNSORTED") && field(t, "UNSORTED").AsBoolean();
            // A day has at least one draw.
            game.DrawsPerDay = isEmpty(t, "DRAWSPERDAY") ? 1 : std::max(1, field(t, "DRAWSPERDAY").AsInteger());
            game.RotateNum = !isEmpty(t, "ROTATE_NUM") && field(t, "ROTATE_NUM").AsBoolean();
            if (game.BonusIsPB)
                game.LinkedGameName = field(t, "LINKEDGAMES").AsString();
            game.IsP34Type = field(t, "ISP34TYPE").AsBoolean();
            if (game.IsP34Type)
                game.Unsorted = true;
        } catch (const std::exception&) {
        }

        // Also reached after a failure among the later fields. The name is stored as the caller
        // spelled it, not in the upper case used for the search.
        game.GameName = name;
        game.GameLoaded = true;
        return true;
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("LoadGameParams(") + name + QStringLiteral("): ") + QString::fromUtf8(e.what()));
        return false;
    }
}
