/*
 * Converts a game's print values to and from one line of text and gives access to its default skip
 * list. Format and parse share a fixed item order: four counts, eight distances, then the unit.
 * The table itself is reached through the find and store functions of TheGameLayoutTable, either
 * of which may be unset.
 */
#include "slipprint/GameLayoutFields.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "slipprint/SlipLayout.h"

#include <QStringList>
#include <algorithm>

namespace {
// QString::number writes a point whatever the locale, so it is swapped afterwards: 3.175 becomes
// "3,175" when the separator is a comma.
QString distanceText(double mm)
{
    QString t = QString::number(mm, 'f', 3);
    if (!DecimalSeparatorText.isEmpty())
        t.replace('.', DecimalSeparatorText);
    return t;
}
}

bool GameLayoutFields::printValuesComplete() const
{
    // The loop holds pointers to optionals, so the first star reaches the optional and the second
    // its value.
    for (const auto* count : {&PanelsAcross, &PanelsDown, &BoxesAcross, &BoxesDown})
        if (!count->has_value() || **count < 0)
            return false;
    for (const auto* d : {&TopMargin, &LeftMargin, &BoxWidth, &BoxHeight, &BoxVPitch, &BoxHPitch, &PanelVPitch,
                          &PanelHPitch})
        if (!d->has_value() || **d < 0)
            return false;
    return true;
}

QString FormatPrevPrintValues(const GameLayoutFields& row)
{
    if (!row.printValuesComplete())
        return {};
    // The order here must match the indexes in ParsePrevPrintValues, as the items carry no names.
    QString t;
    for (const auto* count : {&row.PanelsAcross, &row.PanelsDown, &row.BoxesAcross, &row.BoxesDown})
        t += QString::number(**count) + '|';
    for (const auto* d : {&row.TopMargin, &row.LeftMargin, &row.BoxWidth, &row.BoxHeight, &row.BoxVPitch,
                          &row.BoxHPitch, &row.PanelVPitch, &row.PanelHPitch})
        t += distanceText(**d) + '|';
    return t + QStringLiteral("M|");
}

bool RememberPrevPrintValues(GameLayoutFields& row)
{
    // Tests whether a value is present, not its text, so a stored empty string also counts as
    // already remembered.
    if (row.PrevPrintValues || !row.printValuesComplete())
        return false;
    row.PrevPrintValues = FormatPrevPrintValues(row);
    return true;
}

bool ParsePrevPrintValues(const QString& text, PrintValues& values)
{
    const QChar sep = text.contains('|') ? QChar('|') : QChar(';');
    QStringList items = text.split(sep, Qt::SkipEmptyParts);
    if (items.size() < 12)
        return false;
    // The unit is the thirteenth item; a text of just twelve is taken as millimetres, as is any
    // tag other than "I".
    const double toMm = items.size() > 12 && items[12].trimmed().compare(QStringLiteral("I"), Qt::CaseInsensitive) == 0
                            ? MillimetresPerInch
                            : 1.0;
    // Every value is checked against what a slip can hold before it is rounded or kept; one beyond it reads as
    // 0, like an empty item.
    double v[12];
    for (int i = 0; i < 12; ++i) {
        // Items 0 to 3 are counts and are not converted; the range test for a distance looks at
        // its converted value.
        const double scale = i >= 4 ? toMm : 1.0;
        double x = 0;
        v[i] = ParseDecimalText(items[i], x) && SlipDistanceInRange(x * scale) ? x * scale : 0;
    }
    // The caller's values are replaced in one step at the end, and the early return above leaves
    // them untouched.
    PrintValues p = values;
    // Counts are rounded and then limited, so 2.6 becomes 3 and -2 becomes 0.
    p.PanelsAcross = std::clamp(qRound(v[0]), 0, MaxSlipPanels);
    p.PanelsDown = std::clamp(qRound(v[1]), 0, MaxSlipPanels);
    p.BoxesAcross = std::clamp(qRound(v[2]), 0, MaxPanelBoxes);
    p.BoxesDown = std::clamp(qRound(v[3]), 0, MaxPanelBoxes);
    p.TopMargin = v[4];
    p.LeftMargin = v[5];
    p.BoxWidth = v[6];
    p.BoxHeight = v[7];
    p.BoxVPitch = v[8];
    p.BoxHPitch = v[9];
    p.PanelVPitch = v[10];
    p.PanelHPitch = v[11];
    values = p;
    return true;
}

QString ReadBoxesToSkipDefault(const QString& gameName)
{
    const GameLayoutTable& t = TheGameLayoutTable();
    if (!t.find)
        return {};
    const std::optional<GameLayoutFields> row = t.find(gameName.toUpper());
    return row && row->BoxesToSkip ? *row->BoxesToSkip : QString();
}

void StoreBoxesToSkipDefault(const QString& gameName, const QString& commaText)
{
    const GameLayoutTable& t = TheGameLayoutTable();
    if (!t.find || !t.store)
        return;
    std::optional<GameLayoutFields> row = t.find(gameName.toUpper());
    // A game without a row is not given one, and a list already present is kept.
    if (!row || row->BoxesToSkip)
        return;
    row->BoxesToSkip = commaText;
    // The row that find returned goes back whole with one field changed, so the other slip fields
    // are written with the values just read.
    t.store(*row);
}
