#pragma once
#include "panels/TicketPanelModel.h"
#include "panels/ui/CellButtons.h"

// The number board on screen: one painted toggle cell per number and the Clear / Quick buttons below.
// Left click picks a standard number, right click a variable or extra one; a refused click only beeps.
// The properties and methods are those of TicketPanelModel; the widget's tool tip is the board's hint.
class TTicketPanel : public CellButtons, public TicketPanelModel {
    Q_OBJECT
public:
    explicit TTicketPanel(QWidget* parent = nullptr);

    QSize sizeHint() const override { return {110, 220}; }
    // The fonts of the number captions and of the Clear / Quick captions at the present size.
    QFont numberFont() const;
    QFont commandFont() const;
    // Re-lays out and repaints (the cells follow the size at every paint).
    virtual void UpdateLayout() { update(); }

signals:
    // After every change of the selection (and after writing Picks, VarPicks, ClickOrder or IsP34Panel).
    void OnClick();

protected:
    void DoClick() override;
    void Changed() override { update(); }

    QList<PaintedCell> paintedCells() const override;
    QFont numbersFont() const override;
    bool flatCells() const override { return FlatButtons(); }
    std::optional<QString> cellHint(int cell) const override;

    int cellAt(QPoint p) const override { return ButtonAt(p, size()); }
    void cellClicked(int cell) override;
    // A right click on a number picks it as a variable (or extra) number.
    void otherPress(QMouseEvent* event, int cell) override;
};
