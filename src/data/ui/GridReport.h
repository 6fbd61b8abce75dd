#pragma once
#include <QString>
#include <QStringList>

class QAbstractItemView;
class QWidget;

// Grid reports: a preview of a grid with a heading, from which it can be printed.

// A data grid with grid lines under the caption and the lines; window caption "Preview Dravik Ternis".
void PrintDBGridReport(QAbstractItemView* grid, const QStringList& lines, const QString& caption);
// The same for a string grid, with grid lines as asked.
void PrintStringGridReport(QAbstractItemView* grid, bool gridLines, const QStringList& lines, const QString& caption);
// Any control: a grid as a table, any other control as its picture, under "Dravik Ternis: " + title (and the
// subtitle on the next line when given); the dialog's title is "Dravik Ternis: " + title.
void PrintWithPrintDat(QWidget* control, const QString& title, const QString& subtitle = QString());
