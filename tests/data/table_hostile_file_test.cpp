// Table files made to hurt the loader: larger than memory, asking for more index work than their size, or
// holding names that the lookups cannot find. Each is refused with the "cannot open" error, quickly and with
// modest memory; a file that loads saves back byte for byte.
#include "TestEnv.h"

#include "data/table/CdsFile.h"
#include "data/table/Crc32.h"
#include "data/table/Table.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>

namespace {

QString tempFile(const QString& name)
{
    QDir().mkpath(TestEnv::home() + "hostile");
    return TestEnv::home() + "hostile/" + name;
}

template <typename T> void put(QByteArray& out, T v)
{
    v = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void putText(QByteArray& out, const QByteArray& text)
{
    put<quint16>(out, quint16(text.size()));
    out.append(text);
}

// A table file written byte by byte, so that it can say what the program would never write.
struct CraftedFile {
    struct CraftedField {
        FieldType type;
        quint16 size;
        QByteArray name;
    };
    struct CraftedIndex {
        QByteArray name;
        quint8 options;
        QByteArray fields;
        QByteArray desc;
    };
    QList<CraftedField> fields;
    QList<CraftedIndex> indexes;
    quint32 records = 0;
    // The bytes of record n (present bits and values).
    std::function<void(QByteArray&, quint32)> record;

    QByteArray bytes() const
    {
        QByteArray body;
        for (const CraftedField& f : fields) {
            put<quint8>(body, quint8(f.type));
            put<quint8>(body, 0);
            put<quint16>(body, f.size);
            putText(body, f.name);
        }
        for (const CraftedIndex& ix : indexes) {
            putText(body, ix.name);
            put<quint8>(body, ix.options);
            putText(body, ix.fields);
            putText(body, ix.desc);
        }
        body.reserve(body.size() + qsizetype(records) * 2);
        for (quint32 n = 0; n < records; ++n)
            record(body, n);
        QByteArray out("DRVKCDS\x1A", 8);
        put<quint16>(out, 1);
        put<quint16>(out, 40);
        put<quint32>(out, quint32(fields.size()));
        put<quint32>(out, quint32(indexes.size()));
        put<quint32>(out, records);
        put<quint64>(out, quint64(body.size()));
        put<quint32>(out, 0);
        put<quint32>(out, Crc32(out.constData(), 36));
        out += body;
        put<quint32>(out, Crc32(body.constData(), size_t(body.size())));
        return out;
    }
};

// One Boolean field B, `indexes` indexes on it, records alternating false and true.
CraftedFile booleanFile(int indexes, quint32 records)
{
    CraftedFile f;
    f.fields = {{FieldType::Boolean, 0, "B"}};
    for (int i = 0; i < indexes; ++i)
        f.indexes << CraftedFile::CraftedIndex{"I" + QByteArray::number(i), 0, "B", ""};
    f.records = records;
    f.record = [](QByteArray& out, quint32 n) {
        out.append(char(1));
        out.append(char(n & 1));
    };
    return f;
}

// Two String fields and an index on the second, with the names given.
CraftedFile namedFile(const QByteArray& first, const QByteArray& second, const QByteArray& index = "IX",
                      const QByteArray& indexFields = QByteArray())
{
    CraftedFile f;
    f.fields = {{FieldType::String, 4, first}, {FieldType::String, 4, second}};
    f.indexes = {{index, ixUnique, indexFields.isEmpty() ? second : indexFields, ""}};
    f.records = 2;
    f.record = [](QByteArray& out, quint32 n) {
        out.append(char(3));
        out.append(char(1));
        out.append(char('a' + n));
        out.append(char(1));
        out.append(char('x' + n));
    };
    return f;
}

qint64 peakMemoryKb()
{
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(data), data.size());
}

// Loads `path` into an open table: it must be refused with the "cannot open" error, leave the table as it was,
// and take less than `maxGrowthMb` of memory beyond what the process had used at its peak so far.
void expectRefusedCheaply(const QString& path, const char* what, const char* messagePart, qint64 maxGrowthMb)
{
    Table t;
    t.AddFieldDef("KEEP", FieldType::Integer);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("KEEP").SetAsInteger(42);
    t.Post();
    const qint64 before = peakMemoryKb();
    try {
        t.LoadFromFile(path);
        ADD_FAILURE() << "accepted: " << what;
    } catch (const TableError& e) {
        EXPECT_TRUE(e.message().startsWith("Cannot open the file")) << what << ": " << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(messagePart)) << what << ": " << e.message().toStdString();
    }
    EXPECT_LE((peakMemoryKb() - before) / 1024, maxGrowthMb) << what;
    EXPECT_EQ(t.FieldCount(), 1) << what;
    EXPECT_EQ(t.FieldByName("KEEP").AsInteger(), 42) << what;
}

}   // namespace

