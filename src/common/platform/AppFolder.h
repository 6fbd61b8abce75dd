#pragma once
#include <QString>

// The data root of the program: every data folder and file is built from it. Always ends with "/".
// DRAVIK_HOME wins; else the executable's folder when writable; else the per-user application data folder.
QString AppFolder();

// Names from text files or downloads may use "\" as the folder separator; inside the program it is "/".
QString ToInternalPath(const QString& path);

// Windows ignored the case of file names and stored files rely on that: returns the existing file or folder
// whose name matches `path` ignoring case (each component), or `path` itself when none matches.
QString ResolveDataPath(const QString& path);

// Existence test through the case-insensitive lookup.
bool DataFileExists(const QString& path);
