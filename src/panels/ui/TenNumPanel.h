#pragma once
#include "panels/TenNumPanelModel.h"
#include "panels/ui/CellButtons.h"

// The digit key pad on screen: a strip of 0..9, "B" and "C", or (CalculatorStyle) a 4 x 4 pad with "Back",
// "Clear" and "Enter". The properties and methods are those of TenNumPanelModel.
class TTenNumPanel : public CellButtons, public TenNumPanelModel {
    Q_OBJECT
    // The smallest font a caption is painted in at the present size, for the look checks.
    Q_PROPERTY(QFont paintedFont READ paintedFont)
public:
    explicit TTenNumPanel(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {300, 25}; }
    // The font of a button's caption at the present size (the digits share one).
    QFont captionFont(int button) const;
    QFont paintedFont() const;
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
    bool event(QEvent* event) override;

    int cellAt(QPoint p) const override { return ButtonAt(p, size()); }
    void cellClicked(int cell) override { ButtonClick(cell); }
};
