/*
 * Owns the tables of the program: the draws of the open game, the games list with its text copy, a
 * report table and four combination tables that hold working rows of the session. Creation takes a
 * running-copy slot, derives the combination folder from it, makes the games table when it is
 * absent and then names the combination files, an order the later steps depend on. Combinations
 * are appended singly or in batches; both paths prepare the table first, number rows after the
 * highest ROW and pass stored bonuses to the slip buffer. A small cache of that highest ROW is
 * shared by the append paths and dropped by table signals. Shutdown closes the tables and clears a
 * numbered folder before giving up the slot.
 */
#include "data/DataModule.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "common/platform/AppFolder.h"
#include "common/platform/AtomicFile.h"
#include "common/platform/RunningCopies.h"
#include "common/platform/UserPrompt.h"
#include "data/DrawFiles.h"
#include "data/StarterGames.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>

TDataModule2* DataModule2 = nullptr;

namespace {
const QString DefaultCombsFolderName = QStringLiteral("Combs/");

// Logs a failed close instead of passing it on, so a loop over several tables still reaches the
// remaining ones.
void closeQuietly(Table* t)
{
    try {
        t->Close();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: Close [") + t->FileName() + QStringLiteral("] ") + e.message());
    }
}

// A combination table closed without writing its rows to its file: they are working rows of this session,
// whose file the next game to open deletes (and a full 6-of-49 run would write 105 MB for nothing).
void closeUnwritten(Table* t)
{
    const QString file = t->FileName();
    // The empty name leaves Close no file to write to. The name has to come back afterwards, on
    // failure too, because combFile derives the path of the table from it.
    t->SetFileName(QString());
    try {
        t->Close();
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: Close [") + file + QStringLiteral("] ") + e.message());
    }
    t->SetFileName(file);
}

void cancelQuietly(Table& t)
{
    try {
        if (t.State() == TableState::Edit || t.State() == TableState::Insert)
            t.Cancel();
    } catch (const TableError&) {
    }
}

// Builds a games file without rows and leaves the table closed, so the caller has to open it
// again. Table errors pass through to the caller; both callers catch them.
bool createEmptyGameParams(Table& params, const QString& file)
{
    params.Close();
    DefineGameParams(params);
    params.SetFileName(file);
    params.CreateDataSet();
    params.SaveToFile(file);
    params.Close();
    return true;
}
}

TDataModule2::TDataModule2(QObject* parent)
    : QObject(parent)
    , TblGame(new Table(this))
    , TblParams(new Table(this))
    , TblReport(new Table(this))
    , TblComb(new Table(this))
    , TblAbbr(new Table(this))
    , TblMul(new Table(this))
    , TblHits(new Table(this))
{
    TblGame->setObjectName(QStringLiteral("TblGame"));
    TblParams->setObjectName(QStringLiteral("TblParams"));
    TblReport->setObjectName(QStringLiteral("TblReport"));
    TblComb->setObjectName(QStringLiteral("TblComb"));
    TblAbbr->setObjectName(QStringLiteral("TblAbbr"));
    TblMul->setObjectName(QStringLiteral("TblMul"));
    TblHits->setObjectName(QStringLiteral("TblHits"));

    connect(TblGame, &Table::afterOpen, this, &TDataModule2::gameTableOpened);
    // One slot listens to every signal that can change what is shown of the draws, so views need
    // only gameDataChanged.
    for (auto signal : {&Table::afterOpen, &Table::afterScroll, &Table::afterPost, &Table::afterDelete,
                        &Table::afterCancel, &Table::controlsChanged})
        connect(TblGame, signal, this, &TDataModule2::gameDataChanged);

    // Each stored or deleted game rewrites the text copy of the games list. ImportGameParameters
    // suspends this through mergingParams_ while it merges.
    connect(TblParams, &Table::afterPost, this, &TDataModule2::writeGameParamsText);
    connect(TblParams, &Table::afterDelete, this, &TDataModule2::writeGameParamsText);

    Table* combTables[] = {TblComb, TblAbbr, TblMul, TblHits};
    for (int i = 0; i < 4; ++i) {
        Table* t = combTables[i];
        rowCache_[i].table = t;
        connect(t, &Table::afterOpen, this, [this, t] { combTableOpened(t); });
        connect(t, &Table::afterClose, this, [this, t] { invalidateRowCache(t); });
        connect(t, &Table::afterDelete, this, [this, t] { invalidateRowCache(t); });
        // The append routine sets appending_ around its own Post, because it knows the new highest
        // ROW and stores it itself. A post from elsewhere may have changed ROW, so it drops the
        // cached value and the next append scans again.
        connect(t, &Table::afterPost, this, [this, t] {
            if (!appending_)
                invalidateRowCache(t);
        });
    }
}

