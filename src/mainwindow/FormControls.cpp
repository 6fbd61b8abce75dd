#include "mainwindow/FormControls.h"

#include <QHash>
#include <array>

namespace {
const std::array<const char*, FormControlCount> names = {
#define DRAVIK_FORM_CONTROL_NAME(name) #name,
    DRAVIK_FORM_CONTROLS(DRAVIK_FORM_CONTROL_NAME)
#undef DRAVIK_FORM_CONTROL_NAME
};
}

QString FormControlName(FormControl id)
{
    const int i = static_cast<int>(id);
    return i >= 0 && i < FormControlCount ? QString::fromLatin1(names[static_cast<size_t>(i)]) : QString();
}

std::optional<FormControl> FormControlByName(const QString& name)
{
    static const QHash<QString, FormControl> byName = [] {
        QHash<QString, FormControl> h;
        for (int i = 0; i < FormControlCount; ++i)
            h.insert(QString::fromLatin1(names[static_cast<size_t>(i)]), static_cast<FormControl>(i));
        return h;
    }();
    const auto it = byName.constFind(name);
    return it == byName.cend() ? std::nullopt : std::optional<FormControl>(it.value());
}
