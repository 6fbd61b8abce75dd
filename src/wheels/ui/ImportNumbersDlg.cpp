/*
 * Runs a modal dialog that appends number combinations from a text file to a table. Choosing a
 * delimiter redraws the sample texts, and choosing a file decides whether Import can be pressed.
 * An import goes through three stages: the file is read into lines, the lines are parsed as a
 * whole into rows for the game's shape, and accepted rows are handed over for appending with a
 * callback for failures. One progress bar spans parsing and appending. The delimiter and file name
 * are loaded when the dialog is shown and saved when it ends.
 */
#include "wheels/ui/ImportNumbersDlg.h"

#include "common/IntegerDisplay.h"
#include "common/OutsideText.h"
#include "common/platform/RegSettings.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/table/Table.h"
#include "wheels/CombinationImport.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by showEvent and done: what one writes the other reads back, so the section and the
// LastDelimiter and LastFile keys must stay the same in both.
const RegSettings::Section ImportSection{QStringLiteral("Settings"), QStringLiteral("ImportNum")};
const QString CrLf = QStringLiteral("\r\n");
constexpr int AppendBatch = 5000;

// The hourglass and the progress bar for the length of an import, put back however it ends.
class BusyImport {
public:
    // The override cursor is a stack in Qt, so this push needs exactly one restore, which the
    // destructor gives on every way out of the import.
    BusyImport(QProgressBar* bar) : bar_(bar) { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyImport()
    {
        bar_->hide();
        QApplication::restoreOverrideCursor();
    }

private:
    // Not owned: the bar is a child of the dialog and outlives this guard.
    QProgressBar* bar_;
};

}   // namespace

// The module and the table are kept as references and must outlive the dialog; the shape is
// copied.
TfrmImportNumbers::TfrmImportNumbers(TDataModule2& module, Table& table, const GameShape& shape, QWidget* parent)
    : QDialog(parent), module_(module), table_(table), shape_(shape)
{
    setObjectName(QStringLiteral("frmImportNumbers"));
    setWindowTitle(QStringLiteral("Import Numbers"));

    auto* note = new QLabel(QStringLiteral("IMPORTANT:") + QLatin1Char('\n') +
                                QStringLiteral("Numbers in file must follow the format below - one set of numbers "
                                               "per line"),
                            this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setWordWrap(true);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);

    auto* delimiterLabel = new QLabel(QStringLiteral("&Delimiter:"), this);
    delimiter_ = new QComboBox(this);
    delimiter_->setObjectName(QStringLiteral("cbxDelimiter"));
    delimiter_->setEditable(true);
    delimiter_->addItems({QStringLiteral(","), QStringLiteral(";"), QStringLiteral("tab\t"), QStringLiteral("none")});
    // addItems leaves the first entry, the comma, current, so the semicolon is set explicitly. It
    // is also the fallback showEvent uses when no delimiter is stored.
    delimiter_->setCurrentText(QStringLiteral(";"));
    delimiter_->setToolTip(QStringLiteral("Select or type in the delimiter in the import file"));
    delimiter_->setMinimumContentsLength(6);
    delimiterLabel->setBuddy(delimiter_);

    example_ = new QLabel(this);
    example_->setObjectName(QStringLiteral("lblFormatExample"));
    explanation_ = new QLabel(this);
    explanation_->setObjectName(QStringLiteral("lblExpl"));
    explanation_->setWordWrap(true);

    auto* fileLabel = new QLabel(QStringLiteral("&File:"), this);
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("edFile"));
    file_->setToolTip(QStringLiteral("Select the import file"));
    fileLabel->setBuddy(file_);
    select_ = new QPushButton(QStringLiteral("..."), this);
    select_->setObjectName(QStringLiteral("btnFileSelect"));
    select_->setToolTip(QStringLiteral("Select the import file"));

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgBar"));
    progress_->hide();
    info_ = new QLabel(this);
    info_->setObjectName(QStringLiteral("InfoLabel"));

    import_ = new QPushButton(QStringLiteral("&Import"), this);
    import_->setObjectName(QStringLiteral("btnImport"));
    import_->setDefault(true);
    import_->setToolTip(QStringLiteral("Start updating draws"));
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("btnClose"));

    auto* form = new QGridLayout;
    form->addWidget(delimiterLabel, 0, 0);
    form->addWidget(delimiter_, 0, 1, Qt::AlignLeft);
    form->addWidget(example_, 1, 1);
    form->addWidget(explanation_, 2, 1);
    form->addWidget(fileLabel, 3, 0);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(select_);
    form->addLayout(fileRow, 3, 1);
    form->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(import_);
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(progress_);
    layout->addWidget(info_);
    layout->addStretch(1);
    layout->addLayout(buttons);

    connect(delimiter_, &QComboBox::currentTextChanged, this, &TfrmImportNumbers::cbxDelimiterChange);
    connect(file_, &QLineEdit::textChanged, this, &TfrmImportNumbers::edFileChange);
    connect(select_, &QPushButton::clicked, this, &TfrmImportNumbers::btnFileSelectClick);
    connect(import_, &QPushButton::clicked, this, &TfrmImportNumbers::btnImportClick);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    // The defaults were set before the signals were connected, so both handlers are run by hand to
    // fill the sample labels and set the state of Import.
    cbxDelimiterChange();
    edFileChange();
    resize(460, 300);
}

