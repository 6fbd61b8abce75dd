#pragma once
#include "common/DateTime.h"
#include "data/table/TableTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// An older edition's Paradox table (".db"), read through pxlib. The file is read into memory first and pxlib
// reads it from there with a budget of reads: a damaged block chain makes pxlib walk in circles, and the budget
// turns that into an error. Every failure is a reason in `error()`, never a crash.
class ParadoxTable {
public:
    struct Column {
        QString name;
        FieldType type = FieldType::String;
        int size = 0;        // characters of an alpha field
        int pxType = 0;      // pxlib's field kind
        int pxLength = 0;    // bytes in the record
        int offset = 0;      // position in the record
    };

    ParadoxTable();
    ~ParadoxTable();
    ParadoxTable(const ParadoxTable&) = delete;
    ParadoxTable& operator=(const ParadoxTable&) = delete;

    // False with the reason in error() when the file cannot be read as a Paradox table.
    bool open(const QString& path);
    void close();
    QString error() const { return error_; }

    const QList<Column>& columns() const { return columns_; }
    int columnIndex(const QString& name) const;   // ignoring case; -1 when absent
    // The first `primaryKeyFields()` columns form the table's primary key (0: none).
    int primaryKeyFields() const { return keyFields_; }
    int recordCount() const { return recordCount_; }

    // Reads record `recNo` (from 0); false with error() set when it cannot be read. Then cell() and value() give
    // its fields.
    bool readRecord(int recNo);

    // One field of the record read last, decoded by pxlib. Texts (Latin-1) and bytes stay valid until the next
    // call. False with `why` set when the stored value cannot be decoded.
    struct Cell {
        enum Kind { Null, Integer, Float, Boolean, Moment, Text, Bytes } kind = Null;
        qint64 integer = 0;
        double number = 0;
        DateTime moment;
        const char* data = nullptr;
        int length = 0;
    };
    bool cell(int column, Cell& out, QString& why);
    // Null: an invalid QVariant. Texts: QString; short/long: int; number, currency, BCD: double; logical: bool;
    // date, time, timestamp: DateTime; bytes and blobs: QByteArray. False with `why` set when the stored value
    // cannot be decoded.
    bool value(int column, QVariant& out, QString& why);

private:
    struct Doc;
    std::unique_ptr<Doc> d_;
    QList<Column> columns_;
    int keyFields_ = 0;
    int recordCount_ = 0;
    QString error_;
};
