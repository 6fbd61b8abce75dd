/*
 * Screens the text of a games list before it is merged and looks up games in the games table.
 * VetGamesList cuts each non-blank line into tokens by field position and hands them to vetLine,
 * which refuses the line with a reason or normalises its tokens in place; passing lines are joined
 * again into text for the merge. The lookup half starts from GameRowOf: GameParamValue reads one
 * cell of the row it finds, and GameShapeOfRow builds a whole GameShape from that row. Names are
 * put in upper case during vetting, while lookups ignore case and outer spaces.
 */
#include "data/ServerGamesList.h"

#include "common/CommonRoutines.h"
#include "common/OutsideText.h"
#include "common/platform/RegSettings.h"
#include "data/GamesTable.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// Counts and ranges of a game's definition as the definition dialog offers them.
struct IntRule {
    // Both bounds are inclusive.
    int lo;
    int hi;
    // A required value must be present whenever the table has the field; an optional one may be
    // absent or empty, but is held to its range when given.
    bool required;
};

// Keys are upper case, so callers must upper-case a field name before looking it up. A field
// listed here is checked by this range and never reaches the check by field type in vetLine.
const QHash<QString, IntRule>& intRules()
{
    static const QHash<QString, IntRule> rules = {
        {QStringLiteral("MAXNUMBER"), {1, 100, true}},   {QStringLiteral("SELECTION"), {1, 99, true}},
        {QStringLiteral("NUMS_DRAWN"), {1, 99, true}},   {QStringLiteral("PANELS"), {1, 50, true}},
        {QStringLiteral("TICKETROWS"), {1, 10, true}},   {QStringLiteral("PANELROW"), {1, 99, true}},
        {QStringLiteral("PANELCOL"), {1, 99, true}},     {QStringLiteral("MINVALUE"), {0, 1, true}},
        {QStringLiteral("BONUS"), {0, 10, true}},        {QStringLiteral("STARTCOL"), {1, 99, false}},
        {QStringLiteral("STARTROW"), {1, 99, false}},    {QStringLiteral("PBMINVAL"), {0, 1, false}},
        {QStringLiteral("PBMAXVAL"), {1, 100, false}},   {QStringLiteral("DRAWSPERDAY"), {1, 1440, false}},
    };
    return rules;
}

// What a paper slip holds (the slip printing clamps the same way where it reads the counts).
constexpr int MaxSlipPanels = 20;
constexpr int MaxPanelBoxes = 100;
// No distance on a slip reaches a metre.
constexpr double MaxSlipDistance = 1000;

// Accepts a decimal text whose value is whole, so 6.0 reads as 6 while 6.5 fails. The limit of 1e9
// keeps the conversion to qint64 exact and in range. On failure `value` is left untouched.
bool readWholeNumber(const QString& token, qint64& value)
{
    double v = 0;
    if (!ParseDecimalText(token, v) || !std::isfinite(v) || v != std::trunc(v) || std::fabs(v) > 1e9)
        return false;
    value = qint64(v);
    return true;
}

// Compares without regard to case but does not trim, so the caller passes a trimmed token.
bool isBooleanWord(const QString& token)
{
    static const QStringList words = {QStringLiteral("TRUE"), QStringLiteral("FALSE"), QStringLiteral("T"),
                                      QStringLiteral("F"),    QStringLiteral("YES"),   QStringLiteral("NO"),
                                      QStringLiteral("Y"),    QStringLiteral("N"),     QStringLiteral("1"),
                                      QStringLiteral("0")};
    return words.contains(token.toUpper());
}

// Accepts the digits 1 to 8 with commas anywhere between them, as long as there is at least one
// digit: "1,4" passes, "," and "0" do not.
bool validDrawDays(const QString& token)
{
    bool digit = false;
    for (QChar c : token) {
        if (c == QLatin1Char(','))
            continue;
        if (c < QLatin1Char('1') || c > QLatin1Char('8'))
            return false;
        digit = true;
    }
    return digit;
}

