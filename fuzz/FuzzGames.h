#pragma once
// The games the fuzz targets read input for, and the checks every stored draw must pass.
#include "FuzzSupport.h"

#include "common/DateTime.h"
#include "common/GameShape.h"
#include "data/DrawDates.h"
#include "data/DrawEntry.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"

#include <memory>
#include <vector>

namespace fuzz {

// 6 of 49 with a bonus, a Powerball game, Pick 4, a card bonus, two bonus numbers of 100, unsorted draws.
inline std::vector<GameShape> games()
{
    GameShape lotto;
    lotto.GameName = QStringLiteral("Lotto");
    lotto.Selection = 6;
    lotto.MaxNumber = 49;
    lotto.MinValue = 1;
    lotto.NumsDrawn = 6;
    lotto.Bonus = 1;
    lotto.BonusFieldName = QStringLiteral("B");
    GameShape pb = lotto;
    pb.Selection = pb.NumsDrawn = 5;
    pb.MaxNumber = 69;
    pb.BonusIsPB = true;
    pb.PBMinVal = 1;
    pb.PBMaxVal = 26;
    GameShape digits;
    digits.GameName = QStringLiteral("Pick 4");
    digits.Selection = digits.NumsDrawn = 4;
    digits.MaxNumber = 40;
    digits.MinValue = 1;
    digits.IsP34Type = true;
    digits.NumberFormat = QStringLiteral("%.1d");
    digits.DrawsPerDay = 3;
    GameShape cards = lotto;
    cards.BonusCard = true;
    GameShape twoBonus = lotto;
    twoBonus.Bonus = 2;
    twoBonus.MaxNumber = 100;
    GameShape unsorted = lotto;
    unsorted.Unsorted = true;
    unsorted.DrawsPerDay = 2;
    return {lotto, pb, digits, cards, twoBonus, unsorted};
}

inline std::unique_ptr<Table> drawsTable(const GameShape& s)
{
    auto t = std::make_unique<Table>();
    DefineDrawFields(*t, s.NumsDrawn, s.BonusCard, s.Bonus);
    t->CreateDataSet();
    t->SetIndexName(QStringLiteral("DDATE"));
    return t;
}

// Every stored draw has a draw date (1900-01-01 .. 2099-12-31, a slot of the day), numbers and bonus values the
// game takes.
inline void checkDraws(Table& t, const GameShape& shape)
{
    for (int r = 0; r < t.RecordCount(); ++r) {
        const DateTime date = t.ValueAt(r, 0).value<DateTime>();
        if (!IsDrawDateInRange(date))
            finding("a draw stored outside 1900-01-01 .. 2099-12-31");
        if (date.msOfDay() % DateTime::MsPerMinute != 0 ||
            date.msOfDay() / DateTime::MsPerMinute >= std::max(1, shape.DrawsPerDay))
            finding("a time of day stored that is no draw of the day");
        QString stored;
        const QString draw = t.ValueAt(r, 1).toString();
        if (!CheckDrawNumbersText(draw, shape, stored).isEmpty() || stored != draw)
            finding("a draw's numbers the game does not take");
        for (int f = 2; f < t.FieldCount(); ++f) {
            const QString bonus = t.ValueAt(r, f).toString();
            if (!bonus.isEmpty() && !CheckBonusText(bonus, shape, stored).isEmpty())
                finding("a bonus the game does not take");
        }
    }
}

// A table's rows as text, one line a row, every field's value.
inline QStringList rowsOf(Table& t)
{
    QStringList out;
    for (int r = 0; r < t.RecordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < t.FieldCount(); ++f)
            cells << (t.IsNullAt(r, f) ? QStringLiteral("<null>") : t.ValueAt(r, f).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Numbers read from a numbers text: every one in the game's range (a digit 0..9 in digit games, unless
// `columnNumbers`: then the game's MinValue..MaxNumber too), as many as `count`, distinct outside digit games.
// False otherwise.
inline bool validNumbers(const QString& text, const GameShape& shape, int count, bool columnNumbers = false)
{
    const bool digits = shape.IsP34Type && !columnNumbers;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != count)
        return false;
    QList<int> seen;
    for (const QString& p : parts) {
        bool ok = false;
        int v = p.trimmed().toInt(&ok);
        if (v == 0 && shape.MaxNumber == 100 && !shape.IsP34Type)
            v = 100;
        if (!ok || v < (digits ? 0 : shape.MinValue) || v > (digits ? 9 : shape.MaxNumber))
            return false;
        if (!shape.IsP34Type && seen.contains(v))
            return false;
        seen << v;
    }
    return true;
}

}   // namespace fuzz
