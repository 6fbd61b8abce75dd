#pragma once
#include "common/DateTime.h"
#include "data/table/TableTypes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

class Table;

// One field of a table: its definition, its view properties and the value of the current record (the record
// being edited while the table is in Edit or Insert state). Setting a value needs Edit or Insert state; a value
// that does not convert raises TableError and leaves the field as it was. Owned by its table; a Field stays
// valid for the table's life (after the table's structure changed it raises TableError on use).
class Field {
public:
    const QString& FieldName() const { return name_; }
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }
    int Index() const { return index_; }   // position in the table's fields; -1 when no longer part of it
    bool Required() const { return required_; }
    Table* DataSet() const { return table_; }

    // View properties (grids, exports).
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    QString DisplayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void SetDisplayLabel(const QString& label);
    int DisplayWidth() const;
    void SetDisplayWidth(int width);
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format);

    bool IsNull() const;
    QString AsString() const;
    qint64 AsLargeInt() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;
    DateTime AsDateTime() const;
    QByteArray AsBytes() const;   // Blob bytes; UTF-8 for texts
    QVariant Value() const;       // null: an invalid QVariant; dates: DateTime
    // The text shown in grids: DisplayFormat applied to dates, times and floats.
    QString DisplayText() const;

    void SetAsString(const QString& value);
    void SetAsInteger(qint64 value);
    void SetAsFloat(double value);
    void SetAsBoolean(bool value);
    void SetAsDateTime(DateTime value);
    void SetAsBytes(const QByteArray& value);
    void SetValue(const QVariant& value);
    void Clear();

private:
    friend class Table;
    Field(Table* table, int index, const FieldDef& def);

    Table* table_;
    int index_;
    QString name_;
    FieldType type_;
    int size_;
    bool required_;
    bool visible_ = true;
    QString label_;
    int displayWidth_ = 0;
    QString displayFormat_;
};
