#pragma once
#include "panels/P3P4PanelModel.h"

#include <QWidget>

// The Pick 3 / Pick 4 selector on screen: Columns columns of the digits 0..9 (top to bottom) and the
// Clear / Quick buttons below. The properties and methods are those of P3P4PanelModel.
class TP3P4Panel : public QWidget, public P3P4PanelModel {
    Q_OBJECT
public:
    explicit TP3P4Panel(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {110, 220}; }
    virtual void UpdateLayout() { update(); }

signals:
    void OnClick();                 // a selection is complete; Clear; Quick; Picks written
    void OnNumClick(int tag);       // after every digit click (Tag = index + 1) and after Clear (Tag = count)
    void OnMouseDown(Qt::MouseButton button, QPoint pos);   // a press on the panel outside its buttons

protected:
    void DoClick() override;
    void DoNumClick(int tag) override;
    void Changed() override { update(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int pressed_ = NoButton;
};
