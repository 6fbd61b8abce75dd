#include "data/ui/PrintDlg.h"

#include "common/DebugLog.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "common/ui/WindowRoutines.h"
#include "data/TextListing.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <memory>

QString ListingTitle;

TPrintDlgFrm::TPrintDlgFrm(const QString& title, QPrinter& printer, std::function<void()> printerSetup,
                           QWidget* parent)
    : QDialog(parent)
    , printer_(printer)
    , printerSetup_(std::move(printerSetup))
{
    // A title bar shows one line.
    const QStringList lines = title.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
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

int TPrintDlgFrm::fontSize() const { return FontSizeOfChoice(cboSize->currentIndex()); }

void TPrintDlgFrm::setFontSize(int size) { cboSize->setCurrentIndex(FontSizeChoice(size)); }

bool TPrintDlgFrm::selectedOnly() const { return rdoSelected->isChecked(); }

void TPrintDlgFrm::showPrinter()
{
    LblPrn->setText(QStringLiteral("Selected Printer: (") + CurrentPrinterName(&printer_) + QStringLiteral(")"));
}

void TPrintDlgFrm::printerClick()
{
    const QString before = CurrentPrinterName(&printer_);
    if (printerSetup_) {
        printerSetup_();
    } else {
        QPrintDialog setup(&printer_, this);
        setup.setOption(QAbstractPrintDialog::PrintToFile, true);
        setup.exec();
    }
    if (CurrentPrinterName(&printer_) != before)
        showPrinter();
}

bool PaintTextListing(QPrinter& printer, Table& dataset, const QString& title, bool selectedOnly,
                      const QList<Bookmark>& selected, int fontSize, QWidget* parent)
{
    QFont font(QStringLiteral("Courier New"), fontSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    QFont bold = font;
    bold.setBold(true);

    printer.setDocName(title.isEmpty() ? QStringLiteral("Dvk") : title);
    QPainter painter;
    if (!painter.begin(&printer)) {
        Beep();
        ShowError(QStringLiteral("The printer could not be started!"));
        return false;
    }
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int ascent = painter.fontMetrics().ascent();
    const int pageHeight = painter.viewport().height();

    std::unique_ptr<QProgressDialog> progress;
    int y = 0;
    bool cancelled = false;
    dataset.DisableControls();
    WalkTextListing(dataset, title, selectedOnly ? ListingRecords::Selected : ListingRecords::All, selected,
                    [&](int index, int total, const QString& text) {
                        if (y > 0 && y + lineHeight > pageHeight) {
                            printer.newPage();
                            y = 0;
                        }
                        painter.setFont(index == ListingTitleLine || index == ListingHeaderLineIndex ? bold : font);
                        painter.drawText(0, y + ascent, text);
                        y += lineHeight;
                        if (index % 200 == 199) {
                            if (!progress) {
                                progress = std::make_unique<QProgressDialog>(
                                    QStringLiteral("Printing ") + title + QStringLiteral("..."),
                                    QStringLiteral("&Cancel"), 0, total, parent);
                                progress->setWindowTitle(QStringLiteral("Printing"));
                                progress->setWindowModality(Qt::WindowModal);
                                progress->setMinimumDuration(500);
                            }
                            progress->setLabelText(QStringLiteral("Printing line %1 of %2").arg(index + 1).arg(total));
                            progress->setValue(index + 1);
                            QApplication::processEvents();
                            if (progress->wasCanceled()) {
                                cancelled = true;
                                return false;
                            }
                        }
                        return true;
                    });
    dataset.EnableControls();
    if (cancelled) {
        printer.abort();
        painter.end();
        Prompt().message(MsgKind::Information, QStringLiteral("Printing"),
                         QStringLiteral("Printing of \"") + title + QStringLiteral("\" was cancelled."));
        return false;
    }
    return painter.end();
}

bool PrintDatasetAsText(Table& dataset, TableModel* grid, const QString& title, const ListingPrintHooks& hooks,
                        QWidget* parent)
{
    ListingTitle = title;
    std::unique_ptr<QPrinter> own;
    QPrinter* printer = hooks.printer;
    if (!printer) {
        own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = own.get();
    }
    RegSettings reg;
    TPrintDlgFrm dialog(title, *printer, hooks.printerSetup, parent);
    dialog.setFontSize(ReadPrintFontSize(reg));
    bool printed = false;
    // The size chosen is kept whatever happens next.
    struct KeepSize {
        RegSettings& reg;
        TPrintDlgFrm& dialog;
        ~KeepSize() { WritePrintFontSize(reg, dialog.fontSize()); }
    } keep{reg, dialog};

    if (dialog.exec() != QDialog::Accepted)
        return false;
    const int size = dialog.fontSize();
    const bool selectedOnly = dialog.selectedOnly();

    if (!dataset.Active() || dataset.IsEmpty()) {
        Beep();
        if (!AskYesNo(QStringLiteral("Confirm"), QStringLiteral("There seem to be no records to print! Continue")))
            return false;
    }
    bool confirmed = false;
    if (hooks.printDialog) {
        confirmed = hooks.printDialog(*printer);
    } else {
        QPrintDialog print(printer, parent);
        confirmed = print.exec() == QDialog::Accepted;
    }
    if (!confirmed)
        return false;
    const QList<Bookmark> selected = grid ? grid->selectedBookmarks() : QList<Bookmark>();
    printed = PaintTextListing(*printer, dataset, title, selectedOnly, selected, size, parent);
    return printed;
}
