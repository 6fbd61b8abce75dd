#pragma once
#include "data/GamesTable.h"

#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAbstractItemModel;
class RunningCopySlot;
class Table;
class TSmallIntArray;

// The program's shared tables, created once after the main window and living until the program ends: the
// open game's draws, the games table, the hit report and the four combination tables, with their files.
// Main thread only; worker threads reach AppendCombination through blocking queued calls.
class TDataModule2 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule2(QObject* parent = nullptr);
    ~TDataModule2() override;   // DataModule2Destroy

    Table* const TblGame;     // draws of the open game: DrawBaseFolder + name + ".cds"
    Table* const TblParams;   // games table: program folder + "GameParams.cds"
    Table* const TblReport;   // hit report of the Hits Reports tab (file chosen there)
    Table* const TblComb;     // CombsFolder + "CompCombs.cds"
    Table* const TblAbbr;     // CombsFolder + "AbbrCombs.cds"
    Table* const TblMul;      // CombsFolder + "MulCombs.cds"
    Table* const TblHits;     // CombsFolder + "HitsCombs.cds"

    // Creates the draws folder, takes this copy's combination folder (slot n of the running copies uses
    // "Combs" + n, slot 0 "Combs"), sets the files and opens the games table; a missing games table is created
    // empty and the starter games are put in place for the start-up merge. Errors beep and show "Unable to
    // connect to the database of draws!"; false then.
    bool DataModule2Create();
    // The running-copy slot held by this copy (-1 before DataModule2Create or when none could be taken).
    int CopySlot() const;

    // Opens the games table when closed (creating it empty when its file is missing) on its GAMENAME index;
    // false (and logged with "ERROR: ActivateParams[") when it cannot be opened.
    bool ActivateParams();

    // Makes sure the table's file CombsFolder + base name + ".cds" exists with a COMBS field as wide as the open
    // game needs; without an open game the file is deleted first. True when the table is usable.
    bool PrepareCombTable(Table& table);
    // Appends one combination (digits in digit games) with ROW one more than the highest ROW present, and the
    // Powerball-style bonus of the row (given, else the next of the pool). False when nothing was stored.
    bool AppendCombination(Table& table, const QString& numbersText, const QString& bonusText);
    // Many combinations in one step (the generators hand their rows over in batches): each row as
    // AppendCombination stores it; `bonusTexts` may be empty or hold one bonus per row. All rows are stored or
    // none; returns how many were stored.
    int AppendCombinations(Table& table, const QStringList& numbersTexts, const QStringList& bonusTexts = {});
    // The same for rows whose numbers texts lie elsewhere as UTF-8 (a generator's batch, read where it is):
    // `textOf(i)` for i = 0 .. count - 1, each row's bonus from the pool.
    int AppendCombinationTexts(Table& table, qsizetype count, const std::function<QByteArrayView(qsizetype)>& textOf);
    // The bonus of the next row: the pool entry at (record count div PBAlter) mod pool size; empty when the
    // table is closed or the pool empty.
    QString NextPowerballForRow(Table& table);
    void EmptyCombTable(Table& table);
    // Deletes the table's file in the combination folder.
    void RestoreTbl(Table& table);
    // Closes a combination table without writing its rows and deletes its file (the open game closing).
    void DiscardCombTable(Table& table);
    void SetCombColumnsVisible(Table& table, bool showHit);
    void ShowTableField(Table& table, const QString& fieldName, bool visible);

    // Closes every table; the combination tables without writing their working rows, which no later start
    // reads (opening a game deletes their files).
    void CloseAllDBStuff();
    // Closes the tables (the combination tables as CloseAllDBStuff does) and, for a numbered combination folder,
    // deletes its four combination files and the folder. Runs once (also from the destructor).
    void DataModule2Destroy();

    // Merges a pending "GameParams.db.txt" of the program folder into the games table and deletes it; after the
    // starter games were put in place, also creates the draw files of the games that have none.
    GameParamsMergeResult ImportPendingGameParams();
    // Merges a games list file into the games table and deletes the file (the draw update uses it too).
    GameParamsMergeResult ImportGameParameters(const QString& file);

    // The main window's line-number item (`mnLineNo`): ROW columns are shown while it is checked.
    bool LineNumbersVisible = false;
    // The slip buffer of bonus numbers of a print run (nullptr when none); set by the print-run code.
    std::function<TSmallIntArray*()> SlipBonusNumbers;
    // Where the running-copy lock files live and what they are called (tests point them elsewhere).
    QString LockFolder;
    QString LockName = QStringLiteral("Dravik");

    // The grid report's page as HTML: title "Dravik Ternis", the caption, the lines, then the grid's visible
    // columns and rows (with grid lines when asked).
    static QString GridReportHtml(const QAbstractItemModel& grid, const QStringList& lines, const QString& caption,
                                  bool gridLines);

signals:
    // The open game's draws changed or the cursor moved (the main window shows the draw number).
    void gameDataChanged();

private:
    QString combFile(const Table& table) const;
    void setCombFileNames();
    void gameTableOpened();
    void combTableOpened(Table* table);
    void writeGameParamsText();
    void invalidateRowCache(Table* table);
    int highestRow(Table& table);
    static QString powerballForRow(int rowsBefore);
    void addToSlipBuffer(const QString& bonus);
    // The batch append of both AppendCombinations: setCombs(batch, field, i) puts row i's numbers text; rows
    // without a bonus whose texts are `plainTexts` (when given) go in at once.
    template <class SetCombs>
    int appendCombinationRows(Table& table, qsizetype count, const SetCombs& setCombs, const QStringList& bonusTexts,
                              const std::function<QByteArrayView(qsizetype)>* plainTexts = nullptr);

    struct RowCache {
        Table* table = nullptr;
        bool valid = false;
        int highest = 0;
    };
    RowCache rowCache_[4];
    RowCache* cacheOf(Table* table);

    std::unique_ptr<RunningCopySlot> slot_;
    bool created_ = false;
    bool destroyed_ = false;
    bool starterInstalled_ = false;
    bool mergingParams_ = false;
    bool appending_ = false;
};

// The module of the program (set by the program at start; tests create their own).
extern TDataModule2* DataModule2;
