/*
 * Carries an older draw table over in two passes. ConvertDrawTable first reads the records into
 * DrawRow values in memory, because the count of numbers and the need for card-wide bonus fields
 * may be known only from the rows themselves. It then turns the bonus values into texts, and only
 * after that defines and fills the dataset. A table found not to fit therefore leaves the dataset
 * undefined, and the caller can still fill it another way.
 */
#include "migrate/MigratedDraws.h"

#include "common/GameShape.h"
#include "data/DrawFiles.h"
#include "data/DrawValues.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"
#include "migrate/ParadoxTable.h"

#include <cmath>
#include <vector>

namespace {

// A whole number of one to three digits, at most 100; -1 for anything else.
int wholeNumber(QStringView token)
{
    // Three digits at most keep `v` below 1000, so it cannot overflow. "007" gives 7 and "100"
    // gives 100, while "101" is refused at the end.
    if (token.isEmpty() || token.size() > 3)
        return -1;
    int v = 0;
    for (QChar c : token) {
        // Only the ASCII digits pass. A sign is refused as well, so -1 can never be a value that
        // was read.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v <= 100 ? v : -1;
}

// The numbers of a DRAW text, separated by commas or, in an older text, by blanks. False for anything else.
bool readDrawNumbers(QStringView text, std::vector<int>& out)
{
    // The caller reuses `out` for each record. After a false return it may hold the numbers before
    // the bad piece: "1,x" leaves 1 in it.
    out.clear();
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    // One comma makes commas the only separator. Empty pieces are then kept, so "1,,3" is refused
    // instead of passing as two numbers; between blanks they are skipped, because older texts may
    // hold several blanks in a row.
    const bool commas = text.contains(QLatin1Char(','));
    const auto pieces = commas ? text.split(QLatin1Char(','), Qt::KeepEmptyParts)
                               : text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QStringView piece : pieces) {
        const int v = wholeNumber(piece.trimmed());
        if (v < 0)
            return false;
        out.push_back(v);
    }
    return !out.empty();
}

// A number as the draw file writes it: one digit in digit games, else two, 100 as "00".
QString numberText(int v, bool digitGame)
{
    if (digitGame)
        return QString::number(v);
    return v == 100 ? QStringLiteral("00") : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A bonus between the two passes. It stays a value because its text depends on `cardBonus`, which
// may be known only after the last record. `number` counts only for Number, `text` only for Text,
// trimmed and in upper case.
struct BonusValue {
    enum { Null, Number, Text } kind = Null;
    int number = 0;
    QString text;
};

struct DrawRow {
    DateTime date;
    QString draw;
    std::vector<BonusValue> bonus;
};

}   // namespace

bool IsOldDrawTable(const ParadoxTable& table)
{
    // The size test comes first, as it guards both column accesses. It also keeps the bonus count
    // in ConvertDrawTable from falling below 0.
    const auto& c = table.columns();
    return c.size() >= 2 && c[0].name.compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0 &&
           c[1].name.compare(QLatin1String("DRAW"), Qt::CaseInsensitive) == 0;
}

DrawConversion ConvertDrawTable(ParadoxTable& table, const GameShape* game, Table& dataset,
                                const std::function<void()>& tick)
{
    DrawConversion result;
    // Records are named to the user from 1 up; 0 means that the reason concerns the table as a
    // whole. Returning `result` lets a caller leave in one statement.
    auto doesNotFit = [&](int record, const QString& why) {
        result.outcome = DrawConversion::DoesNotFit;
        result.reason = record > 0 ? QStringLiteral("record %1 %2").arg(record).arg(why) : why;
        return result;
    };
    const bool digitGame = game && game->IsP34Type;
    const int bonusCount = int(table.columns().size()) - 2;
    // 0 means not yet known: the first record then sets the count, and a table without records
    // takes it from the field width.
    int numsDrawn = game && game->NumsDrawn > 0 ? game->NumsDrawn : 0;
    bool anyCard = false;

    std::vector<DrawRow> rows;
    rows.reserve(size_t(table.recordCount()));
    std::vector<int> numbers;
    ParadoxTable::Cell cell;
    QString why;
    for (int r = 0; r < table.recordCount(); ++r) {
        const int record = r + 1;
        // An unreadable record is no misfit. `outcome` keeps its initial Failed, so the caller
        // does not go on to copy the table as it stands.
        if (!table.readRecord(r)) {
            result.reason = table.error();
            return result;
        }
        DrawRow row;
        if (!table.cell(0, cell, why))
            return doesNotFit(record, QStringLiteral("has a DATE that cannot be read: ") + why);
        if (cell.kind != ParadoxTable::Cell::Moment)
            return doesNotFit(record, QStringLiteral("has no date"));
        row.date = cell.moment;

        if (!table.cell(1, cell, why))
            return doesNotFit(record, QStringLiteral("has a DRAW that cannot be read: ") + why);
        // A DRAW that is null or of another kind becomes an empty text, which readDrawNumbers
        // refuses.
        const QString drawText = cell.kind == ParadoxTable::Cell::Text ? QString::fromLatin1(cell.data, cell.length)
                                                                       : QString();
        if (!readDrawNumbers(drawText, numbers))
            return doesNotFit(record, QStringLiteral("holds no numbers text: \"%1\"").arg(drawText));
        if (numsDrawn == 0)
            numsDrawn = int(numbers.size());
        if (int(numbers.size()) != numsDrawn)
            return doesNotFit(record, QStringLiteral("holds %1 numbers, not %2: \"%3\"")
                                          .arg(numbers.size()).arg(numsDrawn).arg(drawText));
        // The text is written anew, not copied: "6 12 23" becomes "06,12,23", and in a digit game
        // "6 1 2" becomes "6,1,2".
        QStringList texts;
        for (int v : numbers)
            texts << numberText(v, digitGame);
        row.draw = texts.join(QLatin1Char(','));

        row.bonus.resize(size_t(bonusCount));
        for (int b = 0; b < bonusCount; ++b) {
            if (!table.cell(2 + b, cell, why))
                return doesNotFit(record, QStringLiteral("has a bonus that cannot be read: ") + why);
            BonusValue& value = row.bonus[size_t(b)];
            switch (cell.kind) {
            case ParadoxTable::Cell::Null: break;
            case ParadoxTable::Cell::Integer:
                value.kind = BonusValue::Number;
                value.number = int(cell.integer);
                break;
            case ParadoxTable::Cell::Float:
                if (cell.number != std::floor(cell.number))
                    return doesNotFit(record, QStringLiteral("has a bonus that is no whole number"));
                value.kind = BonusValue::Number;
                value.number = int(cell.number);
                break;
            case ParadoxTable::Cell::Text: {
                // A blank text leaves the value Null, just like a null field.
                const QString text = QString::fromLatin1(cell.data, cell.length).trimmed().toUpper();
                if (text.isEmpty())
                    break;
                const int v = wholeNumber(text);
                // "07" is the number 7. "10H" is refused by wholeNumber and kept as text, which
                // also makes the bonus a card when no game definition decides it.
                if (v >= 0) {
                    value.kind = BonusValue::Number;
                    value.number = v;
                } else {
                    value.kind = BonusValue::Text;
                    value.text = text;
                    anyCard = true;
                }
                break;
            }
            default: return doesNotFit(record, QStringLiteral("has a bonus that is no number"));
            }
            // Integer and Float fields have not passed through wholeNumber, so its range of 0 to
            // 100 is enforced for them here.
            if (value.kind == BonusValue::Number && (value.number < 0 || value.number > 100))
                return doesNotFit(record, QStringLiteral("has the bonus %1").arg(value.number));
        }
        rows.push_back(std::move(row));
        if (tick && r % 256 == 255)
            tick();
    }
    if (numsDrawn == 0) {
        // No draw to count the numbers of: the width of the older DRAW field tells.
        const int width = table.columns()[1].size;
        // Numbers of two characters with commas between them take 3n - 1 characters. A width of 17
        // gives 18 / 3 = 6 numbers; a width of 16 leaves a remainder and is refused.
        if ((width + 1) % 3 != 0)
            return doesNotFit(0, QStringLiteral("its DRAW field is not as wide as a numbers text"));
        numsDrawn = (width + 1) / 3;
    }
    // A card is written as its value and suit ("10H"), at most three characters.
    const bool cardBonus = game ? game->BonusCard : anyCard;
    const int bonusWidth = cardBonus ? 3 : 2;
    // One flat list, with bonus `b` of row `r` at r * bonusCount + b: with two bonus fields, row 3
    // and bonus 1 are at 7.
    std::vector<QString> bonusTexts(rows.size() * size_t(bonusCount));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int b = 0; b < bonusCount; ++b) {
            const BonusValue& value = rows[r].bonus[size_t(b)];
            QString& text = bonusTexts[r * size_t(bonusCount) + size_t(b)];
            // Text without a card bonus can occur only when a game definition rules cards out,
            // since otherwise `anyCard` has already made `cardBonus` true.
            if (value.kind == BonusValue::Number)
                text = cardBonus ? QString::number(value.number) : numberText(value.number, digitGame);
            else if (value.kind == BonusValue::Text && !cardBonus)
                return doesNotFit(int(r) + 1, QStringLiteral("has the bonus \"%1\", which is no number").arg(value.text));
            else if (const QString card = CardText(value.text); !card.isEmpty())
                text = card;
            else
                text = value.text;
            // This also refuses a bonus of 100 in a digit game without cards, where it is written
            // as "100" and not as "00".
            if (text.size() > bonusWidth)
                return doesNotFit(int(r) + 1, QStringLiteral("has the bonus \"%1\"").arg(text));
        }

    // The rows have passed their checks by now, so an error from here on is one of storing them
    // and gives Failed, not DoesNotFit.
    try {
        dataset.ClearFieldDefs();
        DefineDrawFields(dataset, numsDrawn, cardBonus, bonusCount);
        dataset.CreateDataSet();
        TableBatch batch(dataset);
        batch.Reserve(int(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) {
            batch.AddRow();
            batch.SetDateTime(0, rows[r].date);
            batch.SetText(1, rows[r].draw);
            for (int b = 0; b < bonusCount; ++b) {
                const QString& text = bonusTexts[r * size_t(bonusCount) + size_t(b)];
                if (!text.isEmpty())
                    batch.SetText(2 + b, text);
            }
        }
        batch.Commit();
    } catch (const TableError& e) {
        result.outcome = DrawConversion::Failed;
        result.reason = e.message();
        return result;
    }
    result.outcome = DrawConversion::Converted;
    result.numsDrawn = numsDrawn;
    result.bonusCount = bonusCount;
    result.cardBonus = cardBonus;
    return result;
}
