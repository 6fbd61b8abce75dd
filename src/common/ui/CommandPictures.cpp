/*
 * Finds the picture for a command by the object name of its button or menu entry and renders it as
 * an icon. The name goes through a fixed table to a CommandPicture, and that value is painted
 * afresh into a transparent pixmap for several sizes. A name the table lacks becomes None and then
 * a null icon, which StyleCommandButton takes as the sign to show the caption instead. Icons are
 * not cached here, so a call paints its pixmaps again.
 */
#include "common/ui/CommandPictures.h"

#include "common/ui/CommandPicturePainters.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {
using P = CommandPicture;

// The table is built on the first call and kept until the program ends, so the reference stays
// valid. Keys must match the object names exactly, upper and lower case included: tbPrintGraph and
// MnPrintGraph are separate entries. Several names may share a picture, but a name can have only
// one. Renaming a button without its entry here silently costs it its picture.
const QHash<QString, CommandPicture>& pictureTable()
{
    static const QHash<QString, CommandPicture> table = {
        {QStringLiteral("tbFilter"), P::Filter},
        {QStringLiteral("tbFilter2"), P::Filter},
        {QStringLiteral("tbFilter3"), P::Filter},
        {QStringLiteral("tbHistogram"), P::Histogram},
        {QStringLiteral("tbOverdue"), P::Overdue},
        {QStringLiteral("tbTopTenHot"), P::Hot},
        {QStringLiteral("tbTopTenCold"), P::Cold},
        {QStringLiteral("tbTenOverdue"), P::TopDue},
        {QStringLiteral("tbPeriodicFreq"), P::PeriodicFrequency},
        {QStringLiteral("tbPeriodicPattern"), P::PeriodicPattern},
        {QStringLiteral("tbPredictions"), P::Predictions},
        {QStringLiteral("tbPair"), P::Pair},
        {QStringLiteral("tbTriplePair"), P::Triple},
        {QStringLiteral("tbAnyPair"), P::Sets},
        {QStringLiteral("tbGraphHits"), P::Pie},
        {QStringLiteral("tbGraphHit2"), P::Pie},
        {QStringLiteral("TbStopPairTripleSearch"), P::Stop},
        {QStringLiteral("tbWheelTerm"), P::Stop},
        {QStringLiteral("tbThoroughAnalysis"), P::Thorough},
        {QStringLiteral("tbPrintGraph"), P::Print},
        {QStringLiteral("tbPrintPerfGraph"), P::Print},
        {QStringLiteral("tbPrintDrawings"), P::Print},
        {QStringLiteral("MnPrintGraph"), P::Print},
        {QStringLiteral("mnPrintPerfGraph"), P::Print},
        {QStringLiteral("mnPrintChart"), P::Print},
        {QStringLiteral("tbPrintReportofGraphs"), P::Report},
        {QStringLiteral("btnPrnCoupon"), P::Ticket},
        {QStringLiteral("tbPrintComb"), P::Ticket},
        {QStringLiteral("tbPrintPanels"), P::Ticket},
        {QStringLiteral("tbPrintP3"), P::Ticket},
        {QStringLiteral("tbPrintP4"), P::Ticket},
        {QStringLiteral("tbPrintBoth"), P::Ticket},
        {QStringLiteral("tbPrintNum"), P::PrintOnPaper},
        {QStringLiteral("tbPrintPnlsNum"), P::PrintOnPaper},
        {QStringLiteral("tbCheckPerf"), P::Performance},
        {QStringLiteral("tbGraphPerf"), P::Performance},
        {QStringLiteral("mnGraphPerf"), P::Performance},
        {QStringLiteral("tbTransferToDBM"), P::Transfer},
        {QStringLiteral("tbEnterDB3"), P::InsertRow},
        {QStringLiteral("tbEnterToDB2"), P::InsertRow},
        {QStringLiteral("EnterToSelecPosInDB"), P::InsertRow},
        {QStringLiteral("tbInsertDateNum"), P::InsertDate},
        {QStringLiteral("InsertDateTbtn"), P::InsertDate},
        {QStringLiteral("tbInsertSup"), P::InsertBonus},
        {QStringLiteral("tbMulVornSys"), P::MultiSystem},
        {QStringLiteral("tbPreSelectedWheel"), P::Wheel},
        {QStringLiteral("tbSmart"), P::Wheel},
        {QStringLiteral("tbCombP3"), P::Wheel},
        {QStringLiteral("tbCombP4"), P::Wheel},
        {QStringLiteral("tbRandomSys"), P::Random},
        {QStringLiteral("QuickAllButton"), P::Random},
        {QStringLiteral("CombButton"), P::Run},
        {QStringLiteral("MnCombButton"), P::Run},
        {QStringLiteral("TBGoComb"), P::Run},
        {QStringLiteral("TBStopComb"), P::Pause},
        {QStringLiteral("MnStopGoComb"), P::Pause},
        {QStringLiteral("tbCancelComb"), P::Cancel},
        {QStringLiteral("MnCancelComb"), P::Cancel},
        {QStringLiteral("tbClearP1"), P::Clear},
        {QStringLiteral("ClearAllButton"), P::Clear},
        {QStringLiteral("TBClearP3"), P::Clear},
        {QStringLiteral("TBClearP4"), P::Clear},
        {QStringLiteral("TBClearLastP3"), P::ClearLast},
        {QStringLiteral("TBClearLastP4"), P::ClearLast},
        {QStringLiteral("tbSave"), P::Save},
        {QStringLiteral("tbPieBar"), P::Bars},
        {QStringLiteral("tbHitGraph"), P::Bars},
        {QStringLiteral("mnHitGraph"), P::Bars},
        {QStringLiteral("tbUpdDrawsInternet"), P::Web},
        {QStringLiteral("GotoDatebtn"), P::GoToDate},
        {QStringLiteral("tbGotoRow"), P::GoToRow},
        {QStringLiteral("tbGotoDrawing"), P::RecentMatch},
        {QStringLiteral("tbFindMatches"), P::Find},
        {QStringLiteral("Open1"), P::Open},
        {QStringLiteral("New1"), P::New},
        {QStringLiteral("mnRefreshGraphs"), P::Refresh},
        {QStringLiteral("Contents1"), P::Help},
        {QStringLiteral("FactorialButton"), P::Factorial},
        {QStringLiteral("CombinationButton"), P::Combination},
        {QStringLiteral("ProbabilityButton"), P::Probability},
        {QStringLiteral("StandardProbButton"), P::StandardProbability},
    };
    return table;
}
}

