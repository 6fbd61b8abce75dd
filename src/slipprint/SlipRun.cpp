/*
 * Collects combinations into a slip-sized buffer and passes each full slip to a printer or to the
 * calculated display. A run goes through start, feed for each combination, flush whenever feed
 * returns true, flushLast for a remainder, and release. feed only fills the buffer and counts;
 * flush decides whether the slip is printed, shown or dropped, and empties the buffer for the next
 * one. A refused question or a failed print sets CancelGeneration, and later slips are then
 * dropped.
 */
#include "slipprint/SlipRun.h"

#include "common/CommonRoutines.h"
#include "common/DebugLog.h"
#include "common/IntegerDisplay.h"
#include "common/NumbersText.h"
#include "slipprint/SlipPrinter.h"

#include <algorithm>

SlipRun::SlipRun(SlipPrinter* printer)
    : printer_(printer), ownPrinterChoice_(printer != nullptr)
{
}

SlipRun::~SlipRun() { release(); }

SlipPrinter& SlipRun::printer() const { return printer_ ? *printer_ : TheSlipPrinter(); }

void SlipRun::start(const GameShape& shape, int panelsPerSlip)
{
    // Taken once per run, so installing another printer midway does not split a run between two.
    if (!ownPrinterChoice_)
        printer_ = &TheSlipPrinter();
    shape_ = shape;
    panels_ = std::max(1, panelsPerSlip);
    // PrintingSlips, CalculatedMode and SlipPanelsTotal are left alone here, so values set before
    // start() stay in force.
    CancelGeneration = false;
    PrintStopped = false;
    CombinationsEmitted = 0;
    SlipPanelsPrinted = 0;
    SlipMainNumbers = std::make_unique<TSmallIntArray>();
    SlipBonusNumbers = std::make_unique<TSmallIntArray>();
}

void SlipRun::release()
{
    // Read before the buffers go, since started() looks at them. A second release(), such as the
    // destructor's, then does not end the run twice.
    const bool wasStarted = started();
    SlipMainNumbers.reset();
    SlipBonusNumbers.reset();
    PrintingSlips = false;
    CalculatedMode = false;
    numbersPerPanel_ = 0;
    if (wasStarted)
        printer().EndRun(*this);
}

void SlipRun::reset()
{
    release();
    CancelGeneration = false;
    PrintStopped = false;
    SlipPanelsTotal = 0;
    SlipPanelsPrinted = 0;
    CombinationsEmitted = 0;
    PrintRangeFirstRow = 0;
    SlipFirstRow = 0;
    PrintingDisplayedRows = false;
    PrintingFromFile = false;
}

void SlipRun::padSlip()
{
    const qint64 wanted = qint64(panels_) * numbersPerPanel();
    // With 3 panels of 6 numbers and one panel filled, 12 values are added; for a MinValue of 1
    // each is 0.
    while (SlipMainNumbers->Count() < wanted)
        SlipMainNumbers->Add(shape_.MinValue - 1);
}

bool SlipRun::feed(const TSmallIntArray& combination, bool lastOfRun)
{
    // With 4 panels per slip and a total of 10, feed returns true at 4, 8 and 10, the last with
    // two padded panels. A final slip that is exactly full leaves by the first return and needs no
    // padding.
    const qint64 emitted = ++CombinationsEmitted;
    const bool finalSlip = lastOfRun || emitted == SlipPanelsTotal.load(std::memory_order_relaxed);
    if (shape_.IsP34Type) {
        TSmallIntArray numbers = combination;
        DigitsToColumnNumbers(numbers, shape_);
        for (int v : numbers)
            SlipMainNumbers->Add(v);
    } else {
        for (int v : combination)
            SlipMainNumbers->Add(v);
    }
    if (emitted % panels_ == 0)
        return true;
    if (!finalSlip)
        return false;
    padSlip();
    return true;
}

void SlipRun::emptyBuffers()
{
    if (SlipMainNumbers)
        SlipMainNumbers->Clear();
    if (SlipBonusNumbers)
        SlipBonusNumbers->Clear();
}

void SlipRun::stopPrinting()
{
    PrintingSlips = false;
    CancelGeneration = true;
}

