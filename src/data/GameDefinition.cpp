/*
 * Checks a game's definition, stores it as a row of the games table and reads it back, and keeps
 * the game's draw file in step with it. Storing a new game asks its questions first, then makes
 * the draw file, then writes the row; storing an edit holds on to the values the existing draws
 * depend on and may also update the row of a linked game. Both work on the table's current row, so
 * a row must be located before it is read, copied or edited. If a table error stops the writing,
 * the posted rows are put back from copies taken beforehand.
 */
#include "data/GameDefinition.h"

#include "data/GameName.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/DrawWording.h"
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "common/platform/RegSettings.h"
#include "data/DrawFiles.h"
#include "data/GamesTable.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <QFile>
#include <algorithm>

namespace {
const QString GameNameField = QStringLiteral("GAMENAME");

// For names shown in messages only: quotes inside the text are not doubled.
QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The row as it stood, to put back when a later step fails.
struct RowSnapshot {
    // Finds the row again after the table has moved to another one.
    Bookmark bookmark;
    QVariantList values;
};

RowSnapshot snapshotOf(Table& t)
{
    // Copies the current row, so the caller must have located it and not yet begun to change it.
    RowSnapshot s;
    s.bookmark = t.GetBookmark();
    for (int i = 0; i < t.FieldCount(); ++i)
        s.values << t.Fields(i).Value();
    return s;
}

void restore(Table& t, const RowSnapshot& s)
{
    // Without a valid bookmark there is no row to write to, and writing to the current one instead
    // would overwrite another game.
    if (!t.BookmarkValid(s.bookmark))
        return;
    t.GotoBookmark(s.bookmark);
    t.Edit();
    for (int i = 0; i < t.FieldCount() && i < s.values.size(); ++i)
        t.Fields(i).SetValue(s.values[i]);
    // Puts the row back in the table only; nothing is saved to the file here.
    t.Post();
}

void cancelQuietly(Table& t)
{
    // Runs while another error is being handled, so a second one is swallowed to let the first be
    // reported. Outside Edit and Insert there is nothing to cancel.
    try {
        if (t.State() == TableState::Edit || t.State() == TableState::Insert)
            t.Cancel();
    } catch (const TableError&) {
    }
}

void closeQuietly(Table& t)
{
    // A failure to close is logged and goes no further, so the caller carries on as if the table
    // had closed.
    try {
        t.Close();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: Close [") + t.FileName() + QStringLiteral("] ") + e.message());
    }
}

// Opens the games table on its name index; a failure is shown and false returned.
bool openGamesTable(Table& params)
{
    try {
        // The default file is set only on a closed table without a name; a table that already has
        // a file keeps it.
        if (!params.Active() && params.FileName().isEmpty())
            params.SetFileName(GameParamsFile());
        EnsureGameNameIndex(params);
        return params.Active();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: ActivateParams[") + params.FileName() + QStringLiteral("]") + e.message());
        Beep();
        ShowError(QStringLiteral("The games table cannot be opened!\r\n") + e.message());
        return false;
    }
}

bool sameDataFile(const QString& a, const QString& b)
{
    // Two missing names are not the same file. Otherwise both paths are resolved first, so that
    // different spellings of one file compare equal.
    if (a.isEmpty() || b.isEmpty())
        return false;
    return ResolveDataPath(ToInternalPath(a)).compare(ResolveDataPath(ToInternalPath(b)), Qt::CaseInsensitive) == 0;
}

int intField(Table& t, const char* name, int def)
{
    // Reads the current row. An absent field, a null and a blank text all give the default; a
    // stored 0 is a value and is returned.
    Field* f = t.FindField(QString::fromLatin1(name));
    if (!f || f->IsNull() || f->AsString().trimmed().isEmpty())
        return def;
    return f->AsInteger();
}

bool boolField(Table& t, const char* name)
{
    // The same rule as intField, with false as the default.
    Field* f = t.FindField(QString::fromLatin1(name));
    if (!f || f->IsNull() || f->AsString().trimmed().isEmpty())
        return false;
    return f->AsBoolean();
}

// Reads a cell of the row at `row` as text; empty when null or absent.
QString cellText(Table& t, int row, int field)
{
    if (field < 0 || t.IsNullAt(row, field))
        return QString();
    return t.ValueAt(row, field).toString();
}

// A Boolean cell that cannot be read counts as false.
bool cellBool(Table& t, int row, int field)
{
    if (field < 0 || t.IsNullAt(row, field))
        return false;
    const QVariant v = t.ValueAt(row, field);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // A cell that does not hold a Boolean counts as true only for the texts "true", in any case,
    // and "1".
    const QString s = v.toString().trimmed();
    return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
}

int cellInt(Table& t, int row, int field, int def)
{
    // The conversion fails on an empty text too, so null, absent and unreadable cells all give the
    // default. Callers pass -1 to keep such rows from matching a real count.
    bool ok = false;
    const int v = cellText(t, row, field).trimmed().toInt(&ok);
    return ok ? v : def;
}
}   // namespace

