#pragma once
#include "common/LongJob.h"
#include "data/table/Table.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

// A text or CSV export that could not be written; the file that was there before is left as it was.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A string grid as rows of cells, row 0 the titles.
using GridCells = QList<QStringList>;

// The header line of a dataset export: "DATE", "N1".."Nn", "B1".."Bk" for draws (second field DRAW);
// "N1".."Nc", "B", "HIT", "ROW" for combinations (first field COMBS); each part only while its field is visible.
QString TextHeaderLine(Table& table, const QString& separator);

// The lines of an export, taken on the main thread so that the writing may go on elsewhere: the header and the
// cells of a table's visible fields as the table gives them, or the cells of a grid. A line is made when it is
// written.
class ExportLines {
public:
    // Every row of the table's view (a pending edit is posted first), its visible fields, the header line first
    // when asked. A cell holding the separator, a double quote or a line break is quoted, except the numbers text
    // of draws and combinations, whose commas make the number columns. Main thread; the current record stays.
    static ExportLines ofTable(Table& table, const QString& separator, bool withHeader);
    // One line per grid row, row 0 the titles; transposed, one line per grid column.
    static ExportLines ofGrid(const GridCells& grid, const QString& separator, bool transpose);

    qint64 count() const { return headerLines() + rows_; }
    // Appends line `i` with its line end (CR LF) to `out`, as UTF-8.
    void append(qint64 i, QByteArray& out) const;

private:
    struct Column {
        PackedTexts texts;
        bool quoted = true;
    };
    qint64 headerLines() const { return header_.isNull() ? 0 : 1; }

    QByteArray separator_;
    QByteArray header_;        // null: no header line
    std::vector<Column> columns_;
    GridCells grid_;
    bool isGrid_ = false;
    bool transpose_ = false;
    int gridColumns_ = 0;
    qint64 rows_ = 0;
};

// Writes the lines to `path` through a temporary file, asking `goOn` with the lines written so far every line: a
// no leaves the old file as it was. Empty when written, else why not.
QString WriteExportLines(const ExportLines& lines, const QString& path,
                         const std::function<bool(qint64)>& goOn = {});

// An export written by a job: the file, complete or not at all, is the outcome's `made`.
class ExportJob : public LongJob {
    Q_OBJECT
public:
    ExportJob(ExportLines lines, QString path, QObject* parent = nullptr);
    ~ExportJob() override;
    const QString& path() const { return path_; }

protected:
    QString prepare() override;
    bool work() override;
    void conclude(JobOutcome& outcome) override;

private:
    ExportLines lines_;
    QString path_;
};

// Before an export of this many rows: Excel shows no more (the information box of the exports).
void WarnOfExcelRows(qint64 rows, const QString& fileName);
// Over this many columns the grid export asks whether to transpose the grid; true for Yes.
bool AskToTransposeGrid(int columns, const QString& fileName);
int GridColumnCount(const GridCells& grid);

// Writes the dataset's visible fields, one record a line, to the program folder + fileName (through a temporary
// file), as ExportLines::ofTable gives them. Raises ExportError when the file cannot be written.
void ExportDatasetText(Table& table, const QString& fileName, const QString& separator, bool withHeader);
// The export with its header, then the file opened with its program; where none opens it, a message says where
// it is stored.
void ExportDatasetAndOpen(Table& table, const QString& fileName, const QString& separator);

// Exports a string grid to the program folder + fileName and opens it as the export above; over 256 columns the
// user may have it transposed. Raises ExportError when the file cannot be written.
void ExportGridAndOpen(const GridCells& grid, const QString& fileName, const QString& separator);

// A CSV cell: quoted, with inner quotes doubled, when it holds the separator, a double quote or a line break.
QString CsvCell(const QString& text, const QString& separator);
