#pragma once
#include "mainwindow/ui/ModePage.h"

class ProbCalcView;
class ToolBarPanel;

// Probability Calculator (mode 6): six inputs with their digit pads and four calculations.
class ProbCalcPage : public ModePage {
    Q_OBJECT
public:
    explicit ProbCalcPage(QWidget* parent);
    ToolBarPanel* toolBar() const { return toolBar_; }
    ProbCalcView* view() const { return view_; }

private:
    ToolBarPanel* toolBar_;
    ProbCalcView* view_;
};
