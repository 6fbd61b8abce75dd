/*
 * Turns a grid, or a picture of another control, into HTML and shows it in a print preview. The
 * three public functions differ in how they compose the HTML, and all end in preview, which lays
 * it out and runs the dialog. They hold a WaitCursor meanwhile, and preview lifts that cursor
 * while the user works in the dialog.
 */
#include "data/ui/GridReport.h"

#include "common/DebugLog.h"
#include "data/DataModule.h"
#include "data/ui/PreviewWindow.h"
#include "data/ui/FittedDocument.h"
#include "data/ui/PrinterChoice.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {
// Restores the cursor on every way out.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// The preview prints through a printer of its own (its page turned for the grid), with the program's printer
// choice; a choice made there is kept for the program.
void preview(const QString& html, const QString& windowTitle, const QString& documentName, QWidget* parent)
{
    // The paint handler refers to this document, so it must live until the dialog is finished.
    QTextDocument doc;
    doc.setHtml(html);
    QPrinter printer(QPrinter::HighResolution);
    // The printer choice comes first, because the page is turned according to the paper and
    // orientation already set on this printer.
    CopyPrinterChoice(ProgramPrinter(), printer);
    ProposePdfFile(printer, documentName);
    TurnPageForDocument(doc, printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(windowTitle);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter* p) { PaintDocumentFitted(doc, *p, true); });
    // Override cursors form a stack. This pops the caller's wait cursor and the call after the
    // dialog pushes one back, so the caller's WaitCursor still has one to pop.
    QApplication::restoreOverrideCursor();
    if (ExecReadablePreview(dialog) == QDialog::Accepted)
        CopyPrinterChoice(printer, ProgramPrinter());
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

QString pictureHtml(QWidget* control)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The picture is embedded as base64 PNG, so the document needs no file on disk.
    control->grab().save(&buffer, "PNG");
    return QStringLiteral("<img src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64()) +
           QStringLiteral("\"/>");
}
}

void PrintDBGridReport(QAbstractItemView* grid, const QStringList& lines, const QString& caption)
{
    if (!grid || !grid->model())
        return;
    WaitCursor wait;
    const int n = lines.size();
    // The first arg fills both %1 marks: 3 lines log "sinf.cnt = 3 x= 3 QAHght= 101".
    DebugLog(QStringLiteral("sinf.cnt = %1 x= %1 QAHght= %2").arg(n).arg(17 * n + 50));
    preview(TDataModule2::GridReportHtml(*grid->model(), lines, caption, true), QStringLiteral("Preview Dravik Ternis"),
            caption, grid->window());
}

void PrintStringGridReport(QAbstractItemView* grid, bool gridLines, const QStringList& lines, const QString& caption)
{
    if (!grid || !grid->model())
        return;
    WaitCursor wait;
    preview(TDataModule2::GridReportHtml(*grid->model(), lines, caption, gridLines),
            QStringLiteral("Preview Dravik Ternis"), caption, grid->window());
}

void PrintWithPrintDat(QWidget* control, const QString& title, const QString& subtitle)
{
    if (!control)
        return;
    WaitCursor wait;
    const QString heading = QStringLiteral("Dravik Ternis: ") + title;
    QString html;
    if (auto* view = qobject_cast<QAbstractItemView*>(control); view && view->model()) {
        const QString grid = TDataModule2::GridReportHtml(*view->model(), {}, QString(), true);
        html = grid;
        // The report's standard heading makes way for the one built below. The match is literal,
        // so a change to that heading in GridReportHtml must be repeated here.
        html.replace(QStringLiteral("<h2>Dravik Ternis</h2>"), QString());
    } else {
        html = QStringLiteral("<html><body>") + pictureHtml(control) + QStringLiteral("</body></html>");
    }
    QString top = QStringLiteral("<h2>") + heading.toHtmlEscaped();
    if (!subtitle.isEmpty())
        top += QStringLiteral("<br/>") + subtitle.toHtmlEscaped();
    top += QStringLiteral("</h2>");
    // Both kinds of HTML get the heading here, just inside the body; it relies on a plain <body>
    // tag without attributes.
    html.replace(QStringLiteral("<body>"), QStringLiteral("<body>") + top);
    preview(html, heading, title, control->window());
}
