/*
 * Moves one slip layout between the settings store, the games table, a game record, the test print
 * and the on-screen preview. Distances stay in millimetres throughout; TestPrintJob turns them
 * into inches and PreviewSlip into pixels. The values read from the store, from the games table or
 * from a game's definition pass through limitCounts before they are handed out, whereas the
 * writing functions store what they are given. LayoutIsComplete decides whether a save may replace
 * the figures in the games table, and ApplySlipOrder copies the order choices into the game record
 * that TestPrintJob later reads.
 */
#include "slipprint/SlipLayoutEntry.h"

#include "common/GameRecord.h"
#include "data/SettingsSections.h"

#include <algorithm>
#include <cmath>
#include <limits>

const QString NoSavedValuesMessage =
    QStringLiteral("There are no saved values for this game ! \r\nPlease use the correct values and SAVE them");
const QString MarginsNotDefinedMessage = QStringLiteral(
    "Top and/or left margins for current printer are not defined !\r\nPlease use the correct values and SAVE them");
const QString ResetDefaultsQuestion = QStringLiteral("Reset thet default values to the original values?");

namespace {
// The window's first layout for a game without one, in millimetres.
constexpr double DefaultTop = 38;
constexpr double DefaultLeft = 15.5;
constexpr double DefaultBoxWidth = 3.75;
constexpr double DefaultBoxHeight = 1.75;
constexpr double DefaultBoxVPitch = 3.875;
constexpr double DefaultBoxHPitch = 6.35;   // a quarter inch

// The caller chooses the fallback because 0 is a real place for a margin: margins pass -1 to mean
// undefined, the other distances pass 0.
double readMm(const RegSettings& reg, const RegSettings::Section& section, const char* ident, double unreadable)
{
    double mm = 0;
    return ReadSlipDistanceMm(reg.ReadString(section, QString::fromLatin1(ident), QString()), mm) ? mm : unreadable;
}

// Millimetres as stored: "." as separator, as many decimals as a value typed in either unit needs (0.001 inch is
// 0.0254 mm), trailing zeros dropped.
QString mmText(double mm)
{
    QString t = QString::number(mm, 'f', 4);
    if (t.contains('.')) {
        // The loop stops at the point, so 100.0000 becomes "100." and then "100", keeping the
        // zeros of the whole number; 3.7500 becomes "3.75".
        while (t.endsWith('0'))
            t.chop(1);
        if (t.endsWith('.'))
            t.chop(1);
    }
    // A tiny negative such as -0.00001 rounds to -0.0000, which the trimming above leaves as "-0".
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

// The panel counts are limited together, since their product matters: 5 across and 6 down becomes
// 5 across and 4 down. The box counts are limited one by one, and a negative count becomes 0.
void limitCounts(PrintValues& v)
{
    LimitSlipPanels(v.PanelsAcross, v.PanelsDown);
    v.BoxesAcross = std::clamp(v.BoxesAcross, 0, MaxPanelBoxes);
    v.BoxesDown = std::clamp(v.BoxesDown, 0, MaxPanelBoxes);
}

// Preview pixels of a length; 0 for one no widget can hold.
int previewPixels(double mm, double scale)
{
    const double px = mm / MillimetresPerInch * scale;
    // The comparison is negated so that NaN, which compares false with everything, also ends here.
    // Casting NaN or a double beyond the int range to int is undefined, so this test has to come
    // before the cast.
    if (!(std::abs(px) < std::numeric_limits<int>::max() / 4))
        return 0;
    return static_cast<int>(std::trunc(px));
}
}

SlipLayoutEntry ReadSlipLayoutEntry(const RegSettings& reg, const TGame& game, const QString& printerName)
{
    // Two sections are in play: g holds what belongs to the paper slip and is shared by all
    // printers, p holds the places that differ from printer to printer.
    const RegSettings::Section g = GameSection(game.GameName);
    const RegSettings::Section p = GamePrinterSection(game.GameName, printerName);
    SlipLayoutEntry e;
    PrintValues& v = e.Print;
    v.PanelsAcross = reg.ReadInteger(g, QStringLiteral("UpDown1"), 0);
    v.PanelsDown = reg.ReadInteger(g, QStringLiteral("UpDown2"), 0);
    v.BoxesAcross = reg.ReadInteger(g, QStringLiteral("UpDown3"), 0);
    v.BoxesDown = reg.ReadInteger(g, QStringLiteral("UpDown4"), 0);
    limitCounts(v);
    v.TopMargin = readMm(reg, p, "edBTop", -1);
    v.LeftMargin = readMm(reg, p, "edBLeft", -1);
    // Any negative margin is folded into the single value -1. A margin of 0 stays and counts as
    // defined for marginsDefined, although LayoutIsComplete does not accept it.
    if (v.TopMargin < 0)
        v.TopMargin = -1;
    if (v.LeftMargin < 0)
        v.LeftMargin = -1;
    v.BoxWidth = readMm(reg, g, "edBWidth", 0);
    v.BoxHeight = readMm(reg, g, "edBHeight", 0);
    v.BoxVPitch = readMm(reg, g, "edBVPitch", 0);
    v.BoxHPitch = readMm(reg, g, "edBHPitch", 0);
    v.PanelVPitch = readMm(reg, g, "edPVPitch", 0);
    v.PanelHPitch = readMm(reg, g, "edPHPitch", 0);
    e.CashTop = readMm(reg, p, "edBTopX", 0);
    e.CashLeft = readMm(reg, p, "edBLeftX", 0);
    e.TicketTop = readMm(reg, p, "edbTopTickNo", 0);
    e.TicketLeft = readMm(reg, p, "edbLeftTickNo", 0);
    e.MarkCash = reg.ReadBool(g, QStringLiteral("MarkCashAnnuity"), false);
    e.PrintTicketNumber = reg.ReadBool(g, QStringLiteral("PrintTicketNumber"), false);
    // The game record supplies the fallback for flags that were never stored, so a game without a
    // saved layout shows its present order and mark style.
    const SlipOrder o = ReadSlipOrder(reg, game.GameName, game, game.MarkIsX);
    e.PanelsGoDown = o.PanelsGoDown;
    e.Order = o.Order;
    e.FirstBoxOffset = o.FirstBoxOffset;
    e.MarkIsX = o.MarkIsX;
    e.PrintLinkedGame = reg.ReadBool(g, QStringLiteral("PrintLinkedGame"), false);
    // Only a stored 1 means inches; any other number shows millimetres. The distances read above
    // are not converted either way.
    e.Inches = reg.ReadInteger(g, QStringLiteral("MeasureType"), 0) == 1;
    return e;
}

void WriteSlipLayoutEntry(RegSettings& reg, const QString& gameName, const QString& printerName,
                          const SlipLayoutEntry& e)
{
    const RegSettings::Section g = GameSection(gameName);
    const RegSettings::Section p = GamePrinterSection(gameName, printerName);
    const PrintValues& v = e.Print;
    reg.WriteInteger(g, QStringLiteral("MeasureType"), e.Inches ? 1 : 0);
    reg.WriteInteger(g, QStringLiteral("UpDown1"), v.PanelsAcross);
    reg.WriteInteger(g, QStringLiteral("UpDown2"), v.PanelsDown);
    reg.WriteInteger(g, QStringLiteral("UpDown3"), v.BoxesAcross);
    reg.WriteInteger(g, QStringLiteral("UpDown4"), v.BoxesDown);
    const std::pair<const char*, double> printer[] = {{"edBTop", v.TopMargin},    {"edBLeft", v.LeftMargin},
                                                      {"edBTopX", e.CashTop},     {"edBLeftX", e.CashLeft},
                                                      {"edbTopTickNo", e.TicketTop}, {"edbLeftTickNo", e.TicketLeft}};
    // An undefined margin is written as "-1" and comes back as -1 from ReadSlipLayoutEntry, so
    // saving does not turn it into a real position.
    for (const auto& [ident, mm] : printer)
        reg.WriteString(p, QString::fromLatin1(ident), mmText(mm));
    const std::pair<const char*, double> game[] = {{"edBWidth", v.BoxWidth},   {"edBHeight", v.BoxHeight},
                                                   {"edBVPitch", v.BoxVPitch}, {"edBHPitch", v.BoxHPitch},
                                                   {"edPVPitch", v.PanelVPitch}, {"edPHPitch", v.PanelHPitch}};
    for (const auto& [ident, mm] : game)
        reg.WriteString(g, QString::fromLatin1(ident), mmText(mm));
    reg.WriteBool(g, QStringLiteral("MarkCashAnnuity"), e.MarkCash);
    reg.WriteBool(g, QStringLiteral("PrintTicketNumber"), e.PrintTicketNumber);
    reg.WriteBool(g, QStringLiteral("PanelsGoDown"), e.PanelsGoDown);
    // The three box orders are kept in two flags of which at most one is on; both off stands for
    // TopToBottom. Both are written each time, so a flag left from an earlier order cannot
    // survive.
    reg.WriteBool(g, QStringLiteral("BoxesGoDown"), e.Order == BoxOrder::RightToLeft);
    reg.WriteBool(g, QStringLiteral("BoxesGoUp"), e.Order == BoxOrder::LeftToRight);
    reg.WriteInteger(g, QStringLiteral("FNameOffset"), e.FirstBoxOffset);
    reg.WriteBool(g, QStringLiteral("MarkIsX"), e.MarkIsX);
    reg.WriteBool(g, QStringLiteral("PrintLinkedGame"), e.PrintLinkedGame);
    reg.sync();
}

bool LayoutIsComplete(const PrintValues& v)
{
    // PanelHPitch is left out of this list because it only matters with two or more panels across,
    // which is tested below. The negated comparison makes NaN count as missing too.
    for (const double d : {v.TopMargin, v.LeftMargin, v.BoxWidth, v.BoxHeight, v.BoxVPitch, v.BoxHPitch,
                           v.PanelVPitch})
        if (!(d > 0))
            return false;
    // One panel across is complete even with a pitch of 0, two need a pitch above 0, and a count
    // of 0 fails both halves.
    const bool across = v.PanelsAcross == 1 || (v.PanelsAcross >= 2 && v.PanelHPitch > 0);
    const bool down = v.PanelsDown == 1 || (v.PanelsDown >= 2 && v.PanelVPitch > 0);
    return across && down && v.BoxesAcross > 0 && v.BoxesDown > 0;
}

std::optional<PrintValues> PrintValuesFromParams(const GameLayoutFields& row)
{
    const std::optional<int> counts[] = {row.PanelsAcross, row.PanelsDown, row.BoxesAcross, row.BoxesDown};
    // The order of this array matters: the loop below demands a value above 0 from the first six
    // entries, while the last two, the panel pitches, may be 0 because a single panel has no
    // neighbour. Keep new entries in step with the limits 6 and 8.
    const std::optional<double> distances[] = {row.TopMargin, row.LeftMargin, row.BoxWidth,    row.BoxHeight,
                                               row.BoxVPitch, row.BoxHPitch,  row.PanelVPitch, row.PanelHPitch};
    for (const auto& c : counts)
        if (!c || *c <= 0)
            return std::nullopt;
    for (int i = 0; i < 8; ++i) {
        const auto& d = distances[i];
        // The test for presence comes first, as reading an empty optional is undefined. The range
        // test refuses NaN, which would slip through the comparison with 0.
        if (!d || !SlipDistanceInRange(*d) || (i < 6 && *d <= 0))
            return std::nullopt;
    }
    PrintValues v;
    v.PanelsAcross = *row.PanelsAcross;
    v.PanelsDown = *row.PanelsDown;
    v.BoxesAcross = *row.BoxesAcross;
    v.BoxesDown = *row.BoxesDown;
    limitCounts(v);
    v.TopMargin = *row.TopMargin;
    v.LeftMargin = *row.LeftMargin;
    v.BoxWidth = *row.BoxWidth;
    v.BoxHeight = *row.BoxHeight;
    v.BoxVPitch = *row.BoxVPitch;
    v.BoxHPitch = *row.BoxHPitch;
    v.PanelVPitch = *row.PanelVPitch;
    v.PanelHPitch = *row.PanelHPitch;
    return v;
}

PrintValues PrintValuesFromGame(const TGame& game)
{
    PrintValues v;
    // The lower bound of 1 also protects the division on the next line from a TicketRows of 0.
    // With 10 panels and TicketRows 2 the slip gets 2 panels across and 5 down.
    v.PanelsAcross = std::max(1, game.TicketRows);
    v.PanelsDown = std::max(1, game.Panels / v.PanelsAcross);
    // Rows of the game record become boxes across and its columns become boxes down, because the
    // slip is measured held upright.
    v.BoxesAcross = game.PanelRows;
    v.BoxesDown = game.PanelCols;
    // The counts are limited before the panel pitches are worked out from them. With 8 boxes down
    // the vertical pitch is 8 * 3.875 = 31 mm.
    limitCounts(v);
    v.TopMargin = DefaultTop;
    v.LeftMargin = DefaultLeft;
    v.BoxWidth = DefaultBoxWidth;
    v.BoxHeight = DefaultBoxHeight;
    v.BoxVPitch = DefaultBoxVPitch;
    v.BoxHPitch = DefaultBoxHPitch;
    // From a box of one panel to the same box of the next: the panel's boxes, one pitch each.
    v.PanelVPitch = v.BoxesDown * v.BoxVPitch;
    v.PanelHPitch = v.BoxesAcross * v.BoxHPitch;
    return v;
}

void ReadDefaultMargins(const std::optional<GameLayoutFields>& row, double& top, double& left)
{
    // Each margin is judged on its own, so one unusable value gives 0 for that margin and leaves
    // the other intact.
    const auto margin = [](const std::optional<double>& d) {
        return d && *d > 0 && SlipDistanceInRange(*d) ? *d : 0.0;
    };
    top = row ? margin(row->TopMargin) : 0;
    left = row ? margin(row->LeftMargin) : 0;
}

void SavePrintValuesToParams(const QString& gameName, const PrintValues& v, int startCol, int startRow)
{
    const GameLayoutTable& t = TheGameLayoutTable();
    // The table is reached through two callbacks, and a save needs both: one to fetch the row and
    // one to put it back.
    if (!t.find || !t.store)
        return;
    std::optional<GameLayoutFields> row = t.find(gameName.toUpper());
    if (!row)
        return;
    // This must run before the row is overwritten below, since it takes the values to keep from
    // the row itself. Its result is true when the row was altered and so has to be stored.
    bool changed = RememberPrevPrintValues(*row);
    // Incomplete values leave the row's figures alone, but a copy just made by
    // RememberPrevPrintValues is still stored.
    if (LayoutIsComplete(v)) {
        row->PanelsAcross = v.PanelsAcross;
        row->PanelsDown = v.PanelsDown;
        row->BoxesAcross = v.BoxesAcross;
        row->BoxesDown = v.BoxesDown;
        row->TopMargin = v.TopMargin;
        row->LeftMargin = v.LeftMargin;
        row->BoxWidth = v.BoxWidth;
        row->BoxHeight = v.BoxHeight;
        row->BoxVPitch = v.BoxVPitch;
        row->BoxHPitch = v.BoxHPitch;
        row->PanelVPitch = v.PanelVPitch;
        row->PanelHPitch = v.PanelHPitch;
        row->StartCol = startCol;
        row->StartRow = startRow;
        changed = true;
    }
    if (changed)
        t.store(*row);
}

std::optional<PrintValues> ResetDefaultPrintValues(const QString& gameName)
{
    const GameLayoutTable& t = TheGameLayoutTable();
    if (!t.find)
        return std::nullopt;
    const std::optional<GameLayoutFields> row = t.find(gameName.toUpper());
    PrintValues v;
    // v is filled by the parser and used only when parsing succeeds. The result is just handed
    // back; neither the table nor the settings change here.
    if (!row || !row->PrevPrintValues || !ParsePrevPrintValues(*row->PrevPrintValues, v))
        return std::nullopt;
    limitCounts(v);
    return v;
}

void ApplySlipOrder(TGame& game, const SlipLayoutEntry& e)
{
    // Both are reset first so that an offset from an earlier order does not linger. This matters
    // because FirstBoxOffset looks at StartCol before StartRow: with RightToLeft and offset 4,
    // StartRow becomes 4 and is found only because StartCol is 1.
    game.StartRow = 1;
    game.StartCol = 1;
    game.PnlsGoDown = e.PanelsGoDown;
    game.NumsGoDown = e.Order == BoxOrder::RightToLeft;
    game.RotateNum = e.Order == BoxOrder::LeftToRight;
    game.MarkIsX = e.MarkIsX;
    if (e.FirstBoxOffset > 1) {
        if (e.Order == BoxOrder::RightToLeft)
            game.StartRow = e.FirstBoxOffset;
        else
            game.StartCol = e.FirstBoxOffset;
    }
}

SlipPrintJob TestPrintJob(const SlipLayoutEntry& e, const TGame& game)
{
    const PrintValues& v = e.Print;
    const auto inches = [](double mm) { return mm / MillimetresPerInch; };
    SlipPrintJob job;
    TSlipLayout& l = job.Layout;
    l.PanelsAcross = v.PanelsAcross;
    l.PanelsDown = v.PanelsDown;
    l.BoxesAcross = v.BoxesAcross;
    l.BoxesDown = v.BoxesDown;
    l.PanelVPitch = inches(v.PanelVPitch);
    l.PanelHPitch = inches(v.PanelHPitch);
    // An undefined margin is passed on as exactly -1 instead of being scaled, in keeping with
    // TSlipLayout, whose usable() refuses a negative margin.
    l.Top = v.TopMargin < 0 ? -1 : inches(v.TopMargin);
    l.Left = v.LeftMargin < 0 ? -1 : inches(v.LeftMargin);
    l.BoxHeight = inches(v.BoxHeight);
    l.BoxWidth = inches(v.BoxWidth);
    l.BoxVPitch = inches(v.BoxVPitch);
    l.BoxHPitch = inches(v.BoxHPitch);
    l.CashTop = inches(e.CashTop);
    l.CashLeft = inches(e.CashLeft);
    l.TicketTop = inches(e.TicketTop);
    l.TicketLeft = inches(e.TicketLeft);
    // The flag alone is not enough: both distances must be above 0, otherwise the mark would have
    // no defined place. The ticket text follows the same rule.
    l.MarkCash = e.MarkCash && e.CashTop > 0 && e.CashLeft > 0;
    l.PrintTicketText = e.PrintTicketNumber && e.TicketTop > 0 && e.TicketLeft > 0;
    job.NumbersPerPanel = game.Selection;
    job.MaxNumber = game.MaxNumber;
    // The panel order comes from the game record, so a choice made in the entry takes effect here
    // only after ApplySlipOrder has copied it. The mark style is taken from the entry directly.
    job.PanelsGoDown = game.PnlsGoDown;
    job.MarkIsX = e.MarkIsX;
    return job;
}

SlipPreviewGeometry PreviewSlip(const QSize& printerPagePixels, int dpiX, const PrintValues& v)
{
    constexpr int MostWide = 264;
    constexpr int MostHigh = 344;
    SlipPreviewGeometry g;
    // Without a usable page size the preview takes the proportions of the largest allowed area,
    // 344 to 264.
    const double r = printerPagePixels.width() > 0 && printerPagePixels.height() > 0
                         ? double(printerPagePixels.height()) / printerPagePixels.width()
                         : double(MostHigh) / MostWide;
    int w = MostWide;
    int h = static_cast<int>(std::trunc(MostWide * r));
    // The page is fitted to the full width first and narrowed only when that makes it too high.
    // For a page of 1000 x 2000 pixels, h would be 528, so h becomes 344 and w 172.
    if (h > MostHigh) {
        h = MostHigh;
        w = static_cast<int>(std::trunc(MostHigh / r));
    }
    g.page = QRect(8, 8, w, h);
    g.shadow = QRect(11, 11, w, h);
    // Without a page width and resolution there is no scale, so the caller gets the page and
    // shadow with no boxes.
    if (printerPagePixels.width() <= 0 || dpiX <= 0)
        return g;
    // Page pixels divided by dpi give inches: 5100 pixels at 600 dpi are 8.5 inches, and 264 / 8.5
    // is about 31.06 preview pixels per inch. The same scale serves both directions.
    g.scale = w / (double(printerPagePixels.width()) / dpiX);

    // Each length is cut to whole pixels before it is multiplied by a panel or box index, which
    // keeps the boxes evenly spaced. At that scale a pitch of 3.875 mm is 4.74 pixels and is drawn
    // as 4.
    const int top = previewPixels(v.TopMargin, g.scale);
    const int left = previewPixels(v.LeftMargin, g.scale);
    const int pv = previewPixels(v.PanelVPitch, g.scale);
    const int ph = previewPixels(v.PanelHPitch, g.scale);
    const int bv = previewPixels(v.BoxVPitch, g.scale);
    const int bh = previewPixels(v.BoxHPitch, g.scale);
    const int bw = previewPixels(v.BoxWidth, g.scale);
    const int bht = previewPixels(v.BoxHeight, g.scale);
    for (int i = 0; i < v.PanelsDown; ++i) {
        for (int j = 0; j < v.PanelsAcross; ++j) {
            const int y0 = top + i * pv;
            const int x0 = left + j * ph;
            QRect reach;
            for (int c = 0; c < v.BoxesAcross; ++c) {
                for (int k = 0; k < v.BoxesDown; ++k) {
                    const QRect box(x0 + c * bh, y0 + k * bv, bw, bht);
                    g.boxes.push_back(box);
                    reach = reach.isNull() ? box : reach.united(box);
                }
            }
            // A panel without boxes gets no frame; otherwise the frame lies 2 pixels outside the
            // rectangle around all its boxes.
            if (!reach.isNull())
                g.panelFrames.push_back(reach.adjusted(-2, -2, 2, 2));
        }
    }
    return g;
}
