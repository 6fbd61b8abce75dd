// The conversion of an older edition's Paradox tables (MigrationRun::ConvertTableToCds, ParadoxTable). The first
// byte chooses the table: even, a draws table; odd, the games table, merged into the current one. The rest is the
// ".db" file. Beyond "no crash, no hang" (a header claiming tens of thousands of fields is refused at once): a
// conversion that fails leaves the converted file that was there byte for byte; one that succeeds leaves a file
// that reads back with every record of the table (merged into the games, at least the games that were there).
#include "FuzzSupport.h"

#include "ParadoxWriter.h"
#include "common/platform/AtomicFile.h"
#include "data/table/Table.h"
#include "migrate/Migration.h"
#include "migrate/ParadoxTable.h"

#include <QDir>
#include <cstdint>

namespace {

int noSync(int) { return 0; }

QString oldRoot() { return fuzz::folder() + "old/"; }
QString newRoot() { return fuzz::folder() + "new/"; }

// The current games table: two games.
QByteArray currentGames()
{
    static const QByteArray bytes = [] {
        Table t;
        t.AddFieldDef(QStringLiteral("GAMENAME"), FieldType::String, 40);
        t.AddFieldDef(QStringLiteral("MAXNUMBER"), FieldType::SmallInt);
        t.CreateDataSet();
        for (const char* name : {"LOTTO A", "KENO"}) {
            t.Append();
            t.Fields(0).SetAsString(QString::fromLatin1(name));
            t.Fields(1).SetAsInteger(49);
            t.Post();
        }
        const QString file = fuzz::folder() + "games.cds";
        t.SaveToFile(file);
        t.SetFileName(QString());
        return fuzz::readFile(file);
    }();
    return bytes;
}

void writeSeeds()
{
    const QString dir = fuzz::seedFolder();
    if (dir.isEmpty())
        return;
    std::vector<pxtest::Row> draws;
    for (int i = 0; i < 40; ++i)
        draws.push_back({QDate(2001, 1, 6).addDays(7 * i), QStringLiteral("01 12 23 34 41 49"), i % 10});
    const QString file = fuzz::folder() + "seed.db";
    if (pxtest::writeTable(file, pxtest::drawColumns(), 1, draws)) {
        fuzz::writeFile(dir + "draws", QByteArray(1, '\0') + fuzz::readFile(file));
        QByteArray fields = fuzz::readFile(file).left(562);
        fields[0x21] = char(0x40);   // 40,000 fields claimed
        fields[0x22] = char(0x9C);
        fuzz::writeFile(dir + "fields", QByteArray(1, '\0') + fields);
    }
    const std::vector<pxtest::Column> games = {{"GAMENAME", pxfAlpha, 40}, {"MAXNUMBER", pxfShort, 2},
                                               {"OLDONLY", pxfAlpha, 10}};
    if (pxtest::writeTable(file, games, 1, {{QStringLiteral("Lotto A"), 45, QStringLiteral("x")},
                                            {QStringLiteral("Lotto B"), 49, pxtest::Null{}}}))
        fuzz::writeFile(dir + "games", QByteArray(1, '\1') + fuzz::readFile(file));
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    atomicfile::SetSyncCall(&noSync);
    QDir().mkpath(oldRoot());
    QDir().mkpath(newRoot());
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 256 * 1024)
        return 0;
    const bool games = data[0] % 2;
    const QString name = games ? QStringLiteral("GameParams") : QStringLiteral("Lotto");
    const QString source = oldRoot() + name + ".db", target = newRoot() + name + ".cds";
    fuzz::writeFile(source, QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    const QByteArray before = games ? currentGames() : QByteArray("the draws converted before");
    fuzz::writeFile(target, before);

    MigrationRun run(oldRoot(), newRoot());
    if (!run.ConvertTableToCds(source)) {
        if (fuzz::readFile(target) != before)
            fuzz::finding("a conversion that failed changed the file converted before");
        return 0;
    }
    ParadoxTable table;
    if (!table.open(source))
        fuzz::finding("a table converted that does not open");
    Table converted;
    try {
        converted.LoadFromFile(target);
    } catch (const TableError&) {
        fuzz::finding("the converted file does not read back");
    }
    if (games ? converted.RecordCount() < 2 : converted.RecordCount() != table.recordCount())
        fuzz::finding("the converted file does not hold every record");
    return 0;
}
