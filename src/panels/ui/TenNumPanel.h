#pragma once
#include "panels/TenNumPanelModel.h"

#include <QWidget>

// The digit key pad on screen: a strip of 0..9, "B" and "C", or (CalculatorStyle) a 4 x 4 pad with "Back",
// "Clear" and "Enter". The properties and methods are those of TenNumPanelModel.
class TTenNumPanel : public QWidget, public TenNumPanelModel {
    Q_OBJECT
public:
    explicit TTenNumPanel(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {300, 25}; }
    virtual void UpdateLayout() { update(); }
    void HidePad() override { hide(); }

signals:
    void OnClick();   // after every digit, B, C and Picks write
    void OnHide();    // after Enter

protected:
    void DoClick() override;
    void DoHide() override;
    void Changed() override { update(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    int pressed_ = NoButton;
};
