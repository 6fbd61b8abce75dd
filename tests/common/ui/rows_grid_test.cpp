// Grid columns sized to their contents: the widest text of any row that matters, new rows, a width the user
// dragged, and room for every column.
#include "common/ui/RowsGrid.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QList<QStandardItem*> row(const QString& combs, const QString& number)
{
    return {new QStandardItem(combs), new QStandardItem(number)};
}

// A grid of combinations and row numbers, shown.
class Grid {
public:
    explicit Grid(int rows, bool showEveryColumn = false)
    {
        model.setHorizontalHeaderLabels({QStringLiteral("COMBS"), QStringLiteral("ROW")});
        for (int r = 1; r <= rows; ++r)
            model.appendRow(row(QStringLiteral("01,02,03,04,05,06"), QString::number(r)));
        view.setModel(&model);
        SetUpRowsGrid(&view, QAbstractItemView::SingleSelection);
        FitColumnsToContents(&view, showEveryColumn);
        view.resize(400, 300);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        settle();
    }
    static void settle() { QTest::qWait(20); }
    // The width a text of column `c` asks for in this grid.
    int need(int r, int c) const { return view.sizeHintForIndex(model.index(r, c)).width(); }
    int width(int c) const { return view.columnWidth(c); }
    // Drags the right edge of column `c` by `dx` pixels, as a person does.
    void drag(int c, int dx)
    {
        QHeaderView* header = view.horizontalHeader();
        const QPoint edge(header->sectionViewportPosition(c) + header->sectionSize(c) - 1, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, edge);
        QTest::mouseMove(header->viewport(), edge + QPoint(dx / 2, 0));
        QTest::mouseMove(header->viewport(), edge + QPoint(dx, 0));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, edge + QPoint(dx, 0));
    }

    QStandardItemModel model;
    QTableView view;
};
}

TEST(RowsGrid, ColumnsTakeTheirWidestTextAndGrowWithNewRows)
{
    Grid g(2000);
    // Every column holds its title and texts; the last row's number is the widest, far out of view.
    EXPECT_GE(g.width(0), g.need(0, 0));
    EXPECT_GE(g.width(1), g.need(1999, 1));
    EXPECT_GE(g.width(0), g.view.horizontalHeader()->sectionSizeHint(0));
    EXPECT_FALSE(g.view.horizontalHeader()->stretchLastSection());

    // A wider combination arrives: its column widens at once.
    g.model.appendRow(row(QStringLiteral("01,02,03,04,05,06,07,08,09,10"), QStringLiteral("2001")));
    EXPECT_GE(g.width(0), g.need(2000, 0));
    // Rows go: the columns fit what is left.
    const int wide = g.width(0);
    g.model.removeRows(1990, 11);
    Grid::settle();
    EXPECT_LT(g.width(0), wide);
    EXPECT_GE(g.width(0), g.need(0, 0));
}

TEST(RowsGrid, AWidthTheUserDraggedIsKept)
{
    Grid g(20);
    const int fitted = g.width(0);
    g.drag(0, 60);
    EXPECT_EQ(g.width(0), fitted + 60);
    // New rows, wider ones too, and a fresh start of the model keep it.
    g.model.appendRow(row(QStringLiteral("01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16"), QStringLiteral("21")));
    Grid::settle();
    EXPECT_EQ(g.width(0), fitted + 60);
    g.model.setRowCount(0);
    g.model.appendRow(row(QStringLiteral("01,02"), QStringLiteral("1")));
    Grid::settle();
    EXPECT_EQ(g.width(0), fitted + 60);
    // The other column still follows its texts.
    EXPECT_GE(g.width(1), g.need(0, 1));
    // A double click on the edge gives the column back to the grid.
    emit g.view.horizontalHeader()->sectionHandleDoubleClicked(0);
    Grid::settle();
    EXPECT_LT(g.width(0), fitted);
    EXPECT_GE(g.width(0), g.need(0, 0));
}

TEST(RowsGrid, AGridThatShowsEveryColumnAsksForTheirWidth)
{
    // Beside a greedy neighbour in a narrow window, the grid still shows every column without a scroll bar.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* neighbour = new QWidget(&window);
    neighbour->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(neighbour, 3);
    Grid g(50, true);
    g.view.setParent(&window);
    layout->addWidget(&g.view, 1);
    window.resize(200, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    g.model.appendRow(row(QStringLiteral("01,02,03,04,05,06,07,08"), QStringLiteral("51")));
    Grid::settle();
    EXPECT_GE(g.view.viewport()->width(), g.width(0) + g.width(1));
    EXPECT_FALSE(g.view.horizontalScrollBar()->isVisible());
}

TEST(RowsGrid, AGridThatShowsEveryColumnLeavesItsWindowOnTheScreen)
{
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* neighbour = new QWidget(&window);
    neighbour->setMinimumWidth(screen - 250);
    layout->addWidget(neighbour);
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("COMBS"), QStringLiteral("ROW")});
    model.appendRow(row(QStringLiteral("01,02,03,04,05,06"), QStringLiteral("1")));
    auto* view = new QTableView(&window);
    view->setModel(&model);
    layout->addWidget(view);
    FitColumnsToContents(view, true);
    window.resize(screen - 20, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Columns wider than the room left: the grid scrolls rather than push its window off the screen.
    model.appendRow(row(QStringLiteral("01,02,03,04,05,06,07,08,09,10,11,12,13,14,15,16,17,18,19,20"),
                        QStringLiteral("2")));
    Grid::settle();
    EXPECT_GT(view->columnWidth(0), view->viewport()->width());
    EXPECT_LE(window.layout()->totalMinimumSize().width(), screen);
    EXPECT_LE(window.width(), screen);
}
