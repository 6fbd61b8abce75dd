#pragma once
#include "common/TypedCommands.h"

#include <QAction>
#include <QToolButton>
#include <array>

// A window's commands by their typed id (common/TypedCommands.h): the action of each and, for those shown on a
// tool bar, the button that shows it. Adding a command names its action after the id.
template <class Enum>
class CommandSet {
public:
    QAction* add(Enum id, QAction* action)
    {
        action->setObjectName(QString::fromLatin1(CommandNameOf(id)));
        actions_[index(id)] = action;
        return action;
    }
    void setButton(Enum id, QToolButton* button) { buttons_[index(id)] = button; }

    QAction* operator[](Enum id) const { return actions_[index(id)]; }
    // The tool button of a command; nullptr for a command shown only in a menu.
    QToolButton* button(Enum id) const { return buttons_[index(id)]; }

private:
    static std::size_t index(Enum id) { return static_cast<std::size_t>(id); }

    std::array<QAction*, CommandCountOf<Enum>> actions_{};
    std::array<QToolButton*, CommandCountOf<Enum>> buttons_{};
};
