/*
 * Lists table records as fixed-width text, and keeps the font size choice and number texts that go
 * with printing. ListingColumns settles the widths once, and header and records are padded with
 * the same columns so that they line up. WalkListingRecords picks the records and hands their
 * cells to a callback; TextListingLines is one such caller and joins the cells into lines.
 */
#include "data/TextListing.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <QSet>

namespace {
// The position in this list is the choice number and must match the order of ListingFontSizeNames:
// choice 2 is 12, "Large". DefaultFontSize has to stay in the list, or FontSizeChoice would return
// -1 for an unknown size.
const QList<int> FontSizes = {8, 10, 12, 14};
constexpr int DefaultFontSize = 10;

QString cell(const QString& text, const ListingColumn& c)
{
    return PadWithChar(c.padRight ? QStringLiteral("L") : QStringLiteral("R"), text, c.width, QLatin1Char(' '));
}

QString joinCells(const QStringList& cells)
{
    QString line;
    for (const QString& c : cells)
        line += c + QStringLiteral(" | ");
    // Takes off the last blank only, so a line ends with a bar: cells "a" and "b" give "a | b |".
    line.chop(1);
    return line;
}

// Holds the table's controls and brings the cursor back however the walk ends.
class KeepCursor {
public:
    explicit KeepCursor(Table& t) : t_(t), mark_(t.GetBookmark()) { t_.DisableControls(); }
    ~KeepCursor()
    {
        // The callback may have removed the marked record, and an exception leaving a destructor
        // would end the program. Controls are enabled again in either case.
        try {
            if (!mark_.isNull() && t_.BookmarkValid(mark_))
                t_.GotoBookmark(mark_);
        } catch (const TableError&) {
        }
        t_.EnableControls();
    }

private:
    Table& t_;
    Bookmark mark_;
};
}   // namespace

QList<ListingColumn> ListingColumns(Table& table)
{
    QList<ListingColumn> columns;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const Field& f = table.Fields(i);
        if (IsBinaryField(f))
            continue;
        ListingColumn c;
        // The table's own field number is kept, because skipped binary fields make it differ from
        // the position in the list.
        c.field = i;
        // A label of 9 characters over a field 4 wide gives a column of 9, so neither is cut
        // short.
        c.width = std::max(int(f.DisplayLabel().size()), FieldTextWidth(f));
        c.padRight = f.DataType() == FieldType::String;
        columns << c;
    }
    return columns;
}

QStringList ListingHeaderCells(Table& table, const QList<ListingColumn>& columns)
{
    QStringList cells;
    for (const ListingColumn& c : columns)
        cells << cell(table.Fields(c.field).DisplayLabel(), c);
    return cells;
}

QStringList ListingRecordCells(Table& table, const QList<ListingColumn>& columns)
{
    QStringList cells;
    for (const ListingColumn& c : columns) {
        const Field& f = table.Fields(c.field);
        cells << cell(f.IsNull() ? QString() : f.DisplayText(), c);
    }
    return cells;
}

QString ListingHeaderLine(Table& table, const QList<ListingColumn>& columns)
{
    return joinCells(ListingHeaderCells(table, columns));
}

QString ListingRecordLine(Table& table, const QList<ListingColumn>& columns)
{
    return joinCells(ListingRecordCells(table, columns));
}

namespace {
// The records a listing takes: all, the selected ones, or (selected without a selection) the current one.
struct ListingChoice {
    QSet<Bookmark> marks;
    bool currentOnly = false;
    int records = 0;
};

ListingChoice chooseRecords(Table& table, ListingRecords which, const QList<Bookmark>& selected)
{
    ListingChoice c;
    if (!table.Active())
        return c;
    // Marks no longer valid are dropped and repeated ones count once. If none is left, a Selected
    // listing falls back to the current record.
    for (Bookmark b : selected)
        if (table.BookmarkValid(b))
            c.marks.insert(b);
    c.currentOnly = which == ListingRecords::Selected && c.marks.isEmpty();
    c.records = which == ListingRecords::All ? table.RecordCount() : int(c.marks.size());
    if (c.currentOnly)
        c.records = table.IsEmpty() ? 0 : 1;
    return c;
}
}   // namespace

