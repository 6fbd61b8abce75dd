/*
 * Stores settings as text through one QSettings object, under names that are escaped and matched
 * ignoring case. A call on a value turns its section into a path with groupPath, then adds the
 * value name with keyName; reads, writes and deletes share that route, so they reach the same
 * entry. The typed readers and writers convert on top of ReadString and WriteString. Names listed
 * from the file are unescaped before they are handed out.
 */
#include "common/platform/RegSettings.h"

#include "common/platform/IniFormat.h"
#include "common/platform/UserPrompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

namespace {
QString& defaultPath()
{
    // Created on first use, so it is ready even for a call made while other static objects are
    // being constructed.
    static QString path;
    return path;
}

// QSettings nests on "/" and "\" and treats "%" as an escape: keep each name one level.
QString escapeName(const QString& name)
{
    QString out;
    out.reserve(name.size());
    // Escaping "%" as well keeps this reversible: "A/B" becomes "A%2FB", while a name that really
    // reads "A%2F" becomes "A%252F".
    for (QChar c : name) {
        if (c == '%') out += QStringLiteral("%25");
        else if (c == '/') out += QStringLiteral("%2F");
        else if (c == '\\') out += QStringLiteral("%5C");
        else out += c;
    }
    return out;
}

QString unescapeName(const QString& name)
{
    QString out = name;
    out.replace(QStringLiteral("%2F"), QStringLiteral("/"), Qt::CaseInsensitive);
    out.replace(QStringLiteral("%5C"), QStringLiteral("\\"), Qt::CaseInsensitive);
    // "%25" must be decoded last: "A%252F" then comes back as "A%2F", where decoding it first
    // would go on to give "A/".
    out.replace(QStringLiteral("%25"), QStringLiteral("%"));
    return out;
}

// Prompts belong to the GUI thread: a save that fails elsewhere is told there.
void tellSaveFailed(const QString& file)
{
    const QString text = QStringLiteral("The settings could not be saved to ") + QDir::toNativeSeparators(file) +
                         QStringLiteral(".\r\nCheck that the disk is not full and that its folder can be written to.");
    // The queued call runs after this function has returned, so it carries its own copy of the
    // text. Without an application object there is no thread to show a box on, and the text goes
    // to the Qt log.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        ShowError(text);
    else if (app)
        QMetaObject::invokeMethod(app, [text] { ShowError(text); }, Qt::QueuedConnection);
    else
        qWarning("%s", qPrintable(text));
}

QString valueText(const QVariant& v)
{
    // An unquoted value holding commas comes back as a list: it is one value.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(',');
    return v.toString();
}
}

bool ParseDecimalText(const QString& text, double& value)
{
    QString t = text.trimmed();
    // A comma is a decimal mark here, not a thousands separator: "3,5" gives 3.5, but "1,234.5"
    // becomes "1.234.5" and is refused. On failure `value` is overwritten with 0.
    t.replace(',', '.');
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

RegSettings::RegSettings()
    : RegSettings(defaultFile())
{
}

RegSettings::RegSettings(const QString& iniFile)
    : s_(std::make_unique<QSettings>(iniFile, inifile::Format()))
{
}

RegSettings::~RegSettings() { sync(); }

// Affects only objects built afterwards, because the constructor reads the path once.
void RegSettings::setDefaultFile(const QString& iniFile) { defaultPath() = iniFile; }

QString RegSettings::defaultFile()
{
    if (!defaultPath().isEmpty())
        return defaultPath();
    // Built only to learn which per-user path QSettings derives for this format; no value is read
    // or written through it.
    QSettings probe(inifile::Format(), QSettings::UserScope, QStringLiteral("Halvern Soft"),
                    QStringLiteral("Dravik Ternis"));
    return probe.fileName();
}

QString RegSettings::fileName() const { return s_->fileName(); }

QString RegSettings::groupPath(const Section& section, bool forWrite) const
{
    Q_UNUSED(forWrite);
    // Each level is matched against the existing groups ignoring case, so "LOTTO 6" and "Lotto 6" share one.
    QString path;
    // With "Settings" in the file, {"settings", "ImportNum"} gives "Settings/ImportNum". A level
    // not found keeps the caller's spelling, so a write creates it that way. An empty section
    // gives an empty path, the top level.
    for (const QString& name : section) {
        const QString escaped = escapeName(name);
        QString chosen = escaped;
        s_->beginGroup(path);
        const QStringList groups = s_->childGroups();
        // Groups nest in QSettings, so this one is closed before the next level opens its own full
        // path.
        s_->endGroup();
        for (const QString& g : groups) {
            if (g.compare(escaped, Qt::CaseInsensitive) == 0) {
                chosen = g;
                break;
            }
        }
        path = path.isEmpty() ? chosen : path + '/' + chosen;
    }
    return path;
}

// `group` must already be a path from groupPath, since only `ident` is escaped here. An existing
// key keeps its stored spelling, so writing "width" over "Width" replaces the value instead of
// adding a second one.
QString RegSettings::keyName(const QString& group, const QString& ident) const
{
    const QString escaped = escapeName(ident);
    s_->beginGroup(group);
    const QStringList keys = s_->childKeys();
    s_->endGroup();
    for (const QString& k : keys)
        if (k.compare(escaped, Qt::CaseInsensitive) == 0)
            return group.isEmpty() ? k : group + '/' + k;
    return group.isEmpty() ? escaped : group + '/' + escaped;
}

QString RegSettings::ReadString(const Section& section, const QString& ident, const QString& def) const
{
    const QString key = keyName(groupPath(section, false), ident);
    const QVariant v = s_->value(key);
    if (!v.isValid() || v.typeId() == QMetaType::QByteArray)   // missing, or a value of a type never written here
        return def;
    return valueText(v);
}

int RegSettings::ReadInteger(const Section& section, const QString& ident, int def) const
{
    // A missing value arrives as empty text, fails every conversion below and ends at `def`. So
    // does a number too large for int, such as "3000000000".
    const QString t = ReadString(section, ident, QString()).trimmed();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (ok)
        return v;
    // Hexadecimal as the registry object accepted it ("$1F" or "0x1F").
    if (t.startsWith('$')) {
        // "$1F" gives 31.
        const int h = t.mid(1).toInt(&ok, 16);
        if (ok)
            return h;
    } else if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        const int h = t.mid(2).toInt(&ok, 16);
        if (ok)
            return h;
    }
    return def;
}

