/*
 * Each value access checks that the field still belongs to its table, then hands the table's
 * layout, the field's position and either the current record or the edit buffer to the conversion
 * functions of tablestore. A setter tells the table about the change only after the conversion has
 * returned, so a value that raises an error causes no notification. The view properties live in
 * the field itself; changing them goes to the table by a separate notification and needs no
 * attached field.
 */
#include "data/table/Field.h"

#include "data/table/FieldValues.h"
#include "data/table/Table.h"

#include <limits>

using namespace tablestore;

namespace {
// A negative index marks a detached field. This must run before the index is used, since the
// conversion functions cast it to size_t, where -1 would become a huge position.
void checkAttached(const Field& f)
{
    if (f.Index() < 0)
        throw TableError(QStringLiteral("Field '%1' is no longer part of its table").arg(f.FieldName()));
}
}   // namespace

Field::Field(Table* table, int index, const FieldDef& def)
    : table_(table), index_(index), name_(def.name), type_(def.type), size_(def.size), required_(def.required)
{
}

// Setting the same value again sends no notification; the other view setters below send one on
// every call.
void Field::SetVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    table_->fieldPropertyChanged();
}

void Field::SetDisplayLabel(const QString& label)
{
    label_ = label;
    table_->fieldPropertyChanged();
}

// A width set by the caller wins, and 0 means automatic. A String of size 3 labelled "Country"
// gets 7, so that the heading fits; the other types ignore the label.
int Field::DisplayWidth() const
{
    if (displayWidth_ > 0)
        return displayWidth_;
    switch (type_) {
    case FieldType::String: return std::max(size_, int(DisplayLabel().size()));
    // Room for the longest value with its sign: -32768 takes 6 characters and -2147483648 takes
    // 11.
    case FieldType::SmallInt: return 6;
    case FieldType::Integer: return 11;
    case FieldType::Float: return 10;
    case FieldType::Boolean: return 5;
    default: return 10;
    }
}

// Zero or a negative width returns the field to the automatic width.
void Field::SetDisplayWidth(int width)
{
    displayWidth_ = std::max(0, width);
    table_->fieldPropertyChanged();
}

void Field::SetDisplayFormat(const QString& format)
{
    displayFormat_ = format;
    table_->fieldPropertyChanged();
}

bool Field::IsNull() const
{
    checkAttached(*this);
    return isNull(table_->layout_, table_->currentRef(), index_);
}

QString Field::AsString() const
{
    checkAttached(*this);
    return textOf(table_->layout_, table_->currentRef(), index_);
}

qint64 Field::AsLargeInt() const
{
    checkAttached(*this);
    return largeIntOf(table_->layout_, table_->currentRef(), index_, name_);
}

// AsLargeInt makes the attachment check. A value outside int raises an error instead of being cut:
// 2147483648 fails.
int Field::AsInteger() const
{
    const qint64 v = AsLargeInt();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw TableError(QStringLiteral("The value of field '%1' is out of the integer range").arg(name_));
    return int(v);
}

double Field::AsFloat() const
{
    checkAttached(*this);
    return floatValueOf(table_->layout_, table_->currentRef(), index_, name_);
}

bool Field::AsBoolean() const
{
    checkAttached(*this);
    return booleanOf(table_->layout_, table_->currentRef(), index_, name_);
}

DateTime Field::AsDateTime() const
{
    checkAttached(*this);
    return dateTimeOf(table_->layout_, table_->currentRef(), index_, name_);
}

// Null gives an empty array. Numbers, Booleans and dates give their plain text, so the integer 42
// becomes the two bytes "42"; the display format plays no part.
QByteArray Field::AsBytes() const
{
    checkAttached(*this);
    const RecordRef r = table_->currentRef();
    if (isNull(table_->layout_, r, index_))
        return QByteArray();
    if (type_ == FieldType::String || type_ == FieldType::Memo || type_ == FieldType::Blob)
        return bytesOf(table_->layout_, r, index_).toByteArray();
    return textOf(table_->layout_, r, index_).toUtf8();
}

QVariant Field::Value() const
{
    checkAttached(*this);
    return variantOf(table_->layout_, table_->currentRef(), index_);
}

QString Field::DisplayText() const
{
    checkAttached(*this);
    return displayTextOf(table_->layout_, table_->currentRef(), index_, displayFormat_);
}

void Field::SetAsString(const QString& value)
{
    checkAttached(*this);
    assignText(table_->layout_, table_->editBuffer(index_), index_, value, name_);
    table_->fieldChanged(index_);
}

void Field::SetAsInteger(qint64 value)
{
    checkAttached(*this);
    assignInteger(table_->layout_, table_->editBuffer(index_), index_, value, name_);
    table_->fieldChanged(index_);
}

void Field::SetAsFloat(double value)
{
    checkAttached(*this);
    assignFloat(table_->layout_, table_->editBuffer(index_), index_, value, name_);
    table_->fieldChanged(index_);
}

void Field::SetAsBoolean(bool value)
{
    checkAttached(*this);
    assignBoolean(table_->layout_, table_->editBuffer(index_), index_, value, name_);
    table_->fieldChanged(index_);
}

void Field::SetAsDateTime(DateTime value)
{
    checkAttached(*this);
    assignDateTime(table_->layout_, table_->editBuffer(index_), index_, value, name_);
    table_->fieldChanged(index_);
}

void Field::SetAsBytes(const QByteArray& value)
{
    checkAttached(*this);
    assignBytes(table_->layout_, table_->editBuffer(index_), index_, value, name_);
    table_->fieldChanged(index_);
}

void Field::SetValue(const QVariant& value)
{
    checkAttached(*this);
    assignVariant(table_->layout_, table_->editBuffer(index_), index_, value, name_);
    table_->fieldChanged(index_);
}

// Whether the field is required is not tested here.
void Field::Clear()
{
    checkAttached(*this);
    table_->editBuffer(index_).setNull(table_->layout_, index_);
    table_->fieldChanged(index_);
}
