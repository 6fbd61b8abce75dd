// The stored systems library as the program ships it: every wheel keeps its guarantee, has the rows it says,
// is no larger than the program's own search gives for the same inputs nor than a stronger key's wheel, and the
// published targets hold.
#include "common/GameShape.h"
#include "data/table/Table.h"
#include "wheels/AbbrSearch.h"
#include "wheels/GuaranteeVerifier.h"
#include "wheels/StoredSystems.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Wheel {
    int pick, group, guarantee, winHits, total;
    QString rows;
};

const std::vector<Wheel>& Library()
{
    static const std::vector<Wheel> wheels = [] {
        std::vector<Wheel> out;
        Table t;
        t.LoadFromFile(QStringLiteral(DRAVIK_STORED_SYSTEMS));
        for (int row = 0; row < t.RecordCount(); ++row) {
            auto value = [&](const char* field) { return t.ValueAt(row, t.FieldIndex(QString::fromLatin1(field))); };
            out.push_back({value("PICK").toInt(), value("WGROUP").toInt(), value("GUARANTEE").toInt(),
                           value("WIN_HITS").toInt(), value("TOTAL").toInt(), value("WSYS").toString()});
        }
        return out;
    }();
    return wheels;
}

TSmallIntArray Positions(int from, int to)
{
    TSmallIntArray list;
    for (int p = from; p <= to; ++p)
        list.Add(p);
    return list;
}

// The library is checked in shards that CTest runs side by side.
constexpr int Shards = 12;

class StoredLibrary : public ::testing::TestWithParam<int> {};

}   // namespace

TEST(StoredLibraryShape, EveryWheelIsWithinScopeAndListedOnce)
{
    const auto& wheels = Library();
    ASSERT_GT(wheels.size(), 1000u);
    QSet<QString> keys;
    for (const Wheel& w : wheels) {
        const QString key = QStringLiteral("%1 %2 %3 %4 %5").arg(w.pick).arg(w.group).arg(w.guarantee).arg(w.winHits)
                                .arg(w.total);
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
        keys.insert(key);
        EXPECT_TRUE(w.pick >= 3 && w.pick <= 7 && w.group >= w.pick + 2 && w.group <= 30) << key.toStdString();
        EXPECT_TRUE(2 <= w.guarantee && w.guarantee <= w.winHits && w.winHits <= w.pick && w.guarantee < w.pick)
            << key.toStdString();
        EXPECT_LE(w.total, 2000) << key.toStdString();
    }
}

TEST(StoredLibraryShape, PublishedTargetsHold)
{
    struct Target {
        int group, guarantee, winHits, most;
    } targets[] = {
        {12, 3, 3, 15},    // proven optimal
        {12, 5, 5, 132},   // the Steiner system S(5,6,12)
        {15, 3, 3, 45}, {20, 3, 3, 96}, {20, 4, 4, 516},
        {24, 3, 6, 73},    // smaller than the search's 74
        {30, 3, 6, 114},   // smaller than the search's 115
    };
    for (const Target& t : targets) {
        int best = 0;
        for (const Wheel& w : Library())
            if (w.pick == 6 && w.group == t.group && w.guarantee == t.guarantee && w.winHits == t.winHits)
                best = best == 0 ? w.total : std::min(best, w.total);
        EXPECT_GT(best, 0) << t.group << " " << t.guarantee << " if " << t.winHits;
        EXPECT_LE(best, t.most) << t.group << " " << t.guarantee << " if " << t.winHits;
    }
}

// A wheel of "ga if wa" meets "gb if wb" of the same pick and group whenever gb <= ga - max(0, wa - wb): so no
// key may hold more rows than such a stronger key's wheel, which would serve it as well.
TEST(StoredLibraryShape, NoKeyHoldsMoreRowsThanAStrongerKeysWheel)
{
    const auto& wheels = Library();
    int pairs = 0;
    for (const Wheel& weaker : wheels)
        for (const Wheel& stronger : wheels) {
            if (&weaker == &stronger || weaker.pick != stronger.pick || weaker.group != stronger.group ||
                weaker.guarantee > stronger.guarantee - std::max(0, stronger.winHits - weaker.winHits))
                continue;
            ++pairs;
            EXPECT_LE(weaker.total, stronger.total)
                << weaker.pick << " of " << weaker.group << ", " << weaker.guarantee << " if " << weaker.winHits
                << " holds " << weaker.total << " rows where " << stronger.guarantee << " if " << stronger.winHits
                << " holds with " << stronger.total;
        }
    EXPECT_GT(pairs, 1000);
}

TEST_P(StoredLibrary, EveryWheelKeepsItsGuaranteeAndBeatsTheSearch)
{
    const auto& wheels = Library();
    for (size_t i = size_t(GetParam()); i < wheels.size(); i += Shards) {
        const Wheel& w = wheels[i];
        const std::string key = std::to_string(w.pick) + " of " + std::to_string(w.group) + ", " +
                                std::to_string(w.guarantee) + " if " + std::to_string(w.winHits);
        std::vector<TSmallIntArray> rows;
        for (QStringView line : QStringView(w.rows).split(u'\n', Qt::SkipEmptyParts)) {
            TSmallIntArray row;
            for (QStringView p : line.trimmed().split(u','))
                row.Add(p.toInt());
            rows.push_back(row);
        }
        ASSERT_EQ(int(rows.size()), w.total) << key;

        GameShape shape;
        shape.Selection = w.pick;
        shape.MaxNumber = w.group;
        shape.MinValue = 1;
        const GuaranteeReport report =
            GuaranteeVerifier({}, Positions(1, w.group), w.pick, w.winHits, w.guarantee).verify(rows);
        EXPECT_TRUE(report.holds()) << key << ": " << report.message(shape).toStdString();

        AbbrInputs inputs;
        inputs.shape = shape;
        inputs.variable = Positions(1, w.group);
        inputs.W = w.winHits;
        inputs.G = w.guarantee;
        AbbrSearch search(inputs);
        TSmallIntArray row;
        qint64 searchRows = 0;
        // Only whether the search gives as many rows matters: it need not run to its end.
        while (searchRows < w.total && search.next(row))
            ++searchRows;
        EXPECT_EQ(searchRows, w.total) << key << ": the search gives fewer rows";
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, StoredLibrary, ::testing::Range(0, Shards));
