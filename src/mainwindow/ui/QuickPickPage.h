#pragma once
#include "mainwindow/ui/ModePage.h"

class ToolBarPanel;

// Quick Pick Center (mode 3): a bet slip's worth of boards filled by hand, by quick picks or with calculated numbers.
class QuickPickPage : public ModePage {
    Q_OBJECT
public:
    explicit QuickPickPage(QWidget* parent);
    ToolBarPanel* toolBar() const { return toolBar_; }

private:
    ToolBarPanel* toolBar_;
};
