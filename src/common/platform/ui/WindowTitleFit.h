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

// From now on every dialog, as it shows, gets at least its layout's size hint and the width its title needs, never
// more than the screen's free area, and opens centred over its window with its whole frame on that area; a title
// changed while it shows widens it again. No minimum size is set. Installed once on the application.
void KeepWindowTitlesWhole(QCoreApplication& app);
