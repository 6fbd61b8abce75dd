#pragma once
#include "data/ReopenList.h"

#include <QMenu>
#include <functional>

// The File menu's "&Reopen" submenu: one item per recently opened game, then a separator and "C&lear Menu".
// The main window hosts it and supplies what a click on a game does.
class ReopenMenu : public QMenu {
    Q_OBJECT
public:
    explicit ReopenMenu(QWidget* parent = nullptr);

    // Runs before any item's command: stops or refuses running jobs; false when one is still active, and the
    // click then does nothing more. Without it every click goes on.
    void setPrepareHook(std::function<bool()> prepare) { prepare_ = std::move(prepare); }
    // Opens a game by name (the main window's open command).
    void setOpener(std::function<void(const QString&)> opener) { opener_ = std::move(opener); }

    void LoadReopenMenu();
    void AddToReopenMenu(const QString& game);
    void RemoveFromReopenMenu(const QString& game);
    // The click handling of every item.
    void ReopenMenuClick(QAction* item);

    const ReopenList& list() const { return list_; }
    QAction* entryAction(int index) const;   // nullptr outside the entries
    QAction* clearAction() const { return clearAction_; }
    // Every item of the submenu, the separator and "C&lear Menu" included.
    int itemCount() const { return actions().size(); }
    // The game of the first entry; empty without entries.
    QString firstGame() const;

private:
    void rebuild(bool withTail);
    void clearMenu();

    ReopenList list_;
    QList<QAction*> entries_;
    QAction* clearAction_ = nullptr;
    std::function<bool()> prepare_;
    std::function<void(const QString&)> opener_;
};
