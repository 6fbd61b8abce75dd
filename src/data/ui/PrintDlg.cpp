/*
 * Asks how a table is to be listed and then hands it to PaintTextListing. PrintDatasetAsText leads
 * the way: it opens the dialog with the stored font size, asks again when there are no records,
 * has the printer confirmed, and paints. The dialog and the painting work on the same QPrinter,
 * held by reference, so a printer picked in the dialog is the one printed on. Any refusal on the
 * way ends the run with false.
 */
#include "data/ui/PrintDlg.h"

#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/TextListing.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/ListingPaper.h"
#include "data/ui/PrinterChoice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

// Set at the start of each PrintDatasetAsText call and not cleared afterwards, so it keeps the
// last title even when that listing was cancelled.
QString ListingTitle;

TPrintDlgFrm::TPrintDlgFrm(const QString& title, QPrinter& printer, std::function<void()> printerSetup,
                           QWidget* parent)
    : QDialog(parent)
    , printer_(printer)
    , printerSetup_(std::move(printerSetup))
{
    // A title bar shows one line.
    const QStringList lines = title.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    // Runs of line breaks count as one and empty lines are dropped, so "Draws\r\n\r\nAll years"
    // gives two lines. value(0) yields an empty string for an empty title, where indexing would be
    // out of range.
    setWindowTitle(QStringLiteral("Print : [") + lines.value(0) + QStringLiteral("]"));
    setModal(true);
    if (lines.size() > 1) {
        memTitle = new QPlainTextEdit(lines.join(QLatin1Char('\n')), this);
        memTitle->setObjectName(QStringLiteral("memTitle"));
        memTitle->setReadOnly(true);
        memTitle->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Its lines in view (up to six; more, or a line wrapped, scroll), with half a line for the rounding of each
        // line's height.
        const int shown = std::min(int(lines.size()), 6);
        const int line = memTitle->fontMetrics().lineSpacing();
        // For three lines at a spacing of 16 this is 48 plus 8, plus the frame and the document's
        // margin on both sides.
        memTitle->setFixedHeight(line * shown + line / 2 + 2 * memTitle->frameWidth() +
                                 int(2 * memTitle->document()->documentMargin()));
    }

    LblPrn = new QLabel(this);
    PrinterBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("printer")), QStringLiteral("&Printer..."), this);
    PrinterBtn->setToolTip(QStringLiteral("Select the printer to print"));
    PrinterBtn->setStatusTip(PrinterBtn->toolTip());
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(LblPrn, 1);
    printerRow->addWidget(PrinterBtn);

    cboSize = new QComboBox(this);
    cboSize->addItems(ListingFontSizeNames());
    auto* sizeForm = new QFormLayout;
    sizeForm->addRow(QStringLiteral("Font Size:"), cboSize);

    auto* records = new QGroupBox(QStringLiteral("Records To Print:"), this);
    rdoAll = new QRadioButton(QStringLiteral("All"), records);
    rdoSelected = new QRadioButton(QStringLiteral("Selected Records"), records);
    // Both buttons share the group box as parent, which makes them exclusive, so selectedOnly
    // needs to look at just one of them.
    rdoAll->setChecked(true);
    auto* recordsLayout = new QHBoxLayout(records);
    recordsLayout->addWidget(rdoAll);
    recordsLayout->addWidget(rdoSelected);
    recordsLayout->addStretch();

    OKBtn = new QPushButton(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    // A title of one line has no box, and memTitle stays null.
    if (memTitle)
        layout->addWidget(memTitle);
    layout->addLayout(printerRow);
    layout->addLayout(sizeForm);
    layout->addWidget(records);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(PrinterBtn, &QPushButton::clicked, this, &TPrintDlgFrm::printerClick);
    showPrinter();
}

// The size is carried by the position in the list, so the order of ListingFontSizeNames must match
// what FontSizeOfChoice and FontSizeChoice expect.
int TPrintDlgFrm::fontSize() const { return FontSizeOfChoice(cboSize->currentIndex()); }

void TPrintDlgFrm::setFontSize(int size) { cboSize->setCurrentIndex(FontSizeChoice(size)); }

bool TPrintDlgFrm::selectedOnly() const { return rdoSelected->isChecked(); }

void TPrintDlgFrm::showPrinter()
{
    LblPrn->setText(QStringLiteral("Selected Printer: (") + PrinterChoiceText(printer_) + QStringLiteral(")"));
}

void TPrintDlgFrm::printerClick()
{
    // The hook gets no printer passed to it, so it has to change the one this dialog refers to for
    // the label to follow. The label is refreshed whatever the outcome.
    if (printerSetup_)
        printerSetup_();
    else
        ChoosePrinter(printer_, this, QString(), PrinterChoiceKind::Setup);
    showPrinter();
}

bool PrintDatasetAsText(Table& dataset, TableModel* grid, const QString& title, const ListingPrintHooks& hooks,
                        QWidget* parent)
{
    ListingTitle = title;
    QPrinter* printer = hooks.printer ? hooks.printer : &ProgramPrinter();
    RegSettings reg;
    TPrintDlgFrm dialog(title, *printer, hooks.printerSetup, parent);
    dialog.setFontSize(ReadPrintFontSize(reg));
    bool printed = false;
    // The size chosen is kept whatever happens next.
    struct KeepSize {
        RegSettings& reg;
        TPrintDlgFrm& dialog;
        // Runs on every return below, Cancel included. It is declared after reg and dialog and
        // therefore destroyed before them, while the combo box can still be read.
        ~KeepSize() { WritePrintFontSize(reg, dialog.fontSize()); }
    } keep{reg, dialog};

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const int size = dialog.fontSize();
    const bool selectedOnly = dialog.selectedOnly();

    // Active is tested first, so a closed table is not asked whether it is empty. Answering yes
    // goes on to the printer as usual.
    if (!dataset.Active() || dataset.IsEmpty()) {
        Beep();
        if (!AskYesNo(QStringLiteral("Confirm"), QStringLiteral("There seem to be no records to print! Continue")))
            return false;
    }
    // A second consent after the dialog's OK: the hook or ChoosePrinter may still call the
    // printing off.
    const bool confirmed = hooks.printDialog ? hooks.printDialog(*printer) : ChoosePrinter(*printer, parent, title);
    if (!confirmed)
        return false;
    // Without a grid the list is empty, even if Selected Records was chosen; selectedOnly is
    // passed separately so the two cases can be told apart.
    const QList<Bookmark> selected = grid ? grid->selectedBookmarks() : QList<Bookmark>();
    printed = PaintTextListing(*printer, dataset, title, selectedOnly, selected, size, parent);
    return printed;
}
