/*
 * Gathers combinations in the shared number buffers and passes a copy to the slip printer when a
 * slip is complete. A run begins with StartSlipBuffers; whenever a feed returns true, the caller
 * must run the matching flush before feeding again, since the flush is what empties the buffers. A
 * search that ends in mid-slip finishes with FlushLastAbbrSlip. A refused question or a failed
 * print is turned into PrintingSlips off and CancelGeneration on, which ends the run.
 */
#include "slipprint/SlipBuffer.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/GameRecord.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "slipprint/PrintRunState.h"
#include "slipprint/SlipPrinter.h"

#include <algorithm>

namespace {
// The run's copy of the game and of P: written by StartSlipBuffers before the run's worker starts, read by it.
GameShape runShape;
int runPanels = 1;

qint64 panelsPerSlip() { return runPanels; }

// Fills the free panels with a value below the game's range, so that it cannot be taken for a real
// number. With 6 numbers per panel, 5 panels and 3 combinations, the buffer grows from 18 to 30
// entries. A full slip is left alone.
void padSlip()
{
    const qint64 wanted = panelsPerSlip() * runShape.Selection;
    while (SlipMainNumbers->Count() < wanted)
        SlipMainNumbers->Add(runShape.MinValue - 1);
}

// Fullness is judged by the running count, not the buffer's size, so CombinationsEmitted must be a
// multiple of P when a run starts; StartSlipBuffers does not reset it. With P = 5 and 12
// combinations it returns true at 5, 10 and 12, the last time after padding three panels.
bool addToSlip(const TSmallIntArray& combination, bool finalSlip)
{
    const qint64 emitted = ++CombinationsEmitted;
    // Worked on as a copy, because the digit conversion changes the numbers in place and the
    // caller's combination must stay as it is.
    TSmallIntArray numbers = combination;
    DigitsToColumnNumbers(numbers, runShape);
    for (int v : numbers)
        SlipMainNumbers->Add(v);

    const qint64 p = panelsPerSlip();
    if (emitted % p == 0)
        return true;
    if (!finalSlip)
        return false;
    padSlip();
    return true;
}

void emptyBuffers()
{
    if (SlipMainNumbers)
        SlipMainNumbers->Clear();
    if (SlipBonusNumbers)
        SlipBonusNumbers->Clear();
}

// Both flags are needed: the first makes the current flush skip its slip, the second stops the
// generator.
void stopPrinting()
{
    PrintingSlips = false;
    CancelGeneration = true;
}

SlipJob currentSlip(const QString& statusText)
{
    SlipJob job;
    job.statusText = statusText;
    job.mainNumbers = *SlipMainNumbers;
    if (SlipBonusNumbers)
        job.bonusNumbers = *SlipBonusNumbers;
    job.numbersPerPanel = runShape.Selection;
    return job;
}

void askNextSlip()
{
    if (!TheSlipPrinter().AskNextSlip())
        stopPrinting();
}

// Hands the slip to the printer; a slip that cannot be printed ends the run now rather than one slip later.
void printSlip(const QString& statusText)
{
    if (!TheSlipPrinter().PrintSlipBuffers(currentSlip(statusText)))
        stopPrinting();
}
}

void StartSlipBuffers(const GameShape& shape, int panelsPerSlip)
{
    runShape = shape;
    // At least 1, because P is a divisor in the feed and in the status texts.
    runPanels = std::max(1, panelsPerSlip);
    SlipPanelsPrinted = 0;
    PrintStopped = false;
    SlipMainNumbers = std::make_unique<TSmallIntArray>();
    SlipBonusNumbers = std::make_unique<TSmallIntArray>();
}

void StartSlipBuffers() { StartSlipBuffers(ShapeOf(CurrentGame), CurrentGame.SlipPanels); }

void ReleaseSlipBuffers()
{
    SlipMainNumbers.reset();
    SlipBonusNumbers.reset();
}

bool FeedSlipBuffer(const TSmallIntArray& combination)
{
    // addToSlip has not counted this combination yet, hence the + 1.
    return addToSlip(combination, CombinationsEmitted.load() + 1 == SlipPanelsTotal.load());
}

bool FeedAbbrSlipBuffer(const TSmallIntArray& combination, bool lastSlip)
{
    return addToSlip(combination, lastSlip || CombinationsEmitted.load() + 1 == SlipPanelsTotal.load());
}

