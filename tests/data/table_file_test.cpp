/*
 * Builds small table files through Table itself, damages their bytes and checks that loading
 * either refuses them with TableError or yields a table that can be read. The tests lean on one
 * layout: a 40-byte header whose last four bytes are a CRC over the 36 before them, then a body,
 * then four bytes of body CRC. A test that aims past the checksums must therefore edit the bytes
 * first and recompute the CRCs afterwards. The tests share one folder and reuse file names in it,
 * so a later write replaces an earlier file. The last tests cover reading the record count, saving
 * and the CRC routine.
 */
#include "TestEnv.h"

#include "data/table/Crc32.h"
#include "data/table/Table.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Creates just the "files" folder; a name with a subfolder in it needs that folder made by the
// caller. An empty name gives the folder itself with a trailing slash.
QString tempFile(const QString& name)
{
    QDir().mkpath(TestEnv::home() + "files");
    return TestEnv::home() + "files/" + name;
}

// ASSERT macros need a void function and leave only this one, so after a failed write the calling
// test still runs on.
void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(data), data.size());
}

// EXPECT is used because ASSERT cannot return from a function with a value; a file that fails to
// open is reported and reading goes on.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A small file with every kind of value, an index and a null.
QByteArray smallFile()
{
    Table t;
    t.AddFieldDef("DATE", FieldType::DateTime);
    t.AddFieldDef("DRAW", FieldType::String, 8);
    t.AddFieldDef("N", FieldType::SmallInt);
    t.AddFieldDef("OK", FieldType::Boolean);
    t.AddFieldDef("NOTE", FieldType::Memo);
    t.AddIndex("DDATE", "DATE", ixPrimary | ixUnique);
    t.CreateDataSet();
    for (int i = 0; i < 3; ++i) {
        t.Append();
        t.FieldByName("DATE").SetAsDateTime(DateTime::encode(2020, 1, i + 1));
        t.FieldByName("DRAW").SetAsString(QStringLiteral("0%1,02").arg(i));
        // Record 1 gets no N, which makes it the null; the stored values are 0, null and 14.
        if (i != 1)
            t.FieldByName("N").SetAsInteger(i * 7);
        t.FieldByName("OK").SetAsBoolean(i % 2);
        t.FieldByName("NOTE").SetAsString(QStringLiteral("note %1").arg(i));
        t.Post();
    }
    const QString path = tempFile("small.cds");
    t.SaveToFile(path);
    return readBytes(path);
}

// Loading must fail with TableError and leave an open table as it was.
void expectRefused(const QByteArray& data, const char* what)
{
    const QString path = tempFile("bad.cds");
    writeBytes(path, data);
    // The open table differs from the small file in field count (1 against 5) and record count (1
    // against 3), so a load that replaced even part of it shows in the checks below.
    Table t;
    t.AddFieldDef("KEEP", FieldType::Integer);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("KEEP").SetAsInteger(42);
    t.Post();
    // Any other kind of exception is not caught here and fails the test.
    try {
        t.LoadFromFile(path);
        ADD_FAILURE() << "accepted: " << what;
    } catch (const TableError& e) {
        EXPECT_FALSE(e.message().isEmpty()) << what;
    }
    EXPECT_EQ(t.FieldCount(), 1) << what;
    EXPECT_EQ(t.RecordCount(), 1) << what;
    EXPECT_EQ(t.FieldByName("KEEP").AsInteger(), 42) << what;
}

// Rewrites the header's checksum, so that a damage behind it is what the loader meets.
void fixHeaderCrc(QByteArray& data)
{
    const quint32 crc = qToLittleEndian(Crc32(data.constData(), 36));
    std::memcpy(data.data() + 36, &crc, 4);
}

// Needs at least 44 bytes: the checksum starts after the 40-byte header and stops before the four
// bytes that store it. A change to the header does not affect it.
void fixBodyCrc(QByteArray& data)
{
    const quint32 crc = qToLittleEndian(Crc32(data.constData() + 40, size_t(data.size() - 44)));
    std::memcpy(data.data() + data.size() - 4, &crc, 4);
}

}   // namespace

// The baseline for the refusal tests: were the undamaged bytes refused as well, those tests would
// pass without proving anything.
TEST(TableFile, SmallFileLoads)
{
    const QByteArray data = smallFile();
    const QString path = tempFile("good.cds");
    writeBytes(path, data);
    Table t;
    t.LoadFromFile(path);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(Table::FileRecordCount(path), 3u);
}

TEST(TableFile, EveryTruncationIsRefused)
{
    const QByteArray data = smallFile();
    // Every length below costs a file write and a load, so the size of the sample bounds the
    // running time.
    ASSERT_LT(data.size(), 1000);
    for (qsizetype n = 0; n < data.size(); ++n)
        expectRefused(data.left(n), qPrintable(QStringLiteral("truncated to %1").arg(n)));
    // Bytes after the end are refused too.
    expectRefused(data + QByteArray(1, '\0'), "one byte too many");
}

