#pragma once
#include "common/NumberList.h"
#include "common/platform/AtomicFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

// Wheeling-system files (".dvk" in the systems folder): a header that names the game and the numbers the system
// was built from, then one combination a line; UTF-8 text with CR LF line ends. The game is CurrentGame's.

// The name proposed for a complete/partial system of f standard and n variable numbers ("Lotto 6_12V_1S.dvk").
QString DefaultSystemFileName(int standardCount, int variableCount);
// The name proposed for an abbreviated system guaranteeing G ("Lotto 6_2SNo_15VNo_ToHit_4.dvk").
QString DefaultAbbrSystemFileName(int standardCount, int variableCount, int guarantee);

// The file a name chosen in the save dialog is really written to: it begins with the game's name (else the
// game's name and "_" are put before its base name) and ends in ".dvk"; when a file of that name exists in
// another case, that file. "File exists, overwrite?" is asked for this name.
QString SystemFileTargetName(const QString& chosen);

// The header of a complete/partial system; every line ends in CR LF, the last one "Combinations: ".
QString SystemFileHeader(const TSmallIntArray& standard, const TSmallIntArray& variable);
// The header of an abbreviated system guaranteeing G hits out of W.
QString AbbrSystemFileHeader(const TSmallIntArray& standard, const TSmallIntArray& variable, int guarantee,
                             int winning);

// A combination line written from a table: the numbers text, then in a game with a Powerball-style bonus three
// blanks and the row's bonus.
QString SystemFileLine(const QString& numbersText, const QString& bonusText);

// Writes a system file under a temporary name and puts it in place only when everything was written and flushed
// to the disk, so a failed or abandoned write leaves the file that was there before. Opened on one thread, it may
// be written and committed on another (the generating thread).
class SystemFileWriter {
public:
    explicit SystemFileWriter(const QString& fileName);
    ~SystemFileWriter();   // abandons what was not committed

    // Creates the temporary file and writes the header and the empty line after it.
    bool open(const QString& header);
    bool writeLine(const QString& line);
    // Lines as bytes, each ended by CR LF already (a generator's batch of rows).
    bool writeLines(QByteArrayView lines);
    // Puts the file in place; false when it could not be written.
    bool commit();
    void discard();

    QString fileName() const { return fileName_; }
    QString errorText() const { return error_; }

private:
    bool flushBuffer();
    void fail();

    QString fileName_;
    QString error_;
    std::unique_ptr<atomicfile::Writer> file_;
    QByteArray buffer_;
};

// Writes a whole system file: the header, then `lineAt(i)` for i = 0 .. rowCount - 1. On failure `error` says why
// and the file that was there before stays.
bool WriteSystemFile(const QString& fileName, const QString& header, qint64 rowCount,
                     const std::function<QString(qint64)>& lineAt, QString* error = nullptr);
