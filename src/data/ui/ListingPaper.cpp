/*
 * Turns a table's text listing into printed pages whose columns line up. PaintTextListing walks
 * the records once to find the widest text of each column, planListing derives the page
 * orientation, font size and bands of columns from those widths, and ListingPainter then draws the
 * title, header and records, walking the records again for each band. Widths are counted in
 * characters and multiplied by the width of one digit, so the whole layout rests on a fixed-pitch
 * font. Measuring and planning come before the painter is started, because they decide which way
 * the page is turned.
 */
#include "data/ui/ListingPaper.h"

#include "common/DebugLog.h"
#include "common/platform/UserPrompt.h"
#include "data/TextListing.h"
#include "data/table/Table.h"
#include "data/ui/PrinterChoice.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <algorithm>
#include <memory>
#include <vector>

namespace {
// The smallest size tried while keeping all columns together. The last shrink in planListing, for
// a single column too wide for a page, may go below it.
constexpr double SmallestListingPoints = 6;

// The style hint makes Qt pick another typewriter face when Courier New is not installed; a
// proportional one would break the column arithmetic.
QFont listingFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(points);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setBold(bold);
    return font;
}

// A listing's columns as laid on paper: each as wide as its widest text, so that every separator lines up.
struct PaperColumn {
    ListingColumn column;
    // Starts at the column's own width and grows to its longest cell.
    int chars = 0;
};

// Characters a band of columns takes: each column, then " | ", the last blank dropped.
int bandChars(const QList<PaperColumn>& columns, const std::vector<int>& band)
{
    // Columns of 5 and 8 characters give (5 + 3) + (8 + 3) - 1 = 18: the last separator keeps its
    // blank and bar but not the blank after it. An empty band would give -1, hence the floor of 0.
    int chars = 0;
    for (int c : band)
        chars += columns[c].chars + 3;
    return std::max(0, chars - 1);
}

// How a listing goes on paper: the page turned, the font's size and its bands of columns. Every column is
// printed: on the page as the user set it, else on a turned page, else at a smaller pitch, else carried onto
// following pages a band at a time (a band after the first repeats the first column).
struct ListingPlan {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double points = 10;
    // Each band holds indexes into the column list, in the order they are painted from left to
    // right.
    std::vector<std::vector<int>> bands;
};

// Tries the gentlest change first and returns at the first layout that fits. With no columns the
// width is 0, which fits at once and leaves one empty band.
ListingPlan planListing(const QPrinter& printer, const QList<PaperColumn>& columns, int fontSize)
{
    ListingPlan plan;
    plan.points = fontSize;
    std::vector<int> all;
    for (int c = 0; c < int(columns.size()); ++c)
        all.push_back(c);
    const int chars = bandChars(columns, all);
    // Printable width in the printer's own pixels, the unit in which the font metrics below
    // measure as well.
    auto pageWidth = [&](QPageLayout::Orientation o) {
        return PaperPageLayout(printer, o).paintRectPixels(printer.resolution()).width();
    };
    auto fits = [&](int wanted, double points, QPageLayout::Orientation o) {
        const QFontMetricsF metrics(listingFont(points), const_cast<QPrinter*>(&printer));
        return wanted * metrics.horizontalAdvance(QLatin1Char('0')) <= pageWidth(o);
    };
    const QPageLayout::Orientation asSet = printer.pageLayout().orientation();
    const QPageLayout::Orientation turned =
        asSet == QPageLayout::Portrait ? QPageLayout::Landscape : QPageLayout::Portrait;
    // The wider of the two ways round takes what the user's does not.
    const QPageLayout::Orientation wide = pageWidth(turned) > pageWidth(asSet) ? turned : asSet;
    plan.bands = {all};
    // When the page as set is already the wider way round, the second pass repeats the first test
    // with the same answer. Once the loop falls through, the orientation stays at the wider one
    // for every later step.
    for (QPageLayout::Orientation o : {asSet, wide}) {
        plan.orientation = o;
        if (fits(chars, fontSize, o))
            return plan;
    }
    // A chosen size of 10 tries 9.5, 9 and so on down to 6; a size of 6 or less skips the loop and
    // goes straight to bands.
    for (double points = fontSize - 0.5; points >= SmallestListingPoints; points -= 0.5) {
        plan.points = points;
        if (fits(chars, points, wide))
            return plan;
    }
    // Carried onto following pages at the size chosen.
    plan.points = fontSize;
    plan.bands.clear();
    // Here next is the first column not yet placed. Each band takes one new column without a test,
    // so the loop ends even when that column is too wide. With four columns of which 0, 1 and 2
    // fit together, the bands become {0, 1, 2} and {0, 3}.
    for (int next = 0; next < int(columns.size());) {
        std::vector<int> band;
        if (next > 0)
            band.push_back(0);
        band.push_back(next++);
        while (next < int(columns.size())) {
            std::vector<int> wider = band;
            wider.push_back(next);
            if (!fits(bandChars(columns, wider), fontSize, wide))
                break;
            band = wider;
            ++next;
        }
        plan.bands.push_back(band);
    }
    // A column too wide for a page alone: the pitch shrinks until it fits.
    int widest = 0;
    // One font size serves all bands, so the widest band decides it. The floor of about one point
    // ends the shrinking even if the text still does not fit.
    for (const std::vector<int>& band : plan.bands)
        widest = std::max(widest, bandChars(columns, band));
    while (plan.points > 1 && !fits(widest, plan.points, wide))
        plan.points -= 0.5;
    return plan;
}

