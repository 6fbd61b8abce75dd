#pragma once
#include <QWidget>

class QMouseEvent;

// The mouse handling the boards and pads share. A left press marks the cell under it (painted pressed); the
// release over the same cell clicks it, a release elsewhere clicks nothing. A double click is a second click,
// as on a row of speed buttons. Every other press goes to otherPress.
class CellButtons : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    static constexpr int NoCell = -1;

    // The cell under a point: a number index (0 and up), a command button's code (another value but NoCell),
    // or NoCell.
    virtual int cellAt(QPoint p) const = 0;
    virtual void cellClicked(int cell) = 0;
    // A press that marks no cell (another button, or the left one outside the cells). Nothing by default.
    virtual void otherPress(QMouseEvent* event, int cell);

    // The cell held down by the left button; NoCell when none.
    int pressedCell() const { return pressed_; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int pressed_ = NoCell;
};
