#pragma once
#include <QFrame>
#include <QHeaderView>
#include <QPushButton>
#include <QList>
#include <functional>

class QLabel;
class QLineEdit;

// Places its child widgets left to right in their preferred sizes, on as many rows as the width needs, so that
// at any window size every caption is whole and nothing lies on a neighbour.
class FlowPanel : public QFrame {
    Q_OBJECT
public:
    explicit FlowPanel(QWidget* parent = nullptr);
    void addItem(QWidget* item) { items_ << item; }
    // The height the items take at a width.
    int heightFor(int width) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // An item's new text (the line number growing) places the items again.
    bool event(QEvent* event) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget*> items_;
};

// The record buttons above the draws grid (the line label first).
class RecordButtonsPanel : public FlowPanel {
    Q_OBJECT
public:
    using FlowPanel::FlowPanel;
};

// A record button as wide as its caption and picture need (the style's wide minimum left out), so that the
// record buttons stand on one row beside the grid at the usual window size.
class CompactButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// The draw fields under the draws grid (`Panel3`): the date, the numbers and two bonus fields on one line, whose
// left sides and widths the main window sets as it resizes, the draw-of-the-day label before them when it fits
// (else on the second line) and the match line. The fields take the height their font needs.
class DrawFieldsPanel : public QFrame {
    Q_OBJECT
public:
    DrawFieldsPanel(QLabel* drawNum, QLabel* match, QLineEdit* const (&fields)[4], QWidget* parent = nullptr);
    // Heights, places of the labels and the panel's own height.
    void fit();
    int neededHeight() const { return needed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* drawNum_;
    QLabel* match_;
    QLineEdit* fields_[4];
    int needed_ = 0;
    bool fitting_ = false;
};

// The grid side (`PanelMcDraw`): record buttons on top, the draw fields at the bottom, the grid between them,
// as wide as the panel less its left side and 2 pixels. `widthChanged` tells the window to lay out again (the
// grid's font follows its width).
class DrawGridPanel : public QFrame {
    Q_OBJECT
public:
    DrawGridPanel(FlowPanel* buttons, QWidget* grid, DrawFieldsPanel* fields, QWidget* parent = nullptr);
    void arrange();
    std::function<void()> widthChanged;

    static constexpr int GridLeft = 2;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    FlowPanel* buttons_;
    QWidget* grid_;
    DrawFieldsPanel* fields_;
    int lastWidth_ = -1;
};

// The calendar and the draw-of-the-day box (`Panel7`): the calendar where the window's date-picker option puts
// it, the draw of the day beside it when there is room, else below it.
class DateRowPanel : public QFrame {
    Q_OBJECT
public:
    DateRowPanel(QWidget* picker, QWidget* drawOfDay, QWidget* parent = nullptr);
    void arrange();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* picker_;
    QWidget* drawOfDay_;
    int height_ = 26;
};

// The row numbers beside the draws grid: as wide as the largest number needs, measured from its digits alone, so
// that a new draw among thousands costs the grid no measuring of every row's number.
class RowNumberHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit RowNumberHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;
};