// Writes lines from the top of the page down, a new page when one is full.
class ListingPainter {
public:
    // The painter must already be active on the printer, since its viewport gives the page's size
    // here.
    ListingPainter(QPrinter& printer, QPainter& painter, double points)
        : printer_(printer), painter_(painter), font_(listingFont(points)), bold_(listingFont(points, true))
    {
        const QFontMetricsF metrics(font_, &printer);
        advance_ = metrics.horizontalAdvance(QLatin1Char('0'));
        lineHeight_ = metrics.lineSpacing();
        ascent_ = metrics.ascent();
        page_ = painter.viewport();
    }

    // Nothing has been placed while y_ is 0, so the first band uses the page the painter opened
    // instead of leaving a blank sheet in front.
    bool newPage()
    {
        if (y_ == 0)
            return true;
        y_ = 0;
        return printer_.newPage();
    }
    // A heading line, bold, wrapped at the page's width.
    bool heading(const QString& text)
    {
        painter_.setFont(bold_);
        const QRectF box(0, 0, page_.width(), page_.height());
        // An empty title line is measured as a blank, so that it still takes up a line's height.
        const QRectF needed =
            painter_.boundingRect(box, Qt::TextWordWrap, text.isEmpty() ? QStringLiteral(" ") : text);
        if (!room(needed.height()))
            return false;
        painter_.drawText(QRectF(0, y_, page_.width(), needed.height()), Qt::TextWordWrap, text);
        y_ += std::max(needed.height(), lineHeight_);
        return true;
    }
    bool rule(int chars)
    {
        if (!room(lineHeight_))
            return false;
        painter_.setFont(font_);
        painter_.drawText(QPointF(0, y_ + ascent_), QString(chars, QLatin1Char('-')));
        y_ += lineHeight_;
        return true;
    }
    // Cells at their columns' places, each followed by its separator: a text pads on the right or on the left
    // as its column does, so every "|" lies where the header's does.
    bool cells(const QList<PaperColumn>& columns, const std::vector<int>& band, const QStringList& texts, bool bold)
    {
        if (!room(lineHeight_))
            return false;
        painter_.setFont(bold ? bold_ : font_);
        const QFontMetricsF metrics(bold ? bold_ : font_, &printer_);
        int at = 0;
        for (int c : band) {
            const PaperColumn& column = columns[c];
            const double left = at * advance_;
            const double right = (at + column.chars) * advance_;
            // Positions are character counts times the digit width. With columns of 5 and 8
            // characters the first bar stands at character 6 and the second column starts at 8.
            // Blanks are trimmed before a right-aligned text is measured, as they would push it
            // left of its edge; a missing cell reads as empty.
            const QString text = column.column.padRight ? trimEnd(texts.value(c)) : texts.value(c).trimmed();
            const double x = column.column.padRight ? left : right - metrics.horizontalAdvance(text);
            painter_.drawText(QPointF(x, y_ + ascent_), text);
            painter_.drawText(QPointF(right + advance_, y_ + ascent_), QStringLiteral("|"));
            at += column.chars + 3;
        }
        y_ += lineHeight_;
        return true;
    }

private:
    static QString trimEnd(const QString& text)
    {
        qsizetype n = text.size();
        while (n > 0 && text[n - 1].isSpace())
            --n;
        return text.left(n);
    }
    bool room(double height)
    {
        // An item taller than the page is drawn on a fresh page as it is, because breaking at the
        // top would only put out an empty sheet. False means that the printer refused a new page.
        if (y_ > 0 && y_ + height > page_.height()) {
            if (!printer_.newPage())
                return false;
            y_ = 0;
        }
        return true;
    }

    QPrinter& printer_;
    QPainter& painter_;
    QFont font_;
    QFont bold_;
    QRect page_;
    double advance_ = 0;
    double lineHeight_ = 0;
    double ascent_ = 0;
    // Top of the next line in printer pixels; 0 also marks a page as still empty.
    double y_ = 0;
};
}   // namespace

