/*
 * Filters each batch of numbers texts by row length and the optional filter, then passes the
 * survivors to the table in a single call. The generators' rows go with their parsed numbers, a
 * wheel's with a null pointer instead.
 */
#include "wheels/MulSystemSink.h"

#include "common/NumbersText.h"
#include "wheels/MulSystem.h"

#include <vector>

MulSystemSink::MulSystemSink(MulSystemTable& table, const GameShape& shape, int k)
    : table_(table), shape_(shape), k_(k), wheel_(false)
{
}

MulSystemSink::MulSystemSink(MulSystemTable& table, const GameShape& shape, int k, Filter passes)
    : table_(table), shape_(shape), k_(k), wheel_(true), passes_(std::move(passes))
{
}

int MulSystemSink::appendRows(const QStringList& numbersTexts, TSmallIntArray*)
{
    std::vector<TSmallIntArray> numbers;
    if (!wheel_)
        numbers.reserve(size_t(numbersTexts.size()));
    QStringList kept;   // the rows that go in, once one does not
    bool allKept = true;
    for (qsizetype i = 0; i < numbersTexts.size(); ++i) {
        TSmallIntArray row = ParseNumberList(QStringView(numbersTexts[i]), shape_);
        // A combination that lost a number picked both ways is shorter than k.
        if (row.Count() != k_ || (passes_ && !passes_(row))) {
            // The texts are copied only from the first rejected row on: if row 2 of 5 fails, rows
            // 0 and 1 are copied here and later good rows are appended one by one.
            if (allKept) {
                kept = numbersTexts.mid(0, i);
                allKept = false;
            }
            continue;
        }
        if (!allKept)
            kept.append(numbersTexts[i]);
        // Pushed only for accepted rows, so entry i here belongs to text i of the list handed
        // over.
        if (!wheel_)
            numbers.push_back(std::move(row));
    }
    return table_.AppendMulCombinations(allKept ? numbersTexts : kept, wheel_ ? nullptr : &numbers);
}
