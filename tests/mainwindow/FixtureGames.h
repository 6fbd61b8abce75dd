/*
 * Writes real table files for tests and serves them back through the GameTables interface.
 * WriteGamesTable() stores one row per GameDef, and WriteDrawFile() makes a draw file whose
 * contents follow from its arguments. FixtureTables installs itself as the current GameTables
 * while it lives, opens those files and counts the calls it does not carry out. The files must be
 * written before GamesTable() or OpenDrawFile() is called, because the tables are opened at that
 * point.
 */
#pragma once
// Games tables and draw files written with the table class, and the tables the main window opens them through.
#include "common/GameRecord.h"
#include "common/platform/AppFolder.h"
#include "data/table/Table.h"
#include "mainwindow/GameTables.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QVariant>

namespace fixture {

// Tests fill this with designated initialisers, which C++ requires in declaration order, so moving
// a field can break their builds. The defaults alone describe a complete 6 of 49 game without
// bonus numbers.
struct GameDef {
    QString name;            // stored upper-cased, as the games table keeps it
    int maxNumber = 49;
    int selection = 6;
    int numsDrawn = 6;
    int minValue = 1;
    int bonus = 0;
    int panels = 10;
    int ticketRows = 2;
    int panelRows = 10;
    int panelCols = 5;
    QString drawDays = QStringLiteral("36");
    bool isP34 = false;
    // The three QVariant fields separate "not stored" from a stored false or 0, so a test can
    // check both the default and the stored value.
    QVariant bonusIsPB{};    // null: empty in the table
    QVariant unsorted{};
    QVariant drawsPerDay{};
    QString linkedGames{};
    int pbMaxValue = 0;      // 0: empty in the table
};

inline void WriteGamesTable(const QString& file, const QList<GameDef>& games)
{
    Table t;
    // The size is passed for string fields; the other types leave it at 0.
    auto add = [&t](const char* name, FieldType type, int size = 0) {
        t.AddFieldDef(QString::fromLatin1(name), type, size);
    };
    add("GAMENAME", FieldType::String, 40);
    add("MAXNUMBER", FieldType::Integer);
    add("SELECTION", FieldType::Integer);
    add("NUMS_DRAWN", FieldType::Integer);
    add("PANELS", FieldType::Integer);
    add("TICKETROWS", FieldType::Integer);
    add("PANELROW", FieldType::Integer);
    add("PANELCOL", FieldType::Integer);
    add("DRAWDATE", FieldType::String, 10);
    add("MINVALUE", FieldType::Integer);
    add("BONUS", FieldType::Integer);
    add("STARTCOL", FieldType::Integer);
    add("STARTROW", FieldType::Integer);
    add("NUMSGODOWN", FieldType::Boolean);
    add("PNLSGODOWN", FieldType::Boolean);
    add("ROTATE_NUM", FieldType::Boolean);
    add("BONUSCARD", FieldType::Boolean);
    add("BONUS_IS_PB", FieldType::Boolean);
    add("LINKEDGAMES", FieldType::String, 40);
    add("PBMINVAL", FieldType::Integer);
    add("PBMAXVAL", FieldType::Integer);
    add("UNSORTED", FieldType::Boolean);
    add("DRAWSPERDAY", FieldType::Integer);
    add("ISP34TYPE", FieldType::Boolean);
    // FixtureTables selects this index by name after opening the file, so the two names must stay
    // equal.
    t.AddIndex(QStringLiteral("GAMENAME"), QStringLiteral("GAMENAME"), ixPrimary);
    t.CreateDataSet();
    for (const GameDef& g : games) {
        t.Append();
        // The row holds "LOTTO 6" for a game defined as "Lotto 6", which lets a test show that a
        // lookup does not depend on the case typed.
        t.FieldByName(QStringLiteral("GAMENAME")).SetAsString(g.name.toUpper());
        t.FieldByName(QStringLiteral("MAXNUMBER")).SetAsInteger(g.maxNumber);
        t.FieldByName(QStringLiteral("SELECTION")).SetAsInteger(g.selection);
        t.FieldByName(QStringLiteral("NUMS_DRAWN")).SetAsInteger(g.numsDrawn);
        t.FieldByName(QStringLiteral("PANELS")).SetAsInteger(g.panels);
        t.FieldByName(QStringLiteral("TICKETROWS")).SetAsInteger(g.ticketRows);
        t.FieldByName(QStringLiteral("PANELROW")).SetAsInteger(g.panelRows);
        t.FieldByName(QStringLiteral("PANELCOL")).SetAsInteger(g.panelCols);
        t.FieldByName(QStringLiteral("DRAWDATE")).SetAsString(g.drawDays);
        t.FieldByName(QStringLiteral("MINVALUE")).SetAsInteger(g.minValue);
        t.FieldByName(QStringLiteral("BONUS")).SetAsInteger(g.bonus);
        t.FieldByName(QStringLiteral("STARTCOL")).SetAsInteger(1);
        t.FieldByName(QStringLiteral("STARTROW")).SetAsInteger(1);
        t.FieldByName(QStringLiteral("NUMSGODOWN")).SetAsBoolean(false);
        t.FieldByName(QStringLiteral("PNLSGODOWN")).SetAsBoolean(false);
        t.FieldByName(QStringLiteral("ROTATE_NUM")).SetAsBoolean(false);
        t.FieldByName(QStringLiteral("BONUSCARD")).SetAsBoolean(false);
        // Skipping the setter leaves the field empty. Storing toBool() of a null variant would
        // write false and lose that difference.
        if (!g.bonusIsPB.isNull())
            t.FieldByName(QStringLiteral("BONUS_IS_PB")).SetAsBoolean(g.bonusIsPB.toBool());
        t.FieldByName(QStringLiteral("LINKEDGAMES")).SetAsString(g.linkedGames);
        if (!g.unsorted.isNull())
            t.FieldByName(QStringLiteral("UNSORTED")).SetAsBoolean(g.unsorted.toBool());
        if (!g.drawsPerDay.isNull())
            t.FieldByName(QStringLiteral("DRAWSPERDAY")).SetAsInteger(g.drawsPerDay.toInt());
        t.FieldByName(QStringLiteral("ISP34TYPE")).SetAsBoolean(g.isP34);
        // The two limits are written together or not at all, with the lower one fixed at 1.
        if (g.pbMaxValue > 0) {
            t.FieldByName(QStringLiteral("PBMINVAL")).SetAsInteger(1);
            t.FieldByName(QStringLiteral("PBMAXVAL")).SetAsInteger(g.pbMaxValue);
        }
        t.Post();
    }
    t.SaveToFile(file);
}

// A draw file with `count` draws a week apart from 2020-01-04, numbers 1.. shifted by the draw index; a digit
// game's draws are single digits 0..9.
inline void WriteDrawFile(const QString& file, int numsDrawn, int bonus, int count, int maxNumber = 49,
                          bool digits = false)
{
    Table t;
    t.AddFieldDef(QStringLiteral("DATE"), FieldType::DateTime);
    // Room for two characters per number and the commas between them: 6 numbers need 3 * 6 - 1 =
    // 17.
    t.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 3 * numsDrawn - 1);
    // A single bonus number gets the field "B"; two or more get "B1", "B2" and so on. With no
    // bonus neither branch adds a field.
    if (bonus == 1)
        t.AddFieldDef(QStringLiteral("B"), FieldType::String, 2);
    for (int i = 1; bonus > 1 && i <= bonus; ++i)
        t.AddFieldDef(QStringLiteral("B%1").arg(i), FieldType::String, 2);
    // The dates lie seven days apart, so the unique index accepts each row.
    t.AddIndex(QStringLiteral("DDATE"), QStringLiteral("DATE"), ixPrimary | ixUnique);
    t.CreateDataSet();
    for (int d = 0; d < count; ++d) {
        t.Append();
        t.FieldByName(QStringLiteral("DATE")).SetAsDateTime(DateTime::fromDate(QDate(2020, 1, 4).addDays(7 * d)));
        QStringList numbers;
        // The step of 7 spreads the numbers: draw 0 of a 6 of 49 game is 01,08,15,22,29,36 and
        // draw 1 is 02,09,16,23,30,37. As digits, draw 0 of three is 0,7,4; maxNumber plays no
        // part there.
        for (int k = 0; k < numsDrawn; ++k)
            numbers << (digits ? QString::number((d + k * 7) % 10)
                                       : QString::asprintf("%.2d", (d + k * 7) % maxNumber + 1));
        t.FieldByName(QStringLiteral("DRAW")).SetAsString(numbers.join(QLatin1Char(',')));
        if (bonus == 1)
            t.FieldByName(QStringLiteral("B")).SetAsString(QString::asprintf("%.2d", d % maxNumber + 1));
        t.Post();
    }
    // The draw folder may not exist yet in a fresh home, so it is made before saving.
    QDir().mkpath(QFileInfo(file).absolutePath());
    t.SaveToFile(file);
}

