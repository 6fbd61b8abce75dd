/*
 * Writes draws into the draws table and checks the texts typed for them. InsertNextDraw has
 * NextDrawDate append a record, fills it through SetDrawValues and posts it, or cancels it on any
 * failure. CurrentRowValues and SetRowValues copy a row out and back by field position. The two
 * check functions return a reason for refusal, or an empty string with the text to store in an
 * output argument.
 */
#include "data/DrawEntry.h"

#include "common/NumbersText.h"
#include "data/DrawDates.h"
#include "data/DrawValues.h"
#include "data/table/Table.h"

#include <algorithm>

void SetDrawValues(Table& draws, const DrawEntryValues& values, bool withBonus)
{
    const int draw = draws.FieldIndex(QStringLiteral("DRAW"));
    if (draw < 0)
        throw TableError(QStringLiteral("Field 'DRAW' not found"));
    draws.Fields(draw).SetAsString(values.draw);
    if (!withBonus)
        return;
    // Bonus fields are found by position, straight after DRAW: with DRAW at index 1, two texts go
    // to fields 2 and 3. Surplus texts are dropped and surplus fields keep their content.
    for (int i = 0; i < values.bonus.size() && draw + 1 + i < draws.FieldCount(); ++i)
        draws.Fields(draw + 1 + i).SetAsString(values.bonus[i]);
}

DateTime InsertNextDraw(Table& draws, const DrawEntryValues& values, int& drawNumber, const QDate& today)
{
    const DateTime date = NextDrawDate(draws, drawNumber, today);
    // The new record is pending from here on, so every exit by exception must cancel it, or a
    // half-filled row would stay in the table.
    try {
        if (const QString outside = DrawDateRangeError(date); !outside.isEmpty())
            throw TableError(QStringLiteral("The next draw date cannot be stored: ") + outside);
        draws.FieldByName(QStringLiteral("DATE")).SetAsDateTime(date);
        SetDrawValues(draws, values, true);
        draws.Post();
    } catch (...) {
        draws.Cancel();
        throw;
    }
    return date;
}

int NextDrawOfDay(int drawNumber, int drawsPerDay)
{
    if (drawsPerDay <= 1)
        return 1;
    // With three draws a day the number runs 1, 2, 3, 1; a number above the count also returns to
    // 1.
    return drawNumber < drawsPerDay ? drawNumber + 1 : 1;
}

RowValues CurrentRowValues(Table& t)
{
    RowValues row(static_cast<size_t>(t.FieldCount()));
    for (int f = 0; f < t.FieldCount(); ++f)
        row[size_t(f)] = t.Fields(f).IsNull() ? QVariant() : t.Fields(f).Value();
    return row;
}

void SetRowValues(Table& draws, const RowValues& values, int firstField)
{
    // The shorter of row and list sets the end. Passing 1 as firstField leaves field 0, the date,
    // untouched.
    const int n = std::min(draws.FieldCount(), int(values.size()));
    for (int f = std::max(0, firstField); f < n; ++f) {
        const QVariant& v = values[size_t(f)];
        if (v.isValid())
            draws.Fields(f).SetValue(v);
        else
            draws.Fields(f).Clear();
    }
}

void GotoDrawRow(Table& draws, int n)
{
    if (!draws.Active() || draws.IsEmpty())
        return;
    // Rows count from 1, so zero and negative numbers end at the first row.
    const int count = draws.RecordCount();
    if (n >= count)
        draws.Last();
    else if (n > 1)
        draws.SetRecNo(n);
    else
        draws.First();
}

QString CheckDrawNumbersText(const QString& typed, const GameShape& shape, QString& stored)
{
    std::vector<DrawToken> tokens;
    SplitNumberGroups(typed, shape, tokens);
    std::vector<int> numbers;
    for (const DrawToken& t : tokens) {
        if (!t.isNumber())
            return QStringLiteral("\"%1\" is not a number").arg(t.text);
        numbers.push_back(ReadGameNumber(t.value, shape));
    }
    const QString problem = CheckMainNumbers(numbers, shape, shape.NumsDrawn);
    if (!problem.isEmpty())
        return problem;
    TSmallIntArray list;
    for (int v : numbers)
        list.Add(v);
    // Written only on success; after a refusal the caller's `stored` keeps its former text,
    // whereas CheckBonusText clears it at the start.
    stored = NumbersToText(list, shape);
    return {};
}

QString CheckBonusText(const QString& typed, const GameShape& shape, QString& stored)
{
    stored.clear();
    if (typed.trimmed().isEmpty())
        return {};
    // Cards are handled before the split, which is followed by a demand for a numeric token.
    if (shape.BonusCard) {
        stored = CardText(typed);
        return stored.isEmpty() ? QStringLiteral("\"%1\" is not a card").arg(typed.trimmed()) : QString();
    }
    std::vector<DrawToken> tokens;
    SplitNumberGroups(typed, shape, tokens);
    // Exactly one number may remain, so a text that splits into two is refused.
    if (tokens.size() != 1 || !tokens.front().isNumber())
        return QStringLiteral("\"%1\" is not one bonus number").arg(typed.trimmed());
    return CheckBonusNumber(ReadGameNumber(tokens.front().value, shape), shape, stored);
}