TEST(HostileTableFile, LargerThanMemoryIsRefusedBeforeItIsRead)
{
    // A sparse file four times the size of the physical memory, with a header that matches its size.
    const quint64 physical = quint64(sysconf(_SC_PHYS_PAGES)) * quint64(sysconf(_SC_PAGE_SIZE));
    const quint64 size = std::max<quint64>(physical * 4, cdsfile::MemoryBudget() + (quint64(1) << 30));
    const QString path = tempFile("huge.cds");
    CraftedFile head = booleanFile(0, 0);
    QByteArray bytes = head.bytes().left(40);
    qToLittleEndian<quint64>(size - 44, bytes.data() + 24);
    qToLittleEndian<quint32>(Crc32(bytes.constData(), 36), bytes.data() + 36);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        if (!f.resize(qint64(size)))
            GTEST_SKIP() << "this file system cannot hold a sparse file of " << size << " bytes";
    }
    expectRefusedCheaply(path, "a file larger than memory", "of memory a table may take", 16);
    QFile::remove(path);
}

TEST(HostileTableFile, IndexWorkBeyondTheLimitsIsRefused)
{
    const struct {
        const char* what;
        CraftedFile file;
        const char* message;
    } cases[] = {
        // 10 MB of records that once took 2.5 GB and minutes to index.
        {"64 indexes on one Boolean, 10 million records", booleanFile(64, 10000000), "64 indexes"},
        {"one index more than a table may have", booleanFile(TableLimits::MaxIndexes + 1, 3), "17 indexes"},
        {"16 indexes over 5 million records", booleanFile(16, 5000000), "in all its indexes together"},
        {"5 indexes over 14 million records", booleanFile(5, 14000000), "in all its indexes together"},
    };
    for (const auto& c : cases) {
        const QString path = tempFile("indexes.cds");
        writeBytes(path, c.file.bytes());
        expectRefusedCheaply(path, c.what, c.message, 32);
    }
}

TEST(HostileTableFile, NamesTheLookupsCannotFindAreRefused)
{
    const struct {
        const char* what;
        CraftedFile file;
    } cases[] = {
        {"a field name and the same with a trailing blank", namedFile("A", "A ")},
        {"a field name with a leading blank", namedFile(" A", "B")},
        {"field names equal ignoring case", namedFile("Name", "NAME")},
        {"field names equal once upper-cased", namedFile("STRASSE", "Stra\xc3\x9f" "e")},
        {"a field name that is not UTF-8", namedFile("A", "B\xff")},
        {"a field name with an overlong encoding", namedFile("A", "\xc0\xc1")},
        {"an encoded surrogate in a field name", namedFile("A", "\xed\xa0\x80")},
        {"an index name with a trailing blank", namedFile("A", "B", "IX ")},
        {"an index name that is not UTF-8", namedFile("A", "B", "I\xfe")},
        {"index fields that are not UTF-8", namedFile("A", "B", "IX", "B;\xe2\x82")},
    };
    for (const auto& c : cases) {
        const QString path = tempFile("names.cds");
        writeBytes(path, c.file.bytes());
        expectRefusedCheaply(path, c.what, "", 16);
    }
}

