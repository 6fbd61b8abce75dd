// The multi-system window's files: save, open and import.
#include "wheels/ui/FrmMulSystem.h"

#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/OutsideText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/UserPrompt.h"
#include "data/table/Table.h"
#include "panels/ui/TicketPanel.h"
#include "wheels/AbbrPrintRun.h"
#include "wheels/MulSystem.h"
#include "wheels/MulSystemFile.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

namespace {

// AppFolder() is joined without a separator, so its value has to end in one. The result ends in a
// slash as well.
QString mulSystemsFolder() { return AppFolder() + QStringLiteral("MultiSystems/"); }

// mkpath also succeeds when the folder already exists, so this can run before each dialog or
// write. On false the user has already been told, and the caller just returns.
bool makeFolder(const QString& folder)
{
    if (QDir().mkpath(folder))
        return true;
    ShowError(QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder)));
    return false;
}

// The override cursors form a stack in Qt. Pairing push and pop with a block's lifetime keeps that
// stack balanced on an early return or an exception too.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

}   // namespace

// This takes a snapshot of the run and the row count, so it has to be called again whenever either
// changes. Saving and printing need an idle window and at least one row, opening needs only the
// idle window, and importing also needs a loaded game.
void TFrmMulSystem::updateTableCommands()
{
    const bool idle = !run_;
    const bool rows = table_->MulCombinationCount() > 0;
    btnOpen->setEnabled(idle);
    btnImport->setEnabled(idle && CurrentGame.GameLoaded);
    btnSave->setEnabled(idle && rows);
    btnPrintNumbers->setEnabled(idle && rows);
    btnPrintCoupons->setEnabled(idle && rows);
}

QString MulSystemCaption(const QString& gameName)
{
    // SaveMulSystemRows writes this same text into the file, so a change of wording here also
    // changes what saved files contain.
    return QStringLiteral("Multi System Selection for [") + gameName + QStringLiteral("]");
}

// True means the file has been written. A cancelled dialog, a table without rows and a failed
// write all give false, and errors are shown here, so the caller needs no message of its own.
bool SaveMulSystemRows(Table& table, int k, bool withBonus)
{
    const QString folder = mulSystemsFolder();
    if (!makeFolder(folder))
        return false;
    const QString g = CurrentGame.GameName;
    // This is a lambda because the count is taken twice: for the proposed name and again once the
    // dialog has closed. An inactive table counts as 0 rows.
    const auto rowCount = [&table] { return table.Active() ? table.RecordCount() : 0; };
    FileDialogRequest request;
    request.caption = QStringLiteral("Save Multi System");
    request.folder = folder;
    request.fileName = g + QLatin1Char('_') + MulRowLabel(rowCount(), k);
    request.filter = MulSaveFilter(g);
    request.defaultSuffix = QStringLiteral("mvn");
    const QString chosen = Prompt().saveFileName(request);
    if (chosen.isEmpty() || rowCount() == 0)
        return false;
    const QFileInfo info(chosen);
    const QString suffix = info.suffix().toLower();
    const bool known = suffix == QLatin1String("mvn") || suffix == QLatin1String("txt");
    // Only a known suffix is cut off; otherwise the whole name is kept and .mvn added. "a.b"
    // becomes "a.b.mvn", "a.b.txt" stays as it is, and "x.TXT" becomes "x.txt".
    const QString base = known ? info.completeBaseName() : info.fileName();
    const QString path = info.dir().filePath(base + (suffix == QLatin1String("txt") ? QStringLiteral(".txt")
                                                                                     : QStringLiteral(".mvn")));
    const GameShape shape = ShapeOf(CurrentGame);
    std::vector<MulFileRow> rows;
    for (AbbrPrintRow& row : TablePrintRows(table, shape))
        rows.push_back({std::move(row.numbers), std::move(row.bonus)});
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // Date and time follow the default locale, so this line differs between machines and has no
    // fixed format to parse.
    const QString savedOn = QStringLiteral("Saved on : ") + locale.toString(now.date(), QLocale::ShortFormat) +
                            QLatin1Char(' ') + locale.toString(now.time(), QLocale::LongFormat);
    // The flag needs both the caller's wish and a game whose bonus is a Powerball. The rows carry
    // their bonus text either way.
    const QString error =
        WriteMulSystemFile(path, MulSystemCaption(g), savedOn, k, rows, withBonus && shape.BonusIsPB);
    if (!error.isEmpty()) {
        ShowError(error);
        return false;
    }
    return true;
}

bool TFrmMulSystem::btnSaveClick()
{
    if (!SaveMulSystemRows(table_->table(), SystemSize(), commands_[MulSysCmd::mnBonusCol]->isChecked()))
        return false;
    // The mark comes after a successful write, so a cancelled or failed save leaves the saved
    // state of the rows as it was.
    savedRows().markSaved(table_->table());
    return true;
}

// Open and Import both fill the table through this. It only appends, so the caller has to empty
// and prepare the table first.
void TFrmMulSystem::appendFileRows(const std::vector<MulFileRow>& rows)
{
    const bool digits = CurrentGame.IsP34Type;
    const GameShape shape = ShapeOf(CurrentGame);
    auto text = [&](const QString& numbers) { return digits ? DigitsTextToColumnNumbers(numbers, shape) : numbers; };
    // One row with a bonus is enough to send the whole list through the row-by-row branch: with
    // 500 rows and a single bonus, the other 499 are appended singly with an empty one. Without
    // any bonus the rows go in as one batch.
    const bool anyBonus = std::any_of(rows.begin(), rows.end(), [](const MulFileRow& r) { return !r.bonus.isEmpty(); });
    if (!anyBonus) {
        QStringList texts;
        texts.reserve(qsizetype(rows.size()));
        for (const MulFileRow& row : rows)
            texts << text(row.numbers);
        table_->AppendMulCombinations(texts);
    } else {
        for (const MulFileRow& row : rows)
            table_->AppendMulCombination(text(row.numbers), row.bonus);
    }
    MemMulSysChange();
}

