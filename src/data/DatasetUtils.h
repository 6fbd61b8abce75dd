#pragma once
#include "common/GameShape.h"
#include "common/NumberList.h"
#include "data/table/Table.h"

#include <QList>
#include <QString>
#include <QStringList>

class TableModel;

// Small utilities over tables shared by many windows. Each catches its own errors and gives its neutral result
// (0, false, an empty list, no change).

int DatasetRecordCount(Table& table);   // opens a closed table first
// The record count of a ".cds" file (read from its header); 0 for an empty game name or on error.
int CdsFileRecordCount(const QString& file, const QString& gameName);
void FirstFieldToList(Table& table, QStringList& list);
void ClearDataset(Table& table);
// Deletes every record selected in the grid, from the last to the first, unselecting each first.
void DeleteSelectedRows(Table& table, TableModel& grid);
bool DatasetHasField(const QString& name, Table& table);
QString WithCdsExtension(const QString& file);
// Empty text: filter off. Else the filter is set and turned on; a rejected expression beeps, shows
// "Invalid filter condition." and the reason, and puts the cursor on the first record.
void ApplyDatasetFilter(Table& table, const QString& text);
// Names (without folder) of the ".cds" files (any case) in the folder and its subfolders.
void ListCdsFiles(const QString& folder, QStringList& list);

bool IsBinaryField(const Field& field);
bool IsDateTimeField(const Field& field);
int FieldTextWidth(const Field& field);   // characters a listing needs for the field's kind

// The current draw as numbers text, with the bonus numbers after a comma when asked; column numbers in digit
// games. With no shape given, the open game's.
QString CurrentDrawText(Table& draws, bool withBonus, const GameShape& shape);
QString CurrentDrawText(Table& draws, bool withBonus);
// The current draw's bonus numbers (third field on, the shape's `Bonus` of them) joined by ","; values that are
// not numbers are left out.
QString BonusText(Table& draws, const GameShape& shape);
QString BonusText(Table& draws);

// A number found in a combination table ("%.3d") and how often it occurs.
struct NumberCount {
    QString key;
    int count = 0;
};
// The numbers of the COMBS (B) texts of every record, ascending when `sorted`, else in first-seen order, without
// duplicates; `counts` gets each number's occurrences in first-seen order. With stopAt > 0 the walk ends after
// the first record holding stopAt or more numbers. The current record is kept.
TSmallIntArray NumbersUsedInCombs(Table& combs, bool sorted, int stopAt, QList<NumberCount>& counts);
TSmallIntArray BonusNumbersUsedInCombs(Table& combs, bool sorted, int stopAt, QList<NumberCount>& counts);
