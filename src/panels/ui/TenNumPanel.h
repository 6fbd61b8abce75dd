#pragma once
#include "panels/TenNumPanelModel.h"
#include "panels/ui/CellButtons.h"

// The digit key pad on screen: a strip of 0..9, "B" and "C", or (CalculatorStyle) a 4 x 4 pad with "Back",
// "Clear" and "Enter". The properties and methods are those of TenNumPanelModel.
class TTenNumPanel : public CellButtons, public TenNumPanelModel {
    Q_OBJECT
public:
    explicit TTenNumPanel(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {300, 25}; }
    // The font of a button's caption at the present size (the digits share one).
    QFont captionFont(int button) const;
    virtual void UpdateLayout() { update(); }
    void HidePad() override { hide(); }

signals:
    void OnClick();   // after every digit, B, C and Picks write
    void OnHide();    // after Enter

protected:
    void DoClick() override;
    void DoHide() override;
    void Changed() override { update(); }

    QList<PaintedCell> paintedCells() const override;
    QFont numbersFont() const override;
    bool flatCells() const override { return FlatButtons(); }
    std::optional<QString> cellHint(int cell) const override;

    int cellAt(QPoint p) const override { return ButtonAt(p, size()); }
    void cellClicked(int cell) override { ButtonClick(cell); }
};
