/*
 * Builds the name filters of file dialogs for one game's files; GameFileFilter puts a label around
 * the mask from GameFileMask.
 */
#include "common/platform/FileDialogFilter.h"

QString GameFileMask(const QString& gameName, const QString& suffix)
{
    static const QString kept = QStringLiteral("_-.,+#@!$%&=~");
    QString mask;
    mask.reserve(gameName.size() + suffix.size() + 2);
    for (QChar c : gameName) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || kept.contains(c);
        mask += plain ? c : QLatin1Char('?');
    }
    return mask + QStringLiteral("*.") + suffix;
}

QString GameFileFilter(const QString& label, const QString& gameName, const QString& suffix)
{
    return label + QStringLiteral(" (") + GameFileMask(gameName, suffix) + QLatin1Char(')');
}
