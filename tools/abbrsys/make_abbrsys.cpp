// Makes the stored systems library table from its source text: make_abbrsys SOURCE.txt TARGET.cds
#include "data/table/Table.h"
#include "wheels/StoredSystems.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// Reads the source text as UTF-8, parses it into a list of systems, fills a table from that list
// and saves it, ending with 0 on success, 2 on a wrong argument count and 1 on any reported
// failure.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_abbrsys SOURCE.txt TARGET.cds\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_abbrsys: %s\n", qPrintable(in.errorString()));
        return 1;
    }
    QList<StoredSystemSource> systems;
    const QString error = ParseStoredSystemsText(QString::fromUtf8(in.readAll()), &systems);
    // An empty string means the text was parsed; otherwise the run ends here, before the target
    // file is touched.
    if (!error.isEmpty()) {
        std::fprintf(stderr, "make_abbrsys: %s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    try {
        Table table;
        FillStoredSystemsTable(table, systems);
        table.SaveToFile(QString::fromLocal8Bit(argv[2]));
    } catch (const TableError& e) {
        std::fprintf(stderr, "make_abbrsys: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
