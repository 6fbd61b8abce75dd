/*
 * These panels place their children by geometry they work out themselves. DrawGridPanel::arrange
 * drives the grid side: it asks the FlowPanel for its height at the present width, lets
 * DrawFieldsPanel fit itself, and gives the grid what remains between them. A change inside a
 * child travels back up through LayoutRequest events or zero-delay timers, so that the parent is
 * laid out after the child has finished. Remembered heights and widths and the fitting_ flag let
 * these rounds die out once nothing changes.
 */
#include "mainwindow/ui/drawmaint/DrawPageWidgets.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int Gap = 2;

// Takes the larger value in each direction: a hint of 20 x 18 with a set minimum of 30 x 10 gives
// 30 x 18. The invalid hint (-1) of a plain widget is lifted as well.
QSize preferred(const QWidget* w)
{
    return w->sizeHint().expandedTo(w->minimumSizeHint()).expandedTo(w->minimumSize());
}
}

// --- FlowPanel ------------------------------------------------------------------------------------------------

FlowPanel::FlowPanel(QWidget* parent)
    : QFrame(parent)
{
}

// Measures and places with the same code, so heightFor agrees with what a resize will do. At width
// 100, items 40, 40 and 30 wide and 20 high start at x 2, 44 and 86; the third would end at 116,
// past 98, so it opens a second row and the result is 2 + 22 + 22 = 46.
int FlowPanel::place(int width, bool apply) const
{
    // Rows first, then each item centred in its row's height.
    struct Placed {
        QWidget* w;
        QSize size;
        int x;
        int row;
    };
    QList<Placed> placed;
    // One row exists from the start, so last() is valid and a panel without shown items still gets
    // a height of 4.
    QList<int> rowHeights{0};
    int x = Gap;
    for (QWidget* w : items_) {
        if (w->isHidden())
            continue;
        const QSize s = preferred(w);
        // The first item of a row is not wrapped, even when it is too wide; otherwise an empty row
        // would stand above it. Its width is cut when it is placed.
        if (x > Gap && x + s.width() > width - Gap) {
            x = Gap;
            rowHeights << 0;
        }
        placed << Placed{w, s, x, int(rowHeights.size()) - 1};
        rowHeights.last() = std::max(rowHeights.last(), s.height());
        x += s.width() + Gap;
    }
    QList<int> rowTops;
    int y = Gap;
    for (int h : rowHeights) {
        rowTops << y;
        y += h + Gap;
    }
    if (apply)
        for (const Placed& p : placed)
            p.w->setGeometry(p.x, rowTops[p.row] + (rowHeights[p.row] - p.size.height()) / 2,
                             std::min(p.size.width(), std::max(0, width - 2 * Gap)), p.size.height());
    return y;
}

int FlowPanel::heightFor(int width) const { return place(width, false); }

QSize FlowPanel::sizeHint() const
{
    // The width that holds all shown items on one row. Items of 40 and 30 give 76; the second then
    // ends at 74, exactly width - Gap, which place still accepts.
    int w = Gap;
    for (QWidget* item : items_)
        if (!item->isHidden())
            w += preferred(item).width() + Gap;
    return {w, heightFor(w)};
}

QSize FlowPanel::minimumSizeHint() const
{
    // The widest item sets the narrowest width, and the height counts the rows that arise at that
    // width.
    int w = 0;
    for (QWidget* item : items_)
        if (!item->isHidden())
            w = std::max(w, preferred(item).width() + 2 * Gap);
    return {w, heightFor(w)};
}

void FlowPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    place(width(), true);
}

bool FlowPanel::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        place(width(), true);
        updateGeometry();   // the panel beside the grid takes the height the items need now
    }
    return QFrame::event(event);
}

QSize CompactButton::sizeHint() const
{
    // The style's usual width stays the upper limit, so a caption that needs more than the style
    // grants does not widen the button.
    const QSize usual = QPushButton::sizeHint();
    int w = fontMetrics().horizontalAdvance(text());
    if (!icon().isNull())
        w += iconSize().width() + 4;
    w += 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) +
              style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    return {std::min(usual.width(), w), usual.height()};
}

// --- DrawFieldsPanel -------------------------------------------------------------------------------------------

