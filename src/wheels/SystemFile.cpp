/*
 * Builds the names, header text and row lines of wheeling-system files and writes them through a
 * buffered writer. A write goes open, then writeLine or writeLines, then commit; rows gather in
 * buffer_ and reach the temporary file in blocks of about 64 KB. The first error is kept in error_
 * and drops the temporary file, after which further writes and the commit return false.
 * WriteSystemFile runs that whole sequence over a callback that supplies the rows.
 */
#include "wheels/SystemFile.h"

#include "common/CommonRoutines.h"
#include "common/GameRecord.h"
#include "common/NumbersText.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

namespace {
const QString crlf = QStringLiteral("\r\n");
constexpr qsizetype FlushBytes = 1 << 16;

// The panel's numbers as its text shows them: in number order.
QString panelText(const TSmallIntArray& numbers)
{
    // Sorts a copy, so the caller's list keeps its order.
    TSmallIntArray sorted = numbers;
    sorted.SetSorted(true);
    return NumbersToText(sorted);
}

QString countLines(const TSmallIntArray& standard, const TSmallIntArray& variable)
{
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    return QStringLiteral("Dravik Ternis \u00A9 ") + today + QStringLiteral(" - ") + CurrentGame.GameName + crlf +
           QString::number(standard.Count()) + QStringLiteral(" Standard Numbers : ") + panelText(standard) + crlf +
           QString::number(variable.Count()) + QStringLiteral(" Variable Numbers : ") + panelText(variable) + crlf;
}
}

QString DefaultSystemFileName(int standardCount, int variableCount)
{
    // The underscore after V is written with or without standard numbers: 12 variable and 0
    // standard give "Lotto 6_12V_.dvk".
    QString name = CurrentGame.GameName + QStringLiteral("_") + QString::number(variableCount) + QStringLiteral("V_");
    if (standardCount > 0)
        name += QString::number(standardCount) + QStringLiteral("S");
    return name + QStringLiteral(".dvk");
}

QString DefaultAbbrSystemFileName(int standardCount, int variableCount, int guarantee)
{
    QString name = CurrentGame.GameName + QStringLiteral("_");
    if (standardCount > 0)
        name += QString::number(standardCount) + QStringLiteral("SNo_") + QString::number(variableCount) +
                QStringLiteral("VNo_");
    else
        name += QString::number(variableCount) + QStringLiteral("No_");
    return name + QStringLiteral("ToHit_") + QString::number(guarantee) + QStringLiteral(".dvk");
}

QString SystemFileTargetName(const QString& chosen)
{
    const QString game = CurrentGame.GameName;
    QString name = ToInternalPath(chosen);
    const QString base = FileBaseName(name);
    // The prefix is put on before the extension is checked: in game "Lotto 6", "my" becomes "Lotto
    // 6_my" and then "Lotto 6_my.dvk". A name with no '/' has an empty folder part, since
    // lastIndexOf gives -1.
    if (base.left(game.size()).compare(game, Qt::CaseInsensitive) != 0)
        name = name.left(name.lastIndexOf('/') + 1) + game + QStringLiteral("_") + base;
    if (QFileInfo(name).suffix().compare(QStringLiteral("dvk"), Qt::CaseInsensitive) != 0)
        name += QStringLiteral(".dvk");
    return ResolveDataPath(name);
}

QString SystemFileHeader(const TSmallIntArray& standard, const TSmallIntArray& variable)
{
    return countLines(standard, variable) + QStringLiteral("Combinations: ") + crlf;
}

QString AbbrSystemFileHeader(const TSmallIntArray& standard, const TSmallIntArray& variable, int guarantee,
                             int winning)
{
    const QString w = QString::number(winning);
    return countLines(standard, variable) + QStringLiteral("Numbers guarantee to Hit : ") +
           QString::number(guarantee) + QStringLiteral(" out of ") + w + QStringLiteral(" - if all ") + w +
           QStringLiteral(" numbers drawn, are found in the above group! ") + crlf + QStringLiteral("Combinations: ") +
           crlf;
}

