// Writing draws by the key of their date: where a date's draw goes (a new row, an earlier line's new row, a stored
// row), and the rewrites of stored rows gathered one per date.
#include "DrawTestTables.h"

#include "data/DrawMerge.h"

#include <gtest/gtest.h>
#include <map>
#include <random>

using namespace drawlines;
using namespace drawtest;

// Dates with a number each, added rising, falling or in no order, numbered by their place or not: found as a
// plain map finds them.
TEST(DrawMerge, DatesAreFoundInAnyOrder)
{
    std::mt19937 rng(3);
    for (const char* layout : {"rising", "falling", "shuffled", "rising, then one earlier"}) {
        for (const bool places : {true, false}) {
            std::vector<qint64> keys;
            for (qint64 k = 0; k < 2000; ++k)
                keys.push_back(k * 7 + 1);
            const std::string l(layout);
            if (l == "falling")
                std::reverse(keys.begin(), keys.end());
            else if (l == "shuffled")
                std::shuffle(keys.begin(), keys.end(), rng);
            else if (l != "rising")
                keys.push_back(-5);
            DateIndex index;
            std::map<qint64, qint64> plain;
            for (size_t i = 0; i < keys.size(); ++i) {
                const qint64 value = places ? qint64(i) : qint64(i) * 3 + 1;
                index.add(keys[i], value);
                plain[keys[i]] = value;
                if (i % 97 == 0) {
                    for (qint64 probe = -10; probe < 14010; probe += 3) {
                        const auto it = plain.find(probe);
                        ASSERT_EQ(index.find(probe), it == plain.end() ? -1 : it->second) << layout << " " << places;
                    }
                }
            }
        }
    }
    DateIndex stored;
    stored.assign({{30, 2}, {10, 0}, {20, 1}});
    EXPECT_EQ(stored.find(20), 1);
    EXPECT_EQ(stored.find(25), -1);
    EXPECT_FALSE(stored.empty());
    EXPECT_TRUE(DateIndex().empty());
}

// Where each date's draw goes, over stored draws some of which a filter hides; rewrites of a stored date merge.
TEST(DrawMerge, EachDateFindsItsRow)
{
    auto t = drawsTable(lotto649());
    addDraws(*t, {"2005-01-01|01,02,03,04,05,06|07", "2005-01-08|11,12,13,14,15,16|17", "2005-01-15|21,22,23,24,25,26|27"});
    t->SetFilter(QStringLiteral("B = '27'"));
    t->SetFiltered(true);
    DrawMerge merge(*t, false, 10);
    EXPECT_TRUE(t->Filtered());   // put back
    EXPECT_FALSE(merge.startedEmpty());

    const qint64 jan1 = date(2005, 1, 1).ms(), jan8 = date(2005, 1, 8).ms(), jan22 = date(2005, 1, 22).ms();
    struct Case {
        qint64 key;
        bool isNew;
        qint64 inFile;
        bool stored;
    };
    EXPECT_TRUE(merge.find(jan22).isNew());
    merge.addNew(jan22);
    merge.addNew(date(2005, 1, 29).ms());
    const Case cases[] = {
        {jan1, false, -1, true},           // hidden by the filter, still stored
        {jan8, false, -1, true},
        {jan22, false, 0, false},          // the first new row
        {date(2005, 1, 29).ms(), false, 1, false},
        {date(2005, 2, 5).ms(), true, -1, false},
    };
    for (const Case& c : cases) {
        const DrawPlace at = merge.find(c.key);
        EXPECT_EQ(at.isNew(), c.isNew) << c.key;
        EXPECT_EQ(at.inFile, c.inFile) << c.key;
        EXPECT_EQ(at.inTable >= 0, c.stored) << c.key;
    }

    // Two rewrites of 8 January: the second's values go into the first, one update for the date.
    RowValues first(3), second(3);
    first[1] = QStringLiteral("01,02,03,04,05,07");
    first[2] = QStringLiteral("08");
    second[2] = QStringLiteral("09");
    merge.rewrite(jan8, merge.find(jan8), first);
    merge.rewrite(jan8, merge.find(jan8), second);
    merge.rewrite(jan1, merge.find(jan1), second);
    ASSERT_EQ(merge.updates().size(), 2u);
    EXPECT_EQ(merge.updates()[0].values[1].toString(), QStringLiteral("01,02,03,04,05,07"));
    EXPECT_EQ(merge.updates()[0].values[2].toString(), QStringLiteral("09"));
    t->SetFiltered(false);
    t->GotoBookmark(merge.updates()[0].record);
    EXPECT_EQ(t->Fields(2).AsString(), QStringLiteral("17"));   // the row of 8 January

    // A table of day numbers keys its dates by their day; an empty one starts empty.
    Table days;
    days.AddFieldDef(QStringLiteral("DATE"), FieldType::Integer);
    days.AddFieldDef(QStringLiteral("DRAW"), FieldType::String, 17);
    days.CreateDataSet();
    days.Append();
    days.Fields(0).SetAsInteger(date(2005, 1, 8).dayNumber());
    days.Post();
    EXPECT_GE(DrawMerge(days, true, 1).find(jan8).inTable, 0);
    EXPECT_TRUE(DrawMerge(*drawsTable(lotto649()), false, 1).startedEmpty());
}