void TFrmMulSystem::btnOpenClick()
{
    const QString folder = mulSystemsFolder();
    if (!makeFolder(folder))
        return;
    const QString g = CurrentGame.GameName;
    FileDialogRequest request;
    request.caption = QStringLiteral("Open a Multi-System file");
    request.folder = folder;
    request.filter = MulOpenFilter(g);
    const QString file = Prompt().openFileName(request);
    if (file.isEmpty())
        return;
    // The file is refused or read completely before the table is touched, so a wrong or unreadable
    // file leaves the present rows in place. An empty text means there is no objection.
    const QString refusal = MulFileOpenRefusal(file, g);
    if (!refusal.isEmpty()) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), refusal);
        return;
    }
    MulFileContent content;
    {
        const WaitCursor wait;
        content = ReadMulSystemFile(file, ShapeOf(CurrentGame));
    }
    if (!content.error.isEmpty()) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), content.error);
        return;
    }
    {
        const WaitCursor wait;
        table_->EmptyMulTable();
        TPnlMulSys->ClearPicks();
        TPnlMulSys->update();
        TPnlMulSysClick();
        // With the table empty a new k prepares it without asking.
        SpEdSelect->setValue(content.k);
        // QSpinBox signals a change only when the value really differs. This call prepares the
        // table even when the file's k equals the one already set.
        table_->PrepareMulTable(content.k);
        appendFileRows(content.rows);
        // The rows match a file on disk at this point, so they count as saved. This has to follow
        // the append, which changes the table.
        savedRows().markSaved(table_->table());
    }
    // Skipped lines do not undo the opening: the good rows stay loaded and the user learns how
    // many were left out. It waits until the block has ended, so the normal cursor is back.
    if (content.skipped > 0) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                         QStringLiteral("%1 lines of the file were skipped: they do not hold %2 numbers of this game.")
                             .arg(content.skipped)
                             .arg(content.k));
    }
}

void TFrmMulSystem::ImportNumsClick()
{
    if (!CurrentGame.GameLoaded)
        return;
    FileDialogRequest request;
    request.caption = QStringLiteral("Import numbers from a file");
    request.filter = QStringLiteral("Text Files (*.asc *.sdf *.txt);;Any File (*)");
    const QString source = Prompt().openFileName(request);
    if (source.isEmpty())
        return;
    // The file is checked against the size set in the window, whereas Open takes the size from the
    // file.
    const int k = SystemSize();
    const GameShape shape = ShapeOf(CurrentGame);
    QStringList lines;
    QString error;
    MulImportCheck check;
    {
        const WaitCursor wait;
        if (!ReadOutsideLines(source, lines, error)) {
            ShowError(error);
            return;
        }
        // all_of is true for an empty list, so a file with no lines gets the same message as one
        // with only blank lines.
        if (std::all_of(lines.begin(), lines.end(), [](const QString& l) { return l.trimmed().isEmpty(); })) {
            Beep();
            Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), QStringLiteral("There are no numbers in file"));
            return;
        }
        if (IsMulSystemFileText(lines)) {
            Beep();
            Prompt().message(MsgKind::Warning, QStringLiteral("Warning"),
                             QStringLiteral("\"%1\" is a multi-system file: open it with \"Open\".")
                                 .arg(QFileInfo(source).fileName()));
            return;
        }
        // Nothing in the table has changed up to here. Only an accepted check leads on to emptying
        // it.
        check = ValidateMulImportLines(lines, k, shape);
    }
    if (!check.accepted) {
        Beep();
        Prompt().message(MsgKind::Warning, QStringLiteral("Warning"), MulImportRefusal(check, k, shape));
        return;
    }
    std::vector<MulFileRow> rows;
    rows.reserve(size_t(check.lines.size()));
    // Imported rows never carry a bonus, so appendFileRows takes the batch branch and the file is
    // written without the bonus flag.
    for (const QString& line : check.lines)
        rows.push_back({line, QString()});
    QString saved;
    {
        const WaitCursor wait;
        table_->EmptyMulTable();
        table_->PrepareMulTable(k);
        appendFileRows(rows);
        const QString folder = mulSystemsFolder();
        // The table is already filled here. If the folder or the file cannot be made, the imported
        // rows stay but are not marked as saved.
        if (!makeFolder(folder))
            return;
        saved = MulImportFileName(folder, CurrentGame.GameName, source);
        error = WriteMulSystemFile(saved, windowTitle(), MulImportSourceLine(source), k, rows, false);
    }
    if (!error.isEmpty()) {
        ShowError(error);
        return;
    }
    savedRows().markSaved(table_->table());
    Beep();
    Prompt().message(MsgKind::Information, QStringLiteral("Information"),
                     QStringLiteral("File \"") + QFileInfo(source).fileName() +
                         QStringLiteral("\"\r\nimported successfully as \r\n\"") + QFileInfo(saved).fileName() +
                         QLatin1Char('"'));
}
