#include "data/ui/ReopenMenu.h"

#include "data/SettingsSections.h"

ReopenMenu::ReopenMenu(QWidget* parent)
    : QMenu(QStringLiteral("&Reopen"), parent)
{
    setObjectName(QStringLiteral("Reopen1"));
    menuAction()->setEnabled(false);
    connect(this, &QMenu::triggered, this, &ReopenMenu::ReopenMenuClick);
}

void ReopenMenu::rebuild(bool withTail)
{
    // The item being clicked may be the one that opens a game and so rebuilds the menu: free the old items
    // only once their signal has returned.
    for (QAction* a : actions()) {
        removeAction(a);
        a->deleteLater();
    }
    entries_.clear();
    clearAction_ = nullptr;
    for (int i = 0; i < list_.count(); ++i) {
        QAction* a = addAction(list_.caption(i));
        a->setData(list_.entries()[static_cast<size_t>(i)].game);
        entries_ << a;
    }
    if (withTail) {
        addSeparator();
        clearAction_ = addAction(QStringLiteral("C&lear Menu"));
    }
}

void ReopenMenu::LoadReopenMenu()
{
    RegSettings reg;
    list_.Load(reg);
    rebuild(!list_.isEmpty());
    menuAction()->setEnabled(!list_.isEmpty());
}

void ReopenMenu::AddToReopenMenu(const QString& game)
{
    RegSettings reg;
    list_.Add(reg, game);
    rebuild(true);
    menuAction()->setEnabled(true);
}

void ReopenMenu::RemoveFromReopenMenu(const QString& game)
{
    if (actions().isEmpty())
        return;
    RegSettings reg;
    list_.Remove(reg, game);
    // The separator and "C&lear Menu" stay even when no game is left.
    rebuild(true);
}

void ReopenMenu::clearMenu()
{
    RegSettings reg;
    list_.Clear(reg);
    rebuild(false);
    menuAction()->setEnabled(false);
}

void ReopenMenu::ReopenMenuClick(QAction* item)
{
    if (!item)
        return;
    if (prepare_ && !prepare_())
        return;
    // Recognised by the item itself, not by its caption, so a game called "Clear Menu" still opens.
    if (item == clearAction_) {
        clearMenu();
        return;
    }
    if (!entries_.contains(item))
        return;
    const QString game = item->data().toString();
    if (opener_)
        opener_(game);
}

QAction* ReopenMenu::entryAction(int index) const
{
    return index >= 0 && index < entries_.size() ? entries_[index] : nullptr;
}

QString ReopenMenu::firstGame() const { return list_.isEmpty() ? QString() : list_.entries().front().game; }
