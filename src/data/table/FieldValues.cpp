/*
 * Converts between the types callers use and the form a record stores: integers, Booleans and
 * dates as integers (dates in milliseconds), floats as doubles, texts as UTF-8 bytes. The assign
 * functions choose by the field's type and finish their own parsing and range checks before they
 * write to the buffer, so a value refused here leaves the old one in place. The reading functions
 * test for null first and return an empty or zero result for it, then convert or raise TableError.
 * Several functions hand over to another one, for example a float going into an integer field is
 * rounded and then passes the integer range check.
 */
#include "data/table/FieldValues.h"

#include "common/platform/RegSettings.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace tablestore {
namespace {

// Being noreturn lets a switch case or a whole function end in this call without a break or a
// return value.
[[noreturn]] void fail(const QString& message) { throw TableError(message); }

bool isDateKind(FieldType t) { return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime; }

// Types other than the two integer ones pass unchecked. 32768 is refused for SmallInt but accepted
// for Integer.
void checkRange(FieldType t, qint64 v, const QString& name)
{
    qint64 lo = 0, hi = 0;
    if (t == FieldType::SmallInt) {
        lo = std::numeric_limits<qint16>::min();
        hi = std::numeric_limits<qint16>::max();
    } else if (t == FieldType::Integer) {
        lo = std::numeric_limits<qint32>::min();
        hi = std::numeric_limits<qint32>::max();
    } else {
        return;
    }
    if (v < lo || v > hi)
        fail(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                 .arg(v).arg(name).arg(lo).arg(hi));
}

// Reduces a date value to the part its field keeps, after the range check. March 5 at 14:30
// becomes March 5 at midnight in a Date field and 14:30 without the day in a Time field. Each
// write to a date field goes through here, so stored values of one kind stay comparable.
DateTime fitKind(FieldType t, DateTime v, const QString& name)
{
    if (!v.inRange())
        fail(QStringLiteral("Date out of range for field '%1'").arg(name));
    if (t == FieldType::Date)
        return v.datePart();
    if (t == FieldType::Time)
        return v.timePart();
    return v;
}

// Fifteen significant digits hide binary noise: 0.1 + 0.2 gives 0.3, not 0.30000000000000004. The
// cost is that the text may not restore the exact double. QString::number writes a point whatever
// the locale, hence the replacement.
QString floatText(double v)
{
    QString s = QString::number(v, 'g', 15);
    const QChar dec = DefaultFormatSettings().decimalSeparator;
    if (dec != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), dec);
    return s;
}
}   // namespace

void assignText(const RecordLayout& layout, RecordBuffer& buf, int f, const QString& text, const QString& name)
{
    const FieldType t = layout.fields[size_t(f)].type;
    switch (t) {
    case FieldType::String:
    case FieldType::Memo:
        // Empty text and null are the same thing in these fields. Spaces are content here and are
        // stored as given.
        if (text.isEmpty())
            buf.setNull(layout, f);
        else
            buf.setBytes(layout, f, text.toUtf8());
        return;
    case FieldType::Blob:
        if (text.isEmpty())
            buf.setNull(layout, f);
        else
            buf.setBytes(layout, f, text.toUtf8());
        return;
    default:
        break;
    }
    // For the remaining types surrounding spaces do not matter, and a blank text clears the field.
    const QString s = text.trimmed();
    if (s.isEmpty()) {
        buf.setNull(layout, f);
        return;
    }
    switch (t) {
    case FieldType::SmallInt:
    case FieldType::Integer: {
        bool ok = false;
        // Parsing in 64 bits separates the two errors: 40000 for a SmallInt field is a valid
        // integer that then fails the range check. A text such as "1.5" is refused, not rounded.
        const qint64 v = s.toLongLong(&ok);
        if (!ok)
            fail(QStringLiteral("'%1' is not a valid integer value").arg(text));
        checkRange(t, v, name);
        buf.setInteger(layout, f, v);
        return;
    }
    case FieldType::Float: {
        double v = 0;
        if (!ParseDecimalText(s, v))
            fail(QStringLiteral("'%1' is not a valid floating point value").arg(text));
        buf.setFloat(layout, f, v);
        return;
    }
    case FieldType::Boolean: {
        // An unknown word raises an error and is not taken as false. booleanOf accepts the same
        // words when it reads a text field, so the two lists must change together.
        const QString u = s.toUpper();
        if (u == QLatin1String("TRUE") || u == QLatin1String("T") || u == QLatin1String("YES") ||
            u == QLatin1String("Y") || u == QLatin1String("1"))
            buf.setInteger(layout, f, 1);
        else if (u == QLatin1String("FALSE") || u == QLatin1String("F") || u == QLatin1String("NO") ||
                 u == QLatin1String("N") || u == QLatin1String("0"))
            buf.setInteger(layout, f, 0);
        else
            fail(QStringLiteral("'%1' is not a valid boolean value").arg(text));
        return;
    }
    case FieldType::Date:
    case FieldType::DateTime: {
        DateTime v;
        if (!TextToDateTime(s, v))
            fail(QStringLiteral("'%1' is not a valid date").arg(text));
        buf.setInteger(layout, f, fitKind(t, v, name).ms());
        return;
    }
    case FieldType::Time: {
        DateTime v;
        // A text with both date and time is accepted as a second try; fitKind then drops the day.
        if (!TextToTime(s, v) && !TextToDateTime(s, v))
            fail(QStringLiteral("'%1' is not a valid time").arg(text));
        buf.setInteger(layout, f, fitKind(t, v, name).ms());
        return;
    }
    default:
        return;
    }
}

