#pragma once
#include <QFrame>

class QHBoxLayout;
class QToolButton;

// A mode page's tool bar: a 28-pixel strip at the top of the page holding 25 x 25 buttons ("ToolBar1" ..
// "ToolBar6", one a mode page).
class ToolBarPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int Height = 28;
    static constexpr int ButtonSize = 25;

    ToolBarPanel(const QString& name, QWidget* parent);
    void addButton(QToolButton* button);
    // Any other control that sits in the bar (a check box).
    void addControl(QWidget* control);

private:
    QHBoxLayout* row_;
};
