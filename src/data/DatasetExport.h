#pragma once
#include "data/table/Table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A text or CSV export that could not be written; the file that was there before is left as it was.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The header line of a dataset export: "DATE", "N1".."Nn", "B1".."Bk" for draws (second field DRAW);
// "N1".."Nc", "B", "HIT", "ROW" for combinations (first field COMBS); each part only while its field is visible.
QString TextHeaderLine(Table& table, const QString& separator);

// Writes the dataset's visible fields, one record a line, to the program folder + fileName (through a temporary
// file). A cell holding the separator, a double quote or a line break is quoted, except the numbers text of
// draws and combinations, whose commas make the number columns. Raises ExportError when the file cannot be
// written; the current record and the controls are restored in every case.
void ExportDatasetText(Table& table, const QString& fileName, const QString& separator, bool withHeader);
// The export with its header, then the file opened with its program; where none opens it, a message says where
// it is stored.
void ExportDatasetAndOpen(Table& table, const QString& fileName, const QString& separator);

// A string grid as rows of cells, row 0 the titles.
using GridCells = QList<QStringList>;
// Exports a string grid to the program folder + fileName and opens it as the export above; over 256 columns the
// user may have it transposed. Raises ExportError when the file cannot be written.
void ExportGridAndOpen(const GridCells& grid, const QString& fileName, const QString& separator);

// A CSV cell: quoted, with inner quotes doubled, when it holds the separator, a double quote or a line break.
QString CsvCell(const QString& text, const QString& separator);
