#include "mainwindow/ui/ProbCalcPage.h"

#include "mainwindow/ui/ToolBarPanel.h"

ProbCalcPage::ProbCalcPage(QWidget* parent)
    : ModePage("tabProbCalc", 6, parent)
{
    toolBar_ = addToolBar(this, QStringLiteral("ToolBar6"));
}
