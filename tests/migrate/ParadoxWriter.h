/*
 * Each record is put together in memory and then handed to pxlib. The columns fix its layout: the
 * fields lie one behind the other in column order, without gaps, and the type held by each value's
 * variant picks the conversion. The caller must pair each value with a column of fitting type and
 * length.
 */
#pragma once
// Writes small Paradox tables with pxlib, as the older edition left them, for the tests of the migration.
extern "C" {
#include <paradox.h>
}

#include <QByteArray>
#include <QDate>
#include <QString>
#include <cstring>
#include <variant>
#include <vector>

namespace pxtest {

struct Column {
    const char* name;
    char type;   // pxfAlpha, pxfDate, pxfShort, pxfLong, pxfNumber, pxfLogical
    int length;
};

// Stands for no value, as does a value missing at the end of a short row: the field keeps the zero
// bytes the record was cleared to.
struct Null {};
using Value = std::variant<Null, QString, int, double, bool, QDate>;
using Row = std::vector<Value>;

// Counts 1 January of year 1 as day 1; the serial day number of that date is 1721426.
inline long paradoxDay(const QDate& d) { return PX_GregorianToSdn(d.year(), d.month(), d.day()) - 1721425; }

// False when pxlib refuses the table. The first `keyFields` columns are the primary key.
inline bool writeTable(const QString& path, const std::vector<Column>& columns, int keyFields,
                       const std::vector<Row>& rows)
{
    pxdoc_t* doc = PX_new();
    if (!doc)
        return false;
    auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, columns.size() * sizeof(pxfield_t), "fields"));
    int recordSize = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        fields[i].px_fname = PX_strdup(doc, columns[i].name);
        fields[i].px_ftype = columns[i].type;
        fields[i].px_flen = columns[i].length;
        fields[i].px_fdc = 0;
        recordSize += columns[i].length;
    }
    const QByteArray file = path.toLocal8Bit();
    if (PX_create_file(doc, fields, int(columns.size()), file.constData(), pxfFileTypIndexDB) < 0) {
        PX_delete(doc);
        return false;
    }
    // PX_create_file takes no key count, so it goes into the header directly; 0 means a table
    // without a key.
    doc->px_head->px_primarykeyfields = keyFields;
    std::vector<char> record(recordSize);
    for (const Row& row : rows) {
        // The buffer is shared by all rows, so a null field would otherwise show the bytes of the
        // row before.
        std::fill(record.begin(), record.end(), 0);
        int offset = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            char* at = record.data() + offset;
            const int len = columns[i].length;
            const Value& v = i < row.size() ? row[i] : Value{Null{}};
            if (const auto* s = std::get_if<QString>(&v)) {
                QByteArray text = s->toLatin1();
                PX_put_data_alpha(doc, at, len, text.data());
            } else if (const auto* n = std::get_if<int>(&v)) {
                // The variant has one integer type, so the column decides between 2 and 4 bytes.
                if (columns[i].type == pxfShort)
                    PX_put_data_short(doc, at, len, short(*n));
                else
                    PX_put_data_long(doc, at, len, *n);
            } else if (const auto* d = std::get_if<double>(&v)) {
                PX_put_data_double(doc, at, len, *d);
            } else if (const auto* b = std::get_if<bool>(&v)) {
                PX_put_data_byte(doc, at, len, *b ? 1 : 0);
            } else if (const auto* date = std::get_if<QDate>(&v)) {
                PX_put_data_long(doc, at, len, int(paradoxDay(*date)));
            }
            // Advances past nulls too; the draw table's fields start at 0, 4 and 21 of a 23-byte
            // record.
            offset += len;
        }
        PX_put_record(doc, record.data());
    }
    PX_close(doc);
    PX_delete(doc);
    return true;
}

// A draw table of the older edition: DATE (key), DRAW and B.
inline std::vector<Column> drawColumns()
{
    // 17 characters hold six two-digit numbers and five separators: 6 x 2 + 5.
    return {{"DATE", pxfDate, 4}, {"DRAW", pxfAlpha, 17}, {"B", pxfShort, 2}};
}

}   // namespace pxtest