// ---------------------------------------------------------------- modes

GameDialogMode GameDialogModeOf(const QString& jobTag)
{
    if (jobTag == QLatin1String("Properties"))
        return GameDialogMode::Properties;
    if (jobTag == QLatin1String("Update Game"))
        return GameDialogMode::UpdateGame;
    // Any other tag means a new game, which includes the "New1" that JobTagOf writes, so a mode
    // survives the trip to a tag and back.
    return GameDialogMode::New;
}

QString JobTagOf(GameDialogMode mode)
{
    switch (mode) {
    case GameDialogMode::Properties: return QStringLiteral("Properties");
    case GameDialogMode::UpdateGame: return QStringLiteral("Update Game");
    case GameDialogMode::New: break;
    }
    return QStringLiteral("New1");
}

// ---------------------------------------------------------------- draw days

bool DrawDayBoxes::anyChecked() const
{
    return daily || std::any_of(day.begin(), day.end(), [](bool b) { return b; });
}

QString DrawDaysText(const DrawDayBoxes& boxes)
{
    // Daily wins over single days that are still checked. Otherwise the days are numbered from 1:
    // boxes 0 and 3 give "1,4". With nothing checked the text is empty, which
    // ValidateGameDefinition refuses.
    if (boxes.daily)
        return QStringLiteral("8");
    QStringList days;
    for (int i = 0; i < 7; ++i)
        if (boxes.day[size_t(i)])
            days << QString::number(i + 1);
    return days.join(QLatin1Char(','));
}

DrawDayBoxes DrawDayBoxesOf(const QString& text)
{
    DrawDayBoxes boxes;
    // Only a text that is nothing but 8 means daily. In the loop below an 8 is passed over, so
    // "1,8" checks the first day alone.
    if (text.trimmed() == QLatin1String("8")) {
        boxes.daily = true;
        return boxes;
    }
    // Each digit stands for itself and separators are ignored: "1,4" and "14" check the same two
    // boxes.
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('7'))
            boxes.day[size_t(c.unicode() - '1')] = true;
    return boxes;
}

// ---------------------------------------------------------------- limits and rules

int ClampHighestNumber(int value) { return std::clamp(value, 1, GameLimits::MaxNumber); }

bool LowestZeroAllowed(int highest) { return highest < 100; }

// A panel that starts at 0 needs one box more: 0 to 49 takes 50 boxes, 1 to 49 takes 49.
int PanelBoxesNeeded(int maxNumber, int minValue) { return minValue == 0 ? maxNumber + 1 : maxNumber; }

bool PanelGeometryFits(int maxNumber, int minValue, int rows, int cols)
{
    const int needed = PanelBoxesNeeded(maxNumber, minValue);
    const int boxes = rows * cols;
    // The boxes must hold every number and leave less than one row's width over. For 1 to 49 in 5
    // columns, 10 rows give 50 boxes with 1 spare, which fits; 11 rows give 55 with 6 spare, which
    // does not.
    return boxes >= needed && boxes - needed < cols;
}