// Text and Blob fields receive the decimal digits. For date fields the number is a count of days,
// not of milliseconds, so a Time field ends up with midnight whatever whole number is given.
void assignInteger(const RecordLayout& layout, RecordBuffer& buf, int f, qint64 value, const QString& name)
{
    const FieldType t = layout.fields[size_t(f)].type;
    switch (t) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob:
        buf.setBytes(layout, f, QByteArray::number(value));
        return;
    case FieldType::SmallInt:
    case FieldType::Integer:
        checkRange(t, value, name);
        buf.setInteger(layout, f, value);
        return;
    case FieldType::Float:
        // A double holds integers exactly only up to 2^53; larger ones may be rounded.
        buf.setFloat(layout, f, double(value));
        return;
    case FieldType::Boolean:
        buf.setInteger(layout, f, value != 0);
        return;
    default: {
        const auto v = DateTime::tryFromDaySerial(double(value));
        if (!v)
            fail(QStringLiteral("Date out of range for field '%1'").arg(name));
        buf.setInteger(layout, f, fitKind(t, *v, name).ms());
        return;
    }
    }
}

void assignFloat(const RecordLayout& layout, RecordBuffer& buf, int f, double value, const QString& name)
{
    const FieldType t = layout.fields[size_t(f)].type;
    switch (t) {
    case FieldType::String:
    case FieldType::Memo:
    case FieldType::Blob:
        buf.setBytes(layout, f, floatText(value).toUtf8());
        return;
    case FieldType::SmallInt:
    case FieldType::Integer:
        // The limit lies a little below 2^63 (about 9.22e18), so llround cannot overflow. NaN and
        // the infinities must be stopped here too, as they have no integer result.
        if (!std::isfinite(value) || std::fabs(value) > 9.0e18)
            fail(QStringLiteral("%1 is not a valid value for field '%2'").arg(value).arg(name));
        // Halves round away from zero, 2.5 to 3 and -2.5 to -3. The range is checked after
        // rounding, so 32767.5 becomes 32768 and is refused for SmallInt.
        assignInteger(layout, buf, f, std::llround(value), name);
        return;
    case FieldType::Float:
        buf.setFloat(layout, f, value);
        return;
    case FieldType::Boolean:
        buf.setInteger(layout, f, value != 0);
        return;
    default: {
        // The whole part counts days and the fraction is the time of day: 1.25 in a Time field is
        // stored as 06:00.
        const auto v = DateTime::tryFromDaySerial(value);
        if (!v)
            fail(QStringLiteral("Date out of range for field '%1'").arg(name));
        buf.setInteger(layout, f, fitKind(t, *v, name).ms());
        return;
    }
    }
}

// Text fields get a word that booleanOf can read back. A Blob takes the last branch and gets the
// digit 1 or 0, as assignInteger writes it.
void assignBoolean(const RecordLayout& layout, RecordBuffer& buf, int f, bool value, const QString& name)
{
    const FieldType t = layout.fields[size_t(f)].type;
    if (t == FieldType::String || t == FieldType::Memo)
        buf.setBytes(layout, f, value ? QByteArrayLiteral("True") : QByteArrayLiteral("False"));
    else if (isDateKind(t))
        fail(QStringLiteral("Field '%1' cannot hold a Boolean value").arg(name));
    else
        assignInteger(layout, buf, f, value ? 1 : 0, name);
}

