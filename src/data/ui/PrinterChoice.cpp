/*
 * Settles where print output goes, a system printer or a PDF file, and which page it uses. A
 * printer set through SetProgramPrinter stands in for the program's own one, and ProgramPrinter
 * hands out whichever is current. ChoosePrinter proposes a PDF name, runs the dialog and has
 * PrinterReady judge the result, which asks PrinterProblem for a reason and reports it through
 * SayCannotPrint. UsePaperPage changes the printer's page lastingly, so a KeepPrinterPage must be
 * built before it where the old page is wanted back.
 */
#include "data/ui/PrinterChoice.h"

#include "common/platform/UserPrompt.h"
#include "common/ui/WindowRoutines.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace {
QPrinter* chosenPrinter = nullptr;

// Kept to the very end of the program: a printer must not outlive the application object in a static's
// destructor.
QPrinter& ownPrinter()
{
    // Made at the first call, not at program start, because a QPrinter needs the application
    // object to exist.
    static QPrinter* printer = new QPrinter(QPrinter::HighResolution);
    return *printer;
}

bool printsToFile(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

// A file name from a document's name: its first line, without the characters file systems refuse.
QString pdfNameOf(const QString& documentName)
{
    QString name = documentName.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    // "Report 3/4: June" becomes "Report 3_4_ June". A tab counts as a control character here, so
    // it turns into an underscore before simplified() could make it a space.
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    // The cut at 100 characters can end on a space, hence the second trim.
    name = name.simplified().left(100).trimmed();
    return name.isEmpty() ? QString() : name + QStringLiteral(".pdf");
}

QString defaultPdfFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}   // namespace

void ProposePdfFile(QPrinter& printer, const QString& documentName)
{
    if (!documentName.isEmpty())
        printer.setDocName(documentName);
    if (!printsToFile(printer))
        return;
    const QString previous = printer.outputFileName();
    QString name = pdfNameOf(documentName);
    // Without a usable document name the last file's name is proposed again, and the fixed name
    // only when there was no file.
    if (name.isEmpty())
        name = previous.isEmpty() ? QStringLiteral("Dravik Ternis.pdf") : QFileInfo(previous).fileName();
    // With "/out/Old.pdf" as the previous file and "Slips" as the document, the proposal is
    // "/out/Slips.pdf".
    const QString folder = previous.isEmpty() ? defaultPdfFolder() : QFileInfo(previous).absolutePath();
    printer.setOutputFileName(QDir(folder).filePath(name));
}

QPrinter& ProgramPrinter() { return chosenPrinter ? *chosenPrinter : ownPrinter(); }

// The caller keeps ownership and must set another printer, or nullptr, before destroying this one,
// since ProgramPrinter dereferences the stored pointer. Passing the returned value back restores
// the earlier state, even when it is nullptr.
QPrinter* SetProgramPrinter(QPrinter* printer)
{
    QPrinter* previous = chosenPrinter;
    chosenPrinter = printer;
    return previous;
}

bool ChoosePrinter(QPrinter& printer, QWidget* parent, const QString& documentName, PrinterChoiceKind kind)
{
    // A choice cancelled leaves the printer as it was.
    const QString documentBefore = printer.docName();
    const QString fileBefore = printer.outputFileName();
    ProposePdfFile(printer, documentName);
    QPrintDialog dialog(&printer, parent);
    // The pages are painted whole: no page range to offer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (kind == PrinterChoiceKind::Setup) {
        dialog.setWindowTitle(QStringLiteral("Printer Setup"));
        // A platform's native print dialog has no such button box; its button then keeps its own
        // caption.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("&OK"));
    }
    if (dialog.exec() != QDialog::Accepted) {
        printer.setDocName(documentBefore);
        // ProposePdfFile touches the file name only in PDF mode, so only then is there a proposal
        // to take back.
        if (printsToFile(printer))
            printer.setOutputFileName(fileBefore);
        return false;
    }
    // Accepting the dialog is not enough: the PDF folder may be missing or the printer gone. The
    // result is then false, but the new choice stays on the printer.
    return PrinterReady(printer, QStringLiteral("The chosen printer cannot print"));
}

