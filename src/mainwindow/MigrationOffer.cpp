/*
 * Decides whether to offer the migration of an older edition's files and starts the tool for it.
 * OfferMigration runs the checks in a fixed order: tool present, first run, older edition found,
 * user's consent. The first run is detected through a recorded folder that the check itself
 * writes, so asking changes the answer for the next time. The older edition is recognised by its
 * settings file, which lies beside this edition's own.
 */
#include "mainwindow/MigrationOffer.h"

#include "common/platform/AppFolder.h"
#include "common/platform/IniFormat.h"
#include "common/platform/Launcher.h"
#include "common/platform/UserPrompt.h"
#include "data/SettingsProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

QString MigrationToolPath()
{
    // The path is resolved before the test, and isFile also turns down a folder of that name.
    const QString path = ResolveDataPath(ProgramFolder() + QString::fromLatin1(MigrationToolName));
    const QFileInfo info(path);
    return info.isFile() ? path : QString();
}

bool IsFirstRun(RegSettings& reg)
{
    // Read before the write below, which would otherwise hide whether anything had been recorded.
    const QString recorded = ReadDVKInstallDir(reg);
    WriteDVKInstallDir(reg, AppFolder());
    return recorded.isEmpty();
}

QString EditionSettingsFile(const QString& editionName)
{
    // Editions of one maker keep their files side by side, as their registry keys stood side by side.
    const QString ours = RegSettings().fileName();
    return QFileInfo(ours).absolutePath() + QLatin1Char('/') + editionName + QStringLiteral(".ini");
}

bool OldEditionInstalled(const QString& editionName)
{
    const QString file = EditionSettingsFile(editionName);
    // Tested first so that settings are opened only on a file that exists.
    if (!QFileInfo::exists(file))
        return false;
    const RegSettings older(file);
    // "-1" serves as the mark for a missing value, so a stored "-1" counts as not installed too.
    return older.ReadString(RegSettings::sec(QStringLiteral("Settings")), QStringLiteral("AnyNumPie"),
                            QStringLiteral("-1")) != QLatin1String("-1");
}

QString GetDisplayName(const QString& installerId)
{
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation,
                                                 installerId + QStringLiteral(".desktop"));
    if (entry.isEmpty())
        return {};
    // The group and the key are joined by a slash: Name in the section [Desktop Entry].
    QSettings desktop(entry, inifile::Format());
    return desktop.value(QStringLiteral("Desktop Entry/Name")).toString();
}

QStringList MigrationArguments(const QString& oldDisplayName)
{
    return {QStringLiteral("/TL:") + oldDisplayName, QStringLiteral("/TR:Dravik Ternis")};
}

bool OfferMigration(bool fromMenu)
{
    // At start the offer stays silent when there is nothing to offer; asked for from the menu, it says why.
    auto tell = [fromMenu](const QString& text) {
        if (fromMenu)
            Prompt().message(MsgKind::Information, QStringLiteral("Migrate Files from a Previous Dravik"), text);
        return false;
    };
    // Checked before IsFirstRun, so a start without the tool does not use up the first run.
    const QString tool = MigrationToolPath();
    if (tool.isEmpty())
        return tell(QStringLiteral("The migration tool \"%1\" is not in the program folder \"%2\": reinstall the "
                                   "program to get it.")
                        .arg(QString::fromLatin1(MigrationToolName), QDir::toNativeSeparators(ProgramFolder())));
    RegSettings reg;
    // IsFirstRun stands on the left so that it also runs, and records the folder, when called from
    // the menu.
    if (!IsFirstRun(reg) && !fromMenu)
        return false;
    if (!OldEditionInstalled(QString::fromLatin1(OlderEditionName)))
        return tell(QStringLiteral("No previous Dravik (%1) is installed for this user: there are no files or "
                                   "settings to migrate.")
                        .arg(QString::fromLatin1(OlderEditionName)));
    const QString displayName = GetDisplayName(QString::fromLatin1(OlderEditionInstallerId));
    if (!fromMenu) {
        const QString question =
            QStringLiteral("It appears that you have a previous installed version of Dravik.\r\n"
                           "Would you like to copy the files and settings over to Dravik Ternis ? \r\n"
                           "Note: This will not impact the previous version of Dravik");
        // A refusal comes after the folder was recorded, so later starts do not ask again.
        if (Prompt().ask(MsgKind::Confirmation, QString(), question, mbYesNo, mbYes) != mbYes)
            return false;
    }
    if (TheLauncher().startProgram(tool, MigrationArguments(displayName)))
        return true;
    Prompt().message(MsgKind::Error, QStringLiteral("Error"),
                     QStringLiteral("The migration tool \"%1\" could not be started.").arg(QDir::toNativeSeparators(tool)));
    return false;
}