void assignDateTime(const RecordLayout& layout, RecordBuffer& buf, int f, DateTime value, const QString& name)
{
    const FieldType t = layout.fields[size_t(f)].type;
    // fitKind makes the range check for date fields; the other types need the separate one below
    // before the value is turned into text or a day serial.
    if (isDateKind(t)) {
        buf.setInteger(layout, f, fitKind(t, value, name).ms());
        return;
    }
    if (!value.inRange())
        fail(QStringLiteral("Date out of range for field '%1'").arg(name));
    switch (t) {
    case FieldType::String:
    case FieldType::Memo:
        buf.setBytes(layout, f, DateTimeToText(value).toUtf8());
        return;
    case FieldType::Float:
        buf.setFloat(layout, f, value.toDaySerial());
        return;
    // Integer, Boolean and Blob fields refuse a date, even though assignInteger accepts a number
    // for a date field.
    default:
        fail(QStringLiteral("Field '%1' cannot hold a date").arg(name));
    }
}

// Text and Blob fields store the bytes as they come, so for a text field the caller must pass
// UTF-8, which is how textOf decodes them. Other types parse the bytes as text: "42" sets an
// Integer field to 42.
void assignBytes(const RecordLayout& layout, RecordBuffer& buf, int f, const QByteArray& value, const QString& name)
{
    const FieldType t = layout.fields[size_t(f)].type;
    if (t == FieldType::Blob || t == FieldType::Memo || t == FieldType::String) {
        if (value.isEmpty())
            buf.setNull(layout, f);
        else
            buf.setBytes(layout, f, value);
        return;
    }
    assignText(layout, buf, f, QString::fromUtf8(value), name);
}

void assignVariant(const RecordLayout& layout, RecordBuffer& buf, int f, const QVariant& value, const QString& name)
{
    if (!value.isValid() || value.isNull()) {
        buf.setNull(layout, f);
        return;
    }
    const int id = value.metaType().id();
    // The id of this type is assigned at run time and cannot be a case label, so it is compared
    // before the switch.
    if (id == qMetaTypeId<DateTime>()) {
        assignDateTime(layout, buf, f, value.value<DateTime>(), name);
        return;
    }
    switch (id) {
    case QMetaType::Bool:
        assignBoolean(layout, buf, f, value.toBool(), name);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
        assignInteger(layout, buf, f, value.toLongLong(), name);
        return;
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const quint64 u = value.toULongLong();
        // Without this test the cast would turn large values negative: 18446744073709551615 would
        // become -1.
        if (u > quint64(std::numeric_limits<qint64>::max()))
            fail(QStringLiteral("%1 is not a valid value for field '%2'").arg(u).arg(name));
        assignInteger(layout, buf, f, qint64(u), name);
        return;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        assignFloat(layout, buf, f, value.toDouble(), name);
        return;
    case QMetaType::QDate:
        assignDateTime(layout, buf, f, DateTime::fromDate(value.toDate()), name);
        return;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // Date and time are taken as the QDateTime shows them, with no time zone conversion.
        assignDateTime(layout, buf, f, DateTime::fromDate(dt.date(), dt.time()), name);
        return;
    }
    case QMetaType::QTime:
        // The time is placed on day zero: 06:00 is 21600000 milliseconds, which a Float field
        // receives as 0.25.
        assignDateTime(layout, buf, f, DateTime::fromMs(value.toTime().msecsSinceStartOfDay()), name);
        return;
    case QMetaType::QByteArray:
        assignBytes(layout, buf, f, value.toByteArray(), name);
        return;
    default:
        assignText(layout, buf, f, value.toString(), name);
    }
}

// With no record every field reads as null, so the readers below return their defaults. A pending
// value is looked at before the record's present bit, because it counts as present even when the
// bit is not set.
bool isNull(const RecordLayout& layout, const RecordRef& r, int f)
{
    if (!r.rec)
        return true;
    if (r.pending && (*r.pending)[size_t(f)])
        return false;
    return !layout.present(r.rec, f);
}

