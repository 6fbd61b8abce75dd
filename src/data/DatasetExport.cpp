/*
 * Turns a table or a string grid into separated text lines and writes them to a file in the
 * program folder or at a given path. ExportLines first gathers the cells, which is the only step
 * that touches the table and its cursor; lines are then made one at a time from what was gathered.
 * WriteExportLines drives that second step, either straight from the Export functions or from
 * ExportJob::work, which adds progress and cancelling. Failures travel as text out of
 * WriteExportLines; the direct exports raise them as ExportError, while the job passes them to
 * fail().
 */
#include "data/DatasetExport.h"

#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/Launcher.h"
#include "common/platform/UserPrompt.h"
#include "data/table/ControlsOff.h"

#include <QFileInfo>

#include <algorithm>

namespace {
// Both limits are compared with a strict "greater than": 65536 rows or 256 columns bring no
// message, 65537 or 257 do.
constexpr int ExcelRows = 65536;
constexpr int ExcelColumns = 256;
const QString LineEnd = QStringLiteral("\r\n");

// In UTF-8 every byte of a multi-byte character has its high bit set, so text without such a byte
// can be written as it is, without a round trip through QString.
bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

// CsvCell of UTF-8 text.
void appendCsvCell(QByteArray& out, QByteArrayView text, QByteArrayView separator)
{
    // The test for an empty separator is needed because every text contains the empty text;
    // without it each cell would be quoted.
    const bool quote = (!separator.isEmpty() && text.contains(separator)) || text.contains('"') ||
                       text.contains('\n') || text.contains('\r');
    if (!quote) {
        out.append(text);
        return;
    }
    out.append('"');
    for (char c : text) {
        if (c == '"')
            out.append('"');
        out.append(c);
    }
    out.append('"');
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

bool named(Table& t, int field, const char* name)
{
    // The field count is tested first, so a table with too few fields is answered with false
    // instead of being asked for a field it lacks.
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
    // The order of the tests matters: a table whose second field is DRAW counts as draws whatever
    // its first field is called.
    if (isDraws(table)) {
        if (table.Fields(0).Visible())
            parts << QStringLiteral("DATE");
        if (table.Fields(1).Visible()) {
            // Without a NumsDrawn the count comes from the field width: two digits and a comma per
            // number, the last without a comma. A width of 17 gives (17 + 1) / 3 = 6, so N1 to N6.
            const int n = CurrentGame.NumsDrawn > 0 ? CurrentGame.NumsDrawn : (table.Fields(1).Size() + 1) / 3;
            for (int i = 1; i <= n; ++i)
                parts << QStringLiteral("N%1").arg(i);
        }
        // Bonus fields start at index 2, so a Bonus of 2 covers fields 2 and 3, headed B1 and B2.
        // The minimum keeps the loop inside a table that has fewer fields than the game asks for.
        const int last = std::min(table.FieldCount(), 2 + CurrentGame.Bonus);
        for (int f = 2; f < last; ++f)
            if (table.Fields(f).Visible())
                parts << QStringLiteral("B%1").arg(f - 1);
    } else if (isCombinations(table)) {
        if (table.Fields(0).Visible()) {
            // Same reckoning as for draws: a COMBS field 29 wide holds (29 + 1) / 3 = 10 numbers.
            const int c = (table.Fields(0).Size() + 1) / 3;
            for (int i = 1; i <= c; ++i)
                parts << QStringLiteral("N%1").arg(i);
        }
        // B counts only as the second field, while HIT and ROW are looked up by name wherever they
        // stand.
        if (named(table, 1, "B") && table.Fields(1).Visible())
            parts << QStringLiteral("B");
        if (Field* hit = table.FindField(QStringLiteral("HIT")); hit && hit->Visible())
            parts << QStringLiteral("HIT");
        if (Field* row = table.FindField(QStringLiteral("ROW")); row && row->Visible())
            parts << QStringLiteral("ROW");
    } else {
        // Display labels are free text and may hold the separator, so they pass through CsvCell;
        // the fixed titles of the other two branches do not.
        for (int f = 0; f < table.FieldCount(); ++f)
            if (table.Fields(f).Visible())
                parts << CsvCell(table.Fields(f).DisplayLabel(), separator);
    }
    return parts.join(separator);
}

ExportLines ExportLines::ofTable(Table& table, const QString& separator, bool withHeader)
{
    ExportLines lines;
    lines.separator_ = separator.toUtf8();
    ControlsOff off(table);
    try {
        // Errors of the table are turned into ExportError here and in the cursor loop below, so
        // callers have one exception type to handle.
        table.CheckBrowseMode();
    } catch (const TableError& e) {
        throw ExportError(e.message());
    }
    if (withHeader)
        lines.header_ = TextHeaderLine(table, separator).toUtf8();
    // The numbers text of draws and combinations spreads over the N columns: it is never quoted.
    const int spread = isDraws(table) ? 1 : (isCombinations(table) ? 0 : -1);
    // With several draws a day the date alone no longer tells two draws apart, so the first field
    // is then written with its time.
    const bool slotTimes = table.FieldCount() > 0 && table.Fields(0).DataType() == FieldType::DateTime &&
                           CurrentGame.DrawsPerDay > 1;
    const int rows = table.RecordCount();
    lines.rows_ = rows;
    // Texts and whole numbers are read a column at a time; any other kind through the cursor, as the field
    // gives its text.
    std::vector<int> byCursor;
    for (int f = 0; f < table.FieldCount(); ++f) {
        Field& field = table.Fields(f);
        if (!field.Visible())
            continue;
        Column column;
        column.quoted = f != spread;
        // The row count is widened before the multiplication, as rows times field size can exceed
        // an int. Fields of size 0 are reckoned as one byte per row.
        column.texts.reserve(size_t(rows), qsizetype(rows) * std::max(1, field.Size()));
        const FieldType type = field.DataType();
        if (type == FieldType::String || type == FieldType::Memo) {
            // The views are fetched in blocks so that the array stays small however long the table
            // is: 10000 rows are read as 4096, 4096 and 1808. Each block is added to the column
            // before the next call overwrites the views.
            constexpr int Block = 4096;
            std::vector<QByteArrayView> block(Block);
            for (int first = 0; first < rows; first += Block) {
                const int n = table.TextBytesOfRows(f, first, std::min(Block, rows - first), block.data());
                for (int i = 0; i < n; ++i)
                    column.texts.add(block[size_t(i)]);
            }
        } else if (type == FieldType::Integer || type == FieldType::SmallInt) {
            for (int r = 0; r < rows; ++r) {
                // A null number becomes an empty cell, which keeps it apart from a real 0.
                const bool null = table.IsNullAt(r, f);
                column.texts.add(null ? QByteArray() : QByteArray::number(table.ValueAt(r, f).toLongLong()));
            }
        } else {
            // Notes the index the column is about to get. The column is still pushed, empty, so
            // that the columns keep the field order; the cursor loop fills it later.
            byCursor.push_back(int(lines.columns_.size()));
        }
        lines.columns_.push_back(std::move(column));
    }
    if (!byCursor.empty()) {
        // Maps a column index back to its field. It skips hidden fields just as the loop above
        // does, so both count alike: with field 1 of three hidden, column 1 is field 2.
        std::vector<int> fieldOf;
        for (int f = 0; f < table.FieldCount(); ++f)
            if (table.Fields(f).Visible())
                fieldOf.push_back(f);
        const Bookmark keep = table.GetBookmark();
        try {
            table.First();
            while (!table.Eof()) {
                // Each record adds exactly one text to each of these columns. append() relies on
                // that, since it takes the same row index from all columns.
                for (int c : byCursor) {
                    const int f = fieldOf[size_t(c)];
                    Field& field = table.Fields(f);
                    // Years are written whole so that the file reads back to the same draws.
                    const QString text = f == 0 && slotTimes && !field.IsNull()
                                             ? FormatDateTime(FourDigitYears(CurrentGame.DateFormat) +
                                                                  QStringLiteral(" hh:nn"),
                                                              field.AsDateTime())
                                             : field.AsString();
                    lines.columns_[size_t(c)].texts.add(QStringView(text));
                }
                table.Next();
            }
        } catch (const TableError& e) {
            if (table.BookmarkValid(keep))
                table.GotoBookmark(keep);
            throw ExportError(e.message());
        }
        if (table.BookmarkValid(keep))
            table.GotoBookmark(keep);
    }
    return lines;
}

ExportLines ExportLines::ofGrid(const GridCells& grid, const QString& separator, bool transpose)
{
    ExportLines lines;
    lines.separator_ = separator.toUtf8();
    lines.isGrid_ = true;
    lines.grid_ = grid;
    lines.transpose_ = transpose;
    // The widest row sets the number of cells for all rows. It must be known before rows_, which
    // equals it when transposed: 3 rows of 5 cells become 5 lines of 3.
    lines.gridColumns_ = GridColumnCount(grid);
    lines.rows_ = transpose ? lines.gridColumns_ : grid.size();
    return lines;
}

void ExportLines::append(qint64 i, QByteArray& out) const
{
    if (i < headerLines()) {
        out.append(header_);
        out.append("\r\n");
        return;
    }
    const qint64 row = i - headerLines();
    // The buffer may already hold earlier lines, so the start of this one is kept for the check at
    // the end.
    const qsizetype start = out.size();
    if (isGrid_) {
        const QString separator = QString::fromUtf8(separator_);
        const int cells = transpose_ ? int(grid_.size()) : gridColumns_;
        for (int k = 0; k < cells; ++k) {
            // value() gives an empty string past the end of a row, so a row shorter than the
            // widest still yields its full number of separators.
            const QString& text = transpose_ ? grid_[k].value(int(row)) : grid_[int(row)].value(k);
            appendCsvCell(out, text.toUtf8(), separator_);
            out.append(separator_);
        }
    } else {
        // Declared outside the loop body's inner block because `text` may point into it until the
        // cell has been appended.
        QByteArray converted;
        for (const Column& column : columns_) {
            QByteArrayView text = column.texts.at(size_t(row));
            if (!isAscii(text)) {
                // As the field's text gives it: a byte that is no UTF-8 becomes a replacement character.
                converted = QString::fromUtf8(text).toUtf8();
                text = converted;
            }
            if (column.quoted)
                appendCsvCell(out, text, separator_);
            else
                out.append(text);
            out.append(separator_);
        }
    }
    // Each cell is followed by a separator and the last one is cut off here. A line without any
    // cell has none, and cutting would then eat the end of the line before.
    if (out.size() > start)
        out.chop(separator_.size());
    out.append("\r\n");
}

// An empty result also comes back when `goOn` said no, so a caller that can stop the writing has
// to remember that itself, as ExportJob::work does with `stopped`.
QString WriteExportLines(const ExportLines& lines, const QString& path, const std::function<bool(qint64)>& goOn)
{
    atomicfile::Writer writer(path);
    if (!writer.open())
        return writer.errorString();
    // Lines are collected up to 1 MiB before a write; the extra 4096 bytes leave room for the line
    // that crosses the mark.
    constexpr qsizetype Chunk = 1 << 20;
    QByteArray buffer;
    buffer.reserve(Chunk + 4096);
    const qint64 count = lines.count();
    for (qint64 i = 0; i < count; ++i) {
        if (goOn && !goOn(i)) {
            writer.cancel();
            return {};
        }
        lines.append(i, buffer);
        if (buffer.size() >= Chunk) {
            if (!writer.write(buffer))
                return writer.errorString();
            buffer.clear();
        }
    }
    // Asked once more with the full count, so a stop that arrives during the last line still
    // prevents the commit.
    if (goOn && !goOn(count)) {
        writer.cancel();
        return {};
    }
    // The remainder below one chunk is written here, and the commit is tried only when that write
    // succeeded.
    if (!writer.write(buffer) || !writer.commit())
        return writer.errorString();
    return {};
}

// The base class is initialised before the members, so the title is built from `path` before it is
// moved into path_.
ExportJob::ExportJob(ExportLines lines, QString path, QObject* parent)
    : LongJob(JobRegistry::Kind::Export, QStringLiteral("Export of ") + QFileInfo(path).fileName(), parent),
      lines_(std::move(lines)),
      path_(std::move(path))
{
}

// The worker has to end here, because lines_ and path_, which work() reads, are destroyed right
// after this body.
ExportJob::~ExportJob() { stopWorker(); }

QString ExportJob::prepare()
{
    // The total includes the header line, the same unit in which work() reports its progress.
    setTotal(lines_.count());
    return {};
}

bool ExportJob::work()
{
    bool stopped = false;
    const qint64 total = lines_.count();
    // For 1000 lines the checkpoint is reached at 0, 256, 512, 768 and 1000; in between only the
    // cancel request is looked at.
    const QString error = WriteExportLines(lines_, path_, [this, &stopped, total](qint64 done) {
        // A line is quick to write: the checkpoint is looked at every few hundred of them.
        stopped = (done % 256 == 0 || done == total) ? !checkpoint(done) : cancelRequested();
        return !stopped;
    });
    if (!error.isEmpty())
        fail(error);
    // A stopped run has no error text either, so both conditions are needed to tell a finished
    // file from an abandoned one.
    return error.isEmpty() && !stopped;
}

void ExportJob::conclude(JobOutcome& outcome)
{
    if (outcome.complete)
        outcome.made = path_;
}

void WarnOfExcelRows(qint64 rows, const QString& fileName)
{
    if (rows > ExcelRows)
        warnRows(fileName);
}

int GridColumnCount(const GridCells& grid)
{
    // An empty grid, or one with only empty rows, gives 0.
    int columns = 0;
    for (const QStringList& row : grid)
        columns = std::max(columns, int(row.size()));
    return columns;
}

bool AskToTransposeGrid(int columns, const QString& fileName)
{
    if (columns <= ExcelColumns)
        return false;
    Beep();
    const QString question =
        QStringLiteral("Although all columns will be exported, Excel will not be able to display columns "
                       "greater than ") +
        QString::number(ExcelColumns) + QStringLiteral("!") + LineEnd +
        QStringLiteral("You can use another editor to view the entire ") + QLatin1Char('"') + fileName +
        QLatin1Char('"') + QStringLiteral(" file or traspose the grid. ") + LineEnd + LineEnd +
        QStringLiteral(" Would you like to traspose the grid?");
    return Prompt().ask(MsgKind::Confirmation, QStringLiteral("Confirm"), question, mbYesNo, mbYes) == mbYes;
}

void ExportDatasetText(Table& table, const QString& fileName, const QString& separator, bool withHeader)
{
    WarnOfExcelRows(table.RecordCount(), fileName);
    // The row warning comes before the table is read, so the user sees it even when the export
    // then fails.
    const ExportLines lines = ExportLines::ofTable(table, separator, withHeader);
    if (const QString error = WriteExportLines(lines, AppFolder() + fileName); !error.isEmpty())
        throw ExportError(error);
}

void ExportDatasetAndOpen(Table& table, const QString& fileName, const QString& separator)
{
    ExportDatasetText(table, fileName, separator, true);
    OpenWrittenFile(AppFolder() + fileName);
}

void ExportGridAndOpen(const GridCells& grid, const QString& fileName, const QString& separator)
{
    // The answer is needed before the lines are built, since ofGrid fixes the line count from it.
    const bool transpose = AskToTransposeGrid(GridColumnCount(grid), fileName);
    WarnOfExcelRows(grid.size(), fileName);
    const ExportLines lines = ExportLines::ofGrid(grid, separator, transpose);
    if (const QString error = WriteExportLines(lines, AppFolder() + fileName); !error.isEmpty())
        throw ExportError(error);
    // Reached only after a successful write; a failure has already left through the exception.
    OpenWrittenFile(AppFolder() + fileName);
}
