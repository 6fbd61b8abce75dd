/*
 * Feeds the rows of a combination table to the callback form of WriteSystemFile, with the table's
 * controls held quiet until the function returns, and turns a thrown exception into a false result
 * with its text.
 */
#include "wheels/TableSystemFile.h"

#include "data/table/ControlsOff.h"
#include "data/table/Table.h"
#include "wheels/SystemFile.h"

#include <exception>

bool WriteSystemFile(const QString& fileName, const QString& header, Table& table, QString* error)
{
    const ControlsOff quiet(table);
    bool ok = false;
    try {
        if (!table.Active())
            table.Open();
        const int combs = table.FieldIndex(QStringLiteral("COMBS"));
        // A table without a B field is accepted: the bonus text is then empty, while a missing
        // COMBS field fails.
        const int bonus = table.FieldIndex(QStringLiteral("B"));
        if (combs < 0) {
            if (error)
                *error = QStringLiteral("the table has no COMBS field");
        } else {
            ok = WriteSystemFile(
                fileName, header, table.RecordCount(),
                [&](qint64 row) {
                    const QString b = bonus >= 0 ? table.ValueAt(int(row), bonus).toString() : QString();
                    return SystemFileLine(table.ValueAt(int(row), combs).toString(), b);
                },
                error);
        }
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        ok = false;
    }
    return ok;
}
