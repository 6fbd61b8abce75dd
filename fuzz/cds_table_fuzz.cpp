// The ".cds" table loader. Each input is tried as it stands and again with its header sizes and checksums made
// right, so that the parser behind the checksums is reached. A file that loads must answer every index and field
// and save back byte for byte.
#include "FuzzSupport.h"

#include "common/platform/AtomicFile.h"
#include "data/table/Crc32.h"
#include "data/table/Table.h"

#include <QtEndian>
#include <cstdint>
#include <cstring>

namespace {

// Drives the table loader and writer through two fixed scratch files that each pass overwrites.
// One-time setup installs the no-op flush and, if a seed folder is set, saves two valid tables
// there as starting inputs. Each input then goes through load, a walk under each index, save and
// compare. A TableError while loading is an accepted refusal; one after a successful load is a
// finding.
int noSync(int) { return 0; }   // the scratch folder is in memory: a flush costs only time

void writeSeeds()
{
    const QString dir = fuzz::seedFolder();
    if (dir.isEmpty())
        return;
    {
        Table t;   // a draw file
        t.AddFieldDef("DATE", FieldType::DateTime);
        t.AddFieldDef("DRAW", FieldType::String, 17);
        t.AddFieldDef("B", FieldType::String, 2);
        t.AddIndex("DDATE", "DATE", ixPrimary | ixUnique);
        t.CreateDataSet();
        for (int i = 0; i < 3; ++i) {
            t.Append();
            // The rows fall on 3, 4 and 5 January at 00:00, 00:01 and 00:02, so the unique date
            // index gets no duplicates.
            t.FieldByName("DATE").SetAsDateTime(DateTime::encode(2024, 1, 3 + i).addMinutes(i));
            t.FieldByName("DRAW").SetAsString(QStringLiteral("01,02,03,04,05,%1").arg(10 + i));
            // Row 1 never sets B, so the seed also holds a field without a value.
            if (i != 1)
                t.FieldByName("B").SetAsString(QStringLiteral("0%1").arg(i));
            t.Post();
        }
        t.SaveToFile(dir + "draws.cds");
    }
    {
        Table t;   // every kind of field, several kinds of index
        t.AddFieldDef("S", FieldType::String, 70);
        t.AddFieldDef("SI", FieldType::SmallInt);
        t.AddFieldDef("I", FieldType::Integer);
        t.AddFieldDef("F", FieldType::Float);
        t.AddFieldDef("B", FieldType::Boolean);
        t.AddFieldDef("D", FieldType::Date);
        t.AddFieldDef("T", FieldType::Time);
        t.AddFieldDef("M", FieldType::Memo);
        t.AddFieldDef("X", FieldType::Blob);
        t.AddIndex("BYS", "S", ixCaseInsensitive);
        t.AddIndex("BYIF", "I;F", ixUnique, "F");
        t.AddIndex("BYB", "B", ixDescending);
        t.CreateDataSet();
        for (int i = 0; i < 4; ++i) {
            t.Append();
            // Lengths run 1, 21, 41 and 61 characters, within the field's 70, and each text ends
            // in a non-ASCII letter.
            t.FieldByName("S").SetAsString(QString(i * 20, QChar(0x41 + i)) + QStringLiteral("\u00e9"));
            t.FieldByName("SI").SetAsInteger(-i);
            t.FieldByName("I").SetAsInteger(i * 1000);
            if (i != 2)
                t.FieldByName("F").SetAsFloat(i * 0.5 - 1);
            t.FieldByName("B").SetAsBoolean(i % 2);
            t.FieldByName("D").SetAsDateTime(DateTime::encode(1900 + i * 50, 1, 1));
            t.FieldByName("T").SetAsDateTime(DateTime::encode(1899, 12, 30, i, 30));
            t.FieldByName("M").SetAsString(QStringLiteral("note %1").arg(i));
            // Row 0 stores an empty blob; rows 1 to 3 store one to three 0xFF bytes, which are
            // never valid UTF-8.
            t.FieldByName("X").SetAsBytes(QByteArray(i, char(0xFF)));
            t.Post();
        }
        t.SaveToFile(dir + "kinds.cds");
    }
}

// The header's body size and both checksums made to fit the bytes.
QByteArray withChecksums(QByteArray bytes)
{
    // 44 is the 40 bytes before the body plus the 4-byte checksum after it. A 50-byte input thus
    // has a 6-byte body at 40..45 and its checksum at 46..49.
    if (bytes.size() < 44)
        return bytes;
    std::memcpy(bytes.data(), "DRVKCDS\x1A", 8);
    qToLittleEndian<quint16>(1, bytes.data() + 8);
    qToLittleEndian<quint16>(40, bytes.data() + 10);
    qToLittleEndian<quint64>(quint64(bytes.size() - 44), bytes.data() + 24);
    qToLittleEndian<quint32>(0, bytes.data() + 32);
    // Must follow the writes above: this checksum covers bytes 0..35, which include the body size
    // and the zeroed field.
    qToLittleEndian<quint32>(Crc32(bytes.constData(), 36), bytes.data() + 36);
    qToLittleEndian<quint32>(Crc32(bytes.constData() + 40, size_t(bytes.size() - 44)), bytes.data() + bytes.size() - 4);
    return bytes;
}

void check(const QByteArray& bytes)
{
    const QString in = fuzz::folder() + "in.cds", out = fuzz::folder() + "out.cds";
    fuzz::writeFile(in, bytes);
    Table t;
    try {
        t.LoadFromFile(in);
    } catch (const TableError&) {
        return;
    }
    try {
        for (const IndexDef& ix : t.IndexDefs()) {
            t.SetIndexName(ix.name);
            // Reads each field of each row in this index's order; the texts are dropped, since
            // only a failure matters. A table without indexes skips the walk.
            for (t.First(); !t.Eof(); t.Next())
                for (int f = 0; f < t.FieldCount(); ++f)
                    t.Fields(f).AsString();
        }
        t.SetIndexName(QString());
        t.SaveToFile(out);
    } catch (const TableError& e) {
        fprintf(stderr, "%s\n", qPrintable(e.message()));
        fuzz::finding("a table that loaded failed to walk or save");
    }
    // An output that cannot be opened reads as empty, so it also counts as a difference here.
    if (fuzz::readFile(out) != bytes)
        fuzz::finding("a table that loaded saved back different bytes");
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    // Set before the seeds are written, so that their saves use it too.
    atomicfile::SetSyncCall(&noSync);
    writeSeeds();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    check(bytes);
    // A shorter input would come back from withChecksums unchanged and only repeat the first
    // check.
    if (size >= 44)
        check(withChecksums(bytes));
    return 0;
}
