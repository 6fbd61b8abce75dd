#pragma once
#include <QRect>
#include <QString>

class QCoreApplication;
class QWidget;

// The width a window needs for its title bar to show `title` whole: the text in the title bar's (bold) font
// and room for the window's icon and its three buttons.
int TitleBarWidth(const QString& title);

// Gives `window` the place `place` (its inside), moved and shrunk where it must be so that its frame lies in the
// free area of the screen `near` is on.
void PlaceInsideFreeArea(QWidget& window, QRect place, const QWidget& near);

// From now on every dialog or tool window that is shown, or whose title changes while it shows, is widened so
// that its title shows whole (never wider than its screen). Installed once on the application.
void KeepWindowTitlesWhole(QCoreApplication& app);
