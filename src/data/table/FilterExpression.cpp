#include "data/table/FilterExpression.h"

#include "common/DateTime.h"
#include "data/table/FieldValues.h"

#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

using namespace tablestore;

namespace {
enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

Op mirror(Op op)
{
    switch (op) {
    case Op::Lt: return Op::Gt;
    case Op::Le: return Op::Ge;
    case Op::Gt: return Op::Lt;
    case Op::Ge: return Op::Le;
    default: return op;
    }
}

bool test(Op op, int c)
{
    switch (op) {
    case Op::Eq: return c == 0;
    case Op::Ne: return c != 0;
    case Op::Lt: return c < 0;
    case Op::Le: return c <= 0;
    case Op::Gt: return c > 0;
    case Op::Ge: return c >= 0;
    }
    return false;
}

struct Token {
    enum Kind { End, Ident, Quoted, Number, LParen, RParen, Compare, Minus } kind = End;
    QString text;
    Op op = Op::Eq;
    int pos = 0;
    bool bracketed = false;
};

[[noreturn]] void syntaxError(const QString& what, int pos)
{
    throw TableError(QStringLiteral("%1 at position %2 of the filter expression").arg(what).arg(pos + 1));
}

std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            t.kind = c == QLatin1Char('(') ? Token::LParen : Token::RParen;
            ++i;
        } else if (c == QLatin1Char('=')) {
            t.kind = Token::Compare;
            t.op = Op::Eq;
            ++i;
        } else if (c == QLatin1Char('<') || c == QLatin1Char('>')) {
            t.kind = Token::Compare;
            const QChar next = i + 1 < n ? s[i + 1] : QChar();
            if (c == QLatin1Char('<') && next == QLatin1Char('>')) {
                t.op = Op::Ne;
                i += 2;
            } else if (next == QLatin1Char('=')) {
                t.op = c == QLatin1Char('<') ? Op::Le : Op::Ge;
                i += 2;
            } else {
                t.op = c == QLatin1Char('<') ? Op::Lt : Op::Gt;
                ++i;
            }
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            t.kind = Token::Quoted;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        t.text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += s[i++];
            }
            if (!closed)
                syntaxError(QStringLiteral("Unterminated text"), t.pos);
        } else if (c == QLatin1Char('[')) {
            t.kind = Token::Ident;
            t.bracketed = true;
            const int end = int(s.indexOf(QLatin1Char(']'), i + 1));
            if (end < 0)
                syntaxError(QStringLiteral("Missing ]"), t.pos);
            t.text = s.mid(i + 1, end - i - 1).trimmed();
            i = end + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
            t.kind = Token::Number;
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.')))
                t.text += s[i++];
        } else if (c == QLatin1Char('-')) {
            t.kind = Token::Minus;
            ++i;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            t.kind = Token::Ident;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_')))
                t.text += s[i++];
        } else {
            syntaxError(QStringLiteral("Unexpected character '%1'").arg(c), i);
        }
        out.push_back(t);
    }
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

bool isKeyword(const Token& t, const char* word)
{
    return t.kind == Token::Ident && !t.bracketed && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
}   // namespace

struct FilterProgram::Node {
    enum Kind { And, Or, Not, CompareLiteral, CompareFields, NullTest, Const, Prefix } kind = Const;
    // How a CompareLiteral reads a stored record without the general field compare: an inline text against the
    // literal's bytes, a whole number against the literal's value.
    enum Stored : quint8 { General, InlineText, Int16, Int32, Int64, Bool } stored = General;
    std::vector<int> children;
    int field = -1;
    int field2 = -1;
    Op op = Op::Eq;
    RecordBuffer literal;
    QByteArray prefix;
    bool wantNull = true;
    bool value = false;
    quint32 offset = 0;       // of the field's slot
    QByteArray text;          // InlineText: the literal as stored
    qint64 number = 0;        // Int*, Bool: the literal's value
    unsigned accept = 0;      // the outcomes of the compare (-1, 0, 1 as bits 0, 1, 2) that pass
};

