/*
 * Creates the main window's menus and tool buttons and files each one's action under its command
 * id in the shared CommandTable. Items and buttons both come from makeAction, which sets the
 * design state and marks a command pending unless it is a noCommand one. Submenus and top menus
 * use the menu's own action and are not marked. The state lives in dynamic properties, which the
 * small helpers at the top read and write.
 */
#include "mainwindow/ui/Commands.h"

#include "mainwindow/ui/CommandLook.h"
#include "mainwindow/ui/ToolBarPanel.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

// A null object, or one that never had the property, gives 0.
int Tag(const QObject* object) { return object ? object->property(TagProperty).toInt() : 0; }

void SetTag(QObject* object, int tag) { object->setProperty(TagProperty, tag); }

bool IsPending(const QObject* object) { return object && object->property(PendingProperty).toBool(); }

void EnableCommand(QAction* action, bool on)
{
    // A request to enable a pending command is dropped and not remembered, so it has to be made
    // again once the mark is gone.
    if (action)
        action->setEnabled(on && !IsPending(action));
}

CommandBuilder::CommandBuilder(QWidget* owner, CommandTable& table)
    : owner_(owner)
    , table_(table)
{
}

QAction* CommandBuilder::makeAction(Cmd id, const QString& caption, const CommandOptions& o)
{
    auto* a = new QAction(caption, owner_);
    a->setObjectName(CommandName(id));
    SetTag(a, o.tag);
    // An action in a radio group has to be checkable for the group to keep one of them chosen.
    a->setCheckable(o.checkable || o.radioGroup);
    a->setChecked(o.checked);
    a->setVisible(o.visible);
    if (!o.shortcut.isEmpty())
        a->setShortcut(o.shortcut);
    // Joined after the checked state is set, so the group takes over an action that starts checked
    // as its current one.
    if (o.radioGroup)
        o.radioGroup->addAction(a);
    if (o.noCommand) {
        a->setProperty(NoCommandProperty, true);
        a->setEnabled(o.enabled);
    } else {
        // Disabled whatever the options ask for, because no handler exists yet.
        a->setProperty(PendingProperty, true);
        a->setEnabled(false);
    }
    // The design's enabled state, taken when the command gets its handler.
    a->setProperty("designEnabled", o.enabled);
    a->setIcon(StandardCommandIcon(id));
    if (!o.hint.isEmpty()) {
        a->setProperty("Hint", o.hint);
        // A hint holds a short and a long part: "Open|Open a game" gives the tool tip "Open" and
        // the status tip "Open a game". Without a bar both show the whole text.
        a->setStatusTip(o.hint.section(QLatin1Char('|'), -1));
        a->setToolTip(o.hint.section(QLatin1Char('|'), 0, 0));
    }
    // One slot per id, so building the same id twice leaves the table with the later action.
    table_.actions[static_cast<size_t>(id)] = a;
    return a;
}

QMenu* CommandBuilder::topMenu(QMenuBar* bar, Cmd id, const QString& caption)
{
    auto* m = new QMenu(caption, owner_);
    m->setObjectName(CommandName(id));
    m->menuAction()->setObjectName(CommandName(id));
    SetTag(m->menuAction(), 0);
    bar->addMenu(m);
    table_.actions[static_cast<size_t>(id)] = m->menuAction();
    return m;
}

QMenu* CommandBuilder::popupMenu(const char* name)
{
    auto* m = new QMenu(owner_);
    m->setObjectName(QString::fromLatin1(name));
    return m;
}

QMenu* CommandBuilder::subMenu(QMenu* parent, Cmd id, const QString& caption, const CommandOptions& o)
{
    auto* m = new QMenu(caption, owner_);
    // addSubMenu sets the tag to 0, so the tag from the options has to be written after it.
    addSubMenu(parent, m, id, caption);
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

void CommandBuilder::addSubMenu(QMenu* parent, QMenu* menu, Cmd id, const QString& caption)
{
    menu->setObjectName(CommandName(id));
    menu->setTitle(caption);
    menu->menuAction()->setObjectName(CommandName(id));
    SetTag(menu->menuAction(), 0);
    parent->addMenu(menu);
    table_.actions[static_cast<size_t>(id)] = menu->menuAction();
}

QAction* CommandBuilder::item(QMenu* menu, Cmd id, const QString& caption, const CommandOptions& o)
{
    QAction* a = makeAction(id, caption, o);
    menu->addAction(a);
    return a;
}

QAction* CommandBuilder::separator(QMenu* menu, const char* name, bool visible)
{
    QAction* a = menu->addSeparator();
    // Unnamed separators are numbered from 1 across all menus of this builder, which keeps their
    // object names distinct.
    a->setObjectName(name ? QString::fromLatin1(name) : QStringLiteral("Separator%1").arg(++separators_));
    a->setVisible(visible);
    return a;
}

QToolButton* CommandBuilder::button(ToolBarPanel* bar, Cmd id, const QString& glyph, const CommandOptions& o)
{
    // The glyph serves as the action's caption, so it is there as text when the command has no
    // picture.
    QAction* a = makeAction(id, glyph, o);
    auto* b = new QToolButton(bar);
    b->setObjectName(CommandName(id));
    table_.buttons[static_cast<size_t>(id)] = b;
    SetTag(b, o.tag);
    // The button takes text, icon and state from its action, so this precedes the styling, which
    // may change them.
    b->setDefaultAction(a);
    StyleToolButton(b, a, glyph);
    b->setVisible(o.visible);
    bar->addButton(b);
    return b;
}
