// The abbreviated tab's system files, its printing on bet slips and the grid's tools.
#include "wheels/ui/AdvancedForm.h"

#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/GameShape.h"
#include "common/NumbersText.h"
#include "common/OutsideText.h"
#include "common/platform/UserPrompt.h"
#include "data/DataModule.h"
#include "data/DatasetUtils.h"
#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/ExportRun.h"
#include "data/ui/DlgNoUsed.h"
#include "data/ui/GridReport.h"
#include "data/ui/PrintDlg.h"
#include "panels/ui/TicketPanel.h"
#include "slipprint/PaperListings.h"
#include "slipprint/ui/ListingPrint.h"
#include "slipprint/ui/PrnStatusDlg.h"
#include "wheels/AbbrPrintRun.h"
#include "wheels/AbbrSystemFileRead.h"
#include "wheels/SystemFile.h"
#include "wheels/SystemFileChoice.h"
#include "wheels/TableSystemFile.h"
#include "wheels/ui/DlgSysFilter.h"
#include "wheels/ui/DrawSelect.h"
#include "wheels/ui/ImportNumbersDlg.h"
#include "wheels/ui/ReplacerDlg.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

namespace {
// Moves combinations between the tab's table, its system files, and the slips, paper and CSV they
// are printed or exported to. Opening a file fills the panel, then G and W, then the table, and
// marks the rows as saved; releaseRows later asks about rows that differ from that mark. Slip
// printing has two stages: a command sets the job tag and range and opens the print dialog, and
// startPrintRun builds the run whose signals drive and close that dialog. Commands that change the
// table return at once while a run is going.
QString gameFilterOf(const QString& kind) { return SystemFileFilter(kind); }

// A system file of the open game: its name begins with the game's name (compared without case).
bool isGameFile(const QString& file)
{
    // Only the file's name is compared, neither its folder nor its contents: for a game named
    // "Six", "six_10.dvk" passes and "My Six.dvk" does not.
    return QFileInfo(file).fileName().startsWith(CurrentGame.GameName, Qt::CaseInsensitive);
}

bool isSystemFileName(const QString& file)
{
    // suffix() is the text after the last dot, so "a.b.DVK" passes and "a.dvk.txt" does not.
    return QFileInfo(file).suffix().compare(QStringLiteral("dvk"), Qt::CaseInsensitive) == 0;
}

FileDialogRequest systemsRequest(const QString& caption, const QString& filter)
{
    // The dialog starts in the game's systems folder, but the filter is only a view of it, so
    // callers still test the name they get back.
    FileDialogRequest request;
    request.caption = caption;
    request.folder = CurrentGame.SystemsFolder;
    request.filter = filter;
    return request;
}

// The file picked in the open dialog; empty when it was cancelled or the file does not exist (said).
QString askExistingSystemFile(const FileDialogRequest& request)
{
    const QString file = Prompt().openFileName(request);
    // A cancelled dialog returns its empty name without a message; a missing file is reported and
    // then also comes back empty, so callers need just one test.
    if (file.isEmpty() || QFileInfo::exists(file))
        return file;
    Beep();
    Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                     QStringLiteral("Wheeling system file does not exist! "));
    return QString();
}
}

QString TAdvancedForm::gameFilter() const { return gameFilterOf(QStringLiteral("Abbreviated")); }

// --- Files --------------------------------------------------------------------------------------------------------

bool TAdvancedForm::SaveBtnClick()
{
    // AbbrRowCount() is also 0 when the table's file is gone, so there is nothing to write in that
    // case either. releaseRows takes a false from here as "the rows must stay".
    if (!CurrentGame.GameLoaded || running() || AbbrRowCount() <= 0)
        return false;
    const TSmallIntArray standard = ticketPanel1_->Picks();
    const TSmallIntArray variable = ticketPanel1_->VarPicks();
    const int G = spEdGuarHit_->value();
    // The suggested name is built from the size of both number lists and G; W goes into the file's
    // header but not into the suggestion.
    const QString file =
        AskSystemFileName(gameFilter(), DefaultAbbrSystemFileName(standard.Count(), variable.Count(), G));
    if (file.isEmpty())
        return false;
    QString error;
    if (!WriteSystemFile(file, AbbrSystemFileHeader(standard, variable, G, spEdWHit_->value()), table(), &error)) {
        ShowError(QStringLiteral("The system file \"%1\" could not be written: %2").arg(file, error));
        return false;
    }
    // Marked only after the write succeeded: a cancelled name or a failed write leaves the rows
    // counted as unsaved, and releaseRows will ask again.
    savedRows_.markSaved(table());
    return true;
}

