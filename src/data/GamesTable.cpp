/*
 * Defines the games table, picks its name index, stores print layouts, and writes the table to a
 * semicolon-separated text file and merges such a file back. Text and table are matched by column
 * position, so the field order is also the file format, with the name first. NextQuotedToken
 * undoes the quoting that WriteGameParamsText applies. A merge adds unknown games whole, while a
 * known game can only gain a print layout, and only if its own is incomplete. Print values travel
 * as arrays in the order of PrintFieldNames, with -1 for a missing value.
 */
#include "data/GamesTable.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/OutsideText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QLocale>
#include <cmath>

QString GameParamsFile() { return AppFolder() + QLatin1String(GamesTableFileName); }

QString GameParamsTextFile() { return AppFolder() + QStringLiteral("GameParams.db.txt"); }

// GAMENAME has to stay first, because the merge takes the first cell of a line as the name and
// writes it to field 0. Moving or inserting a field changes what the cells of existing text files
// mean. GAMENAME is also the only required field; the others may stay null.
QList<FieldDef> GameParamsFields()
{
    using F = FieldType;
    return {
        {QStringLiteral("GAMENAME"), F::String, 40, true},
        {QStringLiteral("MAXNUMBER"), F::Integer, 0, false},
        {QStringLiteral("SELECTION"), F::Integer, 0, false},
        {QStringLiteral("NUMS_DRAWN"), F::Integer, 0, false},
        {QStringLiteral("PANELS"), F::Integer, 0, false},
        {QStringLiteral("TICKETROWS"), F::Integer, 0, false},
        {QStringLiteral("PANELROW"), F::Integer, 0, false},
        {QStringLiteral("PANELCOL"), F::Integer, 0, false},
        {QStringLiteral("DRAWDATE"), F::String, 20, false},
        {QStringLiteral("MINVALUE"), F::Integer, 0, false},
        {QStringLiteral("BONUS"), F::Integer, 0, false},
        {QStringLiteral("STARTCOL"), F::Integer, 0, false},
        {QStringLiteral("STARTROW"), F::Integer, 0, false},
        {QStringLiteral("NUMSGODOWN"), F::Boolean, 0, false},
        {QStringLiteral("PNLSGODOWN"), F::Boolean, 0, false},
        {QStringLiteral("ROTATE_NUM"), F::Boolean, 0, false},
        {QStringLiteral("BONUSCARD"), F::Boolean, 0, false},
        {QStringLiteral("BONUS_IS_PB"), F::Boolean, 0, false},
        {QStringLiteral("LINKEDGAMES"), F::String, 40, false},
        {QStringLiteral("PBMINVAL"), F::Integer, 0, false},
        {QStringLiteral("PBMAXVAL"), F::Integer, 0, false},
        {QStringLiteral("UNSORTED"), F::Boolean, 0, false},
        {QStringLiteral("DRAWSPERDAY"), F::Integer, 0, false},
        {QStringLiteral("ISP34TYPE"), F::Boolean, 0, false},
        {QStringLiteral("PNLSACROSS"), F::Integer, 0, false},
        {QStringLiteral("PNLSDOWN"), F::Integer, 0, false},
        {QStringLiteral("BOXSACROSS"), F::Integer, 0, false},
        {QStringLiteral("BOXSDOWN"), F::Integer, 0, false},
        {QStringLiteral("TOPMARGIN"), F::Float, 0, false},
        {QStringLiteral("LEFTMARGIN"), F::Float, 0, false},
        {QStringLiteral("BOXWIDTH"), F::Float, 0, false},
        {QStringLiteral("BOXHEIGHT"), F::Float, 0, false},
        {QStringLiteral("BOXVPITCH"), F::Float, 0, false},
        {QStringLiteral("BOXHPITCH"), F::Float, 0, false},
        {QStringLiteral("PNLVPITCH"), F::Float, 0, false},
        {QStringLiteral("PNLHPITCH"), F::Float, 0, false},
        {QStringLiteral("PREVPRNVAL"), F::String, 160, false},
        {QStringLiteral("BOXESTOSKIP"), F::String, 255, false},
    };
}

void DefineGameParams(Table& table)
{
    table.ClearFieldDefs();
    for (const FieldDef& f : GameParamsFields())
        table.AddFieldDef(f.name, f.type, f.size, f.required);
    // Names are kept in upper case and looked up ignoring case: one game, one row.
    table.AddIndex(QStringLiteral("GAMENAME"), QStringLiteral("GAMENAME"), ixPrimary | ixUnique | ixCaseInsensitive);
}