// The global pointer is cleared only when it refers to this object, so destroying a second
// instance leaves the other one reachable. DataModule2Destroy may already have run; its destroyed_
// flag makes the repeated call harmless.
TDataModule2::~TDataModule2()
{
    DataModule2Destroy();
    if (DataModule2 == this)
        DataModule2 = nullptr;
}

int TDataModule2::CopySlot() const { return slot_ ? slot_->slot() : -1; }

bool TDataModule2::DataModule2Create()
{
    // Each step runs even when an earlier one failed, so the tables always get their files; the first error is
    // what the user sees.
    QString error;
    // Turns an exception of a step into the error text and keeps only the first. The catch takes
    // std::exception, so errors of the standard library are reported in the same way as table
    // errors.
    auto step = [&error](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& e) {
            if (error.isEmpty())
                error = QString::fromStdString(e.what());
        }
    };

    step([] {
        if (CurrentGame.DrawBaseFolder.isEmpty())
            CurrentGame.DrawBaseFolder = AppFolder() + QStringLiteral("DrawBase/");
        const QString drawBase = ResolveDataPath(CurrentGame.DrawBaseFolder);
        if (!QFileInfo::exists(drawBase) && !QDir().mkdir(drawBase))
            throw TableError(QStringLiteral("Cannot create the folder ") + CurrentGame.DrawBaseFolder);
    });

    // Each running copy holds its own slot; the slot number names its combination folder, so two copies never
    // write the same combination files.
    if (!slot_)
        slot_ = std::make_unique<RunningCopySlot>(LockFolder.isEmpty() ? AppFolder() : LockFolder, LockName);
    const int copy = std::max(0, slot_->slot());
    // Slot 0 gives "Combs/" and slot 2 gives "Combs2/". CombsFolder must be set before
    // setCombFileNames runs, since the four file names are built from it.
    CombsFolderName = copy > 0 ? QStringLiteral("Combs%1/").arg(copy) : DefaultCombsFolderName;
    CurrentGame.CombsFolder = AppFolder() + CombsFolderName;

    step([this] {
        closeQuietly(TblGame);
        closeQuietly(TblParams);
        TblParams->SetFileName(GameParamsFile());
        if (DataFileExists(GameParamsFile()))
            return;
        createEmptyGameParams(*TblParams, GameParamsFile());
        // The games the program ships with arrive through the start-up merge of the games list text, unless a
        // list of the user's own is waiting there.
        if (DataFileExists(GameParamsTextFile()))
            return;
        // This error is a local one: a failed write is logged but does not make the creation fail,
        // and the games list simply starts empty. starterInstalled_ is set only after a successful
        // write, and ImportPendingGameParams uses it to create the draw files.
        const QString error = atomicfile::WriteFile(GameParamsTextFile(), StarterGamesText().toUtf8());
        if (error.isEmpty())
            starterInstalled_ = true;
        else
            DebugLog(QStringLiteral("ERROR: starter games [") + GameParamsTextFile() + QStringLiteral("] ") + error);
    });
    ActivateParams();
    setCombFileNames();
    // Set even when a step failed. DataModule2Destroy removes a numbered folder only when this
    // flag is set.
    created_ = true;

    if (error.isEmpty())
        return true;
    Beep();
    ShowError(QStringLiteral("Unable to connect to the database of draws!\r\n") + error);
    return false;
}

