/*
 * Passes each table request on to the data module, adding only the file switch and the loop over
 * the combination tables.
 */
#include "mainwindow/DataModuleTables.h"

#include "data/DataModule.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"

// Null when the module cannot activate the games table, so callers must check.
Table* DataModuleTables::GamesTable() { return module_.ActivateParams() ? module_.TblParams : nullptr; }

void DataModuleTables::CloseGamesTable() { module_.TblParams->Close(); }

Table* DataModuleTables::DrawsTable() { return module_.TblGame; }

void DataModuleTables::OpenDrawFile(const QString& file)
{
    Table& draws = *module_.TblGame;
    // A different file needs the table closed first; the same file skips both steps.
    if (draws.FileName() != file) {
        draws.Close();
        draws.SetFileName(file);
    }
    OpenDrawDataset(draws);
}

void DataModuleTables::RestoreCombinationTables()
{
    for (Table* t : {module_.TblComb, module_.TblAbbr, module_.TblHits, module_.TblMul})
        module_.DiscardCombTable(*t);
}

void DataModuleTables::PrepareCombTable() { module_.PrepareCombTable(*module_.TblComb); }

void DataModuleTables::ImportPendingGameParams() { module_.ImportPendingGameParams(); }

void DataModuleTables::CloseAll() { module_.CloseAllDBStuff(); }
