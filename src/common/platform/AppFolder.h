#pragma once
#include <QString>

// The data root of the program: every data folder and file is built from it. Always ends with "/".
// DRAVIK_HOME wins; else the executable's folder when it already holds the games table (an installation that
// keeps its data beside the program); else the per-user application data folder, created when missing, so that
// the data of a new installation never lives in a folder that goes with the program's files.
QString AppFolder();
// The same choice for a program kept in `programFolder`.
QString DataRootFor(const QString& programFolder);

// Where the program's companion programs (the migration tool) are: the executable's folder, or the data root
// when DRAVIK_HOME names one (a copy run from a prepared folder). Ends with "/".
QString ProgramFolder();

// The games table's file: its presence marks a data root.
inline constexpr char GamesTableFileName[] = "GameParams.cds";

// Names from text files or downloads may use "\" as the folder separator; inside the program it is "/".
QString ToInternalPath(const QString& path);

// Windows ignored the case of file names and stored files rely on that: returns the existing file or folder
// whose name matches `path` ignoring case (each component), or `path` itself when none matches.
QString ResolveDataPath(const QString& path);

// Existence test through the case-insensitive lookup.
bool DataFileExists(const QString& path);