void TDataModule2::setCombFileNames()
{
    TblComb->SetFileName(CurrentGame.CombsFolder + QStringLiteral("CompCombs.cds"));
    TblAbbr->SetFileName(CurrentGame.CombsFolder + QStringLiteral("AbbrCombs.cds"));
    TblMul->SetFileName(CurrentGame.CombsFolder + QStringLiteral("MulCombs.cds"));
    TblHits->SetFileName(CurrentGame.CombsFolder + QStringLiteral("HitsCombs.cds"));
}

// Can be called repeatedly: an open table returns at once, and a missing file is first created
// without rows. After a failure the table is closed again, so the next call makes a full new
// attempt rather than finding a half-opened table active.
bool TDataModule2::ActivateParams()
{
    if (TblParams->Active())
        return true;
    if (TblParams->FileName().isEmpty())
        TblParams->SetFileName(GameParamsFile());
    try {
        if (!DataFileExists(TblParams->FileName()))
            createEmptyGameParams(*TblParams, TblParams->FileName());
        // The index name is emptied before opening and the game name index is ensured only
        // afterwards, on the open table.
        TblParams->SetIndexName(QString());
        TblParams->Open();
        EnsureGameNameIndex(*TblParams);
        return true;
    } catch (const TableError& e) {
        DebugLog(QStringLiteral("ERROR: ActivateParams[") + TblParams->FileName() + QStringLiteral("]") + e.message());
        closeQuietly(TblParams);
        return false;
    }
}

void TDataModule2::writeGameParamsText()
{
    if (mergingParams_)
        return;
    WriteGameParamsText(*TblParams, GameParamsTextFile());
}

// Merges a games list text into the games table and then deletes that text. A missing file gives a
// default result. When the games table cannot be opened, the result reports only that the file was
// found, and the file is kept.
GameParamsMergeResult TDataModule2::ImportGameParameters(const QString& file)
{
    GameParamsMergeResult result;
    const QString path = ResolveDataPath(file);
    if (!QFileInfo::exists(path))
        return result;
    // Without the games table the list could not be merged: it stays for the next time.
    if (!ActivateParams()) {
        result.fileFound = true;
        return result;
    }
    // Posts made by the merge would otherwise trigger writeGameParamsText, which could overwrite
    // the very text being merged.
    mergingParams_ = true;
    result = MergeGameParamsText(*TblParams, path, CurrentGame.DrawBaseFolder);
    mergingParams_ = false;
    // The paths are compared before the removal below, because Qt returns an empty canonical path
    // for a file that does not exist. Canonical paths also recognise one file reached by two
    // spellings.
    const bool isOwnText = QFileInfo(path).canonicalFilePath() ==
                           QFileInfo(ResolveDataPath(GameParamsTextFile())).canonicalFilePath();
    closeQuietly(TblParams);
    QFile::remove(path);
    // After a foreign list brought in games or layouts, the program's own text is written anew to
    // match the table. When the merged text was the program's own, it stays deleted.
    if (!isOwnText && result.added + result.layoutsTaken > 0 && ActivateParams()) {
        writeGameParamsText();
        closeQuietly(TblParams);
    }
    return result;
}

