#pragma once
#include "common/GameShape.h"
#include "data/table/Table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Import of draws from a text file: one draw a line, a date, the delimiter, then the main numbers and the bonus
// numbers. The whole file is read and checked first; the draws table changes only at the end, in one step that
// is saved to the draw file (TableCommit.h): a refused, cancelled or failed run changes nothing.
//
// Lines are read as UTF-8 (with or without byte-order mark), else as Latin-1. A field in double quotes may hold
// the delimiter; double quotes around fields are removed. A number field may hold several numbers separated by
// blanks or other characters ("05 12 23", "18|30|40"). Blank lines at the end of the file are ignored.
//
// Every number is checked against the game before it is stored: the main numbers must be exactly as many as the
// game draws, within its range, without repeats (digit games excepted), and are sorted ascending unless the game
// keeps the drawn order; bonus numbers must lie in the bonus range, a card bonus must be a card ("10H").
// A line that fails is refused and reported, the others are stored.
//
// Games with several draws a day: the k-th line of a date in the file is draw k of that day (slot k - 1 in the
// minutes of DATE), so importing an extended file again adds only the missing draws.

struct DrawImportOptions {
    QString delimiterText = QStringLiteral(",");   // the delimiter box: its first character, or "TAB..."
    QString dateFormat;   // date tokens as FormatDateTime reads them; empty: a day number or the locale's date
    bool overwrite = false;   // rewrite the draws of dates already stored
};

// The delimiter that the delimiter box's text stands for: a tab when the text begins with "TAB" in any case,
// else the first character of the upper-cased text (none for an empty text).
QChar ImportDelimiter(const QString& delimiterText);
// The example line shown under the delimiter box: "12/31/2001;#;#;#;#;#;..." for ";" and "mm/dd/yyyy", "Date"
// in place of the date without a format.
QString ImportExampleLine(const QString& delimiterText, const QString& dateFormat);

// True when the text is not empty and holds only digits and the locale's decimal separator.
bool IsPlainNumberText(const QString& text);
// A number typed with "," or "." as the decimal separator, blanks ignored; an empty text is 0. Throws
// std::invalid_argument for a text that is no number.
double ParseLooseFloat(const QString& text);

// A line of the file that was not stored, and why.
struct ImportRefusal {
    int line = 0;   // 1-based
    QString text;
    QString reason;
};

enum class ImportEnd {
    Finished,        // the draws read were stored (possibly none)
    FileMissing,     // "Selected file does not exist! ..."
    FileUnreadable,  // "Error loading Text :..."
    NoDelimiter,     // a line without the delimiter stopped the import
    Aborted,         // No to "Continue ?" after a row that could not be stored
    Cancelled,       // the progress callback asked to stop
    Failed,          // the table refused the rows or the file could not be saved
};

struct DrawImportResult {
    ImportEnd end = ImportEnd::Finished;
    int inserted = 0;
    int overwritten = 0;
    int skipped = 0;        // dates already stored, Overwrite off
    bool postError = false;   // a row could not be stored (the user chose to go on or to stop)
    QList<ImportRefusal> refused;
    int stopLine = 0;       // the line that ended the import early (NoDelimiter), 1-based
    QString error;          // the failure's own text (FileUnreadable, Failed)
    QString infoText;       // the dialog's result line

    int updated() const { return inserted + overwritten; }
    // Stored draws: the host refreshes the graphs and the linked game.
    bool drawsChanged() const { return end == ImportEnd::Finished && updated() > 0; }
};

// The result line of a run that read its lines: "2 draws updated " or "No new draws to update" when every line
// was taken; when lines were refused, the counts ("0 draws stored, 3,623 lines refused"), for refused lines are
// not "no new draws".
QString ImportCountsText(const DrawImportResult& result);

// One import run. The game's shape and the options are copies; the table is the open game's draws table
// (opened on its date index when closed). Questions and messages go through the prompt.
class DrawImport {
public:
    DrawImport(Table& draws, const GameShape& shape, const DrawImportOptions& options);

    // Called every few lines with the lines read and the total while the file is scanned; returning false
    // cancels the run (nothing is stored).
    std::function<bool(int done, int total)> progress;
    // The status texts of the run ("Updating Draws...", "Please wait.  Scanning draws...").
    std::function<void(const QString&)> status;

    // RunDrawImport: reads the file and stores its draws.
    DrawImportResult run(const QString& file);
    // The same for text already read (lines separated by LF, CR LF or CR).
    DrawImportResult runText(const QString& text);

private:
    // The run over lines of a text (UTF-16) or of a file of ASCII bytes.
    template <class Lines> DrawImportResult runLines(Lines& lines);

    Table& table_;
    GameShape shape_;
    DrawImportOptions options_;
};

// Reads a text file as the import does; false (and the error's text) when it cannot be read.
bool ReadImportText(const QString& file, QString& text, QString& error);