TEST(HostileTableFile, AFileThatLoadsSavesBackByteForByte)
{
    CraftedFile accented = namedFile("Zahl", "Gr\xc3\xb6\xc3\x9f" "e", "\xc3\x84nderung", "Gr\xc3\xb6\xc3\x9f" "e");
    // A text value that is not UTF-8 is kept as its bytes.
    accented.record = [](QByteArray& out, quint32 n) {
        out.append(char(3));
        out.append(char(1));
        out.append(char(0xE9));
        out.append(char(2));
        out.append(char('x' + n));
        out.append(char('y'));
    };
    CraftedFile indexed = booleanFile(TableLimits::MaxIndexes, 1000);
    indexed.indexes[1].options = ixDescending;
    indexed.indexes[2].fields = "B ; B";
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"names beyond ASCII", accented.bytes()}, {"as many indexes as a table may have", indexed.bytes()}};
    for (const auto& c : cases) {
        const QString path = tempFile("loads.cds"), again = tempFile("again.cds");
        writeBytes(path, c.bytes);
        Table t;
        t.LoadFromFile(path);
        t.SaveToFile(again);
        QFile f(again);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.bytes) << c.what;
    }
}

// Indexes on one field of fixed width are ordered by their values alone; the order must be the one the field
// comparison gives (nulls first, NaN after every number, -0 equal to 0, ties in natural order), ascending and
// descending, on an open table and after a load (where alike indexes share one sort).
TEST(TableIndexOrder, SingleFixedFieldsOrderAsTheirComparison)
{
    const QVariantList nan = {std::nan(""), -std::nan("")};
    const struct {
        FieldType type;
        QVariantList values;   // null QVariant: no value
    } cases[] = {
        {FieldType::Boolean, {true, QVariant(), false, true, false, QVariant()}},
        {FieldType::SmallInt, {5, -32768, QVariant(), 32767, 0, -1, 5, 256, -256}},
        {FieldType::Integer, {7, std::numeric_limits<int>::min(), QVariant(), std::numeric_limits<int>::max(), -7, 0, 7, 65536}},
        {FieldType::Float,
         {1.5, -0.0, QVariant(), nan[0], 0.0, -1e308, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          1e-310, -1e-310, nan[1], 2.0, 1.5}},
        {FieldType::DateTime,
         {QVariant::fromValue(DateTime::encode(2024, 1, 1, 0, 1)), QVariant::fromValue(DateTime::encode(1, 1, 1)), QVariant(),
          QVariant::fromValue(DateTime::encode(9999, 12, 31, 23, 59)), QVariant::fromValue(DateTime::encode(1899, 12, 29)),
          QVariant::fromValue(DateTime::encode(2024, 1, 1))}},
    };
    for (const auto& c : cases) {
        for (const IndexOptions options : {IndexOptions(0), IndexOptions(ixDescending)}) {
            Table t;
            t.AddFieldDef("F", c.type);
            t.AddFieldDef("N", FieldType::Integer);
            t.CreateDataSet();
            // Each value three times, so that ties show whether natural order holds among them.
            int n = 0;
            for (int round = 0; round < 3; ++round)
                for (const QVariant& v : c.values) {
                    t.Append();
                    t.FieldByName("F").SetValue(v);
                    t.FieldByName("N").SetAsInteger(n++);
                    t.Post();
                }
            // "F;F" orders alike but goes through the field comparison.
            t.AddIndex("BYVALUE", "F", options);
            t.AddIndex("COMPARED", "F;F", options);
            auto order = [](Table& table, const char* index) {
                table.SetIndexName(index);
                QList<int> rows;
                for (table.First(); !table.Eof(); table.Next())
                    rows << table.FieldByName("N").AsInteger();
                return rows;
            };
            const QList<int> expected = order(t, "COMPARED");
            EXPECT_EQ(order(t, "BYVALUE"), expected) << FieldTypeName(c.type).toStdString() << " " << int(options);
            const QString path = tempFile("order.cds");
            t.SaveToFile(path);
            Table loaded;
            loaded.LoadFromFile(path);
            EXPECT_EQ(order(loaded, "BYVALUE"), expected) << FieldTypeName(c.type).toStdString() << " loaded";
            EXPECT_EQ(order(loaded, "COMPARED"), expected) << FieldTypeName(c.type).toStdString() << " loaded";
        }
    }
}
