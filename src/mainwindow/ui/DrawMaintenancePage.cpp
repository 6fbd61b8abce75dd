/*
 * Sets up the page under mode 4 and gives it its toolbar.
 */
#include "mainwindow/ui/DrawMaintenancePage.h"

#include "mainwindow/ui/ToolBarPanel.h"

DrawMaintenancePage::DrawMaintenancePage(QWidget* parent)
    : ModePage("tabDrawMaintenance", 4, parent)
{
    toolBar_ = addToolBar(this, QStringLiteral("ToolBar4"));
}
