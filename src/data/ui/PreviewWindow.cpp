/*
 * Sizes, centres and zooms a ready-made preview dialog, then runs it modally. Its inner widgets
 * are looked up by type, and a step whose widget is not found is skipped.
 */
#include "data/ui/PreviewWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>

int ExecReadablePreview(QPrintPreviewDialog& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The limit to the area comes last, so it wins over the size hint. An area of 1600 by 1000
        // gives 1200 by 900.
        const QSize size =
            QSize(area.width() * 3 / 4, area.height() * 9 / 10).expandedTo(dialog.sizeHint()).boundedTo(area.size());
        dialog.resize(size);
        dialog.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
        preview->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // The tool bar's pair of fit buttons (fit width first) shows the fit that is on.
    if (const auto* bar = dialog.findChild<QToolBar*>(); bar && !bar->actions().isEmpty()) {
        QAction* fitWidth = bar->actions().first();
        // setChecked does not emit triggered, so the zoom itself is set separately above.
        if (fitWidth->isCheckable() && fitWidth->actionGroup() && fitWidth->actionGroup()->isExclusive())
            fitWidth->setChecked(true);
    }
    return dialog.exec();
}
