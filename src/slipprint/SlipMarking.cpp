/*
 * Turns the numbers of the current game into the plan of marks for one slip, with the linked
 * game's marks added to the same plan when they apply. Work passes through shared globals: the
 * loaders fill SlipLayout, LinkedSlipLayout and the game records, and the code after them reads
 * those, so each load must come before its use. PlanTestPrint skips the numbers and plans from a
 * finished job.
 */
#include "slipprint/SlipMarking.h"

#include "common/GameRecord.h"
#include "common/platform/RegSettings.h"
#include "slipprint/PrintSettings.h"
#include "slipprint/SlipNumbers.h"
#include "slipprint/SlipPrinter.h"

namespace {
QList<SkipEntry> skipsOf(const RegSettings& reg, const QString& gameName)
{
    QStringList items;
    ReadBoxesToSkip(reg, gameName, items);
    return ParseBoxesToSkip(items);
}

// The box counts are parameters because the two games keep them in different places: the main game
// in SlipLayout, the linked game in its own record.
NumberMapping mappingOf(const TGame& g, int boxesAcross, int boxesDown, const QList<SkipEntry>& skips)
{
    NumberMapping m;
    m.MinValue = g.MinValue;
    m.MaxNumber = g.MaxNumber;
    m.Order = BoxOrderOf(g);
    m.StartCol = g.StartCol;
    m.StartRow = g.StartRow;
    m.BoxesAcross = boxesAcross;
    m.BoxesDown = boxesDown;
    m.Skips = skips;
    return m;
}

bool hasLinkedGame(const TGame& g) { return g.BonusIsPB && !g.LinkedGameName.isEmpty(); }

// Copies the global LinkedSlipLayout, so it may be called only after LoadLinkedGamePrintSettings
// has succeeded; both callers test that in the same condition. The mark style is handed in so that
// both games are marked alike.
SlipPrintJob linkedJob(const TGame& linked, bool markIsX)
{
    SlipPrintJob job;
    job.Layout = LinkedSlipLayout;
    job.NumbersPerPanel = linked.Selection;
    job.MaxNumber = linked.MaxNumber;
    job.PanelsGoDown = linked.PnlsGoDown;
    job.MarkIsX = markIsX;
    return job;
}
}

void PadSlipNumbers(TSmallIntArray& list, int count, int filler)
{
    while (list.Count() < count)
        list.Add(filler);
}

std::vector<int> PrepareLinkedGameNumbers(TGame& linked, const TSmallIntArray& bonus)
{
    const RegSettings reg;
    TSmallIntArray padded = bonus;
    // The filler lies just below the lowest number, so it is not shifted like a real number. If a
    // slip takes 5 numbers and the list has 2, 3 fillers are added, to the copy and not to the
    // caller's list.
    PadSlipNumbers(padded, TicketLayoutPanels(reg, linked) * linked.Selection, linked.MinValue - 1);
    const NumberMapping m =
        mappingOf(linked, linked.LinkedBoxesAcross, linked.LinkedBoxesDown, skipsOf(reg, linked.GameName));
    return NumbersToBoxes(padded.toVector(), m);
}

std::optional<SlipPlan> PlanNumbersOnTickets(const TSmallIntArray& main, const TSmallIntArray* bonus,
                                             const QString& text, int numbersPerPanel, const QString& printerName,
                                             const DeviceResolution& res)
{
    // Has to come first: the job and the number mapping below read what this call loads.
    if (!LoadPrintSettings(printerName))
        return std::nullopt;

    const TGame& g = CurrentGame;
    const RegSettings reg;
    SlipPrintJob job;
    job.Layout = SlipLayout;
    job.NumbersPerPanel = numbersPerPanel > 0 ? numbersPerPanel : g.Selection;
    job.MaxNumber = g.MaxNumber;
    job.PanelsGoDown = g.PnlsGoDown;
    job.MarkIsX = g.MarkIsX;
    const std::vector<int> boxes = NumbersToBoxes(
        main.toVector(), mappingOf(g, SlipLayout.BoxesAcross, SlipLayout.BoxesDown, skipsOf(reg, g.GameName)));

    const bool withLinked = hasLinkedGame(g) && bonus && !bonus->IsEmpty();
    std::vector<int> bonusBoxes;
    if (withLinked) {
        // The linked game's order must be loaded before its numbers are mapped, because the
        // mapping takes box order and first box from LinkedGame.
        LoadLinkedGameBoxOrder(LinkedGame);
        bonusBoxes = PrepareLinkedGameNumbers(LinkedGame, *bonus);
    }

    const bool hundred = g.MaxNumber == 100;
    LogNumberArray(QStringLiteral("Main Numbers!"), boxes, g.Selection, hundred);
    if (withLinked)
        LogNumberArray(QStringLiteral("Bonus Numbers!"), bonusBoxes, g.Bonus, hundred);

    SlipPlan plan = PlanTicketMarks(job, res, boxes, text, g.GameName.toUpper());
    // A linked layout that fails to load does not stop the slip; the plan with the main game's
    // marks is returned as it is.
    if (withLinked && LoadLinkedGamePrintSettings(LinkedGame, printerName))
        PlanLinkedGameMarks(plan, linkedJob(LinkedGame, g.MarkIsX), res, bonusBoxes, LinkedGame.GameName, false);
    return plan;
}

SlipPlan PlanTestPrint(const SlipPrintJob& job, bool printLinkedGame, const QString& printerName,
                       const DeviceResolution& res)
{
    SlipPlan plan = PlanTestTicket(job, res, CurrentGame.GameName.toUpper());
    // The empty list goes with the final true: a test print marks every box and needs no numbers.
    if (printLinkedGame && hasLinkedGame(CurrentGame) && LoadLinkedGamePrintSettings(LinkedGame, printerName))
        PlanLinkedGameMarks(plan, linkedJob(LinkedGame, job.MarkIsX), res, {}, LinkedGame.GameName, true);
    return plan;
}
