/*
 * Keeps a short list of game names in memory and mirrors it to the settings. Load fills the list;
 * adding and removing change it in memory first and then store it whole through write, which also
 * renumbers the entries.
 */
#include "data/ReopenList.h"

#include "data/SettingsSections.h"

void ReopenList::Load(const RegSettings& reg)
{
    entries_.clear();
    const auto sec = FileListSection();
    for (int p = 0; p < MaxEntries; ++p) {
        const QString game = reg.ReadString(sec, ValueName(p), QStringLiteral("-1"));
        if (game != QLatin1String("-1"))
            entries_.push_back({p, game});
    }
}

void ReopenList::Add(RegSettings& reg, const QString& game)
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->game.compare(game, Qt::CaseInsensitive) == 0) {
            entries_.erase(it);
            break;
        }
    }
    // Runs after the erase above, so adding a game already in a full list drops no other entry.
    if (count() >= MaxEntries)
        entries_.resize(MaxEntries - 1);
    entries_.insert(entries_.begin(), Entry{0, game});
    write(reg);
}

void ReopenList::Remove(RegSettings& reg, const QString& game)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.game.compare(game, Qt::CaseInsensitive) == 0; });
    write(reg);
}

void ReopenList::Clear(RegSettings& reg)
{
    entries_.clear();
    reg.EraseSection(FileListSection());
}

void ReopenList::write(RegSettings& reg)
{
    const auto sec = FileListSection();
    // Erased first because a shorter list would otherwise leave old values behind: going from
    // three entries to two, value "2" would remain.
    reg.EraseSection(sec);
    for (int i = 0; i < count(); ++i) {
        entries_[static_cast<size_t>(i)].position = i;
        reg.WriteString(sec, ValueName(i), entries_[static_cast<size_t>(i)].game);
    }
}

QStringList ReopenList::games() const
{
    QStringList out;
    for (const Entry& e : entries_)
        out << e.game;
    return out;
}

QString ReopenList::caption(int index) const
{
    // The caption shows the stored position, not the index: after loading only values "0" and "3",
    // index 1 is captioned with 3. An index out of range throws.
    const Entry& e = entries_.at(static_cast<size_t>(index));
    return Caption(e.position, e.game);
}

QString ReopenList::Caption(int position, const QString& game)
{
    return QLatin1Char('&') + ValueName(position) + QLatin1String("  ") + game;
}

QString ReopenList::ReopenCaptionToGame(const QString& caption)
{
    return caption.startsWith(QLatin1Char('&')) ? caption.mid(4) : caption;
}

// Position 10 gives "A" and 15 gives "F"; staying at one digit is what lets ReopenCaptionToGame
// cut a fixed four characters.
QString ReopenList::ValueName(int position) { return QString::number(position, 16).toUpper(); }
