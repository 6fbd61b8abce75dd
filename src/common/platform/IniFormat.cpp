/*
 * Converts between INI text and the key map of QSettings. Read cuts the text into logical lines,
 * follows the current section and turns each "name=value" into an entry by undoing the escapes
 * first and the "@" marks last. Write groups the keys by their first level and applies the marks
 * and escapes in the opposite order. The two directions must stay in step: what escapeName and
 * escapeValue produce has to come back unchanged through unescapeName, unescapeValue and
 * typedItem.
 */
#include "common/platform/IniFormat.h"

#include <QIODevice>
#include <QStringDecoder>

namespace inifile {
namespace {

// UTF-8 text as it stands: a byte order mark inside a name or value is a character, not something to skip.
QString fromUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Line breaks count as blanks, so skipping blanks before a line also skips empty lines.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int octValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// One logical line from `pos`: a line ends at a line break or a ";" outside quotes; a "\" takes the next
// character (a line break too) with it. A ";" that starts a line makes it a comment. Returns false at the end.
// `equals` is the first "=" outside quotes, or -1.
bool nextLine(const QByteArray& data, qsizetype& pos, qsizetype& start, qsizetype& length, qsizetype& equals)
{
    const qsizetype size = data.size();
    // An open quote lets the line run on over line breaks, to the end of the data if it is never
    // closed.
    bool inQuotes = false;
    // An index into `data`, not into the line; Read subtracts `start` from it.
    equals = -1;
    start = pos;
    while (start < size && isSpace(data[start]))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char c = data[i++];
        if (c == '=') {
            if (!inQuotes && equals < 0)
                equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char next = data[i++];
                // A "\r\n" or "\n\r" pair after the backslash counts as one line break.
                if (i < size && ((next == '\n' && data[i] == '\r') || (next == '\r' && data[i] == '\n')))
                    ++i;
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == ';') {
            if (i == start + 1) {
                while (i < size && data[i] != '\n' && data[i] != '\r')
                    ++i;
                while (i < size && isSpace(data[i]))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                // The ";" is left for the next call, which finds it at the start of a line and
                // drops the rest as a comment: "a=1;b=2" gives "a=1" and nothing for "b=2".
                --i;
                break;
            }
        }
    }
    pos = i;
    length = i - start;
    // Zero only at the end of the data: neither break above happens on the first character of a
    // line.
    return length > 0;
}

// "%XX" and "%UXXXX" escapes; "\" separates levels.
QString unescapeName(const QByteArray& raw)
{
    const QString text = fromUtf8(raw);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c == '\\') {
            out += '/';
            ++i;
            continue;
        }
        // "%41b" gives "Ab" and "%U20AC" gives the euro sign. An escape that is cut short or has
        // no valid digits is not an error: its "%" stays as an ordinary character.
        if (c == '%' && i + 1 < text.size()) {
            const bool wide = text[i + 1] == 'U';
            const qsizetype first = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            if (first + digits <= text.size()) {
                bool ok = false;
                const ushort code = QStringView(text).sliced(first, digits).toUShort(&ok, 16);
                if (ok) {
                    out += QChar(code);
                    i = first + digits;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// The result is plain ASCII without "=", ";", quotes or line breaks, so nextLine cannot cut a name
// apart. "Bet size/é" becomes "Bet%20size\%E9". It works on UTF-16 units, so a character beyond
// U+FFFF becomes two "%U" escapes.
void escapeName(const QString& name, QByteArray& out)
{
    static const char hex[] = "0123456789ABCDEF";
    for (QChar qc : name) {
        const ushort c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-' || c == '.') {
            out += char(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 0xF];
        }
    }
}

// `limit` protects the beginning of the text: blanks before that position came from an escape or
// from quotes and belong to the value.
void chopSpaces(QString& s, qsizetype limit)
{
    while (s.size() > limit && (s.back() == ' ' || s.back() == '\t'))
        s.chop(1);
}

// A value's text: quotes and "\" escapes undone; unquoted commas split it into a list (`isList`).
QStringList unescapeValue(const QByteArray& raw, bool& isList)
{
    QStringList items;
    QString current;
    QByteArray pending;   // UTF-8 bytes not yet decoded
    bool inQuotes = false;
    bool quoted = false;
    // In `a\t  ,b` the escape leaves "a" and a tab with the limit at 2, so the two blanks before
    // the comma go and the tab stays.
    qsizetype chopLimit = 0;
    const qsizetype size = raw.size();
    qsizetype i = 0;
    // Runs before anything else is added to `current`, which keeps the order. Gathering the bytes
    // first means a character of several bytes is decoded in one piece.
    auto flush = [&] {
        if (!pending.isEmpty()) {
            current += fromUtf8(pending);
            pending.clear();
        }
    };
    auto skipSpaces = [&] {
        while (i < size && (raw[i] == ' ' || raw[i] == '\t'))
            ++i;
    };
    isList = false;
    skipSpaces();
    while (i < size) {
        const char c = raw[i];
        if (c == '\\') {
            flush();
            // A lone backslash at the end of the value is dropped.
            if (++i >= size)
                break;
            const char e = raw[i++];
            static const char simple[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},
                                             {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'},
                                             {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool done = false;
            for (const auto& pair : simple) {
                if (e == pair[0]) {
                    current += QLatin1Char(pair[1]);
                    done = true;
                    break;
                }
            }
            if (!done) {
                if (e == 'x' && i < size && hexValue(raw[i]) >= 0) {
                    // Takes as many hexadecimal digits as follow and keeps the low 16 bits:
                    // "\x12345" gives U+2345. This greed is why escapeValue must also escape a
                    // digit that follows such an escape.
                    char16_t code = 0;
                    for (int h; i < size && (h = hexValue(raw[i])) >= 0; ++i)
                        code = char16_t((code << 4) + h);
                    current += QChar(code);
                } else if (octValue(e) >= 0) {
                    // The escaped character is itself the first digit: "\101" goes 1, 8, 65 and
                    // gives "A".
                    char16_t code = char16_t(octValue(e));
                    for (int o; i < size && (o = octValue(raw[i])) >= 0; ++i)
                        code = char16_t((code << 3) + o);
                    current += QChar(code);
                } else if ((e == '\n' || e == '\r') && i < size && (raw[i] == '\n' || raw[i] == '\r') &&
                           raw[i] != e) {
                    ++i;   // an escaped line break of two characters
                }          // any other escaped character is dropped
            }
            chopLimit = current.size();
        } else if (c == '"') {
            flush();
            ++i;
            // One pair of quotes anywhere in an item turns off the trimming of blanks at its end,
            // so `" a "` keeps both of its blanks.
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipSpaces();
                chopLimit = current.size();
            }
        } else if (c == ',' && !inQuotes) {
            flush();
            if (!quoted)
                chopSpaces(current, chopLimit);
            isList = true;
            items.append(current);
            // The next item starts afresh; quotes and limit of the last one must not affect its
            // trimming.
            current.clear();
            quoted = false;
            chopLimit = 0;
            ++i;
            skipSpaces();
        } else {
            pending += c;
            ++i;
        }
    }
    flush();
    if (!quoted)
        chopSpaces(current, chopLimit);
    // The last item is added even when empty, so the result has at least one item, which Read
    // relies on when it takes items.front(). "a," gives "a" and an empty text.
    items.append(current);
    return items;
}

// Whether `raw`, written back after "key=", ends its line where it ends (no open quote, no "\" at its end): a
// value of another type that would not is dropped rather than let it swallow the lines written after it.
bool standsAlone(const QByteArray& raw)
{
    // The line must end just before the "\n" that follows `raw`, 2 characters for "k=" included.
    // `@Rect(1), "x` has 12 characters and should give 14, but its open quote runs through "z=1"
    // and gives 19, so it is refused.
    const QByteArray probe = "k=" + raw + "\nz=1\n";
    qsizetype pos = 0, start = 0, length = 0, equals = -1;
    return nextLine(probe, pos, start, length, equals) && start == 0 && length == raw.size() + 2;
}

// Read stores Text as a string, drops the key for a single Missing, and keeps the bytes of the
// whole value once one item is Foreign.
enum class Kind { Text, Missing, Foreign };

// What a leading "@" makes of an item: its text, nothing ("@Invalid()"), or a value of another type.
Kind typedItem(QString& item)
{
    if (!item.startsWith('@'))
        return Kind::Text;
    if (item.endsWith(')')) {
        if (item.startsWith(QLatin1String("@String("))) {
            // 8 is the length of "@String(", and the last character is the closing parenthesis
            // just tested.
            item = item.sliced(8).chopped(1);
            return Kind::Text;
        }
        if (item.startsWith(QLatin1String("@ByteArray("))) {
            item = item.sliced(11).chopped(1);
            return Kind::Text;
        }
        if (item == QLatin1String("@Invalid()"))
            return Kind::Missing;
        for (const char* other : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
            if (item.startsWith(QLatin1String(other)))
                return Kind::Foreign;
    }
    // Only one "@" goes: "@@x" becomes "@x", while "@x" stays as it is.
    if (item.startsWith(QLatin1String("@@")))
        item.remove(0, 1);
    return Kind::Text;
}

void escapeValue(const QString& value, QByteArray& out)
{
    static const char hex[] = "0123456789abcdef";
    QString text = value;
    // The marks go on before the escapes, since reading removes them after. Doubling the "@" keeps
    // a text such as "@Rect(1)" from being read back as a value of another type.
    if (value.contains(QChar::Null))
        text = QLatin1String("@String(") + value + QLatin1Char(')');
    else if (value.startsWith('@'))
        text.prepend(QLatin1Char('@'));
    QString escaped;
    escaped.reserve(text.size());
    bool needsQuotes = false;
    bool escapeHexDigit = false;   // after "\0" or "\xNN" a hexadecimal digit would join the escape
    auto hexEscape = [&](ushort c) {
        escaped += QLatin1String("\\x");
        QString digits;
        do {
            digits.prepend(QLatin1Char(hex[c & 0xF]));
            c >>= 4;
        } while (c);
        escaped += digits;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar qc = text[i];
        const ushort c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        // U+0001 followed by "a" is written "\x1\x61", since "\x1a" would read as one character.
        // The flag stays set, because "\x61" would take in a further digit as well. Testing c <
        // 0x80 first matters: the cast to char would make U+0141 look like "A".
        if (escapeHexDigit && c < 0x80 && hexValue(char(c)) >= 0) {
            hexEscape(c);
            continue;
        }
        escapeHexDigit = false;
        switch (c) {
        case '\0': escaped += QLatin1String("\\0"); escapeHexDigit = true; break;
        case '\a': escaped += QLatin1String("\\a"); break;
        case '\b': escaped += QLatin1String("\\b"); break;
        case '\f': escaped += QLatin1String("\\f"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\v': escaped += QLatin1String("\\v"); break;
        case '"':
        case '\\':
            escaped += '\\';
            escaped += qc;
            break;
        default:
            // A half of a surrogate pair alone has no UTF-8 form: it is kept as an escape.
            const bool lone = (qc.isHighSurrogate() && !(i + 1 < text.size() && text[i + 1].isLowSurrogate())) ||
                              (qc.isLowSurrogate() && !(i > 0 && text[i - 1].isHighSurrogate()));
            if (c <= 0x1F || lone) {
                hexEscape(c);
                escapeHexDigit = true;
            } else {
                escaped += qc;
            }
        }
    }
    // Unquoted, a ";" would end the line, a "," would start a list and blanks at the edges would
    // be trimmed. Quotes inside the text are already escaped here, so the outer pair is the only
    // one the reader acts on.
    if (needsQuotes || (!escaped.isEmpty() && (escaped.front() == ' ' || escaped.back() == ' ')))
        escaped = QLatin1Char('"') + escaped + QLatin1Char('"');
    out += escaped.toUtf8();
}

// Byte arrays go out without any escaping, so they must be values that passed standsAlone in Read.
// An empty list is read back as a missing key, and a list of one, having no comma, as a plain
// string.
void writeValue(const QVariant& value, QByteArray& out)
{
    if (value.typeId() == QMetaType::QByteArray) {
        out += value.toByteArray();   // a value of another type, as it stood in the file
    } else if (value.typeId() == QMetaType::QStringList) {
        const QStringList items = value.toStringList();
        if (items.isEmpty())
            out += "@Invalid()";
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += ", ";
            escapeValue(items[i], out);
        }
    } else {
        escapeValue(value.toString(), out);
    }
}

}   // namespace

bool Read(QIODevice& device, QSettings::SettingsMap& map)
{
    QByteArray data = device.readAll();
    // Left in place, the mark would become part of the first section or key name.
    if (data.startsWith("\xef\xbb\xbf"))
        data.remove(0, 3);
    QString section;   // "" or "Name/"
    qsizetype pos = 0, start = 0, length = 0, equals = -1;
    while (nextLine(data, pos, start, length, equals)) {
        const QByteArray line = data.sliced(start, length);
        if (line.startsWith('[')) {
            // Without a "]" the name runs to the end of the line.
            qsizetype close = line.indexOf(']');
            if (close < 0)
                close = line.size();
            const QByteArray name = line.sliced(1, close - 1).trimmed();
            // "[General]" stands for keys without a section, while "[%General]" is a section
            // really called General: "a=1" below them gives "a" and "General/a".
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                section = QString::fromLatin1(name.sliced(1)) + '/';
            else
                section = unescapeName(name) + '/';
            continue;
        }
        if (equals < 0)
            continue;
        // As QSettings names keys: no empty level (a key "\\x" or "" under a section is reached no other way).
        const QString key = (section + unescapeName(line.first(equals - start).trimmed()))
                                .split('/', Qt::SkipEmptyParts)
                                .join('/');
        // In "a = 1" the "=" is at 2 within the line, so the name is cut from "a " and the value
        // from " 1".
        const QByteArray raw = line.sliced(equals - start + 1).trimmed();
        bool isList = false;
        QStringList items = unescapeValue(raw, isList);
        bool missing = false;
        bool foreign = false;
        for (QString& item : items) {
            const Kind kind = typedItem(item);
            missing = missing || kind == Kind::Missing;
            foreign = foreign || kind == Kind::Foreign;
        }
        // One item of another type decides for the whole value, texts beside it included. For a
        // key that occurs twice the later line wins, also when it only removes the key.
        if (foreign && standsAlone(raw))
            map.insert(key, raw);
        else if (foreign)
            map.remove(key);
        else if (missing && !isList)
            map.remove(key);
        else if (isList)
            map.insert(key, items);
        else
            map.insert(key, items.front());
    }
    return true;
}

bool Write(QIODevice& device, const QSettings::SettingsMap& map)
{
    // Section -> its lines; [General] (keys without a section) first.
    QMap<QString, QByteArray> sections;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // Only the first level names the section: "Main/Sub/Key" becomes the line "Sub\Key=" under
        // "[Main]".
        const qsizetype slash = it.key().indexOf('/');
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        QByteArray& lines = sections[section];
        escapeName(slash < 0 ? it.key() : it.key().sliced(slash + 1), lines);
        lines += '=';
        writeValue(it.value(), lines);
        lines += '\n';
    }
    QByteArray out;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        if (!out.isEmpty())
            out += '\n';
        if (it.key().isEmpty()) {
            out += "[General]\n";
        } else {
            out += '[';
            // Marks a section really named "general", in any case, so that Read does not take it
            // for the keys without a section.
            if (it.key().compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
                out += '%';
            escapeName(it.key(), out);
            out += "]\n";
        }
        out += it.value();
    }
    // The text goes out in one call, and a short write counts as a failure.
    return device.write(out) == out.size();
}

QSettings::Format Format()
{
    // The static runs the registration on the first call only; each registration would use up
    // another of the few custom formats QSettings has.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), &Read, &Write, Qt::CaseSensitive);
    return format;
}

}   // namespace inifile
