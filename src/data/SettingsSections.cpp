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
