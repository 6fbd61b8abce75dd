#pragma once
#include "data/table/TableTypes.h"

#include <QList>
#include <QString>

class QPrinter;
class QWidget;
class Table;

// Paints the text listing of a table (TextListing.h) on the printer within margins, a new page when one is full:
// the title's lines (wrapped at the page's width) and the header in bold, each cell at its column's place so that
// every separator lies under the header's. Every column is printed: on the page as set, else turned, else at a
// smaller pitch (down to 6 points), else carried onto following pages a band of columns at a time, each band
// after the first repeating the first column. Progress with Cancel shows for long listings. False when the
// printer could not start or the user cancelled. The printer's page is left as it was.
bool PaintTextListing(QPrinter& printer, Table& dataset, const QString& title, bool selectedOnly,
                      const QList<Bookmark>& selected, int fontSize, QWidget* parent = nullptr);
