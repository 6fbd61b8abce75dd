#pragma once
#include <QLabel>

// A one-line label that never widens its window: a text longer than the room it is given ends in "...", and
// the whole text becomes its tool tip. (Named apart from data/ui's ElidedLabel, which the same program links.)
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(const QString& text = QString(), QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    // Whether the text shown is cut (for the screenshot checks).
    bool elided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateTip();
};
