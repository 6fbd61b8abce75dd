#include "data/TextListing.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/NumbersText.h"
#include "common/platform/RegSettings.h"
#include "data/SettingsSections.h"
#include "data/table/Table.h"

#include <QSet>

namespace {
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
    line.chop(1);
    return line;
}

// Holds the table's controls and brings the cursor back however the walk ends.
class KeepCursor {
public:
    explicit KeepCursor(Table& t) : t_(t), mark_(t.GetBookmark()) { t_.DisableControls(); }
    ~KeepCursor()
    {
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
        c.field = i;
        c.width = std::max(int(f.DisplayLabel().size()), FieldTextWidth(f));
        c.padRight = f.DataType() == FieldType::String;
        columns << c;
    }
    return columns;
}

QString ListingHeaderLine(Table& table, const QList<ListingColumn>& columns)
{
    QStringList cells;
    for (const ListingColumn& c : columns)
        cells << cell(table.Fields(c.field).DisplayLabel(), c);
    return joinCells(cells);
}

QString ListingRecordLine(Table& table, const QList<ListingColumn>& columns)
{
    QStringList cells;
    for (const ListingColumn& c : columns) {
        const Field& f = table.Fields(c.field);
        cells << cell(f.IsNull() ? QString() : f.DisplayText(), c);
    }
    return joinCells(cells);
}

bool WalkTextListing(Table& table, const QString& title, ListingRecords which, const QList<Bookmark>& selected,
                     const std::function<bool(int index, int total, const QString& text)>& line)
{
    if (!table.Active())
        return line(0, 1, title);
    try {
        const QList<ListingColumn> columns = ListingColumns(table);
        const QString header = ListingHeaderLine(table, columns);
        const QString rule(header.size(), QLatin1Char('-'));

        QSet<Bookmark> chosen;
        for (Bookmark b : selected)
            if (table.BookmarkValid(b))
                chosen.insert(b);
        // "Selected" without a selection means the record the user stands on.
        const bool currentOnly = which == ListingRecords::Selected && chosen.isEmpty();
        int records = which == ListingRecords::All ? table.RecordCount() : int(chosen.size());
        if (currentOnly)
            records = table.IsEmpty() ? 0 : 1;
        const int total = 4 + records;

        int index = 0;
        for (const QString& head : {title, rule, header, rule})
            if (!line(index++, total, head))
                return false;
        if (records == 0)
            return true;
        if (currentOnly)
            return line(index, total, ListingRecordLine(table, columns));
        KeepCursor keep(table);
        table.First();
        while (!table.Eof()) {
            if (which == ListingRecords::All || chosen.contains(table.GetBookmark()))
                if (!line(index++, total, ListingRecordLine(table, columns)))
                    return false;
            table.Next();
        }
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: WalkTextListing ") + QString::fromUtf8(e.what()));
    }
    return true;
}

QStringList TextListingLines(Table& table, const QString& title, ListingRecords which, const QList<Bookmark>& selected)
{
    QStringList lines;
    WalkTextListing(table, title, which, selected, [&lines](int, int, const QString& text) {
        lines << text;
        return true;
    });
    return lines;
}

QStringList ListingFontSizeNames()
{
    return {QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large"), QStringLiteral("Extra Large")};
}

int ReadPrintFontSize(const RegSettings& reg)
{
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
    for (int v : joined)
        if (!NumberInArray(v, standard) && !result.Contains(v))
            result.Add(v);
    return result;
}