// Opens the table if needed and selects the first index that covers GAMENAME, whatever that index
// is called. If there is none, one is added; when that fails the error is dropped and the table is
// left open without it, so callers get no sign of it.
void EnsureGameNameIndex(Table& table)
{
    if (!table.Active())
        table.Open();
    for (const IndexDef& ix : table.IndexDefs()) {
        if (ix.fields.contains(QStringLiteral("GAMENAME"), Qt::CaseInsensitive)) {
            table.SetIndexName(ix.name);
            return;
        }
    }
    try {
        table.AddIndex(QStringLiteral("GAMENAME"), QStringLiteral("GAMENAME"));
        table.SetIndexName(QStringLiteral("GAMENAME"));
    } catch (const TableError&) {
    }
}

// The order is a contract: entry i names the field for entry i of a PrintFieldValues array, and
// the first PrintCountFields entries are the counts. A new name must keep the counts in front and
// match PrintFieldCount.
const QStringList& PrintFieldNames()
{
    static const QStringList names = {
        QStringLiteral("PNLSACROSS"), QStringLiteral("PNLSDOWN"),  QStringLiteral("BOXSACROSS"), QStringLiteral("BOXSDOWN"),
        QStringLiteral("TOPMARGIN"),  QStringLiteral("LEFTMARGIN"), QStringLiteral("BOXWIDTH"),  QStringLiteral("BOXHEIGHT"),
        QStringLiteral("BOXVPITCH"),  QStringLiteral("BOXHPITCH"), QStringLiteral("PNLVPITCH"),  QStringLiteral("PNLHPITCH"),
    };
    return names;
}

namespace {
constexpr int PrintCountFields = 4;   // the first four print fields are counts, the rest distances

// True for a number that an integer field can be given after truncation (not 1e19, inf or nan).
bool fitsInteger(double v) { return std::isfinite(v) && std::fabs(v) < 9.0e18; }

// Integer fields get the value cut toward zero, so 3.9 becomes 3. A value that cannot be held is
// thrown as a TableError, which lets StorePrintValues handle it like a refusal by the table
// itself.
void setNumber(Field& f, double v)
{
    if (!std::isfinite(v))
        throw TableError(QStringLiteral("%1 is not a valid value for field '%2'").arg(v).arg(f.FieldName()));
    if (f.DataType() == FieldType::Integer || f.DataType() == FieldType::SmallInt) {
        if (!fitsInteger(v))
            throw TableError(QStringLiteral("%1 is not a valid value for field '%2'").arg(v).arg(f.FieldName()));
        f.SetAsInteger(static_cast<qint64>(std::trunc(v)));
    } else {
        f.SetAsFloat(v);
    }
}
}

// The twelve print values and the start position are posted together or not at all. The row is the
// current one, so the caller has to place the cursor first.
bool StorePrintValues(Table& params, const PrintFieldValues& values, int startCol, int startRow)
{
    try {
        // A row that is already in Edit or Insert state is used as it is; the merge calls this
        // with its row in Edit.
        if (params.State() == TableState::Browse)
            params.Edit();
        for (int i = 0; i < PrintFieldCount; ++i)
            setNumber(params.FieldByName(PrintFieldNames()[i]), values[static_cast<size_t>(i)]);
        params.FieldByName(QStringLiteral("STARTCOL")).SetAsInteger(startCol);
        params.FieldByName(QStringLiteral("STARTROW")).SetAsInteger(startRow);
        params.Post();
        return true;
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: StorePrintValues - ") + e.message());
        try {
            // This drops the whole pending edit, including changes the caller made before the
            // call. An error from Cancel itself is ignored, as the result is false either way.
            params.Cancel();
        } catch (const TableError&) {
        }
        return false;
    }
}

