#pragma once
#include "data/DatasetExport.h"

class QWidget;

// Exports as jobs of a window: the cells of the table or grid are taken at once, the file is written by a job
// while the window goes on (a box with the progress and Cancel when it takes a while), then opened with its
// program; a file that cannot be written is told. The job belongs to the window: freed at its end, or with the
// window. The file goes to the program folder + fileName, as ExportDatasetAndOpen and ExportGridAndOpen write
// it; nullptr when nothing started (the reason was told).
ExportJob* StartTableExport(QWidget* window, Table& table, const QString& fileName,
                            const QString& separator = QStringLiteral(","));
ExportJob* StartGridExport(QWidget* window, const GridCells& grid, const QString& fileName,
                           const QString& separator = QStringLiteral(","));