int ListingRecordCount(Table& table, ListingRecords which, const QList<Bookmark>& selected)
{
    return chooseRecords(table, which, selected).records;
}

bool WalkListingRecords(Table& table, const QList<ListingColumn>& columns, ListingRecords which,
                        const QList<Bookmark>& selected,
                        const std::function<bool(int index, int total, const QStringList& cells)>& row)
{
    const ListingChoice c = chooseRecords(table, which, selected);
    // Having nothing to list counts as success; false means only that the callback stopped the
    // walk.
    if (c.records == 0)
        return true;
    // The cursor does not move here, so there is nothing to restore.
    if (c.currentOnly)
        return row(0, 1, ListingRecordCells(table, columns));
    KeepCursor keep(table);
    int index = 0;
    table.First();
    while (!table.Eof()) {
        // Records come in view order, not in the order they were selected. The index advances only
        // for records taken, so it counts from 0 within the listing.
        if (which == ListingRecords::All || c.marks.contains(table.GetBookmark()))
            if (!row(index++, c.records, ListingRecordCells(table, columns)))
                return false;
        table.Next();
    }
    return true;
}

QStringList TextListingLines(Table& table, const QString& title, ListingRecords which, const QList<Bookmark>& selected)
{
    if (!table.Active())
        return {title};
    QStringList lines;
    try {
        const QList<ListingColumn> columns = ListingColumns(table);
        const QString header = ListingHeaderLine(table, columns);
        const QString rule(header.size(), QLatin1Char('-'));
        lines << title << rule << header << rule;
        WalkListingRecords(table, columns, which, selected, [&](int, int, const QStringList& cells) {
            lines << joinCells(cells);
            return true;
        });
    } catch (const std::exception& e) {
        // A failure part way is logged, and the lines gathered so far are still returned.
        DebugLog(QStringLiteral("ERROR: TextListingLines ") + QString::fromUtf8(e.what()));
    }
    return lines;
}

QStringList ListingFontSizeNames()
{
    return {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large"), QStringLiteral("Extra Large")};
}

int ReadPrintFontSize(const RegSettings& reg)
{
    // The stored number is returned unchecked; FontSizeChoice maps a size outside the list, such
    // as 11, to the default's position, 1.
    return reg.ReadInteger(SettingsSection(), QStringLiteral("PrintFontSize"), DefaultFontSize);
}

void WritePrintFontSize(RegSettings& reg, int size)
{
    reg.WriteInteger(SettingsSection(), QStringLiteral("PrintFontSize"), size);
}

int FontSizeChoice(int size)
{
    const int i = FontSizes.indexOf(size);
    return i < 0 ? FontSizes.indexOf(DefaultFontSize) : i;
}

int FontSizeOfChoice(int choice)
{
    return choice >= 0 && choice < FontSizes.size() ? FontSizes[choice] : DefaultFontSize;
}

QStringList NumbersUsedLines(const TSmallIntArray& found, const QList<NumberCount>& counts)
{
    QStringList entries;
    // Converting the key to a number drops leading zeros: key 07 with count 3 becomes "7(3)".
    for (const NumberCount& c : counts)
        entries << QString::number(c.key.toInt()) + QLatin1Char('(') + QString::number(c.count) + QLatin1Char(')');
    return {NumbersToText(found), QString(), QStringLiteral(" **** Numbers And Their Frequency in System **** "),
            entries.join(QStringLiteral(", "))};
}

TSmallIntArray VariableNumbersWithUsed(const TSmallIntArray& variable, const TSmallIntArray& found,
                                       const TSmallIntArray& standard)
{
    const TSmallIntArray joined = JoinNumberArrays(&variable, &found);
    TSmallIntArray result;
    // The result is checked as well as the standard numbers, so a number in both lists is added
    // once: variable 3, 7 and found 7, 12 with standard 3 leave 7 and 12.
    for (int v : joined)
        if (!NumberInArray(v, standard) && !result.Contains(v))
            result.Add(v);
    return result;
}
