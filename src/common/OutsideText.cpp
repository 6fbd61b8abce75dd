/*
 * Brings outside bytes to text and text to lines, the file readers loading a whole file before
 * handing it to the decoder and then the splitter. When opening or reading fails, they return
 * before assigning the caller's text or lines, which keep what they held.
 */
#include "common/OutsideText.h"

#include <QFile>
#include <QStringDecoder>

namespace {
constexpr QChar ByteOrderMark(0xFEFF);
}

QString DecodeOutsideText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    // One invalid sequence switches the whole text to Latin-1, where every byte is a character, so
    // this second decoding cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(ByteOrderMark))
        text.remove(0, 1);
    return text;
}

QStringList OutsideTextLines(const QString& text)
{
    QStringList lines;
    const qsizetype start = text.startsWith(ByteOrderMark) ? 1 : 0;
    const qsizetype n = text.size();
    qsizetype from = start;
    for (qsizetype i = start; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines << text.mid(from, i - from);
        // Skipping the LF keeps a CR LF pair from giving an extra empty line: "a\r\n\r\nb" gives
        // "a", "" and "b".
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        from = i + 1;
    }
    if (from < n)
        lines << text.mid(from);
    return lines;
}

bool ReadOutsideText(const QString& file, QString& text, QString& error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        error = in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    // readAll() reports no failure itself and may return part of the file, hence this check.
    if (in.error() != QFileDevice::NoError) {
        error = in.errorString();
        return false;
    }
    text = DecodeOutsideText(bytes);
    return true;
}

bool ReadOutsideLines(const QString& file, QStringList& lines, QString& error)
{
    QString text;
    if (!ReadOutsideText(file, text, error))
        return false;
    lines = OutsideTextLines(text);
    return true;
}
