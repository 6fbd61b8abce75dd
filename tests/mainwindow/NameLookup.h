#pragma once
#include "mainwindow/CommandIds.h"
#include "mainwindow/FormControls.h"

#include <QString>
#include <optional>

// The tests hold the design names to the ids: the id of a name, none for a name that is none. The program itself
// never finds a command or a control by its name.
template <class Id>
std::optional<Id> IdByName(const QString& name, int count, QString (*nameOf)(Id))
{
    for (int i = 0; i < count; ++i)
        if (nameOf(static_cast<Id>(i)) == name)
            return static_cast<Id>(i);
    return std::nullopt;
}

inline std::optional<Cmd> CommandByName(const QString& name) { return IdByName(name, CommandCount, &CommandName); }

inline std::optional<FormControl> FormControlByName(const QString& name)
{
    return IdByName(name, FormControlCount, &FormControlName);
}
