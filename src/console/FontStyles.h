#pragma once
#include <QString>

// The font style set of the console's text box as the settings store it ("fsBold,fsItalic").
enum FontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using FontStyles = int;

FontStyles TextToFontStyles(const QString& text);   // names found anywhere, without case
QString FontStylesToText(FontStyles styles);          // comma list, no trailing comma
