/*
 * Tells whether a combination table still matches what a file holds, and asks the user before
 * unsaved rows go. markSaved stores a row count and a hash of the contents; unsavedRows compares
 * the present table with both.
 */
#include "wheels/SavedRows.h"

#include "common/IntegerDisplay.h"
#include "common/platform/UserPrompt.h"
#include "data/table/Table.h"

#include <QByteArrayView>
#include <array>

namespace {
// A closed table counts as empty, so it never has unsaved rows.
int rowCount(const Table& table) { return table.Active() ? table.RecordCount() : 0; }
}

quint64 SavedRowsMark::fingerprint(const Table& table)
{
    // FNV-1a over each row's numbers and bonus, a separator after each text so that no two rows run together.
    quint64 h = 14695981039346656037ull;
    auto add = [&h](QByteArrayView bytes) {
        for (char c : bytes) {
            h ^= quint8(c);
            h *= 1099511628211ull;
        }
        h ^= 0xff;
        h *= 1099511628211ull;
    };
    const int fields[2] = {table.FieldIndex(QStringLiteral("COMBS")), table.FieldIndex(QStringLiteral("B"))};
    const int rows = rowCount(table);
    constexpr int Block = 4096;
    std::array<QByteArrayView, Block> texts;
    // Each block adds all its COMBS texts and then all its B texts. The hash depends on that order
    // and on the block size, and also changes when rows trade places.
    for (int first = 0; first < rows; first += Block) {
        const int n = std::min(Block, rows - first);
        for (int field : fields) {
            // A table without one of the fields is hashed over the other alone.
            if (field < 0)
                continue;
            const int got = table.TextBytesOfRows(field, first, n, texts.data());
            // The views are used up before the next call refills the array.
            for (int i = 0; i < got; ++i)
                add(texts[size_t(i)]);
        }
    }
    return h;
}

void SavedRowsMark::markSaved(const Table& table)
{
    marked_ = true;
    rows_ = rowCount(table);
    fingerprint_ = fingerprint(table);
}

int SavedRowsMark::unsavedRows(const Table& table) const
{
    const int rows = rowCount(table);
    if (rows == 0)
        return 0;
    // The row counts are compared first, so the whole table is hashed only when they agree.
    if (marked_ && rows == rows_ && fingerprint(table) == fingerprint_)
        return 0;
    // The count is of all rows, not of the changed ones: one edit among 500 saved rows gives 500.
    return rows;
}

RowsAnswer AskAboutUnsavedRows(const QString& holder, int rows, RowsLoss loss)
{
    QString lost;
    QString kept;
    switch (loss) {
    case RowsLoss::GameClosing:
        lost = QStringLiteral("Closing the game discards them.");
        kept = QStringLiteral("keep the game open with them.");
        break;
    case RowsLoss::ProgramClosing:
        lost = QStringLiteral("Closing Dravik Ternis discards them.");
        kept = QStringLiteral("keep Dravik Ternis open with them.");
        break;
    case RowsLoss::SizeChanging:
        lost = QStringLiteral("This will clear all systems !\r\nOnly one system type at a time.");
        kept = QStringLiteral("keep them and the system size.");
        break;
    }
    const QString text = holder + QStringLiteral(" holds ") + IntegerDisplayText(rows) +
                         (rows == 1 ? QStringLiteral(" row that was") : QStringLiteral(" rows that were")) +
                         QStringLiteral(" never saved.\r\n") + lost +
                         QStringLiteral("\r\n\r\nSave them first?\r\nYes: save them, No: discard them, Cancel: ") +
                         kept;
    Beep();
    switch (Prompt().ask(MsgKind::Warning, QStringLiteral("Unsaved Combinations"), text, mbYesNoCancel, mbYes)) {
    case mbYes:
        return RowsAnswer::Save;
    case mbNo:
        return RowsAnswer::Discard;
    // Any answer other than Yes or No keeps the rows, so nothing is lost without a clear choice.
    default:
        return RowsAnswer::Keep;
    }
}
