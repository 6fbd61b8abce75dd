#include "TestEnv.h"

#include "data/table/Table.h"

#include <QDir>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <vector>

namespace {

// A combination table's shape: the numbers text, a short HIT text, a text too wide to sit inline, the order.
void makeRows(Table& t, std::mt19937& rng, int rows)
{
    t.AddFieldDef("COMBS", FieldType::String, 17);
    t.AddFieldDef("HIT", FieldType::String, 4);
    t.AddFieldDef("NOTE", FieldType::String, 80);
    t.AddFieldDef("ROW", FieldType::Integer);
    t.AddIndex("BYROW", "ROW", ixUnique, "ROW");   // the view runs against the order of the records
    t.CreateDataSet();
    t.SetIndexName("BYROW");
    std::uniform_int_distribution<int> pick(0, 99);
    for (int r = 0; r < rows; ++r) {
        t.Append();
        if (pick(rng) < 90)
            t.FieldByName("COMBS").SetAsString(QStringLiteral("%1,%2").arg(pick(rng)).arg(r));
        if (pick(rng) < 30)   // wider in UTF-8 than its slot: held apart
            t.FieldByName("HIT").SetAsString(QStringLiteral("äöü"));
        else if (pick(rng) < 50)
            t.FieldByName("HIT").SetAsString(QStringLiteral("%1").arg(pick(rng) % 7));
        if (pick(rng) < 50)
            t.FieldByName("NOTE").SetAsString(QString(20 + pick(rng), QChar(u'x')));
        t.FieldByName("ROW").SetAsInteger((r * 37) % rows);
        t.Post();
    }
}

std::optional<QString> valueAt(const Table& t, int row, int field)
{
    if (t.IsNullAt(row, field))
        return std::nullopt;
    return t.ValueAt(row, field).toString();
}

// The column passes against the record-by-record reading: every text read in place is the field's text, every
// text written is read back as written (cut to the field's size, empty as null), over inline, wide and null
// slots, texts written again unchanged, and a record being edited.
TEST(TableColumnPasses, ReadAndWrittenTextsMatchTheRecordByRecordReading)
{
    std::mt19937 rng(4711);
    std::uniform_int_distribution<int> pick(0, 99);
    Table t;
    const int rows = 700;
    makeRows(t, rng, rows);
    const int hit = t.FieldIndex(QStringLiteral("HIT"));
    std::vector<std::optional<QString>> expected(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        expected[size_t(r)] = valueAt(t, r, hit);

    auto checkReads = [&](const char* when) {
        for (int f = 0; f < t.FieldCount(); ++f) {
            if (t.Fields(f).DataType() != FieldType::String)
                continue;
            std::vector<QByteArrayView> texts(static_cast<size_t>(rows));
            ASSERT_EQ(t.TextBytesOfRows(f, 0, rows + 5, texts.data()), rows);
            for (int r = 0; r < rows; ++r) {
                const std::optional<QString> v = valueAt(t, r, f);
                EXPECT_EQ(texts[size_t(r)], v ? v->toUtf8() : QByteArray()) << when << " row " << r << " field " << f;
            }
        }
    };
    checkReads("at first");

    const char* const words[] = {"", "1", "2", "3+1", "12345", "+1"};
    for (int round = 0; round < 40; ++round) {
        const int first = pick(rng) * rows / 100;
        const int count = 1 + pick(rng) * (rows - first - 1) / 99;
        std::vector<QByteArray> texts;
        for (int i = 0; i < count; ++i)
            texts.emplace_back(words[size_t(pick(rng)) % std::size(words)]);
        std::vector<QByteArrayView> views(texts.begin(), texts.end());
        t.SetAsciiOfRows(hit, first, count, views.data());
        for (int i = 0; i < count; ++i) {
            const QString text = QString::fromLatin1(texts[size_t(i)].left(4));
            expected[size_t(first + i)] = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        }
        for (int r = 0; r < rows; ++r)
            ASSERT_EQ(valueAt(t, r, hit), expected[size_t(r)]) << "round " << round << " row " << r;
        checkReads("after a write");
    }

    // A record being edited is read from its edit; a pass that writes is refused meanwhile.
    const int edited = 123;
    t.GotoBookmark(t.BookmarkAt(edited));
    t.Edit();
    t.FieldByName("HIT").SetAsString(QStringLiteral("9"));
    QByteArrayView text;
    ASSERT_EQ(t.TextBytesOfRows(hit, edited, 1, &text), 1);
    EXPECT_EQ(text, QByteArrayView("9"));
    const QByteArrayView one("1");
    EXPECT_THROW(t.SetAsciiOfRows(hit, 0, 1, &one), TableError);
    t.Cancel();
    checkReads("after the edit");

    // What the passes wrote is what the file keeps.
    QDir().mkpath(TestEnv::home() + "tables");
    const QString file = TestEnv::home() + "tables/passes.cds";
    t.SaveToFile(file);
    Table u;
    u.LoadFromFile(file);
    u.SetIndexName("BYROW");
    for (int r = 0; r < rows; ++r)
        EXPECT_EQ(valueAt(u, r, hit), expected[size_t(r)]) << "row " << r;
}

}