class FilterParser {
public:
    FilterParser(FilterProgram& program, const FilterProgram::Context& ctx, std::vector<Token> tokens)
        : p_(program), ctx_(ctx), t_(std::move(tokens))
    {
    }

    int parseAll()
    {
        const int root = expression(0);
        if (cur().kind != Token::End)
            syntaxError(QStringLiteral("Unexpected '%1'").arg(describe(cur())), cur().pos);
        return root;
    }

private:
    struct Operand {
        enum Kind { Field, Text, Number, Null, Bool } kind = Text;
        int field = -1;
        QString text;
        int pos = 0;
    };

    const Token& cur() const { return t_[size_t(i_)]; }
    void advance()
    {
        if (i_ + 1 < int(t_.size()))
            ++i_;
    }

    static QString describe(const Token& t)
    {
        switch (t.kind) {
        case Token::End: return QStringLiteral("end of expression");
        case Token::LParen: return QStringLiteral("(");
        case Token::RParen: return QStringLiteral(")");
        case Token::Minus: return QStringLiteral("-");
        case Token::Compare: return QStringLiteral("comparison");
        default: return t.text;
        }
    }

    int add(FilterProgram::Node node)
    {
        p_.nodes_.push_back(std::move(node));
        return int(p_.nodes_.size()) - 1;
    }

    void nest(int depth, int pos)
    {
        if (depth > FilterProgram::MaxNesting)
            syntaxError(QStringLiteral("Expression nested too deeply"), pos);
    }

    int expression(int depth)
    {
        nest(depth, cur().pos);
        FilterProgram::Node node;
        node.kind = FilterProgram::Node::Or;
        node.children.push_back(term(depth));
        while (isKeyword(cur(), "OR")) {
            advance();
            node.children.push_back(term(depth));
        }
        return node.children.size() == 1 ? node.children[0] : add(std::move(node));
    }

    int term(int depth)
    {
        FilterProgram::Node node;
        node.kind = FilterProgram::Node::And;
        node.children.push_back(factor(depth));
        while (isKeyword(cur(), "AND")) {
            advance();
            node.children.push_back(factor(depth));
        }
        return node.children.size() == 1 ? node.children[0] : add(std::move(node));
    }

    int factor(int depth)
    {
        nest(depth, cur().pos);
        if (isKeyword(cur(), "NOT")) {
            advance();
            FilterProgram::Node node;
            node.kind = FilterProgram::Node::Not;
            node.children.push_back(factor(depth + 1));
            return add(std::move(node));
        }
        if (cur().kind == Token::LParen) {
            const int open = cur().pos;
            advance();
            const int inner = expression(depth + 1);
            if (cur().kind != Token::RParen)
                syntaxError(QStringLiteral("Missing ) for the ( at position %1, found '%2'")
                                .arg(open + 1).arg(describe(cur())),
                            cur().pos);
            advance();
            return inner;
        }
        return comparison();
    }

    Operand operand()
    {
        const Token& t = cur();
        Operand o;
        o.pos = t.pos;
        if (t.kind == Token::Minus) {
            advance();
            if (cur().kind != Token::Number)
                syntaxError(QStringLiteral("Number expected after -"), cur().pos);
            o.kind = Operand::Number;
            o.text = QLatin1Char('-') + cur().text;
            advance();
            return o;
        }
        switch (t.kind) {
        case Token::Quoted:
            o.kind = Operand::Text;
            o.text = t.text;
            break;
        case Token::Number:
            o.kind = Operand::Number;
            o.text = t.text;
            break;
        case Token::Ident:
            if (isKeyword(t, "NULL")) {
                o.kind = Operand::Null;
            } else if (isKeyword(t, "TRUE") || isKeyword(t, "FALSE")) {
                o.kind = Operand::Bool;
                o.text = isKeyword(t, "TRUE") ? QStringLiteral("True") : QStringLiteral("False");
            } else if (!t.bracketed && (isKeyword(t, "AND") || isKeyword(t, "OR") || isKeyword(t, "NOT") ||
                                        isKeyword(t, "IS"))) {
                syntaxError(QStringLiteral("Operand expected, found '%1'").arg(t.text), t.pos);
            } else {
                o.kind = Operand::Field;
                o.field = ctx_.fieldIndex(t.text);
                if (o.field < 0)
                    throw TableError(QStringLiteral("Field '%1' not found").arg(t.text));
            }
            break;
        default:
            syntaxError(QStringLiteral("Operand expected, found '%1'").arg(describe(t)), t.pos);
        }
        advance();
        return o;
    }