int LeastCountToHold(int maxNumber, int other)
{
    // Also keeps the division below from dividing by zero.
    if (other <= 0)
        return 1;
    // Division rounded up: 49 numbers in 10 columns give (49 + 9) / 10 = 5 rows, the last one not
    // full.
    return std::max(1, (maxNumber + other - 1) / other);
}

// An existing game's highest number may grow but not shrink, since its draws may already hold the
// higher numbers. StoreEditedGame applies the same floor when it stores.
int HighestNumberFloor(GameDialogMode mode, int storedMaxNumber)
{
    if (mode == GameDialogMode::New)
        return 1;
    return std::clamp(storedMaxNumber, 1, GameLimits::MaxNumber);
}

int PickCountLimit(int maxNumber) { return std::clamp(maxNumber, 1, GameLimits::Selection); }

Pick34Layout Pick34LayoutFor(int panelCols, int minValue)
{
    Pick34Layout l;
    // The boxes are numbered on from minValue, so the last one holds the box count plus minValue
    // less 1; starting at 0, that is one below the box count.
    l.maxNumber = GameLimits::Pick34Rows * panelCols + minValue - 1;
    // One number is picked, and one drawn, for each column.
    l.selection = panelCols;
    l.numsDrawn = panelCols;
    return l;
}

void ApplyPick34(GameDefinition& def)
{
    def.pick34 = true;
    // Must come before the layout is worked out, as the highest number depends on it. Of the
    // panel's shape only panelCols is taken from the caller; rows, highest number, selection and
    // numbers drawn all follow from it.
    def.minValue = 0;
    def.bonus = 0;
    def.bonusIsPB = false;
    def.bonusCard = false;
    def.numsGoDown = true;
    def.doNotSortDraws = true;
    const Pick34Layout l = Pick34LayoutFor(def.panelCols, def.minValue);
    def.panelRows = l.panelRows;
    def.maxNumber = l.maxNumber;
    def.selection = l.selection;
    def.numsDrawn = l.numsDrawn;
}

bool BonusKindOffered(int bonus) { return bonus == 1; }

PowerballPanel PowerballPanelFor(const GameDefinition& def)
{
    // A pick34 game gets the panel as constructed.
    PowerballPanel p;
    if (def.pick34)
        return p;
    // Tested before numsDrawn, so a game that draws one number and has a Powerball bonus of its
    // own chooses the game it is linked to, not the games linked to it.
    const bool powerballBonus = def.bonus == 1 && def.bonusIsPB;
    if (powerballBonus) {
        p.visible = true;
        p.showsRange = true;
        p.list = LinkList::LinkedTo;
    } else if (def.numsDrawn == 1) {
        p.visible = true;
        p.list = LinkList::LinkedBy;
    }
    return p;
}

// ---------------------------------------------------------------- validation

QString RefusedCharactersLine()
{
    // Here the characters only make up the message text, in the order they are shown;
    // ValidateGameDefinition leaves the refusing to CheckGameName.
    static const QString order = QStringLiteral(";:@#$%^&*()+[]{}\"<>?/|\\'~`,.");
    QString line = QStringLiteral(" ");
    for (QChar c : order)
        line += c + QLatin1Char(' ');
    return line;
}

QString RefusedNameCharText(QChar c)
{
    return QStringLiteral("Please, remove (") + c + QStringLiteral(") and enter only alphanumeric ") +
           QStringLiteral("( Aa..Zz, 0..9  ) and/or ") + QStringLiteral("\r\n") +
           QStringLiteral("underscore characters ( _ ), and/or dashes(-) and/or blank ") +
           QStringLiteral("spaces inbetween them") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("All the characters below are NOT allowed ") + QStringLiteral("\r\n") +
           RefusedCharactersLine();
}

QString RefusedRenameCharText(QChar c)
{
    return QStringLiteral("Please, remove (") + c +
           QStringLiteral(") and enter only alphanumeric ( Aa..Zz, 0..9  ) and/or ") + QStringLiteral("\r\n") +
           QStringLiteral("underscore characters ( _ ) and/or blank spaces ") + QStringLiteral("inbetween them") +
           QStringLiteral("\r\n\r\n") + QStringLiteral("All the characters below are NOT allowed ") +
           QStringLiteral("\r\n") + RefusedCharactersLine();
}

