#pragma once
#include "EventLoopWait.h"
#include "common/GameRecord.h"
#include "data/table/Table.h"
#include "slipprint/SlipPrinter.h"
#include "wheels/CombinationSink.h"
#include "wheels/CombinationsThread.h"
#include "slipprint/SlipRun.h"
#include "wheels/RunInputs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace wheels_test {

// The print run the tests' runs feed, as the window keeps one for its runs.
inline SlipRun& slips()
{
    static SlipRun run;
    return run;
}

// What the next run is given besides the game and the picks (slip panels, calculated display, system file).
inline RunInputs& runSettings()
{
    static RunInputs settings;
    return settings;
}

// A 6-of-49 game named "Lotto 6", 4 panels on a slip, no run going on.
inline void setLotto()
{
    InitialiseGameState();
    slips().reset();
    runSettings() = RunInputs();
    runSettings().slipPanels = 4;
    TGame& g = CurrentGame;
    g.GameName = QStringLiteral("Lotto 6");
    g.Selection = 6;
    g.NumsDrawn = 6;
    g.MaxNumber = 49;
    g.MinValue = 1;
    g.Panels = 4;
    g.NumberFormat = QStringLiteral("%.2d");
    g.GameLoaded = true;
}

// The inputs of a run over the picks as the Run command takes them: the game as it stands now.
inline RunInputs inputsFor(const TSmallIntArray& standard, const TSmallIntArray& variable)
{
    RunInputs inputs = runSettings();
    inputs.shape = ShapeOf(CurrentGame);
    inputs.standard = standard;
    inputs.variable = variable;
    return inputs;
}

inline TSmallIntArray numbers(std::initializer_list<int> values) { return TSmallIntArray(values); }

// The values of one field, row by row, as texts.
inline QStringList column(Table& t, const QString& name)
{
    QStringList out;
    const int f = t.FieldIndex(name);
    for (int r = 0; r < t.RecordCount(); ++r)
        out << t.ValueAt(r, f).toString();
    return out;
}

inline TSmallIntArray range(int from, int to)
{
    TSmallIntArray list;
    for (int v = from; v <= to; ++v)
        list.Add(v);
    return list;
}

// Stores the rows it is given, like the combinations table.
class RecordingSink final : public CombinationSink {
public:
    void clear() override
    {
        rows.clear();
        ++clears;
    }
    int appendRows(const QStringList& texts, TSmallIntArray* slipBonuses) override
    {
        ++batches;
        for (const QString& t : texts) {
            rows << t;
            if (bonusFor && slipBonuses)
                slipBonuses->Add(bonusFor(int(rows.size())));
        }
        if (afterAppend)
            afterAppend();
        return int(texts.size());
    }
    QStringList rows;
    int clears = 0;
    int batches = 0;
    std::function<int(int row)> bonusFor;   // the Powerball bonus of a row counted from 1
    std::function<void()> afterAppend;
};

// Records the question and every slip in order; answers as told.
class RecordingSlipPrinter final : public SlipPrinter {
public:
    RecordingSlipPrinter() { previous_ = SetSlipPrinter(this); }
    ~RecordingSlipPrinter() override { SetSlipPrinter(previous_); }
    bool AskNextSlip(SlipRun&) override
    {
        events << QStringLiteral("ask");
        return answerAsk;
    }
    bool PrintSlipBuffers(SlipRun&, const SlipJob& job) override
    {
        events << QStringLiteral("print");
        slips.push_back(job);
        if (onPrint)
            onPrint(int(slips.size()));
        return answerPrint;
    }
    QStringList events;
    std::vector<SlipJob> slips;
    bool answerAsk = true;
    bool answerPrint = true;
    std::function<void(int slip)> onPrint;

private:
    SlipPrinter* previous_ = nullptr;
};

using test_support::spinFor;
using test_support::waitFor;

// Starts a run and waits for its end; the outcome.
inline CompRunOutcome runToEnd(TCombinationsThread& run)
{
    const QString refused = run.startRun();
    EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
    EXPECT_TRUE(waitFor([&] { return run.hasEnded(); })) << "the run did not end";
    return run.outcome();
}

inline QStringList fileLines(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}
}
