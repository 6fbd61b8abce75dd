#pragma once
// What a person would see wrong in a window: controls on top of each other, cut texts, tiny fonts.
#include "wheels/ui/ElidedLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace layout_checks {

// Our own controls: named, and not the inner parts of Qt's widgets.
inline bool ours(const QWidget* w)
{
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) && !w->isWindow();
}

inline QList<QWidget*> visibleOwnWidgets(QWidget* root)
{
    QList<QWidget*> out;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (ours(w) && w->isVisibleTo(root))
            out << w;
    return out;
}

// Visible siblings whose rectangles meet, and controls that stand partly outside their parent.
inline QStringList overlaps(QWidget* root)
{
    QStringList found;
    const QList<QWidget*> widgets = visibleOwnWidgets(root);
    for (QWidget* a : widgets) {
        if (a->parentWidget() && !a->parentWidget()->rect().contains(a->geometry()))
            found << a->objectName() + QStringLiteral(" outside ") + a->parentWidget()->objectName();
        for (QWidget* b : widgets)
            if (a < b && a->parentWidget() == b->parentWidget() && a->geometry().intersects(b->geometry()))
                found << a->objectName() + QStringLiteral(" / ") + b->objectName();
    }
    return found;
}

// Texts that do not fit the control that shows them; elided labels may end in "..." when `allowElided`.
inline QStringList cutTexts(QWidget* root, bool allowElided)
{
    QStringList found;
    for (QWidget* w : visibleOwnWidgets(root)) {
        if (auto* e = qobject_cast<ElidedLabel*>(w)) {
            if (!allowElided && e->elided())
                found << w->objectName() + QStringLiteral(": ") + e->text();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->wordWrap() && l->pixmap().isNull() &&
                l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
                found << w->objectName() + QStringLiteral(": ") + l->text();
        } else if (auto* t = qobject_cast<QToolButton*>(w)) {
            if (t->toolButtonStyle() != Qt::ToolButtonIconOnly && t->sizeHint().width() > t->width())
                found << w->objectName();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->sizeHint().width() > b->width() || b->sizeHint().height() > b->height())
                found << w->objectName() + QStringLiteral(": ") + b->text();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->fontMetrics().horizontalAdvance(g->title()) + 16 > g->width())
                found << w->objectName() + QStringLiteral(": ") + g->title();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->height() < e->fontMetrics().height() + 2)
                found << w->objectName() + QStringLiteral(" too low");
        }
    }
    return found;
}

// Controls whose text is set below the desktop's small font size (or below the application's own font where a
// platform reports a small size above it, as the offscreen one does).
inline QStringList tinyFonts(QWidget* root)
{
    const qreal smallest = std::min(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont).pointSizeF(),
                                    QApplication::font().pointSizeF());
    QStringList found;
    for (QWidget* w : visibleOwnWidgets(root))
        if (w->font().pointSizeF() > 0 && w->font().pointSizeF() < smallest)
            found << w->objectName();
    return found;
}

}
