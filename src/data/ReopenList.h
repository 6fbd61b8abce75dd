#pragma once
#include "common/platform/RegSettings.h"

#include <QString>
#include <QStringList>
#include <vector>

// The most recently opened games, newest first, kept in section `FileList`: value "0" (newest) to "F" each
// holds a game name. Games are compared ignoring case.
class ReopenList {
public:
    static constexpr int MaxEntries = 16;

    struct Entry {
        int position = 0;   // the hexadecimal digit of the entry's caption and value name
        QString game;
    };

    // Reads values "0" to "F"; a missing value or "-1" gives no entry. Entries keep their stored position
    // until the list is next written.
    void Load(const RegSettings& reg);
    // Puts the game first (replacing an entry of the same game, else dropping the sixteenth) and rewrites the
    // section with every entry renumbered from "0".
    void Add(RegSettings& reg, const QString& game);
    // Drops every entry of the game; the section is erased and, when entries are left, rewritten renumbered.
    void Remove(RegSettings& reg, const QString& game);
    // Empties the list and the section.
    void Clear(RegSettings& reg);

    const std::vector<Entry>& entries() const { return entries_; }
    int count() const { return static_cast<int>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    QStringList games() const;
    QString caption(int index) const;

    // "&" + the position as one hexadecimal digit + two blanks + the game name.
    static QString Caption(int position, const QString& game);
    // The game of a caption: from its fifth character on when it begins with "&", else the whole caption.
    static QString ReopenCaptionToGame(const QString& caption);
    static QString ValueName(int position);

private:
    void write(RegSettings& reg);
    std::vector<Entry> entries_;
};