GameParamsMergeResult TDataModule2::ImportPendingGameParams()
{
    const GameParamsMergeResult result = ImportGameParameters(GameParamsTextFile());
    if (starterInstalled_) {
        // Cleared before the loop, so the draw files are created for one installation of the
        // starter list and not on later imports.
        starterInstalled_ = false;
        // The shipped games are ready to open: each gets its empty draw file.
        for (const QString& entry : result.newGames) {
            const QString name = CapitaliseWords(ValueOfNameInCommaText(QStringLiteral("GAMENAME"), entry).toString().toLower());
            const int drawn = ValueOfNameInCommaText(QStringLiteral("NUMS_DRAWN"), entry).toInt();
            const int bonus = ValueOfNameInCommaText(QStringLiteral("BONUS"), entry).toInt();
            const QString card = ValueOfNameInCommaText(QStringLiteral("BONUSCARD"), entry).toString();
            if (!CreateDrawFile(name, drawn, card.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0, bonus))
                DebugLog(QStringLiteral("ERROR: CreateDrawFile[") + name + QStringLiteral("]"));
        }
    }
    return result;
}

// ---------------------------------------------------------------- draws table

void TDataModule2::gameTableOpened()
{
    // Sets column widths after each opening. The date column gets at least 11; a longer format
    // gets one more than its length, so 16 characters give 17. Columns after DRAW, the bonus
    // fields, get 4. A table without a DRAW field keeps its other widths.
    Table& t = *TblGame;
    if (t.FieldCount() == 0)
        return;
    const int dateWidth = CurrentGame.DateFormat.size() > 11 ? CurrentGame.DateFormat.size() + 1 : 11;
    t.Fields(0).SetDisplayWidth(dateWidth);
    const int draw = t.FieldIndex(QStringLiteral("DRAW"));
    if (draw < 0)
        return;
    for (int i = draw + 1; i < t.FieldCount(); ++i)
        t.Fields(i).SetDisplayWidth(4);
    // One number a draw: the column still needs room for its title.
    if (t.FieldCount() == 2 && t.Fields(draw).Size() <= 2)
        t.Fields(draw).SetDisplayWidth(std::max(2, 6));
}

// ---------------------------------------------------------------- combination tables

QString TDataModule2::combFile(const Table& table) const
{
    // Takes only the base name from the table and the folder from the current game, so the result
    // follows a change of CombsFolder even while the table still carries an older path.
    return CurrentGame.CombsFolder + FileBaseName(table.FileName()) + QStringLiteral(".cds");
}

void TDataModule2::combTableOpened(Table* table)
{
    // A newly opened file can hold different rows, so the remembered highest ROW no longer counts.
    // The ROW index is optional: a failure to build it is swallowed and the table stays open
    // without it. TblAbbr gets no such index.
    invalidateRowCache(table);
    if (table == TblAbbr)
        return;
    try {
        EnsureFieldIndex(*table, QStringLiteral("ROW"));
    } catch (const std::exception&) {
    }
}

TDataModule2::RowCache* TDataModule2::cacheOf(Table* table)
{
    for (RowCache& c : rowCache_)
        if (c.table == table)
            return &c;
    return nullptr;
}

void TDataModule2::invalidateRowCache(Table* table)
{
    if (RowCache* c = cacheOf(table))
        c->valid = false;
}

// Scans the ROW values once and then answers from the cache until a signal drops it, which spares
// a full scan for each appended row. Null values are skipped, and an empty table gives 0, so its
// first appended row gets number 1. A table outside the four cached ones is scanned on every call.
int TDataModule2::highestRow(Table& table)
{
    RowCache* c = cacheOf(&table);
    if (c && c->valid)
        return c->highest;
    int highest = 0;
    const int field = table.FieldIndex(QStringLiteral("ROW"));
    if (field >= 0) {
        const int n = table.RecordCount();
        for (int r = 0; r < n; ++r)
            if (!table.IsNullAt(r, field))
                highest = std::max(highest, table.ValueAt(r, field).toInt());
    }
    if (c) {
        c->highest = highest;
        c->valid = true;
    }
    return highest;
}

