/*
 * Builds the page around a tab control with a single tab, which takes the tool bar and later the
 * content.
 */
#include "mainwindow/ui/Pick34Page.h"

#include "mainwindow/ui/ToolBarPanel.h"

#include <QTabWidget>
#include <QVBoxLayout>

Pick34Page::Pick34Page(QWidget* parent)
    : ModePage("P3and4", 5, parent)
{
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PgCtrlP3P4"));
    sheet_ = new QWidget(pages_);
    sheet_->setObjectName(QStringLiteral("TabP3P4"));
    // The doubled ampersand shows as one; a single one would mark a shortcut key.
    pages_->addTab(sheet_, QStringLiteral("Pick 3 && 4 Systems"));
    toolBar_ = addToolBar(sheet_, QStringLiteral("ToolBar5"));
    contentSheet_ = sheet_;
    sheetLayout(this)->addWidget(pages_);
}
