/*
 * Keeps a set of number groups in the cells of a two-row table, which are the only store of the
 * ranges and counts. FillGroupGrid reads the typed counts back through Grid, combines them with a
 * new set-up and hands the result to SetGrid, which replaces the items. Column widths are worked
 * out again after each filling and each resize.
 */
#include "wheels/ui/GroupGridWidget.h"

#include "analysis/ui/FrmGrpOptions.h"
#include "common/NumbersText.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

TGroupGrid::TGroupGrid(QWidget* parent)
    : QTableWidget(2, 0, parent)
{
    setObjectName(QStringLiteral("sGridGroups"));
    setItemDelegate(new GroupCellDelegate(this));
    setVerticalHeaderLabels({QStringLiteral("Range"), QStringLiteral("Count")});
    horizontalHeader()->setVisible(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    const int rows = 2 * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
    setMinimumHeight(rows);
    setMaximumHeight(rows);
}

void TGroupGrid::FillGroupGrid(const GroupSetup& setup, int k)
{
    GroupGrid grid = Grid();
    // Counts typed for another number of groups cannot be matched to the new columns, so they are
    // dropped before the grid is rebuilt.
    if (grid.count() != setup.count())
        grid.demands.clear();
    grid = GroupGridOf(setup, grid.demands);
    FillGroupDemands(grid, k);
    SetGrid(grid);
}

GroupGrid TGroupGrid::Grid() const
{
    GroupGrid grid;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* range = item(0, c);
        const QString r = range ? range->text() : QString();
        // The range is read back from its own text: "3-12" gives 3 and 12, and a missing item
        // gives 0 and 0.
        grid.groups.push_back({r.section(QLatin1Char('-'), 0, 0).toInt(), r.section(QLatin1Char('-'), 1, 1).toInt()});
        const QTableWidgetItem* count = item(1, c);
        const QString cell = count ? count->text().trimmed() : QString();
        if (cell.isEmpty())
            grid.demands.push_back(GroupGrid::AnyCount);
        else
            grid.demands.push_back(IsNumberToken(cell) ? cell.toInt() : 0);
    }
    return grid;
}

void TGroupGrid::SetGrid(const GroupGrid& grid)
{
    setColumnCount(grid.count());
    for (int c = 0; c < grid.count(); ++c) {
        const NumberGroup& g = grid.groups[size_t(c)];
        auto* range = new QTableWidgetItem(QString::number(g.min) + QLatin1Char('-') + QString::number(g.max));
        // Enabled but neither selectable nor editable, so typing reaches the counts alone.
        range->setFlags(Qt::ItemIsEnabled);
        range->setTextAlignment(Qt::AlignCenter);
        setItem(0, c, range);
        const int d = grid.demands[size_t(c)];
        auto* count = new QTableWidgetItem(d == GroupGrid::AnyCount ? QString() : QString::number(d));
        count->setTextAlignment(Qt::AlignCenter);
        setItem(1, c, count);
    }
    setMinimumWidth(verticalHeader()->sizeHint().width() + 2 * frameWidth() + grid.count() * columnNeed());
    ResizeCols();
}

int TGroupGrid::columnNeed() const
{
    return fontMetrics().horizontalAdvance(QStringLiteral("100-100")) + 8;
}

void TGroupGrid::ResizeCols()
{
    // The columns share the grid's width: no column hides behind a scroll bar.
    const int groups = columnCount();
    if (groups == 0)
        return;
    const int width = std::max(0, viewport()->width());
    const int each = width / groups;
    // The last column takes the remainder of the division: 100 pixels for 3 groups give 33, 33 and
    // 34.
    for (int c = 0; c < groups; ++c)
        setColumnWidth(c, c == groups - 1 ? width - each * (groups - 1) : each);
}

void TGroupGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        QPalette p = palette();
        // The text colour is set by hand so that a disabled grid looks grey. Setting the palette
        // raises a change event of another type, so this branch is not entered again.
        p.setColor(QPalette::Text, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                   isEnabled() ? QPalette::WindowText : QPalette::Mid));
        setPalette(p);
    }
    QTableWidget::changeEvent(event);
}

void TGroupGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    ResizeCols();
}