bool WriteGameParamsText(Table& params, const QString& file)
{
    if (!params.Active())
        return false;
    QString text;
    const int fields = params.FieldCount();
    for (int row = 0; row < params.RecordCount(); ++row) {
        QStringList cells;
        for (int f = 0; f < fields; ++f) {
            if (!params.Fields(f).Visible())
                continue;
            // Read by position so the cursor stays where the caller left it.
            QString cell;
            // A null field gives an empty cell, and the merge skips empty cells, so null stays
            // null in a newly added row.
            if (!params.IsNullAt(row, f)) {
                const QVariant v = params.ValueAt(row, f);
                switch (params.Fields(f).DataType()) {
                case FieldType::Boolean: cell = v.toBool() ? QStringLiteral("True") : QStringLiteral("False"); break;
                // QString::number writes a decimal point whatever the user's locale, with up to 15
                // significant digits.
                case FieldType::Float: cell = QString::number(v.toDouble(), 'g', 15); break;
                default: cell = v.toString(); break;
                }
            }
            // A cell that would split the line, or that starts with a quote, is quoted with quotes doubled.
            if (cell.contains(QLatin1Char(';')) || cell.startsWith(QLatin1Char('"')) || cell.contains(QLatin1Char('\n')) ||
                cell.contains(QLatin1Char('\r')))
                cell = QLatin1Char('"') + QString(cell).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
            cells << cell;
        }
        text += cells.join(QLatin1Char(';')) + QLatin1String("\r\n");
    }
    // The text is built completely before the file is written; an empty return from WriteFile
    // means success.
    const QString error = atomicfile::WriteFile(file, text.toUtf8());
    if (!error.isEmpty()) {
        DebugLog(QStringLiteral("ERROR: GameParams text [") + file + QStringLiteral("] ") + error);
        return false;
    }
    return true;
}

// Takes the first token off the line together with its separator, so repeated calls walk through
// the cells. Quotes count only when the token begins with one: a"b is read as it stands, while
// "a;b";5 gives a;b and leaves 5.
QString NextQuotedToken(QString& line, QChar separator)
{
    if (line.startsWith(QLatin1Char('"'))) {
        QString token;
        for (int i = 1; i < line.size(); ++i) {
            const QChar c = line[i];
            if (c != QLatin1Char('"')) {
                token += c;
                continue;
            }
            // Two quotes in a row stand for one quote in the text, so the second is skipped and
            // the token goes on.
            if (i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                token += c;
                ++i;
                continue;
            }
            if (i + 1 == line.size()) {
                line.clear();
                return token;
            }
            // The closing quote is at i and the separator at i + 1, so i + 2 characters go. In
            // "a;b";5 the quote is at 4, six characters are removed and 5 remains.
            if (line[i + 1] == separator) {
                line.remove(0, i + 2);
                return token;
            }
            token += c;   // a stray quote inside the token
        }
        // No closing quote: the line without its first and last characters.
        token = line.mid(1, line.size() - 2);
        line.clear();
        return token;
    }
    const int at = line.indexOf(separator);
    if (at < 0) {
        QString token = line;
        line.clear();
        return token;
    }
    // A separator at the very start gives an empty token, which keeps the later cells in their
    // columns.
    QString token = line.left(at);
    line.remove(0, at + 1);
    return token;
}

namespace {
// A token written into a field by the field's kind: integers truncated from a decimal, the rest as text.
// A value the field refuses is skipped, and so are numbers no field can hold (1e19, inf, nan) and texts longer
// than their field, which would otherwise be cut.
void writeToken(Field& f, const QString& token)
{
    try {
        switch (f.DataType()) {
        case FieldType::Integer:
        case FieldType::SmallInt: {
            double v = 0;
            // A decimal is cut, not rounded: 12.7 is stored as 12. Text that is no number leaves
            // the field as it was.
            if (ParseDecimalText(token, v) && fitsInteger(v))
                f.SetAsInteger(static_cast<qint64>(std::trunc(v)));
            return;
        }
        case FieldType::Float: {
            double v = 0;
            if (ParseDecimalText(token, v) && std::isfinite(v))
                f.SetAsFloat(v);
            return;
        }
        case FieldType::String:
            if (token.size() > f.Size()) {
                DebugLog(QStringLiteral("ERROR: GameParams - the value of %1 is longer than %2 characters: %3")
                             .arg(f.FieldName()).arg(f.Size()).arg(token));
                return;
            }
            f.SetAsString(token);
            return;
        // Boolean fields come here, and the field itself reads the True or False that
        // WriteGameParamsText wrote.
        default:
            f.SetAsString(token);
        }
    } catch (const TableError&) {
    }
}

// Returns -1 for anything unreadable, which the merge takes as missing. A count has to be a whole
// number, so 3.5 gives -1 as a count but can be read as a distance. Distances are parsed in the
// default locale, after NormaliseDecimalText has prepared the text.
double printValueOf(const QString& token, bool isCount)
{
    if (isCount) {
        bool ok = false;
        const int v = token.trimmed().toInt(&ok);
        return ok ? v : -1;
    }
    bool ok = false;
    const double v = QLocale().toDouble(NormaliseDecimalText(token, 1), &ok);
    return ok && std::isfinite(v) ? v : -1;
}

// The names of the files in a folder, case-folded: the draws folder is listed once for the whole merge.
QSet<QString> fileNamesIn(const QString& folder)
{
    QSet<QString> names;
    const QString resolved = ResolveDataPath(folder);
    if (resolved.isEmpty())
        return names;
    // Hidden and system files are included, so a draw file with such an attribute still counts as
    // present.
    QDirIterator it(resolved, QDir::Files | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        names.insert(it.fileName().toCaseFolded());
    }
    return names;
}

// The refusal of names that the games table cannot hold whole; a few are named, the rest counted.
// Tells the user of the games a list could not add, and why.
void reportRefused(const QStringList& names, const QString& why)
{
    if (names.isEmpty())
        return;
    // With 12 names, ten are listed and the last line reads "... and 2 more", which keeps the
    // message box to a readable height.
    constexpr int Shown = 10;
    QString text = QStringLiteral("These games were not added: ") + why;
    for (int i = 0; i < names.size() && i < Shown; ++i)
        text += QStringLiteral("\r\n") + names[i];
    if (names.size() > Shown)
        text += QStringLiteral("\r\n") + QStringLiteral("... and %1 more").arg(names.size() - Shown);
    Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), text);
}

