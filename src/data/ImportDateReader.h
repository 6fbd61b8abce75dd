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
    // A step of a format of numbers and ASCII punctuation only (most date formats): a number read into one of
    // the values of the date, or a literal. Read without a switch a step.
    struct NumberStep {
        qint8 value = -1;     // where the number goes (Year, Month, ...); -1: a literal
        qint8 digits = 0;     // at most this many
        bool twoDigitYear = false;
        char16_t single = 0;  // the literal, upper-cased
    };
    enum { Year, Month, Day, Hour, Minute, Second, Values };
    template <class Char> bool readChars(const Char* text, qsizetype n, DateTime& value) const;
    template <class Char> bool readNumbers(const Char* text, qsizetype n, DateTime& value) const;
    bool toDateTime(const int (&v)[Values], DateTime& value) const;
    DateTime slow(QStringView text) const;

    QString format_;
    const FormatSettings& fs_;
    std::vector<Step> steps_;
    std::vector<NumberStep> numberSteps_;   // empty unless every step is a number or an ASCII literal
    bool fast_ = false;
    // The first day of the month read last and its length: the dates of a file mostly share their month. A reader
    // is therefore used by one thread at a time.
    mutable int cachedYear_ = 0, cachedMonth_ = 0, cachedLength_ = 0;
    mutable qint64 cachedFirst_ = 0;
};