// Makes the table usable for the current pick size. An existing file is kept when its COMBS width
// fits; otherwise the table is rebuilt without rows, so calling this after the pick size changed
// discards the old combinations. A Selection of 0 deletes the file, and without a positive
// Selection there is no width to build from and the result is false.
bool TDataModule2::PrepareCombTable(Table& table)
{
    const QString path = combFile(table);
    const int selection = CurrentGame.Selection;
    if (selection == 0)
        RestoreTbl(table);
    bool creating = false;
    try {
        if (DataFileExists(path)) {
            if (!table.Active())
                table.Open();
            const Field* combs = table.FindField(QStringLiteral("COMBS"));
            // The width is two characters a number plus one separator between numbers: 6 numbers
            // need 17, and 3 * 6 == 17 + 1 holds. A file made for 5 numbers has width 14, and 18
            // is not 15, so it is rebuilt.
            if (combs && 3 * selection == combs->Size() + 1)
                return true;
        }
        if (selection <= 0)
            return false;
        creating = true;
        QDir().mkpath(CurrentGame.CombsFolder);
        table.Close();
        if (table.FileName().compare(path, Qt::CaseInsensitive) != 0)
            table.SetFileName(path);
        table.ClearFieldDefs();
        table.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 3 * selection - 1);
        table.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
        table.AddFieldDef(QStringLiteral("HIT"), FieldType::String, 4);
        table.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
        table.CreateDataSet();
        // The file has to exist before the next call, because SetCombColumnsVisible returns
        // without doing anything when the table's file is not found.
        table.SaveToFile(table.FileName());
        SetCombColumnsVisible(table, false);
        if (!table.Active())
            table.Open();
        invalidateRowCache(&table);
        return true;
    } catch (const std::exception& e) {
        // The letter tells the two stages apart in the log: T for opening or checking the present
        // file, F for building a new one.
        DebugLog((creating ? QStringLiteral("ERROR: F [") : QStringLiteral("ERROR: T [")) + path + QStringLiteral("] ") +
                 QString::fromStdString(e.what()));
        return false;
    }
}

// Walks the pool in a circle and stays on each number for PBAlter rows. With a pool of 3 numbers
// and an alternation of 2, rows 0 and 1 take the first number, 2 and 3 the second, 4 and 5 the
// third, and row 6 the first again. An empty pool gives an empty text, and the row is then stored
// without a bonus.
QString TDataModule2::powerballForRow(int rowsBefore)
{
    const TSmallIntArray& pool = CurrentGame.PBPool;
    if (pool.IsEmpty())
        return {};
    // A stored PBAlter of 0 or less would divide by nothing: it acts as 1.
    const int alter = std::max(1, CurrentGame.PBAlter);
    const int n = alter != 1 ? rowsBefore / alter : rowsBefore;
    return NumberText(pool[n % pool.Count()]);
}

QString TDataModule2::NextPowerballForRow(Table& table)
{
    if (!table.Active())
        return {};
    // The count of rows present is the zero-based position of the row to come, so this has to be
    // asked before the new row is added.
    return powerballForRow(table.RecordCount());
}

void TDataModule2::addToSlipBuffer(const QString& bonus)
{
    if (!CurrentGame.BonusIsPB || !SlipBonusNumbers)
        return;
    if (TSmallIntArray* slip = SlipBonusNumbers()) {
        const TSmallIntArray b = ParseNumberList(bonus);
        // A bonus text without a number still adds an entry, 0, so the slip buffer keeps one entry
        // for each stored Powerball row.
        slip->Add(b.IsEmpty() ? 0 : b[0]);
    }
}