DrawFieldsPanel::DrawFieldsPanel(QLabel* drawNum, QLabel* match, QLineEdit* const (&fields)[4], QWidget* parent)
    : QFrame(parent)
    , drawNum_(drawNum)
    , match_(match)
{
    for (int i = 0; i < 4; ++i) {
        fields_[i] = fields[i];
        fields_[i]->setParent(this);
        // Filters on the fields and the draw label tell the panel when other code changes their
        // font, size or visibility.
        fields_[i]->installEventFilter(this);
    }
    drawNum_->setParent(this);
    match_->setParent(this);
    drawNum_->installEventFilter(this);
    // The window places the fields from the left side of the date field (106) on.
    fields_[0]->setGeometry(106, Gap, 72, 21);
    // Each field starts 2 pixels after the one before: 106 + 72 + 2 = 180, 180 + 120 + 2 = 302,
    // 302 + 25 + 2 = 329.
    fields_[1]->setGeometry(180, Gap, 120, 21);
    fields_[2]->setGeometry(302, Gap, 25, 21);
    fields_[3]->setGeometry(329, Gap, 25, 21);
}

void DrawFieldsPanel::fit()
{
    // Setting geometries and the minimum height below can send resize events straight back here;
    // the flag stops that recursion and keeps eventFilter from queuing another round.
    if (fitting_)
        return;
    fitting_ = true;
    // Each field at least as high as its text needs; the numbers field keeps a higher size the window gave it.
    const int line = fields_[0]->sizeHint().height();
    for (int i = 0; i < 4; ++i) {
        QLineEdit* f = fields_[i];
        const int h = std::max(f->sizeHint().height(), i == 1 ? std::max(line, f->height()) : line);
        // A fixed height set for the design's size gives way to the text.
        if (f->maximumHeight() < h || f->minimumHeight() > h) {
            f->setMinimumHeight(0);
            f->setMaximumHeight(QWIDGETSIZE_MAX);
        }
        // Only top and height are set; x and width are passed through because the window owns
        // them.
        if (f->height() != h || f->y() != Gap)
            f->setGeometry(f->x(), Gap, f->width(), h);
    }
    int bottom = Gap;
    for (QLineEdit* f : fields_)
        if (!f->isHidden())
            bottom = std::max(bottom, f->geometry().bottom() + 1);
    const QSize drawSize = drawNum_->sizeHint();
    // With the date field at 106, a label up to 102 wide stands before it; a wider one moves to
    // the second line and pushes the match line right.
    const bool besideFields = drawSize.width() <= fields_[0]->x() - 2 * Gap;
    int x = Gap;
    if (besideFields) {
        drawNum_->setGeometry(Gap, Gap + std::max(0, (line - drawSize.height()) / 2), drawSize.width(),
                              drawSize.height());
    } else if (!drawNum_->isHidden()) {
        drawNum_->setGeometry(Gap, bottom + Gap, drawSize.width(), drawSize.height());
        x += drawSize.width() + 3 * Gap;
    }
    const int matchHeight = match_->sizeHint().height();
    match_->setGeometry(x, bottom + Gap, std::max(0, width() - x - Gap), matchHeight);
    // With fields ending at 26 and labels 17 high the panel needs 26 + 4 + 17 + 2 = 49.
    const int needed = bottom + 2 * Gap + std::max(matchHeight, drawNum_->isHidden() ? 0 : drawSize.height()) + Gap;
    if (needed != needed_) {
        needed_ = needed;
        setMinimumHeight(needed_);
        // arrange calls fit itself, so it is queued and not called from here. The parent as
        // context object drops the call if the parent is destroyed first.
        if (parentWidget())
            QTimer::singleShot(0, parentWidget(), [p = parentWidget()] {
                if (auto* grid = qobject_cast<DrawGridPanel*>(p))
                    grid->arrange();
            });
    }
    fitting_ = false;
}

bool DrawFieldsPanel::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // A filter sees the event before the widget has handled it, so fit waits for the event
        // loop and then reads the new state.
        if (!fitting_)
            QTimer::singleShot(0, this, [this] { fit(); });
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void DrawFieldsPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fit();
}

// --- DrawGridPanel ---------------------------------------------------------------------------------------------

DrawGridPanel::DrawGridPanel(FlowPanel* buttons, QWidget* grid, DrawFieldsPanel* fields, QWidget* parent)
    : QFrame(parent)
    , buttons_(buttons)
    , grid_(grid)
    , fields_(fields)
{
    for (QWidget* w : {static_cast<QWidget*>(buttons_), grid_, static_cast<QWidget*>(fields_)})
        w->setParent(this);
}

