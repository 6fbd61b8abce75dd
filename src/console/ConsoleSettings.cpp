/*
 * Chooses the console's settings file: an override path while one is set, otherwise the per-user
 * INI path, worked out once on first need.
 */
#include "console/ConsoleSettings.h"

#include <QSettings>

namespace {
QString& overridePath()
{
    static QString path;
    return path;
}
}

QString ConsoleSettingsFile()
{
    if (!overridePath().isEmpty())
        return overridePath();
    static const QString userFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Pennor"), QStringLiteral("OculoSight"))
            .fileName();
    return userFile;
}

void SetConsoleSettingsFile(const QString& iniFile) { overridePath() = iniFile; }
