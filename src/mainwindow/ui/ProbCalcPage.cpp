/*
 * Builds the mode 6 page from its tool bar and the calculator view that fills it.
 */
#include "mainwindow/ui/ProbCalcPage.h"

#include "mainwindow/ui/ToolBarPanel.h"
#include "mainwindow/ui/probcalc/ProbCalcView.h"

ProbCalcPage::ProbCalcPage(QWidget* parent)
    : ModePage("tabProbCalc", 6, parent)
{
    toolBar_ = addToolBar(this, QStringLiteral("ToolBar6"));
    view_ = new ProbCalcView;
    setContent(view_);
}
