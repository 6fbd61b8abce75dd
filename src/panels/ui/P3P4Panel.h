#pragma once
#include "panels/P3P4PanelModel.h"
#include "panels/ui/CellButtons.h"

// The Pick 3 / Pick 4 selector on screen: Columns columns of the digits 0..9 (top to bottom) and the
// Clear / Quick buttons below. The properties and methods are those of P3P4PanelModel.
class TP3P4Panel : public CellButtons, public P3P4PanelModel {
    Q_OBJECT
public:
    explicit TP3P4Panel(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {110, 220}; }
    // The fonts of the digit captions and of the Clear / Quick captions at the present size.
    QFont digitFont() const;
    QFont commandFont() const;
    virtual void UpdateLayout() { update(); }

signals:
    void OnClick();                 // a selection is complete; Clear; Quick; Picks written
    void OnNumClick(int tag);       // after every digit click (Tag = index + 1) and after Clear (Tag = count)
    void OnMouseDown(Qt::MouseButton button, QPoint pos);   // a press on the panel outside its buttons

protected:
    void DoClick() override;
    void DoNumClick(int tag) override;
    void Changed() override { update(); }

    QList<PaintedCell> paintedCells() const override;
    QFont numbersFont() const override;
    bool flatCells() const override { return FlatButtons(); }
    std::optional<QString> cellHint(int cell) const override;

    int cellAt(QPoint p) const override { return ButtonAt(p, size()); }
    void cellClicked(int cell) override;
    // A press outside the buttons is told with OnMouseDown.
    void otherPress(QMouseEvent* event, int cell) override;
};