bool TAdvancedForm::releaseRows(RowsLoss loss)
{
    // An empty table has nothing to lose, so the mark is not consulted and the rows are released
    // without a question.
    const int unsaved = AbbrRowCount() > 0 ? savedRows_.unsavedRows(table()) : 0;
    if (unsaved == 0)
        return true;
    switch (AskAboutUnsavedRows(QStringLiteral("The Abbreviated Systems tab"), unsaved, loss)) {
    case RowsAnswer::Save:
        // Choosing Save is not enough to release the rows. If the file name is then cancelled or
        // the write fails, the result is false and the caller must not drop them.
        return SaveBtnClick();
    case RowsAnswer::Discard:
        return true;
    case RowsAnswer::Keep:
        break;
    }
    return false;
}

void TAdvancedForm::OpenBtnClick()
{
    if (!CurrentGame.GameLoaded || running())
        return;
    const QString file = Prompt().openFileName(systemsRequest(QString(), gameFilter()));
    if (file.isEmpty())
        return;
    // The result can be ignored because openSystemFile has already told the user why it refused.
    openSystemFile(file);
}

bool TAdvancedForm::openSystemFile(const QString& file)
{
    // All checks and the whole read come before the first change to the tab, so a refused file
    // leaves the panel, G, W and the table as they were.
    if (!QFileInfo::exists(file)) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("Wheeling system file does not exist! "));
        return false;
    }
    if (!isGameFile(file)) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("Current game and game wheeling system file must be the same!"));
        return false;
    }
    // The callback decides about a line that does not fit the game's shape. Yes skips that line
    // and asks again at the next one, All skips the rest unasked, and any other answer stops the
    // reading.
    const OpenedSystemFile opened =
        ReadAbbrSystemFile(file, ShapeOf(CurrentGame), [](const QString& line) {
            const MsgButton answer = Prompt().ask(
                MsgKind::Confirmation, QStringLiteral("Confirm"),
                QStringLiteral("Numbers \"") + line + QStringLiteral("\" do not seem to be for this game.   Continue ? "),
                mbYes | mbNo | mbAll, mbNo);
            return answer == mbAll ? WrongLineAnswer::SkipAll
                                   : answer == mbYes ? WrongLineAnswer::Skip : WrongLineAnswer::Stop;
        });
    if (!opened.error.isEmpty()) {
        ShowError(QStringLiteral("The system file \"%1\" cannot be read: %2").arg(file, opened.error));
        return false;
    }
    ticketPanel1_->ClearPanel();
    // A file with standard numbers needs the fixed-number mode, so it is switched on before the
    // picks are set; false tells the handler that the call did not come from the menu. A file
    // without them leaves the mode as it is.
    if (opened.hasStandard && !usesFixedNumbers()) {
        commands_[AbbrCmd::mnUseFixedNum]->setChecked(true);
        mnUseFixedNumClick(false);
    }
    if (opened.hasStandard)
        ticketPanel1_->SetPicks(opened.standard);
    ticketPanel1_->SetVarPicks(opened.variable);
    // A file without a guarantee leaves both boxes alone. With G = 4 and no W (0), W becomes
    // max(0, 4) = 4, so W is never set below G.
    if (opened.guarantee > 0) {
        // W first, so that G is not clamped to an old W.
        spEdWHit_->setValue(std::max(opened.winning, opened.guarantee));
        spEdGuarHit_->setValue(opened.guarantee);
        // G is read back from its box, which may have limited the value, and W is set once more so
        // that it holds the file's W or at least the G now shown.
        spEdWHit_->setValue(std::max(opened.winning, spEdGuarHit_->value()));
    }
    // A table that is already open is not prepared again. It is emptied because the file's rows
    // replace the old ones instead of joining them.
    if (table().Active() || module_.PrepareCombTable(table()))
        module_.EmptyCombTable(table());
    module_.AppendCombinations(table(), opened.numbers, opened.bonuses);
    // The rows now match the file just read, so closing the tab right away asks nothing.
    savedRows_.markSaved(table());
    refreshCounts();
    return true;
}