// Restores the last delimiter and file. The handlers are called as well because Qt sends no change
// signal when the restored text equals the present one, and the file may have appeared or gone
// since the last check.
void TfrmImportNumbers::showEvent(QShowEvent* event)
{
    const RegSettings reg;
    delimiter_->setCurrentText(reg.ReadString(ImportSection, QStringLiteral("LastDelimiter"), QStringLiteral(";")));
    file_->setText(reg.ReadString(ImportSection, QStringLiteral("LastFile"), QString()));
    cbxDelimiterChange();
    edFileChange();
    QDialog::showEvent(event);
}

// The Close button, Escape and the window's close box all reach done through reject, so saving
// here covers each way of ending the dialog, whether or not anything was imported.
void TfrmImportNumbers::done(int result)
{
    RegSettings reg;
    reg.WriteString(ImportSection, QStringLiteral("LastDelimiter"), delimiter_->currentText());
    reg.WriteString(ImportSection, QStringLiteral("LastFile"), file_->text());
    QDialog::done(result);
}

// Rebuilds both samples from the parsed delimiter, not from the raw text of the box, so they show
// the character an import will really use.
void TfrmImportNumbers::cbxDelimiterChange()
{
    const ImportDelimiter d = ImportDelimiter::fromText(delimiter_->currentText());
    const QString e = d.none ? QStringLiteral("#") : QString(d.ch);
    // arg replaces every %1 at once. A semicolon gives "#;#;#;#;#;...", while "none" puts another
    // # in each place, so the digits appear as an unbroken run.
    example_->setText(QStringLiteral("#%1#%1#%1#%1#%1...").arg(e));
    if (d.none) {
        explanation_->setText(QStringLiteral("Numbers in file must be in the following two digit format, i.e: ") +
                              QLatin1Char('\n') + QStringLiteral("0102030405..."));
    } else {
        QString example;
        // With a semicolon the loop builds "1;2;3;4;5;", and the dots added below show that the
        // line goes on.
        for (int n = 1; n <= 5; ++n)
            example += QString::number(n) + d.ch;
        explanation_->setText(QStringLiteral("Numbers in file must in the following format, i.e: ") +
                              QLatin1Char('\n') + example + QStringLiteral("..."));
    }
}

void TfrmImportNumbers::edFileChange()
{
    const QFileInfo info(file_->text());
    // isFile is false for a folder or a missing path, so Import is offered only for an existing
    // file.
    import_->setEnabled(!file_->text().isEmpty() && info.isFile());
}

void TfrmImportNumbers::btnFileSelectClick()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Import Numbers");
    request.fileName = file_->text();
    request.folder = QFileInfo(file_->text()).absolutePath();
    request.filter = QStringLiteral("Text Files (*.asc *.csv *.sdf *.txt);;Any File (*.*)");
    const QString chosen = Prompt().openFileName(request);
    // An empty answer keeps the file already entered. Setting a new one fires textChanged, which
    // runs edFileChange, so Import needs no update here.
    if (!chosen.isEmpty())
        file_->setText(chosen);
}

void TfrmImportNumbers::btnImportClick()
{
    // Import is off while the run lasts, since message boxes on the way can let further events in.
    // Afterwards edFileChange works out the state afresh instead of just switching it on, as the
    // file may no longer be there.
    import_->setEnabled(false);
    ImportNumbersFile(file_->text());
    edFileChange();
}

