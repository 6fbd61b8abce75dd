/*
 * A label that behaves as a link for mouse and keyboard alike: both ways in end in Click(), which
 * opens the target and marks the link visited. The colour follows from the visited flag and the
 * two stored colours, so each setter that changes one of them calls refreshColour().
 */
#include "common/ui/URLLabel.h"

#include "common/CommonRoutines.h"

#include <QKeyEvent>
#include <QMouseEvent>

THvURLLabel::THvURLLabel(QWidget* parent) : QLabel(QStringLiteral("TURLabel"), parent)
{
    setCursor(Qt::PointingHandCursor);
    // Reachable by the keyboard too: Space or Enter opens it.
    setFocusPolicy(Qt::StrongFocus);
    unvisitedColor_ = palette().color(QPalette::Highlight);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    refreshColour();
}

QColor THvURLLabel::fontColour() const { return palette().color(QPalette::WindowText); }

void THvURLLabel::refreshColour()
{
    // Only WindowText is replaced, the role a label's text is painted in; the rest of the palette
    // stays as it was.
    QPalette p = palette();
    p.setColor(QPalette::WindowText, visited_ ? visitedColor_ : unvisitedColor_);
    setPalette(p);
}

void THvURLLabel::SetUnvisitedColor(const QColor& colour)
{
    if (colour == unvisitedColor_)
        return;
    unvisitedColor_ = colour;
    refreshColour();
    update();
}

void THvURLLabel::SetVisited(bool visited)
{
    if (visited == visited_)
        return;
    visited_ = visited;
    refreshColour();
    update();
}

void THvURLLabel::SetVisitedColor(const QColor& colour)
{
    if (colour == visitedColor_)
        return;
    visitedColor_ = colour;
    refreshColour();
    update();
}

void THvURLLabel::Click()
{
    // The signal goes out before the target is read, so a directly connected handler can still set
    // the URL or the caption that is opened.
    emit clicked();
    QString target = url_.trimmed();
    if (target.isEmpty())
        target = text().trimmed();
    if (target.isEmpty())
        return;
    ShellOpenDocument(target);
    SetVisited(true);
}

void THvURLLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // A press dragged off the label and released outside opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void THvURLLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Click();
        // The key is not passed on, so Enter does not also press the default button of a dialog
        // around the label.
        return;
    }
    QLabel::keyPressEvent(event);
}