QString ReservedNameText(const QString& name)
{
    return QStringLiteral("The name ") + name.trimmed() +
           QStringLiteral(" is reserved by the program. Please choose another name.");
}

DefinitionCheck ValidateGameDefinition(const GameDefinition& def)
{
    // Only the first problem is reported: the name, then the panel, then the draw days. When
    // nothing is wrong the check goes back as constructed.
    DefinitionCheck check;
    const GameNameCheck name = CheckGameName(def.name);
    switch (name.problem) {
    case GameNameProblem::Empty:
        check.problem = DefinitionProblem::EmptyName;
        check.kind = MsgKind::Plain;
        check.text = QStringLiteral("You must give a Name to the Game !");
        return check;
    case GameNameProblem::RefusedCharacter:
        check.problem = DefinitionProblem::RefusedCharacter;
        check.kind = MsgKind::Error;
        check.text = RefusedNameCharText(name.refused);
        return check;
    case GameNameProblem::Reserved:
        check.problem = DefinitionProblem::ReservedName;
        check.kind = MsgKind::Error;
        check.text = ReservedNameText(name.name);
        return check;
    case GameNameProblem::TooLong:
        check.problem = DefinitionProblem::NameTooLong;
        check.kind = MsgKind::Error;
        check.text = NameTooLongText(name.name);
        return check;
    case GameNameProblem::None:
        break;
    }
    if (!PanelGeometryFits(def.maxNumber, def.minValue, def.panelRows, def.panelCols)) {
        check.problem = DefinitionProblem::Geometry;
        check.kind = MsgKind::Error;
        check.text = QStringLiteral("Incorrect Rows, Columns or MaxNumbers  !\r\nPlease, check your input !");
    } else if (def.drawDays.trimmed().isEmpty()) {
        check.problem = DefinitionProblem::NoDrawDays;
        check.kind = MsgKind::Warning;
        check.text = QStringLiteral("You must enter the draw") + DrawWordSuffix + QStringLiteral(" date(s) !");
    }
    return check;
}

QString GameNotFoundMessage(const QString& name)
{
    return QStringLiteral("Game ") + quoted(name) + QStringLiteral(" not Found ! ");
}

QString DrawsExistQuestion(const QString& name)
{
    // StoreNewGame acts on the answer as worded here: YES keeps the file, NO replaces it. The
    // wording and that test must change together.
    return QStringLiteral("Existing database of draw") + DrawWordSuffix + QStringLiteral("s found!. Keep them ?") +
           QStringLiteral("\r\n") + QStringLiteral("Click YES if you want to keep the existing draw") + DrawWordSuffix +
           QStringLiteral("s.") + QStringLiteral("\r\n") +
           QStringLiteral("Click NO to delete them and create a new database for ") + quoted(name) +
           QStringLiteral(" ?");
}

// ---------------------------------------------------------------- the row

