#pragma once
#include "common/DateTime.h"

#include <QString>
#include <QStringView>
#include <vector>

// Reads many dates by one format exactly as ParseDateTimeByFormat does, without reading the format again for
// every date. Formats of numbers, month names, separators and punctuation are read here; any other format, any
// text outside ASCII and every text that does not read are handed to ParseDateTimeByFormat, so results and error
// messages are always its own.
class ImportDateReader {
public:
    explicit ImportDateReader(const QString& format, const FormatSettings& fs = DefaultFormatSettings());

    // Throws DateConvertError as ParseDateTimeByFormat does.
    DateTime read(QStringView text) const;
    // The date when this reader reads it itself; false leaves the text to read() (which may then fail).
    bool tryRead(QStringView text, DateTime& value) const;
    // The same for Latin-1 text (the bytes of a file read without a conversion).
    bool tryRead(QLatin1StringView text, DateTime& value) const;
    // Whether this format is read here (else every date goes to ParseDateTimeByFormat).
    bool readsItself() const { return fast_; }

private:
    enum class Kind { Day, Month, ShortMonth, LongMonth, Year2, Year4, Hour, Minute, Second, Literal };
    struct Step {
        Kind kind = Kind::Literal;
        int digits = 0;
        QString literal = {};
        char16_t single = 0;   // a literal of one character, upper-cased
    };
    void compile();
    template <class Char> bool readChars(const Char* text, qsizetype n, DateTime& value) const;
    DateTime slow(QStringView text) const;

    QString format_;
    const FormatSettings& fs_;
    std::vector<Step> steps_;
    bool fast_ = false;
};