void FlushSlip(const CalculatedPageHandler& showCalculatedPage)
{
    if (PrintStopped) {
        stopPrinting();
        emptyBuffers();
        return;
    }
    if (CancelGeneration) {
        // Cancelled while the slip waited for the main thread (a close stops the run so): the slip is dropped
        // without the question.
        emptyBuffers();
        return;
    }
    const qint64 p = panelsPerSlip();
    const qint64 printed = SlipPanelsPrinted;
    // At least P panels printed means that one slip has already gone out, so the first slip is
    // never asked about.
    if (printed >= p && printed <= SlipPanelsTotal && !CurrentGame.CalculatedMode)
        askNextSlip();
    // Tested after the question, which may have cleared the flag. A refused slip is then neither
    // counted nor printed, only emptied from the buffers.
    if (PrintingSlips) {
        // Counted before the text is built, because the text takes its ticket number from this
        // counter: with P = 5 the third slip raises it from 10 to 15, and 15 / 5 gives 3.
        SlipPanelsPrinted += p;
        const QString text = CompSlipStatusText();
        DebugLog(text);
        printSlip(text);
    } else if (CurrentGame.CalculatedMode) {
        SlipPanelsPrinted += p;
        if (showCalculatedPage)
            showCalculatedPage(*SlipMainNumbers, CalculatedPageText());
    }
    emptyBuffers();
}

void FlushAbbrSlip(bool lastSlip, qint64 counter, const std::function<void(const QString&)>& showPrinted)
{
    if (PrintStopped) {
        stopPrinting();
        emptyBuffers();
        return;
    }
    if (CancelGeneration) {
        emptyBuffers();
        return;
    }
    const qint64 p = panelsPerSlip();
    if (SlipPanelsPrinted >= p || lastSlip) {
        askNextSlip();
        // Called whatever the answer was, so the tab's text is updated after a refusal too.
        if (showPrinted)
            showPrinted(AbbrPrintedText(counter));
    }
    if (PrintingSlips) {
        SlipPanelsPrinted += p;
        const QString text = AbbrSlipStatusText(counter);
        DebugLog(text);
        printSlip(text);
    }
    emptyBuffers();
}

void FlushLastAbbrSlip(qint64 counter, const std::function<void(const QString&)>& showPrinted)
{
    // Covers both released buffers and a last slip that was already flushed.
    if (!SlipMainNumbers || SlipMainNumbers->IsEmpty())
        return;
    padSlip();
    FlushAbbrSlip(true, counter, showPrinted);
}

void MergeNumberText(const QString& text, TSmallIntArray& buffer)
{
    for (int v : ParseNumberList(text))
        buffer.Add(v);
}

QString CompSlipStatusText()
{
    const qint64 p = panelsPerSlip();
    const qint64 total = SlipPanelsTotal;
    const qint64 emitted = CombinationsEmitted;
    return QStringLiteral("Tickets(") + IntegerDisplayText(SlipPanelsPrinted / p) + QStringLiteral(" / ") +
           QString::number(CeilAtLeastOne(double(total) / double(p))) + QStringLiteral(")") +
           QStringLiteral(" - Panels(") + QString::number(emitted - p + 1) + QStringLiteral("-") +
           QString::number(emitted) + QStringLiteral(" / ") + QString::number(total) + QStringLiteral(")");
}

QString AbbrSlipStatusText(qint64 counter)
{
    const qint64 p = panelsPerSlip();
    const qint64 total = SlipPanelsTotal;
    // A range start of 0 means the whole table, so counting begins at row 1. For rows 11 to 30 and
    // P = 5 there are 20 panels, which makes 4 tickets.
    const qint64 first = PrintRangeFirstRow > 0 ? PrintRangeFirstRow.load() : 1;
    return QStringLiteral("Tickets(") + IntegerDisplayText(SlipPanelsPrinted / p) + QStringLiteral(" / ") +
           QString::number(CeilAtLeastOne(double(total - first + 1) / double(p))) + QStringLiteral(")") +
           QStringLiteral(" - Panels(") + QString::number(SlipFirstRow) + QStringLiteral("-") +
           QString::number(counter) + QStringLiteral(" / ") + QString::number(total) + QStringLiteral(")");
}

QString AbbrPrintedText(qint64 counter)
{
    QString text = QStringLiteral("Printed ") + QString::number(counter);
    if (PrintingDisplayedRows || PrintingFromFile || !CurrentGame.AbbrSystemRunning)
        text += QStringLiteral(" of ") + QString::number(SlipPanelsTotal);
    return text;
}

// Expects SlipPanelsPrinted to include the page already. The upper end is capped at the total: 15
// counted panels with P = 5 and 12 combinations give "11-12 of 12".
QString CalculatedPageText()
{
    const qint64 p = panelsPerSlip();
    const qint64 printed = SlipPanelsPrinted;
    const qint64 total = SlipPanelsTotal;
    return QStringLiteral("Calculated ") + IntegerDisplayText(printed + 1 - p) + QStringLiteral("-") +
           IntegerDisplayText(std::min(printed, total)) + QStringLiteral(" of ") + IntegerDisplayText(total);
}
