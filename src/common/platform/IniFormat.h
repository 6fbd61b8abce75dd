#pragma once
#include <QSettings>

class QIODevice;

// The settings file's INI format, read and written by the program itself instead of Qt's own INI reader: that
// one turns "@Variant(...)" values into objects of any type and size the file names, so a two-line file can
// make it allocate gigabytes. The program keeps only text here. Files stay what Qt's INI format writes and
// reads: the same sections, "%XX" escapes in names, quoting and "\" escapes in values, unquoted commas making
// a list, "@@" for a leading "@". "@String(...)" and "@ByteArray(...)" read as their text; values of any other
// type ("@Variant(...)", "@Rect(...)", ...) are kept as they stand in the file, as a QByteArray that the program
// reads as missing, and written back unchanged.
namespace inifile {

// The format to pass to QSettings (registered once).
QSettings::Format Format();

// Every key the text holds, as QSettings names them ("Section/Key", "Section/Sub/Key", "Key" for [General]).
// Lines it cannot make sense of are skipped; never fails.
bool Read(QIODevice& device, QSettings::SettingsMap& map);
bool Write(QIODevice& device, const QSettings::SettingsMap& map);

}   // namespace inifile
