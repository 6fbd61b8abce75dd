#include "data/table/FieldValues.h"
#include "data/table/FilterExpression.h"
#include "data/table/Table.h"
#include "data/table/TableBatch.h"

#include <QDate>
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <random>

using namespace tablestore;

namespace {

// Texts that sit inline, that do not fit inline as UTF-8 (the é ones in a 4-character field), prefixes of one
// another and differing in case.
const char* const Texts[] = {"a", "b", "3", "3+1", "10", "2", "\xC3\xA9", "ab", "\xC3\xA9\xC3\xA9\xC3\xA9", "Ab", "4"};

void defineFields(Table& t)
{
    t.ClearFieldDefs();
    t.AddFieldDef("S", FieldType::String, 4);
    t.AddFieldDef("W", FieldType::String, 100);
    t.AddFieldDef("I", FieldType::Integer);
    t.AddFieldDef("N", FieldType::SmallInt);
    t.AddFieldDef("B", FieldType::Boolean);
    t.AddFieldDef("D", FieldType::Date);
    t.AddFieldDef("F", FieldType::Float);
}

QVariant randomValue(std::mt19937& r, int field)
{
    if (r() % 7 == 0)
        return QVariant();
    switch (field) {
    case 0:
    case 1: return QString::fromUtf8(Texts[r() % std::size(Texts)]);
    case 2: return int(r() % 11) - 5;
    case 3: return int(r() % 7) - 3;
    case 4: return r() % 2 == 0;
    case 5: return QDate(2024, 1, 1).addDays(int(r() % 5));
    default: return double(int(r() % 9) - 4) / 2;
    }
}

QString randomComparison(std::mt19937& r)
{
    static const char* const ops[] = {"=", "<>", "<", "<=", ">", ">="};
    const QString op = ops[r() % 6];
    switch (r() % 10) {
    case 0: return QStringLiteral("S %1 '%2'").arg(op, QString::fromUtf8(Texts[r() % std::size(Texts)]));
    case 1: return QStringLiteral("W %1 '%2'").arg(op, QString::fromUtf8(Texts[r() % std::size(Texts)]));
    case 2: return QStringLiteral("I %1 %2").arg(op).arg(int(r() % 11) - 5);
    case 3: return QStringLiteral("N %1 '%2'").arg(op).arg(int(r() % 7) - 3);
    case 4: return r() % 2 ? QStringLiteral("B") : QStringLiteral("B %1 FALSE").arg(op);
    case 5: return QStringLiteral("D %1 %2").arg(op).arg(QDate(2024, 1, 1).addDays(int(r() % 5)).toJulianDay() -
                                                         QDate(1899, 12, 30).toJulianDay());
    case 6: return QStringLiteral("F %1 %2").arg(op).arg(double(int(r() % 9) - 4) / 2);
    case 7: return r() % 2 ? QStringLiteral("S IS NULL") : QStringLiteral("I IS NOT NULL");
    case 8: return QStringLiteral("S = '%1*'").arg(QString::fromUtf8(Texts[r() % std::size(Texts)]).left(1));
    default: return QStringLiteral("I %1 N").arg(op);
    }
}

QString randomExpression(std::mt19937& r, int depth)
{
    const int kind = depth > 2 ? 0 : int(r() % 5);
    switch (kind) {
    case 1: return randomExpression(r, depth + 1) + " AND " + randomExpression(r, depth + 1);
    case 2: return "(" + randomExpression(r, depth + 1) + " OR " + randomExpression(r, depth + 1) + ")";
    case 3: return "NOT " + randomExpression(r, depth + 1);
    case 4: return randomComparison(r) + " AND " + randomComparison(r) + " AND " + randomComparison(r);
    default: return randomComparison(r);
    }
}

// How the tests compile an expression against the fields of `t`.
FilterProgram::Context contextOf(const Table& t, const RecordLayout& layout)
{
    FilterProgram::Context ctx;
    ctx.layout = &layout;
    ctx.fieldIndex = [&t](const QString& n) { return t.FieldIndex(n); };
    ctx.fieldName = [&t](int f) { return t.FieldDefs()[f].name; };
    ctx.displayFormat = [](int) { return QString(); };
    return ctx;
}

// Those of `ids` whose record (records[id]) the record-at-a-time test of `expression` passes, in their order.
std::vector<int> passing(const QString& expression, const FilterProgram::Context& ctx, const std::vector<int>& ids,
                         const std::vector<RecordBuffer>& records)
{
    const auto program = FilterProgram::compile(expression, ctx);
    std::vector<int> out;
    for (int id : ids)
        if (program->matches(records[size_t(id)].ref(nullptr)))
            out.push_back(id);
    return out;
}

}   // namespace