// value() adds nothing to the table for an unknown name; it just returns None.
CommandPicture CommandPictureOf(const QString& commandName) { return pictureTable().value(commandName, P::None); }

QIcon CommandPictureIcon(CommandPicture picture)
{
    // The icon has to be null here. Empty pixmaps would make it count as a picture, and the button
    // would show a blank square in place of its caption.
    if (picture == P::None)
        return {};
    QIcon icon;
    // Painting at each size keeps the shapes sharper than scaling one bitmap; QIcon picks or
    // scales down from these for the size asked. A button with a side of 27 asks for 20.
    for (int side : {16, 20, 24, 32, 48}) {
        QPixmap pm(side, side);
        // A new pixmap's contents are undefined until it is filled; transparent lets the button's
        // own background show around the shapes.
        pm.fill(Qt::transparent);
        // A new painter for each size starts with the default pen, brush and transform, so nothing
        // carries over from the size before.
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps the 32 unit grid to the pixmap: at 48 the factor is 1.5 and x = 29 lands at 43.5.
        // The divisor must be a floating-point number, as 16 / 32 in integers would be 0 and
        // flatten the picture.
        p.scale(side / 32.0, side / 32.0);
        PaintCommandPicture(p, picture);
        // Painting must be finished before the pixmap is handed on; otherwise the painter would
        // still be active on it until the end of the loop body.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon CommandPictureIcon(const QString& commandName) { return CommandPictureIcon(CommandPictureOf(commandName)); }
