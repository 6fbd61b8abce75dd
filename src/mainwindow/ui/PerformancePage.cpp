/*
 * Builds the page as a tab control with tabs at the bottom, whose first tab carries the tool bar.
 */
#include "mainwindow/ui/PerformancePage.h"

#include "mainwindow/ui/Commands.h"
#include "mainwindow/ui/ToolBarPanel.h"

#include <QTabWidget>
#include <QVBoxLayout>

PerformancePage::PerformancePage(QWidget* parent)
    : ModePage("tabPerformance", 2, parent)
{
    pageControl2_ = new QTabWidget(this);
    pageControl2_->setObjectName(QStringLiteral("PageControl2"));
    pageControl2_->setTabPosition(QTabWidget::South);
    complete_ = new QWidget(pageControl2_);
    complete_->setObjectName(QStringLiteral("tabCompleteSys"));
    SetTag(complete_, 1);
    pageControl2_->addTab(complete_, QStringLiteral("Complete/Partial Systems"));
    toolBar_ = addToolBar(complete_, QStringLiteral("ToolBar2"));
    // Redirects setContent from the page to the tab, so the content lands under the tool bar and
    // not beside the tab control.
    contentSheet_ = complete_;
    sheetLayout(this)->addWidget(pageControl2_);
}
