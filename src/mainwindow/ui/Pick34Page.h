#pragma once
#include "mainwindow/ui/ModePage.h"

class QTabWidget;
class ToolBarPanel;

// "3 and 4" (mode 5): one inner page with the pick-3 and pick-4 lists, their digit panels and the wheel.
class Pick34Page : public ModePage {
    Q_OBJECT
public:
    explicit Pick34Page(QWidget* parent);
    QTabWidget* pageControl() const { return pages_; }
    QWidget* systemsSheet() const { return sheet_; }
    ToolBarPanel* toolBar() const { return toolBar_; }

private:
    QTabWidget* pages_;
    QWidget* sheet_;
    ToolBarPanel* toolBar_;
};
