#pragma once
#include <QList>
#include <QMargins>
#include <QRect>

// A window place restored from the settings, moved (and if need be shrunk) so that the whole window, its
// `frame` included, lies on the screen it overlaps most, or on the first screen when it overlaps none.
// `window` is the frame's top-left corner with the size inside the frame (as a window's pos() and size());
// `screens` are the screens' available areas, the primary one first.
QRect KeepOnScreen(const QRect& window, const QList<QRect>& screens, const QMargins& frame = {});

// The place of a window of the given size centred on a screen.
QRect CentredOn(const QRect& screen, int width, int height);
