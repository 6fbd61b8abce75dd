/*
 * Converts font styles between a bit set and text through one table, whose order is also the order
 * of names written.
 */
#include "console/FontStyles.h"

#include <QStringList>

namespace {
struct StyleName {
    FontStyle style;
    const char* name;
};
constexpr StyleName kStyles[] = {
    {fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}};
}

FontStyles TextToFontStyles(const QString& text)
{
    const QString upper = text.toUpper();
    // "fsitalic,FSBOLD" gives 2 | 1 = 3, which FontStylesToText writes as "fsBold,fsItalic"; text
    // without a known name gives 0.
    FontStyles styles = 0;
    for (const StyleName& s : kStyles)
        if (upper.contains(QString::fromLatin1(s.name).toUpper()))
            styles |= s.style;
    return styles;
}

QString FontStylesToText(FontStyles styles)
{
    QStringList names;
    for (const StyleName& s : kStyles)
        if (styles & s.style)
            names << QString::fromLatin1(s.name);
    return names.join(',');
}
