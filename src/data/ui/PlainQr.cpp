/*
 * Builds the report as one HTML text, a title band followed by the grid's table, and feeds it to
 * the preview, the printer and the HTML and text exports, so these share one content. CSV goes
 * another way and reads the model's cells directly. Nothing is cached: each paint or export
 * rebuilds its text from the public title fields and the bound grid, so the caller sets these
 * before calling Preview. The grid is borrowed through a guarded pointer, and a grid that is
 * unbound or already deleted leaves just the title lines.
 */
#include "data/ui/PlainQr.h"

#include "common/platform/AtomicFile.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/CommandPictures.h"
#include "data/DataModule.h"
#include "data/DatasetExport.h"
#include "data/ui/PreviewWindow.h"
#include "data/ui/FittedDocument.h"
#include "data/ui/PrinterChoice.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QToolBar>

namespace {
QString bandHtml(const QString& title, const QString& fromTo, const QStringList& memo, int height)
{
    // The height is filled in before any caller's text is appended, so a title holding "%1" is not
    // taken for the placeholder. The "100%" is left alone because no digit follows its percent
    // sign.
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" bgcolor=\"#00ffff\">"
                                  "<tr><td height=\"%1\">")
                       .arg(height);
    html += QStringLiteral("<span style=\"font-family:'Times New Roman'; font-size:18pt; font-weight:bold; "
                           "text-decoration:underline;\">") +
            title.toHtmlEscaped() + QStringLiteral("</span>");
    // An empty from-to text adds no line, whereas an empty memo line still takes a line break of
    // its own.
    if (!fromTo.isEmpty())
        html += QStringLiteral("<br/>") + fromTo.toHtmlEscaped();
    for (const QString& line : memo)
        html += QStringLiteral("<br/>") + line.toHtmlEscaped();
    return html + QStringLiteral("</td></tr></table>");
}
}   // namespace

TFrmPlainQr::TFrmPlainQr(QWidget* parent)
    : QObject(parent)
    , parent_(parent)
{
}

TFrmPlainQr::~TFrmPlainQr() = default;

void TFrmPlainQr::setReportGrid(const QAbstractItemModel* grid, bool gridLines)
{
    grid_ = grid;
    gridLines_ = gridLines;
}

QString TFrmPlainQr::reportHtml() const
{
    QString html = QStringLiteral("<html><body>") + bandHtml(QRTitle, QRLaFromTo, QRMemo12, TitleBandHeight);
    if (grid_) {
        // GridReportHtml returns a whole HTML document, so the part from its first table tag up to
        // the closing body tag is cut out and set into this one. With the table at 40 and the
        // body's end at 900, mid takes 860 characters. If either mark is missing, the report is
        // the band alone.
        const QString grid = TDataModule2::GridReportHtml(*grid_, {}, QString(), gridLines_);
        const int table = grid.indexOf(QStringLiteral("<table"));
        const int end = grid.lastIndexOf(QStringLiteral("</body>"));
        if (table >= 0 && end > table)
            html += QStringLiteral("<p></p>") + grid.mid(table, end - table);
    }
    return html + QStringLiteral("</body></html>");
}

void TFrmPlainQr::setupPage(QPrinter& printer)
{
    const QMarginsF margins(PaperMarginMm, PaperMarginMm, PaperMarginMm, PaperMarginMm);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margins, QPageLayout::Millimeter));
}

void TFrmPlainQr::printReport(QPrinter& printer) const
{
    QTextDocument doc;
    doc.setHtml(reportHtml());
    PaintDocumentFitted(doc, printer, true);
}

QString TFrmPlainQr::csvText() const
{
    QString text;
    const QString sep = QStringLiteral(",");
    // The title, the from-to text and each memo line become rows of one cell. A title, a from-to
    // text and two memo lines give four such rows ahead of the column headers.
    QStringList head{QRTitle};
    if (!QRLaFromTo.isEmpty())
        head << QRLaFromTo;
    head << QRMemo12;
    for (const QString& h : head)
        text += CsvCell(h, sep) + QStringLiteral("\r\n");
    if (!grid_)
        return text;
    QStringList cells;
    for (int c = 0; c < grid_->columnCount(); ++c)
        cells << CsvCell(grid_->headerData(c, Qt::Horizontal).toString(), sep);
    text += cells.join(sep) + QStringLiteral("\r\n");
    for (int r = 0; r < grid_->rowCount(); ++r) {
        cells.clear();
        for (int c = 0; c < grid_->columnCount(); ++c)
            cells << CsvCell(grid_->data(grid_->index(r, c)).toString(), sep);
        text += cells.join(sep) + QStringLiteral("\r\n");
    }
    return text;
}

TFrmPlainQr::ExportKind TFrmPlainQr::exportKindOf(const QString& file)
{
    // Just the last extension counts, in any case: "draws.old.CSV" is CSV, and a name without an
    // extension is text.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return ExportKind::Csv;
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        return ExportKind::Html;
    return ExportKind::Text;
}

bool TFrmPlainQr::exportTo(const QString& file, ExportKind kind) const
{
    QString text;
    switch (kind) {
    case ExportKind::Csv: text = csvText(); break;
    case ExportKind::Html: text = reportHtml(); break;
    case ExportKind::Text: {
        QTextDocument doc;
        doc.setHtml(reportHtml());
        // toPlainText ends its lines with a single line feed; they become CR LF, as in the CSV
        // text.
        text = doc.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        break;
    }
    }
    // WriteFile returns an empty string on success, hence the test for empty.
    return atomicfile::WriteFile(file, text.toUtf8()).isEmpty();
}

void TFrmPlainQr::saveClick()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Save Report");
    request.filter = QStringLiteral("Text files (*.txt);;CSV files (*.csv);;HTML files (*.html *.htm)");
    request.defaultSuffix = QStringLiteral("txt");
    const QString file = Prompt().saveFileName(request);
    if (file.isEmpty())
        return;
    // The format follows the name that comes back, not the filter picked in the dialog: "a.csv" is
    // written as CSV even under the text filter.
    if (!exportTo(file, exportKindOf(file))) {
        Beep();
        ShowError(QStringLiteral("The report could not be saved to ") + file);
    }
}

void TFrmPlainQr::Preview()
{
    // The printer is declared before the dialog, which keeps a pointer to it, so it is destroyed
    // after the dialog.
    QPrinter printer(QPrinter::HighResolution);
    CopyPrinterChoice(ProgramPrinter(), printer);
    ProposePdfFile(printer, QRTitle);
    // Comes after CopyPrinterChoice so that the report's own paper, orientation and margins have
    // the last word.
    setupPage(printer);
    QPrintPreviewDialog dialog(&printer, parent_);
    dialog.setWindowTitle(QStringLiteral("Preview"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) { printReport(*p); });
    // The Save button goes on the first tool bar found inside Qt's dialog; without one the preview
    // still opens, just without Save.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        const QIcon picture =
            QIcon::fromTheme(QStringLiteral("document-save-as"), CommandPictureIcon(CommandPicture::Save));
        QAction* save = bar->addAction(picture, QStringLiteral("Save"));
        save->setToolTip(QStringLiteral("Save the report as text, CSV or HTML"));
        connect(save, &QAction::triggered, this, [this] { saveClick(); });
    }
    // The printer chosen in the preview is handed back to the program when the dialog is accepted;
    // closing it otherwise copies nothing back.
    if (ExecReadablePreview(dialog) == QDialog::Accepted)
        CopyPrinterChoice(printer, ProgramPrinter());
}
