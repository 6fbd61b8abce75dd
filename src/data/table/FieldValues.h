#pragma once
#include "common/DateTime.h"
#include "data/table/RecordStore.h"

#include <QString>
#include <QVariant>

// Conversions between the values callers give or ask for and the stored values of each field kind. Every
// assign raises TableError with a clear message when the value does not convert, and then leaves the buffer
// unchanged.
namespace tablestore {

void assignText(const RecordLayout& layout, RecordBuffer& buf, int f, const QString& text, const QString& name);
void assignInteger(const RecordLayout& layout, RecordBuffer& buf, int f, qint64 value, const QString& name);
void assignFloat(const RecordLayout& layout, RecordBuffer& buf, int f, double value, const QString& name);
void assignBoolean(const RecordLayout& layout, RecordBuffer& buf, int f, bool value, const QString& name);
void assignDateTime(const RecordLayout& layout, RecordBuffer& buf, int f, DateTime value, const QString& name);
void assignBytes(const RecordLayout& layout, RecordBuffer& buf, int f, const QByteArray& value, const QString& name);
void assignVariant(const RecordLayout& layout, RecordBuffer& buf, int f, const QVariant& value, const QString& name);

bool isNull(const RecordLayout& layout, const RecordRef& r, int f);
QString textOf(const RecordLayout& layout, const RecordRef& r, int f);
qint64 largeIntOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& name);
double floatValueOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& name);
bool booleanOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& name);
DateTime dateTimeOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& name);
QVariant variantOf(const RecordLayout& layout, const RecordRef& r, int f);
QString displayTextOf(const RecordLayout& layout, const RecordRef& r, int f, const QString& displayFormat);

// "0.00", "#,##0.000": decimals after the point, grouping when a comma stands before it.
QString FormatFloat(const QString& format, double value, const FormatSettings& fs = DefaultFormatSettings());

}   // namespace tablestore
