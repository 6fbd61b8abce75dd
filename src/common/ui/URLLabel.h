#pragma once
#include <QColor>
#include <QLabel>

// A label that opens an address when clicked: its URL, or its caption when the URL is blank, through the
// program's launcher. Underlined, with a hand cursor, in one colour until it was opened and another after.
class THvURLLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QColor UnvisitedColor READ UnvisitedColor WRITE SetUnvisitedColor)
    Q_PROPERTY(bool Visited READ Visited WRITE SetVisited)
    Q_PROPERTY(QColor VisitedColor READ VisitedColor WRITE SetVisitedColor)

public:
    explicit THvURLLabel(QWidget* parent = nullptr);

    QString URL() const { return url_; }
    void setURL(const QString& url) { url_ = url; }
    QColor UnvisitedColor() const { return unvisitedColor_; }
    void SetUnvisitedColor(const QColor& colour);
    bool Visited() const { return visited_; }
    void SetVisited(bool visited);
    QColor VisitedColor() const { return visitedColor_; }
    void SetVisitedColor(const QColor& colour);
    // The font colour now shown.
    QColor fontColour() const;

    // What a click does: clicked() first, then the trimmed URL, or the caption when it is blank, is opened; a
    // link opened becomes visited. Nothing is opened when both are blank.
    void Click();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshColour();

    QString url_;
    QColor unvisitedColor_;
    QColor visitedColor_ = QColor(0x80, 0x00, 0x80);   // purple
    bool visited_ = false;
};
