#pragma once
#include "common/NumberList.h"
#include "wheels/GeneratorRun.h"

#include <QString>
#include <vector>

// The picks of a Pick 3/4 wheel: every distinct set of r of the digits (duplicates among the digits count: 1, 2, 2
// give the set 1-2-2), each once, its digits ascending. The first position tuple's set comes first; every other
// set follows at its last occurrence in the lexicographic order of position tuples. Linear in C(m, r): one key
// per sorted digit set records where the set occurs last. Digits are 0..9 and r is 3 or 4.
std::vector<TSmallIntArray> WheelPicks(const TSmallIntArray& digits, int r);

// A pick's line in the lists: its digits joined by "," ("1,2,2").
QString PickLine(const TSmallIntArray& pick);

// The picks of a wheel as a run's source: the enumeration happens on the run's thread, at the first row.
class WheelSource final : public CombinationSource {
public:
    explicit WheelSource(int r) : r_(r) {}
    QString prepare(const RunInputs& inputs) override;
    qint64 total() const override { return -1; }   // distinct sets are known only once enumerated
    bool next(SourceRow& row) override;
    bool exhausted() const override { return enumerated_ && next_ >= picks_.size(); }

private:
    int r_;
    TSmallIntArray digits_;
    bool enumerated_ = false;
    std::vector<TSmallIntArray> picks_;
    std::size_t next_ = 0;
};

// A Pick 3 (r = 3) or Pick 4 (r = 4) wheel over the digits of the key pad: a GeneratorRun of kind Wheel whose
// lines go to `sink` (the list of r) in batches, in the order above. A cancel ends it after the pick in hand;
// the lines given so far stay.
class TWheel : public GeneratorRun {
    Q_OBJECT
public:
    TWheel(int r, const TSmallIntArray& digits, CombinationSink& sink, QObject* parent = nullptr);
    int pickSize() const { return r_; }

private:
    int r_;
};