// Stores one combination and returns whether it was stored. The bonus text is ignored unless the
// bonus is a Powerball; an empty one is then replaced by the pool's number for this position.
// Bonus and row number are both determined before Append, while the table holds only the earlier
// rows. On failure the pending row is cancelled, so the table does not stay in insert state.
bool TDataModule2::AppendCombination(Table& table, const QString& numbersText, const QString& bonusText)
{
    if (!PrepareCombTable(table))
        return false;
    try {
        if (!table.Active())
            table.Open();
        QString bonus = CurrentGame.BonusIsPB ? bonusText : QString();
        if (CurrentGame.BonusIsPB && bonus.isEmpty())
            bonus = NextPowerballForRow(table);
        // One more than the highest ROW: after deletions the row count would repeat a number in use.
        const int row = highestRow(table) + 1;
        table.Append();
        table.FieldByName(QStringLiteral("COMBS"))
            .SetAsString(CurrentGame.IsP34Type ? ColumnNumbersTextToDigits(numbersText) : numbersText);
        table.FieldByName(QStringLiteral("ROW")).SetAsInteger(row);
        if (!bonus.isEmpty())
            table.FieldByName(QStringLiteral("B")).SetAsString(bonus);
        appending_ = true;
        table.Post();
        appending_ = false;
        // Post did not drop the cache, as appending_ was set, so the new highest number is entered
        // here and the next append needs no scan.
        if (RowCache* c = cacheOf(&table)) {
            c->highest = row;
            c->valid = true;
        }
        // Only a stored row reaches the slip buffer.
        addToSlipBuffer(bonus);
        return true;
    } catch (const std::exception& e) {
        appending_ = false;
        DebugLog(QStringLiteral("ERROR: AppendCombination [") + table.FileName() + QStringLiteral("] ") +
                 QString::fromStdString(e.what()));
        cancelQuietly(table);
        return false;
    }
}

// Common body of the batch appends: setCombs writes the COMBS text of row i, and plainTexts, when
// given, allows the faster bulk path. Returns the count of rows added, or 0 when there was nothing
// to add, the table could not be prepared or an exception was caught. bonusTexts may be shorter
// than count; rows beyond its end take their bonus from the pool.
template <class SetCombs>
int TDataModule2::appendCombinationRows(Table& table, qsizetype count, const SetCombs& setCombs,
                                        const QStringList& bonusTexts,
                                        const std::function<QByteArrayView(qsizetype)>* plainTexts)
{
    if (count <= 0 || !PrepareCombTable(table))
        return 0;
    const bool powerball = CurrentGame.BonusIsPB;
    QStringList bonuses;
    try {
        if (!table.Active())
            table.Open();
        const int combs = table.FieldIndex(QStringLiteral("COMBS"));
        const int rowField = table.FieldIndex(QStringLiteral("ROW"));
        const int bField = table.FieldIndex(QStringLiteral("B"));
        // Both values are fixed before the batch adds anything, and each row is placed relative to
        // them. With 4 rows present, row i = 2 of the batch asks the pool for position 6, the same
        // answer as appending one at a time.
        const int before = table.RecordCount();
        const int first = highestRow(table) + 1;
        TableBatch batch(table);
        // The bulk path fills only the text and the row number, so a Powerball game, which also
        // needs B, goes row by row.
        if (plainTexts && !powerball) {
            // Rows of a text and a number alone go in at once.
            batch.AddNumberedTexts(count, combs, *plainTexts, rowField, first);
        } else {
            for (qsizetype i = 0; i < count; ++i) {
                QString bonus;
                if (powerball) {
                    bonus = i < bonusTexts.size() ? bonusTexts[i] : QString();
                    if (bonus.isEmpty())
                        bonus = powerballForRow(before + int(i));
                    bonuses << bonus;
                }
                batch.AddRow();
                setCombs(batch, combs, i);
                batch.SetInteger(rowField, first + i);
                if (!bonus.isEmpty())
                    batch.SetText(bField, bonus);
            }
        }
        batch.Commit();
        if (RowCache* c = cacheOf(&table)) {
            // With first 8 and 5 rows added, the highest ROW is 12. It is set after Commit, so a
            // cache drop caused by the commit cannot undo it.
            c->highest = first + int(count) - 1;
            c->valid = true;
        }
    } catch (const std::exception& e) {
        DebugLog(QStringLiteral("ERROR: AppendCombination [") + table.FileName() + QStringLiteral("] ") +
                 QString::fromStdString(e.what()));
        return 0;
    }
    // The bonuses are held back until the commit succeeded; the failure path returns earlier and
    // leaves the slip buffer as it was.
    for (const QString& b : bonuses)
        addToSlipBuffer(b);
    return int(count);
}

