#pragma once
#include <QString>
#include <QStringList>

// The game files the File menu's game commands act on, and the texts they tell the user.

// A ".cds" file right in the draws folder (folder names matched ignoring case, as the draw files are). Only such
// files are game files: the commands never touch a file elsewhere, whatever the file dialog returned.
bool IsGameFileInDrawBase(const QString& path, const QString& drawBaseFolder);

// The game file a chosen name stands for: the name itself when it ends in ".cds", the name with ".cds" when it
// has no extension (game names hold no full stop); empty for any other file.
QString GameFileOf(const QString& chosen);

// The file that deleting the chosen game removes: the chosen file when it exists, else, when the chosen name has
// no extension, that name with ".cds" when it exists; empty when neither does.
QString DeletableGameFile(const QString& chosen);

// Both names lead to the same file (through the case-insensitive lookup of data files).
bool SameDataFile(const QString& a, const QString& b);

// The warning that refuses files that are not game files of the draws folder, naming them.
QString NotGameFilesText(const QStringList& files, const QString& drawBaseFolder);

// "Are you sure you want to delete Game "name" ?"
QString DeleteGameQuestion(const QString& name);
// "Game file "name" successfully deleted"
QString GameDeletedText(const QString& name);
// "Game to be deleted not found !"
QString GameToDeleteNotFoundText();
// "New Game Name successfully created"
QString GameCreatedText(const QString& name);
// "Game "Name" successfully updated" (the name capitalised)
QString GameUpdatedText(const QString& name);
// ""name" has been updated, reload ?"
QString GameReloadQuestion(const QString& name);
// ""base name" does not exist!"
QString GameFileMissingText(const QString& file);
// "Game "Old" successfully renamed to "New"" (both names capitalised)
QString GameRenamedText(const QString& oldName, const QString& newName);