void TAdvancedForm::DeleteBtnClick()
{
    if (!CurrentGame.GameLoaded || running())
        return;
    // The second filter also lists files of other games, and the game's name is not tested below:
    // only the file's suffix decides whether it may be deleted.
    const QString file = Prompt().openFileName(systemsRequest(
        QStringLiteral("Delete File"),
        gameFilter() + QStringLiteral(";;ALL Abbreviated Lotto System Files (*.dvk)")));
    if (file.isEmpty())
        return;
    if (!QFileInfo::exists(file)) {
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), QStringLiteral("File to be deleted does not exist!"));
    } else if (!isSystemFileName(file)) {
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("You can only delete wheeling system files !"));
    } else if (QFile::remove(file)) {
        ShowMessage(QLatin1Char('"') + file + QStringLiteral("\" successfully deleted."));
    } else {
        ShowError(QStringLiteral("Unable to delete file !"));
    }
    refreshCounts();
}

// --- Printing on bet slips --------------------------------------------------------------------------------------

TPrnStatusDlg& TAdvancedForm::printDialog()
{
    // Built on first use and kept for later print runs, so the user's choices in it persist. It
    // works on the same slipRun_ that the print run is given, which is how both see one state.
    if (!printDialog_) {
        printDialog_ = new TPrnStatusDlg(this);
        printDialog_->setRun(&slipRun_);
    }
    return *printDialog_;
}

void TAdvancedForm::SetPrintRange(int m)
{
    TPrnStatusDlg& dlg = printDialog();
    // With m = 12 the caption is "ALL 12 numbers"; with 0 or 1 it is just "ALL".
    const QString all = m < 2 ? QStringLiteral("ALL") : QStringLiteral("ALL %1 numbers").arg(m);
    dlg.rdoAll->setText(all);
    // The width is estimated from the caption's length: 14 characters give 8 * 14 + 30 = 142
    // pixels.
    dlg.rdoAll->setMinimumWidth(8 * int(all.size()) + 30);
    // The limits never drop below 1, so with no rows both boxes still hold a valid number.
    dlg.speStart->setMaximum(std::max(1, m));
    dlg.speEnd->setMaximum(std::max(1, m));
    if (dlg.speEnd->value() > m)
        dlg.speEnd->setValue(std::max(1, m));
}

void TAdvancedForm::MnMemOnTicketsClick()
{
    if (!CurrentGame.GameLoaded || running() || refuseWhileCombinations())
        return;
    // An empty file name goes with printing from the grid; a name left over from an earlier print
    // from a file must not remain.
    printFile_.clear();
    CurrentGame.JobTag = QStringLiteral("PrintFromMemo");
    SetPrintRange(AbbrRowCount());
    TPrnStatusDlg& dlg = printDialog();
    dlg.setWindowTitle(QStringLiteral("Printing Status - [Displayed numbers]"));
    // exec() returns only when the dialog closes, but its event loop keeps delivering the run's
    // progress signals. The job tag therefore holds for the whole time the dialog is open and is
    // cleared afterwards.
    dlg.exec();
    dlg.setWindowTitle(QStringLiteral("Printing Status"));
    CurrentGame.JobTag.clear();
}

