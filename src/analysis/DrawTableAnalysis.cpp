/*
 * Copies table rows into draw windows and number lists, and hands those to the calculations.
 * AnalyseDraws opens and filters the draws, reads them through ReadDrawWindow, runs the analysis
 * and moves the cursor back; the panel checks read their rows and call the overloads that take
 * plain data. Reading draws moves the table's cursor, so both callers here switch the controls off
 * first.
 */
#include "analysis/DrawTableAnalysis.h"

#include "analysis/PanelPerformance.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"
#include "data/DatasetUtils.h"
#include "data/DrawFiles.h"
#include "data/table/ControlsOff.h"
#include "data/table/Table.h"

namespace {
}

DrawWindow ReadDrawWindow(Table& draws) { return ReadDrawWindow(draws, ShapeOf(CurrentGame)); }

DrawWindow ReadDrawWindow(Table& draws, const GameShape& shape)
{
    DrawWindow window;
    if (!draws.Active())
        return window;
    window.reserve(static_cast<size_t>(draws.RecordCount()), shape.NumsDrawn + shape.Bonus);
    for (draws.First(); !draws.Eof(); draws.Next())
        window.Read(draws.FieldCount() > 0 ? draws.Fields(0).DisplayText() : QString(),
                    CurrentDrawText(draws, false, shape), BonusText(draws, shape), shape);
    // AnalyseDraws calls showLastDrawDate right after the read and relies on this position.
    draws.Last();
    return window;
}

void AnalyseDraws(Table& draws, bool includeBonus, const AnalysisHooks& hooks)
{
    OpenDrawDataset(draws);
    // Taken before the filter, which may leave fewer records; Restore copes with a number past the
    // end.
    const int remembered = draws.RecNo();
    if ((CurrentGame.RecentFilterOn || CurrentGame.DateFilterOn) && hooks.applyDrawFilter)
        hooks.applyDrawFilter();

    AnalysisOutcome outcome;
    {
        ControlsOff off(draws);
        // Declared after `off`, so it is destroyed first and moves the cursor while the controls
        // are still off. It refers to returnTo, so a later change counts. Exceptions stop here
        // because one leaving a destructor would end the program.
        struct Restore {
            Table& t;
            const int& record;   // 1-based; 0 for none
            ~Restore()
            {
                try {
                    if (record <= 0)
                        t.First();
                    else if (record > t.RecordCount())
                        t.Last();
                    else
                        t.SetRecNo(record);
                } catch (const std::exception&) {
                }
            }
        };
        int returnTo = remembered;
        Restore restore{draws, returnTo};

        const DrawWindow window = ReadDrawWindow(draws);
        if (hooks.showLastDrawDate)
            hooks.showLastDrawDate();
        outcome = AnalyseDrawWindow(window, includeBonus, hooks.startGroupings);
        // Window indexes start at 0 and record numbers at 1: index 4 goes back to record 5.
        if (outcome.returnRecord >= 0)
            returnTo = outcome.returnRecord + 1;
    }
}

void CheckPanelPerformance(const TSmallIntArray& panelNumbers, Table& draws)
{
    DrawWindow window;
    {
        ControlsOff off(draws);
        window = ReadDrawWindow(draws);
    }
    CheckPanelPerformance(panelNumbers, window);
}

void PerformanceAgainstCombinations(const TSmallIntArray& panelNumbers, ChartSeries& series, Table* combinations)
{
    std::vector<TSmallIntArray> rows;
    if (combinations) {
        Table& t = *combinations;
        if (!t.Active())
            t.Open();
        // With -1 the bonus is left out; otherwise "3,12,25" with B 7 is parsed as "3,12,25,7".
        const int bonus = (CurrentGame.Bonus > 0 && !CurrentGame.BonusIsPB) ? t.FieldIndex(QStringLiteral("B")) : -1;
        rows.reserve(static_cast<size_t>(t.RecordCount()));
        for (int r = 0; r < t.RecordCount(); ++r) {
            QString text = t.ValueAt(r, 0).toString();   // COMBS
            if (bonus >= 0) {
                const QString b = t.ValueAt(r, bonus).toString();
                if (IsNumberToken(b))
                    text += QLatin1Char(',') + b;
            }
            rows.push_back(ParseNumberList(text));
        }
    }
    PerformanceAgainstCombinations(panelNumbers, rows, series);
}
