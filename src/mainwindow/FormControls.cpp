/*
 * Looks up a form control's name by id in an array generated from the control list.
 */
#include "mainwindow/FormControls.h"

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
    // An id out of range gives an empty string.
    return i >= 0 && i < FormControlCount ? QString::fromLatin1(names[static_cast<size_t>(i)]) : QString();
}