// The games table in the program folder and the draw files in DrawBase/, opened as the data module does.
class FixtureTables final : public GameTables {
public:
    // The replaced tables are kept and put back by the destructor, so nested instances must be
    // destroyed in reverse order of creation.
    FixtureTables() { previous_ = SetGameTables(this); }
    ~FixtureTables() override { SetGameTables(previous_); }

    // Opens on first use and again after a close, so a test that rewrites the file must close the
    // table to have the new rows read.
    Table* GamesTable() override
    {
        if (!games_.Active()) {
            games_.SetFileName(AppFolder() + QStringLiteral("GameParams.cds"));
            games_.Open();
            games_.SetIndexName(QStringLiteral("GAMENAME"));
        }
        return &games_;
    }
    void CloseGamesTable() override { games_.Close(); }
    Table* DrawsTable() override { return &draws_; }
    void OpenDrawFile(const QString& file) override
    {
        // Tested before the early return below, so the error is thrown even when the requested
        // file is already open, and the open table is left as it was.
        if (failDrawOpen)
            throw TableError(QStringLiteral("the draw file cannot be read"));
        // Asking again for the open file keeps the table untouched; a rewritten file is read again
        // only after a close.
        if (draws_.Active() && draws_.FileName() == file)
            return;
        draws_.Close();
        draws_.SetFileName(file);
        draws_.Open();
        draws_.SetIndexName(QStringLiteral("DDATE"));
    }
    // These three do no work; a test reads the counters to see that they were called.
    void RestoreCombinationTables() override { ++restores; }
    void PrepareCombTable() override { ++prepares; }
    void ImportPendingGameParams() override { ++imports; }
    void CloseAll() override
    {
        draws_.Close();
        games_.Close();
        ++closeAlls;
    }

    // Set by a test to make OpenDrawFile() throw; the counters below start at 0 for each instance.
    bool failDrawOpen = false;
    int restores = 0;
    int prepares = 0;
    int imports = 0;
    int closeAlls = 0;

private:
    Table games_;
    Table draws_;
    GameTables* previous_ = nullptr;
};

// Must name the same file as GamesTable() opens.
inline QString GamesFile() { return AppFolder() + QStringLiteral("GameParams.cds"); }
// The game name goes into the path with its case unchanged, unlike the upper-cased name in the
// games table.
inline QString DrawFile(const QString& game) { return AppFolder() + QStringLiteral("DrawBase/") + game + ".cds"; }

}   // namespace fixture