    FieldType typeOf(int f) const { return ctx_.layout->fields[size_t(f)].type; }
    static bool textual(FieldType t) { return t == FieldType::String || t == FieldType::Memo; }

    int comparison()
    {
        const Operand left = operand();
        if (isKeyword(cur(), "IS")) {
            advance();
            bool negate = false;
            if (isKeyword(cur(), "NOT")) {
                negate = true;
                advance();
            }
            if (!isKeyword(cur(), "NULL"))
                syntaxError(QStringLiteral("NULL expected after IS"), cur().pos);
            advance();
            return nullTest(left, !negate);
        }
        if (cur().kind != Token::Compare) {
            if (left.kind == Operand::Field && typeOf(left.field) == FieldType::Boolean) {
                Operand t;
                t.kind = Operand::Bool;
                t.text = QStringLiteral("True");
                return compare(left, Op::Eq, t);
            }
            syntaxError(QStringLiteral("Comparison expected, found '%1'").arg(describe(cur())), cur().pos);
        }
        const Op op = cur().op;
        advance();
        const Operand right = operand();
        return compare(left, op, right);
    }

    int nullTest(const Operand& o, bool wantNull)
    {
        FilterProgram::Node node;
        if (o.kind == Operand::Field) {
            node.kind = FilterProgram::Node::NullTest;
            node.field = o.field;
            node.wantNull = wantNull;
        } else {
            node.kind = FilterProgram::Node::Const;
            node.value = (o.kind == Operand::Null) == wantNull;
        }
        return add(std::move(node));
    }