QString textOf(const RecordLayout& layout, const RecordRef& r, int f)
{
    if (isNull(layout, r, f))
        return QString();
    const FieldLayout& fl = layout.fields[size_t(f)];
    switch (fl.type) {
    case FieldType::String:
    case FieldType::Memo:
        return QString::fromUtf8(bytesOf(layout, r, f));
    case FieldType::Blob: {
        const QByteArrayView b = bytesOf(layout, r, f);
        // Latin-1 maps each byte to one character, so the text has as many characters as the Blob
        // has bytes. UTF-8 decoding would replace invalid sequences.
        return QString::fromLatin1(b.data(), b.size());
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
        return QString::number(integerOf(layout, r, f));
    case FieldType::Float:
        return floatText(floatOf(layout, r, f));
    case FieldType::Boolean:
        return integerOf(layout, r, f) ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date:
        return DateToText(DateTime::fromMs(integerOf(layout, r, f)));
    case FieldType::Time:
        return FormatDateTime(DefaultFormatSettings().longTimeFormat, DateTime::fromMs(integerOf(layout, r, f)));
    case FieldType::DateTime:
        return DateTimeToText(DateTime::fromMs(integerOf(layout, r, f)));
    }
    return QString();
}

// Null gives 0, the same as a stored zero, so a caller that must tell them apart has to ask
// isNull.
qint64 largeIntOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& name)
{
    if (isNull(layout, r, f))
        return 0;
    const FieldType t = layout.fields[size_t(f)].type;
    switch (t) {
    case FieldType::String:
    case FieldType::Memo: {
        const QString s = textOf(layout, r, f).trimmed();
        bool ok = false;
        const qint64 v = s.toLongLong(&ok);
        if (!ok)
            fail(QStringLiteral("'%1' is not a valid integer value").arg(s));
        return v;
    }
    case FieldType::Float: {
        const double v = floatOf(layout, r, f);
        if (!std::isfinite(v) || std::fabs(v) > 9.0e18)
            fail(QStringLiteral("Field '%1' holds no integer value").arg(name));
        // Rounds to the nearest integer, unlike the date case below: a float of 2.75 gives 3,
        // while a date with day serial 2.75 gives day 2. A time of day alone gives 0.
        return std::llround(v);
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return qint64(std::trunc(DateTime::fromMs(integerOf(layout, r, f)).toDaySerial()));
    case FieldType::Blob:
        fail(QStringLiteral("Field '%1' holds no integer value").arg(name));
    default:
        return integerOf(layout, r, f);
    }
}

// Dates come back as day serials, with 06:00 adding 0.25. The last case covers integers and
// Booleans as well as floats.
double floatValueOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& name)
{
    if (isNull(layout, r, f))
        return 0;
    const FieldType t = layout.fields[size_t(f)].type;
    switch (t) {
    case FieldType::String:
    case FieldType::Memo: {
        const QString s = textOf(layout, r, f).trimmed();
        double v = 0;
        if (!ParseDecimalText(s, v))
            fail(QStringLiteral("'%1' is not a valid floating point value").arg(s));
        return v;
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return DateTime::fromMs(integerOf(layout, r, f)).toDaySerial();
    case FieldType::Blob:
        fail(QStringLiteral("Field '%1' holds no number").arg(name));
    default:
        return floatOf(layout, r, f);
    }
}

bool booleanOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& name)
{
    if (isNull(layout, r, f))
        return false;
    const FieldType t = layout.fields[size_t(f)].type;
    if (t == FieldType::String || t == FieldType::Memo) {
        const QString u = textOf(layout, r, f).trimmed().toUpper();
        if (u == QLatin1String("TRUE") || u == QLatin1String("T") || u == QLatin1String("Y") ||
            u == QLatin1String("YES") || u == QLatin1String("1"))
            return true;
        if (u == QLatin1String("FALSE") || u == QLatin1String("F") || u == QLatin1String("N") ||
            u == QLatin1String("NO") || u == QLatin1String("0"))
            return false;
        fail(QStringLiteral("'%1' is not a valid boolean value").arg(u));
    }
    if (isDateKind(t) || t == FieldType::Blob)
        fail(QStringLiteral("Field '%1' holds no Boolean value").arg(name));
    // Every number other than zero counts as true, so 0.5 does too.
    return floatOf(layout, r, f) != 0;
}

