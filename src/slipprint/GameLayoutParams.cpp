/*
 * Connects the slip fields to the games table. One list of field names drives both reading and
 * writing, with an empty optional standing for a null or absent field. GamesTableForSlips wraps
 * this in find and store functions that locate a game's row, work on it and return to the row the
 * table was on. Table errors are caught here and reach callers as an empty result or false.
 */
#include "slipprint/GameLayoutParams.h"

#include "common/DebugLog.h"
#include "data/DataModule.h"
#include "data/table/Field.h"
#include "data/table/Table.h"

namespace {
const QString GameNameField = QStringLiteral("GAMENAME");

template <typename T>
void readField(Table& params, const QString& name, std::optional<T>& value)
{
    // Clearing first makes a missing field and a null one both read as empty, whatever the
    // optional held before.
    value.reset();
    Field* f = params.FindField(name);
    if (!f || f->IsNull())
        return;
    // Just the branch for T is compiled, so the text getter is not instantiated for a number.
    if constexpr (std::is_same_v<T, int>)
        value = f->AsInteger();
    else if constexpr (std::is_same_v<T, double>)
        value = f->AsFloat();
    else
        value = f->AsString();
}

template <typename T>
void writeField(Table& params, const QString& name, const std::optional<T>& value)
{
    Field* f = params.FindField(name);
    // A table without this field is accepted: the value is skipped and the rest of the row is
    // still written.
    if (!f)
        return;
    // An empty optional writes null rather than 0 or empty text, so a row read and written back
    // keeps its nulls.
    if (!value)
        f->Clear();
    else if constexpr (std::is_same_v<T, int>)
        f->SetAsInteger(*value);
    else if constexpr (std::is_same_v<T, double>)
        f->SetAsFloat(*value);
    else
        f->SetAsString(*value);
}

// Every slip field of the record with its field name, for reading and writing alike.
template <typename Row, typename Visit>
void eachField(Row& row, Visit&& visit)
{
    // A slip field must be listed here to be read or written at all. GAMENAME is left out on
    // purpose of the round trip: it is read separately and identifies the row, so writing does not
    // change it.
    visit(QStringLiteral("PNLSACROSS"), row.PanelsAcross);
    visit(QStringLiteral("PNLSDOWN"), row.PanelsDown);
    visit(QStringLiteral("BOXSACROSS"), row.BoxesAcross);
    visit(QStringLiteral("BOXSDOWN"), row.BoxesDown);
    visit(QStringLiteral("TOPMARGIN"), row.TopMargin);
    visit(QStringLiteral("LEFTMARGIN"), row.LeftMargin);
    visit(QStringLiteral("BOXWIDTH"), row.BoxWidth);
    visit(QStringLiteral("BOXHEIGHT"), row.BoxHeight);
    visit(QStringLiteral("BOXVPITCH"), row.BoxVPitch);
    visit(QStringLiteral("BOXHPITCH"), row.BoxHPitch);
    visit(QStringLiteral("PNLVPITCH"), row.PanelVPitch);
    visit(QStringLiteral("PNLHPITCH"), row.PanelHPitch);
    visit(QStringLiteral("STARTCOL"), row.StartCol);
    visit(QStringLiteral("STARTROW"), row.StartRow);
    visit(QStringLiteral("PREVPRNVAL"), row.PrevPrintValues);
    visit(QStringLiteral("BOXESTOSKIP"), row.BoxesToSkip);
}

// Runs `work` on the row of the game, the table's current row restored afterwards; false when there is none.
bool onGameRow(Table& params, const QString& gameName, const std::function<bool()>& work)
{
    // Locate moves the table's current row, so the place is marked before the search.
    const Bookmark here = params.GetBookmark();
    bool done = false;
    if (params.Locate(GameNameField, {gameName.toUpper()}, loCaseInsensitive))
        done = work();
    // Returning comes after the work, so an edit has been posted or cancelled before the table
    // moves. The check covers a mark that cannot be gone back to.
    if (params.BookmarkValid(here))
        params.GotoBookmark(here);
    return done;
}
}

GameLayoutFields ReadGameLayoutFields(Table& params)
{
    GameLayoutFields row;
    if (Field* name = params.FindField(GameNameField))
        row.GameName = name->AsString();
    eachField(row, [&](const QString& field, auto& value) { readField(params, field, value); });
    return row;
}

bool WriteGameLayoutFields(Table& params, const GameLayoutFields& row)
{
    try {
        // The record has to be in edit mode before its fields are set, and the changes are stored
        // by Post.
        params.Edit();
        eachField(row, [&](const QString& field, const auto& value) { writeField(params, field, value); });
        params.Post();
        return true;
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: WriteGameLayoutFields - ") + e.message());
        try {
            // Drops the half-made edit so the table does not stay in edit mode; an error from
            // Cancel itself is swallowed, and the caller simply gets false.
            params.Cancel();
        } catch (const TableError&) {
        }
        return false;
    }
}

// The table is asked for again at each find and store, not once here, so it may be opened or
// become unavailable between calls. A null table gives an empty row or false.
GameLayoutTable GamesTableForSlips(std::function<Table*()> params)
{
    GameLayoutTable t;
    t.find = [params](const QString& gameName) -> std::optional<GameLayoutFields> {
        Table* table = params ? params() : nullptr;
        std::optional<GameLayoutFields> found;
        if (!table)
            return found;
        try {
            onGameRow(*table, gameName, [&] {
                // The row is copied out before the table moves back, so an error during that move
                // still returns what was read.
                found = ReadGameLayoutFields(*table);
                return true;
            });
        } catch (const TableError&) {
        }
        return found;
    };
    t.store = [params](const GameLayoutFields& row) {
        Table* table = params ? params() : nullptr;
        if (!table)
            return false;
        try {
            // False covers both a game without a row and a write that failed.
            return onGameRow(*table, row.GameName, [&] { return WriteGameLayoutFields(*table, row); });
        } catch (const TableError&) {
            return false;
        }
    };
    return t;
}

GameLayoutTable& TheGameLayoutTable()
{
    // Built on the first call and shared from then on; returning a reference lets a caller replace
    // the functions for everyone. The lambda checks the data module at each use and takes the
    // table pointer once ActivateParams has succeeded.
    static GameLayoutTable table = GamesTableForSlips(
        [] { return DataModule2 && DataModule2->ActivateParams() ? DataModule2->TblParams : nullptr; });
    return table;
}