    int compare(Operand left, Op op, Operand right)
    {
        if (left.kind != Operand::Field && right.kind == Operand::Field) {
            std::swap(left, right);
            op = mirror(op);
        }
        if (right.kind == Operand::Null || left.kind == Operand::Null) {
            if (op != Op::Eq && op != Op::Ne)
                syntaxError(QStringLiteral("NULL can only be compared with = or <>"), right.pos);
            const Operand& other = left.kind == Operand::Null ? right : left;
            return nullTest(other, op == Op::Eq);
        }
        FilterProgram::Node node;
        if (left.kind != Operand::Field) {
            node.kind = FilterProgram::Node::Const;
            node.value = test(op, QString::compare(left.text, right.text));
            return add(std::move(node));
        }
        if (right.kind == Operand::Field) {
            const FieldType a = typeOf(left.field), b = typeOf(right.field);
            if (textual(a) != textual(b) || a == FieldType::Blob || b == FieldType::Blob)
                throw TableError(QStringLiteral("Fields '%1' and '%2' cannot be compared")
                                     .arg(ctx_.fieldName(left.field), ctx_.fieldName(right.field)));
            node.kind = FilterProgram::Node::CompareFields;
            node.field = left.field;
            node.field2 = right.field;
            node.op = op;
            return add(std::move(node));
        }
        const int f = left.field;
        const FieldType type = typeOf(f);
        if (type == FieldType::Blob)
            throw TableError(QStringLiteral("Field '%1' cannot be compared").arg(ctx_.fieldName(f)));
        if (textual(type) && (op == Op::Eq || op == Op::Ne) && right.text.endsWith(QLatin1Char('*'))) {
            node.kind = FilterProgram::Node::Prefix;
            node.field = f;
            node.op = op;
            node.prefix = right.text.left(right.text.size() - 1).toUtf8();
            return add(std::move(node));
        }
        node.kind = FilterProgram::Node::CompareLiteral;
        node.field = f;
        node.op = op;
        node.literal.reset(*ctx_.layout);
        const bool dateKind = type == FieldType::Date || type == FieldType::Time || type == FieldType::DateTime;
        if (dateKind && right.kind != Operand::Number) {
            DateTime v;
            bool ok = false;
            // The text as the grid shows it (display format), else as the table writes it: a text the display
            // format reads only in part (a four-digit year under "yy") is not taken for another date.
            const QString format = ctx_.displayFormat(f);
            if (!format.isEmpty())
                ok = ReadWholeDateTimeByFormat(format, right.text.trimmed(), v);
            if (!ok)
                ok = TextToDateTime(right.text, v) || (type == FieldType::Time && TextToTime(right.text, v));
            if (!ok)
                throw TableError(QStringLiteral("'%1' is not a valid date").arg(right.text));
            assignDateTime(*ctx_.layout, node.literal, f, v, ctx_.fieldName(f));
        } else if (dateKind) {
            bool ok = false;
            const double serial = right.text.toDouble(&ok);
            if (!ok)
                throw TableError(QStringLiteral("'%1' is not a valid date").arg(right.text));
            assignFloat(*ctx_.layout, node.literal, f, serial, ctx_.fieldName(f));
        } else {
            assignText(*ctx_.layout, node.literal, f, right.text, ctx_.fieldName(f));
        }
        if (isNull(*ctx_.layout, node.literal.ref(nullptr), f)) {
            // '' against a text field: the field holds no value.
            return nullTest(left, op == Op::Eq);
        }
        return add(std::move(node));
    }

    FilterProgram& p_;
    const FilterProgram::Context& ctx_;
    std::vector<Token> t_;
    int i_ = 0;
};

FilterProgram::~FilterProgram() = default;

std::unique_ptr<FilterProgram> FilterProgram::compile(const QString& text, const Context& context)
{
    std::unique_ptr<FilterProgram> p(new FilterProgram);
    p->layout_ = context.layout;
    if (text.trimmed().isEmpty())
        throw TableError(QStringLiteral("The filter expression is empty"));
    FilterParser parser(*p, context, tokenize(text));
    p->root_ = parser.parseAll();
    p->prepareStored();
    return p;
}

