#pragma once
#include "mainwindow/ui/ModePage.h"

#include <array>

class QTabWidget;
class ToolBarPanel;

// The inner pages of the Analysis mode, in page order.
enum class AnalysisSheet { GraphsAndCharts, Groupings, RepeatingFrequency, PositionalHits };

// "Analysis" (mode 1): the inner page control of charts, groupings, repeating frequency and positional hits. The
// page's content (setContent) is that of the charts page, below the tool bar.
class AnalysisPage : public ModePage {
    Q_OBJECT
public:
    explicit AnalysisPage(QWidget* parent);
    QTabWidget* pageControl3() const { return pageControl3_; }
    ToolBarPanel* toolBar() const { return toolBar_; }
    QWidget* sheet(AnalysisSheet which) const { return sheets_[static_cast<size_t>(which)]; }
    // Puts a grid or chart class on one of the inner pages.
    void setSheetContent(AnalysisSheet which, QWidget* content) { ModePage::setSheetContent(sheet(which), content); }

private:
    QTabWidget* pageControl3_;
    ToolBarPanel* toolBar_;
    std::array<QWidget*, 4> sheets_{};
};