int TDataModule2::AppendCombinations(Table& table, const QStringList& numbersTexts, const QStringList& bonusTexts)
{
    const bool digits = CurrentGame.IsP34Type;
    return appendCombinationRows(
        table, numbersTexts.size(),
        [&](TableBatch& batch, int field, qsizetype i) {
            batch.SetText(field, digits ? ColumnNumbersTextToDigits(numbersTexts[i]) : numbersTexts[i]);
        },
        bonusTexts);
}

int TDataModule2::AppendCombinationTexts(Table& table, qsizetype count,
                                         const std::function<QByteArrayView(qsizetype)>& textOf)
{
    const bool digits = CurrentGame.IsP34Type;
    // In digit games each text must first be converted, so no plain texts are handed on and the
    // rows take the per-row path. Otherwise the UTF-8 bytes go in without a detour through
    // QString.
    return appendCombinationRows(
        table, count,
        [&](TableBatch& batch, int field, qsizetype i) {
            if (digits)
                batch.SetText(field, ColumnNumbersTextToDigits(QString::fromUtf8(textOf(i))));
            else
                batch.SetUtf8(field, textOf(i));
        },
        {}, digits ? nullptr : &textOf);
}

// Removes the rows and keeps the table's structure. Preparing comes first, so a table of the wrong
// width is rebuilt empty. Display controls are switched back on at the end even when preparing
// failed, so a caller that disabled them does not leave the grid frozen.
void TDataModule2::EmptyCombTable(Table& table)
{
    if (PrepareCombTable(table) && !table.FileName().isEmpty()) {
        try {
            if (!table.Active())
                table.Open();
            try {
                table.EmptyDataSet();
            } catch (const TableError&) {
                table.First();
                // Fallback when the table cannot be emptied at once. The starting count limits the
                // loop: each pass deletes a row or steps past one that refuses, so undeletable
                // rows cannot keep it running.
                int left = table.RecordCount();
                while (left-- > 0 && !table.IsEmpty()) {
                    try {
                        table.Delete();
                    } catch (const TableError&) {
                        table.Next();
                    }
                }
            }
            SetCombColumnsVisible(table, false);
        } catch (const TableError&) {
        }
        invalidateRowCache(&table);
    }
    if (table.ControlsDisabled())
        table.EnableControls();
}

// Deletes the combination file on disk; the open table and its rows are not touched. A missing
// file is no error, and a failed removal is only logged.
void TDataModule2::RestoreTbl(Table& table)
{
    const QString file = ResolveDataPath(combFile(table));
    if (!QFileInfo::exists(file))
        return;
    QFile f(file);
    if (!f.remove())
        DebugLog(QStringLiteral("ERROR: RestoreTbl(") + file + QStringLiteral(") - ") + f.errorString());
}

// Opens the table when it is closed, so the call can trigger the afterOpen handling. Fields that
// are absent are passed over, and table errors are swallowed, since only the display depends on
// this.
void TDataModule2::SetCombColumnsVisible(Table& table, bool showHit)
{
    if (!DataFileExists(table.FileName()))
        return;
    try {
        if (!table.Active())
            table.Open();
        if (Field* f = table.FindField(QStringLiteral("HIT")))
            f->SetVisible(showHit);
        if (Field* f = table.FindField(QStringLiteral("B")))
            f->SetVisible(CurrentGame.BonusIsPB);
        if (Field* f = table.FindField(QStringLiteral("ROW")))
            f->SetVisible(LineNumbersVisible);
    } catch (const TableError&) {
    }
}

void TDataModule2::ShowTableField(Table& table, const QString& fieldName, bool visible)
{
    if (!DataFileExists(table.FileName()))
        return;
    try {
        if (!table.Active())
            table.Open();
        if (Field* f = table.FindField(fieldName))
            f->SetVisible(visible);
    } catch (const TableError&) {
    }
}