namespace {
// The outcomes of a compare (-1, 0, 1 as bits 0, 1, 2) that an operator accepts.
unsigned outcomeMask(Op op)
{
    switch (op) {
    case Op::Eq: return 0b010;
    case Op::Ne: return 0b101;
    case Op::Lt: return 0b001;
    case Op::Le: return 0b011;
    case Op::Gt: return 0b100;
    case Op::Ge: return 0b110;
    }
    return 0;
}

// The values the compiled tests of a pass read: bits of two neighbouring bytes of the record's header, read at once
// (the header is followed by a slot, so both bytes are the record's). The tests read their slots whether they hold
// a value or not, and never past them; a row without the value fails here.
struct Presence {
    quint32 at = 0;
    quint16 mask = 0;
    bool operator()(const quint8* rec) const { return (qFromLittleEndian<quint16>(rec + at) & mask) == mask; }
};

// Keeps at `out` those of the n slots at `in` whose record holds the values `present` asks for and passes both tests
// and (WithRest) `rest`, in order; returns how many they are (`out` may be `in`: a slot is written only after it was
// read). Runs of consecutive slots in one chunk, as the natural order has them, are read by steps of the record
// width with the records ahead fetched; other slots one by one, likewise. The tests come as types, so that each
// pair compiles to one loop.
template <bool WithRest, class A, class B, class Rest>
size_t keepSlots(const RecordStore& store, const quint32* in, size_t n, quint32* out, Presence present, A a, B b,
                 const Rest& rest)
{
    // The tests are copies of their own (as are the parameters): a slot written to `out` cannot change them, so
    // that they stay in registers.
    constexpr size_t Segment = 512;
    constexpr size_t Ahead = 32;           // slots, when read one by one
    constexpr uintptr_t AheadBytes = 4096;  // when read in a run: about the time a record takes to arrive
    const size_t width = store.width();
    const size_t last = width - 1;
    const auto fetch = [](const quint8* rec, uintptr_t bytes) {
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(rec) + bytes));
    };
    size_t w = 0;
    for (size_t i = 0; i < n;) {
        const quint32 first = in[i];
        const size_t room = RecordStore::ChunkRows - (first & (RecordStore::ChunkRows - 1));
        const size_t m = std::min({Segment, n - i, room});
        quint32 apart = 0;
        if (m == Segment) {
            for (size_t k = 0; k < Segment; ++k)   // a fixed count, so that this compiles to vector compares
                apart |= in[i + k] ^ (first + quint32(k));
        } else {
            for (size_t k = 0; k < m; ++k)
                apart |= in[i + k] ^ (first + quint32(k));
        }
        if (apart == 0) {
            const quint8* rec = store.at(first);
            for (size_t k = 0; k < m; ++k, rec += width) {
                fetch(rec, AheadBytes);
                out[w] = first + quint32(k);
                bool ok = present(rec) & a(rec) & b(rec);
                if constexpr (WithRest)
                    ok = ok && rest(rec);
                w += ok ? 1 : 0;
            }
        } else {
            for (size_t k = i; k < i + m; ++k) {
                if (k + Ahead < n) {
                    const quint8* ahead = store.at(in[k + Ahead]);
                    fetch(ahead, 0);
                    fetch(ahead, last);
                }
                const quint32 slot = in[k];
                const quint8* rec = store.at(slot);
                out[w] = slot;
                bool ok = present(rec) & a(rec) & b(rec);
                if constexpr (WithRest)
                    ok = ok && rest(rec);
                w += ok ? 1 : 0;
            }
        }
        i += m;
    }
    return w;
}

// The tests below reduce a compare to a key whose sign is its outcome (-1, 0, 1 as negative, zero, positive) and
// accept the keys of a range: (key - lo) <= span in wrapping arithmetic, so that <> is the range from 1 round to
// -1. No branch depends on the data, but for a text kept off-line.
struct KeyRange {
    quint64 lo = 0;
    quint64 span = 0;
    bool operator()(qint64 key) const { return quint64(key) - lo <= span; }
    // The range of key + by: a constant part of the key is taken off the bound once, not off every key.
    KeyRange shifted(qint64 by) const { return KeyRange{lo + quint64(by), span}; }
};

KeyRange keyRange(Op op)
{
    const auto range = [](qint64 lo, qint64 hi) { return KeyRange{quint64(lo), quint64(hi) - quint64(lo)}; };
    constexpr qint64 Min = std::numeric_limits<qint64>::min(), Max = std::numeric_limits<qint64>::max();
    switch (op) {
    case Op::Eq: return range(0, 0);
    case Op::Ne: return range(1, -1);
    case Op::Lt: return range(Min, -1);
    case Op::Le: return range(Min, 0);
    case Op::Gt: return range(1, Max);
    case Op::Ge: return range(0, Max);
    }
    return {};
}

struct AlwaysTest {
    bool operator()(const quint8*) const { return true; }
};

// A SmallInt or Integer against a literal of its range: the key is the difference, which cannot overflow
// (`passes` is shifted by the literal).
template <class T> struct SmallNumberTest {
    quint32 offset = 0;
    KeyRange passes;
    bool operator()(const quint8* rec) const { return passes(qint64(load<T>(rec + offset))); }
};

struct Int64Test {
    quint32 offset = 0;
    qint64 value = 0;
    KeyRange passes;
    bool operator()(const quint8* rec) const
    {
        const qint64 v = load<qint64>(rec + offset);
        return passes(int(v > value) - int(v < value));
    }
};