void DrawGridPanel::arrange()
{
    const int w = width();
    const int top = buttons_->heightFor(w);
    buttons_->setGeometry(0, 0, w, top);
    // fit must come before neededHeight is read, as it updates that value.
    fields_->fit();
    const int fieldsHeight = std::max(fields_->neededHeight(), fields_->minimumHeight());
    // In a panel too low for everything the fields stay under the buttons and run past the bottom
    // edge, and the grid's height becomes 0. At height 300 with top 26 and fields of 49, they
    // start at 251 and the grid gets 251 - 2 - 28 = 221.
    fields_->setGeometry(0, std::max(top, height() - fieldsHeight), w, fieldsHeight);
    const int gridTop = top + Gap;
    const QRect gridRect(GridLeft, gridTop, std::max(0, w - GridLeft - 2), std::max(0, fields_->y() - Gap - gridTop));
    if (grid_->geometry() == gridRect)
        return;
    const bool resized = grid_->size() != gridRect.size();
    grid_->setGeometry(gridRect);
    // The current draw stays in sight as the grid changes its size.
    if (auto* view = qobject_cast<QAbstractItemView*>(grid_); view && resized && view->currentIndex().isValid())
        view->scrollTo(view->currentIndex());
}

bool DrawGridPanel::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return QFrame::event(event);
}

void DrawGridPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    arrange();
    // Changes of height alone are not reported. The callback is queued to run after this resize,
    // and tested again then because it may have been cleared meanwhile.
    if (width() != lastWidth_) {
        lastWidth_ = width();
        if (widthChanged)
            QTimer::singleShot(0, this, [this] {
                if (widthChanged)
                    widthChanged();
            });
    }
}

// --- DateRowPanel ----------------------------------------------------------------------------------------------

DateRowPanel::DateRowPanel(QWidget* picker, QWidget* drawOfDay, QWidget* parent)
    : QFrame(parent)
    , picker_(picker)
    , drawOfDay_(drawOfDay)
{
    picker_->setParent(this);
    drawOfDay_->setParent(this);
    picker_->installEventFilter(this);
    drawOfDay_->installEventFilter(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void DateRowPanel::arrange()
{
    const int w = width();
    const int rowHeight = picker_->sizeHint().height();
    // The picker's own x and width are the input, and this method only lowers them. In a row 300
    // wide, a picker 200 wide at 150 moves to 98; in a row 180 wide it goes to 2 and shrinks to
    // 176.
    const int x = std::min(picker_->x(), std::max(Gap, w - picker_->width() - Gap));
    const int pickerWidth = std::min(picker_->width(), std::max(0, w - x - Gap));
    const QRect pickerRect(x, Gap, pickerWidth, rowHeight);
    // Placing the picker triggers the event filter and so another arrange; the comparison ends
    // that loop.
    if (picker_->geometry() != pickerRect)
        picker_->setGeometry(pickerRect);
    int height = Gap + rowHeight + Gap;
    if (!drawOfDay_->isHidden()) {
        const QSize s = preferred(drawOfDay_);
        // right() is the last pixel inside, hence the + 1. A picker 100 wide at 2 puts the box at
        // 106.
        const int beside = pickerRect.right() + 1 + 2 * Gap;
        if (beside + s.width() <= w - Gap) {
            drawOfDay_->setGeometry(beside, Gap, s.width(), std::max(s.height(), rowHeight));
        } else {
            drawOfDay_->setGeometry(x, height, std::min(s.width(), std::max(0, w - x - Gap)), s.height());
            height += s.height() + Gap;
        }
    }
    if (height != height_) {
        // Stored before setFixedHeight, whose resize event can call arrange again; that inner call
        // then finds nothing to change.
        height_ = height;
        setFixedHeight(height_);
        updateGeometry();
    }
}

QSize DateRowPanel::sizeHint() const { return {picker_->x() + picker_->width() + Gap, height_}; }
// No minimum width is claimed, so the row can get narrower than the picker, which arrange then
// cuts.
QSize DateRowPanel::minimumSizeHint() const { return {0, height_}; }

void DateRowPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    arrange();
}

bool DateRowPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show ||
        event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] { arrange(); });
    return QFrame::eventFilter(watched, event);
}

// --- RowNumberHeader -------------------------------------------------------------------------------------------

RowNumberHeader::RowNumberHeader(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
}

QSize RowNumberHeader::sizeHint() const
{
    const QFontMetrics m = fontMetrics();
    // A count of 1234 is measured as "0000"; an empty table is measured as one digit.
    const int digits = int(QString::number(std::max(1, count())).size());
    return {m.horizontalAdvance(QString(digits, QLatin1Char('0'))) + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin) + 6,
            defaultSectionSize()};
}