// The view of a filtered table is built by comparisons over the stored bytes; it holds exactly the rows that the
// record-at-a-time test of the expression passes, in order, also after deletes and with texts kept off-line.
TEST(FilterProgram, ViewHoldsTheRowsTheRecordTestPasses)
{
    std::mt19937 r(20261218);
    Table t;
    defineFields(t);
    t.CreateDataSet();
    const RecordLayout layout = RecordLayout::build(t.FieldDefs());
    std::vector<RecordBuffer> rows;
    std::vector<int> ids;
    for (int i = 0; i < 600; ++i) {
        RecordBuffer b;
        b.reset(layout);
        t.Append();
        for (int f = 0; f < t.FieldCount(); ++f) {
            const QVariant v = randomValue(r, f);
            t.Fields(f).SetValue(v);
            assignVariant(layout, b, f, v, t.FieldDefs()[f].name);
        }
        t.Post();
        rows.push_back(std::move(b));
        ids.push_back(i);
    }
    // Holes left by deletes (the view then checks which records live).
    for (int i = 0; i < 40; ++i) {
        const int at = int(r() % ids.size());
        t.SetRecNo(at + 1);
        t.Delete();
        ids.erase(ids.begin() + at);
    }
    const FilterProgram::Context ctx = contextOf(t, layout);
    int nonEmpty = 0;
    for (int round = 0; round < 300; ++round) {
        const QString expression = randomExpression(r, 0);
        SCOPED_TRACE(expression.toStdString());
        const std::vector<int> expected = passing(expression, ctx, ids, rows);
        t.SetFilter(expression);
        t.SetFiltered(true);
        ASSERT_EQ(t.RecordCount(), int(expected.size()));
        nonEmpty += !expected.empty() && expected.size() < ids.size();
        // Rows are told apart by the position of their record among the ones still there.
        for (int row = 0; row < t.RecordCount(); ++row) {
            const Bookmark b = t.BookmarkAt(row);
            t.SetFiltered(false);
            t.GotoBookmark(b);
            ASSERT_EQ(ids[size_t(t.RecNo() - 1)], expected[size_t(row)]) << "row " << row;
            t.SetFiltered(true);
        }
        t.SetFiltered(false);
        ASSERT_EQ(t.RecordCount(), int(ids.size()));
    }
    EXPECT_GT(nonEmpty, 100);   // the expressions do tell rows apart
}