// An inline text against a literal of one byte: the byte decides, else the length (no text is below ""). The key
// is (byte - literal) * 512 + length - 1 (`passes` is shifted by the literal's part).
template <class Held> struct Text1Test {
    quint32 offset = 0;
    KeyRange passes;
    qint64 empty = 0;   // the key of "" as the shifted range reads it
    Held held;          // the general compare, for a text kept off-line
    bool operator()(const quint8* rec) const
    {
        const quint8* p = rec + offset;
        const int length = p[0];
        if (length == HeapMark) [[unlikely]]
            return held(rec);
        // "" is the key -1, its place in the shifted range (a select, not a branch).
        const qint64 key = length == 0 ? empty : qint64(p[1]) * 512 + length;
        return passes(key);
    }
};

// An inline text against a literal of up to four bytes (an inline slot holds at least four): the first four bytes
// of each, those past the text's end taken as zero, as one big-endian number decide, else the lengths. A text that
// ends early reads as zeros where the literal may hold bytes, so it never comes out above it, and the same for the
// literal: the order is the order of the bytes.
template <class Held> struct Text4Test {
    quint32 offset = 0;
    KeyRange passes;
    Held held;
    bool operator()(const quint8* rec) const
    {
        const quint8* p = rec + offset;
        const int length = p[0];
        if (length == HeapMark) [[unlikely]]
            return held(rec);
        const quint32 mask = quint32(0xFFFFFFFF00000000ull >> (8 * std::min(length, 4)));
        const quint32 bytes = qFromBigEndian<quint32>(p + 1) & mask;
        // The key is (bytes - literal) * 512 + length - size (`passes` is shifted by the literal's part): lengths
        // differ by less than 512, so the bytes outweigh them.
        return passes(qint64(bytes) * 512 + length);
    }
};

// The remaining kinds of a comparison with a literal, by a switch that goes the same way for every row.
template <class Held> struct OtherTest {
    enum Kind { Text, Int16, Bool } kind = Text;
    quint32 offset = 0;
    qint64 value = 0;
    const QByteArray* text = nullptr;
    quint8 cap = 0;   // Text: the bytes the slot holds (the length of a null text may be anything)
    KeyRange passes;
    Held held;
    bool operator()(const quint8* rec) const;
};

// compareText without a call to memcmp: the texts of a filter are a few bytes.
inline int compareShort(const quint8* a, qsizetype na, const QByteArray& b)
{
    const qsizetype n = std::min(na, b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint8 y = quint8(b[i]);
        if (a[i] != y)
            return a[i] < y ? -1 : 1;
    }
    return na < b.size() ? -1 : (na > b.size() ? 1 : 0);
}

inline int compareNumber(qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); }

template <class Held> bool OtherTest<Held>::operator()(const quint8* rec) const
{
    const quint8* p = rec + offset;
    switch (kind) {
    case Text:
        if (p[0] == HeapMark)
            return held(rec);
        return passes(compareShort(p + 1, std::min(p[0], cap), *text));
    case Int16: return passes(qint64(load<qint16>(p)) - value);
    case Bool: return passes((p[0] ? 1 : 0) - value);
    }
    return false;
}
}   // namespace

void FilterProgram::prepareStored()
{
    for (Node& node : nodes_) {
        if (node.kind != Node::CompareLiteral)
            continue;
        const FieldLayout& fl = layout_->fields[size_t(node.field)];
        const RecordRef lit = node.literal.ref(nullptr);
        node.offset = fl.offset;
        node.accept = outcomeMask(node.op);
        switch (fl.type) {
        case FieldType::String:
            if (fl.kind == SlotKind::Inline) {
                node.stored = Node::InlineText;
                node.text = bytesOf(*layout_, lit, node.field).toByteArray();
            }
            break;
        case FieldType::SmallInt: node.stored = Node::Int16; break;
        case FieldType::Integer: node.stored = Node::Int32; break;
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime: node.stored = Node::Int64; break;
        case FieldType::Boolean: node.stored = Node::Bool; break;
        default: break;
        }
        if (node.stored != Node::General && node.stored != Node::InlineText)
            node.number = integerOf(*layout_, lit, node.field);
    }
}