void TAdvancedForm::MnFOnTicketsClick()
{
    if (!CurrentGame.GameLoaded || running() || refuseWhileCombinations())
        return;
    const QString file = askExistingSystemFile(systemsRequest(QString(), gameFilter()));
    if (file.isEmpty())
        return;
    if (!isGameFile(file)) {
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("Current game and game wheeling system file must be the same!"));
        return;
    }
    if (!isSystemFileName(file)) {
        ShowError(QStringLiteral("You can only print wheeling system files !"));
        return;
    }
    // The rows are read here to refuse an unreadable file early and to count them for the range
    // limits; they are not passed on, as the print run gets the file's name.
    QStringList rows;
    QString error;
    if (!ReadSystemFileRows(file, rows, error)) {
        ShowError(error);   // no print dialog for a file that cannot be read
        return;
    }
    printFile_ = file;
    CurrentGame.JobTag = QStringLiteral("PrintFromFile");
    SetPrintRange(int(rows.size()));
    TPrnStatusDlg& dlg = printDialog();
    dlg.setWindowTitle(QStringLiteral("File [") + QFileInfo(file).completeBaseName() + QLatin1Char(']'));
    dlg.exec();
    dlg.setWindowTitle(QStringLiteral("Printing Status"));
    CurrentGame.JobTag.clear();
}

// --- Printing on paper ----------------------------------------------------------------------------------------

void TAdvancedForm::PmnPaperClick(int tag)
{
    if (!CurrentGame.GameLoaded)
        return;
    const QString crlf = QStringLiteral("\r\n");
    QString title;
    int headerLines = 0;
    QStringList lines;
    if (tag == 11) {
        // The rows are read here, so not while a run writes them.
        if (running() || AbbrRowCount() <= 0)
            return;
        title = AbbrSystemFileHeader(ticketPanel1_->Picks(), ticketPanel1_->VarPicks(), spEdGuarHit_->value(),
                                     spEdWHit_->value());
        headerLines = 6;
        Table& t = table();
        // The column is looked up once, before the loop over the rows.
        const int combs = t.FieldIndex(QStringLiteral("COMBS"));
        for (int r = 0; r < t.RecordCount(); ++r)
            lines << t.ValueAt(r, combs).toString();
    } else {
        const QString file = askExistingSystemFile(systemsRequest(
            QStringLiteral("Print File"), gameFilter() + QStringLiteral(";;ALL Abbreviated System Files (*.dvk)")));
        if (file.isEmpty())
            return;
        QStringList fileLines;
        QString error;
        // The lines are taken as plain text and not checked against the game, so a file of another
        // game can be listed too.
        if (!ReadOutsideLines(file, fileLines, error)) {
            ShowError(QStringLiteral("The system file \"%1\" cannot be read: %2").arg(file, error));
            return;
        }
        title = QStringLiteral("Combinations from file : ") + QFileInfo(file).completeBaseName() + crlf;
        // The file's first five lines go under the heading and the rest become the listing: a file
        // of 8 lines gives 3 rows, one of 5 or fewer gives none.
        for (qsizetype i = 0; i < fileLines.size(); ++i) {
            if (i < 5)
                title += fileLines[i] + crlf;
            else
                lines << fileLines[i] + QStringLiteral("  ");
        }
        headerLines = 7;
    }
    PrintLinesOnPaper(this, title, headerLines, lines, paperDialog);
}

