#pragma once
#include "mainwindow/ui/MainWindow.h"

#include <QAction>
#include <QToolButton>

// Short ways to the main window's commands, for the Performance sheet.
namespace sheet_commands {

inline QAction* command(const TForm1& form, Cmd id) { return form.command(id); }

inline void enable(TForm1& form, Cmd id, bool on) { form.enableCommand(id, on); }

inline bool enabled(const TForm1& form, Cmd id) { return form.command(id)->isEnabled(); }

inline void check(const TForm1& form, Cmd id, bool on) { form.command(id)->setChecked(on); }

inline bool checked(const TForm1& form, Cmd id) { return form.command(id)->isChecked(); }

// A tool button and its command shown or hidden.
inline void show(TForm1& form, Cmd id, bool on) { form.setCommandVisible(id, on); }

inline bool shown(const TForm1& form, Cmd id)
{
    QToolButton* b = form.toolButton(id);
    return b && !b->isHidden();
}

inline void hint(const TForm1& form, Cmd id, const QString& text)
{
    QAction* a = form.command(id);
    a->setProperty("Hint", text);
    a->setToolTip(text);
    a->setStatusTip(text);
}
}
