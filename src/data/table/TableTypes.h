#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <stdexcept>
#include <string>
#include <vector>

// Every failure of a table operation (bad value, duplicate key, bad file, wrong state) raises this; the table
// is left as it was before the call.
class TableError : public std::runtime_error {
public:
    explicit TableError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Field kinds. The numbers are stored in ".cds" files: never renumber.
enum class FieldType : quint8 {
    String = 1,     // text of at most Size characters
    SmallInt = 2,   // 16-bit integer
    Integer = 3,    // 32-bit integer
    Float = 4,      // double
    Boolean = 5,
    Date = 6,       // DateTime, whole days
    Time = 7,       // DateTime, time of day on 1899-12-30
    DateTime = 8,
    Memo = 9,       // text of any length
    Blob = 10,      // bytes of any length
};

QString FieldTypeName(FieldType type);

// Index options, combinable. Stored in ".cds" files.
enum IndexOption : quint8 {
    ixPrimary = 1,
    ixUnique = 2,
    ixDescending = 4,
    ixCaseInsensitive = 8,
};
using IndexOptions = quint8;

enum LocateOption : int {
    loCaseInsensitive = 1,
    loPartialKey = 2,
};
using LocateOptions = int;

enum class TableState { Inactive, Browse, Edit, Insert };

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;   // characters, for String only
    bool required = false;
};

struct IndexDef {
    QString name;
    QString fields;       // field names separated by ";"
    IndexOptions options = 0;
    QString descFields;   // fields sorted descending (";"), beside ixDescending for all
    bool isUnique() const { return options & (ixPrimary | ixUnique); }
};

// A record's identity while it lives; survives every cursor move, index change, filter and range.
struct Bookmark {
    quint32 slot = 0xFFFFFFFFu;
    bool isNull() const { return slot == 0xFFFFFFFFu; }
    friend bool operator==(Bookmark a, Bookmark b) { return a.slot == b.slot; }
};

inline size_t qHash(Bookmark b, size_t seed = 0) { return ::qHash(b.slot, seed); }

// Many short texts in one byte array (UTF-8, each after the one before): a column of a million rows without an
// object per row. An empty text stands for a null value.
class PackedTexts {
public:
    void reserve(size_t count, qsizetype bytes)
    {
        ends_.reserve(count);
        bytes_.reserve(size_t(bytes));
    }
    void add(QByteArrayView text)
    {
        bytes_.append(text.data(), size_t(text.size()));
        ends_.push_back(bytes_.size());
    }
    // The text as UTF-8, from plain ASCII without a conversion.
    void add(QStringView text);
    size_t size() const { return ends_.size(); }
    QByteArrayView at(size_t i) const
    {
        const size_t start = i == 0 ? 0 : ends_[i - 1];
        return QByteArrayView(bytes_.data() + start, qsizetype(ends_[i] - start));
    }

private:
    std::string bytes_;
    std::vector<size_t> ends_;
};

// "A;B" -> {"A", "B"}, blanks trimmed, empty parts dropped.
QStringList SplitFieldNames(const QString& names);

// Limits that a file or a definition may not pass.
namespace TableLimits {
constexpr int MaxFields = 1024;
// Every index costs a sort of all records and four bytes per record: the program's tables use one or two.
constexpr int MaxIndexes = 16;
// Records times indexes: bounds what building the indexes of one table may cost, whatever a file asks for.
constexpr quint64 MaxIndexEntries = quint64(1) << 26;
constexpr int MaxStringSize = 8192;
constexpr int MaxNameLength = 128;
constexpr quint32 MaxRecords = 0x7FFFFFF0u;
}
