#pragma once
// What a person would see wrong on a window: a visible control over a sibling, a control sticking out of its
// parent, a caption that does not fit its control.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>
#include <string>

namespace LayoutCheck {

inline QString nameOf(const QWidget* w)
{
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return name + QStringLiteral(" \"") + l->text().left(30) + '"';
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return name + QStringLiteral(" \"") + b->text() + '"';
    return name;
}

// Scroll areas lay out their own parts (viewport, bars, corner), and the sheet in a viewport may be larger than
// it: neither is a layout fault. What lies on the sheet is checked like any other control.
inline bool scrollAreaPart(const QWidget* parent)
{
    if (qobject_cast<const QAbstractScrollArea*>(parent))
        return true;
    const QWidget* up = parent->parentWidget();
    const auto* area = up ? qobject_cast<const QAbstractScrollArea*>(up) : nullptr;
    return area && area->viewport() == parent;
}

inline bool skipped(const QWidget* w, const QList<const QWidget*>& ignore)
{
    for (const QWidget* i : ignore)
        if (i == w || i->isAncestorOf(w))
            return true;
    return false;
}

// Visible children of `root` (at any depth) that overlap a visible sibling or leave their parent's rectangle.
inline QStringList overlaps(const QWidget* root, const QList<const QWidget*>& ignore = {})
{
    QStringList found;
    QList<const QWidget*> parents{root};
    for (const QWidget* w : root->findChildren<QWidget*>())
        parents << w;
    for (const QWidget* parent : parents) {
        if (scrollAreaPart(parent))
            continue;
        QList<const QWidget*> shown;
        for (const QObject* o : parent->children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (w && !w->isWindow() && w->isVisibleTo(root) && !skipped(w, ignore) && !w->size().isEmpty())
                shown << w;
        }
        for (int i = 0; i < shown.size(); ++i) {
            if (!parent->rect().contains(shown[i]->geometry()))
                found << nameOf(shown[i]) + QStringLiteral(" leaves ") + nameOf(parent);
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    found << nameOf(shown[i]) + QStringLiteral(" overlaps ") + nameOf(shown[j]);
        }
    }
    return found;
}

inline QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text;
}

// Visible labels, buttons and group boxes under `root` whose caption does not fit.
inline QStringList cutTexts(const QWidget* root)
{
    QStringList found;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root) || w->isWindow())
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().isEmpty() || l->textFormat() == Qt::RichText)
                continue;
            const QRect room = l->contentsRect();
            if (l->wordWrap()) {
                if (l->heightForWidth(l->width()) > l->height())
                    found << nameOf(l) + QStringLiteral(" is cut");
                continue;
            }
            const QSize need = fm.size(0, l->text());
            if (need.width() > room.width() + 1 || fm.height() > room.height() + 1)
                found << nameOf(l) + QStringLiteral(" is cut");
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->text().isEmpty())
                continue;
            if (const auto* t = qobject_cast<const QToolButton*>(b); t && t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;   // the text is only its tool tip
            int need = fm.horizontalAdvance(plain(b->text()));
            if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
                need = b->sizeHint().width() - 2;
            else if (!b->icon().isNull())
                need += b->iconSize().width();
            if (need > b->width())
                found << nameOf(b) + QStringLiteral(" is cut");
        } else if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            if (fm.horizontalAdvance(plain(g->title())) + 12 > g->width())
                found << nameOf(g) + QStringLiteral(" title is cut");
        }
    }
    return found;
}

// A list for a failure message.
inline std::string text(const QStringList& problems) { return problems.join(QStringLiteral("; ")).toStdString(); }

}
