#pragma once
#include "data/table/RecordStore.h"
#include "data/table/TableTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <vector>

// The ".cds" file: little-endian binary.
//   header (40 bytes): magic "DRVKCDS\x1A", u16 version (1), u16 header size (40), u32 field count,
//                      u32 index count, u32 record count, u64 body size, u32 flags (0), u32 CRC-32 of bytes 0..35
//   body:  field definitions: u8 kind, u8 flags (bit 0 required), u16 size, u16 name length, UTF-8 name
//          index definitions: u16 name length, name, u8 options, u16 length + fields text ("A;B"),
//                             u16 length + descending fields text
//          records, in natural order: the value-present bits (field i: bit i % 8 of byte i / 8), then each
//          present value: Boolean u8 (0/1), SmallInt i16, Integer i32, Float f64, dates i64 milliseconds since
//          1899-12-30, texts and bytes as a LEB128 length (> 0) and the bytes
//   trailer: u32 CRC-32 of the body
// A loader trusts nothing: the file size must match the header, both checksums must match, every count is
// checked against the bytes left before anything is sized from it, every length against the bytes left and the
// field's size, and the unique indexes are verified when the table is rebuilt.
namespace cdsfile {

constexpr quint16 FormatVersion = 1;
constexpr int HeaderSize = 40;

struct Contents {
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    tablestore::RecordLayout layout;
    tablestore::RecordStore store;   // rowSlots 0 .. count-1 live, in natural order
    tablestore::Heap heap;
    quint32 count = 0;
};

// Checks definitions as a file or a caller gives them; raises TableError naming the fault.
void validateDefinitions(const QList<FieldDef>& fields, const QList<IndexDef>& indexes);

QByteArray serialize(const QList<FieldDef>& fields, const QList<IndexDef>& indexes,
                     const tablestore::RecordLayout& layout, const tablestore::RecordStore& store,
                     const tablestore::Heap& heap, const std::vector<quint32>& rowSlots);
void parse(QByteArrayView data, Contents& out);

// The memory a table may take while it loads: half of the physical memory, and half of what the process may
// map when it is limited. A file whose load would need more is refused before it is read.
quint64 MemoryBudget();

// Writes through a temporary file renamed over `path`; a failure leaves the old file and raises TableError.
void writeFile(const QString& path, const QByteArray& data);
void readFile(const QString& path, Contents& out);
quint32 readRecordCount(const QString& path);

}   // namespace cdsfile