namespace {

// Texts for the one-pass view: one byte, up to four, more; prefixes of one another; a NUL inside; bytes above
// 0x7F; texts that sit off-line in a four-character field (six bytes of UTF-8) and ones cut to the field's size.
QString poolText(std::mt19937& r)
{
    static const QString texts[] = {QString(),
                                    QStringLiteral("3"),
                                    QStringLiteral("3+1"),
                                    QStringLiteral("2"),
                                    QStringLiteral("4"),
                                    QStringLiteral("30"),
                                    QStringLiteral("3") + QChar(0),
                                    QString(QChar(0)),
                                    QString::fromUtf8("\xC3\xA9"),
                                    QString::fromUtf8("\xC3\xA9\xC3\xA9"),
                                    QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9"),
                                    QStringLiteral("abcd"),
                                    QStringLiteral("abcdef"),
                                    QStringLiteral("Ab"),
                                    QStringLiteral("a"),
                                    QString::fromUtf8("\xC3\xBF"),
                                    QString::fromUtf8("3\xE2\x82\xAC"),
                                    QStringLiteral("zzzzzzzzzz")};
    QString t = texts[r() % std::size(texts)];
    if (r() % 4 == 0)
        t = t.left(int(r() % 4));
    return t;
}

QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The fields of defineFields (texts inline in 4 bytes and off-line, whole numbers of 32 and 16 bits, a flag, a date
// as 64 bits and a float), the row's Id, then texts inline in 12 bytes whose bits in the record's header lie in its
// second and third byte, with unused fields in between.
enum { S4, Wide, Int, Small, Flag, Day, Real, Id, S12 = 14, S12Far = 20, FieldCount };

QVariant randomFieldValue(std::mt19937& r, int field)
{
    if (r() % 8 == 0)
        return QVariant();
    switch (field) {
    case S4:
    case S12:
    case S12Far:
    case Wide: return poolText(r);
    case Int: {
        static const int edges[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, -1};
        return r() % 10 == 0 ? edges[r() % 4] : int(r() % 21) - 10;
    }
    case Small: return int(r() % 7) - 3;
    case Flag: return r() % 2 == 0;
    case Day: return QDate(2024, 1, 1).addDays(int(r() % 5));
    case Real: return double(int(r() % 9) - 4) / 2;
    default: return QVariant();
    }
}

QString randomPart(std::mt19937& r)
{
    static const char* const ops[] = {"=", "<>", "<", "<=", ">", ">="};
    static const char* const texts[] = {"S", "T", "U", "W"};
    const QString op = ops[r() % 6];
    switch (r() % 12) {
    case 0:
    case 1:
    case 2: return QStringLiteral("%1 %2 %3").arg(texts[r() % 4], op, quoted(poolText(r)));
    case 3: {
        static const qint64 edges[] = {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0, -1};
        return QStringLiteral("I %1 '%2'").arg(op).arg(r() % 5 == 0 ? edges[r() % 4] : qint64(r() % 21) - 10);
    }
    case 4: return QStringLiteral("N %1 %2").arg(op).arg(int(r() % 7) - 3);
    case 5: return r() % 2 ? QStringLiteral("B") : QStringLiteral("B %1 FALSE").arg(op);
    case 6: return QStringLiteral("D %1 %2").arg(op).arg(QDate(2024, 1, 1).addDays(int(r() % 5)).toJulianDay() -
                                                          QDate(1899, 12, 30).toJulianDay());
    case 7: return QStringLiteral("F %1 %2").arg(op).arg(double(int(r() % 9) - 4) / 2);
    case 8: return QStringLiteral("%1 IS %2NULL").arg(texts[r() % 4], r() % 2 ? "NOT " : "");
    case 9: return QStringLiteral("T = '%1*'").arg(poolText(r).left(1));
    case 10: return QStringLiteral("(%1 OR %2)").arg(randomPart(r), randomPart(r));
    default: return QStringLiteral("NOT %1").arg(randomPart(r));
    }
}

// Mostly AND chains (the parts the view tests in one pass), some with an OR or a NOT at the top.
QString randomFilter(std::mt19937& r)
{
    QString s = randomPart(r);
    const int parts = int(r() % 4);
    for (int i = 0; i < parts; ++i)
        s += QStringLiteral(" AND ") + randomPart(r);
    switch (r() % 8) {
    case 0: return s + QStringLiteral(" OR ") + randomPart(r);
    case 1: return QStringLiteral("NOT (%1)").arg(s);
    default: return s;
    }
}

}   // namespace

// The view of a filtered table of more rows than a chunk of the store holds, read in runs of records and record
// by record: in the order of appending, with records inserted in between, in the order of an index and after
// deletes. It holds exactly the rows that the record-at-a-time test passes, in the view's order.
TEST(FilterProgram, ViewOfManyRowsHoldsTheRowsTheRecordTestPasses)
{
    std::mt19937 r(20261219);
    Table t;
    defineFields(t);
    t.AddFieldDef("Id", FieldType::Integer);
    for (int f = int(t.FieldDefs().size()); f < FieldCount; ++f) {
        if (f == S12 || f == S12Far)
            t.AddFieldDef(f == S12 ? "T" : "U", FieldType::String, 12);
        else
            t.AddFieldDef(QStringLiteral("X%1").arg(f), FieldType::Boolean);
    }
    t.CreateDataSet();
    const RecordLayout layout = RecordLayout::build(t.FieldDefs());
    std::vector<RecordBuffer> records;   // by Id
    const auto newRecord = [&](const std::function<void(int, const QVariant&)>& set) {
        RecordBuffer b;
        b.reset(layout);
        for (int f = 0; f < FieldCount; ++f) {
            const QVariant v = f == Id ? QVariant(int(records.size())) : randomFieldValue(r, f);
            set(f, v);
            assignVariant(layout, b, f, v, t.FieldDefs()[f].name);
        }
        records.push_back(std::move(b));
    };
    {
        TableBatch batch(t);
        for (int i = 0; i < 20000; ++i) {
            batch.AddRow();
            newRecord([&](int f, const QVariant& v) { batch.SetValue(f, v); });
        }
        batch.Commit();
    }
    const FilterProgram::Context ctx = contextOf(t, layout);

    const auto checkRounds = [&](const char* state) {
        SCOPED_TRACE(state);
        std::vector<int> order;   // Ids in the view's order
        for (int row = 0; row < t.RecordCount(); ++row)
            order.push_back(t.ValueAt(row, Id).toInt());
        int between = 0;
        for (int round = 0; round < 60; ++round) {
            const QString expression = randomFilter(r);
            SCOPED_TRACE(expression.toStdString());
            const std::vector<int> expected = passing(expression, ctx, order, records);
            t.SetFilter(expression);
            t.SetFiltered(true);
            std::vector<int> got;
            for (int row = 0; row < t.RecordCount(); ++row)
                got.push_back(t.ValueAt(row, Id).toInt());
            ASSERT_EQ(got, expected);
            between += !expected.empty() && expected.size() < order.size();
            t.SetFiltered(false);
        }
        EXPECT_GT(between, 30);   // the filters do tell rows apart
    };

    checkRounds("order of appending");
    // Records inserted in between break the runs of consecutive records.
    for (int i = 0; i < 300; ++i) {
        t.SetRecNo(int(r() % t.RecordCount()) + 1);
        t.Insert();
        newRecord([&](int f, const QVariant& v) { t.Fields(f).SetValue(v); });
        t.Post();
    }
    checkRounds("with inserted records");
    t.SetIndexFieldNames("I;Id");
    checkRounds("in index order");
    t.SetIndexFieldNames(QString());
    for (int i = 0; i < 500; ++i) {
        t.SetRecNo(int(r() % t.RecordCount()) + 1);
        t.Delete();
    }
    checkRounds("after deletes");
}
