// The print previews as the program opens them from a window: big enough to read, the page fitted to the width.
#include "DialogTestSupport.h"
#include "ModalDialogs.h"
#include "UiChecks.h"

#include "data/table/Table.h"
#include "data/table/TableModel.h"
#include "data/ui/GridReport.h"
#include "data/ui/PlainQr.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <functional>

namespace {
void makeTable(Table& t, int rows)
{
    t.AddFieldDef(QStringLiteral("COMBS"), FieldType::String, 17);
    t.AddFieldDef(QStringLiteral("ROW"), FieldType::Integer);
    t.CreateDataSet();
    for (int r = 1; r <= rows; ++r) {
        t.Append();
        t.FieldByName(QStringLiteral("COMBS")).SetAsString(QStringLiteral("01,02,03,04,05,06"));
        t.FieldByName(QStringLiteral("ROW")).SetAsInteger(r);
        t.Post();
    }
}

// The preview that `open` brings up, at the size it opens with: a readable window (two thirds of the screen's
// width and height at the least) whose page fills its width.
void expectReadablePreview(const std::function<void()>& open, const QString& picture)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QSize opened;
    QPrintPreviewWidget::ZoomMode mode = QPrintPreviewWidget::CustomZoom;
    qreal zoom = 0;
    test_support::ModalAnswer<QPrintPreviewDialog> answer([&](QPrintPreviewDialog& d) {
        opened = d.size();
        const auto* preview = d.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        mode = preview->zoomMode();
        zoom = preview->zoomFactor();
        ui_checks::expectReadable(d, {}, picture.toStdString());
        ui_checks::save(d, picture);
        d.reject();
    });
    open();
    ASSERT_TRUE(answer.answered());
    EXPECT_GE(opened.width(), screen.width() * 2 / 3);
    EXPECT_GE(opened.height(), screen.height() * 2 / 3);
    EXPECT_LE(opened.width(), screen.width());
    EXPECT_LE(opened.height(), screen.height());
    EXPECT_EQ(mode, QPrintPreviewWidget::FitToWidth);
    // A letter page fitted to two thirds of a screen's width is shown at half its size or more.
    EXPECT_GE(zoom, 0.5);
}
}

TEST(PreviewWindow, GridAndPlainReportsOpenReadable)
{
    Table rows;
    makeTable(rows, 60);
    TableModel model(&rows);
    // The window the grid lives in, as on the screen.
    QWidget window;
    auto* grid = new QTableView(&window);
    grid->setModel(&model);
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    expectReadablePreview([&] { PrintDBGridReport(grid, {QStringLiteral("Line")}, QStringLiteral("Caption")); },
                          QStringLiteral("preview_grid_report.png"));

    TFrmPlainQr report(&window);
    report.QRTitle = QStringLiteral("Dravik Ternis: Draws Groups");
    report.setReportGrid(&model, true);
    expectReadablePreview([&] { report.Preview(); }, QStringLiteral("preview_plain_report.png"));
}
