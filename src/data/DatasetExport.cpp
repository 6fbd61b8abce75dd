#include "data/DatasetExport.h"

#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/Launcher.h"
#include "common/platform/UserPrompt.h"
#include "data/table/ControlsOff.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
constexpr int ExcelRows = 65536;
constexpr int ExcelColumns = 256;
const QString LineEnd = QStringLiteral("\r\n");

void pumpEvents(QElapsedTimer& timer)
{
    if (timer.elapsed() >= 50) {
        QCoreApplication::processEvents();
        timer.restart();
    }
}

void warnRows(const QString& fileName)
{
    Beep();
    Prompt().message(MsgKind::Information, QStringLiteral("Information"),
                     QStringLiteral("Although all rows will be exported, Excel will only display up to ") +
                         QString::number(ExcelRows) + QStringLiteral(" rows! ") + LineEnd +
                         QStringLiteral("Use another editor to view the entire ") + QLatin1Char('"') + fileName +
                         QLatin1Char('"') + QStringLiteral(" file"));
}

void saveText(const QString& path, const QString& text)
{
    const QString error = atomicfile::WriteFile(path, text.toUtf8());
    if (!error.isEmpty())
        throw ExportError(error);
}

bool named(Table& t, int field, const char* name)
{
    return field < t.FieldCount() && t.Fields(field).FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool isDraws(Table& t) { return named(t, 1, "DRAW"); }
bool isCombinations(Table& t) { return named(t, 0, "COMBS"); }
}   // namespace

QString CsvCell(const QString& text, const QString& separator)
{
    const bool quote = (!separator.isEmpty() && text.contains(separator)) || text.contains(QLatin1Char('"')) ||
                       text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    if (!quote)
        return text;
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString TextHeaderLine(Table& table, const QString& separator)
{
    QStringList parts;
    if (isDraws(table)) {
        if (table.Fields(0).Visible())
            parts << QStringLiteral("DATE");
        if (table.Fields(1).Visible()) {
            const int n = CurrentGame.NumsDrawn > 0 ? CurrentGame.NumsDrawn : (table.Fields(1).Size() + 1) / 3;
            for (int i = 1; i <= n; ++i)
                parts << QStringLiteral("N%1").arg(i);
        }
        const int last = std::min(table.FieldCount(), 2 + CurrentGame.Bonus);
        for (int f = 2; f < last; ++f)
            if (table.Fields(f).Visible())
                parts << QStringLiteral("B%1").arg(f - 1);
    } else if (isCombinations(table)) {
        if (table.Fields(0).Visible()) {
            const int c = (table.Fields(0).Size() + 1) / 3;
            for (int i = 1; i <= c; ++i)
                parts << QStringLiteral("N%1").arg(i);
        }
        if (named(table, 1, "B") && table.Fields(1).Visible())
            parts << QStringLiteral("B");
        if (Field* hit = table.FindField(QStringLiteral("HIT")); hit && hit->Visible())
            parts << QStringLiteral("HIT");
        if (Field* row = table.FindField(QStringLiteral("ROW")); row && row->Visible())
            parts << QStringLiteral("ROW");
    } else {
        for (int f = 0; f < table.FieldCount(); ++f)
            if (table.Fields(f).Visible())
                parts << CsvCell(table.Fields(f).DisplayLabel(), separator);
    }
    return parts.join(separator);
}

void ExportDatasetText(Table& table, const QString& fileName, const QString& separator, bool withHeader)
{
    if (table.RecordCount() > ExcelRows)
        warnRows(fileName);
    ControlsOff off(table);
    const Bookmark keep = table.GetBookmark();
    QString out;
    try {
        if (withHeader)
            out += TextHeaderLine(table, separator) + LineEnd;
        // The numbers text of draws and combinations spreads over the N columns: it is never quoted.
        const int spread = isDraws(table) ? 1 : (isCombinations(table) ? 0 : -1);
        const bool slotTimes = table.FieldCount() > 0 && table.Fields(0).DataType() == FieldType::DateTime &&
                               CurrentGame.DrawsPerDay > 1;
        std::vector<int> visible;
        for (int f = 0; f < table.FieldCount(); ++f)
            if (table.Fields(f).Visible())
                visible.push_back(f);
        QElapsedTimer timer;
        timer.start();
        table.First();
        while (!table.Eof()) {
            QString line;
            for (int f : visible) {
                Field& field = table.Fields(f);
                QString text;
                // Years are written whole so that the file reads back to the same draws.
                if (f == 0 && slotTimes && !field.IsNull())
                    text = FormatDateTime(FourDigitYears(CurrentGame.DateFormat) + QStringLiteral(" hh:nn"), field.AsDateTime());
                else
                    text = field.AsString();
                line += (f == spread ? text : CsvCell(text, separator)) + separator;
            }
            if (!visible.empty())
                line.chop(separator.size());
            out += line + LineEnd;
            table.Next();
            pumpEvents(timer);
        }
    } catch (const TableError& e) {
        if (table.BookmarkValid(keep))
            table.GotoBookmark(keep);
        throw ExportError(e.message());
    }
    if (table.BookmarkValid(keep))
        table.GotoBookmark(keep);
    saveText(AppFolder() + fileName, out);
}

void ExportDatasetAndOpen(Table& table, const QString& fileName, const QString& separator)
{
    ExportDatasetText(table, fileName, separator, true);
    OpenWrittenFile(AppFolder() + fileName);
}

void ExportGridAndOpen(const GridCells& grid, const QString& fileName, const QString& separator)
{
    int columns = 0;
    for (const QStringList& row : grid)
        columns = std::max(columns, int(row.size()));
    bool transpose = false;
    if (columns > ExcelColumns) {
        Beep();
        const QString question =
            QStringLiteral("Although all columns will be exported, Excel will not be able to display columns "
                           "greater than ") +
            QString::number(ExcelColumns) + QStringLiteral("!") + LineEnd +
            QStringLiteral("You can use another editor to view the entire ") + QLatin1Char('"') + fileName +
            QLatin1Char('"') + QStringLiteral(" file or traspose the grid. ") + LineEnd + LineEnd +
            QStringLiteral(" Would you like to traspose the grid?");
        transpose = Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"), question, mbYesNo, mbYes) == mbYes;
    }
    if (grid.size() > ExcelRows)
        warnRows(fileName);

    QElapsedTimer timer;
    timer.start();
    QString out;
    auto cell = [&](int r, int c) { return CsvCell(grid[r].value(c), separator); };
    if (!transpose) {
        for (int r = 0; r < grid.size(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << cell(r, c);
            out += cells.join(separator) + LineEnd;
            pumpEvents(timer);
        }
    } else {
        for (int c = 0; c < columns; ++c) {
            QStringList cells;
            for (int r = 0; r < grid.size(); ++r)
                cells << cell(r, c);
            out += cells.join(separator) + LineEnd;
            pumpEvents(timer);
        }
    }
    saveText(AppFolder() + fileName, out);
    OpenWrittenFile(AppFolder() + fileName);
}