TEST(TableFile, EveryFlippedByteIsRefused)
{
    const QByteArray data = smallFile();
    for (qsizetype i = 0; i < data.size(); ++i) {
        QByteArray bad = data;
        // XOR with a nonzero mask changes the byte whatever it held, for example 0x00 to 0x5A. The
        // checksums stay as they were, and the flipped byte may itself belong to one of them.
        bad[i] = char(bad[i] ^ 0x5A);
        expectRefused(bad, qPrintable(QStringLiteral("byte %1 flipped").arg(i)));
    }
}

TEST(TableFile, DamageBehindValidChecksumsIsRefused)
{
    // Checksums repaired after the damage: the structural checks alone must refuse it, without a crash or a
    // huge allocation.
    const QByteArray data = smallFile();
    struct Case {
        const char* what;
        qsizetype offset;
        QByteArray bytes;
    };
    // Numbers are little-endian: the counts of fields, indexes and records sit at 12, 16 and 20,
    // and the first field's definition starts at 40 with its kind, its name length following at
    // 44. The bytes FF FF FF 7F thus claim 2147483647 fields, and 04 claims one record more than
    // the three present. The explicit lengths keep the zero bytes in the arrays.
    const Case cases[] = {
        {"field count huge", 12, QByteArray("\xFF\xFF\xFF\x7F", 4)},
        {"field count zero", 12, QByteArray("\x00\x00\x00\x00", 4)},
        {"index count huge", 16, QByteArray("\xFF\xFF\xFF\xFF", 4)},
        {"record count huge", 20, QByteArray("\xF0\xFF\xFF\x7F", 4)},
        {"record count one more", 20, QByteArray("\x04\x00\x00\x00", 4)},
        {"record count one less", 20, QByteArray("\x02\x00\x00\x00", 4)},
        {"unknown field kind", 40, QByteArray("\x63", 1)},
        {"field name length huge", 44, QByteArray("\xFF\xFF", 2)},
    };
    for (const Case& c : cases) {
        QByteArray bad = data;
        // As many bytes go in as come out, so the file keeps its length and the body size in the
        // header still agrees.
        bad.replace(c.offset, c.bytes.size(), c.bytes);
        fixHeaderCrc(bad);
        fixBodyCrc(bad);
        expectRefused(bad, c.what);
    }
    // Every single byte of the body changed, with the checksums made to match.
    for (qsizetype i = 40; i < data.size() - 4; ++i) {
        // The masks invert all bits, the top bit or the lowest bit: 0x03 becomes 0xFC, 0x83 or
        // 0x02. The header is untouched, so only the body CRC has to follow.
        for (char x : {char(0xFF), char(0x80), char(0x01)}) {
            QByteArray bad = data;
            bad[i] = char(bad[i] ^ x);
            fixBodyCrc(bad);
            const QString path = tempFile("fuzz.cds");
            writeBytes(path, bad);
            Table t;
            try {
                t.LoadFromFile(path);   // may be a valid file again (a changed value): then it must read
                // Walking every record and turning each field into text reaches values that the
                // load alone may not have looked at. A TableError is an equally good outcome, so
                // the catch is empty.
                t.First();
                while (!t.Eof()) {
                    for (int f = 0; f < t.FieldCount(); ++f)
                        (void)t.Fields(f).AsString();
                    t.Next();
                }
            } catch (const TableError&) {
            }
        }
    }
}

TEST(TableFile, WrongMagicVersionAndDuplicateKeysAreRefused)
{
    const QByteArray data = smallFile();
    QByteArray magic = data;
    magic[0] = 'X';
    // With the checksum valid again, the magic is the only thing left to object to.
    fixHeaderCrc(magic);
    expectRefused(magic, "wrong magic");
    expectRefused(QByteArray("not a table at all, just some text that is long enough to fill a header"), "text");

    QByteArray version = data;
    // The low byte of the 16-bit version, which is 1 in a file the loader accepts.
    version[8] = 2;
    fixHeaderCrc(version);
    const QString path = tempFile("v2.cds");
    writeBytes(path, version);
    Table t;
    try {
        t.LoadFromFile(path);
        ADD_FAILURE() << "accepted version 2";
    } catch (const TableError& e) {
        // The message must name the version, so a refusal for some other reason does not pass.
        EXPECT_TRUE(e.message().contains("version 2")) << e.message().toStdString();
    }

    // A file whose unique index is broken: two records with the same DATE.
    Table dup;
    // No index is defined here, so two records with the same DATE can be posted and saved.
    dup.AddFieldDef("DATE", FieldType::DateTime);
    dup.CreateDataSet();
    for (int i = 0; i < 2; ++i) {
        dup.Append();
        dup.FieldByName("DATE").SetAsDateTime(DateTime::encode(2020, 1, 1));
        dup.Post();
    }
    const QString dupPath = tempFile("dup.cds");
    dup.SaveToFile(dupPath);
    QByteArray bytes = readBytes(dupPath);
    // Add the index definition by saving a table that has it, then splice the records in.
    Table withIndex;
    withIndex.AddFieldDef("DATE", FieldType::DateTime);
    withIndex.AddIndex("DDATE", "DATE", ixPrimary | ixUnique);
    withIndex.CreateDataSet();
    withIndex.SaveToFile(tempFile("idx.cds"));
    QByteArray head = readBytes(tempFile("idx.cds"));
    // Drops the body CRC of the empty table, leaving the header and the field and index
    // definitions for the records to follow.
    head.chop(4);
    // Each record takes 9 bytes, one for the present bits and eight for the value. The start works
    // out to size - 22, so the 18 bytes taken end just before the 4-byte CRC.
    const QByteArray records = bytes.mid(40 + (bytes.size() - 44 - 2 * 9), 2 * 9);
    QByteArray spliced = head + records + QByteArray(4, '\0');
    const quint32 count = qToLittleEndian(quint32(2));
    // The copied header still describes a table without records, so the record count at 20 and the
    // body size at 24 must be set before the header CRC is computed. The body size leaves out the
    // 40-byte header and the closing four bytes.
    std::memcpy(spliced.data() + 20, &count, 4);
    const quint64 body = qToLittleEndian(quint64(spliced.size() - 44));
    std::memcpy(spliced.data() + 24, &body, 8);
    fixHeaderCrc(spliced);
    fixBodyCrc(spliced);
    expectRefused(spliced, "duplicate key in a unique index");
}

