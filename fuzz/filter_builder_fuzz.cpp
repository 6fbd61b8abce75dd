// The filter builder (BuildFilterExpression, SingleQuoteLiterals, PickerSearchExpression) with the table filter
// that runs what it builds (Table::SetFilter). The input's lines are typed values; the table holds each of them as
// a NAME. Beyond "no crash" (any line is also tried as an expression of its own, which may only be refused with a
// reason): every expression the builder makes of a typed value is taken; NAME = value keeps exactly the rows
// holding that value and <> the others; the picker's search keeps exactly the names starting with the text; and
// an expression with its double-quoted literals made single-quoted keeps the same rows.
#include "FuzzSupport.h"

#include "data/FilterBuilder.h"
#include "data/table/Table.h"

#include <cstdint>

namespace {

constexpr int NameSize = 24;

// The rows the filter keeps (by their ROW value); empty with `refused` when it is no valid expression.
QList<int> keptRows(Table& t, const QString& expression, bool* refused = nullptr)
{
    QList<int> rows;
    try {
        t.SetFilter(expression);
        t.SetFiltered(true);
        for (int r = 0; r < t.RecordCount(); ++r)
            rows << t.ValueAt(r, 1).toInt();
    } catch (const TableError&) {
        if (refused)
            *refused = true;
    }
    t.SetFiltered(false);
    t.SetFilter(QString());
    return rows;
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::folder();
    const QString dir = fuzz::seedFolder();
    if (!dir.isEmpty()) {
        const char* samples[] = {
            "Lotto 649\nO'Brien\n\"quoted\"\nNULL\nab*\n",
            "NAME = \"it's\" OR ROW > '2'\n  null \nx\n",
            "(NAME = 'a') AND NOT (ROW < 3)\n\xc3\xa9t\xc3\xa9\n",
        };
        int n = 0;
        for (const char* s : samples)
            fuzz::writeFile(dir + QStringLiteral("seed%1").arg(n++), QByteArray(s));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(QLatin1Char('\n')).mid(0, 16);
    Table t;
    t.AddFieldDef(QStringLiteral("NAME"), FieldType::String, NameSize);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    QStringList names;   // a null name as an empty text; no comparison but = NULL keeps it
    for (int i = 0; i < lines.size() + 2; ++i) {
        const QString name = i < lines.size() ? lines[i] : QStringLiteral("Extra %1").arg(i);
        t.Append();
        t.Fields(0).SetAsString(name);
        t.Fields(1).SetAsInteger(i);
        t.Post();
        names << (t.IsNullAt(t.RecNo() - 1, 0) ? QString() : t.Fields(0).AsString());
    }
    const int rows = t.RecordCount();

    for (const QString& typed : lines) {
        keptRows(t, typed);   // any text: kept rows or a reason
        bool refused = false;
        const QList<int> equal = keptRows(t, BuildFilterExpression(QStringLiteral("NAME"), QStringLiteral("="), typed, true),
                                          &refused);
        const QList<int> other = keptRows(t, BuildFilterExpression(QStringLiteral("NAME"), QStringLiteral("<>"), typed, false),
                                          &refused);
        // NULL stays bare: only = and <> take it (a reason for the others).
        const bool null = typed.trimmed().compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
        for (const char* op : {"<", "<=", ">", ">="})
            keptRows(t, BuildFilterExpression(QStringLiteral("NAME"), QString::fromLatin1(op), typed, false),
                     null ? nullptr : &refused);
        if (refused)
            fuzz::finding("the builder made an expression the filter refuses");
        const bool plain = !null && !typed.endsWith(QLatin1Char('*')) && !typed.isEmpty() && typed.size() <= NameSize;
        if (plain) {
            QList<int> holding, notHolding;
            for (int i = 0; i < rows; ++i)
                if (!names[i].isEmpty())
                    (names[i] == typed ? holding : notHolding) << i;
            if (equal != holding)
                fuzz::finding("NAME = value does not keep exactly the rows holding the value");
            if (other != notHolding)
                fuzz::finding("NAME <> value does not keep exactly the other rows");
        }

        const QString search = PickerSearchExpression(PickFieldKind::Text, QStringLiteral("NAME"), typed);
        if (!search.isEmpty() && !typed.contains(QLatin1Char('*'))) {
            bool searchRefused = false;
            const QList<int> found = keptRows(t, search, &searchRefused);
            QList<int> starting;
            for (int i = 0; i < rows; ++i)
                if (!names[i].isEmpty() && names[i].startsWith(typed))
                    starting << i;
            if (searchRefused || found != starting)
                fuzz::finding("the picker's search does not keep exactly the names starting with the text");
        }

        bool singleRefused = false, doubleRefused = false;
        const QList<int> asTyped = keptRows(t, typed, &doubleRefused);
        const QList<int> singled = keptRows(t, SingleQuoteLiterals(typed), &singleRefused);
        if (!doubleRefused && (singleRefused || singled != asTyped))
            fuzz::finding("an expression with single-quoted literals keeps other rows");
    }
    return 0;
}
