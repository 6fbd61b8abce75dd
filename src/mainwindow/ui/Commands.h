#pragma once
#include "mainwindow/CommandIds.h"

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <array>

class QActionGroup;
class QMenu;
class QMenuBar;
class QToolButton;
class QWidget;
class ToolBarPanel;

// Every menu item and tool button of the main window carries these dynamic properties:
//   "Tag"       the command number its handler dispatches on (0 when the design gives none);
//   "pending"   true while the command's mode is not built yet: the item stays disabled;
//   "noCommand" true for the items that by design run no command (a hidden or always disabled one).
// A menu item that holds a submenu has no command of its own.
inline constexpr char TagProperty[] = "Tag";
inline constexpr char PendingProperty[] = "pending";
inline constexpr char NoCommandProperty[] = "noCommand";

int Tag(const QObject* object);
void SetTag(QObject* object, int tag);
bool IsPending(const QObject* object);

// Enables a command unless it is pending.
void EnableCommand(QAction* action, bool on);

// The design state of one item or button.
struct CommandOptions {
    int tag = 0;
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool visible = true;
    bool noCommand = false;
    QKeySequence shortcut{};
    QString hint{};
    QActionGroup* radioGroup = nullptr;   // radio items and grouped tool buttons
};

// The window's commands by id: the action of each, and the tool button of those that are buttons.
struct CommandTable {
    std::array<QAction*, CommandCount> actions{};
    std::array<QToolButton*, CommandCount> buttons{};
};

// Creates the window's menus and tool buttons with their names, captions and design states, and keeps every
// command under its id. Commands start pending (disabled); wiring a handler clears the mark.
class CommandBuilder {
public:
    CommandBuilder(QWidget* owner, CommandTable& table);

    QMenu* topMenu(QMenuBar* bar, Cmd id, const QString& caption);
    QMenu* popupMenu(const char* name);
    QMenu* subMenu(QMenu* parent, Cmd id, const QString& caption, const CommandOptions& o = {});
    // Adds a submenu made elsewhere (the Reopen list).
    void addSubMenu(QMenu* parent, QMenu* menu, Cmd id, const QString& caption);
    QAction* item(QMenu* menu, Cmd id, const QString& caption, const CommandOptions& o = {});
    QAction* separator(QMenu* menu, const char* name = nullptr, bool visible = true);
    // A tool button; `glyph` is the short text painted on it.
    QToolButton* button(ToolBarPanel* bar, Cmd id, const QString& glyph, const CommandOptions& o = {});

private:
    QAction* makeAction(Cmd id, const QString& caption, const CommandOptions& o);

    QWidget* owner_;
    CommandTable& table_;
    int separators_ = 0;
};
