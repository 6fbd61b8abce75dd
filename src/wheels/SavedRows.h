#pragma once
#include <QString>
#include <QtGlobal>

class Table;

// What lets the rows of a working combination table go: the open game closing (another game, the same one
// opened again, renamed or deleted), the program closing, or another system size in the multi-system window.
enum class RowsLoss { GameClosing, ProgramClosing, SizeChanging };

// The rows of a working combination table as they were last written to, or read from, a user's file. Rows that
// differ from them are nowhere else: before they go, the user is asked. Only the numbers and the bonus count;
// hits written by a hit check change nothing that a file holds.
class SavedRowsMark {
public:
    // The table's rows are now those of a file (saved, or opened from one).
    void markSaved(const Table& table);
    // The rows of the table that no file holds: 0 when it is empty or holds what was marked, else its row count.
    int unsavedRows(const Table& table) const;

private:
    static quint64 fingerprint(const Table& table);

    bool marked_ = false;
    int rows_ = 0;
    quint64 fingerprint_ = 0;
};

enum class RowsAnswer { Save, Discard, Keep };

// The question before `rows` rows that were never saved go: Yes saves them, No discards them, Cancel keeps them
// (the close or the change is called off). `holder` names where they are ("The Abbreviated Systems tab").
RowsAnswer AskAboutUnsavedRows(const QString& holder, int rows, RowsLoss loss);
