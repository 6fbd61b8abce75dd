#pragma once
// Draws and systems for the hit report: the data module's draws table filled in place, the report read back.
#include "HitsFixture.h"
#include "common/DateTime.h"
#include "common/NumbersText.h"
#include "data/DrawDateFormat.h"
#include "data/DrawFiles.h"
#include "wheels/CompSystemEnumerator.h"
#include "wheels/HitReport.h"

#include <QRandomGenerator>
#include <memory>

namespace hits_test {

struct TestDraw {
    QString numbers;   // numbers text
    QString bonus;     // the bonus field (B), or empty
};

// The complete system of the numbers taken `r` at a time, as the generator stores it.
inline QStringList completeSystem(const QList<int>& numbers, int r)
{
    TSmallIntArray variable;
    for (int v : numbers)
        variable.Add(v);
    QStringList rows;
    CompSystemEnumerator combinations({}, variable, r, false);
    while (combinations.next())
        rows << NumbersToText(combinations.combination());
    return rows;
}

// `count` draws of the game's pick size from a seeded generator, each ascending.
inline std::vector<TestDraw> randomDraws(const GameShape& s, int count, quint32 seed)
{
    QRandomGenerator random(seed);
    std::vector<TestDraw> out;
    for (int i = 0; i < count; ++i) {
        TSmallIntArray list = TSmallIntArray::sortedList();
        while (list.Count() < s.NumsDrawn)
            list.Add(int(random.bounded(s.MinValue, s.MaxNumber + 1)));
        TestDraw d{NumbersToText(list, s), QString()};
        if (s.Bonus > 0)
            d.bonus = QString::asprintf("%.2d", s.BonusIsPB ? int(random.bounded(s.PBMinVal, s.PBMaxVal + 1))
                                                            : int(random.bounded(s.MinValue, s.MaxNumber + 1)));
        out.push_back(d);
    }
    return out;
}

// The draws table of the module made again for the game, the draws one day apart from 2 Jan 2000, oldest
// first, shown in "mm/dd/yyyy".
inline void fillDraws(Table& t, const GameShape& s, const std::vector<TestDraw>& draws)
{
    t.Close();
    t.SetFileName(QString());
    t.ClearFieldDefs();
    DefineDrawFields(t, s.NumsDrawn, s.BonusCard, s.Bonus);
    t.CreateDataSet();
    t.SetIndexName(QStringLiteral("DDATE"));
    const DateTime first = DateTime::encode(2000, 1, 2);
    t.DisableControls();
    for (size_t i = 0; i < draws.size(); ++i) {
        t.Append();
        t.Fields(0).SetAsDateTime(first.addDays(int(i)));
        t.Fields(1).SetAsString(draws[i].numbers);
        if (s.Bonus > 0 && !draws[i].bonus.isEmpty())
            t.Fields(2).SetAsString(draws[i].bonus);
        t.Post();
    }
    t.EnableControls();
    SetDrawDateDisplayFormat(t, QStringLiteral("mm/dd/yyyy"));
}

// A report file read back: the rows' cells by field name.
struct ReadReport {
    explicit ReadReport(const QString& file)
    {
        table.SetFileName(file);
        table.Open();
    }
    QString cell(int row, const QString& field) const
    {
        const int f = table.FieldIndex(field);
        return f < 0 || table.IsNullAt(row, f) ? QString() : table.ValueAt(row, f).toString();
    }
    QStringList fieldNames() const
    {
        QStringList names;
        for (const FieldDef& d : table.FieldDefs())
            names << d.name;
        return names;
    }
    int rows() const { return table.RecordCount(); }
    mutable Table table;
};

}