void TDataModule2::DiscardCombTable(Table& table)
{
    // Closing comes first, so the file is no longer in use by the table when it is deleted.
    closeUnwritten(&table);
    RestoreTbl(table);
}

void TDataModule2::CloseAllDBStuff()
{
    for (Table* t : {TblGame, TblParams, TblReport})
        closeQuietly(t);
    for (Table* t : {TblComb, TblAbbr, TblMul, TblHits})
        closeUnwritten(t);
}

void TDataModule2::DataModule2Destroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    for (Table* t : {TblGame, TblParams})
        closeQuietly(t);
    for (Table* t : {TblComb, TblAbbr, TblMul, TblHits})
        closeUnwritten(t);
    // Only this copy's own numbered folder and its four combination files go; the first copy's folder stays.
    const int copy = slot_ ? slot_->slot() : -1;
    if (created_ && copy > 0) {
        const QString folder = ResolveDataPath(AppFolder() + QStringLiteral("Combs%1/").arg(copy));
        if (QFileInfo(folder).isDir()) {
            static const QStringList ownFiles = {QStringLiteral("compcombs.cds"), QStringLiteral("abbrcombs.cds"),
                                                 QStringLiteral("mulcombs.cds"), QStringLiteral("hitscombs.cds")};
            // Only the four known names are deleted, compared in lower case because the files are
            // created with capitals. rmdir removes an empty folder only, so a folder that holds
            // anything else stays.
            QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QFileInfo fi(it.next());
                if (ownFiles.contains(fi.fileName().toLower()))
                    QFile::remove(fi.filePath());
            }
            QDir().rmdir(folder);
        }
    }
    // Given up last: while the slot is held, its number still belongs to this copy, and the folder
    // being cleared with it.
    slot_.reset();
}

// ---------------------------------------------------------------- grid reports

namespace {
// A cell keeps the grid's own horizontal alignment on paper: counts and numbers line up on the right.
QString cellStart(const QVariant& alignment)
{
    if (!alignment.isValid())
        return QStringLiteral("<td>");
    // The alignment value can carry vertical flags as well, so it is reduced to its horizontal
    // part before the tests. Left or unspecified alignment needs no attribute.
    const Qt::Alignment a = Qt::Alignment(alignment.toInt()) & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        return QStringLiteral("<td align=\"right\">");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("<td align=\"center\">");
    return QStringLiteral("<td>");
}
}   // namespace

// Builds the page as one string from the model's display texts. Caption, lines, headings and cells
// are escaped, so characters such as < or & print as text instead of breaking the markup. An empty
// caption or list of lines leaves out its paragraph.
QString TDataModule2::GridReportHtml(const QAbstractItemModel& grid, const QStringList& lines, const QString& caption,
                                     bool gridLines)
{
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>Dravik Ternis</h2>");
    if (!caption.isEmpty())
        html += QStringLiteral("<p><b>") + caption.toHtmlEscaped() + QStringLiteral("</b></p>");
    if (!lines.isEmpty()) {
        html += QStringLiteral("<p>");
        for (int i = 0; i < lines.size(); ++i)
            html += (i ? QStringLiteral("<br/>") : QString()) + lines[i].toHtmlEscaped();
        html += QStringLiteral("</p>");
    }
    html += gridLines ? QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">")
                      : QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\">");
    const int cols = grid.columnCount();
    html += QStringLiteral("<tr>");
    for (int c = 0; c < cols; ++c)
        html += QStringLiteral("<th>") + grid.headerData(c, Qt::Horizontal).toString().toHtmlEscaped() +
                QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (int r = 0; r < grid.rowCount(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < cols; ++c) {
            const QModelIndex at = grid.index(r, c);
            html += cellStart(grid.data(at, Qt::TextAlignmentRole)) + grid.data(at).toString().toHtmlEscaped() +
                    QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}