QString SystemFileLine(const QString& numbersText, const QString& bonusText)
{
    return CurrentGame.BonusIsPB ? numbersText + QStringLiteral("   ") + bonusText : numbersText;
}

SystemFileWriter::SystemFileWriter(const QString& fileName) : fileName_(fileName) {}

SystemFileWriter::~SystemFileWriter() { discard(); }

bool SystemFileWriter::open(const QString& header)
{
    file_ = std::make_unique<atomicfile::Writer>(fileName_);
    if (!file_->open()) {
        fail();
        return false;
    }
    buffer_.reserve(FlushBytes + 256);
    // The header ends in CR LF already and writeLine adds another, which makes the empty line.
    return writeLine(header);
}

bool SystemFileWriter::writeLine(const QString& line)
{
    if (!file_ || !error_.isEmpty())
        return false;
    // Numbers texts are plain ASCII: copied without a conversion buffer per line.
    const qsizetype start = buffer_.size();
    buffer_.resize(start + line.size());
    char* out = buffer_.data() + start;
    for (QChar c : line) {
        // At the first character beyond ASCII the bytes copied so far are cut off and the whole
        // line is appended as UTF-8, which may need more bytes than characters.
        if (c.unicode() >= 0x80) {
            buffer_.truncate(start);
            buffer_ += line.toUtf8();
            break;
        }
        *out++ = char(c.unicode());
    }
    buffer_ += "\r\n";
    return buffer_.size() < FlushBytes || flushBuffer();
}

bool SystemFileWriter::writeLines(QByteArrayView lines)
{
    if (!file_ || !error_.isEmpty())
        return false;
    // With 60000 bytes waiting, a batch of 4000 is copied behind them; one of 8000 would reach
    // 68000, so the buffer is flushed and the batch written directly.
    if (buffer_.size() + lines.size() < FlushBytes) {
        buffer_.append(lines);
        return true;
    }
    // A batch goes to the file where it is, after what waited before it.
    if (!flushBuffer())
        return false;
    if (!file_->write(lines)) {
        fail();
        return false;
    }
    return true;
}

bool SystemFileWriter::flushBuffer()
{
    if (!buffer_.isEmpty() && !file_->write(buffer_)) {
        fail();
        return false;
    }
    buffer_.clear();
    return true;
}

bool SystemFileWriter::commit()
{
    if (!file_ || !error_.isEmpty())
        return false;
    if (!flushBuffer())
        return false;
    if (!file_->commit()) {
        fail();
        return false;
    }
    // With file_ gone the destructor's discard has nothing to remove, and a later write or commit
    // returns false.
    file_.reset();
    return true;
}

void SystemFileWriter::discard()
{
    if (!file_)
        return;
    file_.reset();   // removes the temporary file
    buffer_.clear();
}

void SystemFileWriter::fail()
{
    // The cause is read before discard destroys the writer that holds it. error_ must end up
    // non-empty, because the write methods and commit test it to refuse further work.
    error_ = file_ ? file_->cause() : QStringLiteral("not open");
    if (error_.isEmpty())
        error_ = QStringLiteral("write error");
    discard();
}

bool WriteSystemFile(const QString& fileName, const QString& header, qint64 rowCount,
                     const std::function<QString(qint64)>& lineAt, QString* error)
{
    SystemFileWriter writer(fileName);
    bool ok = writer.open(header);
    // Stops at the first failed line, so commit is reached only after every row was accepted;
    // otherwise, also when lineAt throws, the writer's destructor drops the temporary file.
    for (qint64 i = 0; ok && i < rowCount; ++i)
        ok = writer.writeLine(lineAt(i));
    ok = ok && writer.commit();
    if (error)
        *error = writer.errorText();
    return ok;
}
