/*
 * Turns the analysis results into in-memory tables that a grid report can print. Both builders run
 * in the same order: they measure the texts, define the fields with those widths, create the
 * dataset, and then append and post one record at a time. The caller owns the returned table,
 * which stands on its first record if it was opened.
 */
#include "analysis/ReportData.h"

#include "analysis/ChartSeries.h"
#include "analysis/Predictions.h"
#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "data/table/Table.h"

#include <algorithm>

namespace {
// Field names must differ: a repeated or empty header gets its column number.
QString fieldName(const QString& header, int column, const QStringList& taken)
{
    QString name = header.trimmed();
    // Case is ignored in the comparison: after "Sum", a header "SUM" in the third column (index 2)
    // becomes COL3.
    if (name.isEmpty() || taken.contains(name, Qt::CaseInsensitive))
        name = QStringLiteral("COL%1").arg(column + 1);
    return name;
}
}

std::unique_ptr<Table> GroupingsToReportData(const GridCells& grid)
{
    auto table = std::make_unique<Table>();
    // An empty grid gives an empty header here, so it takes the same early return as a grid
    // without columns.
    const QStringList header = grid.value(0);
    QList<int> widths;
    QStringList names;
    for (int c = 0; c < header.size(); ++c) {
        int width = c == 0 ? 13 : 8;
        // Widths are settled before CreateDataSet because they belong to the field definitions. A
        // row shorter than the header reads as empty text for its absent cells.
        for (int r = 1; r < grid.size(); ++r)
            width = std::max(width, static_cast<int>(grid[r].value(c).size()));
        widths << width;
        names << fieldName(header[c], c, names);
        table->AddFieldDef(names.back(), FieldType::String, width);
    }
    if (header.isEmpty())
        return table;   // closed: a grid without columns has nothing to report
    table->CreateDataSet();
    for (int r = 1; r < grid.size(); ++r) {
        table->Append();
        for (int c = 0; c < header.size(); ++c) {
            const QString cell = grid[r].value(c);
            if (!cell.isEmpty())
                table->Fields(c).SetAsString(PadToWidth(QStringLiteral("R"), cell, widths[c]));
        }
        table->Post();
    }
    table->First();
    return table;
}

std::unique_ptr<Table> GraphValuesToReportData()
{
    constexpr int Charts = 8;
    auto table = std::make_unique<Table>();
    int rows = 0;
    for (int k = 0; k < Charts; ++k) {
        const QString title = Chart1Title(k);
        DebugLog(QStringLiteral("CHART SERIES ") + QString::number(k) + QLatin1Char(' ') + title);
        int width = 16;
        for (int i = 0; i < Chart1Series[static_cast<size_t>(k)].Count(); ++i)
            width = std::max(width, static_cast<int>(GraphPointText(k, i).size()));
        table->AddFieldDef(title, FieldType::String, width);
        rows = std::max(rows, Chart1Series[static_cast<size_t>(k)].Count());
    }
    const QString noGraph = NoGraphNumbersText();
    DebugLog(QStringLiteral("Numbers Not in the Top Graphs:"));
    DebugLog(noGraph);
    // Empty parts are skipped so that an empty list gives no numbers instead of one blank entry.
    const QStringList numbers = noGraph.split(QLatin1Char(','), Qt::SkipEmptyParts);
    table->AddFieldDef(QStringLiteral("Not in any Top Graphs"), FieldType::String, 10);
    table->CreateDataSet();
    // The longest column sets the record count: with 10 points in the longest chart and 14
    // numbers, 14 records are made and the chart fields of the last 4 stay unset.
    rows = std::max(rows, static_cast<int>(numbers.size()));
    for (int i = 0; i < rows; ++i) {
        table->Append();
        for (int k = 0; k < Charts; ++k)
            if (i < Chart1Series[static_cast<size_t>(k)].Count())
                table->Fields(k).SetAsString(GraphPointText(k, i));
        if (i < numbers.size())
            table->Fields(Charts).SetAsString(numbers[i]);
        table->Post();
    }
    table->First();
    return table;
}