bool PaintTextListing(QPrinter& printer, Table& dataset, const QString& title, bool selectedOnly,
                      const QList<Bookmark>& selected, int fontSize, QWidget* parent)
{
    const ListingRecords which = selectedOnly ? ListingRecords::Selected : ListingRecords::All;
    // The pair "\r\n" comes first in the pattern, so that it counts as one line break and not two.
    const QStringList titleLines = title.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QList<ListingColumn> fields;
    QList<PaperColumn> columns;
    QStringList header;
    try {
        // A table that is not active yields no columns, and the title alone is printed.
        if (dataset.Active()) {
            fields = ListingColumns(dataset);
            for (const ListingColumn& c : fields)
                columns << PaperColumn{c, c.width};
            header = ListingHeaderCells(dataset, fields);
            // A text longer than its column widens the column: the separators stay in line.
            WalkListingRecords(dataset, fields, which, selected, [&](int, int, const QStringList& cells) {
                for (qsizetype c = 0; c < cells.size(); ++c)
                    columns[c].chars = std::max(columns[c].chars, int(cells[c].size()));
                return true;
            });
        }
    } catch (const std::exception& e) {
        Beep();
        ShowError(QStringLiteral("The listing could not be read: ") + QString::fromUtf8(e.what()));
        return false;
    }

    const KeepPrinterPage keepPage(printer);
    const ListingPlan plan = planListing(printer, columns, fontSize);
    // The page is turned before the painter begins, so that the viewport ListingPainter reads is
    // that of the page planned for.
    UsePaperPage(printer, plan.orientation);
    printer.setDocName(titleLines.value(0).isEmpty() ? QStringLiteral("Dvk") : titleLines.value(0));
    QPainter painter;
    if (!painter.begin(&printer)) {
        Beep();
        ShowError(QStringLiteral("The printer could not be started!\r\n") + PrinterProblem(printer));
        return false;
    }
    ListingPainter out(printer, painter, plan.points);

    std::unique_ptr<QProgressDialog> progress;
    const int records = ListingRecordCount(dataset, which, selected);
    // Lines over all bands: 300 records in 2 bands count as 600.
    const int total = int(plan.bands.size()) * records;
    int done = 0;
    bool ok = true;
    bool cancelled = false;
    // Paired with EnableControls after the loop. Standard exceptions from the walk are caught
    // inside the loop, so they do not skip that call.
    dataset.DisableControls();
    for (size_t b = 0; ok && !cancelled && b < std::max<size_t>(1, plan.bands.size()); ++b) {
        const std::vector<int> band = plan.bands.empty() ? std::vector<int>() : plan.bands[b];
        // Each band starts on its own page with the title repeated. A failure leaves ok false,
        // which ends the loop at its condition.
        ok = out.newPage();
        for (const QString& line : titleLines)
            ok = ok && out.heading(line);
        if (!ok || band.empty())
            continue;
        const int chars = bandChars(columns, band);
        ok = out.rule(chars) && out.cells(columns, band, header, true) && out.rule(chars);
        if (!ok)
            break;
        try {
            WalkListingRecords(dataset, fields, which, selected, [&](int, int, const QStringList& cells) {
                if (!out.cells(columns, band, cells, false)) {
                    ok = false;
                    return false;
                }
                // The progress window is created at the 200th line, so a shorter listing prints
                // without one. Running the event loop here lets a click on Cancel arrive while the
                // painting holds this thread.
                if (++done % 200 == 0) {
                    if (!progress) {
                        progress = std::make_unique<QProgressDialog>(
                            QStringLiteral("Printing ") + titleLines.value(0) + QStringLiteral("..."),
                            QStringLiteral("&Cancel"), 0, total, parent);
                        progress->setWindowTitle(QStringLiteral("Printing"));
                        progress->setWindowModality(Qt::WindowModal);
                        progress->setMinimumDuration(500);
                    }
                    progress->setLabelText(QStringLiteral("Printing line %1 of %2").arg(done).arg(total));
                    progress->setValue(done);
                    QApplication::processEvents();
                    if (progress->wasCanceled()) {
                        cancelled = true;
                        return false;
                    }
                }
                return true;
            });
        } catch (const std::exception& e) {
            DebugLog(QStringLiteral("ERROR: PaintTextListing ") + QString::fromUtf8(e.what()));
            ok = false;
        }
    }
    dataset.EnableControls();
    if (cancelled) {
        // The job is aborted while the painter is still active; ending the painter first would
        // finish the job and send it on.
        printer.abort();
        painter.end();
        Prompt().message(MsgKind::Information, QStringLiteral("Printing"),
                         QStringLiteral("Printing of \"") + titleLines.value(0) + QStringLiteral("\" was cancelled."));
        return false;
    }
    // Ended after a failed listing too, so that the job is closed before the message appears. A
    // failure while closing counts as an incomplete print.
    const bool ended = painter.end();
    if (!ok || !ended) {
        Beep();
        ShowError(QStringLiteral("The listing could not be printed completely."));
        return false;
    }
    return true;
}

