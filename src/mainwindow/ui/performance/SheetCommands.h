#pragma once
#include "mainwindow/ui/MainWindow.h"

#include <QAction>
#include <QToolButton>

// Short ways to the main window's commands by name, for the Performance sheet.
namespace sheet_commands {

inline QAction* command(const TForm1& form, const char* name) { return form.action(QString::fromLatin1(name)); }

inline void enable(TForm1& form, const char* name, bool on) { form.enableCommand(QString::fromLatin1(name), on); }

inline bool enabled(const TForm1& form, const char* name)
{
    QAction* a = command(form, name);
    return a && a->isEnabled();
}

inline void check(const TForm1& form, const char* name, bool on)
{
    if (QAction* a = command(form, name))
        a->setChecked(on);
}

inline bool checked(const TForm1& form, const char* name)
{
    QAction* a = command(form, name);
    return a && a->isChecked();
}

// A tool button and its command shown or hidden.
inline void show(const TForm1& form, const char* name, bool on)
{
    if (QAction* a = command(form, name))
        a->setVisible(on);
    if (QToolButton* b = form.toolButton(QString::fromLatin1(name)))
        b->setVisible(on);
}

inline bool shown(const TForm1& form, const char* name)
{
    QToolButton* b = form.toolButton(QString::fromLatin1(name));
    return b && !b->isHidden();
}

inline void hint(const TForm1& form, const char* name, const QString& text)
{
    if (QAction* a = command(form, name)) {
        a->setProperty("Hint", text);
        a->setToolTip(text);
        a->setStatusTip(text);
    }
}
}
