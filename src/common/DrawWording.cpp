/*
 * Derives a word ending from a locale, keeps it in a global and puts it into count texts.
 */
#include "common/DrawWording.h"

QString DrawWordSuffix = QStringLiteral("ing");

QString DrawWordSuffixFor(const QLocale& locale)
{
    // Both parts must match: English of another territory still gets "ing".
    const bool britishEnglish =
        locale.language() == QLocale::English && locale.territory() == QLocale::UnitedKingdom;
    return britishEnglish ? QString() : QStringLiteral("ing");
}

void SetDrawWordSuffix() { DrawWordSuffix = DrawWordSuffixFor(QLocale::system()); }

QString DrawCountText(int count)
{
    return QString::number(count) + QStringLiteral(" draw") + DrawWordSuffix + QStringLiteral("s");
}
