#pragma once
#include "common/NumberList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class Table;
struct GameShape;

// The library of ready-made abbreviated wheels ("AbbrSys.cds"): each one a list of rows of positions into a
// wheeling group, laid onto the variable numbers a player chose. The program ships it read only.

// The keys a wheel is stored under, from the tab's inputs: r numbers per combination, f standard and n variable
// numbers, G guaranteed hits if W of the drawn numbers are among the chosen ones.
struct StoredSystemKey {
    int Pick = 0;        // r - f
    int WGroup = 0;      // n
    int Guarantee = 0;   // G
    int WinHits = 0;     // W - f
    friend bool operator==(const StoredSystemKey&, const StoredSystemKey&) = default;
};
StoredSystemKey StoredSystemKeyFor(int r, int f, int n, int guarantee, int winHits);

// One wheel of the library's source text.
struct StoredSystemSource {
    StoredSystemKey Key;
    QStringList Lines;   // "1,2,3,4,5,6": 1-based positions, one row a line
};

// Reads the library's source text: per wheel a line "[PICK WGROUP GUARANTEE WIN_HITS TOTAL]" and its TOTAL lines
// of positions, "#" lines are comments. Empty on success, else what is wrong and where.
QString ParseStoredSystemsText(QStringView text, QList<StoredSystemSource>* out);

// Defines the library's fields (ID, PICK, WGROUP, GUARANTEE, WIN_HITS, TOTAL, WSYS, STAT) and indexes (ID_IDX,
// PWGHT_IDX) on a closed table, creates it and stores the wheels with IDs from 1.
void FillStoredSystemsTable(Table& table, const QList<StoredSystemSource>& systems);

// Where the program keeps the library: always the first combinations folder, also in a running copy that uses
// a numbered one.
QString StoredSystemsFile();

// Copies the library that comes with the program into `destination` when that is missing or older (through a
// temporary file, so a half-copied library is never read). Empty on success or when nothing had to be done.
QString InstallStoredSystems(const QString& shipped, const QString& destination);

// Opens the library into `table` with PWGHT_IDX selected. False, with the table closed, when the file is missing
// or unreadable (logged).
bool OpenStoredSystems(Table& table, const QString& fileName);

struct StoredSystemEntry {
    QString Text;   // TOTAL as the windows show counts + " Combinations"
    int Total = 0;
};
// The wheels offered for these keys in index order (the fewest rows first); a wheel with a STAT text, or whose
// rows are not as many as its TOTAL, is never offered. Empty when the table is closed.
QList<StoredSystemEntry> ListStoredSystems(Table& table, const StoredSystemKey& key);

struct StoredSystemExpansion {
    bool Found = false;
    QStringList Lines;   // numbers texts, one combination a line
    QString Error;       // a stored row that cannot be laid onto the numbers; then Lines is empty
};
// Lays the wheel stored under key and total onto the numbers: each row gets every standard number, then the
// p-th variable number (1-based, in the order given) for each of its positions. All or nothing: a wheel whose rows
// are not TOTAL, or a row that is not PICK distinct positions within 1..WGROUP, leaves Lines empty and says which.
StoredSystemExpansion ExpandStoredSystem(Table& table, const StoredSystemKey& key, int total,
                                         const TSmallIntArray& standard, const TSmallIntArray& variable,
                                         const GameShape& shape);
