#include "common/ui/RowsGrid.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

void SetUpRowsGrid(QTableView* grid, QAbstractItemView::SelectionMode mode)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(mode);
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
}

namespace {
// How many new rows are measured at once; the rest of a large batch is like them.
constexpr int MeasuredRows = 1000;

// A layout and the layouts in it measure their items again when next asked.
void forgetSizes(QLayout* layout)
{
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* inner = layout->itemAt(i)->layout())
            forgetSizes(inner);
}

class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView* grid, bool showEveryColumn)
        : QObject(grid), grid_(grid), model_(grid->model()), showEveryColumn_(showEveryColumn),
          leastWidth_(grid->minimumWidth())
    {
        QHeaderView* header = grid->horizontalHeader();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->viewport()->installEventFilter(this);
        connect(header, &QHeaderView::sectionResized, this, &ColumnFitter::sectionResized);
        connect(header, &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) {
            userWidths_.remove(titleOf(column));
            fit();
        });
        // The room a grid may ask for depends on its window's layout, frame and screen, all settled only as it
        // shows; and on the rest of the window, which may change while it shows.
        if (showEveryColumn_)
            grid->installEventFilter(this);
        if (model_) {
            const auto refit = [this] { fit(); };
            connect(model_, &QAbstractItemModel::modelReset, this, refit);
            connect(model_, &QAbstractItemModel::layoutChanged, this, refit);
            connect(model_, &QAbstractItemModel::rowsRemoved, this, refit);
            connect(model_, &QAbstractItemModel::columnsInserted, this, refit);
            connect(model_, &QAbstractItemModel::columnsRemoved, this, refit);
            connect(model_, &QAbstractItemModel::headerDataChanged, this, refit);
            connect(model_, &QAbstractItemModel::rowsInserted, this,
                    [this](const QModelIndex&, int first, int last) { grow(first, last); });
            connect(model_, &QAbstractItemModel::dataChanged, this,
                    [this](const QModelIndex& from, const QModelIndex& to) { grow(from.row(), to.row()); });
        }
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == grid_) {
            if (event->type() == QEvent::Show) {
                askForRoom(true);
                // The window's minimum follows at once: the window places itself as it shows.
                if (QLayout* layout = grid_->window()->layout())
                    layout->activate();
            }
            return false;
        }
        if (watched == window_) {
            // Before the window lays itself out again.
            if (event->type() == QEvent::LayoutRequest && grid_->isVisible())
                askForRoom(true);
            return false;
        }
        // A width the user gives is one he drags with the mouse.
        if (event->type() == QEvent::MouseButtonPress)
            dragging_ = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            dragging_ = false;
        return QObject::eventFilter(watched, event);
    }

private:
    QString titleOf(int column) const
    {
        return model_ ? model_->headerData(column, Qt::Horizontal).toString() : QString();
    }

    // The widest of the texts of rows `first` to `last` (at most MeasuredRows of them, and the last) in `column`.
    int measure(int column, int first, int last) const
    {
        int widest = 0;
        const int stop = std::min(last, first + MeasuredRows - 1);
        for (int r = std::max(0, first); r <= stop; ++r)
            widest = std::max(widest, grid_->sizeHintForIndex(model_->index(r, column)).width());
        if (last > stop)
            widest = std::max(widest, grid_->sizeHintForIndex(model_->index(last, column)).width());
        return widest + (grid_->showGrid() ? 1 : 0);
    }

    // Every column again, narrower too: its title, the first rows, the rows in view and the last row.
    void fit()
    {
        if (!model_)
            return;
        const int rows = model_->rowCount();
        const int top = std::max(0, grid_->rowAt(0));
        int bottom = grid_->rowAt(grid_->viewport()->height() - 1);
        if (bottom < 0)
            bottom = rows - 1;
        for (int c = 0; c < model_->columnCount(); ++c) {
            int width = grid_->horizontalHeader()->sectionSizeHint(c);
            if (rows > 0)
                width = std::max({width, measure(c, 0, rows - 1), measure(c, top, bottom)});
            apply(c, width);
        }
        askForRoom();
    }

    // New or changed rows only widen a column.
    void grow(int first, int last)
    {
        if (!model_ || first < 0)
            return;
        for (int c = 0; c < model_->columnCount(); ++c)
            apply(c, std::max(grid_->columnWidth(c), measure(c, first, last)));
        askForRoom();
    }

    void apply(int column, int width)
    {
        const auto user = userWidths_.constFind(titleOf(column));
        if (user != userWidths_.constEnd())
            width = *user;
        if (grid_->columnWidth(column) == width)
            return;
        applying_ = true;
        grid_->setColumnWidth(column, width);
        applying_ = false;
    }

    void sectionResized(int column, int, int width)
    {
        if (applying_)
            return;
        if (dragging_)
            userWidths_.insert(titleOf(column), width);
        askForRoom();
    }

    // `again`: also when the columns' width is the same, for a window, a frame or a screen that changed.
    void askForRoom(bool again = false)
    {
        if (!showEveryColumn_ || !model_)
            return;
        int total = 2 * grid_->frameWidth() + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
        if (grid_->verticalHeader()->isVisible())
            total += grid_->verticalHeader()->width();
        for (int c = 0; c < model_->columnCount(); ++c)
            if (!grid_->isColumnHidden(c))
                total += grid_->columnWidth(c);
        if (total == askedFor_ && !again)
            return;
        askedFor_ = total;
        // Never so much that the window, frame and all, no longer fits its screen's free area: then the scroll bar
        // shows the rest.
        QWidget* window = grid_->window();
        watch(window);
        const QScreen* screen = grid_->screen();
        if (window != grid_ && window->layout() && screen) {
            forgetSizes(window->layout());   // the grid's minimum may have changed since the layouts last looked
            const int others = window->layout()->totalMinimumSize().width() - grid_->minimumWidth();
            const int frame = window->frameGeometry().width() - window->width();
            total = std::min(total, screen->availableGeometry().width() - frame - others);
        }
        grid_->setMinimumWidth(std::max(leastWidth_, total));
    }

    // The grid's window, for the changes of its layout (a tab's grid moves into the main window).
    void watch(QWidget* window)
    {
        if (window == grid_ || window == window_)
            return;
        if (window_)
            window_->removeEventFilter(this);
        window_ = window;
        window_->installEventFilter(this);
    }

    QTableView* grid_;
    QPointer<QAbstractItemModel> model_;
    bool showEveryColumn_;
    int leastWidth_;   // the grid's own minimum, kept while it has few columns
    bool applying_ = false;
    bool dragging_ = false;
    int askedFor_ = -1;   // the columns' width last asked for
    QPointer<QWidget> window_;   // the window whose layout requests are watched
    QHash<QString, int> userWidths_;
};
}

void FitColumnsToContents(QTableView* grid, bool showEveryColumn)
{
    if (grid)
        new ColumnFitter(grid, showEveryColumn);
}
