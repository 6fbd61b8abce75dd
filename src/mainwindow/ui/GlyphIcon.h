#pragma once
#include <QIcon>
#include <QString>

// A tool-button picture made of a short text (the program ships no bitmaps).
QIcon GlyphIcon(const QString& glyph);
