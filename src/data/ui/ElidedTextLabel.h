#pragma once
#include <QLabel>

// A one-line label that shortens a long text with "..." instead of widening its window; the whole text is its
// tool tip then.
class ElidedTextLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedTextLabel(QWidget* parent = nullptr);
    void setFullText(const QString& text);
    QString fullText() const { return full_; }
    // The text as painted at the current width.
    QString shownText() const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QString full_;
};