void WriteGameParams(Table& t, const GameDefinition& def)
{
    // Only fills in fields: the caller puts the table into edit or append first and posts
    // afterwards. The definition's doNotSortDraws is not among the fields; StoreDoNotSortDraws
    // deals with that setting.
    auto setInt = [&t](const char* name, int v) { t.FieldByName(QString::fromLatin1(name)).SetAsInteger(v); };
    auto setBool = [&t](const char* name, bool v) { t.FieldByName(QString::fromLatin1(name)).SetAsBoolean(v); };
    auto setText = [&t](const char* name, const QString& v) { t.FieldByName(QString::fromLatin1(name)).SetAsString(v); };

    // Names are stored trimmed and in upper case, whatever the case of the name in prompts and
    // file names.
    setText("GAMENAME", def.name.trimmed().toUpper());
    setInt("MAXNUMBER", def.maxNumber);
    setInt("SELECTION", def.selection);
    setInt("NUMS_DRAWN", def.numsDrawn);
    setInt("PANELS", def.panels);
    setInt("TICKETROWS", def.ticketRows);
    setInt("PANELROW", def.panelRows);
    setInt("PANELCOL", def.panelCols);
    setText("DRAWDATE", def.drawDays);
    // The lowest number is stored as 0 or 1 only; any value but 0 becomes 1.
    setInt("MINVALUE", def.minValue == 0 ? 0 : 1);
    setInt("BONUS", def.bonus);
    setInt("STARTCOL", 1);
    setBool("NUMSGODOWN", def.numsGoDown);
    setBool("PNLSGODOWN", false);
    setBool("BONUSCARD", def.bonusCard);
    setBool("BONUS_IS_PB", def.bonusIsPB);
    setInt("STARTROW", 1);
    // Without a bonus the field is left alone, so an edit does not wipe a link already in the row.
    if (def.bonus >= 1)
        setText("LINKEDGAMES", def.linkedGame);
    setInt("PBMINVAL", def.pbMinValue == 0 ? 0 : 1);
    setInt("PBMAXVAL", def.pbMaxValue);
    setBool("UNSORTED", def.unsorted);
    setInt("DRAWSPERDAY", def.drawsPerDay);
    // Written from the same value as NUMSGODOWN, so the two fields agree in every row stored here.
    setBool("ROTATE_NUM", def.numsGoDown);
    setBool("ISP34TYPE", def.pick34);
}

bool ReadGameParams(Table& t, const QString& name, GameDefinition& def, QString& linkedText)
{
    // False means only that no row has this name. An error is logged and still gives true; the
    // definition then holds what was read before it and the caller's own values for the rest.
    try {
        if (!t.Active())
            EnsureGameNameIndex(t);
        if (!LocateGameRow(t, name))
            return false;
        // The value already in the definition serves as the default, so an empty cell leaves the
        // caller's setting in place.
        def.maxNumber = intField(t, "MAXNUMBER", def.maxNumber);
        def.selection = intField(t, "SELECTION", def.selection);
        def.bonus = intField(t, "BONUS", def.bonus);
        def.numsDrawn = intField(t, "NUMS_DRAWN", def.numsDrawn);
        def.panels = intField(t, "PANELS", def.panels);
        def.ticketRows = intField(t, "TICKETROWS", def.ticketRows);
        def.panelRows = intField(t, "PANELROW", def.panelRows);
        def.panelCols = intField(t, "PANELCOL", def.panelCols);
        def.pbMaxValue = intField(t, "PBMAXVAL", def.pbMaxValue);
        def.pbMinValue = intField(t, "PBMINVAL", 0) != 0 ? 1 : 0;
        // An empty cell counts as 0 here, and any other number as 1.
        def.minValue = intField(t, "MINVALUE", 0) != 0 ? 1 : 0;
        def.drawDays = t.FieldByName(QStringLiteral("DRAWDATE")).AsString();
        def.numsGoDown = boolField(t, "NUMSGODOWN");
        def.bonusCard = boolField(t, "BONUSCARD");
        // A card bonus rules out a Powerball, so bonusCard has to be read first.
        def.bonusIsPB = boolField(t, "BONUS_IS_PB") && !def.bonusCard;
        def.unsorted = boolField(t, "UNSORTED");
        def.drawsPerDay = intField(t, "DRAWSPERDAY", 1);
        // Replaces the value read from NUMSGODOWN above: where a row's two fields differ, this one
        // decides.
        def.numsGoDown = boolField(t, "ROTATE_NUM");
        linkedText = t.FieldByName(QStringLiteral("LINKEDGAMES")).AsString();
        def.linkedGame = linkedText;
        def.pick34 = boolField(t, "ISP34TYPE");
        return true;
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ReadGameParams(") + name + QStringLiteral("): ") + QString::fromUtf8(e.what()));
        return true;
    }
}

