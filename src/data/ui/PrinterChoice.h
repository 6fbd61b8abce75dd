#pragma once
#include <QPageLayout>
#include <QString>

class QPrinter;
class QWidget;

// The program's one printer and the one way of choosing it. Every print (slips, listings, reports, grids,
// charts) goes to this printer, so a choice made in any print dialog or in "Printer Setup" holds for all.

// The program's printer: its own (high resolution) unless another was set.
QPrinter& ProgramPrinter();
// Prints go to `printer` (not owned) from now on; nullptr goes back to the program's own. Returns the previous.
QPrinter* SetProgramPrinter(QPrinter* printer);

enum class PrinterChoiceKind {
    Print,   // before a print: the dialog's button prints
    Setup    // "Printer Setup": the choice is only kept
};

// The printer choice of every print path: Qt's print dialog over the installed printers, always with "Print to
// File (PDF)" and its file name. A PDF file is proposed, named after `documentName`, when the printer prints to
// a file already or no printer is installed. True when a printer that can print was chosen; a choice that
// cannot print is said (PrinterReady).
bool ChoosePrinter(QPrinter& printer, QWidget* parent, const QString& documentName = QString(),
                   PrinterChoiceKind kind = PrinterChoiceKind::Print);

// The job's name becomes `documentName`; a printer that writes a file (the only choice where no printer is
// installed) is offered a file named after it, in the folder of the file it wrote last.
void ProposePdfFile(QPrinter& printer, const QString& documentName);

// Why `printer` cannot print now: no printer installed and no PDF file chosen, a printer that is gone, a PDF
// file in a folder that does not exist. Empty when it can print.
QString PrinterProblem(const QPrinter& printer);
// True when `printer` can print; otherwise says why (SayCannotPrint) and returns false.
bool PrinterReady(const QPrinter& printer, const QString& lead);
// Beeps and says `lead` ("The slips cannot be printed"), the `problem` and how to choose a printer.
void SayCannotPrint(const QString& lead, const QString& problem);

// The choice as the windows show it: the printer's short name, or "PDF file " and the file's name.
QString PrinterChoiceText(const QPrinter& printer);

// The printer or PDF file of `from` set on `to` (previews print through a printer of their own).
void CopyPrinterChoice(const QPrinter& from, QPrinter& to);

// Paper margins of listings and reports: at least this much on every side.
constexpr double PaperMarginMm = 12.7;
// The printer's page turned as asked, its margins at least PaperMarginMm.
QPageLayout PaperPageLayout(const QPrinter& printer, QPageLayout::Orientation orientation);

// The printer set for a listing or report: not the full page, PaperPageLayout turned as asked.
void UsePaperPage(QPrinter& printer, QPageLayout::Orientation orientation);

// Keeps a printer's page (size, orientation, margins, full-page mode) while it lives: a print that turns the
// page or prints on the full page leaves the next print as the user set it.
class KeepPrinterPage {
public:
    explicit KeepPrinterPage(QPrinter& printer);
    ~KeepPrinterPage();
    KeepPrinterPage(const KeepPrinterPage&) = delete;
    KeepPrinterPage& operator=(const KeepPrinterPage&) = delete;

private:
    QPrinter& printer_;
    QPageLayout layout_;
    bool fullPage_ = false;
};