bool RegSettings::ReadBool(const Section& section, const QString& ident, bool def) const
{
    const QString t = ReadString(section, ident, QString()).trimmed();
    if (t.isEmpty())
        return def;
    bool ok = false;
    // Numbers are tried before words, and any nonzero one counts as true: "2" and "-1" both do.
    const int v = t.toInt(&ok);
    if (ok)
        return v != 0;
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    return def;
}

double RegSettings::ReadFloat(const Section& section, const QString& ident, double def) const
{
    double v = 0;
    // The text is parsed before `v` is read, so the 0 left by a failed parse never replaces `def`.
    return ParseDecimalText(ReadString(section, ident, QString()), v) ? v : def;
}

void RegSettings::WriteString(const Section& section, const QString& ident, const QString& value)
{
    s_->setValue(keyName(groupPath(section, true), ident), value);
}

void RegSettings::WriteInteger(const Section& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void RegSettings::WriteBool(const Section& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void RegSettings::WriteFloat(const Section& section, const QString& ident, double value)
{
    // Fifteen significant digits write 0.1 as "0.1"; seventeen would write "0.10000000000000001".
    WriteString(section, ident, QString::number(value, 'g', 15));
}

bool RegSettings::ValueExists(const Section& section, const QString& ident) const
{
    return s_->contains(keyName(groupPath(section, false), ident));
}

void RegSettings::DeleteKey(const Section& section, const QString& ident)
{
    s_->remove(keyName(groupPath(section, false), ident));
}

bool RegSettings::SectionExists(const Section& section) const
{
    if (section.isEmpty())
        return true;
    const QString path = groupPath(section, false);
    // A "/" inside a name was escaped, so the last one left separates two levels: {"A", "B/C"}
    // gives "A/B%2FC", split into "A" and "B%2FC".
    const int cut = path.lastIndexOf('/');
    const QString parent = cut < 0 ? QString() : path.left(cut);
    const QString last = cut < 0 ? path : path.mid(cut + 1);
    s_->beginGroup(parent);
    const QStringList groups = s_->childGroups();
    s_->endGroup();
    // An exact comparison is enough, because groupPath has already taken the stored spelling of a
    // group that exists.
    return groups.contains(last);
}

void RegSettings::EraseSection(const Section& section)
{
    // Removing an empty key at the top level would make QSettings delete every setting in the
    // file.
    if (section.isEmpty())
        return;
    s_->remove(groupPath(section, false));
}

QStringList RegSettings::ReadSection(const Section& section) const
{
    s_->beginGroup(groupPath(section, false));
    // Direct values only; those of subsections are not listed.
    QStringList keys = s_->childKeys();
    s_->endGroup();
    for (QString& k : keys)
        k = unescapeName(k);
    return keys;
}

QStringList RegSettings::ReadSubSections(const Section& section) const
{
    s_->beginGroup(section.isEmpty() ? QString() : groupPath(section, false));
    QStringList groups = s_->childGroups();
    s_->endGroup();
    for (QString& g : groups)
        g = unescapeName(g);
    return groups;
}

bool RegSettings::sync()
{
    s_->sync();
    if (s_->status() == QSettings::NoError)
        return true;
    if (!failureTold_) {
        // Set before the message is shown, so a sync that runs while the box is open, or later
        // from the destructor, does not tell the user again.
        failureTold_ = true;
        tellSaveFailed(s_->fileName());
    }
    return false;
}
