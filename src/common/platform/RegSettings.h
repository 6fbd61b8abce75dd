#pragma once
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

// The program's registry key as an INI file, with the calls of an INI-style registry object.
// Values are text: integers decimal, Booleans "0"/"1", decimals written with "." and read with "." or ",".
// A section is either one name (a game, "Settings", "FileList") or a path of names for real subsections
// ({"Settings", "ImportNum"}, {game, printer}); "/" or "\" inside a name never nests. Sections and value
// names are found ignoring case, as the registry did. An unreadable value reads as its default. The file is read
// and written through the program's own INI format (IniFormat.h), which keeps values as text.
class RegSettings {
public:
    using Section = QStringList;

    // The program's own file (organisation "Halvern Soft", application "Dravik Ternis"), unless a default
    // file was set (tests, and the debug console which keeps its own file).
    RegSettings();
    explicit RegSettings(const QString& iniFile);
    ~RegSettings();
    RegSettings(const RegSettings&) = delete;
    RegSettings& operator=(const RegSettings&) = delete;

    // Points RegSettings() at another file; empty restores the per-user default.
    static void setDefaultFile(const QString& iniFile);
    static QString defaultFile();

    QString fileName() const;

    QString ReadString(const Section& section, const QString& ident, const QString& def) const;
    int ReadInteger(const Section& section, const QString& ident, int def) const;
    bool ReadBool(const Section& section, const QString& ident, bool def) const;
    double ReadFloat(const Section& section, const QString& ident, double def) const;

    void WriteString(const Section& section, const QString& ident, const QString& value);
    void WriteInteger(const Section& section, const QString& ident, int value);
    void WriteBool(const Section& section, const QString& ident, bool value);
    void WriteFloat(const Section& section, const QString& ident, double value);

    bool ValueExists(const Section& section, const QString& ident) const;
    void DeleteKey(const Section& section, const QString& ident);
    bool SectionExists(const Section& section) const;
    void EraseSection(const Section& section);
    QStringList ReadSection(const Section& section) const;   // value names
    QStringList ReadSubSections(const Section& section) const;   // empty section: the top-level sections

    // Writes what changed; false when the file could not be written (full disk, folder that cannot be
    // written). The first failure of an object is told to the user; the destructor syncs too.
    bool sync();

    // "Name" -> the one-level section {"Name"}; convenience for the common case.
    static Section sec(const QString& name) { return Section{name}; }

private:
    QString groupPath(const Section& section, bool forWrite) const;
    QString keyName(const QString& group, const QString& ident) const;
    std::unique_ptr<QSettings> s_;
    bool failureTold_ = false;
};

// Reads a decimal written with "." or "," (whatever the locale); false when it is not a number.
bool ParseDecimalText(const QString& text, double& value);
