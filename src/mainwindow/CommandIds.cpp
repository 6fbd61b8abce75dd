#include "mainwindow/CommandIds.h"

#include <QHash>
#include <array>

namespace {
const std::array<const char*, CommandCount> names = {
#define DRAVIK_COMMAND_NAME(name) #name,
    DRAVIK_MAIN_COMMANDS(DRAVIK_COMMAND_NAME)
#undef DRAVIK_COMMAND_NAME
};
}

QString CommandName(Cmd id)
{
    const int i = static_cast<int>(id);
    return i >= 0 && i < CommandCount ? QString::fromLatin1(names[static_cast<size_t>(i)]) : QString();
}

std::optional<Cmd> CommandByName(const QString& name)
{
    static const QHash<QString, Cmd> byName = [] {
        QHash<QString, Cmd> h;
        for (int i = 0; i < CommandCount; ++i)
            h.insert(QString::fromLatin1(names[static_cast<size_t>(i)]), static_cast<Cmd>(i));
        return h;
    }();
    const auto it = byName.constFind(name);
    return it == byName.cend() ? std::nullopt : std::optional<Cmd>(it.value());
}
