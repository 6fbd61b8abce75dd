#include "data/table/FieldValues.h"
#include "data/table/FilterExpression.h"
#include "data/table/Table.h"

#include <QDate>
#include <gtest/gtest.h>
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
    FilterProgram::Context ctx;
    ctx.layout = &layout;
    ctx.fieldIndex = [&](const QString& n) { return t.FieldIndex(n); };
    ctx.fieldName = [&](int f) { return t.FieldDefs()[f].name; };
    ctx.displayFormat = [](int) { return QString(); };
    int nonEmpty = 0;
    for (int round = 0; round < 300; ++round) {
        const QString expression = randomExpression(r, 0);
        SCOPED_TRACE(expression.toStdString());
        const auto program = FilterProgram::compile(expression, ctx);
        std::vector<int> expected;
        for (int id : ids)
            if (program->matches(rows[size_t(id)].ref(nullptr)))
                expected.push_back(id);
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