bool FilterProgram::matches(const RecordRef& record) const { return eval(root_, record); }

inline bool FilterProgram::leafStored(const Node& node, const quint8* rec, const Heap* heap) const
{
    if (node.kind == Node::CompareLiteral && node.stored != Node::General) {
        if (!layout_->present(rec, node.field))
            return false;
        const quint8* p = rec + node.offset;
        int c = 0;
        switch (node.stored) {
        case Node::InlineText:
            if (p[0] == HeapMark)
                return eval(int(&node - nodes_.data()), RecordRef{rec, heap, nullptr});
            c = compareShort(p + 1, p[0], node.text);
            break;
        case Node::Int16: c = compareNumber(load<qint16>(p), node.number); break;
        case Node::Int32: c = compareNumber(load<qint32>(p), node.number); break;
        case Node::Int64: c = compareNumber(load<qint64>(p), node.number); break;
        case Node::Bool: c = compareNumber(p[0] ? 1 : 0, node.number); break;
        default: break;
        }
        return (node.accept >> (c + 1)) & 1u;
    }
    return evalStored(int(&node - nodes_.data()), rec, heap);
}

void FilterProgram::keepMatching(const RecordStore& store, const Heap* heap, const quint32* in, size_t n,
                                 std::vector<quint32>& rows) const
{
    // The parts of the AND (or the root alone) in one pass over the records: two comparisons with a literal as
    // compiled tests, or one when other parts remain (or when the two fields' bits lie too far apart in the header
    // to be read at once), the other parts only on the rows those passed. A part reads the record alone, so the
    // order in which they are tried does not change the outcome.
    const Node& root = nodes_[size_t(root_)];
    const std::vector<int> parts = root.kind == Node::And ? root.children : std::vector<int>{root_};
    const Node* fast[2] = {nullptr, nullptr};
    std::vector<int> rest;
    for (int part : parts) {
        const Node& node = nodes_[size_t(part)];
        if (node.kind == Node::CompareLiteral && node.stored != Node::General && !fast[1])
            (fast[0] ? fast[1] : fast[0]) = &node;
        else
            rest.push_back(part);
    }
    if (fast[1] && (!rest.empty() || std::abs((fast[0]->field >> 3) - (fast[1]->field >> 3)) > 1)) {
        rest.push_back(int(fast[1] - nodes_.data()));
        fast[1] = nullptr;
    }
    Presence present;
    if (fast[0]) {
        present.at = quint32(std::min(fast[0]->field, fast[1] ? fast[1]->field : fast[0]->field) >> 3);
        for (const Node* node : fast)
            if (node)
                present.mask |= quint16(1u << (node->field - 8 * int(present.at)));
    }
    const auto restPasses = [&](const quint8* rec) {
        for (int part : rest)
            if (!evalStored(part, rec, heap))
                return false;
        return true;
    };
    // Hands `next` the test of `node` (none: every row passes).
    const auto withTest = [&](const Node* node, const auto& next) {
        if (!node) {
            next(AlwaysTest{});
            return;
        }
        const int at = int(node - nodes_.data());
        const auto held = [this, at, heap](const quint8* rec) { return eval(at, RecordRef{rec, heap, nullptr}); };
        using Held = decltype(held);
        const quint32 offset = node->offset;
        const qint64 value = node->number;
        const KeyRange passes = keyRange(node->op);
        const quint8 cap = quint8(std::min<quint32>(layout_->fields[size_t(node->field)].cap, 255));
        OtherTest<Held> other{OtherTest<Held>::Text, offset, value, &node->text, cap, passes, held};
        switch (node->stored) {
        case Node::InlineText: {
            const QByteArray& text = node->text;
            if (text.size() == 1) {
                const qint64 literal = qint64(quint8(text[0])) * 512 + 1;
                next(Text1Test<Held>{offset, passes.shifted(literal), literal - 1, held});
            } else if (text.size() <= 4) {
                quint32 bytes = 0;
                for (qsizetype i = 0; i < text.size(); ++i)
                    bytes |= quint32(quint8(text[i])) << (24 - 8 * i);
                const qint64 literal = qint64(bytes) * 512 + text.size();
                next(Text4Test<Held>{offset, passes.shifted(literal), held});
            } else {
                next(other);
            }
            return;
        }
        case Node::Int32: next(SmallNumberTest<qint32>{offset, passes.shifted(value)}); return;
        case Node::Int64: next(Int64Test{offset, value, passes}); return;
        case Node::Int16: other.kind = OtherTest<Held>::Int16; next(other); return;
        case Node::Bool: other.kind = OtherTest<Held>::Bool; next(other); return;
        case Node::General: break;
        }
    };
    if (in != rows.data())
        rows.resize(n);
    size_t kept = 0;
    withTest(fast[0], [&](const auto& a) {
        if (!rest.empty()) {
            kept = keepSlots<true>(store, in, n, rows.data(), present, a, AlwaysTest{}, restPasses);
            return;
        }
        withTest(fast[1], [&](const auto& b) {
            kept = keepSlots<false>(store, in, n, rows.data(), present, a, b, restPasses);
        });
    });
    rows.resize(kept);
}