QStringList PowerballGames(Table& t, int bonusCount)
{
    QStringList games;
    try {
        if (!t.Active())
            EnsureGameNameIndex(t);
        // A missing field gets a negative index, which the cell readers treat as an empty cell, so
        // no row matches through it.
        const int nameField = t.FieldIndex(GameNameField);
        const int drawnField = t.FieldIndex(QStringLiteral("NUMS_DRAWN"));
        for (int row = 0; row < t.RecordCount(); ++row)
            if (cellInt(t, row, drawnField, -1) == bonusCount)
                games << cellText(t, row, nameField);
    } catch (const std::exception& e) {
        // After an error the games found so far are still sorted and returned.
        DebugLog(QStringLiteral("ERROR: PowerballGames ") + QString::fromUtf8(e.what()));
    }
    games.sort(Qt::CaseInsensitive);
    return games;
}

QStringList GamesLinkingTo(Table& t, const QString& name, int numsDrawn, QString* firstNaming)
{
    QStringList games;
    // Cleared first, so that empty afterwards means no game names this one.
    if (firstNaming)
        firstNaming->clear();
    try {
        if (!t.Active())
            EnsureGameNameIndex(t);
        const QString upper = name.trimmed().toUpper();
        const int nameField = t.FieldIndex(GameNameField);
        const int pbField = t.FieldIndex(QStringLiteral("BONUS_IS_PB"));
        const int linkedField = t.FieldIndex(QStringLiteral("LINKEDGAMES"));
        const int bonusField = t.FieldIndex(QStringLiteral("BONUS"));
        for (int row = 0; row < t.RecordCount(); ++row) {
            // Only games whose bonus is a Powerball can link to another game.
            if (!cellBool(t, row, pbField))
                continue;
            // Every text contains the empty text, so an empty name would match each row without
            // the first test. The search tells case apart, hence the upper-case name, as
            // StoreEditedGame writes it into the field.
            const bool names = !upper.isEmpty() && cellText(t, row, linkedField).contains(upper);
            // The first in the table's order, not in the sorted list, and only a game that gives
            // the name; one listed for its bonus count alone does not qualify.
            if (names && firstNaming && firstNaming->isEmpty())
                *firstNaming = cellText(t, row, nameField);
            // Games that do not name this one are listed too if their bonus count equals its
            // numbers drawn, as they could be linked to it.
            if (names || cellInt(t, row, bonusField, -1) == numsDrawn)
                games << cellText(t, row, nameField);
        }
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: GamesLinkingTo ") + QString::fromUtf8(e.what()));
    }
    games.sort(Qt::CaseInsensitive);
    return games;
}

// ---------------------------------------------------------------- draw files

bool DrawFileFits(const QString& path, int numsDrawn, int bonus, bool bonusCard)
{
    try {
        Table file;
        // Loaded into a table of its own, so the draws table that may be open on the same file is
        // not disturbed.
        file.LoadFromFile(ResolveDataPath(ToInternalPath(path)));
        QStringList wanted = {QStringLiteral("DATE"), QStringLiteral("DRAW")};
        // A single bonus field is named "B"; several are numbered, so 2 gives DATE, DRAW, B1, B2,
        // and 0 adds none.
        if (bonus == 1)
            wanted << QStringLiteral("B");
        else
            for (int i = 1; i <= bonus; ++i)
                wanted << QStringLiteral("B%1").arg(i);
        if (file.FieldCount() != wanted.size())
            return false;
        const int bonusSize = bonusCard ? 3 : 2;
        for (int i = 0; i < wanted.size(); ++i) {
            const Field& f = file.Fields(i);
            if (f.FieldName().compare(wanted[i], Qt::CaseInsensitive) != 0)
                return false;
            if (i == 0 && f.DataType() != FieldType::DateTime && f.DataType() != FieldType::Date)
                return false;
            // Two characters for each number and one between neighbours: 6 numbers take 12 + 5 =
            // 17, which is 3 * 6 - 1.
            if (i == 1 && (f.DataType() != FieldType::String || f.Size() != 3 * numsDrawn - 1))
                return false;
            if (i >= 2 && (f.DataType() != FieldType::String || f.Size() != bonusSize))
                return false;
        }
        return true;
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: DrawFileFits[") + path + QStringLiteral("] ") + QString::fromUtf8(e.what()));
        // A file that cannot be loaded counts as not fitting, so StoreNewGame will not keep it for
        // the game.
        return false;
    }
}