// A token written back so that NextQuotedToken reads it as it stands.
QString quoted(const QString& token)
{
    // Quotes are needed only where the separator or a leading quote would change how the token is
    // read; inner quotes are then doubled, so a;"b" becomes "a;""b""".
    if (!token.contains(QLatin1Char(';')) && !token.startsWith(QLatin1Char('"')))
        return token;
    return QLatin1Char('"') + QString(token).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Checks and rewrites the tokens of one line; empty when it passes, else the reason.
QString vetLine(QStringList& tokens, const QList<FieldDef>& fields)
{
    // Index 0 exists because VetGamesList passes on only non-empty lines and returns early when
    // there are no fields.
    QString reason = CheckGameName(tokens[0]);
    if (!reason.isEmpty())
        return reason;
    tokens[0] = tokens[0].toUpper();

    QHash<QString, qint64> numbers;   // the definition values read, by field name
    // A line may end before the last field. Bounding the loop by the shorter list keeps both
    // indexes valid; required fields cut off this way are caught after the loop.
    const int n = int(std::min(tokens.size(), fields.size()));
    // -1 marks a count that was not given or not readable. The counts are gathered here and
    // written back only at the end, because the second depends on the first.
    int slipCounts[4] = {-1, -1, -1, -1};
    int slipCountAt[4] = {-1, -1, -1, -1};
    for (int i = 1; i < n; ++i) {
        QString& token = tokens[i];
        const FieldDef& f = fields[i];
        const QString name = f.name.toUpper();
        // The order of PrintFieldNames matters: positions 0 and 1 are panel counts, 2 and 3 box
        // counts, and everything from 4 on is treated as a distance.
        const int print = PrintFieldNames().indexOf(name);
        if (print >= 0 && print < 4) {
            // Slip counts: clamped to a paper slip; unreadable or negative ones are left out.
            qint64 v = 0;
            if (token.isEmpty() || !readWholeNumber(token, v) || v < 0) {
                token.clear();
                continue;
            }
            slipCounts[print] = int(std::min<qint64>(v, print < 2 ? MaxSlipPanels : MaxPanelBoxes));
            slipCountAt[print] = i;
            continue;
        }
        if (print >= 4) {
            double v = 0;
            // A bad distance only empties its own token, so a layout detail never costs the whole
            // line. Negative distances down to -1000 are kept.
            if (!token.isEmpty() && (!ParseDecimalText(token, v) || !std::isfinite(v) || std::fabs(v) > MaxSlipDistance))
                token.clear();
            continue;
        }
        // An empty token is no error at this point. If the field is required, its name stays out
        // of `numbers` and the check below reports it as missing.
        if (token.isEmpty())
            continue;
        if (const auto rule = intRules().constFind(name); rule != intRules().constEnd()) {
            qint64 v = 0;
            if (!readWholeNumber(token, v))
                return QStringLiteral("%1 \"%2\" is not a whole number").arg(name, token);
            if (v < rule->lo || v > rule->hi)
                return QStringLiteral("%1 %2 is out of range (%3 to %4)").arg(name).arg(v).arg(rule->lo).arg(rule->hi);
            numbers.insert(name, v);
            // Writes the value back in plain digits, so a token such as 49.0 goes on as 49.
            token = QString::number(v);
            continue;
        }
        if (name == QLatin1String("DRAWDATE") && !validDrawDays(token))
            return QStringLiteral("DRAWDATE \"%1\" names no draw days").arg(token);
        // A linked name that passes goes on to the type check below, so it must also fit the
        // field's length.
        if (name == QLatin1String("LINKEDGAMES")) {
            const QString linked = CheckGameName(token);
            if (!linked.isEmpty())
                return QStringLiteral("LINKEDGAMES: ") + linked;
        }
        switch (f.type) {
        case FieldType::Boolean:
            if (!isBooleanWord(token))
                return QStringLiteral("%1 \"%2\" is neither True nor False").arg(name, token);
            break;
        case FieldType::Integer:
        case FieldType::SmallInt: {
            qint64 v = 0;
            // The SmallInt limit is symmetric: -32767 passes and -32768 is refused.
            if (!readWholeNumber(token, v) || std::abs(v) > (f.type == FieldType::SmallInt ? 32767 : 2147483647))
                return QStringLiteral("%1 \"%2\" is not a whole number").arg(name, token);
            token = QString::number(v);
            break;
        }
        case FieldType::Float: {
            double v = 0;
            if (!ParseDecimalText(token, v) || !std::isfinite(v))
                return QStringLiteral("%1 \"%2\" is not a number").arg(name, token);
            break;
        }
        case FieldType::String:
            // A size of 0 or less means no length limit is applied.
            if (f.size > 0 && token.size() > f.size)
                return QStringLiteral("%1 is longer than %2 characters").arg(name).arg(f.size);
            break;
        default:
            break;
        }
    }

    auto fieldAt = [&](const QString& name) {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    // Walks the table's fields and not the rule list, so a required value is demanded only when
    // the table has a field for it.
    for (const FieldDef& f : fields) {
        const QString name = f.name.toUpper();
        const auto rule = intRules().constFind(name);
        if (rule != intRules().constEnd() && rule->required && !numbers.contains(name))
            return name + QStringLiteral(" is missing");
    }
    // The test against `n` must come before tokens[days], which does not exist when the line ended
    // earlier.
    if (const int days = fieldAt(QStringLiteral("DRAWDATE")); days >= 0 && (days >= n || tokens[days].isEmpty()))
        return QStringLiteral("DRAWDATE is missing");

    // The panel must hold every number and no more than one row of spare boxes, as the dialog demands.
    if (numbers.contains(QStringLiteral("MAXNUMBER")) && numbers.contains(QStringLiteral("PANELROW")) &&
        numbers.contains(QStringLiteral("PANELCOL"))) {
        // A game that starts at 0 needs one box more. With MAXNUMBER 49 and MINVALUE 1, 49 boxes
        // are needed: 7 by 7 fits exactly, 5 rows of 10 leave one spare, but 8 rows of 7 leave 7
        // spare, a full row, and are refused. With MINVALUE 0, 50 are needed and 7 by 7 is too
        // small.
        const qint64 needed = numbers.value(QStringLiteral("MAXNUMBER")) + (numbers.value(QStringLiteral("MINVALUE"), 1) == 0 ? 1 : 0);
        const qint64 rows = numbers.value(QStringLiteral("PANELROW"));
        const qint64 cols = numbers.value(QStringLiteral("PANELCOL"));
        if (rows * cols < needed || rows * cols - needed >= cols)
            return QStringLiteral("a panel of %1 rows and %2 columns does not fit numbers up to %3")
                .arg(rows)
                .arg(cols)
                .arg(numbers.value(QStringLiteral("MAXNUMBER")));
    }

    // Panels across and down: no more panels on a slip than it holds.
    if (slipCounts[0] > 0 && slipCounts[1] >= 0 && slipCounts[0] * slipCounts[1] > MaxSlipPanels)
        slipCounts[1] = MaxSlipPanels / slipCounts[0];
    // Positions still at -1 are skipped, so counts emptied in the loop stay empty. As an example
    // of the limit above, 6 and 5 panels make 30, so the second count becomes 20 / 6 = 3.
    for (int p = 0; p < 4; ++p)
        if (slipCountAt[p] >= 0)
            tokens[slipCountAt[p]] = QString::number(slipCounts[p]);
    return {};
}

}   // namespace

// Tests run in order and the first failure gives the reason. The length is that of the name as
// passed, outer spaces included.
QString CheckGameName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("the game has no name");
    if (name.size() > MaxGameNameLength)
        return QStringLiteral("the name \"%1\" is longer than %2 characters").arg(name).arg(MaxGameNameLength);
    QChar refused;
    if (FindForbiddenNameChar(name, refused))
        return QStringLiteral("the name \"%1\" holds the character (%2)").arg(name, refused);
    // QChar::isPrint also fails for format characters and for the halves of surrogate pairs, so
    // characters outside the basic plane are refused here too.
    for (QChar c : name)
        if (!c.isPrint())
            return QStringLiteral("the name \"%1\" holds a control character").arg(name);
    if (IsReservedGameName(name))
        return QStringLiteral("the name \"%1\" is reserved by the program").arg(name);
    return {};
}

