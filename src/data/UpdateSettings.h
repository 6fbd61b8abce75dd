#pragma once
#include "common/platform/RegSettings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// What the draw update over HTTP keeps in the settings and the names it asks the server for.

// Section `URLSettings`. `DefaultUpdateURL` is the installation's own address of the draw files: empty until
// the user (or whoever sets the program up) writes one; `URL`, when not empty, is used instead.
struct UpdateSettings {
    QString DefaultUpdateURL;
    QString URL;
    QString ProxyHost;
    QString ProxyPort = QStringLiteral("80");
    bool Overwrite = false;

    // The address in use: URL, or DefaultUpdateURL when URL is empty.
    QString UpdateURL() const { return URL.trimmed().isEmpty() ? DefaultUpdateURL.trimmed() : URL.trimmed(); }
    // The port as a number: 80 when the text is no port number.
    int proxyPortNumber() const;
};

UpdateSettings ReadUpdateSettings(const RegSettings& reg);
// Writes ProxyHost, ProxyPort and Overwrite; URL only when `writeUrl` (the user changed the address), so a
// failed download never loses the address the user set.
void WriteUpdateSettings(RegSettings& reg, const UpdateSettings& s, bool writeUrl);

// `Settings\SelGamesUpd`: indexes (0-based) of the checked entries of the update list, comma-separated.
QList<int> LoadSelectedGames(const RegSettings& reg);
void SaveSelectedGames(RegSettings& reg, const QList<int>& indexes);

// The base address checked before anything is fetched: an http or https address with a host; a path that does
// not end with "/" gets one. Empty and the reason when it cannot serve.
QUrl CheckedBaseUrl(const QString& text, QString& reason);
// The base address followed by a file name (the name only ever extends the path; it cannot change the host or
// add a query).
QUrl ServerFileUrl(const QUrl& base, const QString& fileName);

// The file the server holds for a draw file or table: its base name in lower case, blanks as "_", ".txt"
// ("Florida Lotto.cds" and "Florida Lotto" give "florida_lotto.txt").
QString ServerFileName(const QString& fileOrGameName);
// The games list: "gameparams.txt".
QString GamesListServerName();

// The name filter of the update list.
enum class NameFilterRule { EndsWith, StartsWith, Contains };
// Whether an entry of the list ("Florida Lotto.cds") meets one of the filter lines: compared in upper case,
// with and without the ".cds" of the entry. Empty lines never match.
bool NameMatchesFilter(const QString& entry, const QStringList& filterLines, NameFilterRule rule);