// QProgressBar ignores a value above its maximum, so the value is capped; otherwise an overshoot
// would leave the bar standing where it was.
void TfrmImportNumbers::step(int value)
{
    // No repaint of its own: the import runs to its end (a million rows in under half a second).
    progress_->setValue(std::min(value, progress_->maximum()));
}

int TfrmImportNumbers::ImportNumbersFile(const QString& file)
{
    info_->setText(QStringLiteral("Inserting Numbers..."));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->show();
    // Made after the bar is shown, so that every return below hides the bar and restores the
    // cursor.
    BusyImport busy(progress_);

    // Checked again although the button depends on it: the method is public and takes any path,
    // and the file can vanish after the button was enabled.
    if (!QFileInfo(file).isFile()) {
        Prompt().beep();
        ShowMessage(QStringLiteral("Selected file does not exist! ") + QLatin1Char('"') + file + QLatin1Char('"'));
        info_->clear();
        return 0;
    }
    QStringList lines;
    QString error;
    if (!ReadOutsideLines(file, lines, error)) {
        Prompt().beep();
        ShowError(QStringLiteral("Error loading Text :") + error);
        info_->clear();
        return 0;
    }

    info_->setText(QStringLiteral("Please wait.  Scanning file..."));
    // The cap keeps the doubled range within int: 2 * 2^29 is 2^30. An empty file would give the
    // range 0 to 0, which Qt draws as an endless busy bar, hence the minimum of 1.
    const int total = int(std::min<qsizetype>(lines.size(), 1 << 29));
    progress_->setRange(0, std::max(1, 2 * total));
    const ImportDelimiter delimiter = ImportDelimiter::fromText(delimiter_->currentText());
    // Parsing takes the first half of the bar, one step per line. Nothing has been stored yet, so
    // a refused file leaves the table as it was.
    const ImportedRows rows = ReadImportedRows(lines, delimiter, shape_, [this](int done) { step(done); });
    // The text is not needed again and total already holds its size, so the memory is given back
    // before the append begins.
    lines.clear();
    step(total);

    AppendOutcome outcome;
    if (!rows.accepted) {
        Prompt().beep();
        Prompt().message(MsgKind::Warning, windowTitle(),
                         ImportRefusalText(shape_, rows, delimiter));
    } else {
        // Scales appended rows onto the second half of the bar. With 1000 lines and 800 entries in
        // rows.numbers, perRow is 1.25, so done = 400 shows 1000 + 500 = 1500 of 2000. The test
        // avoids a division by zero.
        const double perRow = rows.numbers.isEmpty() ? 0.0 : double(total) / double(rows.numbers.size());
        outcome = AppendImportedRows(
            module_, table_, rows, AppendBatch,
            [this](int from, int to) {
                Prompt().beep();
                const bool goOn =
                    Prompt().ask(MsgKind::Error, QStringLiteral("Error"),
                                 QStringLiteral("Error: ") +
                                     QStringLiteral("Rows %1 to %2 of the file could not be stored.").arg(from).arg(to) +
                                     CrLf + QStringLiteral("Continue ?"),
                                 mbYesNo, mbNo) == mbYes;
                // The answer goes back to AppendImportedRows: false after No, true after Yes.
                if (!goOn)
                    ShowMessage(QStringLiteral("Updating was aborted!"));
                return goOn;
            },
            [this, total, perRow](int done) { step(total + int(done * perRow)); });
    }
    // The two halves are chosen separately: a failed run that had already stored rows still
    // reports their number, but without "Finished".
    info_->setText((outcome.appended > 0 ? IntegerDisplayText(outcome.appended) + QStringLiteral(" numbers inserted ")
                                         : QStringLiteral("No numbers to insert")) +
                   (outcome.failed ? QString() : QStringLiteral(" - Finished")));
    return outcome.appended;
}

int ImportCombinationsFromFile(QWidget* parent, TDataModule2& module, Table& table, const GameShape& shape)
{
    TfrmImportNumbers dialog(module, table, shape, parent);
    // Read from the table: every import of this showing adds to it.
    const int before = table.Active() ? table.RecordCount() : 0;
    dialog.exec();
    return std::max(0, (table.Active() ? table.RecordCount() : 0) - before);
}