// With no fields there is nothing to check against, so the result is empty and no line is reported
// as refused.
VettedGamesList VetGamesList(const QString& text, const QList<FieldDef>& fields)
{
    VettedGamesList out;
    if (fields.isEmpty())
        return out;
    const QStringList lines = OutsideTextLines(text);
    for (int ln = 0; ln < lines.size(); ++ln) {
        QString rest = lines[ln].trimmed();
        if (rest.isEmpty())
            continue;
        QStringList tokens;
        // Stops once every field has a token; anything left on the line is dropped. A shorter line
        // yields fewer tokens and is written back just as short.
        while (!rest.isEmpty() && tokens.size() < fields.size())
            tokens << NextQuotedToken(rest, QLatin1Char(';')).trimmed();
        const QString reason = vetLine(tokens, fields);
        if (!reason.isEmpty()) {
            // Reports the line as it was received, since vetLine may already have rewritten some
            // tokens. Line numbers start at 1 and count blank lines.
            out.refused.append(ImportRefusal{ln + 1, lines[ln].trimmed(), reason});
            continue;
        }
        QStringList cells;
        for (const QString& t : tokens)
            cells << quoted(t);
        out.text += cells.join(QLatin1Char(';')) + QLatin1String("\r\n");
        out.names << tokens[0];
    }
    return out;
}

