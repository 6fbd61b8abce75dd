#pragma once
#include "data/DateKeys.h"
#include "data/TableCommit.h"
#include "data/table/Table.h"

#include <vector>

// Writing draws into a draws table by the key of their date (the day, plus the draw of the day in minutes in a
// game with several draws a day), for a file of the user's (DrawImport.h) and a server's draw file
// (ServerDraws.h): a date not stored yet makes a new row, a date stored or given before by an earlier line is
// rewritten or skipped as the caller decides. Nothing changes until the caller commits the new rows and the
// rewrites in one step (TableCommit.h).
namespace drawlines {

// Where the draw of a date goes.
struct DrawPlace {
    qint64 inFile = -1;    // the new row an earlier line of the date made (its number among the new rows)
    qint64 inTable = -1;   // the stored row of the date
    bool isNew() const { return inFile < 0 && inTable < 0; }
};

class DrawMerge {
public:
    // Notes every stored date (a filter on the grid is lifted meanwhile: it must not hide a date from the key
    // check). `lines`: how many lines may come.
    DrawMerge(Table& draws, bool integerDates, size_t lines);

    bool startedEmpty() const { return startedEmpty_; }
    DrawPlace find(qint64 key) const { return DrawPlace{planned_.find(key), stored_.find(key)}; }
    // A new row for the date: the next of the new rows, numbered from 0.
    void addNew(qint64 key) { planned_.add(key, newRows_++); }
    // Rewrites the stored row of the date with the values given (the valid ones from field 1 on); a later rewrite
    // of the date goes into the first.
    void rewrite(qint64 key, const DrawPlace& place, RowValues values);
    // The rewrites of stored rows, in the order of their dates' first rewrite.
    const std::vector<RowUpdate>& updates() const { return updates_; }

private:
    std::vector<Bookmark> storedRows_;
    DateIndex stored_;    // key -> stored row
    DateIndex planned_;   // key -> new row
    DateMap rewritten_;   // key -> index in updates_
    std::vector<RowUpdate> updates_;
    qint64 newRows_ = 0;
    bool startedEmpty_ = true;
};

}   // namespace drawlines
