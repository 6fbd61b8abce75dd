#pragma once
// Draws tables of test games and their rows as text, for the import, clipboard and update tests.
#include "common/DateTime.h"
#include "common/GameShape.h"
#include "data/DrawFiles.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>

namespace drawtest {

// A 6-of-49 lotto with one bonus number drawn from the same numbers.
inline GameShape lotto649()
{
    GameShape s;
    s.GameName = QStringLiteral("Lotto 649");
    s.Selection = 6;
    s.MaxNumber = 49;
    s.MinValue = 1;
    s.NumsDrawn = 6;
    s.Bonus = 1;
    s.BonusFieldName = QStringLiteral("B");
    return s;
}

// A 5-of-69 lotto with a Powerball-style bonus from 1 to 26.
inline GameShape powerball()
{
    GameShape s = lotto649();
    s.GameName = QStringLiteral("Powerball");
    s.Selection = 5;
    s.MaxNumber = 69;
    s.NumsDrawn = 5;
    s.BonusIsPB = true;
    s.PBMinVal = 1;
    s.PBMaxVal = 26;
    return s;
}

inline GameShape pick3()
{
    GameShape s;
    s.GameName = QStringLiteral("Pick 3");
    s.Selection = 3;
    s.MaxNumber = 30;
    s.MinValue = 1;
    s.NumsDrawn = 3;
    s.IsP34Type = true;
    s.NumberFormat = QStringLiteral("%.1d");
    return s;
}

// The draws table as the draw file has it: DATE, DRAW, then B or B1..Bk; unique index DDATE on DATE.
inline std::unique_ptr<Table> drawsTable(const GameShape& s)
{
    auto t = std::make_unique<Table>();
    DefineDrawFields(*t, s.NumsDrawn, s.BonusCard, s.Bonus);
    t->CreateDataSet();
    t->SetIndexName(QStringLiteral("DDATE"));
    return t;
}

inline DateTime date(int y, int m, int d, int minute = 0) { return DateTime::encode(y, m, d).addMinutes(minute); }

// Adds draws given as "yyyy-mm-dd[ hh:nn]|numbers|bonus|bonus...".
inline void addDraws(Table& t, const QStringList& rows)
{
    TableBatch batch(t);
    for (const QString& r : rows) {
        const QStringList f = r.split(QLatin1Char('|'));
        batch.AddRow();
        const QStringList dt = f[0].split(QLatin1Char(' '));
        const QStringList ymd = dt[0].split(QLatin1Char('-'));
        int minute = 0;
        if (dt.size() > 1)
            minute = dt[1].section(QLatin1Char(':'), 0, 0).toInt() * 60 + dt[1].section(QLatin1Char(':'), 1, 1).toInt();
        batch.SetDateTime(0, date(ymd[0].toInt(), ymd[1].toInt(), ymd[2].toInt(), minute));
        for (int i = 1; i < f.size() && i < t.FieldCount(); ++i)
            if (!f[i].isEmpty())
                batch.SetText(i, f[i]);
    }
    batch.Commit();
}

// Every row of the view as "yyyy-mm-dd hh:nn|DRAW|B...", in view order.
inline QStringList rowsOf(Table& t)
{
    QStringList out;
    for (int r = 0; r < t.RecordCount(); ++r) {
        QString line = FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), t.ValueAt(r, 0).value<DateTime>());
        for (int f = 1; f < t.FieldCount(); ++f)
            line += QLatin1Char('|') + t.ValueAt(r, f).toString();
        out << line;
    }
    return out;
}

// The rows of a game's draw file as stored on disk.
inline QStringList storedDraws(const QString& game)
{
    Table t;
    t.LoadFromFile(DrawFilePath(game));
    t.SetIndexName(QStringLiteral("DDATE"));
    return rowsOf(t);
}

// Files a download may have left in the program folder (the games table's own text export is no download).
inline QStringList downloadLeftovers(const QString& folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("*.tmp"), QStringLiteral("*.txt")}, QDir::Files);
    files.removeAll(QStringLiteral("GameParams.db.txt"));
    return files;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

}   // namespace drawtest