DateTime dateTimeOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& name)
{
    if (isNull(layout, r, f))
        return DateTime();
    const FieldType t = layout.fields[size_t(f)].type;
    if (isDateKind(t))
        return DateTime::fromMs(integerOf(layout, r, f));
    if (t == FieldType::String || t == FieldType::Memo) {
        DateTime v;
        const QString s = textOf(layout, r, f);
        if (!TextToDateTime(s, v))
            fail(QStringLiteral("'%1' is not a valid date").arg(s));
        return v;
    }
    // Numbers are read as day serials, the reverse of what assignFloat and assignInteger do for
    // date fields. Boolean and Blob fields fall through to the error.
    if (t == FieldType::Float || t == FieldType::Integer || t == FieldType::SmallInt) {
        const auto v = DateTime::tryFromDaySerial(floatOf(layout, r, f));
        if (!v)
            fail(QStringLiteral("Field '%1' holds no date").arg(name));
        return *v;
    }
    fail(QStringLiteral("Field '%1' holds no date").arg(name));
}

// The variant types match those assignVariant looks for, so a value read from one field can be
// assigned to another of the same type without passing through text, except for String and Memo.
QVariant variantOf(const RecordLayout& layout, const RecordRef& r, int f)
{
    if (isNull(layout, r, f))
        return QVariant();
    switch (layout.fields[size_t(f)].type) {
    case FieldType::String:
    case FieldType::Memo:
        return textOf(layout, r, f);
    case FieldType::Blob:
        return bytesOf(layout, r, f).toByteArray();
    case FieldType::SmallInt:
    case FieldType::Integer:
        // The narrowing loses nothing for assigned values, as checkRange has kept both integer
        // types within 32 bits.
        return int(integerOf(layout, r, f));
    case FieldType::Float:
        return floatOf(layout, r, f);
    case FieldType::Boolean:
        return integerOf(layout, r, f) != 0;
    default:
        return QVariant::fromValue(DateTime::fromMs(integerOf(layout, r, f)));
    }
}

QString displayTextOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& displayFormat)
{
    // textOf gives an empty string for null, so a format never turns a missing value into a zero.
    // Texts, Booleans and Blobs ignore the format.
    if (displayFormat.isEmpty() || isNull(layout, r, f))
        return textOf(layout, r, f);
    const FieldType t = layout.fields[size_t(f)].type;
    if (isDateKind(t))
        return FormatDateTime(displayFormat, DateTime::fromMs(integerOf(layout, r, f)));
    if (t == FieldType::Float || t == FieldType::Integer || t == FieldType::SmallInt)
        return FormatFloat(displayFormat, floatOf(layout, r, f));
    return textOf(layout, r, f);
}

// Reads only two things from the format: the number of decimals and whether to group. With
// "#,##0.00" and a decimal point, 1234567.891 is first written as 1234567.89, then split, grouped
// and joined to 1,234,567.89.
QString FormatFloat(const QString& format, double value, const FormatSettings& fs)
{
    const int point = int(format.indexOf(QLatin1Char('.')));
    int decimals = 0;
    // 0 and # count alike, so the number of decimals is fixed: "0.##" shows 1.5 as 1.50. Counting
    // stops at the first other character.
    if (point >= 0)
        for (int i = point + 1; i < format.size() && (format[i] == QLatin1Char('0') || format[i] == QLatin1Char('#')); ++i)
            ++decimals;
    const bool grouping = format.left(point < 0 ? format.size() : point).contains(QLatin1Char(','));
    QString s = QString::number(std::fabs(value), 'f', decimals);
    QString whole = s, frac;
    if (const int dot = int(s.indexOf(QLatin1Char('.'))); dot >= 0) {
        whole = s.left(dot);
        frac = s.mid(dot + 1);
    }
    if (grouping) {
        // The group separator is chosen to differ from the decimal one: with a decimal comma the
        // groups are split by points.
        const QChar sep = fs.decimalSeparator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        // Working from the right keeps the positions still to come unchanged: 1234567 gets
        // separators at 4 and then at 1. Stopping above 0 keeps 123 from starting with a
        // separator.
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, sep);
    }
    QString out = whole;
    if (decimals > 0)
        out += fs.decimalSeparator + frac;
    // The sign was removed by fabs and returns only if a digit other than 0 is left after
    // rounding, so -0.004 with two decimals shows as 0.00 without a minus.
    const bool nonZero = std::any_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); });
    if (value < 0 && nonZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

}   // namespace tablestore