// Scans the rows in order and returns the first match. An inactive table or one without GAMENAME
// gives -1, the same as an unknown game.
int GameRowOf(Table& params, const QString& name)
{
    if (!params.Active())
        return -1;
    const int f = params.FieldIndex(QStringLiteral("GAMENAME"));
    if (f < 0)
        return -1;
    const QString wanted = name.trimmed();
    for (int r = 0; r < params.RecordCount(); ++r)
        if (params.ValueAt(r, f).toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return r;
    return -1;
}

QVariant GameParamValue(Table& params, const QString& game, const QString& field)
{
    const int row = GameRowOf(params, game);
    const int f = params.FieldIndex(field);
    // The row and field must be tested first, as IsNullAt is called with both indexes.
    if (row < 0 || f < 0 || params.IsNullAt(row, f))
        return {};
    return params.ValueAt(row, f);
}

// Builds the shape in a local copy and assigns it only on success, so `shape` keeps its former
// content when this returns false.
bool GameShapeOfRow(Table& params, const QString& name, GameShape& shape)
{
    const int row = GameRowOf(params, name);
    if (row < 0)
        return false;
    auto value = [&](const char* field) {
        const int f = params.FieldIndex(QLatin1String(field));
        return f < 0 || params.IsNullAt(row, f) ? QVariant() : params.ValueAt(row, f);
    };
    // An invalid QVariant or unreadable text makes toInt clear `ok`, which selects the default for
    // missing and unusable values alike.
    auto number = [&](const char* field, int def) {
        const QVariant v = value(field);
        bool ok = false;
        const int n = v.toInt(&ok);
        return ok ? n : def;
    };
    auto flag = [&](const char* field) {
        const QVariant v = value(field);
        if (!v.isValid())
            return false;
        // QVariant::toBool takes nearly any non-empty text as true, "NO" and "F" included, so
        // texts are matched against the words for true instead.
        if (v.typeId() == QMetaType::QString)
            return isBooleanWord(v.toString()) && QStringList{QStringLiteral("TRUE"), QStringLiteral("T"),
                                                              QStringLiteral("YES"), QStringLiteral("Y"),
                                                              QStringLiteral("1")}
                                                      .contains(v.toString().trimmed().toUpper());
        return v.toBool();
    };
    GameShape s;
    // The field index is valid here because GameRowOf found the row through the same field.
    s.GameName = params.ValueAt(row, params.FieldIndex(QStringLiteral("GAMENAME"))).toString();
    s.MaxNumber = number("MAXNUMBER", 0);
    s.Selection = number("SELECTION", 0);
    s.MinValue = number("MINVALUE", 0);
    s.NumsDrawn = number("NUMS_DRAWN", 0);
    s.Bonus = number("BONUS", 0);
    s.Panels = number("PANELS", 0);
    s.PanelRows = number("PANELROW", 0);
    s.PanelCols = number("PANELCOL", 0);
    s.DrawsPerDay = std::max(1, number("DRAWSPERDAY", 1));
    s.BonusCard = flag("BONUSCARD");
    s.BonusIsPB = flag("BONUS_IS_PB");
    s.PBMinVal = number("PBMINVAL", 0);
    s.PBMaxVal = number("PBMAXVAL", 0);
    s.IsP34Type = flag("ISP34TYPE");
    // A game flagged ISP34TYPE counts as unsorted whatever its own UNSORTED value says.
    s.Unsorted = flag("UNSORTED") || s.IsP34Type;
    // The precision sets the least number of digits: 7 prints as "7" with the first format and as
    // "07" with the second.
    s.NumberFormat = s.IsP34Type ? QStringLiteral("%.1d") : QStringLiteral("%.2d");
    // One bonus number gives "B", three give "B1", the first of a numbered series, and none gives
    // an empty name.
    s.BonusFieldName = s.Bonus == 1 ? QStringLiteral("B") : s.Bonus > 1 ? QStringLiteral("B1") : QString();
    // These two values are the least a usable shape needs; the other numbers may stay at their
    // defaults.
    if (s.MaxNumber <= 0 || s.NumsDrawn <= 0)
        return false;
    shape = s;
    return true;
}
