/*
 * Stores the options of the draw update and turns what the user typed into the addresses and file
 * names a download asks for. CheckedBaseUrl has to come before ServerFileUrl: the first makes sure
 * the path ends with a slash, and the second only appends to it. The name filter uses no settings
 * and compares plain strings.
 */
#include "data/UpdateSettings.h"

#include "common/CommonRoutines.h"
#include "data/GamesTable.h"
#include "data/SettingsSections.h"

namespace {
const QString KeyDefault = QStringLiteral("DefaultUpdateURL");
const QString KeyUrl = QStringLiteral("URL");
const QString KeyHost = QStringLiteral("ProxyHost");
const QString KeyPort = QStringLiteral("ProxyPort");
const QString KeyOverwrite = QStringLiteral("Overwrite");
const QString KeySelected = QStringLiteral("SelGamesUpd");
}   // namespace

// Blanks around the number are ignored; text that is not a number, or lies outside 1 to 65535,
// gives 80. So " 8080 " gives 8080, while "", "0" and "70000" give 80.
int UpdateSettings::proxyPortNumber() const
{
    bool ok = false;
    const int port = ProxyPort.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 80;
}

UpdateSettings ReadUpdateSettings(const RegSettings& reg)
{
    const auto sec = URLSettingsSection();
    UpdateSettings s;
    s.DefaultUpdateURL = reg.ReadString(sec, KeyDefault, QString());
    s.URL = reg.ReadString(sec, KeyUrl, QString());
    s.ProxyHost = reg.ReadString(sec, KeyHost, QString());
    s.ProxyPort = reg.ReadString(sec, KeyPort, QStringLiteral("80"));
    s.Overwrite = reg.ReadBool(sec, KeyOverwrite, false);
    return s;
}

// DefaultUpdateURL is read but not written back here, so the installation's own address survives a
// save.
void WriteUpdateSettings(RegSettings& reg, const UpdateSettings& s, bool writeUrl)
{
    const auto sec = URLSettingsSection();
    if (writeUrl)
        reg.WriteString(sec, KeyUrl, s.URL);
    reg.WriteString(sec, KeyHost, s.ProxyHost);
    reg.WriteString(sec, KeyPort, s.ProxyPort);
    reg.WriteBool(sec, KeyOverwrite, s.Overwrite);
}

// Keeps the stored order and drops what is no index: "3, 1,3,x,-2" gives 3 and 1.
QList<int> LoadSelectedGames(const RegSettings& reg)
{
    QList<int> indexes;
    const QString text = reg.ReadString(SettingsSection(), KeySelected, QString());
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int i = item.trimmed().toInt(&ok);
        if (ok && i >= 0 && !indexes.contains(i))
            indexes << i;
    }
    return indexes;
}

void SaveSelectedGames(RegSettings& reg, const QList<int>& indexes)
{
    QStringList items;
    for (int i : indexes)
        items << QString::number(i);
    reg.WriteString(SettingsSection(), KeySelected, items.join(QLatin1Char(',')));
}

QUrl CheckedBaseUrl(const QString& text, QString& reason)
{
    reason.clear();
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        reason = QStringLiteral("No address of the draw files is set. Type the address of the draw server "
                                "(http://... or https://...) in \"Server address\".");
        return {};
    }
    // Strict parsing refuses a malformed address instead of quietly repairing it into another one.
    QUrl url(t, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        reason = QStringLiteral("\"%1\" is not an address of a web server: it must begin with http:// or https:// "
                                "and name the server.").arg(t);
        return {};
    }
    // The file names are appended to the path; a query or fragment would end up in front of them.
    url.setQuery(QString());
    url.setFragment(QString());
    if (!url.path().endsWith(QLatin1Char('/')))
        url.setPath(url.path() + QLatin1Char('/'));
    return url;
}

QUrl ServerFileUrl(const QUrl& base, const QString& fileName)
{
    QUrl url = base;
    // In decoded mode "?", "#" and "%" in the name are plain characters of the path and are
    // encoded when needed, so they cannot start a query or a fragment.
    url.setPath(base.path() + fileName, QUrl::DecodedMode);
    return url;
}

QString ServerFileName(const QString& fileOrGameName)
{
    return FileBaseName(fileOrGameName).toLower().replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".txt");
}

QString GamesListServerName() { return ServerFileName(GameParamsFile()); }

bool NameMatchesFilter(const QString& entry, const QStringList& filterLines, NameFilterRule rule)
{
    // Both forms are tried because the extension would defeat EndsWith: "lotto" misses "FLORIDA
    // LOTTO.CDS" but hits "FLORIDA LOTTO".
    const QString full = entry.toUpper();
    QString base = full;
    if (base.endsWith(QLatin1String(".CDS")))
        base.chop(4);
    for (const QString& line : filterLines) {
        const QString f = line.toUpper();
        // Every string contains, starts and ends with the empty one, so an empty line would let
        // all entries through.
        if (f.isEmpty())
            continue;
        for (const QString& name : {full, base}) {
            const bool hit = rule == NameFilterRule::EndsWith     ? name.endsWith(f)
                             : rule == NameFilterRule::StartsWith ? name.startsWith(f)
                                                                  : name.contains(f);
            if (hit)
                return true;
        }
    }
    return false;
}