// ---------------------------------------------------------------- storing

GameStoreResult StoreNewGame(Table& params, Table& draws, const GameDefinition& given)
{
    GameStoreResult result;
    const QString typed = given.name.trimmed();
    GameDefinition def = given;
    // This form names the draw file and appears in the prompts; WriteGameParams upper-cases it for
    // the row.
    def.name = CapitaliseWords(typed);
    if (!openGamesTable(params))
        return result;

    const bool found = LocateGameRow(params, def.name);
    if (found) {
        Beep();
        if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                         QStringLiteral("Overwrite existing settings of ") + quoted(def.name) + QStringLiteral(" ?"),
                         mbYesNo, mbNo) != mbYes)
            return result;
    }

    // The file is dealt with before the row, so a refusal or a failed creation returns with the
    // games table unchanged.
    const QString drawFile = DrawFilePath(def.name);
    const bool fileExisted = DataFileExists(drawFile);
    bool create = !fileExisted;
    if (fileExisted) {
        Beep();
        const bool keep = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                                       DrawsExistQuestion(found ? typed : def.name), mbYesNo, mbYes) == mbYes;
        // Draws kept under another shape would no longer match their fields.
        if (keep && !DrawFileFits(drawFile, def.numsDrawn, def.bonus, def.bonusCard)) {
            Beep();
            Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                             QStringLiteral("The draw") + DrawWordSuffix + QStringLiteral("s in ") +
                                 quoted(FileBaseName(drawFile) + QStringLiteral(".cds")) +
                                 QStringLiteral(" do not fit this game: its numbers drawn, bonus numbers or card "
                                                "bonus differ.\r\nAnswer NO to create a new database for the game, "
                                                "or keep its definition."));
            return result;
        }
        create = !keep;
    }

    if (create) {
        // An open table on the file would write its old draws back over the new file when it closes.
        if (sameDataFile(draws.FileName(), drawFile))
            closeQuietly(draws);
        result.drawFileCreated = CreateDrawFile(def.name, def.numsDrawn, def.bonusCard, def.bonus);
        if (!result.drawFileCreated) {
            Beep();
            ShowError(QStringLiteral("The database of draw") + DrawWordSuffix + QStringLiteral("s ") +
                      quoted(drawFile) + QStringLiteral(" could not be created!\r\nThe game was not stored."));
            return result;
        }
    }

    // Tells the handler how far the row got: before the post, cancelling is enough; after it, the
    // row has to be restored or deleted.
    bool posted = false;
    RowSnapshot before;
    try {
        if (found) {
            // The copy and the edit both act on the current row, so it is located again after the
            // questions and the file work.
            LocateGameRow(params, def.name);
            before = snapshotOf(params);
            params.Edit();
        } else {
            params.Last();
            params.Append();
        }
        WriteGameParams(params, def);
        params.Post();
        posted = true;
        // The row is already posted in the table at this point, so a failed save has to be undone
        // there too.
        params.SaveToFile();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: StoreNewGame[") + def.name + QStringLiteral("] ") + e.message());
        cancelQuietly(params);
        try {
            // An overwritten row gets its old values back; an appended one is looked up by name
            // and deleted.
            if (posted && found) {
                restore(params, before);
            } else if (posted && LocateGameRow(params, def.name)) {
                params.Delete();
            }
        } catch (const TableError&) {
        }
        // Only a file that did not exist before is removed; one that replaced an earlier file
        // stays.
        if (result.drawFileCreated && !fileExisted)
            QFile::remove(ResolveDataPath(drawFile));
        result.drawFileCreated = false;
        Beep();
        ShowError(QStringLiteral("The game ") + quoted(def.name) + QStringLiteral(" could not be stored!\r\n") +
                  e.message());
        return result;
    }
    // Reached only on success; after a failure the table is left open.
    closeQuietly(params);
    result.stored = true;
    result.closeDialog = true;
    return result;
}

