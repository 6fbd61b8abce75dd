#pragma once
#include "common/ui/ElidedLabel.h"

#include <QLabel>

// A panel of the status bar that keeps its text whole: never narrower than its design width nor than its
// text. Between two layouts of the window it keeps the widest text it has shown, so that texts taking turns
// (the last draw date and "Filtered") do not shift the panels beside it.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(int designWidth, QWidget* parent = nullptr);

    // The width the window's layout gives; forgets the widest text shown so far.
    void setDesignWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int designWidth_;
    mutable int widest_ = 0;
};

// The status bar's hint panel: it takes the room the other panels leave and shortens a longer hint with "...",
// so that a hint never pushes the other panels aside. text() stays the whole hint.
class ElidingHintPanel : public ElidedLabel {
    Q_OBJECT
public:
    using ElidedLabel::ElidedLabel;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};
