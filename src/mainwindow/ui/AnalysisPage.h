#pragma once
#include "mainwindow/ui/ModePage.h"

class QTabWidget;
class ToolBarPanel;

// "Analysis" (mode 1): the inner page control of charts, groupings, repeating frequency and positional hits.
class AnalysisPage : public ModePage {
    Q_OBJECT
public:
    explicit AnalysisPage(QWidget* parent);
    QTabWidget* pageControl3() const { return pageControl3_; }
    ToolBarPanel* toolBar() const { return toolBar_; }

private:
    QTabWidget* pageControl3_;
    ToolBarPanel* toolBar_;
};
