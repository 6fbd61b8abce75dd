#pragma once
#include "common/platform/RegSettings.h"

#include <QString>
#include <QStringList>

// The offer to copy the files and settings of an older edition with the migration tool.

// The tool beside the program.
inline constexpr auto MigrationToolName = "Migrate_DVK_ELFI_To_Ternis";
// The older edition whose installation the offer looks for, and the name of its installation entry.
inline constexpr auto OlderEditionName = "Dravik Elmora PRO";
inline constexpr auto OlderEditionInstallerId = "dravik-elmora-pro";

// The tool's path in the program folder; empty when it is not there.
QString MigrationToolPath();

// Reads `DVKInstallDir` and records the program folder in it; true when nothing was recorded before.
bool IsFirstRun(RegSettings& reg);

// The settings file of another edition of the same maker (the other edition's "key").
QString EditionSettingsFile(const QString& editionName);
// True when that edition's section `Settings` holds the value `AnyNumPie`.
bool OldEditionInstalled(const QString& editionName);

// The display name under which an edition was installed: the Name of its desktop entry "<id>.desktop" in the
// applications folders; empty when there is none.
QString GetDisplayName(const QString& installerId);

// The tool's arguments: "/TL:" with the older edition's display name and "/TR:" with "Dravik Ternis". They go
// to the program as an argument list, so no quotes are needed around names with blanks.
QStringList MigrationArguments(const QString& oldDisplayName);

// The whole offer. At start (`fromMenu` false) it asks first and only on the first run of this edition; from
// the Help menu it starts the tool without asking. Nothing is started without the tool or the older edition: at
// start silently, from the menu with a message that says which is missing. True when the tool was started.
bool OfferMigration(bool fromMenu);
