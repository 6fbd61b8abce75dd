#pragma once
#include "mainwindow/ui/ModePage.h"

class QTabWidget;
class ToolBarPanel;

// "Performance - Combinations" (mode 2): the sub-page control; page 0 holds the complete/partial systems (the
// page's content), the pages of the abbreviated systems, hits against combinations and hit reports join it when
// the window hosts their tabs (TForm1::hostPerformanceTab).
class PerformancePage : public ModePage {
    Q_OBJECT
public:
    explicit PerformancePage(QWidget* parent);
    QTabWidget* pageControl2() const { return pageControl2_; }
    QWidget* completeSystemsSheet() const { return complete_; }
    ToolBarPanel* toolBar() const { return toolBar_; }

private:
    QTabWidget* pageControl2_;
    QWidget* complete_;
    ToolBarPanel* toolBar_;
};
