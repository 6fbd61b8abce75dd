/*
 * Lets code written against GameTables work on the tables of a data module.
 */
#pragma once
#include "mainwindow/GameTables.h"

class TDataModule2;

// The program's tables: those of the data module.
class DataModuleTables final : public GameTables {
public:
    // Only a reference is kept, so the module must outlive this object.
    explicit DataModuleTables(TDataModule2& module)
        : module_(module)
    {
    }

    Table* GamesTable() override;
    void CloseGamesTable() override;
    Table* DrawsTable() override;
    void OpenDrawFile(const QString& file) override;
    void RestoreCombinationTables() override;
    void PrepareCombTable() override;
    void ImportPendingGameParams() override;
    void CloseAll() override;

private:
    TDataModule2& module_;
};
