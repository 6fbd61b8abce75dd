/*
 * Builds the mode 3 page, which gets its tool bar here.
 */
#include "mainwindow/ui/QuickPickPage.h"

#include "mainwindow/ui/ToolBarPanel.h"

QuickPickPage::QuickPickPage(QWidget* parent)
    : ModePage("tabPrintingCenter", 3, parent)
{
    toolBar_ = addToolBar(this, QStringLiteral("ToolBar3"));
}