void TAdvancedForm::startPrintRun()
{
    TPrnStatusDlg& dlg = printDialog();
    AbbrPrintRange range;
    // The boxes count only when the from/to choice is checked; otherwise the range keeps its
    // default values.
    if (dlg.rdoFrom->isChecked()) {
        range.first = dlg.speStart->value();
        range.last = dlg.speEnd->value();
    }
    // No numbers are passed in, because a print run takes its rows from the source built below.
    RunInputs inputs = RunInputsFor({}, {});
    inputs.slipPanels = links_.slipPanels ? links_.slipPanels() : CurrentGame.Panels;
    std::unique_ptr<AbbrPrintSource> source;
    if (slipRun_.PrintingFromFile)
        source = std::make_unique<PrintFromSystemFile>(printFile_, range, slipRun_);
    else
        source = std::make_unique<PrintFromGrid>(TablePrintRows(table(), inputs.shape), range, slipRun_);
    // The previous run is destroyed before its successor is built on the same slipRun_.
    run_.reset();
    auto run = std::make_unique<TAbbrPrintRun>(inputs, std::move(source), slipRun_);
    TPrnStatusDlg* shown = &dlg;
    // The dialog is the connection's context object, so the connection ends if the dialog is
    // destroyed.
    connect(run.get(), &TAbbrPrintRun::printProgress, shown, [this, shown](const AbbrPrintProgress& p) {
        // The bar takes int while the counts are 64-bit, so both are capped at 2^30: a total of
        // 3,000,000,000 is shown as 1,073,741,824.
        shown->ProgressBar1->setRange(0, int(std::min<qint64>(p.total, 1 << 30)));
        shown->ProgressBar1->setValue(int(std::min<qint64>(p.counter, 1 << 30)));
        shown->StatLabel->setText(p.statLabel());
        if (!CurrentGame.AbbrSystemRunning)
            panel2_->setText(QStringLiteral("Printed ") + p.statLabel());
        // Accepting the dialog ends the exec() of the command that opened it.
        if (p.finished)
            shown->accept();
    });
    connect(run.get(), &TAbbrPrintRun::slipAsked, panel2_, &QLabel::setText);
    connect(run.get(), &GeneratorRun::runEnded, this, &TAdvancedForm::AbbrRunDone);
    auto* started = run.get();
    // run_ takes ownership before the start, so currentRun() already answers with this run during
    // startPrint(). The typed pointer is kept because run_ holds it as a GeneratorRun.
    run_ = std::move(run);
    const QString refused = started->startPrint();
    // A non-empty text is the reason the run did not start. The run is dropped and the dialog
    // closed; the running flag and the controls need no undoing, since they are changed only
    // below.
    if (!refused.isEmpty()) {
        run_.reset();
        ShowError(refused);
        dlg.reject();
        return;
    }
    CurrentGame.AbbrSystemRunning = true;
    animate1_->show();
    EnableAbbrControls(false);
    commands_[AbbrCmd::CancelBtn]->setToolTip(QStringLiteral("Cancel printing of the wheeling system"));
}

void TAdvancedForm::PrintBtnClick()
{
    if (!CurrentGame.GameLoaded || running())
        return;
    // Only a row above 0 stands for a stored system; row 0 and no selection (-1) go on to the run
    // below.
    if (lbxDispSetSys_->currentRow() > 0) {
        RunBtnClick();   // lays the stored system onto the numbers
        MnMemOnTicketsClick();
        return;
    }
    if (links_.confirmPrint && !links_.confirmPrint())
        return;
    // Set after the confirmation, so a cancel leaves it untouched, and before StartAbbrRun, so the
    // run starts out printing slips.
    slipRun_.PrintingSlips = true;
    StartAbbrRun();
}

// --- Grid tools -----------------------------------------------------------------------------------------------

void TAdvancedForm::DeleteSelectionClick()
{
    // model_ is a guarded pointer that turns null when the model is destroyed, so it is tested
    // before it is dereferenced.
    if (running() || !model_ || !table().Active())
        return;
    DeleteSelectedRows(table(), *model_);
    refreshCounts();
    SetAbbrCombCount();
}

void TAdvancedForm::FilterNumbersClick()
{
    if (running() || AbbrRowCount() <= 0)
        return;
    if (!filterDialog_)
        filterDialog_ = new TDlgSysFilter(this);
    filterDialog_->FilterDataset(table(), CurrentGame.Selection, CurrentGame.Bonus);
    refreshCounts();
    // The count is read after the filter has returned, so it is the number of rows left.
    panel2_->setText(IntegerDisplayText(table().RecordCount()) + QStringLiteral(" : Filtered Abbreviated Combinations"));
}

void TAdvancedForm::ImportNumbersClick()
{
    if (!CurrentGame.GameLoaded || running())
        return;
    // Importing also works before any system was made: a table that is not open is prepared first.
    if (!table().Active() && !module_.PrepareCombTable(table()))
        return;
    ImportCombinationsFromFile(this, module_, table(), ShapeOf(CurrentGame));
    // The saved mark is not renewed here, unlike after opening a system file, so releaseRows still
    // judges the rows by the earlier mark.
    refreshCounts();
}