bool FilterProgram::evalStored(int n, const quint8* rec, const Heap* heap) const
{
    const Node& node = nodes_[size_t(n)];
    switch (node.kind) {
    case Node::And:
        for (int c : node.children)
            if (!leafStored(nodes_[size_t(c)], rec, heap))
                return false;
        return true;
    case Node::Or:
        for (int c : node.children)
            if (leafStored(nodes_[size_t(c)], rec, heap))
                return true;
        return false;
    case Node::Not:
        return !leafStored(nodes_[size_t(node.children[0])], rec, heap);
    case Node::CompareLiteral:
        if (node.stored != Node::General)
            return leafStored(node, rec, heap);
        break;
    default:
        break;
    }
    return eval(n, RecordRef{rec, heap, nullptr});
}

bool FilterProgram::eval(int n, const RecordRef& r) const
{
    const Node& node = nodes_[size_t(n)];
    switch (node.kind) {
    case Node::And:
        for (int c : node.children)
            if (!eval(c, r))
                return false;
        return true;
    case Node::Or:
        for (int c : node.children)
            if (eval(c, r))
                return true;
        return false;
    case Node::Not:
        return !eval(node.children[0], r);
    case Node::Const:
        return node.value;
    case Node::NullTest:
        return isNull(*layout_, r, node.field) == node.wantNull;
    case Node::Prefix: {
        if (isNull(*layout_, r, node.field))
            return false;
        const bool starts = textStartsWith(bytesOf(*layout_, r, node.field), QByteArrayView(node.prefix), false);
        return node.op == Op::Eq ? starts : !starts;
    }
    case Node::CompareLiteral: {
        if (isNull(*layout_, r, node.field))
            return false;
        const RecordRef lit = node.literal.ref(nullptr);
        return test(node.op, compareField(*layout_, node.field, r, lit, false));
    }
    case Node::CompareFields: {
        if (isNull(*layout_, r, node.field) || isNull(*layout_, r, node.field2))
            return false;
        const FieldType a = layout_->fields[size_t(node.field)].type;
        int c;
        if (a == FieldType::String || a == FieldType::Memo) {
            c = compareText(bytesOf(*layout_, r, node.field), bytesOf(*layout_, r, node.field2), false);
        } else {
            const double x = floatOf(*layout_, r, node.field), y = floatOf(*layout_, r, node.field2);
            c = x < y ? -1 : (x > y ? 1 : 0);
        }
        return test(node.op, c);
    }
    }
    return false;
}