// One print field that is absent, null or negative makes the whole layout incomplete; zero counts
// as a value.
bool rowLayoutIncomplete(Table& params)
{
    for (const QString& name : PrintFieldNames()) {
        Field* f = params.FindField(name);
        if (!f || f->IsNull() || f->AsFloat() < 0)
            return true;
    }
    return false;
}

int intOr(Table& params, const QString& name, int def)
{
    Field* f = params.FindField(name);
    if (!f || f->IsNull())
        return def;
    // A field whose content cannot be read as an integer gives the default as well, so a bad value
    // does not stop the merge.
    try {
        return f->AsInteger();
    } catch (const TableError&) {
        return def;
    }
}

QString textOf(Table& params, const QString& name)
{
    Field* f = params.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

void cancelQuietly(Table& params)
{
    try {
        if (params.State() == TableState::Edit || params.State() == TableState::Insert)
            params.Cancel();
    } catch (const TableError&) {
    }
}
}

// Works on an open table and posts row by row; it does not save the table to its file, which is
// left to the caller. A line that fails is counted and the next one is still tried.
GameParamsMergeResult MergeGameParamsText(Table& params, const QString& file, const QString& drawBaseFolder)
{
    GameParamsMergeResult result;
    const QString path = ResolveDataPath(file);
    if (!QFile::exists(path))
        return result;
    // Set before reading, so a file that is there but unreadable, or a closed table, gives
    // fileFound with no games added.
    result.fileFound = true;
    QStringList lines;
    QString unreadable;
    if (!ReadOutsideLines(path, lines, unreadable) || !params.Active())
        return result;

    // Counted once, before any row is added. In a table that starts empty no line is searched for,
    // and each one is appended as a new game.
    const int r0 = params.RecordCount();
    const int fieldCount = params.FieldCount();
    // A first field that is not a string gives 0, which turns the length check below off.
    const int nameSize = params.Fields(0).DataType() == FieldType::String ? params.Fields(0).Size() : 0;
    const QSet<QString> drawFiles = fileNamesIn(drawBaseFolder);
    QStringList longNames, reservedNames;
    // Has to be paired with EnableControls after the loop, so a line is left with continue or
    // break and not with return.
    params.DisableControls();
    params.First();
    for (const QString& raw : lines) {
        PrintFieldValues layout;
        layout.fill(-1);

        // Every field of a line is read; the last one too, so a row's last column survives the round trip.
        QStringList tokens;
        QString rest = raw.trimmed();
        while (!rest.isEmpty() && tokens.size() < fieldCount)
            tokens << NextQuotedToken(rest, QLatin1Char(';')).trimmed();
        // A blank line ends the merge; lines after it are not read.
        if (tokens.isEmpty())
            break;
        const QString name = tokens[0];
        DebugLog(name);
        // A name cut to the field would be another game's name, or a new game under a wrong one.
        if (nameSize > 0 && name.size() > nameSize) {
            DebugLog(QStringLiteral("ERROR: GameParams [") + name + QStringLiteral("] the name is longer than ") +
                     QString::number(nameSize) + QStringLiteral(" characters"));
            longNames << name;
            ++result.failed;
            Beep();
            continue;
        }
        // A game named like one of the program's own settings sections would share it.
        if (IsReservedGameName(name)) {
            DebugLog(QStringLiteral("ERROR: GameParams [") + name +
                     QStringLiteral("] the name is reserved by the program"));
            reservedNames << name;
            ++result.failed;
            Beep();
            continue;
        }

        enum class Kind { None, New, Known } kind = Kind::None;
        try {
            // A new row goes to the end of the natural order; the index puts it in its place.
            if (r0 >= 1 && params.FindKey({name})) {
                // Edit state is entered before it is known whether anything will change; the row
                // later leaves it through StorePrintValues or Cancel.
                params.Edit();
                kind = Kind::Known;
            } else {
                params.Append();
                params.Fields(0).SetAsString(name);
                kind = Kind::New;
            }
        } catch (const TableError& e) {
            DebugLog(QStringLiteral("ERROR: GameParams [") + name + QStringLiteral("] ") + e.message());
            cancelQuietly(params);
            kind = Kind::None;
        }

        // Only a new row takes the list's values. A known game keeps its own settings, whatever
        // the list says.
        if (kind == Kind::New) {
            for (int i = 1; i < tokens.size() && i < fieldCount; ++i)
                if (!tokens[i].isEmpty())
                    writeToken(params.Fields(i), tokens[i]);
        }
        // The print cells are also gathered by field name into the order of PrintFieldNames,
        // because the table's columns may come in another order.
        for (int i = 1; i < tokens.size() && i < fieldCount; ++i) {
            if (tokens[i].isEmpty())
                continue;
            const int p = PrintFieldNames().indexOf(params.Fields(i).FieldName(), 0);
            if (p >= 0)
                layout[static_cast<size_t>(p)] = printValueOf(tokens[i], p < PrintCountFields);
        }

        try {
            if (kind == Kind::New) {
                params.Post();
                ++result.added;
            } else if (kind == Kind::Known) {
                const bool listComplete = std::all_of(layout.begin(), layout.end(), [](double v) { return v >= 0; });
                // The layout is taken whole or not at all: if the row lacks only TOPMARGIN, all
                // twelve values of the list replace its own, but one blank print cell in the list
                // leaves the row unchanged.
                if (rowLayoutIncomplete(params) && listComplete) {
                    // The start position does not come from the list; the row keeps its own, or
                    // gets 1 where it has none.
                    const int startCol = intOr(params, QStringLiteral("STARTCOL"), 1);
                    const int startRow = intOr(params, QStringLiteral("STARTROW"), 1);
                    if (StorePrintValues(params, layout, startCol, startRow))
                        ++result.layoutsTaken;
                    else
                        ++result.failed;
                } else {
                    params.Cancel();
                }
            }
            if (kind != Kind::None) {
                // The row just stored or left is the current one; a search is needed only when it is not.
                Field& current = params.Fields(0);
                const bool listed = (!current.IsNull() && current.AsString().compare(name, Qt::CaseInsensitive) == 0) ||
                                    params.Locate(QStringLiteral("GAMENAME"), {name}, loCaseInsensitive);
                // Known games are reported too when their draw file is absent. An entry looks like
                // GAMENAME=LOTTO,NUMS_DRAWN=6,BONUS=1,BONUSCARD= with nothing after the sign for a
                // null field. Both sides are case-folded, as the set holds folded names.
                if (listed && !drawFiles.contains((FileBaseName(name) + QStringLiteral(".cds")).toCaseFolded()))
                    result.newGames << QStringLiteral("GAMENAME=") + name + QStringLiteral(",NUMS_DRAWN=") +
                                           textOf(params, QStringLiteral("NUMS_DRAWN")) + QStringLiteral(",BONUS=") +
                                           textOf(params, QStringLiteral("BONUS")) + QStringLiteral(",BONUSCARD=") +
                                           textOf(params, QStringLiteral("BONUSCARD"));
            } else {
                // Neither edit nor append could be started for this line, so there is no row to
                // post or cancel.
                ++result.failed;
            }
        } catch (const TableError& e) {
            // A row that cannot be stored is never counted as stored.
            DebugLog(QStringLiteral("ERROR: GameParams [") + name + QStringLiteral("] ") + e.message());
            if (kind == Kind::New)
                ++result.failed;
            cancelQuietly(params);
            Beep();
        }
    }
    // The controls are enabled before the messages, so the user sees the merged table behind them.
    // Refused names are gathered during the loop and told in one message for each reason.
    params.EnableControls();
    reportRefused(longNames, QStringLiteral("a game name may have at most %1 characters.").arg(nameSize));
    reportRefused(reservedNames, QStringLiteral("the program keeps these names for its own settings."));
    return result;
}