GameStoreResult StoreEditedGame(Table& params, const GameDefinition& given, LinkList list, const QString& chosenLink)
{
    GameStoreResult result;
    GameDefinition def = given;
    def.name = given.name.trimmed();
    if (!openGamesTable(params))
        return result;
    if (!LocateGameRow(params, def.name)) {
        Prompt().message(MsgKind::Information, QStringLiteral("Error Message"), GameNotFoundMessage(def.name));
        // There is no row left to edit, so the dialog closes although nothing was stored.
        result.closeDialog = true;
        return result;
    }
    Beep();
    if (Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"),
                     QStringLiteral("Update existing parameters of ") + quoted(def.name) + QStringLiteral(" ?"),
                     mbYes | mbCancel, mbYes) != mbYes)
        return result;

    RowSnapshot gameBefore;
    RowSnapshot linkBefore;
    bool gamePosted = false;
    bool linkPosted = false;
    try {
        // The draw file's fields and the draws in it follow these: an edit keeps them.
        def.numsDrawn = intField(params, "NUMS_DRAWN", def.numsDrawn);
        def.bonus = intField(params, "BONUS", def.bonus);
        def.bonusCard = boolField(params, "BONUSCARD");
        def.minValue = intField(params, "MINVALUE", 1) != 0 ? 1 : 0;
        def.pick34 = boolField(params, "ISP34TYPE");
        // The highest number can only rise: with 49 stored, a given 45 is stored as 49 and a given
        // 53 as 53.
        def.maxNumber = std::max(def.maxNumber, intField(params, "MAXNUMBER", 1));
        // Needed again because bonusCard has just been replaced by the stored value, while
        // bonusIsPB still comes from the caller.
        if (def.bonusCard)
            def.bonusIsPB = false;

        // Taken before the edit starts, so it holds the values as stored. The linked row below
        // gets a copy of its own, as locating it moves the table off this row.
        gameBefore = snapshotOf(params);
        params.Edit();
        WriteGameParams(params, def);
        params.Post();
        gamePosted = true;

        // The game that draws a Powerball names, in each game it serves, itself as their linked game.
        const QString link = chosenLink.trimmed();
        // The link is written only for a game chosen from the linked-by list, other than this one
        // and present in the table. Otherwise the step is passed over and the edit is still
        // stored.
        if (list == LinkList::LinkedBy && !link.isEmpty() && link.compare(def.name, Qt::CaseInsensitive) != 0 &&
            LocateGameRow(params, link)) {
            linkBefore = snapshotOf(params);
            params.Edit();
            params.FieldByName(QStringLiteral("LINKEDGAMES")).SetAsString(def.name.toUpper());
            params.Post();
            linkPosted = true;
        }
        // One save covers both rows, so the file does not get the game without its link.
        params.SaveToFile();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: StoreEditedGame[") + def.name + QStringLiteral("] ") + e.message());
        // Comes first: a row still being edited must be given up before the table moves to the
        // rows to be restored.
        cancelQuietly(params);
        try {
            // The flags are set right after each post, so only rows that were really changed are
            // written back, the later one first.
            if (linkPosted)
                restore(params, linkBefore);
            if (gamePosted)
                restore(params, gameBefore);
        } catch (const TableError&) {
        }
        Beep();
        ShowError(QStringLiteral("The game ") + quoted(def.name) + QStringLiteral(" could not be updated!\r\n") +
                  e.message());
        return result;
    }
    if (CurrentGame.GameLoaded)
        LocateGameRow(params, CurrentGame.GameName);
    closeQuietly(params);
    result.stored = true;
    result.closeDialog = true;
    return result;
}

void StoreDoNotSortDraws(const QString& gameName, bool value)
{
    const QString name = gameName.trimmed();
    // For the loaded game the value changes in memory only and nothing is written to the settings
    // here.
    if (CurrentGame.GameLoaded && CurrentGame.GameName.compare(name, Qt::CaseInsensitive) == 0) {
        CurrentGame.DoNotSortDraws = value;
        return;
    }
    RegSettings reg;
    // The section uses the same capitalised name as StoreNewGame, so the case in which the name
    // was given makes no difference.
    reg.WriteBool(GameSection(CapitaliseWords(name)), QStringLiteral("DoNotSortDraws"), value);
}
