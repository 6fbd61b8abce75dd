#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The two installations that the migration tool works between, how it is told about them (its command line)
// and how it finds them (installation entries, usual folders) and their files.

// The editions: the names of their installation entries' products and of their settings files.
inline constexpr auto OldEditionName = "Dravik Elmora PRO";
inline constexpr auto NewEditionName = "Dravik Ternis";
// The installation entries of the two editions' installers (desktop entries "<id>.desktop").
inline constexpr auto OldInstallerId = "dravik-elmora-pro";
inline constexpr auto NewInstallerId = "dravik-ternis";
// What the older edition's folder must hold to be migrated from.
inline constexpr auto OldProgramFile = "Dravik_Elmora.exe";
inline constexpr auto SelectOldFolderText = "[Please select the path to your old Dravik here]";

// Extension lists: upper case, each with its dot, enclosed in and separated by commas.
inline constexpr auto OldExtensions = ",.DB,.DVK,.TXT,.MVN,.CSV,";
inline constexpr auto NewExtensions = ",.CDS,.DVK,.TXT,.MVN,.CSV,";

struct MigrationParams {
    QString OldTitle;
    QString NewTitle;
    QString OldFolderDefault = QStringLiteral("C:\\Program Files\\Dravik Elmora PRO\\");
    QString NewFolderDefault = QStringLiteral("C:\\Program Files\\Dravik Ternis\\");
    QStringList traceLines;   // "Param n: ..." for every parameter, in order
};

// Reads the switches /TL /TR /DL /DR ("/XX:value", the code in any case, the value as typed); other parameters
// are ignored. Titles not given come from the installation entries, else the edition names.
MigrationParams ReadCommandLine(const QStringList& arguments);

// The display name and the folder of an installation entry: the desktop entry "<id>.desktop" in the applications
// folders (its Name and its Path); empty when there is none.
QString UninstallDisplayName(const QString& installerId);
QString UninstallFolder(const QString& installerId);

// A folder as the older edition named it: a drive-letter path ("C:\Program Files\...") is looked up in Wine's
// drive folders ($WINEPREFIX, else ~/.wine: dosdevices, else
// drive_<letter>); other paths as given, with "/" as separator. Found ignoring case.
QString LocalFolder(const QString& windowsPath);

struct MigrationFolders {
    QString oldFolder;   // SelectOldFolderText when none was found
    QString newFolder;
};
// The folders the window starts with: the installation entries, then the defaults of the command line when
// they exist, then the usual folders of the older edition, and this installation's data folder for the new one.
MigrationFolders DiscoverFolders(const MigrationParams& params);

// Every regular file under `folder` (searched to any depth, linked folders not followed) whose extension, upper
// case, is in `extensions`; sorted. `tick` runs per entry visited (the window processes its messages there).
QStringList ListFilesByExt(const QString& folder, const QString& extensions,
                           const std::function<void()>& tick = {});

// The file name without folder and extension.
QString FileBaseNameOnly(const QString& path);

// A folder with "/" as separator and a trailing "/".
QString WithTrailingSlash(const QString& folder);

// Why Start cannot run on these folders; empty when it can: the old folder exists and holds the older
// program, the new folder exists, and neither lies inside the other.
QString StartRefusal(const QString& oldFolder, const QString& newFolder);
