#pragma once
#include "mainwindow/ui/ModePage.h"

class ToolBarPanel;

// Draw Maintenance (mode 4): the draws grid, its record buttons and the draw-entry panel.
class DrawMaintenancePage : public ModePage {
    Q_OBJECT
public:
    explicit DrawMaintenancePage(QWidget* parent);
    ToolBarPanel* toolBar() const { return toolBar_; }

private:
    ToolBarPanel* toolBar_;
};