TEST(TableFile, RecordCountFromTheHeaderAlone)
{
    const QString path = tempFile("count.cds");
    writeBytes(path, smallFile());
    EXPECT_EQ(Table::FileRecordCount(path), 3u);
    EXPECT_EQ(Table::FileRecordCount(tempFile("COUNT.CDS")), 3u);   // names found ignoring case
    QByteArray cut = smallFile();
    // The header is still whole here, yet the count must be refused because the file is a byte
    // short.
    cut.chop(1);
    writeBytes(path, cut);
    EXPECT_THROW(Table::FileRecordCount(path), TableError);
    EXPECT_THROW(Table::FileRecordCount(tempFile("missing.cds")), TableError);
}

TEST(TableFile, SaveReplacesOnlyWhenComplete)
{
    const QString path = tempFile("replace.cds");
    writeBytes(path, smallFile());
    Table t;
    t.SetFileName(path);
    t.Open();
    t.Append();
    // A date outside the three in the file, since DATE has a unique index and an equal one would
    // clash.
    t.FieldByName("DATE").SetAsDateTime(DateTime::encode(2021, 1, 1));
    t.Post();
    // A save into a folder that cannot be written fails and leaves the old file.
    QDir().mkpath(tempFile("ro"));
    QFile::setPermissions(tempFile("ro"), QFile::ReadOwner | QFile::ExeOwner);
    // Probes whether the permissions hold at all: a privileged user can write regardless, and then
    // the failing save cannot be provoked.
    const bool readOnlyHolds = !QFile(tempFile("ro/x")).open(QIODevice::WriteOnly);
    if (readOnlyHolds) {
        EXPECT_THROW(t.SaveToFile(tempFile("ro/new.cds")), TableError);
        EXPECT_FALSE(QFile::exists(tempFile("ro/new.cds")));
    }
    // Write permission comes back so that the folder can be emptied and removed later.
    QFile::setPermissions(tempFile("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    t.Close();   // saves to its file
    EXPECT_EQ(Table::FileRecordCount(path), 4u);
    // Neither the failed save nor the good one may leave a temporary file beside the tables.
    EXPECT_TRUE(QDir(tempFile("")).entryList({"*.tmp", "*~*"}, QDir::Files).isEmpty());
}

// The checksum read in wide steps agrees with the plain bit-by-bit CRC-32 at every length and split, so that files
// written before stay readable.
TEST(TableFile, ChecksumMatchesBitwiseCrc)
{
    // The reference for the comparison: the reflected CRC-32, taking the lowest bit first,
    // starting from all ones and inverted at the end.
    auto bitwise = [](const unsigned char* p, size_t n) {
        quint32 c = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return ~c;
    };
    // The standard check value of CRC-32 for these nine digits, which ties the routine to the
    // public definition and not just to the lambda above.
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    // A fixed seed gives the same bytes and splits on every run, so a failure can be repeated.
    std::mt19937 rng(44);
    std::vector<unsigned char> bytes(300);
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(rng());
    // Lengths from 0 to 300 include the empty input and ones that leave a remainder after the wide
    // steps.
    for (size_t n = 0; n <= bytes.size(); ++n) {
        const quint32 whole = bitwise(bytes.data(), n);
        ASSERT_EQ(Crc32(bytes.data(), n), whole) << n << " bytes";
        const size_t split = n ? rng() % (n + 1) : 0;
        // The finished checksum of the first part is passed in as the start for the rest. The
        // split may be 0 or n, so either part can be empty; with n = 10 and split 4, four bytes
        // and then six must give the checksum of all ten.
        ASSERT_EQ(Crc32(bytes.data() + split, n - split, Crc32(bytes.data(), split)), whole) << n << " split " << split;
    }
}
