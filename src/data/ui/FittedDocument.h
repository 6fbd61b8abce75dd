#pragma once

class QPrinter;
class QTextDocument;

// Rich-text reports and grids on paper with every column of their tables: on the page as set, on the page
// turned, or smaller.

// Turns the printer's page when the document's tables do not fit across it and the turned page is wider. The
// margins become at least PaperMarginMm.
void TurnPageForDocument(QTextDocument& doc, QPrinter& printer);

// Paints the document page after page within the printer's margins, scaled down as far as its widest table
// needs; with `pageNumbers` the page's number centred at its foot. False when the printer could not start or
// a page could not be added.
bool PaintDocumentFitted(QTextDocument& doc, QPrinter& printer, bool pageNumbers);
