/*
 * Builds the Analysis page: four inner sheets in a tab control with its tabs at the bottom, and a
 * tool bar on the first sheet. Other code reaches the sheets through the AnalysisSheet enum.
 */
#include "mainwindow/ui/AnalysisPage.h"

#include "mainwindow/ui/ToolBarPanel.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QWidget* addSheet(QTabWidget* tabs, const char* name, const QString& caption)
{
    auto* sheet = new QWidget(tabs);
    sheet->setObjectName(QString::fromLatin1(name));
    ModePage::sheetLayout(sheet);
    tabs->addTab(sheet, caption);
    return sheet;
}
}

AnalysisPage::AnalysisPage(QWidget* parent)
    : ModePage("tabAnalysis", 1, parent)
{
    pageControl3_ = new QTabWidget(this);
    pageControl3_->setObjectName(QStringLiteral("PageControl3"));
    pageControl3_->setTabPosition(QTabWidget::South);
    // The enum value is used directly as the index into sheets_, so this order must match
    // AnalysisSheet: PositionalHits is 3 and finds "tabPositionHits".
    sheets_[0] = addSheet(pageControl3_, "tabGraphicAnalysis", QStringLiteral("Graphs and Charts"));
    sheets_[1] = addSheet(pageControl3_, "tabGrouping", QStringLiteral("Drawing Groupings"));
    sheets_[2] = addSheet(pageControl3_, "tabFreqDraws", QStringLiteral("Repeating Frequency"));
    sheets_[3] = addSheet(pageControl3_, "tabPositionHits", QStringLiteral("Positional Hits"));
    toolBar_ = addToolBar(sheets_[0], QStringLiteral("ToolBar1"));
    // Page content set later goes to the charts sheet, which already holds the tool bar.
    contentSheet_ = sheets_[0];
    sheetLayout(this)->addWidget(pageControl3_);
}
