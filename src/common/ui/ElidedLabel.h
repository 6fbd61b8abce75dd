#pragma once
#include <QLabel>

// A one-line label that never widens its window: a text longer than the room it is given ends in "...", and the
// whole text is then its tool tip. text() is always the whole text; shownText() is what is painted.
class ElidedLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool elided READ elided)

public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);
    explicit ElidedLabel(QWidget* parent) : ElidedLabel(QString(), parent) {}

    // Hides QLabel's so that the tool tip follows at once; a text set through a QLabel pointer is caught at the
    // next paint.
    void setText(const QString& text);

    // The text as painted at the current width.
    QString shownText() const;
    // Whether the text shown is cut.
    bool elided() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textRect() const;
    int lineHeight() const;
    void updateTip();
};
