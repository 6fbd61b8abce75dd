/*
 * Each function names one group of stored options as a list of one or two key names, the second
 * lying under the first.
 */
#include "data/SettingsSections.h"

RegSettings::Section SettingsSection() { return {QStringLiteral("Settings")}; }

RegSettings::Section GameSection(const QString& gameName) { return {gameName}; }

RegSettings::Section GamePrinterSection(const QString& gameName, const QString& printerName)
{
    if (printerName.isEmpty())
        return GameSection(gameName);
    return {gameName, printerName};
}

RegSettings::Section FileListSection() { return {QStringLiteral("FileList")}; }

RegSettings::Section URLSettingsSection() { return {QStringLiteral("URLSettings")}; }

RegSettings::Section ImportNumSection() { return {QStringLiteral("Settings"), QStringLiteral("ImportNum")}; }

bool IsReservedGameName(const QString& gameName)
{
    const QString name = gameName.trimmed();
    // Comparing first names is enough: a game's section starts with its bare name, and ImportNum
    // lies under Settings, which is in the list.
    for (const RegSettings::Section& own : {SettingsSection(), FileListSection(), URLSettingsSection()})
        if (name.compare(own.first(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