void SlipRun::flush(const StatusText& statusText, bool askFirst, const std::function<void()>& afterQuestion)
{
    if (!started())
        return;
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
    // SlipPanelsPrinted still counts only the slips before this one, so it is below panels_ for
    // the first slip.
    if ((SlipPanelsPrinted >= panels_ || askFirst) && !CalculatedMode) {
        if (!printer().AskNextSlip(*this))
            stopPrinting();
        // Runs after a refusal too; PrintingSlips is then already false, and the slip passes both
        // branches below unprinted.
        if (afterQuestion)
            afterQuestion();
    }
    if (PrintingSlips) {
        // Counted before the text is made, because the text names this slip: with 4 panels each,
        // the second slip gives 8 / 4 = ticket 2.
        SlipPanelsPrinted += panels_;
        SlipJob job;
        job.statusText = statusText ? statusText(*this) : QString();
        job.mainNumbers = *SlipMainNumbers;
        job.bonusNumbers = *SlipBonusNumbers;
        job.numbersPerPanel = numbersPerPanel();
        DebugLog(job.statusText);
        // A slip that cannot be printed ends the run now rather than one slip later.
        if (!printer().PrintSlipBuffers(*this, job))
            stopPrinting();
    } else if (CalculatedMode) {
        SlipPanelsPrinted += panels_;
        if (showPage_)
            showPage_(*SlipMainNumbers, calculatedPageText());
    }
    emptyBuffers();
}

void SlipRun::flushLast(const StatusText& statusText, const std::function<void()>& afterQuestion)
{
    if (!SlipMainNumbers || SlipMainNumbers->IsEmpty())
        return;
    padSlip();
    flush(statusText, true, afterQuestion);
}

// In a run of 10 with 4 panels per slip, the second slip gives Tickets(2 / 3) - Panels(5-8 / 10).
QString SlipRun::compStatusText() const
{
    const qint64 p = panels_;
    const qint64 total = SlipPanelsTotal;
    const qint64 emitted = CombinationsEmitted;
    return QStringLiteral("Tickets(") + IntegerDisplayText(SlipPanelsPrinted / p) + QStringLiteral(" / ") +
           QString::number(CeilAtLeastOne(double(total) / double(p))) + QStringLiteral(")") +
           QStringLiteral(" - Panels(") + QString::number(emitted - p + 1) + QStringLiteral("-") +
           QString::number(emitted) + QStringLiteral(" / ") + QString::number(total) + QStringLiteral(")");
}

QString SlipRun::abbrStatusText(qint64 counter) const
{
    const qint64 p = panels_;
    const qint64 total = SlipPanelsTotal;
    // Without a range, rows count from 1. For rows 21 to 30 the total is the last row, so 30 - 21
    // + 1 = 10 rows on 4 panels make 3 tickets.
    const qint64 first = PrintRangeFirstRow > 0 ? PrintRangeFirstRow.load() : 1;
    return QStringLiteral("Tickets(") + IntegerDisplayText(SlipPanelsPrinted / p) + QStringLiteral(" / ") +
           QString::number(CeilAtLeastOne(double(total - first + 1) / double(p))) + QStringLiteral(")") +
           QStringLiteral(" - Panels(") + QString::number(SlipFirstRow) + QStringLiteral("-") +
           QString::number(counter) + QStringLiteral(" / ") + QString::number(total) + QStringLiteral(")");
}

QString SlipRun::abbrPrintedText(qint64 counter, bool searching) const
{
    QString text = QStringLiteral("Printed ") + QString::number(counter);
    if (PrintingDisplayedRows || PrintingFromFile || !searching)
        text += QStringLiteral(" of ") + QString::number(SlipPanelsTotal);
    return text;
}

QString SlipRun::calculatedPageText() const
{
    const qint64 p = panels_;
    const qint64 printed = SlipPanelsPrinted;
    const qint64 total = SlipPanelsTotal;
    // printed grows by whole slips and can pass the total: at 12 of 10 with 4 panels the page
    // reads 9-10 of 10.
    return QStringLiteral("Calculated ") + IntegerDisplayText(printed + 1 - p) + QStringLiteral("-") +
           IntegerDisplayText(std::min(printed, total)) + QStringLiteral(" of ") + IntegerDisplayText(total);
}

void MergeNumberText(const QString& text, TSmallIntArray& buffer)
{
    for (int v : ParseNumberList(text))
        buffer.Add(v);
}
