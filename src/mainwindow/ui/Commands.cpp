#include "mainwindow/ui/Commands.h"

#include "mainwindow/ui/GlyphIcon.h"
#include "mainwindow/ui/ToolBarPanel.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

int Tag(const QObject* object) { return object ? object->property(TagProperty).toInt() : 0; }

void SetTag(QObject* object, int tag) { object->setProperty(TagProperty, tag); }

bool IsPending(const QObject* object) { return object && object->property(PendingProperty).toBool(); }

void EnableCommand(QAction* action, bool on)
{
    if (action)
        action->setEnabled(on && !IsPending(action));
}

CommandBuilder::CommandBuilder(QWidget* owner, QHash<QString, QAction*>& registry)
    : owner_(owner)
    , registry_(registry)
{
}

QAction* CommandBuilder::makeAction(const char* name, const QString& caption, const CommandOptions& o)
{
    auto* a = new QAction(caption, owner_);
    a->setObjectName(QString::fromLatin1(name));
    SetTag(a, o.tag);
    a->setCheckable(o.checkable || o.radioGroup);
    a->setChecked(o.checked);
    a->setVisible(o.visible);
    if (!o.shortcut.isEmpty())
        a->setShortcut(o.shortcut);
    if (o.radioGroup)
        o.radioGroup->addAction(a);
    if (o.noCommand) {
        a->setProperty(NoCommandProperty, true);
        a->setEnabled(o.enabled);
    } else {
        a->setProperty(PendingProperty, true);
        a->setEnabled(false);
    }
    // The design's enabled state, taken when the command gets its handler.
    a->setProperty("designEnabled", o.enabled);
    if (!o.hint.isEmpty()) {
        a->setProperty("Hint", o.hint);
        a->setStatusTip(o.hint.section(QLatin1Char('|'), -1));
        a->setToolTip(o.hint.section(QLatin1Char('|'), 0, 0));
    }
    registry_.insert(a->objectName(), a);
    return a;
}

QMenu* CommandBuilder::topMenu(QMenuBar* bar, const char* name, const QString& caption)
{
    auto* m = new QMenu(caption, owner_);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    bar->addMenu(m);
    registry_.insert(m->objectName(), m->menuAction());
    return m;
}

QMenu* CommandBuilder::popupMenu(const char* name)
{
    auto* m = new QMenu(owner_);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

QMenu* CommandBuilder::subMenu(QMenu* parent, const char* name, const QString& caption, const CommandOptions& o)
{
    auto* m = new QMenu(caption, owner_);
    addSubMenu(parent, m, name, caption);
    QAction* a = m->menuAction();
    SetTag(a, o.tag);
    a->setVisible(o.visible);
    a->setEnabled(o.enabled);
    if (!o.hint.isEmpty()) {
        a->setProperty("Hint", o.hint);
        a->setStatusTip(o.hint.section(QLatin1Char('|'), -1));
    }
    return m;
}

void CommandBuilder::addSubMenu(QMenu* parent, QMenu* menu, const char* name, const QString& caption)
{
    menu->setObjectName(QString::fromLatin1(name));
    menu->setTitle(caption);
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    parent->addMenu(menu);
    registry_.insert(menu->objectName(), menu->menuAction());
}

QAction* CommandBuilder::item(QMenu* menu, const char* name, const QString& caption, const CommandOptions& o)
{
    QAction* a = makeAction(name, caption, o);
    menu->addAction(a);
    return a;
}

QAction* CommandBuilder::separator(QMenu* menu, const char* name, bool visible)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("Separator%1").arg(++separators_));
    a->setVisible(visible);
    return a;
}

QToolButton* CommandBuilder::button(ToolBarPanel* bar, const char* name, const QString& glyph,
                                    const CommandOptions& o)
{
    QAction* a = makeAction(name, glyph, o);
    a->setIcon(GlyphIcon(glyph));
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    SetTag(b, o.tag);
    b->setDefaultAction(a);
    b->setFixedSize(ToolBarPanel::ButtonSize, ToolBarPanel::ButtonSize);
    b->setIconSize(QSize(ToolBarPanel::ButtonSize - 5, ToolBarPanel::ButtonSize - 5));
    b->setVisible(o.visible);
    bar->addButton(b);
    return b;
}