void TAdvancedForm::ReplaceNumbersClick()
{
    if (running() || AbbrRowCount() <= 0)
        return;
    // The replacement works on copies of both lists; the panel takes them over only when it
    // reports true.
    TSmallIntArray s = ticketPanel1_->Picks();
    TSmallIntArray v = ticketPanel1_->VarPicks();
    if (ReplaceNumbers(this, table(), ShapeOf(CurrentGame), s, v, !CurrentGame.Unsorted)) {
        ticketPanel1_->SetPicks(s);
        ticketPanel1_->SetVarPicks(v);
    }
    refreshCounts();
}

void TAdvancedForm::PreviewClick(bool advanced)
{
    if (running() || AbbrRowCount() <= 0)
        return;
    const int G = spEdGuarHit_->value();
    const QString w = QString::number(spEdWHit_->value());
    QStringList lines;
    if (usesFixedNumbers())
        lines << QString::number(ticketPanel1_->Picks().Count()) + QStringLiteral(" : Fixed Numbers: ") + edit1_->text();
    lines << QString::number(ticketPanel1_->VarPicks().Count()) + QStringLiteral(" : Variable Numbers: ") +
                 edit2_->text();
    // With G = 3 and W = 5 the line reads "3 out of 5 - if all 5 numbers drawn".
    lines << QStringLiteral("Numbers guarantee to Hit : ") + QString::number(G) + QStringLiteral(" out of ") + w +
                 QStringLiteral(" - if all ") + w + QStringLiteral(" numbers drawn, are found in the above group! ");
    const QString title = CurrentGame.GameName + QStringLiteral(" - Abbreviated Wheeling System");
    if (advanced)
        PrintWithPrintDat(advMemo_, title, lines.join(QStringLiteral("\r\n")));
    else
        PrintDBGridReport(advMemo_, lines, title);
}

void TAdvancedForm::GetNumbersClick(bool fromDraws)
{
    if (!CurrentGame.GameLoaded || running())
        return;
    Table* source = fromDraws ? module_.TblGame : &table();
    if (!source || !source->Active())
        return;
    // The chosen row goes onto a board of the same layout that is never shown; its numbers become the group.
    TTicketPanel hidden;
    hidden.SetColumns(ticketPanel1_->Columns());
    hidden.SetIsP34Panel(ticketPanel1_->IsP34Panel());
    hidden.SetMinField(ticketPanel1_->MinField());
    hidden.SetFields(ticketPanel1_->Fields());
    hidden.SetAcceptVariable(true);
    hidden.SetAllowDupSelection(CurrentGame.IsP34Type);
    // The board must hold a whole draw as well as a whole combination: with 6 picked and 20 drawn,
    // the limit is 20.
    hidden.SetMaxSelected(std::max(CurrentGame.Selection, CurrentGame.NumsDrawn));
    const bool chosen = fromDraws ? SelectDrawToPanel(this, *source, hidden, false)
                                  : SelectCombinationToPanel(this, *source, hidden, false);
    if (!chosen)
        return;
    // Whatever the row placed as picks or as variable numbers is merged into one list for the
    // group; the tab's own standard numbers are not set here.
    const QString joined = QStringList{hidden.PicksAsString(), hidden.VarPicksAsString()}.join(QLatin1Char(','));
    ticketPanel1_->SetVarPicks(ParseNumberList(joined));
}

void TAdvancedForm::NumbersUsedClick()
{
    if (running() || AbbrRowCount() <= 0)
        return;
    ShowNumbersUsed(table(), PanelPicksOf(*ticketPanel1_), !CurrentGame.Unsorted, CurrentGame.MaxNumber, this);
}

void TAdvancedForm::PrintGridClick()
{
    if (!running() && AbbrRowCount() > 0)
        PrintDatasetAsText(table(), model_, QStringLiteral("Abbreviated Combinations"), {}, this);
}

void TAdvancedForm::ExportCsvClick()
{
    if (running() || AbbrRowCount() <= 0)
        return;
    // For a game named "Six" the suggested file is "Abbreviated_Six.csv".
    StartTableExport(this, table(), QStringLiteral("Abbreviated_") + CurrentGame.GameName + QStringLiteral(".csv"));
}