QString PrinterProblem(const QPrinter& printer)
{
    if (printsToFile(printer)) {
        const QString file = printer.outputFileName();
        if (file.isEmpty())
            return QPrinterInfo::availablePrinterNames().isEmpty()
                       ? QStringLiteral("No printer is installed and no PDF file is chosen.")
                       : QStringLiteral("No PDF file is chosen.");
        // A bare file name is resolved against the current directory, so "Out.pdf" passes when
        // that directory exists.
        if (!QFileInfo(QFileInfo(file).absolutePath()).isDir())
            return QStringLiteral("The folder of the PDF file \"%1\" does not exist.").arg(file);
        if (QFileInfo(file).isDir())
            return QStringLiteral("\"%1\" is a folder, not a PDF file.").arg(file);
        return {};
    }
    if (!printer.isValid())
        return QStringLiteral("The printer \"%1\" is not available.").arg(CurrentPrinterName(&printer));
    return {};
}

bool PrinterReady(const QPrinter& printer, const QString& lead)
{
    const QString problem = PrinterProblem(printer);
    if (problem.isEmpty())
        return true;
    SayCannotPrint(lead, problem);
    return false;
}

void SayCannotPrint(const QString& lead, const QString& problem)
{
    Beep();
    ShowError(lead + QStringLiteral(": ") + problem +
              QStringLiteral("\r\nChoose a printer, or \"Print to File (PDF)\" and a file name, with \"Printer...\" "
                             "or File > \"Printer Setup\"."));
}

QString PrinterChoiceText(const QPrinter& printer)
{
    if (!printsToFile(printer) || printer.outputFileName().isEmpty())
        return CurrentPrinterName(&printer);
    return QStringLiteral("PDF file ") + QFileInfo(printer.outputFileName()).fileName();
}

// Only the destination is carried over; page layout and job name are not copied here.
void CopyPrinterChoice(const QPrinter& from, QPrinter& to)
{
    if (printsToFile(from)) {
        to.setOutputFormat(QPrinter::PdfFormat);
        to.setOutputFileName(from.outputFileName());
    } else {
        to.setOutputFormat(QPrinter::NativeFormat);
        to.setPrinterName(from.printerName());
    }
}

QPageLayout PaperPageLayout(const QPrinter& printer, QPageLayout::Orientation orientation)
{
    QPageLayout page = printer.pageLayout();
    page.setOrientation(orientation);
    // Converted before the margins are read, so that they compare with PaperMarginMm in the same
    // unit.
    page.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = page.margins();
    // QPageLayout refuses margins below its minimum in standard mode; a zero minimum removes that
    // bound. A 4 mm margin then becomes 12.7 mm, while 20 mm stays.
    page.setMinimumMargins(QMarginsF());
    page.setMargins(QMarginsF(std::max(m.left(), PaperMarginMm), std::max(m.top(), PaperMarginMm),
                              std::max(m.right(), PaperMarginMm), std::max(m.bottom(), PaperMarginMm)));
    return page;
}

void UsePaperPage(QPrinter& printer, QPageLayout::Orientation orientation)
{
    // Must come first: PaperPageLayout starts from the printer's current layout, which carries the
    // full-page mode with it.
    printer.setFullPage(false);
    printer.setPageLayout(PaperPageLayout(printer, orientation));
}

KeepPrinterPage::KeepPrinterPage(QPrinter& printer)
    : printer_(printer), layout_(printer.pageLayout()), fullPage_(printer.fullPage())
{
}

KeepPrinterPage::~KeepPrinterPage()
{
    printer_.setFullPage(fullPage_);
    printer_.setPageLayout(layout_);
}
