#include "mainwindow/CommandIds.h"

#include <QHash>

QString CommandName(Cmd id)
{
    return QString::fromLatin1(CommandNameOf(id));
}

std::optional<Cmd> CommandByName(const QString& name)
{
    static const QHash<QString, Cmd> byName = [] {
        QHash<QString, Cmd> h;
        for (int i = 0; i < CommandCount; ++i)
            h.insert(CommandName(static_cast<Cmd>(i)), static_cast<Cmd>(i));
        return h;
    }();
    const auto it = byName.constFind(name);
    return it == byName.cend() ? std::nullopt : std::optional<Cmd>(it.value());
}
